#pragma once
// The topic hierarchy as an item model: one item per topic below the root topic,
// in the document's order, each carrying its topic object (which the document
// owns). The items are a snapshot taken by rebuild(), built without recursion so
// that any depth of nesting works; titles are read from the document when shown.

#include <cstdint>
#include <vector>

#include <QAbstractItemModel>

#include "bookmarks/handles.h"

class TopicTreeModel final : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Forgets every item and makes one for each topic below root; root itself
    // has none. A root without object gives no items.
    void rebuild(TopicHandle root);
    // The topic of an item; null for an invalid index.
    StoreObject* topicAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Children of one node are stored next to each other, in the document's order.
    struct Node {
        StoreObject* topic;
        std::uint32_t parent;
        std::uint32_t row;
        std::uint32_t firstChild = 0;
        std::uint32_t childCount = 0;
    };

    void appendChildren(std::uint32_t node);
    std::uint32_t nodeOf(const QModelIndex& index) const;

    // Node 0 is the root topic, which has no item.
    std::vector<Node> m_nodes;
};
