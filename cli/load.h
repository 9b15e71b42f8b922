#pragma once
// Loading and saving for the command line, with one error line per failure.

#include <string>
#include <vector>

#include "bookmarks/trellis_doc.h"

namespace cli {

// Loads each file into doc in turn, as File Open does; false at the first
// failure, after printing "trellis-cli: cannot open 'PATH': REASON".
bool loadAll(CTrellisDoc& doc, const std::vector<std::string>& files);
// Loads file into doc when it exists; a file not there yet starts a new collection.
bool loadIfPresent(CTrellisDoc& doc, const std::string& file);
// Saves doc to path atomically; false after printing
// "trellis-cli: cannot save 'PATH': REASON".
bool save(CTrellisDoc& doc, const std::string& path);

// "1 link", "2 links".
std::string counted(std::size_t count, const std::string& noun);

} // namespace cli
