#pragma once
// The titles the collection keeps: free of the characters that cannot stand in
// a file name, since titles become file names when the collection is exported.

#include <string>

// text with '"' turned into '\'' and each of \ / | : * ? into a space; the
// length stays and no other byte changes.
std::string cleanTitle(std::string text);
// The same, in place.
void cleanTitleInPlace(std::string& text);
