#pragma once
// The links of one topic as a two-column table (Title, Url): one row per link in
// the topic's order, each carrying its link object (which the document owns).
// The rows are a snapshot taken by showTopic(); texts are read when shown.

#include <vector>

#include <QAbstractTableModel>

class StoreObject;

class LinkListModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // One row for each link topic has now; null: no rows.
    void showTopic(StoreObject* topic);
    StoreObject* linkAt(int row) const { return m_links[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<StoreObject*> m_links;
};
