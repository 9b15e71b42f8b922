/*
 * The main window builds one QAction per command id from the menu, accelerator and command-string
 * tables. Every action calls SendCommand, which runs the id through Route, then refreshes the
 * state of every action. The constructor's order matters: actions exist before menus and the
 * toolbar look them up by id, the views exist before commands and signals refer to them, and
 * restoreLayout needs the splitter and the list header. Which view is active follows keyboard
 * focus. The status bar mirrors link checks from SessionChecks and from the list view.
 */
#include "main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include "bookmarks/command_ids.h"
#include "bookmarks/trellis_doc.h"
#include "command_table.h"
#include "edit_stack.h"
#include "find_field.h"
#include "lock_indicators.h"
#include "my_list_view.h"
#include "my_tree_view.h"
#include "platform/command_ids.h"
#include "recent_file_list.h"
#include "session_checks.h"
#include "text.h"
#include "trellis_app.h"
#include "view_services.h"
#include "window_layout.h"

namespace {

// Shown in the message pane when no check is running.
const QString idleText = QStringLiteral("Ready");

// Local files among dropped data, in the order given.
std::vector<std::filesystem::path> droppedFiles(const QMimeData& data)
{
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.push_back(toPath(url.toLocalFile()));
    return files;
}

// A menu text with the step it would undo or redo: "&Undo Delete Link\tCtrl+Z".
QString withStep(CommandId id, const QString& step)
{
    // The text comes from the menu table, and the step goes before the tab, so "&Undo\tCtrl+Z"
    // with "Delete Link" becomes "&Undo Delete Link\tCtrl+Z". An id not found in the menu gives
    // the step text alone.
    for (const Popup& popup : mainMenu())
        for (const MenuItem& item : popup.items)
            if (item.id == id) {
                QString text = QString::fromLatin1(item.text);
                if (!step.isEmpty())
                    text.insert(text.indexOf(QLatin1Char('\t')), QLatin1Char(' ') + step);
                return text;
            }
    return step;
}

} // namespace

CMainFrame::CMainFrame(CTrellisApp& app, CTrellisDoc& doc, EditStack& edits)
    : m_app(app), m_doc(doc), m_edits(edits), m_checks(app.Checks())
{
    setWindowIcon(QIcon(QString::fromLatin1(APP_ICON)));
    resize(900, 600);
    // Actions first, because createMenus, createToolBar and addFrameCommands look them up by id.
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    createClient();
    addFrameCommands();
    followChanges();
    setAcceptDrops(true);
    // Runs after createClient, because the layout covers the splitter and the list's header.
    restoreLayout(m_app.Context().settings, layoutParts());
    OnUpdateFrameTitle();
    UpdateCommandUI();
}

CMainFrame::~CMainFrame()
{
    // The widgets below give up focus while they go, after this frame is gone,
    // and an editor left open hands its text on as it closes.
    disconnect(m_focusConnection);
    // Drops the connections whose lambdas call into this frame, so nothing reaches it while the
    // child widgets are destroyed.
    disconnect(&m_edits, nullptr, this, nullptr);
}

CommandRoute CMainFrame::Route()
{
    // m_activeView is either the tree or the list, so the pane that last held focus sees a command
    // first.
    return {m_activeView, &m_doc, this, &m_app};
}

