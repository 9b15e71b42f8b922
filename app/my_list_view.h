#pragma once
// The right pane: the links of the topic selected in the tree (Title, Status,
// Url, Added), or while finding, the links of every topic that match, with
// their topic (Topic). Status is what this session's latest check of a link
// found. Clicking a column heading sorts the rows by it, a second click the
// other way, a third returns to the stored order; the document's order never
// changes by it. Links are opened (Enter, double-click), renamed in place (F2),
// edited, cut, copied, pasted, deleted, dragged and checked here; the broken
// ones are selected, and pages' titles given to links. While a check of one
// link or a run of many goes on, neither Check Bookmark nor Check Links
// starts another; the document tells when its check starts and ends.

#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>

#include "bookmarks/link_checking.h"
#include "item_actions.h"
#include "link_list_model.h"
#include "link_search.h"
#include "pane_view.h"

class MyListView final : public QTableView, public PaneView, private LinkCheckObserver {
    Q_OBJECT
public:
    MyListView(CTrellisDoc& doc, const ViewServices& services, QWidget* parent = nullptr);
    ~MyListView() override;

    void OnInitialUpdate() override;
    // HINT_TOPIC_SELECTED: shows the links of hintObject, unless finding. An
    // edit's hints: reads the rows again, keeping the selection and selecting
    // the links the edit put in place. Hint 0: finds again when finding.
    void OnUpdate(CView* sender, long hint, StoreObject* hintObject) override;

    // Shows the links of all topics whose title or URL holds text, ignoring
    // case; empty text returns to the selected topic's links.
    void Find(const QString& text);
    bool Finding() const { return !m_findText.isEmpty(); }

    // The link shown in row (as sorted).
    StoreObject* LinkAt(int row) const;
    // What a drag of the selected rows carries.
    std::unique_ptr<QMimeData> SelectionMimeData() const;

signals:
    // A check of the link in row has started.
    void checkStarted(int row);
    // The document reported the end of the check.
    void checkReported();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    enum class Selection { Drop, Keep };

    void setUpColumns();
    void addEditCommands();
    void sortBy(int column);
    void showRows(Selection selection);
    void selectLinks(const std::vector<StoreObject*>& links, int fallbackRow);
    std::vector<StoreObject*> selectedLinks() const;
    ItemSelection selectedItems() const;
    StoreObject* currentLink() const;
    std::optional<Destination> destinationOf(int row) const;
    bool drop(const QMimeData& data, Qt::DropAction action, int row, bool dropNow);

    void OnCheckBookmark();
    void OnSelectNotAvailable();
    void OnUsePageTitles();
    void followChecks();
    void OnOpenLink();
    void OnCopyLinkAddress();
    void OnRename();
    void linkCheckStarted(const std::string& url) override;
    void linkCheckEnded(const CheckResult& result) override;

    LinkListModel m_model;
    QSortFilterProxyModel m_sorted;
    ItemActions m_actions;
    LinkSearch m_search;
    // The topic selected in the tree.
    StoreObject* m_topic = nullptr;
    QString m_findText;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The row whose check this view is asking the document for, while it asks.
    int m_askingRow = -1;
    // The link of the document's check that this view asked for, until it ends.
    StoreObject* m_checkingLink = nullptr;
    // Results come in faster than they are worth showing one by one.
    QTimer m_statusRefresh;
};
