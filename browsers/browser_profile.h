#pragma once
// A browser profile whose bookmarks can be read: which kind of browser keeps it,
// a name to show, and its directory.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "browser_bookmarks.h"

enum class BrowserKind { Firefox, Chromium };

// "firefox" or "chromium", as the command line spells them.
std::string_view kindName(BrowserKind kind);
std::optional<BrowserKind> kindNamed(std::string_view name);

struct BrowserProfile {
    BrowserKind kind = BrowserKind::Firefox;
    // "Firefox: default-release", "Google Chrome: Person 1".
    std::string name;
    std::filesystem::path dir;

    // places.sqlite for Firefox, Bookmarks for the Chromium family.
    std::filesystem::path bookmarksFile() const;
};

// The profile in dir, named after the directory.
BrowserProfile profileAt(BrowserKind kind, const std::filesystem::path& dir);

// Reads the profile's bookmark file, touching nothing of it.
BrowserRead readProfile(const BrowserProfile& profile);
