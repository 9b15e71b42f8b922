#pragma once
// Case changes of ASCII letters only: protocol words, tags and host names are
// ASCII, and every other byte must stay as it is.

#include <string>
#include <string_view>

inline std::string asciiLowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

inline std::string asciiUpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}
