#pragma once
// A whole file read into memory, with the system's reason when it cannot be.

#include <filesystem>
#include <string>

#include "platform/file_error.h"

// The bytes of file into content; an error naming file otherwise.
FileResult readWholeFile(const std::filesystem::path& file, std::string& content);
