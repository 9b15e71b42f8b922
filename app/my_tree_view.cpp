/*
 * Keeps the topic tree model in step with the document and turns what happens in the tree into
 * ItemActions calls. Document hints rebuild the model, either from scratch or keeping the open and
 * selected items. Selection changes go back to the document as HINT_TOPIC_SELECTED, so the other
 * views follow. The model's onRename and onDrop callbacks route in-place renames and drops back
 * through this view. Cut, copy, delete, rename and drag act on the single selected topic,
 * excluding the root.
 */
#include "my_tree_view.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "bookmarks/command_ids.h"
#include "bookmarks/topic_walk.h"
#include "bookmarks/trellis_doc.h"
#include "command_table.h"
#include "cut_off_text.h"
#include "edit_stack.h"
#include "platform/command_ids.h"
#include "session_checks.h"

MyTreeView::MyTreeView(CTrellisDoc& doc, const ViewServices& services, QWidget* parent)
    : QTreeView(parent), PaneView(*this, doc), m_actions(doc, services, *this)
{
    setModel(&m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    // In-place editing starts only from the Rename command's edit() call, not from clicks or
    // typing.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    // The model reports an in-place rename here, and the new title goes to the document through
    // ItemActions instead of into the model.
    m_model.onRename = [this](StoreObject* topic, const QString& title) { m_actions.Rename(topic, title); };
    // The model forwards the drop with its dropNow flag, and the returned answer decides whether
    // the drop is accepted.
    m_model.onDrop = [this](const QMimeData& data, Qt::DropAction action, int row, const QModelIndex& parent,
                            bool dropNow) { return drop(data, action, row, parent, dropNow); };
    addEditCommands();
}

MyTreeView::~MyTreeView()
{
    // An editor still open commits as it closes, after the model is gone.
    m_model.onRename = nullptr;
    m_model.onDrop = nullptr;
}

void MyTreeView::addEditCommands()
{
    // Paste, New Bookmark and New Topic need only a selected topic, which may be the root. Cut,
    // copy, delete and rename need selectedItems, which is empty for the root.
    const auto topicSelected = [this] { return CommandState{.enabled = SelectedTopic() != nullptr}; };
    const auto itemSelected = [this] { return CommandState{.enabled = !selectedItems().empty()}; };
    AddCommand(ID_EDIT_CUT, [this] { m_actions.Cut(selectedItems()); }, itemSelected);
    AddCommand(ID_EDIT_COPY, [this] { m_actions.Copy(selectedItems()); }, itemSelected);
    AddCommand(ID_EDIT_CLEAR, [this] { m_actions.Delete(selectedItems()); }, itemSelected);
    AddCommand(ID_EDIT_PASTE, [this] { m_actions.Paste(SelectedTopic()); }, topicSelected);
    AddCommand(ID_NEW_BOOKMARK, [this] { m_actions.NewBookmark(SelectedTopic()); }, topicSelected);
    AddCommand(ID_NEW_TOPIC, [this] { m_actions.NewTopic(SelectedTopic()); }, topicSelected);
    AddCommand(ID_RENAME, [this] { edit(currentIndex()); }, itemSelected);
    // Check Links is off when no topic is selected, and also while the shared checks service
    // cannot start another run.
    AddCommand(ID_CHECK_LINKS, [this] { OnCheckLinks(); }, [this] {
        return CommandState{.enabled = SelectedTopic() && m_actions.Services().checks.CanStart()};
    });
}

void MyTreeView::OnCheckLinks()
{
    StoreObject* topic = SelectedTopic();
    // A false result from Start is told to the user as the topic having no links below it.
    if (topic && !m_actions.Services().checks.Start(linksBelow(TopicHandle(topic))))
        m_actions.Services().say(QStringLiteral("No links to check in this topic or the topics below it."));
}

void MyTreeView::OnUpdate(CView*, long hint, StoreObject*)
{
    // Any other hint, including the HINT_TOPIC_SELECTED this view sends itself, leaves the tree as
    // it is.
    if (hint == HINT_CONTENT_CHANGED)
        rebuildFresh();
    else if (hint == HINT_TOPICS_CHANGED)
        rebuildKeepingState();
}

void MyTreeView::SelectRoot()
{
    setCurrentIndex(m_model.rootItem());
}

StoreObject* MyTreeView::SelectedTopic() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    // Selection mode is single, so the first selected index is the only one.
    return rows.isEmpty() ? nullptr : m_model.topicAt(rows.first());
}

std::unique_ptr<QMimeData> MyTreeView::SelectionMimeData() const
{
    return m_actions.DragData(selectedItems());
}

void MyTreeView::rebuildFresh()
{
    // A reset drops the selection without a signal, so the views are told here.
    const bool hadSelection = selectionModel()->hasSelection();
    // Keep::Nothing drops all view state; expanding the root afterwards leaves only its children
    // showing.
    m_model.rebuild(GetDocument().m_rootTopic, TopicTreeModel::Keep::Nothing);
    expand(m_model.rootItem());
    // When nothing was selected before, no null notice is sent.
    if (hadSelection)
        topicSelected(nullptr);
}

