// Checking many links in the window against a loopback server of the test's
// own: the Status column and the status bar while and after a run, stopping
// a run, and acting on what it found as single undoable steps.

#include <functional>

#include <QApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "app/find_field.h"
#include "app/session_checks.h"
#include "app_fixture.h"
#include "bookmarks/command_ids.h"
#include "http_fixture.h"
#include "platform/command_ids.h"

namespace {

class Check : public AppTest {
protected:
    // Each path gets a canned reply. /ok's title is spread over lines and shows as "Fresh Title".
    // /same's title equals its link's title. /untitled's title is empty. Refused points at a
    // closed local port.
    void SetUp() override
    {
        server.answer("/ok", httpAnswer({"<html><title>\n  Fresh\n  Title?</title>"}));
        server.answer("/gone", httpAnswer({"<title>404 Not Found</title>"}, "404 Not Found"));
        server.answer("/same", httpAnswer({"<title>Same</title>"}));
        server.answer("/untitled", httpAnswer({"<title></title>"}));
        // /hang is never answered.
        const std::string refused = "http://127.0.0.1:" + std::to_string(HttpFixture::closedPort()) + "/";
        // Web holds four links of its own plus a nested topic Deeper with one more, so checking
        // Web covers five links. Slow pairs one quick answer with one that never comes, for the
        // stop tests.
        ASSERT_TRUE(start({.file = writeBookmarks(
                               "c.htm", topicEntry("Web", topicEntry("Deeper", linkEntry("Same", url("/same"))) +
                                                              linkEntry("Old name", url("/ok")) +
                                                              linkEntry("Gone", url("/gone")) +
                                                              linkEntry("Refused", refused) +
                                                              linkEntry("Untitled", url("/untitled"))) +
                                            topicEntry("Slow", linkEntry("Quick", url("/ok")) +
                                                                   linkEntry("Hanging", url("/hang"))))}));
    }

    std::string url(const char* path) const { return server.url(path); }

    // Runs Check Links on a topic, as its Edit menu item does, to the end.
    void checkTopic(const QString& topic)
    {
        clickTreeItem(topic);
        trigger(ID_CHECK_LINKS);
        waitForTheRun();
    }

    void waitForTheRun() const
    {
        // QTRY keeps processing events while it polls, so server replies are handled. It waits up
        // to ten seconds for the run to end.
        QTRY_VERIFY_WITH_TIMEOUT(!app->Checks().Running(), 10000);
    }

    // The list: one line per row, "title | status".
    std::string shownStatuses() const
    {
        std::string out;
        // Reads the model row by row, so the text follows any sorting the header applies.
        const QAbstractItemModel& model = *list().model();
        for (int row = 0; row < model.rowCount(); ++row)
            out += model.index(row, LinkListModel::TitleColumn).data().toString().toStdString() + " | " +
                   model.index(row, LinkListModel::StatusColumn).data().toString().toStdString() + "\n";
        return out;
    }

    QString statusTip(int row) const
    {
        return list().model()->index(row, LinkListModel::StatusColumn).data(Qt::ToolTipRole).toString();
    }

    bool checkRunShown() const
    {
        // A run counts as shown only when the progress bar and the Stop button are both visible.
        return frame().CheckProgress().isVisible() && frame().StopButton().isVisible();
    }

