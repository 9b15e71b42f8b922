#pragma once
// The window's resources as tables: the main menu, the accelerator keys, the
// toolbar and the string table of status-bar prompts and tooltips.

#include <span>

#include "platform/command_target.h"

// A separator wherever a command id is 0.
constexpr CommandId SEPARATOR = 0;

struct MenuItem {
    const char* text;
    CommandId id;
};

struct Popup {
    const char* text;
    std::span<const MenuItem> items;
};

struct Accelerator {
    const char* keys; // in QKeySequence's portable text form
    CommandId id;
};

struct CommandString {
    CommandId id;
    // The status-bar prompt, then after a line feed the tooltip, if any.
    const char* text;
};

std::span<const Popup> mainMenu();
std::span<const Accelerator> accelerators();
// Left to right.
std::span<const CommandId> toolbarButtons();
std::span<const CommandString> commandStrings();
// The context menus of the two panes; each item goes to its pane.
std::span<const MenuItem> treeContextMenu();
std::span<const MenuItem> listContextMenu();
// The toolbar icon of id, as a resource path; null for commands without one.
const char* iconOf(CommandId id);

// The application icon, as a resource path.
constexpr const char* APP_ICON = ":/icons/trellis.svg";

// How many recent files the File menu shows.
constexpr int RECENT_FILE_COUNT = 6;
