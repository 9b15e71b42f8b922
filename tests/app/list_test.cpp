// The link list: rows, columns, the context menu and Check Bookmark.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app_fixture.h"
#include "bookmarks/command_ids.h"
#include "platform/command_ids.h"

namespace {

class List : public AppTest {
protected:
    void SetUp() override
    {
        std::string links;
        for (int i = 0; i < 7; ++i)
            links += linkEntry("L" + std::to_string(i), "http://l" + std::to_string(i) + "/");
        ASSERT_TRUE(start({.file = writeBookmarks("l.htm", topicEntry("Seven", links) + topicEntry("Three",
                                                                   linkEntry("C", "http://c/") + linkEntry("A", "http://a/") +
                                                                   linkEntry("B", "http://b/")) + topicEntry("None"))}));
        connect();
    }

    void connect()
    {
        QObject::connect(&list(), &MyListView::checkStarted, [this](int row) { checkedRows.push_back(row); });
    }

    // Opens the list's context menu below the rows, so the selection stays;
    // pick: choose Check Bookmark. Returns whether that item was enabled.
    bool contextMenu(bool pick)
    {
        const QStringList items = AppTest::contextMenu(list(), {}, pick ? "Check Bookmark" : "");
        EXPECT_TRUE(items.last().startsWith("Check Bookmark"));
        return items.last() == "Check Bookmark";
    }

    std::vector<int> checkedRows;
};

TEST_F(List, ShowsTheLinksOfTheSelectedTopicInOrderAsWholeRows)
{
    clickTreeItem("Three");
    EXPECT_EQ(shownRows(), "C | http://c/\nA | http://a/\nB | http://b/\n");
    EXPECT_EQ(list().selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(list().showGrid());
    clickListRow(1);
    EXPECT_EQ(list().selectionModel()->selectedRows(), QModelIndexList({list().model()->index(1, 0)}));
    clickTreeItem("None");
    EXPECT_EQ(shownRows(), "");
}

TEST_F(List, KeepsItsColumnsAndTheirWidthsAfterNewAndOpen)
{
    list().horizontalHeader()->resizeSection(0, 120);
    trigger(ID_FILE_NEW);
    dialogs.openAnswers = {writeBookmarks("more.htm", topicEntry("More"))};
    trigger(ID_FILE_OPEN);
    EXPECT_EQ(shownColumns(), "Title 120, Url 500, Added 90"); // the user's width stays
}

TEST_F(List, OtherHintsLeaveTheRowsAndSelectingAgainShowsTheCurrentLinks)
{
    clickTreeItem("Three");
    TopicHandle root = doc().m_rootTopic;
    TopicHandle three = doc().FindOrCreateSubtopic(root, "Three");
    doc().FindOrCreateLink(three, "D", "http://d/");
    list().OnUpdate(nullptr, HINT_CONTENT_CHANGED, nullptr);
    EXPECT_EQ(shownRows(), "C | http://c/\nA | http://a/\nB | http://b/\n");
    clickTreeItem("Seven");
    clickTreeItem("Three");
    EXPECT_EQ(shownRows(), "C | http://c/\nA | http://a/\nB | http://b/\nD | http://d/\n");
}

TEST_F(List, ContextMenuOnAnEmptyListOpensAndCheckThenDoesNothing)
{
    EXPECT_TRUE(contextMenu(true));
    EXPECT_TRUE(checkedRows.empty());
    EXPECT_EQ(frame().MessagePane().text(), "Ready");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(List, CheckBookmarkChecksTheLowestSelectedRowAndIsOffUntilTheCheckReports)
{
    clickTreeItem("Seven");
    clickListRow(5);
    clickListRow(2, Qt::ControlModifier);
    clickListRow(6, Qt::ControlModifier);
    EXPECT_EQ(list().selectionModel()->selectedRows().size(), 3);

    trigger(ID_CHECK_BOOKMARK);
    EXPECT_EQ(checkedRows, std::vector{2});
    EXPECT_EQ(frame().MessagePane().text(), "Checking URL...");
    EXPECT_FALSE(enabled(ID_CHECK_BOOKMARK));
    EXPECT_FALSE(contextMenu(true));
    EXPECT_EQ(checkedRows, std::vector{2});

    doc().OnLinkChecked(); // the document reports
    EXPECT_EQ(frame().MessagePane().text(), "Ready");
    EXPECT_TRUE(enabled(ID_CHECK_BOOKMARK));
    EXPECT_TRUE(contextMenu(true));
    EXPECT_EQ(checkedRows, (std::vector{2, 2}));
}

} // namespace
