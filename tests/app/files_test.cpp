// Files: New, Open, Save, Save As, dropped files and the recent-file list.

#include <fstream>
#include <functional>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app_fixture.h"
#include "app/command_table.h"
#include "platform/command_ids.h"

namespace {

// Streams the whole file through its buffer in binary mode, so the comparisons below see the exact
// bytes on disk, with no newline translation.
std::string contentOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The recent files as the File menu shows them.
QStringList recentMenu(CMainFrame& frame)
{
    QStringList texts;
    // Only visible slots are collected, so unused slots leave no trace. A disabled slot gets "
    // (greyed)" appended, which is how the placeholder of an empty list is told apart from a real
    // entry.
    for (int i = 0; i < RECENT_FILE_COUNT; ++i) {
        // The recent-file command ids are consecutive, so slot i is ID_FILE_MRU_FILE1 plus i.
        QAction* item = frame.Action(ID_FILE_MRU_FILE1 + CommandId(i));
        if (item->isVisible())
            texts << item->text() + (item->isEnabled() ? "" : " (greyed)");
    }
    return texts;
}

QString menuEntry(int number, const std::filesystem::path& path)
{
    // The expected menu text of a recent entry: an ampersand mnemonic with the 1-based position, a
    // space, then the full path. For example, menuEntry(2, p) gives "&2 " followed by p.
    return QStringLiteral("&%1 %2").arg(number).arg(QString::fromStdString(path.string()));
}

TEST_F(AppTest, OpenMergesTheFileRebuildsTheTreeAndNamesTheWindow)
{
    ASSERT_TRUE(start());
    // Both files have a News topic, so the second Open merges into the first collection rather
    // than replacing it. News ends up holding A and B, and Work is added beside it.
    dialogs.openAnswers = {writeBookmarks("a.htm", topicEntry("News", linkEntry("A", "http://a/"))),
                           writeBookmarks("b.htm", topicEntry("News", linkEntry("B", "http://b/")) + topicEntry("Work"))};
    trigger(ID_FILE_OPEN);
    trigger(ID_FILE_OPEN);
    // The caption names only the file opened last.
    EXPECT_EQ(caption(), "b.htm - KVTrellis");
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n  Work\n");
    clickTreeItem("News");
    EXPECT_EQ(shownRows(), "A | http://a/\nB | http://b/\n");

    trigger(ID_FILE_OPEN); // cancelled
    trigger(ID_FILE_NEW);
    EXPECT_EQ(caption(), "Untitled - KVTrellis");
    EXPECT_EQ(shownTree(), "Bookmarks\n  News\n  Work\n"); // New keeps the collection
    // Neither the cancelled Open nor New shows any message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, OpenAndSaveErrorsNameTheFileAndTheReason)
{
    // Starting with kept.htm lets the test check that the failed opens and the failed save leave
    // the document and the caption untouched.
    ASSERT_TRUE(start({.file = writeBookmarks("kept.htm", topicEntry("Kept"))}));
    // file("") names the test directory itself, so the second Open fails with the directory reason
    // rather than the missing-file one.
    dialogs.openAnswers = {file("missing.htm"), file("")};
    trigger(ID_FILE_OPEN);
    trigger(ID_FILE_OPEN);
    dialogs.saveAnswers = {file("no-such-dir/out.htm")};
    trigger(ID_FILE_SAVE_AS);
    // Each of the three failures adds exactly one message, in the order they happened.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0], (Message{"Cannot open the file\n" + file("missing.htm").string() +
                                           "\nNo such file or directory",
                                       UserInterface::Exclamation}));
    EXPECT_EQ(ui.messages[1].text, "Cannot open the file\n" + file("").string() + "\nIs a directory");
    // Only the prefix up to the path is compared for the save failure, so the reason text that
    // follows is not fixed by this test.
    EXPECT_TRUE(ui.messages[2].text.starts_with("Cannot save the file\n" + file("no-such-dir/out.htm").string() + "\n"))
        << ui.messages[2].text;
    EXPECT_EQ(caption(), "kept.htm - KVTrellis");
    EXPECT_EQ(shownTree(), "Bookmarks\n  Kept\n");
}

