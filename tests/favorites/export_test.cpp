/*
 * Tests the document's export of topics and links into a Favorites folder: topics become
 * directories, and links become .url files holding "[InternetShortcut]" and a URL line, each ended
 * by CRLF. Each test builds a tree in the fixture's document, runs OnExportFavorites, and then
 * checks the folder's listing, the ExportResult returned and the messages the recording interface
 * collected. Entries flagged FLAG_FROM_FAVORITES are not written again: such a topic's directory
 * is expected to exist already, and such a link is skipped.
 */
#include "favorites_fixture.h"

#include <climits>

namespace fs = std::filesystem;

namespace {

struct ExportFavorites : FavoritesTest {
    // Finds or makes the subtopic and sets its flags, so a test can mark it as having come from
    // the folder.
    TopicHandle topic(TopicHandle parent, const std::string& title, int flags = 0)
    {
        TopicHandle child = doc.FindOrCreateSubtopic(parent, title);
        setFlags(child.object, flags);
        return child;
    }
    void link(TopicHandle parent, const std::string& title, const std::string& url, int flags = 0)
    {
        setFlags(doc.FindOrCreateLink(parent, title, url).object, flags);
    }
    // The text the user is shown for a directory that could not be made, with its full path under
    // the folder.
    std::string failed(const std::string& relative) const
    {
        return "Faild to create\n" + (favorites / relative).string();
    }

