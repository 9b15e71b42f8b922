// Start-up: the window as it first shows, its menus and toolbar, the command line.

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app_fixture.h"
#include "bookmarks/command_ids.h"
#include "platform/command_ids.h"
#include "platform/shell.h"

namespace {

// Every menu as shown: items with their keys, greyed ones marked, separators as "--".
std::string shownMenus(QMenuBar& bar)
{
    std::string out;
    for (QAction* popup : bar.actions()) {
        // Emitting aboutToShow lets handlers connected to it update enabled state and visibility
        // before the items are read, as when a user opens the menu.
        emit popup->menu()->aboutToShow();
        out += popup->text().toStdString() + "\n";
        for (QAction* item : popup->menu()->actions()) {
            // Hidden items are left out entirely, so the expected text lists only what a user
            // would see.
            if (!item->isVisible())
                continue;
            out += "  " + (item->isSeparator() ? std::string("--") : item->text().toStdString());
            out += item->isEnabled() ? "" : " (greyed)";
            out += "\n";
        }
    }
    return out;
}

// Renders the toolbar in order. A separator becomes "| " and an embedded line edit becomes its
// placeholder in brackets. A button becomes its tooltip, with (off) when disabled and (no icon)
// when it has no icon; a disabled Cut with an icon gives "Cut(off) ".
std::string shownToolbar(QToolBar& toolbar)
{
    std::string out;
    for (QAction* action : toolbar.actions()) {
        if (action->isSeparator()) {
            out += "| ";
            continue;
        }
        auto* button = qobject_cast<QToolButton*>(toolbar.widgetForAction(action));
        if (auto* field = qobject_cast<QLineEdit*>(toolbar.widgetForAction(action))) {
            out += "[" + field->placeholderText().toStdString() + "] ";
            continue;
        }
        out += button->toolTip().toStdString() + (button->isEnabled() ? "" : "(off)") +
               (button->icon().isNull() ? "(no icon)" : "") + " ";
    }
    return out;
}

TEST_F(AppTest, StartsWithTheRootSelectedAnEmptyListAndAReadyStatusBar)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(caption(), "Untitled - KVTrellis");
    EXPECT_EQ(shownTree(), "Bookmarks\n");
    // The root topic starts selected, and a new document's root has no links, hence the empty
    // list.
    EXPECT_EQ(tree().SelectedTopic(), doc().m_rootTopic.object);
    EXPECT_EQ(shownRows(), "");
    const QHeaderView& header = *list().horizontalHeader();
    EXPECT_EQ(shownColumns(), "Title 200, Status 110, Url 500, Added 90");
    EXPECT_TRUE(header.isSectionHidden(LinkListModel::TopicColumn)); // shown while finding
    EXPECT_EQ(frame().toolBarArea(&frame().ToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame().MessagePane().text(), "Ready");
    // Every label in the status bar other than the message pane counts as an indicator, in the
    // order findChildren returns them.
    QStringList indicators;
    for (QLabel* label : frame().statusBar()->findChildren<QLabel*>())
        if (label != &frame().MessagePane())
            indicators << label->text();
    EXPECT_EQ(indicators, QStringList({"CAP", "NUM", "SCRL"}));
    EXPECT_EQ(frame().GetActiveView(), static_cast<PaneView*>(&tree()));
    // The tree sits directly in the splitter, so the splitter's first size is the tree pane's
    // width.
    auto* splitter = qobject_cast<QSplitter*>(tree().parentWidget());
    EXPECT_EQ(splitter->sizes().first(), 200);
}

TEST_F(AppTest, MenusShowTheirTextsAndGreyWhatNobodyReceives)
{
    ASSERT_TRUE(start());
    // The expected text pins order, mnemonics, shortcuts after a tab and the greyed state
    // together, so a change to any one entry changes this string.
    EXPECT_EQ(shownMenus(*frame().menuBar()),
              "&File\n"
              "  &New\tCtrl+N\n  &Open...\tCtrl+O\n  &Save\tCtrl+S\n  Save &As...\n  --\n"
              "  Import From Browser\n  Favorites Folder...\n  --\n"
              "  &Print...\tCtrl+P (greyed)\n  Print Pre&view (greyed)\n  P&rint Setup...\n  --\n"
              "  Recent File (greyed)\n  --\n  E&xit\n"
              "&Edit\n"
              "  &Undo\tCtrl+Z (greyed)\n  &Redo\tCtrl+Y (greyed)\n  --\n"
              "  Cu&t\tCtrl+X (greyed)\n  &Copy\tCtrl+C (greyed)\n  &Paste\tCtrl+V\n  &Delete\tDel (greyed)\n  --\n"
              "  &Find\tCtrl+F\n  --\n"
              "  New &Bookmark...\tIns\n  New T&opic...\n  Re&name\tF2 (greyed)\n  P&roperties...\tAlt+Enter (greyed)\n"
              "  --\n  Import Favorites\n  Export Favorites\n  --\n"
              "  Check Bookmark (greyed)\n  Check &Links\n  &Stop Check\tEsc (greyed)\n  --\n"
              "  Select Not &Available (greyed)\n  Use Page T&itles (greyed)\n"
              "&View\n"
              "  &Toolbar\n  &Status Bar\n"
              "&Help\n"
              "  &About Trellis...\n");
}

TEST_F(AppTest, ToolbarHasItsButtonsWithIconsTooltipsAndPromptsThenTheFindField)
{
    ASSERT_TRUE(start());
    // The disabled Print button matches the greyed Print menu entry. The find field comes last,
    // after About.
    EXPECT_EQ(shownToolbar(frame().ToolBar()),
              "New Open Save | Import Export | Cut(off) Copy(off) Paste | Print(off) About | [Find] ");

    QWidget* exportButton = frame().ToolBar().widgetForAction(frame().Action(ID_EXPORT_FAVORITES));
    // Hovering must put the longer prompt in the status bar. qWaitFor polls because the message
    // comes through the event loop, not at once.
    QTest::mouseMove(exportButton);
    EXPECT_EQ(exportButton->toolTip(), "Export");
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame().statusBar()->currentMessage() == "Export Explorer Favorites."; }));
}