void MyTreeView::rebuildKeepingState()
{
    // Both lists are taken before the rebuild, while the current indexes still point at the old
    // items.
    const std::vector<StoreObject*> open = openTopics();
    const std::vector<StoreObject*> wanted = topicsToSelect();
    // Open items are expanded again only after a Reset, from the topics recorded before it.
    if (m_model.rebuild(GetDocument().m_rootTopic, TopicTreeModel::Keep::SameItems) ==
        TopicTreeModel::Rebuilt::Reset) {
        expand(m_model.rootItem());
        for (const QModelIndex& item : m_model.itemsOf(open))
            if (item.isValid())
                expand(item);
    }
    // The first wanted topic that still has an item is selected. For example, if the selected
    // topic C under B under A was deleted, wanted is [C, B, A], C has no item, and B is selected.
    for (const QModelIndex& item : m_model.itemsOf(wanted))
        if (item.isValid()) {
            // Calling setCurrentIndex only when needed avoids a selectionChanged, and so a
            // repeated HINT_TOPIC_SELECTED, when the item is already current and selected.
            if (item != currentIndex() || !selectionModel()->isSelected(item))
                setCurrentIndex(item);
            scrollTo(item);
            return;
        }
    // None of the wanted topics survived, so the views learn that nothing is selected. An empty
    // list means nothing was selected, so there is nothing to tell.
    if (!wanted.empty())
        topicSelected(nullptr);
}

// A topic the latest edit put in place first; then the one selected, and the
// ones above it, nearest first, should it be gone.
std::vector<StoreObject*> MyTreeView::topicsToSelect() const
{
    std::vector<StoreObject*> wanted = m_model.topicsUpFrom(currentIndex());
    // Only the first topic the latest edit touched goes in front; touched links fail the class
    // test and are skipped.
    for (StoreObject* touched : m_actions.Services().edits.Touched())
        if (touched && touched->getClass() == &GetDocument().m_topicClass) {
            wanted.insert(wanted.begin(), touched);
            break;
        }
    return wanted;
}

// The topics whose items are open, found by going down open items only.
std::vector<StoreObject*> MyTreeView::openTopics() const
{
    std::vector<StoreObject*> open;
    // An explicit stack replaces recursion, so deep nesting does not deepen the call stack. A
    // closed item is skipped together with everything below it.
    std::vector<QModelIndex> pending{m_model.rootItem()};
    while (!pending.empty()) {
        const QModelIndex item = pending.back();
        pending.pop_back();
        if (!item.isValid() || !isExpanded(item))
            continue;
        open.push_back(m_model.topicAt(item));
        for (int row = 0; row < m_model.rowCount(item); ++row)
            pending.push_back(m_model.index(row, 0, item));
    }
    return open;
}

ItemSelection MyTreeView::selectedItems() const
{
    StoreObject* topic = SelectedTopic();
    // The root cannot be cut, copied, deleted or dragged, so it yields an empty selection.
    if (!topic || topic == GetDocument().m_rootTopic.object)
        return {};
    return m_actions.SelectionOf({topic});
}

void MyTreeView::keyPressEvent(QKeyEvent* event)
{
    // '*' would expand every branch below the item at once, which a deep
    // enough nesting turns into a recursion as deep as the nesting.
    if (isEditingKey(*event) || event->key() == Qt::Key_Asterisk) {
        // Ignoring the key passes it to the parent widgets instead of the tree's own handling.
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void MyTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right-click on an item selects it first, so the menu acts on that item; a click on empty
    // space keeps the current selection.
    if (const QModelIndex item = indexAt(event->pos()); item.isValid())
        setCurrentIndex(item);
    setFocus(Qt::PopupFocusReason);
    showContextMenu(event->globalPos(), treeContextMenu());
}

void MyTreeView::startDrag(Qt::DropActions)
{
    m_actions.Drag(selectedItems());
}

void MyTreeView::dropEvent(QDropEvent* event)
{
    // This runs before the base handler, which hands the data to the model and so, through onDrop,
    // to drop().
    m_actions.PrepareDrop(*event);
    QTreeView::dropEvent(event);
}

bool MyTreeView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    // The tooltip is handled here, and returning true stops the base view from showing its own.
    showItemToolTip(*this, static_cast<QHelpEvent&>(*event));
    return true;
}

std::optional<Destination> MyTreeView::destinationOf(int row, const QModelIndex& parent) const
{
    // Beside the root item is no topic to go into; the empty space below it is the root's.
    if (!parent.isValid())
        return row < 0 ? std::optional(Destination{}) : std::nullopt;
    // A topic for which PathOf finds no path refuses the drop.
    const std::optional<TopicPath> path = m_actions.PathOf(m_model.topicAt(parent));
    if (!path)
        return std::nullopt;
    // A drop onto the item itself (row -1) appends at the end; a drop between rows, say at row 2,
    // inserts at position 2.
    return Destination{*path, row < 0 ? Destination::end : std::size_t(row), Destination::end};
}

bool MyTreeView::drop(const QMimeData& data, Qt::DropAction action, int row, const QModelIndex& parent, bool dropNow)
{
    const std::optional<Destination> where = destinationOf(row, parent);
    return where && m_actions.Drop(data, action, *where, dropNow);
}

void MyTreeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // Every selection change, including those made by setCurrentIndex during a rebuild, tells the
    // views the selected topic, or null once the selection is cleared.
    topicSelected(SelectedTopic());
}

void MyTreeView::topicSelected(StoreObject* topic)
{
    GetDocument().UpdateAllViews(this, HINT_TOPIC_SELECTED, topic);
}
