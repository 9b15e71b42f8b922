#pragma once
// Byte text as JSON, through nlohmann::json. Titles and URLs are bytes in no
// particular encoding; JSON is UTF-8.

#include <string>
#include <string_view>

namespace cli {

// text as a JSON string: well-formed UTF-8 as it is, each byte that is not
// part of a well-formed sequence as U+FFFD, and every control character
// escaped, DEL and the C1 ones (U+0080 to U+009F) among them, so that the JSON
// cannot drive a terminal it is shown on.
std::string jsonString(std::string_view text);
// "key":jsonString(text), followed by "keyBytes" with the base64 of text when
// text is not UTF-8, so the original bytes can be had back.
std::string jsonTextMember(std::string_view key, std::string_view text);
// The same, appended to out.
void appendJsonString(std::string& out, std::string_view text);
void appendJsonTextMember(std::string& out, std::string_view key, std::string_view text);

} // namespace cli
