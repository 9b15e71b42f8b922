/*
 * Runs a save while a fault is injected, once for each entry of saveFaults(). Each run expects the
 * window to report the system error, leave the directory listing untouched and keep the unsaved
 * mark, and then a second save without the fault must write the file. A second test saves into a
 * read-only directory and expects a permission message. It skips itself when the directory stays
 * writable, as it does for root.
 */
#include <cstring>

#include <QTest>

#include "app_fixture.h"
#include "fault_injection.h"
#include "platform/command_ids.h"
#include "temp_dir.h"

namespace {

// A document with one unsaved change, open from a directory of its own.
class WindowSaveFault : public AppTest, public testing::WithParamInterface<Fault> {
protected:
    void SetUp() override
    {
        // The file gets a directory of its own, so listing that directory catches any stray file a
        // failed save leaves behind.
        std::filesystem::create_directory(file("docs"));
        ASSERT_TRUE(start({.file = writeBookmarks("docs/kept.htm", topicEntry("News", linkEntry("A", "http://a/") +
                                                                                        linkEntry("B", "http://b/")))}));
        clickTreeItem(QStringLiteral("News"));
        selectRows({0});
        QTest::keyClick(&list(), Qt::Key_Delete);
        ASSERT_EQ(caption(), "kept.htm* - KVTrellis");
    }
    std::filesystem::path docs() const { return file("docs"); }
};

TEST_P(WindowSaveFault, ShowsTheReasonKeepsTheFileAndSavesOnceTheFaultIsGone)
{
    const std::string before = TempDir::listing(docs());
    Fault fault = GetParam();
    // The fault is aimed at names of the form .kept.htm.<anything> in any directory, not at
    // kept.htm itself.
    fault.path = "*/.kept.htm.*";
    {
        // The fault lasts only for this scope, so the second save below runs without it.
        const ScopedFault armed(fault);
        trigger(ID_FILE_SAVE);
    }
    EXPECT_EQ(ui.messages, (std::vector<Message>{{"Cannot save the file\n" + file("docs/kept.htm").string() + "\n" +
                                                      std::strerror(fault.error),
                                                  UserInterface::Exclamation}}));
    EXPECT_EQ(TempDir::listing(docs()), before);
    EXPECT_EQ(caption(), "kept.htm* - KVTrellis");

    // With the fault gone the same command succeeds, so the failed save left nothing that blocks a
    // later one.
    trigger(ID_FILE_SAVE);
    EXPECT_EQ(TempDir::read(file("docs/kept.htm")), savedBytes());
    EXPECT_EQ(caption(), "kept.htm - KVTrellis");
}

INSTANTIATE_TEST_SUITE_P(EveryCallAndError, WindowSaveFault, testing::ValuesIn(saveFaults()), faultName);

TEST_F(AppTest, SavingIntoAReadOnlyDirectoryShowsWhyAndChangesNothing)
{
    std::filesystem::create_directory(file("locked"));
    ASSERT_TRUE(start({.file = writeBookmarks("locked/kept.htm", topicEntry("News"))}));
    const ReadOnlyDirectory locked(file("locked"));
    if (locked.writable())
        GTEST_SKIP() << "a read-only directory is writable to this user (root)";
    const std::string before = TempDir::listing(file("locked"));
    trigger(ID_FILE_SAVE);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Cannot save the file\n" + file("locked/kept.htm").string() +
                                                    "\nPermission denied"});
    EXPECT_EQ(TempDir::listing(file("locked")), before);
}

} // namespace
