// The link list: rows, columns, the context menu and Check Bookmark.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QLocale>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/cut_off_text.h"
#include "app_fixture.h"
#include "bookmarks/bookmark_edits.h"
#include "bookmarks/command_ids.h"
#include "platform/command_ids.h"

namespace {

// Seven holds L0 to L6. Three holds C, A, B in that unsorted order, which the sorting test relies
// on. None has no links.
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
        // Each row reported by checkStarted is recorded, so the tests see which row Check Bookmark
        // acts on and how many checks started.
        QObject::connect(&list(), &MyListView::checkStarted, [this](int row) { checkedRows.push_back(row); });
    }

    // Opens the list's context menu below the rows, so the selection stays;
    // pick: choose Check Bookmark. Returns whether that item was enabled.
    bool contextMenu(bool pick)
    {
        // An empty position opens the menu off the rows, and an empty name picks nothing. Disabled
        // items come back with " (greyed)" appended.
        const QStringList items = AppTest::contextMenu(list(), {}, pick ? "Check Bookmark" : "");
        EXPECT_TRUE(items.contains("Check Bookmark") || items.contains("Check Bookmark (greyed)"));
        return items.contains("Check Bookmark");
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
    // Only the title column is resized to 120; the other columns must keep their default widths
    // after New and Open.
    list().horizontalHeader()->resizeSection(0, 120);
    trigger(ID_FILE_NEW);
    dialogs.openAnswers = {writeBookmarks("more.htm", topicEntry("More"))};
    trigger(ID_FILE_OPEN);
    EXPECT_EQ(shownColumns(), "Title 120, Status 110, Url 500, Added 90"); // the user's width stays
}

TEST_F(List, OtherHintsLeaveTheRowsAndSelectingAgainShowsTheCurrentLinks)
{
    clickTreeItem("Three");
    TopicHandle root = doc().m_rootTopic;
    TopicHandle three = doc().FindOrCreateSubtopic(root, "Three");
    // The link is added straight to the document. A content-changed hint alone does not refresh
    // the rows; they refresh when the topic is selected again.
    doc().FindOrCreateLink(three, "D", "http://d/");
    list().OnUpdate(nullptr, HINT_CONTENT_CHANGED, nullptr);
    EXPECT_EQ(shownRows(), "C | http://c/\nA | http://a/\nB | http://b/\n");
    clickTreeItem("Seven");
    clickTreeItem("Three");
    EXPECT_EQ(shownRows(), "C | http://c/\nA | http://a/\nB | http://b/\nD | http://d/\n");
}

TEST_F(List, ContextMenuOnAnEmptyListOpensAndCheckThenDoesNothing)
{
    // On an empty list the item is enabled, but picking it reports no row, leaves the status at
    // "Ready" and shows no message.
    EXPECT_TRUE(contextMenu(true));
    EXPECT_TRUE(checkedRows.empty());
    EXPECT_EQ(frame().MessagePane().text(), "Ready");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(List, CheckBookmarkChecksTheLowestSelectedRowAndIsOffUntilTheCheckReports)
{
    clickTreeItem("Seven");
    clickListRow(5);
    // Control-clicks add rows 2 and 6 to row 5. The check acts on the lowest of them, row 2.
    clickListRow(2, Qt::ControlModifier);
    clickListRow(6, Qt::ControlModifier);
    EXPECT_EQ(list().selectionModel()->selectedRows().size(), 3);

    trigger(ID_CHECK_BOOKMARK);
    EXPECT_EQ(checkedRows, std::vector{2});
    EXPECT_EQ(frame().MessagePane().text(), "Checking URL...");
    // While a check runs, the command is disabled both in the command table and in the context
    // menu, so picking it again starts no second check.
    EXPECT_FALSE(enabled(ID_CHECK_BOOKMARK));
    EXPECT_FALSE(contextMenu(true));
    EXPECT_EQ(checkedRows, std::vector{2});

    // OnLinkChecked ends the check: the status returns to Ready, the command is enabled again, and
    // the next pick checks row 2 once more.
    doc().OnLinkChecked(); // the document reports
    EXPECT_EQ(frame().MessagePane().text(), "Ready");
    EXPECT_TRUE(enabled(ID_CHECK_BOOKMARK));
    EXPECT_TRUE(contextMenu(true));
    EXPECT_EQ(checkedRows, (std::vector{2, 2}));
}

TEST_F(List, EnterAndDoubleClickOpenTheLinkAndWhatCannotOpenIsTold)
{
    clickTreeItem("Three");
    selectRows({1});
    // Return opens row 1 (A), the double click opens row 2 (B), and Open Link on row 0 opens C,
    // giving the expected order a, b, c.
    QTest::keyClick(&list(), Qt::Key_Return);
    const QPoint third = list().visualRect(list().model()->index(2, 0)).center();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, third);
    AppTest::contextMenu(list(), list().visualRect(list().model()->index(0, 0)).center(), "Open Link");
    EXPECT_EQ(urls.opened, (std::vector<std::string>{"http://a/", "http://b/", "http://c/"}));
    EXPECT_TRUE(ui.messages.empty());

    // The opener now fails. Enter acts on row 0, C, which was selected by the context-menu click,
    // and the message names that link.
    urls.opens = false;
    QTest::keyClick(&list(), Qt::Key_Enter);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (Message{"Cannot open the link\nhttp://c/", UserInterface::Exclamation}));
}

