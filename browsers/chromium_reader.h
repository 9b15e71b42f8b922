#pragma once
// Reading the "Bookmarks" file of a Chromium-family profile (Chromium, Chrome,
// Brave, Vivaldi, Edge): JSON whose roots bookmark_bar, other and synced become
// top-level folders, named as the file names them. The file is only read.

#include <filesystem>
#include <string>
#include <string_view>

#include "browser_bookmarks.h"

BrowserRead readChromiumBookmarks(const std::filesystem::path& file);
// The same over the file's bytes; errors name file.
BrowserRead parseChromiumBookmarks(std::string_view json, const std::string& file);
