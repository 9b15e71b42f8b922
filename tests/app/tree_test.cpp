// The topic tree: what it shows, how selecting fills the list, rebuilds, depth.

#include <QTest>

#include "app_fixture.h"

namespace {

TEST_F(AppTest, TreeShowsTheRootOpenAndItsTopicsInDocumentOrderCollapsed)
{
    struct Row {
        const char* name;
        std::string body;
        std::string shown;
        std::string rows; // of the root, selected at the start
    };
    // A root with only links shows no children. Nested topics show only their first level, because
    // every topic but the root starts collapsed.
    const Row rows[] = {
        {"no topics", linkEntry("At root", "http://root/"), "Bookmarks\n", "At root | http://root/\n"},
        {"nested", topicEntry("One", topicEntry("Two", topicEntry("Three"))) + topicEntry("Next"),
         "Bookmarks\n  One\n  Next\n", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The old app is destroyed before the new one is made, so each row starts a fresh window
        // from the same settings.
        app.reset();
        app = std::make_unique<CTrellisApp>(AppContext{*settings, ui, dialogs, urls});
        ASSERT_TRUE(start({.file = writeBookmarks(std::string(row.name) + ".htm", row.body)}));
        EXPECT_EQ(shownTree(), row.shown);
        EXPECT_EQ(shownRows(), row.rows);
    }
    // This expand acts on the last row's document, the nested one.
    tree().expandAll();
    EXPECT_EQ(shownTree(), "Bookmarks\n  One\n    Two\n      Three\n  Next\n");

    // No file makes two siblings of one title, but nothing in the document forbids them.
    TopicHandle root = doc().m_rootTopic;
    // NewTopic makes an unattached topic. Connecting its parent reference to the root's subtopic
    // reference adds it under the root as a second One, which FindOrCreateSubtopic would not
    // create.
    TopicHandle twin = doc().NewTopic("One");
    doc().m_store.connect(*static_cast<ReferenceValue*>(twin.object->getValue("parent")),
                          *static_cast<ReferenceValue*>(root.object->getValue("subtopic")));
    // The rebuild shows both siblings, since nothing merges topics of one title.
    doc().SendInitialUpdate();
    EXPECT_EQ(shownTree(), "Bookmarks\n  One\n  Next\n  One\n");
}

TEST_F(AppTest, SelectingByMouseOrKeyboardShowsTheTopicsLinks)
{
    ASSERT_TRUE(start({.file = writeBookmarks("t.htm", linkEntry("Root link", "http://root/") +
                                                          topicEntry("News", linkEntry("A", "http://a/")) + topicEntry("Empty") +
                                                          topicEntry("Work", linkEntry("W", "http://w/")))}));
    clickTreeItem("News");
    EXPECT_EQ(shownRows(), "A | http://a/\n");
    // Down from News reaches Empty, which shows no rows. Going up past News later reaches the root
    // and its own link.
    QTest::keyClick(&tree(), Qt::Key_Down);
    EXPECT_EQ(shownRows(), "");
    QTest::keyClick(&tree(), Qt::Key_Down);
    EXPECT_EQ(shownRows(), "W | http://w/\n");
    QTest::keyClick(&tree(), Qt::Key_Up);
    QTest::keyClick(&tree(), Qt::Key_Up);
    EXPECT_EQ(shownRows(), "A | http://a/\n");
    QTest::keyClick(&tree(), Qt::Key_Up);
    EXPECT_EQ(shownRows(), "Root link | http://root/\n");
}

TEST_F(AppTest, AnnouncedChangeRebuildsTheTreeCollapsedButTheRootAndDropsTheSelection)
{
    ASSERT_TRUE(start({.file = writeBookmarks("t.htm", topicEntry("News", topicEntry("Inner", linkEntry("A", "http://a/"))))}));
    tree().expandAll();
    clickTreeItem("Inner");
    EXPECT_EQ(shownRows(), "A | http://a/\n");
    TopicHandle root = doc().m_rootTopic;
    doc().FindOrCreateSubtopic(root, "Imported");
    // What the document announces after Import Favorites.
    doc().UpdateAllViews(nullptr, HINT_CONTENT_CHANGED);
    // The rebuild collapses everything but the root. The selection in Inner is lost, which empties
    // the list.
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n  Imported\n");
    EXPECT_FALSE(tree().selectionModel()->hasSelection());
    EXPECT_EQ(shownRows(), "");
}

TEST_F(AppTest, TitlesThatAreNotUtf8ShowReplacementCharactersAndStayAsTheyAre)
{
    ASSERT_TRUE(start({.file = writeBookmarks("t.htm", topicEntry("Caf\xe9", linkEntry("\xff", "http://x/")) +
                                                          topicEntry("Caf\xc3\xa9"))}));
    // The title with an invalid byte shows a replacement character in its place, while the valid
    // title shows as written.
    EXPECT_EQ(shownTree(), "Bookmarks\n  Caf\xef\xbf\xbd\n  Caf\xc3\xa9\n");
    clickTreeItem(QString::fromUtf8("Caf\xef\xbf\xbd"));
    EXPECT_EQ(shownRows(), "\xef\xbf\xbd | http://x/\n");
    // firstSubtopic restarts iteration, and nextSubtopic fills first with the first child. Reading
    // its title back gives the original bytes, so the document keeps them unchanged.
    TopicHandle root = doc().m_rootTopic, first;
    root.firstSubtopic();
    root.nextSubtopic(first);
    EXPECT_EQ(first.getTitle(), "Caf\xe9");
}

// Nesting deeper than any call stack could follow: built, opened level by level
// and destroyed without recursion.
TEST_F(AppTest, HundredThousandLevelsDeepBuildExpandAndCloseWithoutRecursion)
{
    ASSERT_TRUE(start());
    TopicHandle topic = doc().m_rootTopic;
    // Each level is created under the previous one, building a single chain 100,000 deep.
    for (int level = 1; level <= 100'000; ++level)
        topic = doc().FindOrCreateSubtopic(topic, "L" + std::to_string(level));
    doc().SendInitialUpdate();
    EXPECT_EQ(shownTree(), "Bookmarks\n  L1\n");
    QModelIndex index = treeItem("L1");
    // Only five levels are opened, one at a time, stepping to the first child of each.
    for (int level = 1; level < 5; ++level) {
        tree().expand(index);
        index = tree().model()->index(0, 0, index);
    }
    EXPECT_EQ(shownTree(), "Bookmarks\n  L1\n    L2\n      L3\n        L4\n          L5\n");
    tree().setCurrentIndex(treeItem("L1"));
    QTest::keyClick(&tree(), Qt::Key_Asterisk); // would expand all 100,000 levels at once
    // The app is destroyed inside the test, so freeing the whole deep chain is part of what this
    // test checks.
    app.reset();
}

} // namespace
