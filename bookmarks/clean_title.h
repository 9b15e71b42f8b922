#pragma once
// The titles the collection keeps: free of the characters that cannot stand in
// a file name, since titles become file names when the collection is exported.

#include <string>
#include <string_view>

// text with '"' turned into '\'' and each of \ / | : * ? into a space; the
// length stays and no other byte changes.
std::string cleanTitle(std::string text);
// The same, in place.
void cleanTitleInPlace(std::string& text);
// A page's title as a bookmark keeps it: up to its first '<', as a bookmark file
// can hold it, cleaned as above and put on one line, each run of spaces and
// control characters (line breaks among them, and the spaces cleaning made) one
// space, and none at either end.
std::string titleOfPage(std::string_view pageTitle);
