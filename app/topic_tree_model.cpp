#include "topic_tree_model.h"

#include "text.h"

void TopicTreeModel::rebuild(TopicHandle root)
{
    beginResetModel();
    m_nodes.clear();
    if (root.object) {
        m_nodes.push_back({root.object, 0, 0});
        // Breadth first over the growing vector itself: no recursion, no stack.
        for (std::uint32_t node = 0; node < m_nodes.size(); ++node)
            appendChildren(node);
    }
    endResetModel();
}

void TopicTreeModel::appendChildren(std::uint32_t node)
{
    const auto first = std::uint32_t(m_nodes.size());
    TopicHandle topic(m_nodes[node].topic);
    topic.firstSubtopic();
    std::uint32_t row = 0;
    for (TopicHandle child; topic.nextSubtopic(child);)
        m_nodes.push_back({child.object, node, row++});
    m_nodes[node].firstChild = first;
    m_nodes[node].childCount = row;
}

StoreObject* TopicTreeModel::topicAt(const QModelIndex& index) const
{
    return index.isValid() ? m_nodes[nodeOf(index)].topic : nullptr;
}

std::uint32_t TopicTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? std::uint32_t(index.internalId()) : 0;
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
    if (parent == 0)
        return {};
    return createIndex(int(m_nodes[parent].row), 0, quintptr(parent));
}

int TopicTreeModel::rowCount(const QModelIndex& parent) const
{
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
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return displayText(TopicHandle(topicAt(index)).getTitle());
}
