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

// The reason of a save refused because another program changed the file.
inline constexpr const char* changedOnDisk = "changed by another program since it was read";