    TopicHandle root = doc.m_rootTopic;
};

TEST_F(ExportFavorites, WritesDirectoriesAndShortcutsLeavingOutWhatCameFromTheFolder)
{
    TopicHandle work = topic(root, "Work");
    link(work, "Wiki", "http://wiki/");
    TopicHandle sub = topic(work, "Sub");
    link(sub, "Deep", "http://deep/");
    TopicHandle imported = topic(root, "Imported", FLAG_FROM_FAVORITES);
    fs::create_directory(favorites / "Imported");
    // Old carries the flag and is left out, while New and Inner below the same imported topic have
    // clear flags and are written.
    link(imported, "Old", "http://old/", FLAG_FROM_FAVORITES);
    link(imported, "New", "http://new/");
    topic(imported, "Inner");
    // An empty title still gives a file, named just ".url", which sorts first in the listing.
    link(root, "", "http://empty-title/");
    link(root, "Twice", "http://first/");
    // Two links with one title share one file name; the listing shows the second URL, so the later
    // link is written over the earlier one.
    link(root, "Twice", "http://second/");
    // The existing shortcut has an extra line; after the export it holds only the URL line, so it
    // is replaced whole.
    temp.write("Favorites/Kept.url", "[InternetShortcut]\r\nURL=http://was/\r\nIconIndex=1\r\n");
    link(root, "Kept", "http://now/");

    doc.OnExportFavorites();

    EXPECT_EQ(TempDir::listing(favorites), ".url = [InternetShortcut]\r\nURL=http://empty-title/\r\n\n"
                                           "Imported/\n"
                                           "Imported/Inner/\n"
                                           "Imported/New.url = [InternetShortcut]\r\nURL=http://new/\r\n\n"
                                           "Kept.url = [InternetShortcut]\r\nURL=http://now/\r\n\n"
                                           "Twice.url = [InternetShortcut]\r\nURL=http://second/\r\n\n"
                                           "Work/\n"
                                           "Work/Sub/\n"
                                           "Work/Sub/Deep.url = [InternetShortcut]\r\nURL=http://deep/\r\n\n"
                                           "Work/Wiki.url = [InternetShortcut]\r\nURL=http://wiki/\r\n\n");
    EXPECT_TRUE(ui.messages.empty());
    // One wait cursor was shown, and none is left when the export returns.
    EXPECT_EQ(ui.waitCursors, 1);
    EXPECT_EQ(ui.waiting, 0);
}

TEST_F(ExportFavorites, ReturnsWhatItWroteAndWhatFailedWithTheReasons)
{
    using Kind = ExportResult::Kind;
    TopicHandle work = topic(root, "Work");
    link(work, "Wiki", "http://wiki/");
    topic(root, "Taken");
    // A plain file stands where the topic's directory would go, so making it fails with EEXIST's
    // text, "File exists".
    temp.write("Favorites/Taken", "a file where the directory would go");
    // A directory named Blocked.url takes the place of the link's file.
    fs::create_directory(favorites / "Blocked.url");
    link(root, "Blocked", "http://blocked/");
    // A slash in a link's title is refused as a name rather than tried as a path.
    link(root, "a/b", "http://slash/");

    const ExportResult result = doc.OnExportFavorites();

    const std::string folder = favorites.string();
    EXPECT_TRUE(result.folderFound);
    EXPECT_EQ(result.folder, folder);
    ASSERT_EQ(result.written.size(), 2u);
    EXPECT_EQ(result.written[0].path, folder + "/Work");
    EXPECT_EQ(result.written[0].kind, Kind::Directory);
    EXPECT_EQ(result.written[1].path, folder + "/Work/Wiki.url");
    EXPECT_EQ(result.written[1].kind, Kind::File);
    EXPECT_EQ(result.count(Kind::File), 1u);
    std::vector<std::string> failures;
    for (const ExportResult::Failure& failure : result.failures)
        failures.push_back((failure.kind == Kind::Directory ? "dir " : "file ") + failure.path + ": " + failure.reason);
    EXPECT_EQ(failures, (std::vector<std::string>{"dir " + folder + "/Taken: File exists",
                                                  "file " + folder + "/Blocked.url: Is a directory",
                                                  "file " + folder + "/a/b.url: not a plain file name"}));
    // Only the directory failure reaches the user; the two file failures are recorded only in the
    // result.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{failed("Taken")});
}

TEST_F(ExportFavorites, ASecondExportReportsEachDirectoryThatExists)
{
    TopicHandle work = topic(root, "Work");
    link(work, "Wiki", "http://wiki/");
    topic(root, "Play");
    link(root, "Top", "http://top/");
    doc.OnExportFavorites();
    temp.write("Favorites/Work/Wiki.url", "changed");
    temp.write("Favorites/Top.url", "changed");

    // Work and Play exist from the first export, so each is reported as a directory that cannot be
    // made and Work's contents are skipped, which leaves Wiki.url changed. Top.url sits directly
    // in the folder, so it is rewritten.
    doc.OnExportFavorites();

    EXPECT_EQ(ui.messages, (std::vector<RecordingUserInterface::Message>{{failed("Work"), 0}, {failed("Play"), 0}}));
    EXPECT_EQ(TempDir::read(favorites / "Work" / "Wiki.url"), "changed");
    EXPECT_EQ(TempDir::read(favorites / "Top.url"), "[InternetShortcut]\r\nURL=http://top/\r\n");
}

TEST_F(ExportFavorites, AnImportedTopicWhoseDirectoryIsGone)
{
    TopicHandle gone = topic(root, "Gone", FLAG_FROM_FAVORITES);
    link(gone, "Lost", "http://lost/");
    topic(gone, "Sub");

    // Gone is marked as imported, so no directory is made for it; its link is not written, and
    // making Sub inside the missing directory gives the one message.
    doc.OnExportFavorites();

    EXPECT_EQ(ui.texts(), std::vector<std::string>{failed("Gone/Sub")});
    EXPECT_EQ(TempDir::listing(favorites), "");
}

// Titles come from bookmark files and from anyone who calls the document: none
// may lead the export out of the Favorites folder.
TEST_F(ExportFavorites, TitlesThatAreNoFileNamesNeverLeaveTheFolder)
{
    enum Kind { NewTopic, ImportedTopic, Link };
    const std::string nul("x\0y", 3);
    // A 255-byte name, the usual file-system limit, is made; "too long" adds one byte. A link of
    // 252 bytes plus ".url" comes to 256 bytes and is refused the same way.
    const std::string longest(255, 'n');
    // message tells whether the user is told the topic's directory could not be made; listing is
    // what the folder holds afterwards. A link named ".." becomes "...url", which is a plain file
    // name and is written.
    const struct {
        const char* name;
        Kind kind;
        std::string title;
        bool message;
        std::string listing;
    } rows[] = {
        {"parent", NewTopic, "..", true, ""},
        {"imported parent", ImportedTopic, "..", true, ""},
        {"itself", NewTopic, ".", true, ""},
        {"imported itself", ImportedTopic, ".", true, ""},
        {"empty", NewTopic, "", true, ""},
        {"imported empty", ImportedTopic, "", true, ""},
        {"path", NewTopic, "../escape", true, ""},
        {"imported path", ImportedTopic, "a/../../escape", true, ""},
        {"NUL", NewTopic, nul, true, ""},
        {"too long", NewTopic, longest + "n", true, ""},
        {"longest", NewTopic, longest, false,
         longest + "/\n" + longest + "/in.url = [InternetShortcut]\r\nURL=u\r\n\n" + longest + "/sub/\n"},
        {"link path", Link, "../escape", false, ""},
        {"link NUL", Link, nul, false, ""},
        {"link too long", Link, std::string(252, 'n'), false, ""},
        {"link named like the parent", Link, "..", false, "...url = [InternetShortcut]\r\nURL=u\r\n\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own home with a Favorites folder inside, so anything written outside
        // the folder shows up as a second entry in home.
        TempDir home;
        const fs::path folder = home.path / "Favorites";
        fs::create_directory(folder);
        FavoritesFolder inside(folder);
        RecordingUserInterface told;
        CTrellisDoc bad({&told, &inside, nullptr});
        TopicHandle top = bad.m_rootTopic;
        if (row.kind == Link) {
            bad.FindOrCreateLink(top, row.title, "u");
        } else {
            TopicHandle child = bad.FindOrCreateSubtopic(top, row.title);
            setFlags(child.object, row.kind == ImportedTopic ? FLAG_FROM_FAVORITES : 0);
            bad.FindOrCreateLink(child, "in", "u");
            bad.FindOrCreateSubtopic(child, "sub");
        }

        bad.OnExportFavorites();

        // The title is appended as it stands, NUL and slashes included.
        const std::vector<std::string> messages{"Faild to create\n" + folder.string() + "/" + row.title};
        EXPECT_EQ(told.texts(), row.message ? messages : std::vector<std::string>{});
        EXPECT_EQ(TempDir::listing(folder), row.listing);
        EXPECT_EQ(std::distance(fs::directory_iterator(home.path), {}), 1);
    }
}

// A topic's directory that became a link to another place, at any depth below
// the folder, is not written through: it is reported as a directory that
// cannot be made, and its sub-tree is left out.
TEST_F(ExportFavorites, NothingIsMadeOrWrittenThroughASymbolicLinkBelowTheFolder)
{
    const fs::path outside = temp.path / "Outside";
    fs::create_directory(outside);
    TopicHandle work = topic(root, "Work", FLAG_FROM_FAVORITES);
    topic(work, "New");
    link(work, "Wiki", "http://wiki/");
    // Work is imported, so its directory is expected to exist, but it is a link to Outside.
    fs::create_directory_symlink(outside, favorites / "Work");
    TopicHandle outer = topic(root, "Outer", FLAG_FROM_FAVORITES);
    fs::create_directory(favorites / "Outer");
    link(topic(outer, "Inner", FLAG_FROM_FAVORITES), "Deep", "http://deep/");
    // The link here is two levels down, inside the real directory Outer, whose other link Beside
    // is still written.
    fs::create_directory_symlink(outside, favorites / "Outer" / "Inner");
    link(outer, "Beside", "http://beside/");
    topic(root, "Made");
    // Made is a new topic whose name is taken by a link; the link is not replaced, so making the
    // directory fails with "File exists".
    fs::create_directory_symlink(outside, favorites / "Made");

    const ExportResult result = doc.OnExportFavorites();

    EXPECT_EQ(TempDir::listing(outside), "");
    EXPECT_EQ(TempDir::read(favorites / "Outer" / "Beside.url"), "[InternetShortcut]\r\nURL=http://beside/\r\n");
    EXPECT_EQ(ui.texts(), (std::vector{failed("Work"), failed("Outer/Inner"), failed("Made")}));
    std::vector<std::string> reasons;
    for (const ExportResult::Failure& failure : result.failures)
        reasons.push_back(failure.reason);
    EXPECT_EQ(reasons, (std::vector<std::string>{"a symbolic link, not followed", "a symbolic link, not followed",
                                                 "File exists"}));
}

TEST_F(ExportFavorites, WithoutAFavoritesFolderNothingIsWrittenAndTheUserIsTold)
{
    // With the folder removed, only a message results: nothing is made in its place, and no wait
    // cursor is left showing.
    fs::remove(favorites);
    link(root, "Site", "http://site/");
    topic(root, "Work");
    doc.OnExportFavorites();
    EXPECT_EQ(TempDir::listing(temp.path), "");
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"The Favorites folder " + favorites.string() + " does not exist."});
    EXPECT_EQ(ui.waiting, 0);
}

