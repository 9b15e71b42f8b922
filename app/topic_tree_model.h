#pragma once
// The topic hierarchy as an item model: one item for the root topic and one for
// each topic below it, in the document's order, each carrying its topic object
// (which the document owns). The items are a snapshot taken by rebuild(), built
// without recursion so that any depth of nesting works; titles are read from
// the document when shown. Titles are edited in place, and what is dropped on
// an item is handed to the view.

#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractItemModel>

#include "bookmarks/handles.h"

class TopicTreeModel final : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    enum class Rebuilt { Reset, SameItems };
    // Whether items that come out as they were are kept.
    enum class Keep { Nothing, SameItems };
    // Makes one item for root and one for each topic below it. When the items
    // come out as they were and may be kept, the model is not reset: only their
    // texts are read again. A root without object gives no items.
    Rebuilt rebuild(TopicHandle root, Keep keep);
    // The topic of an item; null for an invalid index.
    StoreObject* topicAt(const QModelIndex& index) const;
    // The item of the root topic.
    QModelIndex rootItem() const;
    // The item of each topic, found in one pass; invalid for topics without one.
    std::vector<QModelIndex> itemsOf(const std::vector<StoreObject*>& topics) const;
    // The topics of index and of every item above it, nearest first.
    std::vector<StoreObject*> topicsUpFrom(const QModelIndex& index) const;

    // A title typed in place: (topic, text). The model changes nothing itself.
    std::function<void(StoreObject*, const QString&)> onRename;
    // Data dragged onto the tree: into parent's topic, before its child at row
    // (-1: onto parent itself). Asked first with dropNow false, then with true.
    std::function<bool(const QMimeData&, Qt::DropAction, int row, const QModelIndex& parent, bool dropNow)> onDrop;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    // Children of one node are stored next to each other, in the document's order.
    struct Node {
        StoreObject* topic;
        std::uint32_t parent;
        std::uint32_t row;
        std::uint32_t firstChild = 0;
        std::uint32_t childCount = 0;
        bool operator==(const Node&) const = default;
    };

    static void appendChildren(std::vector<Node>& nodes, std::uint32_t node);
    std::uint32_t nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(std::uint32_t node) const;

    // Node 0 stands above the root topic and has no item; node 1 is the root topic.
    std::vector<Node> m_nodes;
};
