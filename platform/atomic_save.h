#pragma once
// Saving that never leaves a half-written file in place of a good one.

#include <filesystem>
#include <functional>
#include <ostream>

#include "file_error.h"

// Writes a new file beside path through write(), flushes it to disk and renames
// it over path only when every byte arrived. On any failure the old file is
// untouched, the temporary is removed and the reason is returned.
// A symbolic link at path is followed, so the link stays and its target is replaced.
FileResult saveAtomically(const std::filesystem::path& path,
                          const std::function<void(std::ostream&)>& write);
