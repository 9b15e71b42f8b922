/*
 * Replaces control characters with spaces so that text can be printed on a terminal.
 * appendTerminalText skips printable ASCII eight bytes at a time and measures every other
 * character with utf8Length. It asks isControl about each one and copies the bytes between
 * controls in whole runs. terminalLines applies it to each line apart, so the newlines survive.
 */
#include "terminal_text.h"

#include <algorithm>

#include "ascii_scan.h"

namespace cli {
namespace {

// Length of the well-formed UTF-8 sequence at the start of text, 0 if there is none.
std::size_t utf8Length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // A lead below 0xC2, such as a continuation byte or an overlong 0xC0 or 0xC1, starts no
    // sequence.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // No overlong forms, surrogates or code points above U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) || (lead == 0xF0 && byte(1) < 0x90) ||
        (lead == 0xF4 && byte(1) > 0x8F))
        return 0;
    return length;
}

bool isControl(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 2)
        return lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
    return character.size() == 1 && (lead < 0x20 || lead == 0x7F || (lead >= 0x80 && lead <= 0x9F));
}

} // namespace

std::string terminalText(std::string_view text)
{
    std::string safe;
    appendTerminalText(safe, text);
    return safe;
}

// Runs of safe bytes are copied whole; only a control character breaks them.
void appendTerminalText(std::string& out, std::string_view text)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i + 8 <= text.size() && printableAscii8(text.data() + i)) {
            i += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            ++i;
            continue;
        }
        // A byte that starts no well-formed sequence counts alone: a lone 0x9B is a control, while
        // E2 82 AC stays whole in the run.
        const std::size_t length = byte < 0x80 ? 1 : std::max<std::size_t>(utf8Length(text.substr(i)), 1);
        if (isControl(text.substr(i, length))) {
            out.append(text.substr(run, i - run)).push_back(' ');
            run = i + length;
        }
        i += length;
    }
    out.append(text.substr(run));
}

std::string terminalLines(std::string_view text)
{
    std::string safe;
    // start may equal the size, so text ending in a newline still gets a final empty pass.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        appendTerminalText(safe, text.substr(start, end - start));
        if (end < text.size())
            safe += '\n';
        start = end + 1;
    }
    return safe;
}

} // namespace cli
