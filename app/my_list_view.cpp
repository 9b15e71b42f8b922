/*
 * A table of links shown through the sort proxy m_sorted over LinkListModel. Its rows are either
 * the links of the topic chosen in the tree, or, while find text is set, the LinkSearch matches
 * from the whole document, with a Topic column. Document hints call showRows, which reloads the
 * model and either drops the selection or restores it. Edit commands and model callbacks go
 * through m_actions. Link checks from SessionChecks refresh the Status column through a 100 ms
 * single-shot timer. A one-link check goes through the document, which reports back through
 * linkCheckStarted and linkCheckEnded.
 */
#include "my_list_view.h"

#include <algorithm>
#include <unordered_set>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMimeData>

#include "bookmarks/clean_title.h"
#include "bookmarks/command_ids.h"
#include "bookmarks/trellis_doc.h"
#include "command_table.h"
#include "cut_off_text.h"
#include "edit_stack.h"
#include "open_link.h"
#include "platform/command_ids.h"
#include "session_checks.h"
#include "text.h"

namespace {

// One initial width per column, in model column order.
constexpr int initialWidths[LinkListModel::ColumnCount] = {200, 110, 500, 200, 90};

} // namespace

MyListView::MyListView(CTrellisDoc& doc, const ViewServices& services, QWidget* parent)
    : QTableView(parent), PaneView(*this, doc), m_actions(doc, services, *this)
{
    // The view sees only the proxy, so view rows are proxy rows; LinkAt maps them back to model
    // rows.
    m_sorted.setSourceModel(&m_model);
    m_sorted.setSortRole(LinkListModel::SortRole);
    m_sorted.setSortCaseSensitivity(Qt::CaseInsensitive);
    setModel(&m_sorted);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    // No editing starts by clicking or typing; OnRename opens the title editor explicitly.
    setEditTriggers(NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setDragDropMode(DragDrop);
    setDragDropOverwriteMode(false);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setUpColumns();
    // Renames and drops made in the model are carried out by m_actions.
    m_model.onRename = [this](StoreObject* link, const QString& title) { m_actions.Rename(link, title); };
    m_model.onDrop = [this](const QMimeData& data, Qt::DropAction action, int row, bool dropNow) {
        return drop(data, action, row, dropNow);
    };
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { OnOpenLink(); });
    addEditCommands();
    followChecks();
    doc.AddLinkCheckObserver(*this);
}

MyListView::~MyListView()
{
    // An editor still open commits as it closes, after the model is gone.
    m_model.onRename = nullptr;
    m_model.onDrop = nullptr;
    GetDocument().RemoveLinkCheckObserver(*this);
}

