#pragma once
// Titles as the bookmark file reader keeps them.

#include <string>

// text with the seven characters that file names cannot hold replaced: '"' by
// an apostrophe, '\', '/', '|', ':', '*' and '?' by a space. Titles become file
// names when the collection is exported.
std::string cleanTitle(std::string text);
