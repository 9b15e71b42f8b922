#pragma once
// The whole tree as one string, so a test compares all of it in one assertion:
// one line per topic ("title @date") and link ("title <url> @date"), two spaces
// per level, subtopics before links. number names the integer attribute shown
// after "@".

#include <string>

#include "bookmarks/bookmark_collection.h"

std::string treeText(BookmarkCollection& collection, const char* number = "addDate");
// Reads text (a whole bookmark file) into collection.
void loadText(BookmarkCollection& collection, const std::string& text);
// What the writer makes of collection.
std::string savedText(BookmarkCollection& collection);
