// Commands: who receives each one, what is disabled, keys, panes, the About box.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app_fixture.h"
#include "bookmarks/command_ids.h"
#include "platform/command_ids.h"

namespace {

// The kinds of target a command can be routed to, as receiverOf tells them apart.
enum class Receiver { None, ActiveView, Document, Frame, App };

// Classifies the target that the frame's route picks for the command. Null counts as None. The
// active view is tested before the frame, and the frame before the document cast. Any other target
// counts as App.
Receiver receiverOf(CMainFrame& frame, CommandId id)
{
    CCmdTarget* target = frame.Route().Receiver(id);
    if (!target)
        return Receiver::None;
    if (target == dynamic_cast<CCmdTarget*>(frame.GetActiveView()))
        return Receiver::ActiveView;
    if (target == static_cast<CCmdTarget*>(&frame))
        return Receiver::Frame;
    if (dynamic_cast<CTrellisDoc*>(target))
        return Receiver::Document;
    return Receiver::App;
}

class Commands : public AppTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start({.file = writeBookmarks("one.htm", topicEntry("News", linkEntry("A", "http://a/") +
                                                                            linkEntry("B", "http://b/")))}));
    }
};

TEST_F(Commands, GoToTheFirstReceiverOnTheRouteOfTheActiveView)
{
    struct Row {
        const char* name;
        CommandId id;
        Receiver withTreeActive;
        Receiver withListActive;
    };
    using enum Receiver;
    // Check Bookmark, Properties, Open Link and Copy Link Address reach a receiver only while the
    // list is active. Print and Print Preview reach none in either pane.
    const Row rows[] = {
        {"About", ID_APP_ABOUT, App, App},
        {"New", ID_FILE_NEW, App, App},
        {"Open", ID_FILE_OPEN, App, App},
        {"Print Setup", ID_FILE_PRINT_SETUP, App, App},
        {"Recent file", ID_FILE_MRU_FILE1, App, App},
        {"Exit", ID_APP_EXIT, App, App},
        {"Save", ID_FILE_SAVE, Document, Document},
        {"Save As", ID_FILE_SAVE_AS, Document, Document},
        {"Import", ID_IMPORT_FAVORITES, Document, Document},
        {"Export", ID_EXPORT_FAVORITES, Document, Document},
        {"Check Bookmark", ID_CHECK_BOOKMARK, None, ActiveView},
        {"Toolbar", ID_VIEW_TOOLBAR, Frame, Frame},
        {"Status Bar", ID_VIEW_STATUS_BAR, Frame, Frame},
        {"Next Pane", ID_NEXT_PANE, ActiveView, ActiveView},
        {"Previous Pane", ID_PREV_PANE, ActiveView, ActiveView},
        {"Print", ID_FILE_PRINT, None, None},
        {"Print Preview", ID_FILE_PRINT_PREVIEW, None, None},
        {"Undo", ID_EDIT_UNDO, Frame, Frame},
        {"Redo", ID_EDIT_REDO, Frame, Frame},
        {"Find", ID_EDIT_FIND, Frame, Frame},
        {"Cut", ID_EDIT_CUT, ActiveView, ActiveView},
        {"Copy", ID_EDIT_COPY, ActiveView, ActiveView},
        {"Paste", ID_EDIT_PASTE, ActiveView, ActiveView},
        {"Delete", ID_EDIT_CLEAR, ActiveView, ActiveView},
        {"New Bookmark", ID_NEW_BOOKMARK, ActiveView, ActiveView},
        {"New Topic", ID_NEW_TOPIC, ActiveView, ActiveView},
        {"Rename", ID_RENAME, ActiveView, ActiveView},
        {"Properties", ID_PROPERTIES, None, ActiveView},
        {"Open Link", ID_OPEN_LINK, None, ActiveView},
        {"Copy Link Address", ID_COPY_LINK_ADDRESS, None, ActiveView},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Focus makes that pane the active view, on which the route depends.
        tree().setFocus();
        EXPECT_EQ(receiverOf(frame(), row.id), row.withTreeActive);
        list().setFocus();
        EXPECT_EQ(receiverOf(frame(), row.id), row.withListActive);
    }
}

