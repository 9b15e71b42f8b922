// Clipboard and drag and drop: the forms copied out, the forms taken in, drops
// from elsewhere, and bookmark files dropped on the window.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include "app_fixture.h"
#include "bookmarks/command_ids.h"
#include "platform/command_ids.h"

namespace {

// In the fixture's document, News holds the subtopic Inner (with link I) and the links A and B,
// and Work holds W. When a topic is shown, list row 0 of News is A and row 1 is B.
const std::string sample = topicEntry("News", topicEntry("Inner", linkEntry("I", "http://i/")) + linkEntry("A", "http://a/") +
                                                  linkEntry("B", "http://b/")) +
                           topicEntry("Work", linkEntry("W", "http://w/"));

QString mozText(const QMimeData& data)
{
    // The moz form is read as UTF-16, with URL and title on alternating lines. The byte count is
    // halved to get the number of code units.
    const QByteArray bytes = data.data("text/x-moz-url");
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

QByteArray mozBytes(const QString& text)
{
    // The inverse of mozText: the string's UTF-16 code units as raw bytes, two per character, in
    // host byte order.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class Transfer : public AppTest {
protected:
    void SetUp() override { ASSERT_TRUE(start({.file = writeBookmarks("t.htm", sample)})); }

    void showTopic(const QString& title)
    {
        tree().expandAll();
        clickTreeItem(title);
    }
    // Pastes into whichever widget holds focus, so where the paste lands depends on focus at the
    // time.
    void paste() { QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste); }
};

TEST_F(Transfer, CopyPutsLinksOnTheClipboardInEveryForm)
{
    showTopic("News");
    selectRows({0, 1});
    QTest::keySequence(&list(), QKeySequence::Copy);
    const QMimeData& data = *QApplication::clipboard()->mimeData();
    // The uri-list form ends lines with CR LF and plain text with LF only. The moz form pairs each
    // URL with its title and has no trailing newline.
    EXPECT_EQ(data.data("text/uri-list"), "http://a/\r\nhttp://b/\r\n");
    EXPECT_EQ(mozText(data), "http://a/\nA\nhttp://b/\nB");
    EXPECT_EQ(data.text(), "http://a/\nhttp://b/\n");
    EXPECT_EQ(data.data("text/html"),
              "<DL><p>\r\r\n"
              "    <DT><A HREF=\"http://a/\" ADD_DATE=\"2\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">A</A>\r\r\n"
              "    <DT><A HREF=\"http://b/\" ADD_DATE=\"2\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">B</A>\r\r\n"
              "</DL><p>\r\r\n");

    // Copy Link Address from the context menu puts only the clicked row's URL on the clipboard as
    // text.
    contextMenu(list(), list().visualRect(list().model()->index(0, 1)).center(), "Copy Link Address");
    EXPECT_EQ(QApplication::clipboard()->text(), "http://a/");
}

TEST_F(Transfer, CopyOfATopicCarriesItsTreeAndAllItsLinks)
{
    showTopic("News");
    QTest::keySequence(&tree(), QKeySequence::Copy);
    const QMimeData& data = *QApplication::clipboard()->mimeData();
    EXPECT_EQ(data.data("text/uri-list"), "http://i/\r\nhttp://a/\r\nhttp://b/\r\n");
    EXPECT_TRUE(data.data("text/html").contains("<DT><H3 ADD_DATE=\"1\">Inner</H3>"));

    showTopic("Work");
    // Pasting the copied topic under Work adds a copy of News, with Inner, and keeps the original.
    paste();
    tree().expandAll();
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n    Inner\n  Work\n    News\n      Inner\n");
}

TEST_F(Transfer, PasteTakesEveryFormOfLinksAndNothingElse)
{
    // Each row pastes one format alone into Work and gives the rows expected after W, or nothing
    // when the paste must be refused.
    struct Row {
        const char* name;
        const char* format;
        QByteArray bytes;
        std::string added; // rows of Work after W
    };
    // Refused rows are prose, URLs mixed with prose, an embedded NUL, a Windows path, and a page's
    // HTML rather than a bookmark list. In the moz rows, a URL with no title line is titled with
    // itself. A title is cut at its first tag, and quotes and angle brackets in a URL are
    // percent-encoded.
    const Row rows[] = {
        {"uri-list", "text/uri-list", "# from a file manager\r\nhttp://u/\r\nfile:///tmp/x.pdf\r\n",
         "http://u/ | http://u/\nfile:///tmp/x.pdf | file:///tmp/x.pdf\n"},
        {"moz-url", "text/x-moz-url", mozBytes("http://m/\nM title\nhttp://n/\n"), "M title | http://m/\nhttp://n/ | http://n/\n"},
        {"moz-url in UTF-8", "text/x-moz-url", "http://m/\nCaf\xc3\xa9", "Caf\xc3\xa9 | http://m/\n"},
        {"moz-url with tags", "text/x-moz-url",
         mozBytes("http://m/?q=\"</DL>\"\nevil </DL><p> title\nhttp://n/\n<b>bold</b>"),
         "evil | http://m/?q=%22%3C/DL%3E%22\nhttp://n/ | http://n/\n"},
        {"one URL typed elsewhere", "text/plain", "  https://p/q?r=s  \n", "https://p/q?r=s | https://p/q?r=s\n"},
        {"bookmark HTML", "text/html", "<DL><p>\n<DT><A HREF=\"http://h/\" ADD_DATE=\"5\">H</A>\n</DL><p>\n", "H | http://h/\n"},
        {"prose", "text/plain", "Meet at noon: the usual place", ""},
        {"URLs and prose", "text/plain", "http://a/\nand more\n", ""},
        {"a NUL inside", "text/plain", QByteArray("http://n/\0x", 11), ""},
        {"a drive letter", "text/plain", "C:\\Users\\me", ""},
        {"HTML of a page", "text/html", "<p>Read <a href=\"http://x/\">this</a></p>", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // QClipboard takes ownership of the QMimeData passed to setMimeData, so it is allocated
        // with new and never deleted here.
        auto* data = new QMimeData;
        data->setData(row.format, row.bytes);
        QApplication::clipboard()->setMimeData(data);
        // Clearing first ensures that any message seen afterwards came from this row's paste.
        frame().statusBar()->clearMessage();
        showTopic("Work");
        paste();
        list().setFocus();
        EXPECT_EQ(shownRows(), "W | http://w/\n" + row.added);
        EXPECT_EQ(frame().statusBar()->currentMessage(),
                  row.added.empty() ? "The clipboard holds no links or bookmarks." : "");
        // Undoing each accepted paste returns Work to W alone, so every row starts the same. The
        // final tree check shows no row left a topic behind.
        if (!row.added.empty())
            trigger(ID_EDIT_UNDO);
    }
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n    Inner\n  Work\n");
}

TEST_F(Transfer, PasteOfBookmarkHtmlWithFoldersMakesTopicsInTheList)
{
    auto* data = new QMimeData;
    data->setData("text/html", "<DL><p>\n<DT><H3 ADD_DATE=\"3\">Folder</H3>\n<DL><p>\n"
                               "<DT><A HREF=\"http://f/\" ADD_DATE=\"4\">F</A>\n</DL><p>\n</DL><p>\n");
    // Both HTML and a uri-list are offered. The resulting folder shows that the HTML form was
    // used.
    data->setData("text/uri-list", "http://f/\r\n");
    QApplication::clipboard()->setMimeData(data);
    showTopic("Work");
    list().setFocus();
    paste();
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n    Inner\n  Work\n    Folder\n");
    // The undo label names a topic paste, so the folder and its link went in as one step.
    EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo Paste Topic\tCtrl+Z");
}

TEST_F(Transfer, CutAndPasteMoveLinksInTwoSteps)
{
    showTopic("News");
    selectRows({1});
    // Cut removes B at once, and only the paste adds it to Work, so it takes two undos to reverse.
    QTest::keySequence(&list(), QKeySequence::Cut);
    EXPECT_EQ(shownRows(), "A | http://a/\n");
    showTopic("Work");
    list().setFocus();
    paste();
    EXPECT_EQ(shownRows(), "W | http://w/\nB | http://b/\n");
    // The pasted link is left as the only selected row.
    EXPECT_EQ(list().selectionModel()->selectedRows(), QModelIndexList({list().model()->index(1, 0)}));
    trigger(ID_EDIT_UNDO);
    trigger(ID_EDIT_UNDO);
    showTopic("News");
    EXPECT_EQ(shownRows(), "A | http://a/\nB | http://b/\n");
}

TEST_F(Transfer, DropsFromABrowserMakeLinksTitledAsTheBrowserSays)
{
    QMimeData data;
    data.setData("text/x-moz-url", mozBytes("http://d/\nDropped page"));
    data.setData("text/uri-list", "http://d/\r\n");
    // A browser drop carries both moz and uri-list forms. The title comes from the moz form.
    dropOn(tree(), treeItem("Work"), data);
    showTopic("Work");
    EXPECT_EQ(shownRows(), "W | http://w/\nDropped page | http://d/\n");
    EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo Add Link\tCtrl+Z");

    QMimeData plain;
    plain.setText("http://e/");
    // Dropping above row 0 inserts before W. Plain text holding one URL uses that URL as the
    // title.
    dropOn(list(), list().model()->index(0, 0), plain, At::Above);
    EXPECT_EQ(shownRows(), "http://e/ | http://e/\nW | http://w/\nDropped page | http://d/\n");

    QMimeData prose;
    prose.setText("not a link");
    // Prose dropped on empty list space adds nothing, and the status bar says why.
    dropOn(list(), {}, prose);
    EXPECT_EQ(shownRows(), "http://e/ | http://e/\nW | http://w/\nDropped page | http://d/\n");
    EXPECT_EQ(frame().statusBar()->currentMessage(), "What was dropped holds no links or bookmarks.");
}

TEST_F(Transfer, ADraggedLinkGivesOtherProgramsItsUrl)
{
    showTopic("News");
    selectRows({1});
    // SelectionMimeData builds what a drag carries, so it can be checked without a real drag.
    const std::unique_ptr<QMimeData> data = list().SelectionMimeData();
    EXPECT_EQ(data->urls(), QList<QUrl>({QUrl("http://b/")}));
    EXPECT_EQ(data->text(), "http://b/\n");
    EXPECT_EQ(mozText(*data), "http://b/\nB");
}

TEST_F(Transfer, BookmarkFilesDroppedOnAPaneStillOpen)
{
    const auto dropped = writeBookmarks("dropped.htm", topicEntry("From file"));
    QMimeData data;
    // A dropped local bookmark file is opened: the caption takes its name, and its topic appears
    // after News and Work.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped.string()))});
    dropOn(tree(), treeItem("Work"), data);
    EXPECT_EQ(caption(), "dropped.htm - KVTrellis");
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n  Work\n  From file\n");
}

TEST_F(Transfer, TenThousandUrlsPasteAsOneStep)
{
    QString urls;
    // Builds 10,000 lines, each holding one distinct URL.
    for (int i = 0; i < 10'000; ++i)
        urls += QStringLiteral("https://example.org/%1\n").arg(i);
    QApplication::clipboard()->setText(urls);
    showTopic("Work");
    list().setFocus();
    paste();
    EXPECT_EQ(list().model()->rowCount(), 10'001);
    EXPECT_EQ(list().selectionModel()->selectedRows().size(), 10'000);
    // A single undo entry carries the count, and one undo removes all 10,000 links.
    EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo Paste 10000 Links\tCtrl+Z");
    trigger(ID_EDIT_UNDO);
    EXPECT_EQ(shownRows(), "W | http://w/\n");
}

} // namespace
