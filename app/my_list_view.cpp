#include "my_list_view.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

#include "bookmarks/command_ids.h"
#include "bookmarks/trellis_doc.h"

MyListView::MyListView(CTrellisDoc& doc, QWidget* parent) : QTableView(parent), PaneView(*this, doc)
{
    setModel(&m_model);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AddCommand(ID_CHECK_BOOKMARK, [this] { OnCheckBookmark(); },
               [] { return CommandState{.enabled = !CTrellisDoc::LinkCheckRunning()}; });
    doc.AddLinkCheckObserver(*this);
}

MyListView::~MyListView()
{
    GetDocument().RemoveLinkCheckObserver(*this);
}

void MyListView::OnInitialUpdate()
{
    if (!m_columnsSized) {
        horizontalHeader()->resizeSection(0, 200);
        horizontalHeader()->resizeSection(1, 500);
        m_columnsSized = true;
    }
    // A new or opened document: the rows may belong to a topic that the tree no
    // longer shows, so they go until a topic is selected again.
    m_model.showTopic(nullptr);
}

void MyListView::OnUpdate(CView*, long hint, StoreObject* hintObject)
{
    if (hint == HINT_TOPIC_SELECTED)
        m_model.showTopic(hintObject);
}

void MyListView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* check = menu.addAction(QStringLiteral("Check Bookmark"));
    check->setEnabled(!CTrellisDoc::LinkCheckRunning());
    connect(check, &QAction::triggered, this, [this] { OnCheckBookmark(); });
    menu.exec(event->globalPos());
}

void MyListView::keyPressEvent(QKeyEvent* event)
{
    if (isEditingKey(*event)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void MyListView::OnCheckBookmark()
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty() || CTrellisDoc::LinkCheckRunning())
        return;
    const int row = std::min_element(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
                        return a.row() < b.row();
                    })->row();
    const LinkHandle link(m_model.linkAt(row));
    m_askingRow = row;
    GetDocument().CheckLink(link.getTitle(), link.getUrl());
    m_askingRow = -1;
}

// The document may refuse a check, or end it at once: what it says is what is.
void MyListView::linkCheckStarted(const std::string&)
{
    emit checkStarted(m_askingRow);
}

void MyListView::linkCheckEnded(const CheckResult&)
{
    emit checkReported();
}
