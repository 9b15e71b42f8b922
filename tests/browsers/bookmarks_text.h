#pragma once
// What a reader read, as one string: a line per item ("title @date" for a
// folder, "title <url> @date" for a link), two spaces per level.

#include <string>

#include "browsers/browser_bookmarks.h"

std::string bookmarksText(const BrowserBookmarks& bookmarks);
