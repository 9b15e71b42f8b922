// Editing in the window: every kind of edit through the real widgets, its
// name on the Undo and Redo items, undone and redone back to the same bytes;
// the dialogs' rules; what the root topic allows.

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>

#include "app_fixture.h"
#include "bookmarks/bookmark_edits.h"
#include "bookmarks/command_ids.h"
#include "platform/command_ids.h"
#include "tree_text.h"

namespace {

// The sample is News with subtopic Inner (link I) and links A, B, C; Work with link W; and link R
// directly in the root.
const std::string sample = topicEntry("News", topicEntry("Inner", linkEntry("I", "http://i/")) + linkEntry("A", "http://a/") +
                                                  linkEntry("B", "http://b/") + linkEntry("C", "http://c/")) +
                           topicEntry("Work", linkEntry("W", "http://w/")) + linkEntry("R", "http://r/");

// The sample, as treeText shows it with flags (all 0) in place of dates.
const std::string sampleTree = "News @0\n"
                               "  Inner @0\n"
                               "    I <http://i/> @0\n"
                               "  A <http://a/> @0\n"
                               "  B <http://b/> @0\n"
                               "  C <http://c/> @0\n"
                               "Work @0\n"
                               "  W <http://w/> @0\n"
                               "R <http://r/> @0\n";

class Editing : public AppTest {
protected:
    void SetUp() override { restart(); }

    void restart()
    {
        // The old app is destroyed before the new one is built. The new one gets the same settings
        // and recording objects, so their recorded messages accumulate across restarts.
        app.reset();
        app = std::make_unique<CTrellisApp>(AppContext{*settings, ui, dialogs, urls});
        // Writing e.htm again each time means every restart opens the untouched sample.
        ASSERT_TRUE(start({.file = writeBookmarks("e.htm", sample)}));
    }

    // The "flags" form prints @0 for each item in place of dates, so the comparisons do not depend
    // on the time.
    std::string shownDocument() { return treeText(doc(), "flags"); }

