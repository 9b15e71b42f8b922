/*
 * Runs trellis-cli's import-favorites, export-favorites and sync commands against a temporary
 * directory that holds a Favorites folder of .url shortcut files and the bookmark file b.htm. The
 * fixture seeds News/Site.url and Home.url in the folder, and News, Work and Top in the file, so
 * News exists on both sides. run passes --favorites and the bookmark path for a given command.
 * disk records both forms together with each folder entry's modification time, so a run that
 * rewrites identical bytes is still caught. Failing writes are produced with ScopedFault, which is
 * active only while it is in scope.
 */
#include <gtest/gtest.h>

#include "fault_injection.h"
#include "run.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct FavoritesCli : ::testing::Test {
    FavoritesCli()
    {
        // Two shortcut forms: a full section with CRLF endings, and a bare URL line.
        temp.write("Favorites/News/Site.url", "[InternetShortcut]\r\nURL=http://news/\r\n");
        temp.write("Favorites/Home.url", "URL=http://home/\n");
        temp.write("b.htm", "<DL>\n<DT><H3>News</H3>\n<DL>\n<DT><A HREF=\"http://more/\">More</A>\n</DL>\n"
                            "<DT><H3>Work</H3>\n<DL>\n<DT><A HREF=\"http://wiki/\">Wiki</A>\n</DL>\n"
                            "<DT><A HREF=\"http://top/\">Top</A>\n</DL>\n");
    }
    CliRun run(const std::string& command) const
    {
        return runCli({command, "--favorites", favorites.string(), bookmarks.string()});
    }
    // Both forms byte for byte, and when each entry of the Favorites folder last changed.
    std::string disk() const
    {
        std::string text = TempDir::listing(temp.path);
        for (const auto& entry : fs::recursive_directory_iterator(favorites))
            text += entry.path().string() + " " +
                    std::to_string(entry.last_write_time().time_since_epoch().count()) + "\n";
        return text;
    }

    TempDir temp;
    fs::path favorites = temp.path / "Favorites";
    fs::path bookmarks = temp.path / "b.htm";
};

TEST_F(FavoritesCli, ImportAddsTheFolderToTheFileAndSavesIt)
{
    const CliRun imported = run("import-favorites");
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    // News already exists as a topic, so no topic is added. Site joins News after More, and Home
    // goes last at the top level.
    EXPECT_EQ(imported.out, "Added 0 topics and 2 links from " + favorites.string() + "\n");
    EXPECT_EQ(runCli({"show", bookmarks.string()}).out, "\n"
                                                        "  News/\n"
                                                        "    More  <http://more/>\n"
                                                        "    Site  <http://news/>\n"
                                                        "  Work/\n"
                                                        "    Wiki  <http://wiki/>\n"
                                                        "  Top  <http://top/>\n"
                                                        "  Home  <http://home/>\n");

    // A bookmark file that is not there yet is made.
    fs::remove(bookmarks);
    // In a new file, News is a new topic, hence 1 topic.
    EXPECT_EQ(run("import-favorites").out, "Added 1 topic and 2 links from " + favorites.string() + "\n");
    EXPECT_TRUE(fs::exists(bookmarks));
}

TEST_F(FavoritesCli, ExportPrintsWhatItCreatesAndWhatItCouldNot)
{
    const std::string news = (favorites / "News").string();
    const std::string work = (favorites / "Work").string();
    // A directory where Top.url would go makes that one shortcut impossible to write.
    fs::create_directory(favorites / "Top.url");
    const CliRun exported = run("export-favorites");
    // Exit 4 means part of the export was not written; Work and its shortcut are still created.
    EXPECT_EQ(exported.exitCode, 4);
    // stderr lists News under the failure heading and then the write error for Top.url.
    EXPECT_EQ(exported.err, "Faild to create\n" + news + "\ntrellis-cli: cannot write '" + favorites.string() +
                                "/Top.url': Is a directory\n");
    EXPECT_EQ(exported.out, work + "/\n" + work + "/Wiki.url\n" +
                                "Created 1 folder and 1 shortcut file in " + favorites.string() + "\n");
}

// A topic directory of the folder that became a link to elsewhere is not
// written through, and the run says that not everything was written.
TEST_F(FavoritesCli, SyncWritesNothingThroughASymbolicLinkAndEndsWithFour)
{
    fs::remove_all(favorites / "News");
    fs::create_directory(temp.path / "Outside");
    // News becomes a symbolic link to a directory outside the folder.
    fs::create_directory_symlink(temp.path / "Outside", favorites / "News");
    const CliRun synced = run("sync");
    EXPECT_EQ(synced.exitCode, 4);
    EXPECT_EQ(synced.err, "Faild to create\n" + (favorites / "News").string() + "\n");
    // Nothing was created inside Outside through the link, while Work is still exported.
    EXPECT_EQ(TempDir::listing(temp.path / "Outside"), "");
    EXPECT_TRUE(fs::exists(favorites / "Work" / "Wiki.url"));
}

