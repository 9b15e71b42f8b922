#pragma once
// Saving that never leaves a half-written file in place of a good one.

#include <filesystem>
#include <functional>
#include <ostream>

#include "file_error.h"
#include "file_stamp.h"

// Writes a new file beside path through write(), flushes it to disk and renames
// it over path only when every byte arrived. On any failure the old file is
// untouched, the temporary is removed and the reason is returned.
// A symbolic link at path is followed, so the link stays and its target is replaced.
// With unchangedSince, a file at path must still have that stamp right before
// it is replaced; one changed meanwhile is left as it is, and the reason is
// changedOnDisk. saved, when given, receives the stamp of the new file, or
// nothing when that could not be taken.
FileResult saveAtomically(const std::filesystem::path& path,
                          const std::function<void(std::ostream&)>& write,
                          const std::optional<FileStamp>& unchangedSince = std::nullopt,
                          std::optional<FileStamp>* saved = nullptr);
