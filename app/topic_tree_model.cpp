/*
 * Flattens the topic tree into one vector of nodes, breadth first, so each node's children form a
 * contiguous run and every model index carries its node number as internal id. index() finds a
 * child at its parent's firstChild plus row, parent() reads the stored parent number, and the
 * invalid index maps to node 0. rebuild replaces the whole vector, and comparing it with the old
 * one decides whether views may keep their indexes.
 */
#include "topic_tree_model.h"

#include <unordered_map>

#include "text.h"

namespace {

constexpr std::uint32_t rootNode = 1;

} // namespace

TopicTreeModel::Rebuilt TopicTreeModel::rebuild(TopicHandle root, Keep keep)
{
    std::vector<Node> nodes;
    if (root.object) {
        // Node 0 lists exactly one child, node 1 at row 0, so the root topic is the only top-level
        // row.
        nodes.push_back({nullptr, 0, 0, rootNode, 1});
        // The root's parent is 0, so parent() of the root item is the invalid index.
        nodes.push_back({root.object, 0, 0});
        // Breadth first over the growing vector itself: no recursion, no stack.
        for (std::uint32_t node = rootNode; node < nodes.size(); ++node)
            appendChildren(nodes, node);
    }
    // Equal vectors mean the same topic objects in the same places, so existing indexes stay valid
    // and the layout signals only make views read the items again.
    if (keep == Keep::SameItems && nodes == m_nodes) {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
        return Rebuilt::SameItems;
    }
    beginResetModel();
    m_nodes = std::move(nodes);
    endResetModel();
    return Rebuilt::Reset;
}

void TopicTreeModel::appendChildren(std::vector<Node>& nodes, std::uint32_t node)
{
    // Children are appended at the end, so breadth-first order keeps them together: a root with
    // three subtopics gets nodes 2, 3 and 4, with firstChild 2 and childCount 3.
    const auto first = std::uint32_t(nodes.size());
    // The topic is copied out because push_back may reallocate nodes; the node is reached again by
    // its number afterwards.
    TopicHandle topic(nodes[node].topic);
    topic.firstSubtopic();
    std::uint32_t row = 0;
    for (TopicHandle child; topic.nextSubtopic(child);)
        nodes.push_back({child.object, node, row++});
    nodes[node].firstChild = first;
    nodes[node].childCount = row;
}

StoreObject* TopicTreeModel::topicAt(const QModelIndex& index) const
{
    return index.isValid() ? m_nodes[nodeOf(index)].topic : nullptr;
}

QModelIndex TopicTreeModel::rootItem() const
{
    return m_nodes.empty() ? QModelIndex() : indexOf(rootNode);
}

std::vector<QModelIndex> TopicTreeModel::itemsOf(const std::vector<StoreObject*>& topics) const
{
    std::unordered_map<const StoreObject*, std::size_t> wanted;
    for (std::size_t i = 0; i < topics.size(); ++i)
        wanted.emplace(topics[i], i);
    std::vector<QModelIndex> items(topics.size());
    // Starts at the root, skipping node 0 with its null topic, and stops once every topic is
    // found. A topic listed twice gets its item only at its first position, because emplace keeps
    // the first index.
    for (std::uint32_t node = rootNode; node < m_nodes.size() && !wanted.empty(); ++node)
        if (auto found = wanted.find(m_nodes[node].topic); found != wanted.end()) {
            items[found->second] = indexOf(node);
            wanted.erase(found);
        }
    return items;
}

std::vector<StoreObject*> TopicTreeModel::topicsUpFrom(const QModelIndex& index) const
{
    std::vector<StoreObject*> topics;
    if (!index.isValid())
        return topics;
    // The walk stops at node 0, so the root topic comes last: a child of the root gives [child,
    // root].
    for (std::uint32_t node = nodeOf(index); node != 0; node = m_nodes[node].parent)
        topics.push_back(m_nodes[node].topic);
    return topics;
}

std::uint32_t TopicTreeModel::nodeOf(const QModelIndex& index) const
{
    // The invalid index maps to node 0, so rowCount and index() with an invalid parent reach the
    // root topic through node 0.
    return index.isValid() ? std::uint32_t(index.internalId()) : 0;
}

QModelIndex TopicTreeModel::indexOf(std::uint32_t node) const
{
    return createIndex(int(m_nodes[node].row), 0, quintptr(node));
}

QModelIndex TopicTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, quintptr(m_nodes[nodeOf(parent)].firstChild + std::uint32_t(row)));
}

QModelIndex TopicTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const std::uint32_t parent = m_nodes[nodeOf(child)].parent;
    return parent == 0 ? QModelIndex() : indexOf(parent);
}

int TopicTreeModel::rowCount(const QModelIndex& parent) const
{
    // With no nodes, node 0 does not exist, so this is checked before indexing. Only column 0 has
    // children.
    if (m_nodes.empty() || parent.column() > 0)
        return 0;
    return int(m_nodes[nodeOf(parent)].childCount);
}

int TopicTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TopicTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Titles are read from the document on each call rather than kept in the nodes.
    return displayText(TopicHandle(topicAt(index)).getTitle());
}

bool TopicTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !onRename)
        return false;
    // True means only that the text was handed on; any change to the document comes from onRename.
    onRename(topicAt(index), value.toString());
    return true;
}

Qt::ItemFlags TopicTreeModel::flags(const QModelIndex& index) const
{
    // Invalid indexes accept drops too, so a drop onto empty space reaches onDrop with an invalid
    // parent.
    Qt::ItemFlags flags = Qt::ItemIsDropEnabled;
    if (!index.isValid())
        return flags;
    flags |= Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The root topic is never written to a file: its title cannot change and it cannot move.
    if (nodeOf(index) != rootNode)
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return flags;
}

Qt::DropActions TopicTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

QStringList TopicTreeModel::mimeTypes() const
{
    // No types are listed because canDropMimeData is overridden and onDrop alone decides what is
    // accepted.
    return {};
}

bool TopicTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                     const QModelIndex& parent) const
{
    return data && onDrop && onDrop(*data, action, row, parent, false);
}

bool TopicTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                  const QModelIndex& parent)
{
    return data && onDrop && onDrop(*data, action, row, parent, true);
}
