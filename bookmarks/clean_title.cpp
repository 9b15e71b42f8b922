/*
 * Maps titles byte by byte through a fixed table, and for page titles also joins blank runs into
 * single spaces.
 */
#include "clean_title.h"

#include <array>

#include "bookmarks/file_safe.h"

void cleanTitleInPlace(std::string& text)
{
    static constexpr auto replacement = [] {
        std::array<char, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[c] = static_cast<char>(c);
        table['"'] = '\'';
        for (unsigned char c : {'\\', '/', '|', ':', '*', '?'})
            table[c] = ' ';
        return table;
    }();
    // The unsigned cast sends bytes above 127 to table entries 128 to 255 instead of negative
    // indexes.
    for (char& c : text)
        c = replacement[static_cast<unsigned char>(c)];
}

std::string cleanTitle(std::string text)
{
    cleanTitleInPlace(text);
    return text;
}

std::string titleOfPage(std::string_view pageTitle)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; };
    std::string title;
    title.reserve(pageTitle.size());
    bool gap = false;
    for (char c : cleanTitle(fileSafeTitle(std::string(pageTitle)))) {
        if (blank(c)) {
            // A gap is only noted once something was written, so leading blanks vanish and
            // trailing ones never emit a space: "  a \n b " becomes "a b".
            gap = !title.empty();
            continue;
        }
        if (gap)
            title += ' ';
        gap = false;
        title += c;
    }
    return title;
}
