/*
 * Tests that Archive reads lines ending in LF, CR LF or CR CR LF, keeps NUL bytes and very long
 * lines whole, and writes strings byte for byte with no line endings added.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/archive.h"

namespace {

// Reads until ReadString fails, then checks that the failed read left the line empty and that a
// further read fails too.
std::vector<std::string> lines(const std::string& text)
{
    std::istringstream in(text);
    Archive archive(in);
    std::vector<std::string> out;
    std::string line;
    while (archive.ReadString(line))
        out.push_back(line);
    EXPECT_EQ(line, "");
    EXPECT_FALSE(archive.ReadString(line));
    return out;
}

TEST(Archive, ReadsEveryLineEnding)
{
    using L = std::vector<std::string>;
    EXPECT_EQ(lines("a\nb\n"), (L{"a", "b"}));
    EXPECT_EQ(lines("a\r\nb\r\n"), (L{"a", "b"}));
    // Both carriage returns before the line feed are dropped.
    EXPECT_EQ(lines("a\r\r\nb\r\r\n"), (L{"a", "b"}));
    // An empty line in the middle is kept, and a last line without a line ending is still
    // returned.
    EXPECT_EQ(lines("a\n\nlast"), (L{"a", "", "last"}));
    EXPECT_EQ(lines(""), L{});
    EXPECT_EQ(lines(std::string("x\0y\n", 4)), (L{std::string("x\0y", 3)}));
}

TEST(Archive, LinesLongerThanTheBuffer)
{
    const std::string longLine(300000, 'x');
    EXPECT_EQ(lines(longLine + "\n" + longLine), (std::vector<std::string>{longLine, longLine}));
}

TEST(Archive, WritesBytesUnchanged)
{
    std::ostringstream out;
    Archive archive(out);
    EXPECT_TRUE(archive.IsStoring());
    archive.WriteString("a\r\r\n");
    archive.WriteString(std::string("\0\xFC", 2));
    // Carriage returns, NUL and high bytes are written as given, and no line ending is added.
    EXPECT_EQ(out.str(), std::string("a\r\r\n\0\xFC", 6));
    EXPECT_TRUE(archive.good());
}

} // namespace
