#pragma once
// The right pane: the links of the topic selected in the tree, in two columns,
// and Check Bookmark, which checks the lowest selected row's link. While a check
// runs, Check Bookmark is disabled; the document tells when it has reported.

#include <QTableView>

#include "link_list_model.h"
#include "pane_view.h"

class MyListView final : public QTableView, public PaneView {
    Q_OBJECT
public:
    MyListView(CTrellisDoc& doc, QWidget* parent = nullptr);
    ~MyListView() override;

    void OnInitialUpdate() override;
    // Shows the links of hintObject on HINT_TOPIC_SELECTED; ignores other hints.
    void OnUpdate(CView* sender, long hint, StoreObject* hintObject) override;

    bool IsCheckingLink() const { return m_checking; }

signals:
    // A check of the link in row has started.
    void linkCheckStarted(int row);
    // The document reported the end of the check.
    void linkCheckReported();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnCheckBookmark();
    void OnLinkCheckReported();

    LinkListModel m_model;
    bool m_columnsSized = false;
    bool m_checking = false;
};
