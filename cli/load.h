#pragma once
// Loading and saving for the command line, with one error line per failure.

#include <string>
#include <vector>

#include "bookmarks/trellis_doc.h"

namespace cli {

// Loads each file into doc in turn, as File Open does; false at the first
// failure, after printing "trellis-cli: cannot open 'PATH': REASON".
bool loadAll(CTrellisDoc& doc, const std::vector<std::string>& files);
// Saves doc to path atomically; false after printing
// "trellis-cli: cannot save 'PATH': REASON".
bool save(CTrellisDoc& doc, const std::string& path);

} // namespace cli
