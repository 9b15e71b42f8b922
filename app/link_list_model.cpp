/*
 * Serves m_rows to Qt views: each cell is read from the link or topic object when asked, so texts
 * follow the document as it is when shown. The Status column comes from the resultOf callback, and
 * SortRole gives each column a sortable key. Nothing is changed here: setData hands titles to
 * onRename, and both drop calls hand data to onDrop, whose pass with dropNow false answers
 * canDropMimeData.
 */
#include "link_list_model.h"

#include <QDateTime>
#include <QLocale>
#include <QMimeData>

#include "bookmarks/bookmark_edits.h"
#include "bookmarks/clean_title.h"
#include "bookmarks/document_messages.h"
#include "bookmarks/handles.h"
#include "bookmarks/schema.h"
#include "text.h"

namespace {

constexpr const char* columnNames[] = {"Title", "Status", "Url", "Topic", "Added"};

} // namespace

QString addedText(int addDate)
{
    if (addDate == 0)
        return {};
    // addDate counts seconds since the epoch; only the local date is shown.
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(addDate).toLocalTime().date(), QLocale::ShortFormat);
}

QString topicPathText(const StoreObject& topic)
{
    // The walk stops after 32 titles; if a container is left, "..." is put first, e.g. a topic 40
    // levels deep shows ".../" and then its nearest 32 titles.
    constexpr int shownLevels = 32;
    QStringList titles;
    const StoreObject* at = &topic;
    for (; at && titles.size() < shownLevels; at = BookmarkEdits::ContainerOf(*at))
        titles.prepend(displayText(textAt(*at, schema::topic::title)));
    if (at)
        titles.prepend(QStringLiteral("..."));
    return titles.join(QLatin1Char('/'));
}

QString LinkListModel::columnName(int column)
{
    return QString::fromLatin1(columnNames[column]);
}

void LinkListModel::showTopic(StoreObject* topic)
{
    std::vector<Row> rows;
    if (topic) {
        TopicHandle handle(topic);
        handle.firstLink();
        for (LinkHandle link; handle.nextLink(link);)
            rows.push_back({link.object, topic});
    }
    showRows(std::move(rows));
}

void LinkListModel::showRows(std::vector<Row> rows)
{
    // Equal rows avoid a reset, so selection and scrolling stay; every cell is still re-read,
    // since its texts may have changed.
    if (rows == m_rows) {
        if (!m_rows.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int LinkListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LinkListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

void LinkListModel::statusesChanged()
{
    if (!m_rows.empty())
        emit dataChanged(index(0, StatusColumn), index(rowCount() - 1, StatusColumn));
}

QVariant LinkListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    if (index.column() == StatusColumn)
        return statusData(row, role);
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != SortRole)
        return {};
    switch (index.column()) {
    case TitleColumn:
        return displayText(LinkHandle(row.link).title());
    case UrlColumn:
        return displayText(LinkHandle(row.link).url());
    case TopicColumn:
        return topicPathText(*row.topic);
    case AddedColumn:
        if (role == SortRole)
            return numberAt(*row.link, schema::link::addDate);
        return addedText(numberAt(*row.link, schema::link::addDate));
    default:
        return {};
    }
}

// The result's word; as a tooltip, the page's title where it is not the
// link's own.
QVariant LinkListModel::statusData(const Row& row, int role) const
{
    const CheckResult* result = resultOf ? resultOf(*row.link) : nullptr;
    if (role == SortRole && !result)
        return QStringLiteral("2");
    if (!result)
        return {};
    const QString word = QString::fromStdString(checkStatusText(*result));
    switch (role) {
    case Qt::DisplayRole:
        return word;
    case SortRole:
        return (result->available ? QStringLiteral("1") : QStringLiteral("0")) + word;
    case Qt::ToolTipRole: {
        const std::string title = titleOfPage(result->pageTitle);
        // No tooltip when the page has no title or the link already has that title.
        return title.empty() || title == LinkHandle(row.link).title() ? QVariant() : displayText(title);
    }
    default:
        return {};
    }
}

bool LinkListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != TitleColumn || role != Qt::EditRole || !onRename)
        return false;
    onRename(linkAt(index.row()), value.toString());
    return true;
}

QVariant LinkListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return columnName(section);
}

Qt::ItemFlags LinkListModel::flags(const QModelIndex& index) const
{
    // Rows take no drops themselves: what is dropped goes between them.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    if (index.column() == TitleColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

Qt::DropActions LinkListModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

QStringList LinkListModel::mimeTypes() const
{
    return {};
}

bool LinkListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                    const QModelIndex& parent) const
{
    // A drop onto a row (valid parent) is refused; row is -1 for a drop past the last row.
    return data && !parent.isValid() && onDrop && onDrop(*data, action, row, false);
}

bool LinkListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    return data && !parent.isValid() && onDrop && onDrop(*data, action, row, true);
}
