/*
 * Tests TextFileReader, which opens a file and returns the rest of the first line that begins with
 * a given prefix. urlIn opens the file and then searches for "URL=", the way a shortcut file is
 * read. The table covers line endings, exact-case prefixes, lines longer than the buffer and the
 * maxLineLength bound. Further tests read through a 100 MB sparse file and check which file types
 * Open accepts.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_dir.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> urlIn(const fs::path& file)
{
    TextFileReader reader;
    // rest starts out non-empty so the test can see that a failed search empties it.
    std::string rest = "stale";
    if (!reader.Open(file) || !reader.ReadLineStartingWith("URL=", rest)) {
        EXPECT_EQ(rest, "");
        return std::nullopt;
    }
    return rest;
}

TEST(TextFileReader, FindsTheFirstLineStartingWithThePrefix)
{
    const std::string longLine(100000, 'x');
    // Only LF ends a line. A CR just before the LF is dropped once, so "URL=a\r\r\n" gives "a\r",
    // and a lone CR stays inside its line. The prefix must match exactly, case included, at the
    // first column. The value comes back byte for byte, quotes, blanks and NUL included.
    const struct {
        const char* name;
        std::string content;
        std::optional<std::string> url;
    } rows[] = {
        {"LF", "URL=a\nURL=b\n", "a"},
        {"CR LF", "[InternetShortcut]\r\nURL=a\r\n", "a"},
        {"one CR of CR CR LF", "URL=a\r\r\n", "a\r"},
        {"lone CR is no line end", "x\rURL=a\nURL=b", "b"},
        {"no final line end", "x\nURL=a", "a"},
        {"empty URL", "URL=", ""},
        {"kept unchanged", std::string("URL=\" a\0b \"\n", 12), std::string("\" a\0b \"", 7)},
        {"lower case", "url=a\n", std::nullopt},
        {"blank before", " URL=a\n", std::nullopt},
        {"prefix split over lines", "UR\nL=a\n", std::nullopt},
        {"prefix cut by the end", "URL", std::nullopt},
        {"empty file", "", std::nullopt},
        {"after a line longer than the buffer", longLine + "URL=x\nURL=a\n", "a"},
        {"longer than the buffer", "URL=" + longLine + "\r\n", longLine},
        {"as long as the bound", "URL=" + std::string(TextFileReader::maxLineLength - 4, 'u'),
         std::string(TextFileReader::maxLineLength - 4, 'u')},
        {"longer than the bound", "URL=" + std::string(TextFileReader::maxLineLength, 'u'), std::nullopt},
        {"a long line passed over", std::string(TextFileReader::maxLineLength + 1, 'x') + "\nURL=a\n", "a"},
    };
    // A line of exactly maxLineLength bytes, prefix included, still matches; four bytes more and
    // the match is refused. A longer line that doesn't match is skipped, so later lines still
    // count.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        EXPECT_EQ(urlIn(dir.write("a.url", row.content)), row.url);
    }
}

// 100 MB in one line, as a sparse file: read through to the end, kept nowhere.
TEST(TextFileReader, ReadsAHugeFileThrough)
{
    TempDir dir;
    const fs::path huge = dir.write("huge.url", "");
    // 100 << 20 is 104,857,600 zero bytes forming one line with no newline, which must not match.
    fs::resize_file(huge, 100 << 20);
    EXPECT_EQ(urlIn(huge), std::nullopt);
    // The match now sits after the huge line, so it is found only if the reader scans all the way
    // through the zeros.
    std::ofstream(huge, std::ios::binary | std::ios::app) << "\nURL=found\n";
    EXPECT_EQ(urlIn(huge), "found");
}

TEST(TextFileReader, OpensOnlyPlainFiles)
{
    TempDir dir;
    dir.write("target.url", "URL=target\n");
    fs::create_symlink("target.url", dir.path / "link.url");
    fs::create_symlink("missing.url", dir.path / "dangling.url");
    fs::create_directory(dir.path / "directory.url");
    // No process opens the FIFO for writing, so Open must return false here without waiting for a
    // writer.
    ASSERT_EQ(::mkfifo((dir.path / "fifo.url").c_str(), 0600), 0);
    const struct {
        const char* name;
        fs::path path;
        bool opens;
    } rows[] = {
        {"plain file", dir.path / "target.url", true},
        {"link to a file", dir.path / "link.url", true},
        {"dangling link", dir.path / "dangling.url", false},
        {"directory", dir.path / "directory.url", false},
        {"FIFO without a writer", dir.path / "fifo.url", false},
        {"device", "/dev/null", false},
        {"missing", dir.path / "missing.url", false},
        {"NUL in the path", std::string((dir.path / "target.url").string() + '\0' + "x"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TextFileReader reader;
        EXPECT_EQ(reader.Open(row.path), row.opens);
    }
}

} // namespace