    HttpFixture server;
};

TEST_F(Check, ATopicCheckedThroughItsMenuShowsEachLinksWordAndTheProgress)
{
    clickTreeItem("Web");
    trigger(ID_CHECK_LINKS);
    EXPECT_TRUE(app->Checks().Running());
    EXPECT_TRUE(checkRunShown());
    // The count is 5, not the 4 rows shown, because the link inside Deeper is checked too.
    EXPECT_EQ(frame().MessagePane().text(), "Checked 0 of 5, 0 not available");
    EXPECT_FALSE(enabled(ID_CHECK_LINKS));
    list().setFocus();
    EXPECT_FALSE(enabled(ID_CHECK_BOOKMARK));
    waitForTheRun();

    // Two are not available: Gone answers 404 and Refused cannot connect.
    EXPECT_EQ(frame().MessagePane().text(), "Checked 5 of 5, 2 not available");
    EXPECT_EQ(frame().CheckProgress().value(), 5);
    EXPECT_FALSE(checkRunShown());
    EXPECT_TRUE(enabled(ID_CHECK_BOOKMARK));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(shownStatuses(), "Old name | OK 200\nGone | 404\nRefused | refused\nUntitled | OK 200\n");
    // The page's title where it is not the link's own.
    EXPECT_EQ(statusTip(0), "Fresh Title");
    EXPECT_EQ(statusTip(1), "404 Not Found");
    // Untitled's page has an empty title, so its status has no tip.
    EXPECT_EQ(statusTip(3), "");

    QHeaderView& header = *list().horizontalHeader();
    // Clicking the Status header sorts the list by status: the two unavailable links come before
    // the available ones.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(LinkListModel::StatusColumn) + 10, header.height() / 2));
    EXPECT_EQ(shownStatuses(), "Gone | 404\nRefused | refused\nOld name | OK 200\nUntitled | OK 200\n");

    tree().expand(treeItem("Web"));
    clickTreeItem("Deeper");
    EXPECT_EQ(shownStatuses(), "Same | OK 200\n");
    // The page title of /same equals the link's own title, so no tip is given.
    EXPECT_EQ(statusTip(0), "");
}

TEST_F(Check, CheckBookmarkKeepsItsMessageAndFillsInTheStatusToo)
{
    clickTreeItem("Web");
    // Row 1 is Gone, the link answered with 404.
    selectRows({1});
    trigger(ID_CHECK_BOOKMARK);
    EXPECT_FALSE(enabled(ID_CHECK_LINKS));
    // A single-link check reports through a Stop message and fills in only that row's status.
    // While it runs, Check Links stays disabled.
    QTRY_COMPARE_WITH_TIMEOUT(ui.messages.size(), 1u, 10000);
    EXPECT_EQ(ui.messages[0], (Message{url("/gone") + "\nis not available.", UserInterface::Stop}));
    QTRY_COMPARE(shownStatuses(), "Old name | \nGone | 404\nRefused | \nUntitled | \n");
}

TEST_F(Check, EscapeOrStopEndsTheRunAndKeepsWhatItFound)
{
    // Each way of stopping runs in turn; each pass checks Slow again from the start.
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"Escape",
         [this] {
             // Where there is text to find, Escape empties the field first.
             frame().Find().setText("quick");
             QTest::keyClick(&frame().Find(), Qt::Key_Escape);
             EXPECT_EQ(frame().Find().text(), "");
             EXPECT_TRUE(app->Checks().Running());
             QTest::keyClick(&list(), Qt::Key_Escape);
         }},
        {"Stop", [this] { QTest::mouseClick(&frame().StopButton(), Qt::LeftButton); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        clickTreeItem("Slow");
        selectRows({0, 1});
        // With both rows selected, the context menu's Check Links checks just those two links.
        // activate restores the window once the menu has closed.
        AppTest::contextMenu(list(), list().visualRect(list().model()->index(0, 0)).center(), "Check Links");
        activate();
        // /hang never answers, so the run is stopped right after Quick is checked. Hanging keeps
        // an empty status and the count stays at 1 of 2.
        QTRY_COMPARE_WITH_TIMEOUT(app->Checks().Progress().checked, 1u, 10000);
        EXPECT_TRUE(app->Checks().Running());
        stop();
        EXPECT_FALSE(app->Checks().Running());
        EXPECT_FALSE(checkRunShown());
        EXPECT_EQ(frame().MessagePane().text(), "Checked 1 of 2, 0 not available");
        EXPECT_EQ(shownStatuses(), "Quick | OK 200\nHanging | \n");
        EXPECT_TRUE(enabled(ID_CHECK_BOOKMARK));
    }
}

TEST_F(Check, SelectNotAvailableThenDelIsOneStepThatUndoTakesBack)
{
    checkTopic("Web");
    // A snapshot of the file as it is now, so the undo can be compared byte for byte.
    const std::string saved = savedBytes();
    trigger(ID_SELECT_NOT_AVAILABLE); // the tree is active: the list takes the focus
    EXPECT_EQ(QApplication::focusWidget(), &list());
    // Select Not Available has selected Gone and Refused, so this one Delete removes both as a
    // single step named for two links.
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(shownStatuses(), "Old name | OK 200\nUntitled | OK 200\n");
    EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo Delete 2 Links\tCtrl+Z");

    trigger(ID_EDIT_UNDO);
    EXPECT_EQ(savedBytes(), saved);
    // Undo restores not only the links but also their check results.
    EXPECT_EQ(shownStatuses(), "Old name | OK 200\nGone | 404\nRefused | refused\nUntitled | OK 200\n");
}

TEST_F(Check, UsePageTitlesRetitlesOnlyFromAvailablePagesInOneStep)
{
    checkTopic("Web");
    const std::string saved = savedBytes();
    // All four rows are selected, but only Old name changes, so the step is named for one link.
    // Gone is not available, Refused never answered, and Untitled's page title is empty.
    selectRows({0, 1, 2, 3});
    trigger(ID_USE_PAGE_TITLES);
    EXPECT_EQ(shownStatuses(), "Fresh Title | OK 200\nGone | 404\nRefused | refused\nUntitled | OK 200\n");
    EXPECT_EQ(menuText(ID_EDIT_UNDO), "&Undo Retitle Link\tCtrl+Z");
    trigger(ID_EDIT_UNDO);
    EXPECT_EQ(savedBytes(), saved);

    // Without Old name, no selected link has a new title. The file stays the same and the status
    // bar says why.
    selectRows({1, 2, 3});
    trigger(ID_USE_PAGE_TITLES);
    EXPECT_EQ(savedBytes(), saved);
    EXPECT_EQ(frame().statusBar()->currentMessage(), "No selected link has a new title from its page.");
}

TEST_F(Check, ChangingALinksUrlBlanksItsStatusAndUndoBringsItBack)
{
    checkTopic("Web");
    selectRows({1});
    // The answer is queued before the command because the dialog is modal and trigger returns only
    // after it closes.
    answerDialog({{"url", "http://elsewhere/"}});
    trigger(ID_PROPERTIES);
    // Only the edited link's status is blanked; undo brings back its 404.
    EXPECT_EQ(shownStatuses(), "Old name | OK 200\nGone | \nRefused | refused\nUntitled | OK 200\n");
    trigger(ID_EDIT_UNDO);
    EXPECT_EQ(shownStatuses(), "Old name | OK 200\nGone | 404\nRefused | refused\nUntitled | OK 200\n");
}

} // namespace
