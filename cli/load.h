#pragma once
// Loading and saving for the command line, with one error line per failure.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bookmarks/trellis_doc.h"

namespace cli {

// The files loaded, each with its stamp as it was read, so that one another
// program changed meanwhile is not saved over.
using LoadedFiles = std::vector<std::pair<std::filesystem::path, FileStamp>>;

// Loads each file into doc in turn, as File Open does, and adds it to loaded
// when given; false at the first failure, after printing
// "trellis-cli: cannot open 'PATH': REASON".
bool loadAll(CTrellisDoc& doc, const std::vector<std::string>& files, LoadedFiles* loaded = nullptr);
// Loads file into doc when it exists; a file not there yet starts a new collection.
bool loadIfPresent(CTrellisDoc& doc, const std::string& file, LoadedFiles* loaded = nullptr);
// Saves doc to path atomically; false after printing
// "trellis-cli: cannot save 'PATH': REASON". A path among the loaded files
// that changed since it was read is left as it is.
bool save(CTrellisDoc& doc, const std::string& path, const LoadedFiles& loaded = {});

// "1 link", "2 links".
std::string counted(std::size_t count, const std::string& noun);

} // namespace cli