TEST_F(Commands, ThatCannotRunAreDisabledAndTheirKeysDoNothing)
{
    clickTreeItem("News");
    list().setFocus(); // no row selected
    // A current row with no selection, so every command that needs selected rows has nothing to
    // work on.
    list().setCurrentIndex(list().model()->index(0, 0));
    list().selectionModel()->clearSelection();
    // A known clipboard text shows whether any key below cut or copied something.
    QApplication::clipboard()->setText("before");
    for (const char* keys : {"Ctrl+P", "Ctrl+Z", "Alt+Backspace", "Ctrl+Y", "Ctrl+X", "Shift+Del", "Ctrl+C",
                             "Ctrl+Ins", "Del", "F2", "Alt+Return"}) {
        SCOPED_TRACE(keys);
        QTest::keySequence(&list(), QKeySequence(QString::fromLatin1(keys)));
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        // Focus staying on the list shows that no in-place editor or dialog opened.
        EXPECT_EQ(QApplication::focusWidget(), &list()); // no editor, no dialog
    }
    EXPECT_EQ(shownRows(), "A | http://a/\nB | http://b/\n");
    EXPECT_EQ(caption(), "one.htm - KVTrellis");
    EXPECT_TRUE(ui.messages.empty());
    for (CommandId id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY,
                         ID_EDIT_CLEAR, ID_RENAME, ID_PROPERTIES}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(enabled(id));
        // Only commands that have a toolbar button are checked there; widgetForAction returns null
        // for the others.
        if (QWidget* button = frame().ToolBar().widgetForAction(frame().Action(id))) {
            EXPECT_FALSE(button->isEnabled());
        }
    }
}

TEST_F(Commands, CheckBookmarkIsEnabledOnlyWhileTheListIsTheActiveView)
{
    // Before the list is clicked it is not the active view, so Check Bookmark has no receiver.
    EXPECT_FALSE(enabled(ID_CHECK_BOOKMARK));
    // Clicking below the rows makes the list active without selecting a row.
    clickListRow(-1);
    EXPECT_TRUE(enabled(ID_CHECK_BOOKMARK));
    struct Step {
        const char* keys;
        bool listActive;
    };
    // With two panes, each F6 or Shift+F6 moves to the other one. Starting from the list, the
    // active pane alternates tree, list, tree, list.
    for (Step step : {Step{"F6", false}, Step{"F6", true}, Step{"Shift+F6", false}, Step{"Shift+F6", true}}) {
        SCOPED_TRACE(step.keys);
        // The key goes to whatever has focus, since each step moves the focus.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QString::fromLatin1(step.keys)));
        EXPECT_EQ(frame().GetActiveView() == &list(), step.listActive);
        EXPECT_EQ(enabled(ID_CHECK_BOOKMARK), step.listActive);
    }
}

TEST_F(Commands, ToolbarAndStatusBarAreShownWhileTheirItemsAreChecked)
{
    struct Row {
        const char* name;
        CommandId id;
        QWidget* bar;
    };
    for (Row row : {Row{"toolbar", ID_VIEW_TOOLBAR, &frame().ToolBar()},
                    Row{"status bar", ID_VIEW_STATUS_BAR, frame().statusBar()}}) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(frame().Action(row.id)->isChecked());
        // The first trigger hides the bar and unchecks its item; the second shows it and checks
        // the item again.
        trigger(row.id);
        EXPECT_FALSE(row.bar->isVisible());
        EXPECT_FALSE(frame().Action(row.id)->isChecked());
        trigger(row.id);
        EXPECT_TRUE(row.bar->isVisible());
        EXPECT_TRUE(frame().Action(row.id)->isChecked());
    }
}

TEST_F(Commands, AboutBoxShowsVersionAndClosesWithEnterOrEscape)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        QString caption;
        QStringList texts;
        int buttons = 0;
        // The zero timer fires inside the About box's modal loop, while trigger is still blocked.
        // It records the box's title, its non-empty labels and its button count, then closes the
        // box with the key.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            caption = box->windowTitle();
            for (QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            buttons = int(box->findChildren<QAbstractButton*>().size());
            QTest::keyClick(box, key);
        });
        trigger(ID_APP_ABOUT);
        // The key has closed the box, so no modal widget remains.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(caption, "About Trellis");
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], "Trellis Version 1.0");
        EXPECT_EQ(texts[1].count('\n'), 2); // a notice of three lines
        EXPECT_EQ(buttons, 1);
    }
}

TEST_F(Commands, ExitClosesAnUnmodifiedWindowWithoutAsking)
{
    // The document is unmodified, so Exit neither asks to save nor shows a message.
    trigger(ID_APP_EXIT);
    EXPECT_FALSE(frame().isVisible());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(dialogs.askedToSave.empty());
}

} // namespace