    void showNews()
    {
        clickTreeItem("News");
        // Focus on the list makes it the active view for the list commands that follow.
        list().setFocus();
    }
};

TEST_F(Editing, EveryKindOfEditIsNamedUndoneAndRedoneToTheSameBytes)
{
    struct Row {
        const char* step;
        std::function<void()> edit;
        std::string after;
    };
    // Each row gives the step's name as the Undo item shows it, the edit to perform, and the
    // expected document afterwards.
    const Row rows[] = {
        {"New Topic",
         [this] {
             clickTreeItem("News");
             // The new topic goes into News and appears after its existing subtopic Inner.
             answerDialog({{"title", "Fresh"}});
             trigger(ID_NEW_TOPIC);
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  Fresh @0\n  A <http://a/> @0\n  B <http://b/> @0\n  C <http://c/> @0\n"
         "Work @0\n  W <http://w/> @0\nR <http://r/> @0\n"},
        {"New Bookmark",
         [this] {
             clickTreeItem("Work");
             answerDialog({{"title", "D"}, {"url", " http://d/ "}});
             QTest::keyClick(&tree(), Qt::Key_Insert);
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  A <http://a/> @0\n  B <http://b/> @0\n  C <http://c/> @0\n"
         "Work @0\n  W <http://w/> @0\n  D <http://d/> @0\nR <http://r/> @0\n"},
        {"Rename Topic",
         [this] {
             clickTreeItem("Work");
             QTest::keyClick(&tree(), Qt::Key_F2);
             typeInPlace("Jobs");
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  A <http://a/> @0\n  B <http://b/> @0\n  C <http://c/> @0\n"
         "Jobs @0\n  W <http://w/> @0\nR <http://r/> @0\n"},
        {"Rename Link",
         [this] {
             showNews();
             selectRows({1});
             QTest::keyClick(&list(), Qt::Key_F2);
             typeInPlace("Bee");
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  A <http://a/> @0\n  Bee <http://b/> @0\n  C <http://c/> @0\n"
         "Work @0\n  W <http://w/> @0\nR <http://r/> @0\n"},
        {"Edit Link",
         [this] {
             showNews();
             selectRows({0});
             // The quotes and angle brackets in the URL are stored percent-encoded: '"' as %22,
             // '<' as %3C, '>' as %3E.
             answerDialog({{"title", "Aa"}, {"url", "http://aa/?q=\"<b>\""}});
             QTest::keySequence(&list(), QKeySequence(QStringLiteral("Alt+Return")));
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  Aa <http://aa/?q=%22%3Cb%3E%22> @0\n"
         "  B <http://b/> @0\n  C <http://c/> @0\n"
         "Work @0\n  W <http://w/> @0\nR <http://r/> @0\n"},
        {"Delete 3 Links",
         [this] {
             showNews();
             // Selecting all three of News's links makes the step "Delete 3 Links".
             QTest::keySequence(&list(), QKeySequence::SelectAll);
             QTest::keyClick(&list(), Qt::Key_Delete);
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\nWork @0\n  W <http://w/> @0\nR <http://r/> @0\n"},
        {"Delete Topic",
         [this] {
             tree().expand(treeItem("News"));
             clickTreeItem("Inner");
             QTest::keyClick(&tree(), Qt::Key_Delete);
         },
         "News @0\n  A <http://a/> @0\n  B <http://b/> @0\n  C <http://c/> @0\nWork @0\n  W <http://w/> @0\n"
         "R <http://r/> @0\n"},
        {"Move 2 Links",
         [this] {
             showNews();
             selectRows({0, 1});
             // Without a modifier the drop moves A and B, which land after W in Work.
             dropOn(tree(), treeItem("Work"), *list().SelectionMimeData());
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  C <http://c/> @0\n"
         "Work @0\n  W <http://w/> @0\n  A <http://a/> @0\n  B <http://b/> @0\nR <http://r/> @0\n"},
        {"Move Topic",
         [this] {
             clickTreeItem("Work");
             // Work dropped onto News becomes News's second subtopic, after Inner.
             dropOn(tree(), treeItem("News"), *tree().SelectionMimeData());
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  Work @0\n    W <http://w/> @0\n  A <http://a/> @0\n"
         "  B <http://b/> @0\n  C <http://c/> @0\nR <http://r/> @0\n"},
        {"Move Link",
         [this] {
             showNews();
             selectRows({2});
             // Dropping just above row 0 moves C in front of A.
             dropOn(list(), list().model()->index(0, 0), *list().SelectionMimeData(), At::Above);
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  C <http://c/> @0\n  A <http://a/> @0\n  B <http://b/> @0\n"
         "Work @0\n  W <http://w/> @0\nR <http://r/> @0\n"},
        {"Copy Link",
         [this] {
             showNews();
             selectRows({2});
             // Ctrl turns the drop into a copy: C stays in News and a second C joins Work.
             dropOn(tree(), treeItem("Work"), *list().SelectionMimeData(), At::On, Qt::ControlModifier);
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  A <http://a/> @0\n  B <http://b/> @0\n  C <http://c/> @0\n"
         "Work @0\n  W <http://w/> @0\n  C <http://c/> @0\nR <http://r/> @0\n"},
        {"Paste 2 Links",
         [this] {
             // Two URLs, one per line, become two links in Work, each titled by its URL.
             QApplication::clipboard()->setText("http://x/\nhttp://y/\n");
             clickTreeItem("Work");
             QTest::keySequence(&tree(), QKeySequence::Paste);
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  A <http://a/> @0\n  B <http://b/> @0\n  C <http://c/> @0\n"
         "Work @0\n  W <http://w/> @0\n  http://x/ <http://x/> @0\n  http://y/ <http://y/> @0\nR <http://r/> @0\n"},
        {"Cut Link",
         [this] {
             showNews();
             selectRows({2});
             QTest::keySequence(&list(), QKeySequence::Cut);
         },
         "News @0\n  Inner @0\n    I <http://i/> @0\n  A <http://a/> @0\n  B <http://b/> @0\n"
         "Work @0\n  W <http://w/> @0\nR <http://r/> @0\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        // Every row starts from a freshly opened sample, so the edits do not affect one another.
        restart();
        const std::string before = savedBytes();
        row.edit();
        EXPECT_EQ(shownDocument(), row.after);
        const std::string after = savedBytes();
        EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo " + std::string(row.step) + "\tCtrl+Z");
        // The "*" in the caption marks the document as modified.
        EXPECT_EQ(caption(), "e.htm* - KVTrellis");

        trigger(ID_EDIT_UNDO);
        EXPECT_EQ(savedBytes(), before);
        EXPECT_EQ(shownDocument(), sampleTree);
        EXPECT_EQ(menuText(ID_EDIT_REDO), "&Redo " + std::string(row.step) + "\tCtrl+Y");
        // Undoing back to the state that was opened clears the modified mark.
        EXPECT_EQ(caption(), "e.htm - KVTrellis");

        activate(); // after a dialog
        // Ctrl+Shift+Z redoes just as Ctrl+Y does. The key goes to whatever widget holds focus
        // after the window is made active again.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
        EXPECT_EQ(savedBytes(), after);
        EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo " + std::string(row.step) + "\tCtrl+Z");
        // An undo and redo by key must end at the same bytes as the first redo.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+Y")));
        EXPECT_EQ(savedBytes(), after);
        // Messages are never cleared between restarts, so this checks that no row produced any
        // message.
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(Editing, TheDocumentIsModifiedUntilSavedOrUndoneToWhereItWasSaved)
{
    showNews();
    selectRows({0});
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_TRUE(doc().IsModified());
    trigger(ID_FILE_SAVE);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(caption(), "e.htm - KVTrellis");
    // Undo takes the document away from its saved state, and redo brings it back, so modified
    // follows the saved point rather than simply being cleared once.
    trigger(ID_EDIT_UNDO); // away from the saved state
    EXPECT_TRUE(doc().IsModified());
    trigger(ID_EDIT_REDO);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo Delete Link\tCtrl+Z");
    // With nothing left to redo, the Redo item shows no step name.
    EXPECT_EQ(menuText(ID_EDIT_REDO), "&Redo\tCtrl+Y");
}

TEST_F(Editing, DialogsRefuseLineBreaksTagsAndEmptyUrlsAndCancelChangesNothing)
{
    struct Row {
        const char* name;
        CommandId id;
        std::vector<std::pair<QString, QString>> texts;
        bool ok;
        QString says = {};
    };
    const QString lineBreak = "A title cannot hold a line break.";
    const QString tag = "A title cannot hold \"<\".";
    // Every dialog is cancelled. The rows record whether OK was enabled and what the dialog said.
    // A blank URL or a URL over two lines only disables OK, with no reason given. The last row is
    // valid, so OK is enabled, yet cancelling changes nothing.
    const Row rows[] = {
        {"properties without URL", ID_PROPERTIES, {{"url", "  "}}, false},
        {"properties with a line break", ID_PROPERTIES, {{"title", "a\nb"}}, false, lineBreak},
        {"properties with a tag", ID_PROPERTIES, {{"title", "evil </DL><p> title"}}, false, tag},
        {"a URL over two lines", ID_PROPERTIES, {{"url", "http://a/\r\nx"}}, false},
        {"a new bookmark without URL", ID_NEW_BOOKMARK, {{"title", "T"}}, false},
        {"a new bookmark with a tag", ID_NEW_BOOKMARK, {{"title", "<H3"}, {"url", "http://n/"}}, false, tag},
        {"a new topic over two lines", ID_NEW_TOPIC, {{"title", "T\nU"}}, false, lineBreak},
        {"a new topic with a tag", ID_NEW_TOPIC, {{"title", "a<b"}}, false, tag},
        {"a new topic, cancelled", ID_NEW_TOPIC, {{"title", "T"}}, true},
    };
    showNews();
    // Row 0 (A) is selected so that Properties has a link to edit.
    selectRows({0});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answerDialog(row.texts, false);
        trigger(row.id);
        EXPECT_EQ(dialogOk, row.ok);
        EXPECT_EQ(dialogSays, row.says);
    }
    // After every row the document is unchanged and there is no step to undo.
    EXPECT_EQ(shownDocument(), sampleTree);
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
}

TEST_F(Editing, ATitleTypedInPlaceWithATagIsRefusedAndTheStatusBarSaysWhy)
{
    clickTreeItem("Work");
    QTest::keyClick(&tree(), Qt::Key_F2);
    typeInPlace("Jobs </DL><p>");
    // The refused in-place title is not applied, and the status bar gives the reason.
    EXPECT_EQ(frame().statusBar()->currentMessage(), "A title cannot hold \"<\".");
    frame().statusBar()->clearMessage();
    showNews();
    selectRows({1});
    QTest::keyClick(&list(), Qt::Key_F2);
    typeInPlace("<H3>Bee");
    EXPECT_EQ(frame().statusBar()->currentMessage(), "A title cannot hold \"<\".");
    EXPECT_EQ(shownDocument(), sampleTree);
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
}

// As the Favorites import may leave a title: not UTF-8, and holding a '<'.
TEST_F(Editing, TextsLeftAsShownKeepTheirBytesThoughTheyAreNotUtf8OrHoldATag)
{
    // The link is added through the document, bypassing the dialogs' rules: its title holds byte
    // 0xE9 and a '<'. The views are then refreshed by hand.
    TopicHandle root = doc().m_rootTopic;
    doc().FindOrCreateLink(root, "Caf\xe9 <3", "http://caf\xe9/");
    doc().UpdateAllViews(nullptr, HINT_CONTENT_CHANGED);
    tree().SelectRoot();
    // Root's list holds R at row 0, so the new link is row 1.
    selectRows({1});
    answerDialog({{"url", "http://cafe/"}});
    trigger(ID_PROPERTIES);
    // Changing only the URL leaves the title's bytes exactly as they were.
    EXPECT_TRUE(shownDocument().ends_with("R <http://r/> @0\nCaf\xe9 <3 <http://cafe/> @0\n")) << shownDocument();
    activate();
    QTest::keyClick(&list(), Qt::Key_F2);
    // Typing back the shown text, with U+FFFD in place of the byte, keeps the original bytes and
    // is not refused for its '<'. The Undo item still names the Properties edit, so the rename
    // made no step of its own.
    typeInPlace(QString::fromUtf8("Caf\xef\xbf\xbd <3")); // as shown
    EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo Edit Link\tCtrl+Z");
    EXPECT_TRUE(shownDocument().ends_with("Caf\xe9 <3 <http://cafe/> @0\n"));
    EXPECT_EQ(frame().statusBar()->currentMessage(), "");
}

TEST_F(Editing, TheRootTakesNewItemsButIsNeitherRenamedNorRemoved)
{
    tree().SelectRoot();
    tree().setFocus();
    // The root cannot be renamed, deleted, cut or copied.
    for (CommandId id : {ID_RENAME, ID_EDIT_CLEAR, ID_EDIT_CUT, ID_EDIT_COPY}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(enabled(id));
    }
    answerDialog({{"title", "Top"}});
    trigger(ID_NEW_TOPIC);
    // A new topic made in the root goes after Work and becomes the selection.
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n  Work\n  Top\n");
    EXPECT_EQ(tree().currentIndex(), treeItem("Top")); // what was made is selected
    tree().SelectRoot();
    answerDialog({{"title", "Root link"}, {"url", "http://root/"}});
    trigger(ID_NEW_BOOKMARK);
    EXPECT_EQ(shownRows(), "R | http://r/\nRoot link | http://root/\n");
    // A new bookmark in the root goes after R, and its row is selected.
    EXPECT_EQ(list().selectionModel()->selectedRows(), QModelIndexList({list().model()->index(1, 0)}));
}

TEST_F(Editing, ATopicDraggedIntoItselfStaysAndTheStatusBarSaysWhy)
{
    tree().expand(treeItem("News"));
    clickTreeItem("News");
    // News's drag data is taken while News is selected. Dropping it onto Inner, its own subtopic,
    // is refused.
    const std::unique_ptr<QMimeData> news = tree().SelectionMimeData();
    clickTreeItem("Inner");
    dropOn(tree(), treeItem("Inner"), *news);
    EXPECT_EQ(shownDocument(), sampleTree);
    EXPECT_EQ(frame().statusBar()->currentMessage(), "A topic cannot move into itself.");
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
}

TEST_F(Editing, WhatIsDeletedLeavesEveryViewAndTheSelectionMovesOn)
{
    tree().expand(treeItem("News"));
    clickTreeItem("Inner");
    QTest::keyClick(&tree(), Qt::Key_Delete);
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n  Work\n");
    // After Inner is deleted, the selection moves to News, the topic above it, and the list shows
    // News's links.
    EXPECT_EQ(tree().SelectedTopic(), BookmarkEdits(doc()).TopicAt({0}).object); // News, above it
    EXPECT_EQ(shownRows(), "A | http://a/\nB | http://b/\nC | http://c/\n");
    selectRows({1});
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(shownRows(), "A | http://a/\nC | http://c/\n");
    // After B is deleted, the selection moves to C, which is now row 1.
    EXPECT_EQ(list().selectionModel()->selectedRows(), QModelIndexList({list().model()->index(1, 0)}));
    trigger(ID_EDIT_FIND);
    QTest::keyClicks(QApplication::focusWidget(), "http://");
    EXPECT_EQ(shownRows(), "A | http://a/\nC | http://c/\nW | http://w/\nR | http://r/\n");
}

} // namespace
