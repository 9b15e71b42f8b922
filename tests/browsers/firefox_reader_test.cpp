/*
 * Tests readFirefoxBookmarks against places databases that PlacesBuilder writes into a temporary
 * profile directory. The FirefoxReader fixture provides that directory and disk(), a byte-for-byte
 * listing of it. Tests take this listing before and after a read to check that reading leaves the
 * profile unchanged. The cases cover root naming and order, byte-exact titles, databases with a
 * pending log or journal, a database with no companion files, bad or incomplete schemas, missing
 * files, parent loops and the nesting limit.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "bookmarks_text.h"
#include "browsers/firefox_reader.h"
#include "profile_fixtures.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The reader reports whole seconds. So 1'700'000'000 * second + 999'999 below comes back as
// @1700000000, with the extra microseconds dropped.
constexpr std::int64_t second = 1'000'000; // microseconds

struct FirefoxReader : testing::Test {
    TempDir temp;
    // Members are initialised in declaration order, so temp already exists when places is built
    // from its path.
    fs::path places = temp.path / "profile" / "places.sqlite";

    FirefoxReader() { fs::create_directories(places.parent_path()); }
    // The profile's files, byte for byte.
    std::string disk() const { return TempDir::listing(places.parent_path()); }
};

TEST_F(FirefoxReader, RootsBecomeNamedFoldersInPositionOrderWithoutSeparatorsTagsOrQueries)
{
    {
        PlacesBuilder db(places);
        const auto news = db.folder(PlacesBuilder::MENU, "News", 5 * second);
        db.bookmark(news, "Paper", "https://paper.example/", 1'700'000'000 * second + 999'999);
        db.separator(news);
        const auto local = db.folder(news, "Local");
        db.bookmark(local, "Town", "https://town.example/");
        db.bookmark(news, "Radio", "https://radio.example/");
        db.bookmark(PlacesBuilder::MENU, "Recent Tags", "place:type=6&sort=14");
        // The negative date shows as @0 in the expected text.
        db.bookmark(PlacesBuilder::TOOLBAR, "Wiki", "https://wiki.example/", -3 * second);
        // Nothing under the tags root is listed, and neither is the tags root itself.
        db.bookmark(PlacesBuilder::TAGS, "tagged", "https://tagged.example/");
        // An empty title prints as nothing before the URL, hence the three spaces at the start of
        // that line in Other Bookmarks.
        db.bookmark(PlacesBuilder::UNFILED, "", "https://untitled.example/");
        // Moved to the front after the others were added.
        db.exec("UPDATE moz_bookmarks SET position = -1 WHERE title = 'Radio'");
    }
    const BrowserRead read = readFirefoxBookmarks(places);
    ASSERT_FALSE(read.error) << read.error->reason;
    // The stored root titles menu, toolbar, unfiled and mobile come back as these display names.
    // Under News, Radio's position of -1 puts it before Paper, the separator is dropped, and the
    // place: query under the menu is left out.
    EXPECT_EQ(bookmarksText(read.bookmarks), "Bookmarks Menu @0\n"
                                             "  News @5\n"
                                             "    Radio <https://radio.example/> @0\n"
                                             "    Paper <https://paper.example/> @1700000000\n"
                                             "    Local @0\n"
                                             "      Town <https://town.example/> @0\n"
                                             "Bookmarks Toolbar @0\n"
                                             "  Wiki <https://wiki.example/> @0\n"
                                             "Other Bookmarks @0\n"
                                             "   <https://untitled.example/> @0\n"
                                             "Mobile Bookmarks @0\n");
    // The five links are Radio, Paper, Town, Wiki and the untitled one; the query and the tagged
    // bookmark are not counted.
    EXPECT_EQ(read.bookmarks.linkCount(), 5u);
}

TEST_F(FirefoxReader, TitlesAndUrlsKeepEveryByte)
{
    const std::string title = "nul\0and \xff\xfe invalid"s;
    const std::string url = "https://example/\0tail\x80"s;
    PlacesBuilder(places).bookmark(PlacesBuilder::MENU, title, url);
    const BrowserRead read = readFirefoxBookmarks(places);
    // The four roots plus the one bookmark make five items. The bookmark is items[1] because it
    // follows its parent, the menu root, at items[0].
    ASSERT_EQ(read.bookmarks.items.size(), 5u);
    EXPECT_EQ(read.bookmarks.items[1].title, title);
    EXPECT_EQ(read.bookmarks.items[1].url, url);
}

// A running Firefox holds its database in exclusive locking mode with the latest
// changes in the write-ahead log: those are read. A write cut off midway leaves
// a journal, with the database's own pages half overwritten: the write is
// undone. Either way the browser's files stay as they are.
TEST_F(FirefoxReader, ReadsALockedDatabaseWithItsLogOrJournalAndChangesNothing)
{
    constexpr int count = 1000;
    // In the WAL case, wal_autocheckpoint=0 leaves the committed rows only in the -wal file, so a
    // read that ignored the log would find none of them.
    struct Case {
        const char* name;
        const char* pragmas;
        const char* companion;
    } cases[] = {
        {"write-ahead log", "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", "-wal"},
        // A cache too small for the change makes SQLite write into the database before the end.
        {"rollback journal", "PRAGMA cache_size=1;", "-journal"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case starts from an empty directory, because the builder creates its tables
        // unconditionally and the previous case already made them.
        fs::remove_all(places.parent_path());
        fs::create_directories(places.parent_path());
        PlacesBuilder db(places);
        db.exec(row.pragmas);
        // In exclusive locking mode, SQLite keeps its lock on the file after each transaction,
        // which is the state the comment above describes.
        db.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN");
        for (int i = 0; i < count; ++i)
            db.bookmark(PlacesBuilder::TOOLBAR, "Committed", "https://committed.example/");
        // The second BEGIN leaves an update open during the read. The read must see the 1000
        // committed titles and none of the Uncommitted ones.
        db.exec("COMMIT; BEGIN; UPDATE moz_bookmarks SET title = 'Uncommitted' || id WHERE title = 'Committed';");
        // Confirms the case really left a non-empty companion file for the reader to use or undo.
        ASSERT_GT(fs::file_size(places.string() + row.companion), 0u);
        // Taken while the builder still holds its open transaction, for comparison with the files
        // after the read.
        const std::string before = disk();

        const BrowserRead read = readFirefoxBookmarks(places);
        ASSERT_FALSE(read.error) << read.error->reason;
        const std::string text = bookmarksText(read.bookmarks);
        EXPECT_EQ(read.bookmarks.linkCount(), std::size_t(count));
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("Uncommitted")));
        EXPECT_THAT(text, testing::StartsWith("Bookmarks Menu @0\n"
                                              "Bookmarks Toolbar @0\n"
                                              "  Committed <https://committed.example/> @0\n"));
        EXPECT_EQ(disk(), before);
        // Ends the open transaction before the next case deletes the directory.
        db.exec("COMMIT");
    }
}

// Without a log or journal the database is read where it stands, whatever its
// directory is called.
TEST_F(FirefoxReader, ADatabaseAloneIsReadInPlaceChangingNothing)
{
    // The directory name contains ?, #, % and a space, and the read must still open the database
    // there.
    places = temp.path / "a ?b=1#c%41%" / "places.sqlite";
    fs::create_directories(places.parent_path());
    PlacesBuilder(places).bookmark(PlacesBuilder::MENU, "Here", "https://here.example/");
    const std::string before = disk();
    const BrowserRead read = readFirefoxBookmarks(places);
    ASSERT_FALSE(read.error) << read.error->reason;
    EXPECT_EQ(bookmarksText(read.bookmarks), "Bookmarks Menu @0\n"
                                             "  Here <https://here.example/> @0\n"
                                             "Bookmarks Toolbar @0\n"
                                             "Other Bookmarks @0\n"
                                             "Mobile Bookmarks @0\n");
    EXPECT_EQ(disk(), before);
}

TEST_F(FirefoxReader, ABadDatabaseNamesTheFileReadsNothingAndChangesNothing)
{
    // Builds a sound 200-row database and keeps its bytes, so the truncated case can cut them in
    // half. synchronous=OFF only skips syncing while the database is built.
    const std::string sound = [&] {
        PlacesBuilder db(places);
        db.exec("PRAGMA synchronous=OFF");
        for (int i = 0; i < 200; ++i)
            db.bookmark(PlacesBuilder::MENU, "Site " + std::to_string(i), "https://site.example/" + std::to_string(i));
        return TempDir::read(places);
    }();
    // tables(sql) returns a callback that runs sql on the places path after the loop has removed
    // the file, creating a database with only that schema.
    const auto tables = [&](const char* sql) { return [=, this] { runSql(places, sql); }; };
    // A zero-byte file opens as a database with no tables. In the no-root case only row 1's guid
    // changes, so the refusal shows the root is recognised by its guid, not by its id.
    struct Case {
        const char* name;
        std::string content;
        std::function<void()> then;
        const char* reason;
    } cases[] = {
        {"not a database", std::string(8192, 'x'), {}, "file is not a database"},
        {"truncated", sound.substr(0, sound.size() / 2), {}, "malformed"},
        {"empty", "", {}, "no such table: moz_bookmarks"},
        {"other tables", "", tables("CREATE TABLE moz_places (id INTEGER)"), "no such table: moz_bookmarks"},
        {"no columns", "", tables("CREATE TABLE moz_bookmarks (id INTEGER); CREATE TABLE moz_places (id INTEGER)"),
         "no such column"},
        {"no root", "", [&] { PlacesBuilder(places).exec("UPDATE moz_bookmarks SET guid = 'x' WHERE id = 1"); },
         "no bookmarks root"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row first writes its content as the file. Rows with a callback then delete that
        // file and let the callback build a database from nothing.
        temp.write("profile/places.sqlite", row.content);
        if (row.then) {
            fs::remove(places);
            row.then();
        }
        const std::string before = disk();
        const BrowserRead read = readFirefoxBookmarks(places);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->path, places.string());
        EXPECT_THAT(read.error->reason, testing::HasSubstr(row.reason));
        EXPECT_TRUE(read.bookmarks.items.empty());
        // Even a refused read must leave the profile's files byte for byte as they were.
        EXPECT_EQ(disk(), before);
    }
}

TEST_F(FirefoxReader, AMissingFileOrADirectoryIsNamed)
{
    BrowserRead read = readFirefoxBookmarks(places);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->path, places.string());
    EXPECT_EQ(read.error->reason, "No such file or directory");
    // A directory at the database path gets a reason of its own, different from the missing-file
    // one.
    fs::create_directory(places);
    read = readFirefoxBookmarks(places);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->reason, "not a regular file");
}

// Parent links that never reach the root (a loop in a damaged database) are not
// followed; folders nested past the limit make the whole file refused.
TEST_F(FirefoxReader, LoopsAreNotFollowedAndDeepNestingIsRefused)
{
    PlacesBuilder db(places);
    const auto a = db.folder(PlacesBuilder::MENU, "A");
    const auto b = db.folder(a, "B");
    // Makes A's parent B while B's parent is A. The two form a loop that can no longer be reached
    // from the menu, so neither folder appears.
    db.exec("UPDATE moz_bookmarks SET parent = " + std::to_string(b) + " WHERE id = " + std::to_string(a));
    // The toolbar is at depth 1, so this chain adds folders at depths 2 to MAX_FOLDER_DEPTH,
    // exactly reaching the limit.
    std::int64_t parent = PlacesBuilder::TOOLBAR;
    db.exec("BEGIN");
    for (std::size_t depth = 2; depth <= MAX_FOLDER_DEPTH; ++depth)
        parent = db.folder(parent, "deep");
    db.exec("COMMIT");

    const BrowserRead read = readFirefoxBookmarks(places);
    ASSERT_FALSE(read.error) << read.error->reason;
    // The four roots and the chain below the toolbar; nothing of the loop.
    EXPECT_EQ(read.bookmarks.items.size(), 4 + MAX_FOLDER_DEPTH - 1);

    // One more folder goes one level past the limit, and the whole read is refused with no items
    // kept.
    db.folder(parent, "deeper");
    const BrowserRead tooDeep = readFirefoxBookmarks(places);
    ASSERT_TRUE(tooDeep.error);
    EXPECT_EQ(tooDeep.error->reason, "folders nested deeper than 1000 levels");
    EXPECT_TRUE(tooDeep.bookmarks.items.empty());
}

} // namespace