// The walk by descriptor is not stopped by the length of a path, but what it
// makes must stay reachable by one: a tree deeper than that is cut there, with
// one message.
TEST_F(ExportFavorites, NothingIsMadeBeyondTheLongestPath)
{
    // Each level adds 201 bytes of path, 200 for the title and one for the slash, so the path
    // passes PATH_MAX (4096 on Linux) after about twenty of the thirty levels.
    const std::string title(200, 'd');
    TopicHandle deepest = root;
    for (int level = 0; level < 30; ++level) {
        deepest = topic(deepest, title);
        link(deepest, "l", "http://l/");
    }

    const ExportResult result = doc.OnExportFavorites();

    // One message is shown for the cut. Every failure recorded is a name too long whose path
    // reaches PATH_MAX, and every entry written is shorter and exists.
    EXPECT_EQ(ui.messages.size(), 1u);
    ASSERT_FALSE(result.failures.empty());
    for (const ExportResult::Failure& failure : result.failures) {
        EXPECT_EQ(failure.reason, "File name too long");
        EXPECT_GE(failure.path.size(), std::size_t(PATH_MAX));
    }
    for (const ExportResult::Written& entry : result.written) {
        EXPECT_LT(entry.path.size(), std::size_t(PATH_MAX));
        EXPECT_TRUE(fs::exists(entry.path));
    }
}

TEST_F(ExportFavorites, AVeryDeepTreeIsWalkedWithoutRecursion)
{
    TopicHandle deepest = root;
    // A chain of a hundred thousand topics, all imported, so no directory is made for any of them.
    for (int level = 0; level < 100000; ++level)
        deepest = topic(deepest, "d", FLAG_FROM_FAVORITES);
    topic(deepest, "new");
    link(deepest, "unwritable", "http://deep/");

    doc.OnExportFavorites();

    // The one message comes from "new", whose parent directory is missing; the link there is not
    // written either.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(TempDir::listing(favorites), "");
}

} // namespace
