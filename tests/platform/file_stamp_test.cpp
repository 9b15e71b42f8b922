#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

#include "platform/atomic_save.h"
#include "platform/file_stamp.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Sets the modification time of path to seconds and nanoseconds.
void touch(const fs::path& path, long seconds, long nanoseconds)
{
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A change shows down to a nanosecond of the modification time, and a file put
// in the place of another shows even with the same size and time.
TEST(FileStamp, TellsEveryChangeOfAFile)
{
    TempDir dir;
    const fs::path file = dir.write("a.htm", "abc");
    touch(file, 1000, 5);
    const std::optional<FileStamp> first = stampOf(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(stampOf(file), first);
    EXPECT_EQ(first->size, 3);

    touch(file, 1000, 6);
    EXPECT_NE(stampOf(file), first);

    dir.write("b.htm", "xyz");
    fs::rename(dir.path / "b.htm", file); // another file in its place
    touch(file, 1000, 5);
    EXPECT_NE(stampOf(file), first);

    fs::remove(file);
    EXPECT_FALSE(stampOf(file));
}

// The file is compared once more right before the new one takes its place, so
// a change made while the new one was being written is kept too.
TEST(FileStamp, ASaveOverAFileChangedSinceItsStampLeavesItAlone)
{
    TempDir dir;
    const fs::path file = dir.write("a.htm", "as read");
    const std::optional<FileStamp> read = stampOf(file);
    const FileResult error = saveAtomically(file, [&](std::ostream& out) {
        out << "ours";
        std::ofstream(file, std::ios::app) << " and theirs";
    }, read);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, file.string());
    EXPECT_EQ(error->reason, "changed by another program since it was read");
    EXPECT_EQ(TempDir::listing(dir.path), "a.htm = as read and theirs\n");
}

TEST(FileStamp, ASaveOverAnUnchangedOrVanishedFileGoesOnAndStampsTheNewOne)
{
    TempDir dir;
    const fs::path file = dir.write("a.htm", "as read");
    std::optional<FileStamp> saved;
    EXPECT_FALSE(saveAtomically(file, [](std::ostream& out) { out << "new"; }, stampOf(file), &saved));
    EXPECT_EQ(TempDir::read(file), "new");
    EXPECT_EQ(stampOf(file), saved);

    const std::optional<FileStamp> before = stampOf(file);
    fs::remove(file);
    EXPECT_FALSE(saveAtomically(file, [](std::ostream& out) { out << "again"; }, before));
    EXPECT_EQ(TempDir::read(file), "again");
}

} // namespace
