#pragma once
// A user interface that shows nothing and keeps everything it was asked to show.

#include <ostream>
#include <string>
#include <vector>

#include "platform/user_interface.h"

struct RecordingUserInterface final : UserInterface {
    struct Message {
        std::string text;
        unsigned style;
        bool operator==(const Message&) const = default;
        friend void PrintTo(const Message& m, std::ostream* out) { *out << "{\"" << m.text << "\", " << m.style << "}"; }
    };

    void MessageBox(const std::string& text, unsigned style) override { messages.push_back({text, style}); }
    void BeginWaitCursor() override { ++waitCursors, ++waiting; }
    void EndWaitCursor() override { --waiting; }

    // The texts of the messages, in order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const Message& message : messages)
            all.push_back(message.text);
        return all;
    }

    std::vector<Message> messages;
    // Wait cursors begun, and begun but not yet ended.
    int waitCursors = 0;
    int waiting = 0;
};
