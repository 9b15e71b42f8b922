/*
 * Runs trellis-cli against a fake home directory and checks its browser commands: listing
 * profiles, importing their bookmarks into an HTML bookmark file, and the exit codes for profiles
 * that cannot be read. The fixture builds one Firefox profile whose places database holds a
 * toolbar folder and a menu bookmark, one Chromium profile with two links, and a second Chromium
 * profile whose Bookmarks file is cut-off JSON. HOME is replaced in the constructor and is
 * restored, or unset, in the destructor, so each test sees only these profiles and the environment
 * is left as it was found.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "profile_fixtures.h"
#include "run.h"

namespace fs = std::filesystem;

namespace {

// A home directory with one Firefox and two Chromium profiles, set as HOME for
// the runs of trellis-cli.
struct BrowsersCli : testing::Test {
    BrowsersCli()
    {
        // HOME may be unset. In that case savedHome stays empty, and the destructor unsets HOME
        // instead of setting it to an empty string.
        if (const char* home = std::getenv("HOME"))
            savedHome = home;
        ::setenv("HOME", temp.path.c_str(), 1);
        // Path=ff with IsRelative=1 names the directory under .mozilla/firefox that the firefox
        // member points at.
        temp.write(".mozilla/firefox/profiles.ini", "[Profile0]\nName=default-release\nIsRelative=1\nPath=ff\n");
        // The path members are already built here, because members are initialized before the
        // constructor body runs.
        fs::create_directories(firefox);
        PlacesBuilder db(firefox / "places.sqlite");
        const auto news = db.folder(PlacesBuilder::TOOLBAR, "News");
        db.bookmark(news, "Paper", "https://paper.example/");
        db.bookmark(PlacesBuilder::MENU, "Wiki", "https://wiki.example/");
        temp.write(".config/chromium/Default/Bookmarks",
                   chromiumFile(chromiumLink("Mail", "https://mail.example/") + "," +
                                chromiumLink("Wiki", "https://wiki.example/")));
        // Nine bytes of JSON that end inside the object; the error message for it names byte 9.
        temp.write(".config/chromium/Profile 1/Bookmarks", "{\"roots\":");
    }
    ~BrowsersCli() override
    {
        if (savedHome)
            ::setenv("HOME", savedHome->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    // The profiles' files, byte for byte.
    std::string profiles() const
    {
        return TempDir::listing(temp.path / ".mozilla") + TempDir::listing(temp.path / ".config");
    }

    TempDir temp;
    std::optional<std::string> savedHome;
    // These are declared after temp, so temp.path exists when they are initialized in declaration
    // order.
    fs::path firefox = temp.path / ".mozilla/firefox/ff";
    fs::path chromium = temp.path / ".config/chromium/Default";
    fs::path broken = temp.path / ".config/chromium/Profile 1";
    // The fixture does not create this file; the imports write it.
    std::string bookmarks = (temp.path / "b.htm").string();
};

TEST_F(BrowsersCli, ListsEveryProfileWithItsNumberOfBookmarks)
{
    const CliRun run = runCli({"browsers"});
    EXPECT_EQ(run.exitCode, 0);
    // Each line holds kind, display name, profile directory and bookmark count, separated by tabs.
    // The unreadable profile is still listed, with '-' as its count, its reason goes to stderr,
    // and the exit code stays 0.
    EXPECT_EQ(run.out, "firefox\tFirefox: default-release\t" + firefox.string() + "\t2\n" +
                           "chromium\tChromium: Default\t" + chromium.string() + "\t2\n" +
                           "chromium\tChromium: Profile 1\t" + broken.string() + "\t-\n");
    EXPECT_EQ(run.err, "trellis-cli: cannot read '" + (broken / "Bookmarks").string() +
                           "': not valid JSON (it stops short after byte 9)\n");
}

TEST_F(BrowsersCli, ImportsEveryProfileFoundOnceAndLeavesThemAsTheyWere)
{
    const std::string before = profiles();
    const CliRun first = runCli({"import-browser", bookmarks});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    // Firefox adds three topics (the menu root, the toolbar root and News) and Chromium adds one
    // (its bar); each adds two links.
    EXPECT_EQ(first.out, "Added 3 topics and 2 links from Firefox: default-release (" + firefox.string() + ")\n" +
                             "Added 1 topic and 2 links from Chromium: Default (" + chromium.string() + ")\n");
    EXPECT_EQ(first.err, "trellis-cli: cannot read '" + (broken / "Bookmarks").string() +
                             "': not valid JSON (it stops short after byte 9)\n");
    // The Wiki URL appears under both roots, because links under different topics are kept apart.
    EXPECT_EQ(runCli({"show", bookmarks}).out, "\n"
                                               "  Bookmarks Menu/\n"
                                               "    Wiki  <https://wiki.example/>\n"
                                               "  Bookmarks Toolbar/\n"
                                               "    News/\n"
                                               "      Paper  <https://paper.example/>\n"
                                               "  Bookmarks bar/\n"
                                               "    Mail  <https://mail.example/>\n"
                                               "    Wiki  <https://wiki.example/>\n");

    // A second import into the same file adds nothing, because what the file already holds is
    // matched.
    const CliRun second = runCli({"import-browser", bookmarks});
    EXPECT_EQ(second.out, "Added 0 topics and 0 links from Firefox: default-release (" + firefox.string() + ")\n" +
                              "Added 0 topics and 0 links from Chromium: Default (" + chromium.string() + ")\n");
    // Importing only reads the profiles; their files are unchanged, byte for byte.
    EXPECT_EQ(profiles(), before);
}

TEST_F(BrowsersCli, NamedProfilesOnlyAndExit2WhenOneCannotBeRead)
{
    // --from skips discovery. The broken Chromium directory given as a firefox profile fails
    // because it has no places.sqlite.
    const CliRun named = runCli({"import-browser", "--from", "chromium:" + chromium.string(), "--from",
                                 "firefox:" + broken.string(), bookmarks});
    // One named profile that cannot be read makes the exit code 2, but the readable one is still
    // imported and saved.
    EXPECT_EQ(named.exitCode, 2);
    // With --from, the label is the directory's last component rather than a browser display name.
    EXPECT_EQ(named.out, "Added 1 topic and 2 links from Default (" + chromium.string() + ")\n");
    EXPECT_EQ(named.err, "trellis-cli: cannot read '" + (broken / "places.sqlite").string() +
                             "': No such file or directory\n");
    EXPECT_EQ(runCli({"show", bookmarks}).out, "\n"
                                               "  Bookmarks bar/\n"
                                               "    Mail  <https://mail.example/>\n"
                                               "    Wiki  <https://wiki.example/>\n");

    const CliRun wrongKind = runCli({"import-browser", "--from", "opera:" + chromium.string(), bookmarks});
    // An unknown kind before the colon is a usage error (exit 1), not a read error.
    EXPECT_EQ(wrongKind.exitCode, 1);
    EXPECT_EQ(wrongKind.err, "trellis-cli: --from opera:" + chromium.string() +
                                 ": expected firefox:PROFILE_DIR or chromium:PROFILE_DIR\n");
}

TEST_F(BrowsersCli, AHomeWithoutProfilesStillMakesTheFile)
{
    ::setenv("HOME", (temp.path / "empty").c_str(), 1);
    EXPECT_EQ(runCli({"browsers"}).out, "");
    const CliRun run = runCli({"import-browser", bookmarks});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "No browser profiles found\n");
    // The bookmark file is written even when there is nothing to import.
    EXPECT_TRUE(fs::exists(bookmarks));
}

} // namespace