// A program opened by mistake must not become an empty bookmark file at the next save.
TEST_F(AppTest, AFileThatIsNoBookmarkFileIsRefusedAndTheDocumentStaysAsItWas)
{
    const auto kept = writeBookmarks("kept.htm", topicEntry("Kept"));
    // The explicit length of 9 keeps the embedded zero bytes in the string. The markup appended
    // after them means the file does contain bookmark-like tags, yet the open must still refuse
    // it.
    const std::string binary = std::string("\x7f" "ELF\2\1\1\0\0", 9) + "<DL>\n<TITLE>x</TITLE>";
    const auto program = writeFile("program.htm", binary);
    ASSERT_TRUE(start({.file = kept}));
    dialogs.openAnswers = {program};
    trigger(ID_FILE_OPEN);
    // Exactly one message is shown; it names the refused path and gives "Not a bookmark file" as
    // the reason.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Cannot open the file\n" + program.string() + "\nNot a bookmark file"});
    EXPECT_EQ(caption(), "kept.htm - KVTrellis");
    EXPECT_EQ(shownTree(), "Bookmarks\n  Kept\n");

    // Save after the refused open must write to kept.htm. The refused file keeps its bytes, which
    // shows it never became the document's path.
    trigger(ID_FILE_SAVE);
    EXPECT_EQ(contentOf(program), binary);
    EXPECT_NE(contentOf(kept).find("Kept"), std::string::npos);
}

// Another program's change to the open file is not lost without a word.
TEST_F(AppTest, SavingOverTheFileChangedByAnotherProgramAsksFirst)
{
    const auto path = writeBookmarks("m.htm", topicEntry("News", linkEntry("A", "http://a/")));
    ASSERT_TRUE(start({.file = path}));
    trigger(ID_FILE_SAVE);
    trigger(ID_FILE_SAVE); // its own saves are no change by another program
    EXPECT_TRUE(dialogs.questions.empty());

    // Deleting link A marks the document modified. The file is then rewritten on disk behind the
    // app's back, simulating another program.
    clickTreeItem("News");
    selectRows({0});
    QTest::keyClick(&list(), Qt::Key_Delete);
    // theirs is the current content with an extra line appended, so later checks can tell whether
    // the app overwrote it.
    const std::string theirs = contentOf(path) + "<!-- theirs -->\n";
    writeFile("m.htm", theirs);
    // Answering No abandons the save: the file keeps the other program's text, and the caption
    // keeps the star of a modified document.
    dialogs.yesNoAnswers = {false};
    trigger(ID_FILE_SAVE);
    const std::string question = path.string() + " was changed by another program since it was opened. Overwrite it?";
    EXPECT_EQ(dialogs.questions, std::vector{question});
    EXPECT_EQ(contentOf(path), theirs);
    EXPECT_EQ(caption(), "m.htm* - KVTrellis");

    // Answering Yes raises the question a second time, then writes the document without A and
    // clears the star.
    dialogs.yesNoAnswers = {true};
    trigger(ID_FILE_SAVE);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(contentOf(path).find("http://a/"), std::string::npos);
    EXPECT_EQ(caption(), "m.htm - KVTrellis");
    // The file on disk now matches what the app last wrote, so a further save raises no question
    // and the count stays at 2.
    trigger(ID_FILE_SAVE);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, SaveAsWritesTheFileAndRenamesTheWindowAndSaveThenWritesThere)
{
    ASSERT_TRUE(start({.file = writeBookmarks("in.htm", topicEntry("News", linkEntry("A", "http://a/")))}));
    // The dialog proposes the current file's name, and the queued answer picks out.htm instead.
    dialogs.saveAnswers = {file("out.htm")};
    trigger(ID_FILE_SAVE_AS);
    EXPECT_EQ(dialogs.proposedSaveNames, std::vector{file("in.htm")});
    EXPECT_EQ(caption(), "out.htm - KVTrellis");
    const std::string saved = contentOf(file("out.htm"));
    EXPECT_NE(saved.find("http://a/"), std::string::npos);

    // Removing out.htm shows that the next plain Save writes to the new path: it recreates
    // identical bytes without opening the dialog, since proposedSaveNames stays at one entry.
    std::filesystem::remove(file("out.htm"));
    trigger(ID_FILE_SAVE);
    EXPECT_EQ(contentOf(file("out.htm")), saved);
    EXPECT_EQ(dialogs.proposedSaveNames.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, SaveOfANewDocumentAsksForANameAndCancelWritesNothing)
{
    ASSERT_TRUE(start());
    // A new document has no path, so Save falls back to the save dialog with "Untitled.htm"
    // proposed. No answer is queued, so nothing is written and the caption stays untitled.
    trigger(ID_FILE_SAVE);
    EXPECT_EQ(dialogs.proposedSaveNames, std::vector<std::filesystem::path>{"Untitled.htm"});
    EXPECT_EQ(caption(), "Untitled - KVTrellis");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, DroppedFilesOpenOneAfterAnotherAndTheLastStays)
{
    ASSERT_TRUE(start());
    const auto first = writeBookmarks("first.htm", topicEntry("One"));
    const auto second = writeBookmarks("second.htm", topicEntry("Two"));
    QMimeData data;
    // Both files travel in one drag payload, first before second.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(first.string())),
                  QUrl::fromLocalFile(QString::fromStdString(second.string()))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&frame(), &enter);
    // The enter event must be accepted, otherwise the frame would not be sent the drop.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&frame(), &drop);
    // The files open in payload order, each merging into the tree. The caption names the last one,
    // and the recent list puts the last dropped file on top.
    EXPECT_EQ(caption(), "second.htm - KVTrellis");
    EXPECT_EQ(shownTree(), "Bookmarks\n  One\n  Two\n");
    EXPECT_EQ(recentMenu(frame()), QStringList({menuEntry(1, second), menuEntry(2, first)}));
}

