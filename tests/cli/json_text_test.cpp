#include <gtest/gtest.h>

#include "cli/json_text.h"

namespace {

// Each character that JSON or a terminal needs escaped, at every place of a
// text longer than two of the words the plain-text scan passes over at once,
// is written escaped; text that needs nothing is written as it is.
TEST(JsonText, EveryCharacterIsEscapedAsJsonNeedsWhereverItStands)
{
    const std::string plain = "abcdefghijklmnopqrstu";
    const struct {
        const char* name;
        std::string bytes;
        std::string written;
    } rows[] = {
        {"quote", "\"", "\\\""},           {"backslash", "\\", "\\\\"},       {"NUL", std::string(1, '\0'), "\\u0000"},
        {"tab", "\t", "\\t"},              {"ESC", "\x1B", "\\u001b"},        {"DEL", "\x7F", "\\u007f"},
        {"C1 as UTF-8", "\xC2\x9B", "\\u009b"}, {"e acute", "\xC3\xA9", "\xC3\xA9"}, {"tilde", "~", "~"},
        {"slash", "/", "/"},               {"invalid byte", "\xFF", "\xEF\xBF\xBD"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            SCOPED_TRACE(at);
            const std::string text = plain.substr(0, at) + row.bytes + plain.substr(at);
            EXPECT_EQ(cli::jsonString(text), '"' + plain.substr(0, at) + row.written + plain.substr(at) + '"');
        }
    }
}

TEST(JsonText, AMemberThatIsNotUtf8CarriesItsBytes)
{
    EXPECT_EQ(cli::jsonTextMember("title", "plain"), R"("title":"plain")");
    EXPECT_EQ(cli::jsonTextMember("title", "\xC3\xA9t\xC3\xA9"), "\"title\":\"\xC3\xA9t\xC3\xA9\"");
    EXPECT_EQ(cli::jsonTextMember("title", "caf\xE9"), "\"title\":\"caf\xEF\xBF\xBD\",\"titleBytes\":\"Y2Fm6Q==\"");
}

} // namespace
