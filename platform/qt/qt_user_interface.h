#pragma once
// The program's messages as message boxes (caption "Trellis") and its wait
// cursor as the application's override cursor.

#include "platform/user_interface.h"

class QtUserInterface final : public UserInterface {
public:
    // A modal box over the active window: style Exclamation is a warning box,
    // Stop a critical one. The text is shown decoded as UTF-8.
    void MessageBox(const std::string& text, unsigned style) override;
    // Nests: the cursor returns to normal at the last End.
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
};