TEST_F(AppTest, RecentFilesKeepTheLastSixNewestFirstAcrossRuns)
{
    ASSERT_TRUE(start());
    // With no recent files, the first slot shows a disabled "Recent File" placeholder.
    EXPECT_EQ(recentMenu(frame()), QStringList({"Recent File (greyed)"}));
    std::vector<std::filesystem::path> files;
    // Seven opens with six slots push the first file, f1, off the list.
    for (int i = 1; i <= 7; ++i) {
        files.push_back(writeBookmarks("f" + std::to_string(i) + ".htm", topicEntry("T" + std::to_string(i))));
        dialogs.openAnswers.push_back(files.back());
        trigger(ID_FILE_OPEN);
    }
    // files[4] is f5. Reopening it moves it to the top instead of adding a duplicate, giving f5,
    // f7, f6, f4, f3, f2.
    dialogs.openAnswers.push_back(files[4]); // again: moves to the top
    trigger(ID_FILE_OPEN);
    const QStringList expected = {menuEntry(1, files[4]), menuEntry(2, files[6]), menuEntry(3, files[5]),
                                  menuEntry(4, files[3]), menuEntry(5, files[2]), menuEntry(6, files[1])};
    EXPECT_EQ(recentMenu(frame()), expected);

    // The list lives in the settings: a new run starts with it.
    CTrellisApp next({*settings, ui, dialogs, urls});
    ASSERT_TRUE(next.InitInstance({}));
    EXPECT_EQ(recentMenu(next.GetMainFrame()), expected);
}

TEST_F(AppTest, RecentFileOpensAndOneThatNoLongerOpensLeavesTheList)
{
    const auto kept = writeBookmarks("kept.htm", topicEntry("Kept"));
    const auto gone = writeBookmarks("gone.htm", topicEntry("Gone"));
    ASSERT_TRUE(start({.file = kept}));
    dialogs.openAnswers = {gone};
    trigger(ID_FILE_OPEN);
    // The removed file stays first in the recent list until it is tried.
    std::filesystem::remove(gone);
    trigger(ID_FILE_MRU_FILE1); // gone.htm
    // The failed open shows one message and drops the entry, so kept.htm moves up to slot 1.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(recentMenu(frame()), QStringList({menuEntry(1, kept)}));
    // The first slot now opens kept.htm.
    trigger(ID_FILE_MRU_FILE1);
    EXPECT_EQ(caption(), "kept.htm - KVTrellis");
}

