/*
 * Converts between byte strings and wide strings one character at a time, each byte as its own
 * code point 0 to 255.
 */
#include "shell_types.h"

std::wstring AnsiToWide(std::string_view ansi)
{
    std::wstring wide(ansi.size(), L'\0');
    for (std::size_t i = 0; i < ansi.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(ansi[i]));
    return wide;
}

std::string WideToAnsi(std::wstring_view wide)
{
    std::string ansi(wide.size(), '\0');
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const auto c = static_cast<unsigned long>(wide[i]);
        // Wider characters become '?'.
        ansi[i] = c < 256 ? static_cast<char>(c) : '?';
    }
    return ansi;
}
