#include "json_text.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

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

} // namespace

std::string jsonString(std::string_view text)
{
    return dump(text, json::error_handler_t::replace);
}

std::string jsonTextMember(std::string_view key, std::string_view text)
{
    const std::string value = jsonString(text);
    std::string member = '"' + std::string(key) + "\":" + value;
    if (!isUtf8(text, value))
        member += ",\"" + std::string(key) + "Bytes\":\"" + base64(text) + '"';
    return member;
}

} // namespace cli
