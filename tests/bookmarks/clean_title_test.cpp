/*
 * Checks titleOfPage against a table of rows. Line breaks and runs of blanks become single spaces,
 * control characters become spaces, and file-name characters are replaced. Text is cut at a tag,
 * UTF-8 is kept, and blank or empty input gives an empty title.
 */
#include <gtest/gtest.h>

#include "bookmarks/clean_title.h"

namespace {

TEST(TitleOfPage, CleansThePageTitleAsTheReaderDoesAndPutsItOnOneLine)
{
    struct Row {
        const char* name;
        std::string page;
        std::string title;
    } rows[] = {
        {"plain", "Example Domain", "Example Domain"},
        {"line breaks and indents", "\n    Example\r\n\tDomain  \n", "Example Domain"},
        {"control characters", std::string("A\0B\x7f\x1b" "C", 6), "A B C"},
        {"file name characters", "a/b: \"c\"?", "a b 'c'"},
        {"a tag", "Shop \n <b>now</b> | Acme", "Shop"},
        {"UTF-8 kept", "Caf\xc3\xa9 \xe2\x80\x94 menu", "Caf\xc3\xa9 \xe2\x80\x94 menu"},
        {"only blanks", " \r\n\t ", ""},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(titleOfPage(row.page), row.title);
    }
}

} // namespace