void CMainFrame::SendCommand(CommandId id)
{
    Route().Execute(id);
    // A command may change what other commands can do, so every state is queried again.
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI()
{
    const CommandRoute route = Route();
    // This covers every action, including hidden recent-file items and key-only actions.
    for (auto& [id, action] : m_actions) {
        const CommandState state = route.StateOf(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CMainFrame::OnUpdateFrameTitle()
{
    // Qt replaces "[*]" with its modified mark only while setWindowModified(true) is in effect.
    setWindowTitle(displayPath(m_doc.GetTitle()) + QStringLiteral("[*] - KVTrellis"));
    setWindowModified(m_doc.IsModified());
}

void CMainFrame::UpdateRecentFileMenu(const RecentFileList& files)
{
    // Without recent files the first item stays as a greyed placeholder.
    for (int i = 0; i < RECENT_FILE_COUNT; ++i) {
        // The recent-file ids run in sequence. With two files, items 0 and 1 show them and the
        // rest are hidden; with none, only item 0 stays, as "Recent File".
        QAction* item = Action(ID_FILE_MRU_FILE1 + CommandId(i));
        item->setText(i < files.count() ? files.MenuText(i) : QStringLiteral("Recent File"));
        item->setVisible(i < files.count() || i == 0);
    }
    UpdateCommandUI();
}

void CMainFrame::createActions()
{
    for (const Popup& popup : mainMenu())
        for (const MenuItem& item : popup.items)
            if (item.id != SEPARATOR)
                newAction(item.id, QString::fromLatin1(item.text));
    // Item 0 comes from the menu table's ID_FILE_MRU_FILE1 entry; the others are created here with
    // empty text.
    for (int i = 1; i < RECENT_FILE_COUNT; ++i)
        newAction(ID_FILE_MRU_FILE1 + CommandId(i), QString());
    for (const Accelerator& key : accelerators()) {
        // An accelerator without a menu item gets an action added to the frame itself, so its key
        // still works.
        if (!m_actions.contains(key.id))
            addAction(newAction(key.id, QString())); // keys without a menu item
        QAction* action = Action(key.id);
        // Keys are appended, so one command can have several shortcuts.
        action->setShortcuts(action->shortcuts() << QKeySequence(QString::fromLatin1(key.keys)));
    }
    for (const CommandString& string : commandStrings()) {
        if (!m_actions.contains(string.id))
            continue;
        // A command string holds the status tip, then optionally '\n' and the tooltip.
        const QStringList parts = QString::fromLatin1(string.text).split(QLatin1Char('\n'));
        Action(string.id)->setStatusTip(parts.first());
        if (parts.size() > 1)
            Action(string.id)->setToolTip(parts.at(1));
    }
    Action(ID_VIEW_TOOLBAR)->setCheckable(true);
    Action(ID_VIEW_STATUS_BAR)->setCheckable(true);
}

QAction* CMainFrame::newAction(CommandId id, const QString& text)
{
    auto* action = new QAction(text, this);
    if (const char* icon = iconOf(id))
        action->setIcon(QIcon(QString::fromLatin1(icon)));
    connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    m_actions[id] = action;
    return action;
}

void CMainFrame::createMenus()
{
    for (const Popup& popup : mainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(popup.text));
        // States are refreshed just before a menu opens, so it never shows stale ones.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const MenuItem& item : popup.items) {
            if (item.id == SEPARATOR)
                menu->addSeparator();
            else if (item.id == ID_FILE_MRU_FILE1)
                addRecentFileItems(*menu);
            else
                menu->addAction(Action(item.id));
        }
    }
}

void CMainFrame::addRecentFileItems(QMenu& menu)
{
    for (int i = 0; i < RECENT_FILE_COUNT; ++i)
        menu.addAction(Action(ID_FILE_MRU_FILE1 + CommandId(i)));
}

void CMainFrame::createToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    for (CommandId id : toolbarButtons()) {
        if (id == SEPARATOR)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(Action(id));
    }
    m_toolBar->addSeparator();
    m_find = new FindField(m_toolBar);
    m_toolBar->addWidget(m_find);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::createStatusBar()
{
    m_messagePane = new QLabel(idleText, this);
    statusBar()->addWidget(m_messagePane, 1);
    m_checkProgress = new QProgressBar(this);
    m_checkProgress->setMaximumWidth(160);
    m_checkProgress->setTextVisible(false);
    m_checkProgress->hide();
    statusBar()->addPermanentWidget(m_checkProgress);
    m_stopButton = new QPushButton(QStringLiteral("Stop"), this);
    m_stopButton->setToolTip(QStringLiteral("Stop checking links (Esc)"));
    m_stopButton->setFocusPolicy(Qt::NoFocus);
    m_stopButton->hide();
    connect(m_stopButton, &QPushButton::clicked, this, [this] { SendCommand(ID_STOP_CHECK); });
    statusBar()->addPermanentWidget(m_stopButton);
    // Parented through LockIndicators' QObject(&bar) base, so no pointer needs keeping.
    new LockIndicators(*statusBar()); // owned by the status bar
}

void CMainFrame::createClient()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    const ViewServices services{m_edits, m_app.Context().urls, m_app.Context().ui, m_checks,
                                [this](const QString& text) { statusBar()->showMessage(text, 5000); }};
    m_tree = new MyTreeView(m_doc, services, m_splitter);
    m_list = new MyListView(m_doc, services, m_splitter);
    // On resize, only the list grows; the tree starts 200 pixels wide.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({200, width() - 200});
    setCentralWidget(m_splitter);
    // At start the tree is the active view.
    m_activeView = m_tree;
    // Focus given to the frame goes on to the tree.
    setFocusProxy(m_tree);
    // The list's own one-link check shows "Checking URL..." and then goes back to the idle text.
    connect(m_list, &MyListView::checkStarted, this, [this] { showLinkCheckRunning(true); });
    connect(m_list, &MyListView::checkReported, this, [this] { showLinkCheckRunning(false); });
}

void CMainFrame::addFrameCommands()
{
    // The toggle flips visibility, and the checked state reads it back.
    AddCommand(ID_VIEW_TOOLBAR, [this] { m_toolBar->setVisible(m_toolBar->isHidden()); },
               [this] { return CommandState{.enabled = true, .checked = !m_toolBar->isHidden()}; });
    AddCommand(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
               [this] { return CommandState{.enabled = true, .checked = !statusBar()->isHidden()}; });
    // The toolbar can also be hidden outside this command, so any change of its visibility
    // refreshes the checked state.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandUI);
    AddCommand(ID_EDIT_UNDO, [this] { m_edits.Undo(); }, [this] { return CommandState{.enabled = m_edits.CanUndo()}; });
    AddCommand(ID_EDIT_REDO, [this] { m_edits.Redo(); }, [this] { return CommandState{.enabled = m_edits.CanRedo()}; });
    AddCommand(ID_EDIT_FIND, [this] {
        m_find->setFocus(Qt::ShortcutFocusReason);
        m_find->selectAll();
    });
    AddCommand(ID_STOP_CHECK, [this] { m_checks.Stop(); },
               [this] { return CommandState{.enabled = m_checks.Running()}; });
    // From the Edit menu, whichever pane is active: the tree's topic is
    // checked, and the list's rows are selected where Del deletes them.
    AddCommand(ID_CHECK_LINKS, [this] { m_tree->ExecuteCommand(ID_CHECK_LINKS); },
               [this] { return m_tree->StateOf(ID_CHECK_LINKS); });
    // Focusing the list first makes it the active view through focusChanged, so the new selection
    // is where Del acts.
    AddCommand(ID_SELECT_NOT_AVAILABLE, [this] {
        m_list->setFocus(Qt::OtherFocusReason);
        m_list->ExecuteCommand(ID_SELECT_NOT_AVAILABLE);
    }, [this] { return m_list->StateOf(ID_SELECT_NOT_AVAILABLE); });
}

// What the commands' states and the caption depend on.
void CMainFrame::followChanges()
{
    // Kept so the destructor can cut it: qApp outlives this frame.
    m_focusConnection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    // An edit renames Undo and Redo, may change the modified mark, and changes which commands
    // apply.
    connect(&m_edits, &EditStack::changed, this, [this] {
        showStepNames();
        OnUpdateFrameTitle();
        UpdateCommandUI();
    });
    // Selection, current row and model resets in either view all change what commands are enabled.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_tree), static_cast<QAbstractItemView*>(m_list)}) {
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CMainFrame::UpdateCommandUI);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &CMainFrame::UpdateCommandUI);
        connect(view->model(), &QAbstractItemModel::modelReset, this, &CMainFrame::UpdateCommandUI);
    }
    // Every keystroke in the find field searches again.
    connect(m_find, &QLineEdit::textChanged, m_list, &MyListView::Find);
    connect(&m_checks, &SessionChecks::started, this, [this] { showCheckRun(true); });
    // After the run ends, only the ended handler updates the status bar.
    connect(&m_checks, &SessionChecks::checked, this, [this] {
        if (m_checks.Running())
            showCheckRun(true);
    });
    connect(&m_checks, &SessionChecks::ended, this, [this] { showCheckRun(false); });
}

