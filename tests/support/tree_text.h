#pragma once
// The whole tree as one string, so a test compares all of it in one assertion:
// one line per topic ("title @date") and link ("title <url> @date"), two spaces
// per level, subtopics before links. number names the integer attribute shown
// after "@".

#include <string>

#include "bookmarks/trellis_doc.h"

std::string treeText(CTrellisDoc& doc, const char* number = "addDate");
// Reads text (a whole bookmark file) into doc.
void loadText(CTrellisDoc& doc, const std::string& text);
// What the writer makes of doc.
std::string savedText(CTrellisDoc& doc);
