#pragma once
// What the program tells or shows the user, as an interface: the window fills it
// with message boxes and the wait cursor, the command line with lines on stderr,
// and tests capture every message instead of blocking on a modal box.

#include <string>

class UserInterface {
public:
    // Message box styles the program uses.
    enum Style : unsigned { Exclamation = 0x00, Stop = 0x10 };

    virtual ~UserInterface() = default;
    // A modal message with an OK button.
    virtual void MessageBox(const std::string& text, unsigned style) = 0;
    // The wait cursor shows from Begin to the matching End.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

// Tells no one: for documents that run without a user, such as in a benchmark.
class SilentUserInterface final : public UserInterface {
public:
    void MessageBox(const std::string&, unsigned) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

// Shows the wait cursor for the lifetime of the object, also when an exception leaves.
class WaitCursor {
public:
    explicit WaitCursor(UserInterface& ui) : m_ui(ui) { m_ui.BeginWaitCursor(); }
    ~WaitCursor() { m_ui.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UserInterface& m_ui;
};
