#pragma once
// The right pane: the links of the topic selected in the tree, in two columns,
// and Check Bookmark, which checks the lowest selected row's link. While a check
// runs, Check Bookmark is disabled; the document tells when one starts and ends.

#include <QTableView>

#include "bookmarks/link_checking.h"
#include "link_list_model.h"
#include "pane_view.h"

class MyListView final : public QTableView, public PaneView, private LinkCheckObserver {
    Q_OBJECT
public:
    MyListView(CTrellisDoc& doc, QWidget* parent = nullptr);
    ~MyListView() override;

    void OnInitialUpdate() override;
    // Shows the links of hintObject on HINT_TOPIC_SELECTED; ignores other hints.
    void OnUpdate(CView* sender, long hint, StoreObject* hintObject) override;

signals:
    // A check of the link in row has started.
    void checkStarted(int row);
    // The document reported the end of the check.
    void checkReported();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnCheckBookmark();
    void linkCheckStarted(const std::string& url) override;
    void linkCheckEnded(const CheckResult& result) override;

    LinkListModel m_model;
    bool m_columnsSized = false;
    // The row whose check this view is asking the document for, while it asks.
    int m_askingRow = -1;
};
