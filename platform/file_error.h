#pragma once
// How a failed open or save of a document file is reported: the path and the
// system's reason, for the caller to show in its own words.

#include <optional>
#include <string>

struct FileError {
    std::string path;
    std::string reason;
};

// Empty on success.
using FileResult = std::optional<FileError>;
