#pragma once
// Loading and saving for the command line, with one error line per failure.

#include <filesystem>
#include <string>
#include <vector>

#include "bookmarks/trellis_doc.h"

namespace cli {

// Prints "trellis-cli: cannot open 'PATH': REASON" on stderr.
void reportCannotOpen(const FileError& error);

// Loads each file into doc in turn, as File Open does; false at the first failure.
bool loadAll(CTrellisDoc& doc, const std::vector<std::string>& files);
// Saves doc to path atomically; false (and the error printed) on failure.
bool save(CTrellisDoc& doc, const std::string& path);

} // namespace cli