TEST_F(List, WhatIsNoUrlIsToldAndNotHandedOn)
{
    TopicHandle root = doc().m_rootTopic;
    // Each of the three links has an equal title and url: empty, plain words, and a backslash
    // path. None reaches the opener, and each one gets its own message.
    for (const char* url : {"", "no link here", "C:\\tmp"})
        doc().FindOrCreateLink(root, url, url);
    doc().UpdateAllViews(nullptr, HINT_CONTENT_CHANGED);
    tree().SelectRoot();
    list().setFocus();
    for (int row = 0; row < 3; ++row) {
        selectRows({row});
        QTest::keyClick(&list(), Qt::Key_Return);
    }
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Cannot open the link\n", "Cannot open the link\nno link here",
                                                    "Cannot open the link\nC:\\tmp"}));
}

TEST_F(List, HeadingsSortTheRowsUpDownAndBackWithoutChangingTheDocument)
{
    clickTreeItem("Three");
    const std::string saved = savedBytes();
    QHeaderView& header = *list().horizontalHeader();
    const auto clickHeading = [&](int section) {
        // Clicks 10 pixels into the section's heading, at the header's vertical middle.
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(section) + 10, header.height() / 2));
    };
    // The first click sorts ascending, the second descending, and the third returns to document
    // order with no sort indicator (section -1).
    clickHeading(0);
    EXPECT_EQ(shownRows(), "A | http://a/\nB | http://b/\nC | http://c/\n");
    clickHeading(0);
    EXPECT_EQ(shownRows(), "C | http://c/\nB | http://b/\nA | http://a/\n");
    selectRows({0});
    // In the sorted view, row 0 still maps to the document's link C, the first link of the root's
    // second topic.
    EXPECT_EQ(list().LinkAt(0), BookmarkEdits(doc()).ItemAt({{1}, ItemKind::Link, 0})); // C
    clickHeading(0);
    EXPECT_EQ(shownRows(), "C | http://c/\nA | http://a/\nB | http://b/\n");
    EXPECT_EQ(header.sortIndicatorSection(), -1);
    clickHeading(LinkListModel::UrlColumn);
    EXPECT_EQ(shownRows(), "A | http://a/\nB | http://b/\nC | http://c/\n");
    // Sorting only reorders the view: the saved bytes and the modified flag stay the same.
    EXPECT_EQ(savedBytes(), saved);
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(List, CutOffTextsShowWholeInATooltip)
{
    doc().FindOrCreateLink(doc().m_rootTopic, std::string(80, 'x'), "http://long/");
    doc().UpdateAllViews(nullptr, HINT_CONTENT_CHANGED);
    tree().SelectRoot();
    // A title of 80 characters in a 60-pixel column is cut off, so cutOffText returns the whole
    // text. The url cell and a tree item that fit return an empty string.
    list().horizontalHeader()->resizeSection(0, 60);
    const QModelIndex longTitle = list().model()->index(0, 0);
    const QModelIndex url = list().model()->index(0, LinkListModel::UrlColumn);
    EXPECT_EQ(cutOffText(list(), longTitle), QString(80, 'x'));
    EXPECT_EQ(cutOffText(list(), url), "");
    EXPECT_EQ(cutOffText(tree(), treeItem("Seven")), "");
}

TEST_F(AppTest, AddedShowsEachLinksDateAndNothingForNone)
{
    // The noon time is written as ADD_DATE in seconds since the epoch. The Added column shows that
    // date in the locale's short format, and a link without ADD_DATE shows an empty cell.
    const qint64 noon = QDateTime(QDate(2021, 3, 4), QTime(12, 0)).toSecsSinceEpoch();
    ASSERT_TRUE(start({.file = writeBookmarks("d.htm", "<DT><A HREF=\"http://d/\" ADD_DATE=\"" + std::to_string(noon) +
                                                           "\">Dated</A>\n<DT><A HREF=\"http://u/\">Undated</A>\n")}));
    const QAbstractItemModel& model = *list().model();
    const int added = LinkListModel::AddedColumn;
    EXPECT_EQ(model.headerData(added, Qt::Horizontal).toString(), "Added");
    EXPECT_EQ(model.index(0, added).data().toString(), QLocale().toString(QDate(2021, 3, 4), QLocale::ShortFormat));
    EXPECT_EQ(model.index(1, added).data().toString(), "");
}

} // namespace