void MyListView::setUpColumns()
{
    QHeaderView& header = *horizontalHeader();
    header.setHighlightSections(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header.setSectionsClickable(true);
    header.setSortIndicatorShown(true);
    // Column -1 means no sort, so rows stand in stored order.
    header.setSortIndicator(-1, Qt::AscendingOrder);
    connect(&header, &QHeaderView::sectionClicked, this, &MyListView::sortBy);
    for (int column = 0; column < LinkListModel::ColumnCount; ++column)
        header.resizeSection(column, initialWidths[column]);
    setColumnHidden(LinkListModel::TopicColumn, true);
}

void MyListView::addEditCommands()
{
    const auto rowSelected = [this] { return CommandState{.enabled = currentLink() != nullptr}; };
    const auto inTopic = [this] { return CommandState{.enabled = m_topic != nullptr}; };
    SessionChecks& checks = m_actions.Services().checks;
    // checks is a reference into the services, held by m_actions for this view's life.
    const auto mayCheck = [&checks] { return CommandState{.enabled = checks.CanStart()}; };
    AddCommand(ID_CHECK_BOOKMARK, [this] { OnCheckBookmark(); }, mayCheck);
    // Needs a current link, and checks able to start.
    AddCommand(ID_CHECK_SELECTED_LINKS, [this, &checks] { checks.Start(selectedLinks()); },
               [this, &checks] { return CommandState{.enabled = currentLink() && checks.CanStart()}; });
    // Enabled while any row is listed, whatever the selection.
    AddCommand(ID_SELECT_NOT_AVAILABLE, [this] { OnSelectNotAvailable(); },
               [this] { return CommandState{.enabled = m_model.rowCount() > 0}; });
    AddCommand(ID_USE_PAGE_TITLES, [this] { OnUsePageTitles(); }, rowSelected);
    AddCommand(ID_EDIT_CUT, [this] { m_actions.Cut(selectedItems()); }, rowSelected);
    AddCommand(ID_EDIT_COPY, [this] { m_actions.Copy(selectedItems()); }, rowSelected);
    AddCommand(ID_EDIT_CLEAR, [this] { m_actions.Delete(selectedItems()); }, rowSelected);
    AddCommand(ID_EDIT_PASTE, [this] { m_actions.Paste(m_topic); }, inTopic);
    AddCommand(ID_NEW_BOOKMARK, [this] { m_actions.NewBookmark(m_topic); }, inTopic);
    AddCommand(ID_NEW_TOPIC, [this] { m_actions.NewTopic(m_topic); }, inTopic);
    AddCommand(ID_RENAME, [this] { OnRename(); }, rowSelected);
    AddCommand(ID_PROPERTIES, [this] { m_actions.EditProperties(currentLink()); }, rowSelected);
    AddCommand(ID_OPEN_LINK, [this] { OnOpenLink(); }, rowSelected);
    AddCommand(ID_COPY_LINK_ADDRESS, [this] { OnCopyLinkAddress(); }, rowSelected);
}

void MyListView::followChecks()
{
    SessionChecks& checks = m_actions.Services().checks;
    // The model asks the session checks for each link's result when it draws the Status column.
    m_model.resultOf = [&checks](const StoreObject& link) { return checks.ResultOf(link); };
    m_statusRefresh.setSingleShot(true);
    m_statusRefresh.setInterval(100);
    connect(&m_statusRefresh, &QTimer::timeout, &m_model, &LinkListModel::statusesChanged);
    // Results arriving while the timer runs do not restart it, so the statuses are redrawn at most
    // once per 100 ms during a run.
    connect(&checks, &SessionChecks::checked, this, [this] {
        if (!m_statusRefresh.isActive())
            m_statusRefresh.start();
    });
    connect(&checks, &SessionChecks::ended, this, [this] {
        // When the run ends, the pending redraw is dropped and done at once.
        m_statusRefresh.stop();
        m_model.statusesChanged();
    });
}

void MyListView::OnInitialUpdate()
{
    // A new or opened document: the rows may belong to a topic that the tree no
    // longer shows, so they go until a topic is selected again.
    m_search.Forget();
    m_topic = nullptr;
    showRows(Selection::Drop);
}

void MyListView::OnUpdate(CView*, long hint, StoreObject* hintObject)
{
    if (hint == HINT_TOPIC_SELECTED) {
        // The topic is stored even while finding, so clearing the find text shows it.
        m_topic = hintObject;
        if (!Finding())
            showRows(Selection::Drop);
    } else if (hint == HINT_TOPICS_CHANGED || hint == HINT_LINKS_CHANGED) {
        m_search.Forget();
        showRows(Selection::Keep);
    } else if (hint == HINT_CONTENT_CHANGED) {
        // The gathered texts may be out of date; while finding, the matches are searched again.
        m_search.Forget();
        if (Finding())
            showRows(Selection::Drop);
    }
}

void MyListView::Find(const QString& text)
{
    // The same text again does nothing, so a repeated signal does not drop the selection.
    if (text == m_findText)
        return;
    m_findText = text;
    // The Topic column is shown only while finding, since matches come from many topics.
    setColumnHidden(LinkListModel::TopicColumn, !Finding());
    showRows(Selection::Drop);
}

StoreObject* MyListView::LinkAt(int row) const
{
    return m_model.linkAt(m_sorted.mapToSource(m_sorted.index(row, 0)).row());
}

std::unique_ptr<QMimeData> MyListView::SelectionMimeData() const
{
    return m_actions.DragData(selectedItems());
}

void MyListView::sortBy(int column)
{
    // Clicks cycle through the states. A new column sorts ascending, the same column next sorts
    // descending, and a third click returns to stored order. Example: three clicks on Title give
    // A–Z, Z–A, then stored order.
    if (column != m_sortColumn)
        m_sortColumn = column, m_sortOrder = Qt::AscendingOrder;
    else if (m_sortOrder == Qt::AscendingOrder)
        m_sortOrder = Qt::DescendingOrder;
    else
        m_sortColumn = -1, m_sortOrder = Qt::AscendingOrder;
    m_sorted.sort(m_sortColumn, m_sortOrder);
    horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
}

// Reads the rows again. Keep: what was selected stays selected, unless the
// latest edit put links in place, which are selected instead; when nothing
// is left to select, the row where the current one was is.
void MyListView::showRows(Selection selection)
{
    // The selection and current row are read before the model reloads and loses them.
    const std::vector<StoreObject*> before = selection == Selection::Keep ? selectedLinks() : std::vector<StoreObject*>();
    const int currentRow = currentIndex().row();
    std::vector<LinkListModel::Row> rows;
    if (Finding()) {
        for (const LinkSearch::Match& match : m_search.Find(GetDocument(), m_findText))
            rows.push_back({match.link, match.topic});
        m_model.showRows(std::move(rows));
    } else {
        m_model.showTopic(m_topic);
    }
    if (selection == Selection::Drop)
        return;
    // Only non-null links from the latest edit count as touched.
    std::vector<StoreObject*> touched = m_actions.Services().edits.Touched();
    std::erase_if(touched, [this](StoreObject* item) {
        return !item || item->getClass() != &GetDocument().m_linkClass;
    });
    selectLinks(touched.empty() ? before : touched, currentRow);
}

void MyListView::selectLinks(const std::vector<StoreObject*>& links, int fallbackRow)
{
    const std::unordered_set<const StoreObject*> wanted(links.begin(), links.end());
    std::vector<int> rows;
    // Model rows are mapped to proxy rows, because selection works on the view's order.
    for (std::size_t row = 0; row < m_model.rows().size(); ++row)
        if (wanted.contains(m_model.rows()[row].link))
            rows.push_back(m_sorted.mapFromSource(m_model.index(int(row), 0)).row());
    if (rows.empty() && fallbackRow >= 0 && m_sorted.rowCount() > 0)
        rows.push_back(std::min(fallbackRow, m_sorted.rowCount() - 1));
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    QItemSelection chosen;
    // Consecutive rows merge into one range spanning all columns: rows 2, 3, 4 and 7 give 2–4 and
    // 7–7.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t last = i;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        chosen.select(m_sorted.index(rows[i], 0), m_sorted.index(rows[last], LinkListModel::ColumnCount - 1));
        i = last + 1;
    }
    // The current index moves without touching the selection; then the selection is replaced in
    // one step.
    selectionModel()->setCurrentIndex(m_sorted.index(rows.front(), 0), QItemSelectionModel::NoUpdate);
    selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    scrollTo(currentIndex());
}

