#pragma once
// What the panes are given besides the document.

#include <functional>

#include <QString>

class EditStack;
class SessionChecks;
class UrlOpener;
class UserInterface;

struct ViewServices {
    // Every change goes through it, as one undoable step.
    EditStack& edits;
    // Opens links in the desktop's browser.
    UrlOpener& urls;
    // Message boxes.
    UserInterface& ui;
    // The checks of many links, and what every check of the session found.
    SessionChecks& checks;
    // Says something in the status bar for a while.
    std::function<void(const QString&)> say;
};
