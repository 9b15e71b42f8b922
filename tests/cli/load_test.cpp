#include <gtest/gtest.h>

#include "cli/load.h"
#include "temp_dir.h"

namespace {

// sync and merge -o write onto files they read: one that another program
// changed since is left with that change, whichever way its path is spelt.
TEST(CliSave, AFileChangedSinceItWasReadIsNotSavedOver)
{
    TempDir dir;
    const auto a = dir.write("a.htm", "<DL>\n<DT><A HREF=\"u\">a</A>\n</DL>\n");
    const auto b = dir.write("b.htm", "<DL>\n<DT><A HREF=\"v\">b</A>\n</DL>\n");
    CTrellisDoc doc;
    cli::LoadedFiles loaded;
    ASSERT_TRUE(cli::loadAll(doc, {a.string(), b.string()}, &loaded));
    dir.write("a.htm", "theirs");

    for (const std::filesystem::path& spelling : {a, dir.path / "." / "a.htm"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cli::save(doc, spelling.string(), loaded));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "trellis-cli: cannot save '" + spelling.string() + "': changed by another program since it was read\n");
    }
    EXPECT_EQ(TempDir::read(a), "theirs");

    EXPECT_TRUE(cli::save(doc, b.string(), loaded));
    EXPECT_TRUE(cli::save(doc, (dir.path / "new.htm").string(), loaded));
    EXPECT_NE(TempDir::read(b).find("HREF=\"u\""), std::string::npos);
}

} // namespace
