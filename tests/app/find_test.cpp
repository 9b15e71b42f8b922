// Finding links in the whole collection from the toolbar's field.

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "app/find_field.h"
#include "app_fixture.h"
#include "platform/command_ids.h"

namespace {

// Fixture with one file whose links sit at several depths, including the root. Titles and urls
// share search text in different case and with non-ASCII letters. Work is selected at the start.
class Find : public AppTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start({.file = writeBookmarks(
                               "f.htm", topicEntry("News", topicEntry("Inner", linkEntry("CAF\xc3\x89 crowd", "http://i/")) +
                                                               linkEntry("Paper", "https://news.example/")) +
                                            topicEntry("Work", linkEntry("Wiki", "http://wiki/caf\xc3\xa9")) +
                                            linkEntry("Root", "http://root/"))}));
        // A selected topic lets the tests check that the list returns to that topic's own links
        // when finding ends.
        clickTreeItem("Work");
    }

    // Types key by key, so the matches are recomputed after each character and the text is
    // appended to what the field already holds.
    void type(const char* text) { QTest::keyClicks(&frame().Find(), QString::fromUtf8(text)); }

    // Each row: "title | url | topic".
    std::string shownMatches() const
    {
        // The topic column gives the path from the root topic, joined with slashes.
        std::string out;
        const QAbstractItemModel& model = *list().model();
        for (int row = 0; row < model.rowCount(); ++row)
            out += model.index(row, 0).data().toString().toStdString() + " | " +
                   model.index(row, LinkListModel::UrlColumn).data().toString().toStdString() + " | " +
                   model.index(row, LinkListModel::TopicColumn).data().toString().toStdString() + "\n";
        return out;
    }
};

TEST_F(Find, CtrlFTakesTheTextThatFindsLinksOfEveryTopicIgnoringCase)
{
    // Ctrl+F pressed while the tree has focus moves focus to the find field.
    QTest::keySequence(&tree(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_EQ(QApplication::focusWidget(), &frame().Find());
    frame().Find().insert(QString::fromUtf8("caf\xc3\xa9")); // keys type ASCII only
    EXPECT_EQ(shownMatches(), "CAF\xc3\x89 crowd | http://i/ | Bookmarks/News/Inner\n"
                              "Wiki | http://wiki/caf\xc3\xa9 | Bookmarks/Work\n");
    // While finding, the list gains a Topic column between Url and Added.
    EXPECT_EQ(shownColumns(), "Title 200, Status 110, Url 500, Topic 200, Added 90");

    frame().Find().clear();
    type("ROOT");
    EXPECT_EQ(shownMatches(), "Root | http://root/ | Bookmarks\n");
    // Key clicks append, so the field now holds "ROOTx", which matches nothing.
    type("x");
    EXPECT_EQ(shownMatches(), "");
}

TEST_F(Find, EscapeOrAnEmptyFieldReturnsToTheSelectedTopic)
{
    frame().Find().setFocus();
    type("http");
    // "http" also matches the https link, so all four links are found.
    EXPECT_EQ(list().model()->rowCount(), 4);
    QTest::keyClick(&frame().Find(), Qt::Key_Escape);
    EXPECT_EQ(frame().Find().text(), "");
    EXPECT_EQ(shownRows(), "Wiki | http://wiki/caf\xc3\xa9\n");
    EXPECT_EQ(shownColumns(), "Title 200, Status 110, Url 500, Added 90");
    type("wiki");
    clickTreeItem("News"); // the found links stay while finding
    EXPECT_EQ(shownRows(), "Wiki | http://wiki/caf\xc3\xa9\n");
    // Select-all and Backspace empty the field. That ends finding, and the list shows the topic
    // selected meanwhile, News, whose only direct link is Paper.
    QTest::keySequence(&frame().Find(), QKeySequence(QStringLiteral("Ctrl+A")));
    QTest::keyClick(&frame().Find(), Qt::Key_Backspace);
    EXPECT_EQ(shownRows(), "Paper | https://news.example/\n"); // News's own links
}

TEST_F(Find, FoundLinksFollowEditsAndDeletedOnesAreGone)
{
    frame().Find().setFocus();
    type("http://");
    EXPECT_EQ(list().model()->rowCount(), 3);
    selectRows({0});
    // Deleting the first found link removes it from the matches, and the selection moves to the
    // new first row.
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(shownMatches(), "Wiki | http://wiki/caf\xc3\xa9 | Bookmarks/Work\nRoot | http://root/ | Bookmarks\n");
    EXPECT_EQ(list().selectionModel()->selectedRows(), QModelIndexList({list().model()->index(0, 0)}));
    tree().expandAll();
    clickTreeItem("Work");
    // Renaming Work in place through F2 updates the topic path shown in the found rows.
    QTest::keyClick(&tree(), Qt::Key_F2);
    typeInPlace("Jobs");
    EXPECT_EQ(shownMatches(), "Wiki | http://wiki/caf\xc3\xa9 | Bookmarks/Jobs\nRoot | http://root/ | Bookmarks\n");
    // Two undos revert the rename and then the delete, so the deleted link is found again.
    trigger(ID_EDIT_UNDO);
    trigger(ID_EDIT_UNDO);
    EXPECT_EQ(list().model()->rowCount(), 3);
}

} // namespace
