#include <gtest/gtest.h>

#include "cli/terminal_text.h"

namespace {

// Each control character, at every place of a text longer than two of the
// words the scan passes over at once, becomes one space; nothing else changes.
TEST(TerminalText, EveryControlBecomesASpaceWhereverItStands)
{
    const std::string plain = "abcdefghijklmnopqrstu";
    const struct {
        const char* name;
        std::string bytes;
        bool control;
    } rows[] = {
        {"NUL", std::string(1, '\0'), true}, {"ESC", "\x1B", true},       {"US", "\x1F", true},
        {"DEL", "\x7F", true},               {"lone C1 byte", "\x9B", true}, {"C1 as UTF-8", "\xC2\x9B", true},
        {"space", " ", false},               {"tilde", "~", false},        {"e acute", "\xC3\xA9", false},
        {"CJK", "\xE6\x97\xA5", false},      {"NBSP", "\xC2\xA0", false},  {"invalid lead", "\xFF", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            SCOPED_TRACE(at);
            const std::string text = plain.substr(0, at) + row.bytes + plain.substr(at);
            const std::string expected = row.control ? plain.substr(0, at) + " " + plain.substr(at) : text;
            EXPECT_EQ(cli::terminalText(text), expected);
        }
    }
}

} // namespace
