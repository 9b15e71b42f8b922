/*
 * Tests saveAtomically, which writes a file through a writer callback and replaces the target only
 * once the whole write has succeeded. A result that tests false means success; otherwise it
 * carries the path and the system's reason text. Each test works in its own directory, which is
 * removed before and after the test, and entries() counts what is left there to show that no
 * temporary file remains.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/atomic_save.h"

namespace fs = std::filesystem;

namespace {

struct AtomicSave : ::testing::Test {
    AtomicSave()
    {
        // The process id and the test name keep the directory apart from other tests and
        // concurrent runs.
        dir = fs::temp_directory_path() / ("trellis-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AtomicSave() override { fs::remove_all(dir); }

    static std::string read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }

    fs::path dir;
};

TEST_F(AtomicSave, ReplacesTheFileAndKeepsItsMode)
{
    const fs::path file = dir / "b.htm";
    write(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // The replaced file keeps mode 0600 and the directory still holds only that one entry.
    EXPECT_FALSE(saveAtomically(file, [](std::ostream& out) { out << "new"; }));
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicSave, FollowsASymbolicLink)
{
    write(dir / "real.htm", "old");
    fs::create_symlink("real.htm", dir / "link.htm");
    // The write goes to the link's target, and the link itself stays a link.
    EXPECT_FALSE(saveAtomically(dir / "link.htm", [](std::ostream& out) { out << "new"; }));
    EXPECT_TRUE(fs::is_symlink(dir / "link.htm"));
    EXPECT_EQ(read(dir / "real.htm"), "new");
}

TEST_F(AtomicSave, MissingDirectoryIsAnError)
{
    const FileResult error = saveAtomically(dir / "gone" / "b.htm", [](std::ostream& out) { out << "x"; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, (dir / "gone" / "b.htm").string());
    // The reason is the system's error text for the missing directory.
    EXPECT_EQ(error->reason, "No such file or directory");
}

// A file size limit makes writes fail part way, as a full disk does.
TEST_F(AtomicSave, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    const fs::path file = dir / "b.htm";
    write(file, "precious");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ would otherwise end the process at the size limit; with it ignored, the write fails
    // instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The writer below produces 100000 bytes, well past the 4096-byte limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult error = saveAtomically(file, [](std::ostream& out) {
        for (int i = 0; i < 10000; ++i)
            out << "0123456789";
    });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "File too large");
    EXPECT_EQ(read(file), "precious");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicSave, AThrowingWriterLeavesNoTemporary)
{
    write(dir / "b.htm", "precious");
    // An exception from the writer passes through unchanged, and the old file and the directory
    // are left as they were.
    EXPECT_THROW(saveAtomically(dir / "b.htm", [](std::ostream&) { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_EQ(read(dir / "b.htm"), "precious");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicSave, ANewFileFollowsTheFileCreationMask)
{
    // With mask 027, a new file created as 0666 ends up 0640.
    const mode_t previous = ::umask(027);
    EXPECT_FALSE(saveAtomically(dir / "new.htm", [](std::ostream& out) { out << "x"; }));
    ::umask(previous);
    EXPECT_EQ(fs::status(dir / "new.htm").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicSave, ATargetThatIsADirectoryIsAnError)
{
    fs::create_directory(dir / "d.htm");
    // A directory as the target is an error, and the directory stays with nothing written beside
    // it.
    EXPECT_TRUE(saveAtomically(dir / "d.htm", [](std::ostream& out) { out << "x"; }));
    EXPECT_TRUE(fs::is_directory(dir / "d.htm"));
    EXPECT_EQ(entries(), 1u);
}

} // namespace
