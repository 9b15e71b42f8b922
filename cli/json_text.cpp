#include "json_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "ascii_scan.h"

namespace cli {
namespace {

using nlohmann::json;

std::string dump(std::string_view text, json::error_handler_t onInvalidUtf8)
{
    return json(text).dump(-1, ' ', false, onInvalidUtf8);
}

// Replacing an invalid byte writes U+FFFD and ignoring it writes nothing, so
// the two differ exactly when text is not UTF-8. The second dump is needed
// only when a U+FFFD was written.
bool isUtf8(std::string_view text, const std::string& replaced)
{
    return replaced.find("\xEF\xBF\xBD") == std::string::npos || replaced == dump(text, json::error_handler_t::ignore);
}

// nlohmann writes DEL and the C1 controls as they are. Outside its strings a
// dump holds ASCII only, and 0xC2 is never a continuation byte, so each such
// byte or pair found is a control character inside a string.
std::string escapeControls(const std::string& dumped)
{
    std::string escaped;
    escaped.reserve(dumped.size());
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        const auto byte = static_cast<unsigned char>(dumped[i]);
        const auto next = i + 1 < dumped.size() ? static_cast<unsigned char>(dumped[i + 1]) : 0;
        const int control = byte == 0x7F ? 0x7F : byte == 0xC2 && next >= 0x80 && next <= 0x9F ? next : -1;
        if (control < 0) {
            escaped += dumped[i];
            continue;
        }
        char code[7];
        std::snprintf(code, sizeof code, "\\u%04x", control);
        escaped += code;
        i += control == 0x7F ? 0 : 1;
    }
    return escaped;
}

std::string base64(std::string_view bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            encoded += j <= count ? digits[(group >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return encoded;
}

// Whether text stands in a JSON string as it is: printable ASCII without '"'
// or '\\', as nearly every title and URL is. Such text needs no library.
bool plainJson(std::string_view text)
{
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8)
        if (!plainJson8(text.data() + i))
            return false;
    for (; i < text.size(); ++i)
        if (const auto byte = static_cast<unsigned char>(text[i]); byte < 0x20 || byte > 0x7E || byte == '"' || byte == '\\')
            return false;
    return true;
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string quoted;
    appendJsonString(quoted, text);
    return quoted;
}

std::string jsonTextMember(std::string_view key, std::string_view text)
{
    std::string member;
    appendJsonTextMember(member, key, text);
    return member;
}

void appendJsonString(std::string& out, std::string_view text)
{
    if (plainJson(text))
        out.append(1, '"').append(text).append(1, '"');
    else
        out += escapeControls(dump(text, json::error_handler_t::replace));
}

void appendJsonTextMember(std::string& out, std::string_view key, std::string_view text)
{
    out.append(1, '"').append(key).append("\":");
    if (plainJson(text)) {
        out.append(1, '"').append(text).append(1, '"');
        return;
    }
    const std::string replaced = dump(text, json::error_handler_t::replace);
    out += escapeControls(replaced);
    if (!isUtf8(text, replaced))
        out.append(",\"").append(key).append("Bytes\":\"").append(base64(text)).append(1, '"');
}

} // namespace cli
