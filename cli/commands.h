#pragma once
// The subcommands of trellis-cli. Each adds itself to the app; the callback it
// installs sets the exit code through `exitCode`.

#include <CLI/CLI.hpp>

namespace cli {

// Exit codes.
constexpr int ok = 0;
constexpr int usage = 1;
// A file could not be opened or saved.
constexpr int cannotOpen = 2;
// A checked link's page could not be fetched.
constexpr int notAvailable = 3;
// A directory or shortcut file of an export could not be written.
constexpr int notWritten = 4;

void addShowCommand(CLI::App& app, int& exitCode);
void addMergeCommand(CLI::App& app, int& exitCode);
void addCheckUrlCommand(CLI::App& app, int& exitCode);
void addCheckCommand(CLI::App& app, int& exitCode);
// import-favorites, export-favorites and sync.
void addFavoritesCommands(CLI::App& app, int& exitCode);
// browsers and import-browser.
void addBrowserCommands(CLI::App& app, int& exitCode);

} // namespace cli
