#pragma once
// The command line's way of telling the user: each message on stderr, no cursor.

#include <iostream>

#include "platform/user_interface.h"

namespace cli {

class StderrUserInterface final : public UserInterface {
public:
    void MessageBox(const std::string& text, unsigned) override { std::cerr << text << "\n"; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

} // namespace cli
