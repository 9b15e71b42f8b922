#pragma once
// The main window: menus, toolbar and status bar over a splitter that holds the
// topic tree (left) and the link list (right). Every menu item, toolbar button
// and key issues a command id that travels the route active view, document,
// main frame, application; a command nobody receives is shown disabled. The
// frame receives Undo, Redo, Find and Stop Check; its layout is kept in the
// settings. While links are checked, the status bar shows how far the run is,
// with a progress bar and a Stop button.

#include <map>

#include <QMainWindow>

#include "platform/command_target.h"

class CTrellisApp;
class CTrellisDoc;
class EditStack;
class FindField;
class MyListView;
class MyTreeView;
class PaneView;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QToolBar;
class RecentFileList;
class SessionChecks;
struct WindowParts;

class CMainFrame final : public QMainWindow, public CCmdTarget {
public:
    CMainFrame(CTrellisApp& app, CTrellisDoc& doc, EditStack& edits);
    ~CMainFrame() override;

    // The route of a command now: the active view, the document, this frame, the application.
    CommandRoute Route();
    // Runs id as its menu item, button or key does; nothing when nobody receives it.
    void SendCommand(CommandId id);
    // Shows every command enabled or disabled, checked or not, as its receiver says.
    void UpdateCommandUI();

    // "<document name> - KVTrellis", marked while the document is modified.
    void OnUpdateFrameTitle();
    void UpdateRecentFileMenu(const RecentFileList& files);

    QAction* Action(CommandId id) const { return m_actions.at(id); }
    PaneView* GetActiveView() const { return m_activeView; }
    MyTreeView& TreeView() const { return *m_tree; }
    MyListView& ListView() const { return *m_list; }
    QToolBar& ToolBar() const { return *m_toolBar; }
    FindField& Find() const { return *m_find; }
    // The message pane of the status bar ("Ready" when idle).
    QLabel& MessagePane() const { return *m_messagePane; }
    QProgressBar& CheckProgress() const { return *m_checkProgress; }
    QPushButton& StopButton() const { return *m_stopButton; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Asks to save a modified document; keeps the layout.
    void closeEvent(QCloseEvent* event) override;

private:
    // Creation, in the order it runs.
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createClient();
    void addFrameCommands();
    void followChanges();

    QAction* newAction(CommandId id, const QString& text);
    WindowParts layoutParts();
    void showStepNames();
    void addRecentFileItems(QMenu& menu);
    void focusChanged(QWidget* now);
    void showLinkCheckRunning(bool running);
    void showCheckRun(bool running);

    CTrellisApp& m_app;
    CTrellisDoc& m_doc;
    EditStack& m_edits;
    SessionChecks& m_checks;
    std::map<CommandId, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    FindField* m_find = nullptr;
    QSplitter* m_splitter = nullptr;
    QLabel* m_messagePane = nullptr;
    QProgressBar* m_checkProgress = nullptr;
    QPushButton* m_stopButton = nullptr;
    MyTreeView* m_tree = nullptr;
    MyListView* m_list = nullptr;
    PaneView* m_activeView = nullptr;
    QMetaObject::Connection m_focusConnection;
};
