#pragma once
// The command line's way of telling the user: each message on stderr, no cursor.

#include <iostream>

#include "platform/user_interface.h"
#include "terminal_text.h"

namespace cli {

class StderrUserInterface final : public UserInterface {
public:
    // Paths and titles in messages come from files: they are made safe for the terminal.
    void MessageBox(const std::string& text, unsigned) override { std::cerr << terminalLines(text) << "\n"; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

} // namespace cli
