#pragma once
// Finding the browser profiles of the user whose home directory is given:
//   Firefox from profiles.ini in ~/.mozilla/firefox, and in the Flatpak
//   (~/.var/app/org.mozilla.firefox/.mozilla/firefox) and Snap
//   (~/snap/firefox/common/.mozilla/firefox) installs;
//   the Chromium family from ~/.config/<browser>/, profiles "Default" and
//   "Profile N", named as the browser's "Local State" file names them.
// A profile is found only when its bookmark file is there.

#include <filesystem>
#include <vector>

#include "browser_profile.h"

// Firefox first, then the Chromium family, each in the order above.
std::vector<BrowserProfile> findProfiles(const std::filesystem::path& home);
