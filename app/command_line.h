#pragma once
// What the command line asks for: a bookmark file to open at start, and the
// Favorites folder to use for this run.

#include <filesystem>
#include <optional>

#include <QStringList>

struct CommandLineInfo {
    std::optional<std::filesystem::path> file{};
    std::optional<std::filesystem::path> favorites{};
};

// --help, --version and a wrong command line print their text and end the program.
CommandLineInfo ParseCommandLine(const QStringList& arguments);
