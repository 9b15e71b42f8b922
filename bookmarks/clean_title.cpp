#include "clean_title.h"

#include <array>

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
    for (char& c : text)
        c = replacement[static_cast<unsigned char>(c)];
}

std::string cleanTitle(std::string text)
{
    cleanTitleInPlace(text);
    return text;
}
