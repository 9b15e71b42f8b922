#pragma once
// Links as a table, one row per link, each carrying its link object and the
// topic that holds it (both owned by the document): the links of one topic in
// its order, or links found anywhere. The rows are a snapshot; texts and check
// results are read when shown. Titles are edited in place; what is dropped on
// the table is handed to the view.

#include <functional>
#include <vector>

#include <QAbstractTableModel>

class StoreObject;
struct CheckResult;

class LinkListModel final : public QAbstractTableModel {
public:
    enum Column : int { TitleColumn, StatusColumn, UrlColumn, TopicColumn, AddedColumn, ColumnCount };
    // What the columns sort by: texts, the date as a number, and results with
    // the links not available first, then the available ones, then the rest.
    static constexpr int SortRole = Qt::UserRole;

    struct Row {
        StoreObject* link;
        StoreObject* topic;
        bool operator==(const Row&) const = default;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // One row for each link topic has now; null: no rows.
    void showTopic(StoreObject* topic);
    // These rows. Rows equal to the ones shown keep their selection; only their
    // texts are read again.
    void showRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return m_rows; }
    StoreObject* linkAt(int row) const { return m_rows[std::size_t(row)].link; }

    // The results of checks have changed: the Status column is read again.
    void statusesChanged();

    // The result the Status column shows for a link; null: none.
    std::function<const CheckResult*(const StoreObject&)> resultOf;
    // A title typed in place: (link, text). The model changes nothing itself.
    std::function<void(StoreObject*, const QString&)> onRename;
    // Data dragged onto the table, to go before row (-1: at the end). Asked
    // first with dropNow false, whether it may drop; then with true, to drop.
    std::function<bool(const QMimeData&, Qt::DropAction, int row, bool dropNow)> onDrop;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    static QString columnName(int column);

private:
    QVariant statusData(const Row& row, int role) const;

    std::vector<Row> m_rows;
};

// The date of an "addDate" value in the local time zone, in the short form of
// the user's language; empty for 0.
QString addedText(int addDate);
// The titles of topic and the topics above it, the root's first, separated by
// "/"; a very deep topic shows only its nearest 32 levels, after ".../".
QString topicPathText(const StoreObject& topic);
