#pragma once
// Reading a Firefox profile's places database without disturbing the browser:
// the database is read where it is, read-only, or, when a write-ahead log or a
// journal stands beside it (a running or interrupted browser), copied aside
// with them and the copy read and removed. Folders and bookmarks come from
// moz_bookmarks joined with moz_places; the roots become top-level folders named
// as Firefox names them, the tags root and separators are left out.

#include <filesystem>

#include "browser_bookmarks.h"

BrowserRead readFirefoxBookmarks(const std::filesystem::path& placesFile);