// In the order shown.
std::vector<StoreObject*> MyListView::selectedLinks() const
{
    QModelIndexList rows = selectionModel()->selectedRows();
    // selectedRows comes in no set order, so it is sorted by view row.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<StoreObject*> links;
    for (const QModelIndex& row : rows)
        links.push_back(LinkAt(row.row()));
    return links;
}

ItemSelection MyListView::selectedItems() const
{
    return m_actions.SelectionOf(selectedLinks());
}

// The current row's link when it is selected, else the first selected one.
StoreObject* MyListView::currentLink() const
{
    const QModelIndex current = currentIndex();
    // The current row counts only while it is selected.
    if (current.isValid() && selectionModel()->isRowSelected(current.row()))
        return LinkAt(current.row());
    const std::vector<StoreObject*> links = selectedLinks();
    return links.empty() ? nullptr : links.front();
}

void MyListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex row = indexAt(event->pos());
    // Right-clicking an unselected row selects just that row; a click on a selected row keeps a
    // multiple selection.
    if (row.isValid() && !selectionModel()->isRowSelected(row.row()))
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setFocus(Qt::PopupFocusReason);
    showContextMenu(event->globalPos(), listContextMenu());
}

void MyListView::keyPressEvent(QKeyEvent* event)
{
    if (isEditingKey(*event)) {
        // An ignored key goes on to the parent widget.
        event->ignore();
        return;
    }
    // Only a plain Return or Enter opens the link; with modifiers the key goes to the table.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        OnOpenLink();
        return;
    }
    QTableView::keyPressEvent(event);
}

void MyListView::startDrag(Qt::DropActions)
{
    // m_actions runs the drag from the selection; the allowed-actions argument goes unused here.
    m_actions.Drag(selectedItems());
}

