#pragma once
// Reading a Firefox profile's places database without disturbing the browser:
// the database and its journal files are copied aside, and the copy is read and
// removed. Folders and bookmarks come from moz_bookmarks joined with moz_places;
// the roots become top-level folders named as Firefox names them, the tags root
// and separators are left out.

#include <filesystem>

#include "browser_bookmarks.h"

BrowserRead readFirefoxBookmarks(const std::filesystem::path& placesFile);
