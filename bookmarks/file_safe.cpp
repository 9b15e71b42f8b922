/*
 * Prepares outside text for one line of a bookmark file without escaping: a title is cut and
 * blanked, while a URL keeps its meaning through percent-encoding and is copied unchanged when no
 * byte needs it.
 */
#include "file_safe.h"

#include <algorithm>

namespace {

bool breaksLine(char c)
{
    return c == '\n' || c == '\r';
}

bool isEncodedInUrl(char c)
{
    return c == '\0' || c == '"' || c == '<' || c == '>';
}

} // namespace

std::string fileSafeTitle(std::string title)
{
    const std::size_t cut = title.find('<');
    if (cut != std::string::npos)
        title.resize(cut);
    for (char& c : title)
        if (breaksLine(c) || c == '\0')
            c = ' ';
    if (cut != std::string::npos)
        title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

std::string fileSafeUrl(std::string_view url)
{
    // Nearly every address is safe already, and is then copied at once.
    if (std::ranges::none_of(url, [](char c) { return breaksLine(c) || isEncodedInUrl(c); }))
        return std::string(url);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string safe;
    safe.reserve(url.size());
    for (char c : url) {
        if (breaksLine(c)) {
            safe += ' ';
        } else if (isEncodedInUrl(c)) {
            const auto byte = static_cast<unsigned char>(c);
            safe += '%';
            // The high nibble, then the low one: '"' (0x22) becomes "%22".
            safe += hex[byte >> 4];
            safe += hex[byte & 0xf];
        } else {
            safe += c;
        }
    }
    return safe;
}