// What the command exists for: after one run both forms hold the same, so the
// next run finds nothing to do.
TEST_F(FavoritesCli, SyncTwiceChangesNothingTheSecondTime)
{
    ASSERT_EQ(run("sync").exitCode, 0);
    // Old times, so that a file written again with the same bytes shows.
    for (const auto& entry : fs::recursive_directory_iterator(favorites))
        fs::last_write_time(entry.path(), fs::file_time_type(std::chrono::hours(24 * 365 * 30)));
    // Snapshot taken after the first sync and the time reset.
    const std::string before = disk();

    const CliRun second = run("sync");

    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.err, "");
    // The second sync adds nothing in either direction.
    EXPECT_EQ(second.out, "Added 0 topics and 0 links from " + favorites.string() + "\nCreated 0 folders and 0 "
                          "shortcut files in " + favorites.string() + "\n");
    // Same bytes and same times, so nothing was rewritten.
    EXPECT_EQ(disk(), before);
}

TEST_F(FavoritesCli, AMissingFavoritesFolderIsOneLineAndExitTwo)
{
    const std::string missing = (temp.path / "Missing").string();
    // Each command fails the same way on a missing folder and prints nothing to stdout.
    for (const char* command : {"import-favorites", "export-favorites", "sync"}) {
        SCOPED_TRACE(command);
        const CliRun run = runCli({command, "--favorites", missing, bookmarks.string()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "trellis-cli: Favorites folder '" + missing + "' not found\n");
        EXPECT_EQ(run.out, "");
    }
    // export-favorites with a bookmark file that does not exist exits 2, whereas import creates
    // the file.
    EXPECT_EQ(runCli({"export-favorites", "--favorites", favorites.string(), (temp.path / "none.htm").string()})
                  .exitCode,
              2);

    // Without --favorites, the folder in the home directory.
    const char* home = std::getenv("HOME");
    // If HOME was unset, it is put back as an empty string.
    const std::string saved = home ? home : "";
    ::setenv("HOME", missing.c_str(), 1);
    const CliRun homeless = runCli({"sync", bookmarks.string()});
    ::setenv("HOME", saved.c_str(), 1);
    // The default folder is Favorites under HOME.
    EXPECT_EQ(homeless.err, "trellis-cli: Favorites folder '" + missing + "/Favorites' not found\n");
}

// A shortcut that cannot be written is left out and reported; a new one is not
// left half written, and one that was there keeps its old bytes.
TEST_F(FavoritesCli, AShortcutThatCannotBeWrittenIsReportedAndNothingIsLeftCutShort)
{
    const std::string old = "[InternetShortcut]\r\nURL=http://old-top/\r\n";
    struct Case {
        const char* name;
        Fault fault;
        fs::path shortcut;
        bool existedBefore;
    };
    // The first case fails the write of the new Wiki.url itself. The second fails writes to the
    // .trellis- files in the Favorites folder, yet the error names Top.url, whose old bytes must
    // stay.
    const Case cases[] = {
        {"a new shortcut", {.call = "write", .error = EIO, .path = "*/Work/Wiki.url"}, favorites / "Work" / "Wiki.url",
         false},
        {"a shortcut replaced", {.call = "write", .error = ENOSPC, .path = "*/Favorites/.trellis-*"},
         favorites / "Top.url", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Removing Work makes Wiki.url new on each round, and Top.url is reset to its old bytes.
        fs::remove_all(favorites / "Work");
        temp.write("Favorites/Top.url", old);
        CliRun exported;
        {
            // The fault is active only for the export and is released before the checks read any
            // files.
            const ScopedFault armed(row.fault);
            exported = run("export-favorites");
        }
        EXPECT_EQ(exported.exitCode, 4);
        EXPECT_NE(exported.err.find("cannot write '" + row.shortcut.string() + "': " + std::strerror(row.fault.error)),
                  std::string::npos)
            << exported.err;
        if (row.existedBefore)
            EXPECT_EQ(TempDir::read(row.shortcut), old);
        else
            EXPECT_FALSE(fs::exists(row.shortcut));
        // No hidden file, such as a leftover .trellis- file, remains after the failure.
        for (const auto& entry : fs::recursive_directory_iterator(favorites))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

} // namespace
