#pragma once
// Importing browser profiles into the collection: each profile is read whole
// into plain values first, and only a profile read without error is brought in.

#include <optional>
#include <vector>

#include "browser_profile.h"
#include "into_collection.h"

// One profile read, ready to be brought in (or not, when error is set).
struct ProfileRead {
    BrowserProfile profile;
    BrowserRead read;
};

// What importing one profile did: what it added, or why nothing.
struct BrowserImportResult {
    BrowserProfile profile;
    AddedCounts added;
    std::optional<FileError> error;
};

std::vector<ProfileRead> readProfiles(const std::vector<BrowserProfile>& profiles);
// Brings what was read into doc; a profile that could not be read adds nothing.
BrowserImportResult importProfile(BookmarkCollection& doc, const ProfileRead& profile);
