#include <gtest/gtest.h>

#include <cerrno>
#include <sys/resource.h>
#include <sys/stat.h>

#include "file_size_limit.h"
#include "platform/directory_walk.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string content("[InternetShortcut]\r\nURL=\xFC\0\r\n", 25);

TEST(DirectoryWalk, MakesDirectoriesAndWritesFilesGoingDownAndUp)
{
    TempDir dir;
    DirectoryWalk walk(dir.path.string());
    EXPECT_EQ(walk.makeDirectory("Work"), 0);
    EXPECT_EQ(walk.makeDirectory("Work"), EEXIST);
    EXPECT_EQ(walk.enter("Work"), 0);
    EXPECT_EQ(walk.makeDirectory("Sub"), 0);
    EXPECT_EQ(walk.enter("Sub"), 0);
    EXPECT_EQ(walk.writeFile("Deep.url", content), 0);
    walk.leave();
    EXPECT_EQ(walk.writeFile("Wiki.url", "w"), 0);
    walk.leave();
    EXPECT_EQ(walk.writeFile("Top.url", "t"), 0);
    EXPECT_EQ(TempDir::listing(dir.path), "Top.url = t\nWork/\nWork/Sub/\nWork/Sub/Deep.url = " + content +
                                              "\nWork/Wiki.url = w\n");
}

// Only a plain file is written, and one that is there is replaced whole, with
// its permissions; nothing else of that name is touched or followed.
TEST(DirectoryWalk, WritesPlainFilesOnlyAndReplacesThemWhole)
{
    TempDir dir;
    const fs::path outside = dir.write("outside/target.url", "target");
    fs::create_directory(dir.path / "in");
    dir.write("in/longer.url", std::string(1000, 'x'));
    fs::permissions(dir.path / "in/longer.url", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(outside, dir.path / "in/link.url");
    fs::create_symlink(dir.path / "outside/missing.url", dir.path / "in/dangling.url");
    fs::create_directory(dir.path / "in/directory.url");
    ASSERT_EQ(::mkfifo((dir.path / "in/fifo.url").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* file;
        int error;
    } rows[] = {
        {"new file", "new.url", 0},
        {"longer file", "longer.url", 0},
        {"link to a file outside", "link.url", ELOOP},
        {"dangling link", "dangling.url", ELOOP},
        {"directory", "directory.url", EISDIR},
        {"FIFO", "fifo.url", EINVAL},
    };
    DirectoryWalk walk((dir.path / "in").string());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(walk.writeFile(row.file, content), row.error);
        if (row.error == 0) {
            EXPECT_EQ(TempDir::read(dir.path / "in" / row.file), content);
        }
    }
    EXPECT_EQ(fs::status(dir.path / "in/longer.url").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(TempDir::listing(dir.path / "outside"), "target.url = target\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "in"), {}), 6); // no temporary left
}

// A write that fails part way leaves no file cut short: a new one is gone, an
// old one is as it was, and no temporary is left beside it.
TEST(DirectoryWalk, AFailedWriteLeavesNothingCutShort)
{
    TempDir dir;
    dir.write("old.url", "old");
    const std::string large(100000, 'x');
    DirectoryWalk walk(dir.path.string());
    {
        const FileSizeLimit limit(4096);
        EXPECT_EQ(walk.writeFile("new.url", large), EFBIG);
        EXPECT_EQ(walk.writeFile("old.url", large), EFBIG);
    }
    EXPECT_EQ(TempDir::listing(dir.path), "old.url = old\n");
}

TEST(DirectoryWalk, ASymbolicLinkIsNotEnteredAndNothingIsMadeThroughIt)
{
    TempDir dir;
    fs::create_directories(dir.path / "root/real");
    fs::create_directory(dir.path / "outside");
    fs::create_directory_symlink(dir.path / "outside", dir.path / "root/link");
    DirectoryWalk walk((dir.path / "root").string());
    EXPECT_EQ(walk.enter("link"), ELOOP);
    EXPECT_EQ(walk.makeDirectory("new"), ELOOP);
    EXPECT_EQ(walk.enter("new"), ELOOP);
    EXPECT_EQ(walk.writeFile("in.url", "x"), ELOOP);
    walk.leave();
    walk.leave();
    EXPECT_EQ(walk.enter("missing"), ENOENT);
    EXPECT_EQ(walk.writeFile("in.url", "x"), ENOENT);
    walk.leave();
    EXPECT_EQ(walk.enter("real"), 0);
    EXPECT_EQ(walk.writeFile("in.url", "x"), 0);
    EXPECT_EQ(TempDir::listing(dir.path / "outside"), "");
    EXPECT_EQ(TempDir::listing(dir.path / "root/real"), "in.url = x\n");
    EXPECT_TRUE(fs::is_symlink(dir.path / "root/link"));
}

// Going up leads back to the directory the walk came from, or nowhere.
TEST(DirectoryWalk, ADirectoryMovedAwayMeanwhileEndsTheWalk)
{
    TempDir dir;
    fs::create_directories(dir.path / "root/a/b");
    fs::create_directory(dir.path / "elsewhere");
    DirectoryWalk walk((dir.path / "root").string());
    ASSERT_EQ(walk.enter("a"), 0);
    ASSERT_EQ(walk.enter("b"), 0);
    fs::rename(dir.path / "root/a", dir.path / "elsewhere/a");
    walk.leave(); // into a, which moved along
    walk.leave(); // a's parent is no longer root
    EXPECT_EQ(walk.writeFile("lost.url", "x"), ESTALE);
    EXPECT_EQ(walk.makeDirectory("lost"), ESTALE);
    EXPECT_EQ(TempDir::listing(dir.path), "elsewhere/\nelsewhere/a/\nelsewhere/a/b/\nroot/\n");
}

// One directory is held open at a time, so depth is no matter of descriptors.
TEST(DirectoryWalk, GoesDeeperThanTheDescriptorsAProcessMayHold)
{
    TempDir dir;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit few = old;
    few.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    int errors = 0;
    {
        DirectoryWalk walk(dir.path.string());
        for (int level = 0; level < 200; ++level)
            errors += walk.makeDirectory("d") != 0 || walk.enter("d") != 0;
        errors += walk.writeFile("deep.url", "x") != 0;
        for (int level = 0; level < 200; ++level)
            walk.leave();
        errors += walk.writeFile("top.url", "x") != 0;
    }
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(TempDir::read(dir.path / "top.url"), "x");
}

} // namespace
