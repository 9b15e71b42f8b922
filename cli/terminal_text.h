#pragma once
// Text from a file or a server made safe to print on a terminal: nothing in it
// can move the cursor, set colours or the window title, ring the bell or
// overwrite what is already on the screen.

#include <string>
#include <string_view>

namespace cli {

// text with each control character as a space: C0 controls, DEL, and C1
// controls both as UTF-8 (U+0080 to U+009F) and as single bytes 0x80 to 0x9F
// outside a UTF-8 sequence, which terminals in an 8-bit mode obey. Every other
// byte stays as it is.
std::string terminalText(std::string_view text);
// Appends terminalText(text) to out.
void appendTerminalText(std::string& out, std::string_view text);
// text whose line ends are its own, kept, with each line made safe as above.
std::string terminalLines(std::string_view text);

} // namespace cli
