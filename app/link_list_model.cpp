#include "link_list_model.h"

#include "bookmarks/handles.h"
#include "text.h"

void LinkListModel::showTopic(StoreObject* topic)
{
    beginResetModel();
    m_links.clear();
    if (topic) {
        TopicHandle handle(topic);
        handle.firstLink();
        for (LinkHandle link; handle.nextLink(link);)
            m_links.push_back(link.object);
    }
    endResetModel();
}

int LinkListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_links.size());
}

int LinkListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant LinkListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const LinkHandle link(linkAt(index.row()));
    return displayText(index.column() == 0 ? link.getTitle() : link.getUrl());
}

QVariant LinkListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Title") : QStringLiteral("Url");
}