TEST_F(AppTest, LeavingAModifiedDocumentAsksToSaveItFirst)
{
    // One way of leaving the modified document: a name for the trace, the action itself, and the
    // caption expected afterwards. An empty caption stands for leaving by closing, after which the
    // frame must be hidden.
    struct Leave {
        const char* name;
        std::function<void()> leave;
        std::string caption; // once left
    };
    const auto other = writeBookmarks("other.htm", topicEntry("Other"));
    const Leave leaves[] = {
        {"New", [&] { trigger(ID_FILE_NEW); }, "Untitled - KVTrellis"},
        {"Open",
         [&] {
             dialogs.openAnswers = {other};
             trigger(ID_FILE_OPEN);
         },
         "other.htm - KVTrellis"},
        {"recent file", [&] { trigger(ID_FILE_MRU_FILE1); }, "m.htm - KVTrellis"},
        {"dropped file",
         [&] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(QString::fromStdString(other.string()))});
             QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(&frame(), &enter);
             QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(&frame(), &drop);
         },
         "other.htm - KVTrellis"},
        {"close", [&] { trigger(ID_APP_EXIT); }, ""},
    };
    const std::string original = topicEntry("News", linkEntry("A", "http://a/") + linkEntry("B", "http://b/"));
    // Every way of leaving is tried with each of the three answers, giving 5 × 3 = 15 runs.
    for (const Leave& leave : leaves)
        for (SaveAnswer answer : {SaveAnswer::Save, SaveAnswer::Discard, SaveAnswer::Cancel}) {
            SCOPED_TRACE(std::string(leave.name) + " " + std::to_string(int(answer)));
            // Each run gets a fresh app and a freshly written m.htm, so no run sees the edits or
            // answers of the previous one.
            app.reset();
            app = std::make_unique<CTrellisApp>(AppContext{*settings, ui, dialogs, urls});
            const auto path = writeBookmarks("m.htm", original);
            // onDisk records the file before the edit, so the Cancel case can check that the file
            // was not touched.
            const std::string onDisk = contentOf(path);
            ASSERT_TRUE(start({.file = path}));
            clickTreeItem("News");
            selectRows({0});
            QTest::keyClick(&list(), Qt::Key_Delete); // A goes
            // Clearing askedToSave makes the check below see only the question raised by this
            // leave. Exactly one question, naming m.htm, is expected.
            dialogs.askedToSave.clear();
            dialogs.saveChangesAnswers = {answer};
            leave.leave();

            EXPECT_EQ(dialogs.askedToSave, std::vector<std::string>{"m.htm"});
            const bool aInDocument = savedBytes().find("http://a/") != std::string::npos;
            // Cancel keeps everything as it was: the starred caption, the visible frame, the
            // deletion of A in the document, and the original bytes on disk.
            if (answer == SaveAnswer::Cancel) {
                EXPECT_EQ(caption(), "m.htm* - KVTrellis");
                EXPECT_TRUE(frame().isVisible());
                EXPECT_FALSE(aInDocument);
                EXPECT_EQ(contentOf(path), onDisk);
                continue;
            }
            if (leave.caption.empty())
                EXPECT_FALSE(frame().isVisible());
            else
                EXPECT_EQ(caption(), leave.caption);
            // After Save, A is gone from both the document and the file. After Discard, A is in
            // both again, because the deletion was never written.
            EXPECT_EQ(aInDocument, answer == SaveAnswer::Discard);
            EXPECT_EQ(contentOf(path).find("http://a/") != std::string::npos, answer == SaveAnswer::Discard);
        }
}

} // namespace
