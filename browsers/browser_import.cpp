/*
 * Reads every profile into plain values first, keeping each read with its profile. Then each read
 * is brought into the collection separately, and a failed read adds nothing.
 */
#include "browser_import.h"

std::vector<ProfileRead> readProfiles(const std::vector<BrowserProfile>& profiles)
{
    std::vector<ProfileRead> reads;
    reads.reserve(profiles.size());
    for (const BrowserProfile& profile : profiles)
        reads.push_back({profile, readProfile(profile)});
    return reads;
}

BrowserImportResult importProfile(BookmarkCollection& doc, const ProfileRead& profile)
{
    if (profile.read.error)
        return {profile.profile, {}, profile.read.error};
    return {profile.profile, addToCollection(doc, profile.read.bookmarks), std::nullopt};
}