void CMainFrame::showStepNames()
{
    Action(ID_EDIT_UNDO)->setText(withStep(ID_EDIT_UNDO, m_edits.UndoText()));
    Action(ID_EDIT_REDO)->setText(withStep(ID_EDIT_REDO, m_edits.RedoText()));
}

WindowParts CMainFrame::layoutParts()
{
    return {*this, *m_splitter, *m_list->horizontalHeader()};
}

void CMainFrame::focusChanged(QWidget* now)
{
    // Focus elsewhere (toolbar, a dialog) keeps the active view, as with any frame.
    const auto holds = [now](QWidget* pane) { return now && (now == pane || pane->isAncestorOf(now)); };
    // Focus inside the tree or any of its children picks the tree, and the same goes for the list;
    // anything else picks nobody.
    PaneView* view = holds(m_tree) ? static_cast<PaneView*>(m_tree) : holds(m_list) ? m_list : nullptr;
    if (view && view != m_activeView) {
        m_activeView = view;
        UpdateCommandUI();
    }
}

void CMainFrame::showLinkCheckRunning(bool running)
{
    m_messagePane->setText(running ? QStringLiteral("Checking URL...") : idleText);
    UpdateCommandUI();
}

// "Checked N of M, K not available" while the run goes on and after it ends.
void CMainFrame::showCheckRun(bool running)
{
    const BatchProgress progress = m_checks.Progress();
    m_messagePane->setText(QString::fromStdString(progressText(progress)));
    // The range is 0 to the total, so the bar fills as links are checked.
    m_checkProgress->setRange(0, int(progress.total));
    m_checkProgress->setValue(int(progress.checked));
    // Visibility changes only when hidden equals running. Example: running true with the bar
    // hidden shows the bar and Stop, and refreshes states so Stop Check becomes enabled.
    if (m_checkProgress->isHidden() == running) {
        m_checkProgress->setVisible(running);
        m_stopButton->setVisible(running);
        UpdateCommandUI();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag is accepted only when at least one local file is among its data.
    if (!droppedFiles(*event->mimeData()).empty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const std::vector<std::filesystem::path> files = droppedFiles(*event->mimeData());
    if (files.empty())
        return;
    event->acceptProposedAction();
    // The window comes forward before any save question appears.
    activateWindow();
    // The save question is asked once for all the files; declining opens none of them.
    if (!m_app.SaveModified())
        return;
    // One after the other, as File Open would; the last one opened stays.
    for (const std::filesystem::path& file : files)
        m_app.OpenDocumentFile(file);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open; the layout is saved only when closing goes ahead.
    if (!m_app.SaveModified()) {
        event->ignore();
        return;
    }
    saveLayout(m_app.Context().settings, layoutParts());
    event->accept();
}
