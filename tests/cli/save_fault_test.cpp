#include <gtest/gtest.h>

#include <cstring>

#include "fault_injection.h"
#include "run.h"
#include "temp_dir.h"

namespace {

const std::string oldFile = "<DL>\n<DT><A HREF=\"http://old/\">old</A>\n</DL>\n";
const std::string newFile = "<DL>\n<DT><A HREF=\"http://new/\">new</A>\n</DL>\n";

struct CliSaveFault : testing::TestWithParam<Fault> {};

TEST_P(CliSaveFault, ExitsTwoAndLeavesThePreviousFileAlone)
{
    TempDir dir;
    const std::filesystem::path in = dir.write("in.htm", newFile);
    const std::filesystem::path out = dir.write("out.htm", oldFile);
    const std::string before = TempDir::listing(dir.path);
    Fault fault = GetParam();
    // The path is set here because saveFaults() leaves it at "*", which would also fail the
    // reading of in.htm.
    fault.path = "*/.out.htm.*";

    CliRun run;
    {
        // The fault is armed only inside this block, so the environment and LD_PRELOAD are
        // restored before the listing is taken again.
        const ScopedFault armed(fault);
        run = runCli({"merge", in, "-o", out});
    }
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "trellis-cli: cannot save '" + out.string() + "': " + std::strerror(fault.error) + "\n");
    // The listing holds names and contents, so this shows that out.htm kept the old text and no
    // new file was left behind.
    EXPECT_EQ(TempDir::listing(dir.path), before);
}

INSTANTIATE_TEST_SUITE_P(EveryCallAndError, CliSaveFault, testing::ValuesIn(saveFaults()), faultName);

// The disk fills part way: the new file's first buffer is written, the next is not.
TEST(CliSave, ADiskThatFillsPartWayLeavesNothingOfTheNewFile)
{
    TempDir dir;
    std::string links;
    // 2000 links make the output large enough to need more than one write call, which nth = 2
    // depends on.
    for (int i = 0; i < 2000; ++i)
        links += "<DT><A HREF=\"http://site/" + std::to_string(i) + "\">link</A>\n";
    const std::filesystem::path in = dir.write("in.htm", "<DL>\n" + links + "</DL>\n");
    const std::filesystem::path out = dir.write("out.htm", oldFile);
    const std::string before = TempDir::listing(dir.path);
    CliRun run;
    {
        // With nth = 2 the first matching write succeeds and the second fails, so part of the new
        // file is already on disk when the save fails.
        const ScopedFault armed({.call = "write", .error = ENOSPC, .path = "*/.out.htm.*", .nth = 2});
        run = runCli({"merge", in, "-o", out});
    }
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "trellis-cli: cannot save '" + out.string() + "': No space left on device\n");
    EXPECT_EQ(TempDir::listing(dir.path), before);
}

TEST(CliSave, IntoAReadOnlyDirectoryExitsTwoAndChangesNothing)
{
    TempDir dir;
    const std::filesystem::path in = dir.write("in.htm", newFile);
    const std::filesystem::path out = dir.write("locked/out.htm", oldFile);
    const ReadOnlyDirectory locked(out.parent_path());
    if (locked.writable())
        GTEST_SKIP() << "a read-only directory is writable to this user (root)";
    const std::string before = TempDir::listing(dir.path);
    const CliRun run = runCli({"merge", in, "-o", out});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "trellis-cli: cannot save '" + out.string() + "': Permission denied\n");
    EXPECT_EQ(TempDir::listing(dir.path), before);
}

} // namespace
