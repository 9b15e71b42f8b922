/*
 * Tests parseChromiumBookmarks on JSON built with the profile fixtures, and readChromiumBookmarks
 * on files in a temporary directory. On success, each test checks the item list as bookmarksText
 * prints it. On failure, it checks that the error names the file, gives a reason and keeps no
 * items. The cases cover key order, unknown node types, escapes, malformed or overly deep JSON,
 * and missing, directory or oversized files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "bookmarks_text.h"
#include "browsers/chromium_reader.h"
#include "profile_fixtures.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Every parse reports errors against this fixed path, which the refusal table checks.
BrowserRead parse(const std::string& json)
{
    return parseChromiumBookmarks(json, "/profile/Bookmarks");
}

TEST(ChromiumReader, RootsKeepTheirStoredNamesAndNodesTheirOrder)
{
    // Keys in any order, a node's type after its children, and members the
    // reader has no use for, nested ones among them.
    const std::string news = R"({"children":[)" + chromiumLink("Paper", "https://paper.example/", chromiumDate(1'700'000'000)) +
                             R"(,{"type":"url","meta_info":{"name":"not this","children":[1]},"url":"https://radio.example/","name":"Radio"}],)"
                             R"("name":"News","date_added":")" + chromiumDate(5) + R"(","guid":"x","type":"folder"})";
    const std::string json = chromiumFile(news + "," + chromiumLink("Wiki", "https://wiki.example/") +
                                              R"(,{"name":"Unknown kind","type":"app","url":"x"})"
                                              R"(,{"name":"No kind","children":[)" + chromiumLink("Lost", "x") + "]}",
                                          chromiumFolder("Empty", ""));
    const BrowserRead read = parse(json);
    ASSERT_FALSE(read.error) << read.error->reason;
    // The three roots keep their stored names and appear in file order. The app-typed node and the
    // node with no type, together with its child, are dropped, and meta_info's nested name and
    // children are ignored. Dates come back as seconds since 1970: chromiumDate(1'700'000'000)
    // reads as @1700000000, and Radio, which has no date_added, reads as @0.
    EXPECT_EQ(bookmarksText(read.bookmarks), "Bookmarks bar @0\n"
                                             "  News @5\n"
                                             "    Paper <https://paper.example/> @1700000000\n"
                                             "    Radio <https://radio.example/> @0\n"
                                             "  Wiki <https://wiki.example/> @0\n"
                                             "Other bookmarks @0\n"
                                             "  Empty @0\n"
                                             "Mobile bookmarks @0\n");
}

TEST(ChromiumReader, EscapedNulAndOtherCharactersArriveAsBytes)
{
    const BrowserRead read = parse(chromiumFile(chromiumLink(R"(a\u0000b \u00e9 \ud83d\ude00 \"q\")", R"(https://x/\u0000)")));
    ASSERT_FALSE(read.error) << read.error->reason;
    EXPECT_EQ(read.bookmarks.items.at(1).title, "a\0b \xc3\xa9 \xf0\x9f\x98\x80 \"q\""s);
    EXPECT_EQ(read.bookmarks.items.at(1).url, "https://x/\0"s);
}

TEST(ChromiumReader, BadFilesAreRefusedWhole)
{
    const std::string sound = chromiumFile(chromiumLink("A", "https://a/"));
    // Builds 100,000 folders nested inside one another and closed in reverse order, far past the
    // 1000-level limit named in the expected reason.
    std::string deepFolders;
    for (int i = 0; i < 100'000; ++i)
        deepFolders += R"({"type":"folder","children":[)";
    for (int i = 0; i < 100'000; ++i)
        deepFolders += "]}";
    // Each case gives its input and part of the expected reason. The byte offsets show where
    // parsing stopped: byte 0 for empty input, byte 120 for the file cut at 120 bytes. The roots
    // must be in a top-level object, so a sound file wrapped in an array has none. Deeply nested
    // arrays are not folders, so they fail for having no roots rather than for depth.
    struct Case {
        const char* name;
        std::string json;
        const char* reason;
    } cases[] = {
        {"empty", "", "not valid JSON (it stops short after byte 0)"},
        {"not JSON", "<!DOCTYPE NETSCAPE-Bookmark-file-1>", "not valid JSON (at byte 1)"},
        {"truncated", sound.substr(0, 120), "not valid JSON (it stops short after byte 120)"},
        {"trailing bytes", sound + "x", "not valid JSON"},
        {"invalid UTF-8", chromiumFile(chromiumLink("\xff", "https://a/")), "not valid JSON"},
        {"NUL byte", chromiumFile(chromiumLink("a\0b"s, "https://a/")), "not valid JSON"},
        {"no roots", R"({"version":1})", "no bookmark roots"},
        {"an array", "[" + sound + "]", "no bookmark roots"},
        {"deep arrays", std::string(100'000, '[') + std::string(100'000, ']'), "no bookmark roots"},
        {"deep folders", chromiumFile(deepFolders), "folders nested deeper than 1000 levels"},
    };
    // Every refusal rejects the whole file: the error is set and no items are kept, even when part
    // of the file was sound.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const BrowserRead read = parse(row.json);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->path, "/profile/Bookmarks");
        EXPECT_THAT(read.error->reason, testing::HasSubstr(row.reason));
        EXPECT_TRUE(read.bookmarks.items.empty());
    }
}

TEST(ChromiumReader, ReadsTheFileAndNamesItWhenItCannot)
{
    TempDir temp;
    const fs::path file = temp.write("Default/Bookmarks", chromiumFile(chromiumLink("A", "https://a/")));
    EXPECT_EQ(bookmarksText(readChromiumBookmarks(file).bookmarks),
              "Bookmarks bar @0\n  A <https://a/> @0\nOther bookmarks @0\nMobile bookmarks @0\n");

    // For a missing file, the error path is the file exactly as given, and the reason is the
    // standard message for a missing file.
    const BrowserRead missing = readChromiumBookmarks(temp.path / "Bookmarks");
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->path, (temp.path / "Bookmarks").string());
    EXPECT_EQ(missing.error->reason, "No such file or directory");
    EXPECT_EQ(readChromiumBookmarks(temp.path).error->reason, "Is a directory");
}

// A file far larger than any browser writes is refused before it is read.
TEST(ChromiumReader, AHundredMegabyteFileIsRefused)
{
    TempDir temp;
    const fs::path huge = temp.write("Bookmarks", "");
    // 100 << 20 is 100 MiB, above the 64 MiB cap in the expected reason. resize_file sets that
    // size without the test writing any data.
    fs::resize_file(huge, 100 << 20);
    const BrowserRead refused = readChromiumBookmarks(huge);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->path, huge.string());
    EXPECT_EQ(refused.error->reason, "larger than 64 MiB");
}

} // namespace