void MyListView::dropEvent(QDropEvent* event)
{
    // m_actions gets the event before the base class hands the drop to the model, which calls
    // drop.
    m_actions.PrepareDrop(*event);
    QTableView::dropEvent(event);
}

bool MyListView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    showItemToolTip(*this, static_cast<QHelpEvent&>(*event));
    // The tooltip is handled here, so the base class does not show another.
    return true;
}

// Into the topic shown, before the row (when the rows stand in stored order).
// The links found in many topics have no one topic to go to.
std::optional<Destination> MyListView::destinationOf(int row) const
{
    const std::optional<TopicPath> path = Finding() ? std::nullopt : m_actions.PathOf(m_topic);
    // While finding, or with no topic path, there is no destination and the drop is refused.
    if (!path)
        return std::nullopt;
    // The row counts only in stored order: dropping at row 3 unsorted gives position 3, and in any
    // sorted order the link goes to the end.
    const bool stored = m_sortColumn < 0 && row >= 0;
    return Destination{*path, Destination::end, stored ? std::size_t(row) : Destination::end};
}

bool MyListView::drop(const QMimeData& data, Qt::DropAction action, int row, bool dropNow)
{
    const std::optional<Destination> where = destinationOf(row);
    return where && m_actions.Drop(data, action, *where, dropNow);
}

void MyListView::OnRename()
{
    // Opens the editor on the Title cell of the current view row.
    edit(m_sorted.index(currentIndex().row(), LinkListModel::TitleColumn));
}

void MyListView::OnOpenLink()
{
    if (StoreObject* link = currentLink())
        openLink(LinkHandle(link).getUrl(), m_actions.Services().urls, m_actions.Services().ui);
}

void MyListView::OnCopyLinkAddress()
{
    if (StoreObject* link = currentLink())
        QApplication::clipboard()->setText(displayText(LinkHandle(link).url()));
}

void MyListView::OnCheckBookmark()
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty() || !m_actions.Services().checks.CanStart())
        return;
    // Only the topmost selected row is checked.
    const int row = std::min_element(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
                        return a.row() < b.row();
                    })->row();
    const LinkHandle link(LinkAt(row));
    // m_askingRow is set only during CheckLink, so a linkCheckStarted that arrives within the call
    // reports the row; otherwise -1. m_checkingLink stays until linkCheckEnded takes it.
    m_askingRow = row;
    m_checkingLink = link.object;
    GetDocument().CheckLink(link.getTitle(), link.getUrl());
    m_askingRow = -1;
}

void MyListView::OnSelectNotAvailable()
{
    std::vector<StoreObject*> broken;
    // Only links with a recorded result that says not available are picked; unchecked links are
    // skipped.
    for (const LinkListModel::Row& row : m_model.rows())
        if (const CheckResult* result = m_actions.Services().checks.ResultOf(*row.link); result && !result->available)
            broken.push_back(row.link);
    if (broken.empty()) {
        selectionModel()->clearSelection();
        m_actions.Services().say(QStringLiteral("No link listed here was found not available."));
        return;
    }
    // A fallback of -1 means no row is selected in place of the broken ones.
    selectLinks(broken, -1);
}

// Only a page that was found available has a title of its own: an error
// page's "404 Not Found" is no name for a bookmark.
void MyListView::OnUsePageTitles()
{
    std::vector<std::pair<StoreObject*, std::string>> titles;
    for (StoreObject* link : selectedLinks())
        if (const CheckResult* result = m_actions.Services().checks.ResultOf(*link); result && result->available)
            titles.emplace_back(link, titleOfPage(result->pageTitle));
    if (!m_actions.RetitleLinks(titles))
        m_actions.Services().say(QStringLiteral("No selected link has a new title from its page."));
}

// The document may refuse a check, or end it at once: what it says is what is.
void MyListView::linkCheckStarted(const std::string&)
{
    emit checkStarted(m_askingRow);
}

// The Status column shows the result too, for the link whose URL was checked.
void MyListView::linkCheckEnded(const CheckResult& result)
{
    // exchange clears the link, so a second end records nothing, and an end for a check not
    // started here only emits the signal.
    if (StoreObject* link = std::exchange(m_checkingLink, nullptr))
        m_actions.Services().checks.Record(*link, result);
    emit checkReported();
}