TEST_F(AppTest, OpensTheFileNamedOnTheCommandLine)
{
    const auto path = writeBookmarks("start.htm", topicEntry("News", linkEntry("LWN", "https://lwn.net/")));
    ASSERT_TRUE(start({.file = path}));
    EXPECT_EQ(caption(), "start.htm - KVTrellis");
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, AFileOnTheCommandLineThatCannotBeOpenedEndsTheStart)
{
    // When the named file cannot be read, start returns false. Exactly one message is shown,
    // giving the path and the system reason.
    EXPECT_FALSE(start({.file = file("missing.htm")}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (Message{"Cannot open the file\n" + file("missing.htm").string() +
                                           "\nNo such file or directory",
                                       UserInterface::Exclamation}));
}

TEST_F(AppTest, FavoritesFolderComesFromTheCommandLineThenTheSettingsThenHome)
{
    // Each row gives the command-line option, the stored setting and the folder expected. An empty
    // setting means nothing is written to the settings file.
    struct Row {
        const char* name;
        std::optional<std::filesystem::path> option;
        QString setting;
        std::filesystem::path expected;
    };
    // The option wins over the setting, and the setting wins over Shell's default.
    const Row rows[] = {
        {"option", "/opt/fav", "/set/fav", "/opt/fav"},
        {"setting", std::nullopt, "/set/fav", "/set/fav"},
        {"default", std::nullopt, "", Shell::defaultFavorites()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own settings file in the test directory, so no row sees another row's
        // value.
        QSettings settings(dir.filePath(QString::fromLatin1(row.name) + ".ini"), QSettings::IniFormat);
        if (!row.setting.isEmpty())
            settings.setValue("FavoritesFolder", row.setting);
        // A separate application is built from that file, leaving the fixture's own app untouched.
        CTrellisApp other({settings, ui, dialogs, urls});
        ASSERT_TRUE(other.InitInstance({.favorites = row.option}));
        EXPECT_EQ(other.GetShell().favorites(), row.expected);
    }
}

TEST_F(AppTest, AMissingFavoritesFolderIsSaidAndTheOneChosenIsUsedAtOnceAndKept)
{
    const std::filesystem::path missing = file("Missing");
    ASSERT_TRUE(start({.file = writeBookmarks("t.htm", topicEntry("Work", linkEntry("Wiki", "http://wiki/"))),
                       .favorites = missing}));
    // Import and export each report the missing folder with the same warning.
    trigger(ID_IMPORT_FAVORITES);
    trigger(ID_EXPORT_FAVORITES);
    const std::string said = "The Favorites folder " + missing.string() + " does not exist.";
    EXPECT_EQ(ui.messages, (std::vector<Message>{{said, UserInterface::Exclamation}, {said, UserInterface::Exclamation}}));

    const std::filesystem::path chosen = file("Chosen");
    std::filesystem::create_directory(chosen);
    // Only one answer is queued, so the second folder dialog below returns nothing and is treated
    // as cancelled.
    dialogs.folderAnswers = {chosen};
    trigger(ID_FAVORITES_FOLDER);
    trigger(ID_FAVORITES_FOLDER); // cancelled: the choice stays
    // Each dialog is offered the current folder: first the missing one, then the chosen one. This
    // shows the choice took effect at once.
    EXPECT_EQ(dialogs.proposedFolders, (std::vector{missing, chosen}));
    trigger(ID_EXPORT_FAVORITES);
    // There is no new message. The export reached the chosen folder, writing a .url file per link
    // under a directory per topic.
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(chosen / "Work" / "Wiki.url"));
    // The choice is also stored under FavoritesFolder, so a later start finds it.
    EXPECT_EQ(settings->value("FavoritesFolder").toString().toStdString(), chosen.string());
}

TEST_F(AppTest, TheWindowComesBackAsItWasLeft)
{
    ASSERT_TRUE(start());
    // The size, splitter, one column width and both bar toggles are changed before exit, so the
    // next instance can be checked for each.
    frame().resize(700, 500);
    qobject_cast<QSplitter*>(tree().parentWidget())->setSizes({300, 400});
    list().horizontalHeader()->resizeSection(1, 333);
    trigger(ID_VIEW_TOOLBAR);
    trigger(ID_VIEW_STATUS_BAR);
    // Exiting stores the window state, and a new app reading the same settings must restore it.
    trigger(ID_APP_EXIT);

    CTrellisApp next({*settings, ui, dialogs, urls});
    ASSERT_TRUE(next.InitInstance({}));
    CMainFrame& again = next.GetMainFrame();
    EXPECT_EQ(again.size(), QSize(700, 500));
    EXPECT_EQ(qobject_cast<QSplitter*>(again.TreeView().parentWidget())->sizes().first(), 300);
    EXPECT_EQ(again.ListView().horizontalHeader()->sectionSize(1), 333);
    // Column 0 was never resized, so it keeps its start-up width of 200.
    EXPECT_EQ(again.ListView().horizontalHeader()->sectionSize(0), 200);
    EXPECT_FALSE(again.ToolBar().isVisible());
    EXPECT_FALSE(again.statusBar()->isVisible());
    // The menu check must follow the restored toolbar visibility, not just the widget.
    EXPECT_FALSE(again.Action(ID_VIEW_TOOLBAR)->isChecked());
}

TEST_F(AppTest, AMaximizedWindowComesBackMaximized)
{
    ASSERT_TRUE(start());
    frame().showMaximized();
    trigger(ID_APP_EXIT);
    CTrellisApp next({*settings, ui, dialogs, urls});
    ASSERT_TRUE(next.InitInstance({}));
    EXPECT_TRUE(next.GetMainFrame().isMaximized());
}

} // namespace
