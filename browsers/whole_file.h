#pragma once
// A whole file read into memory, with the system's reason when it cannot be.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/file_error.h"

// The files of a browser profile that are read whole (bookmarks, settings) are
// refused beyond this size, so that a stray huge file costs no memory: 100,000
// bookmarks take about 20 MiB.
constexpr std::size_t MAX_WHOLE_FILE_SIZE = std::size_t(64) << 20;

// The bytes of file into content; an error naming file otherwise, also when it
// holds more than MAX_WHOLE_FILE_SIZE bytes.
FileResult readWholeFile(const std::filesystem::path& file, std::string& content);
