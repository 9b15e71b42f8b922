/*
 * Tests findProfiles, which lists the browser profiles under a home directory, and the
 * BrowserProfile helpers. The listed helper prints each profile as its kind, display name and
 * directory relative to home, so a whole result can be compared as one string. The main test
 * builds regular, Flatpak and Snap Firefox installs and several Chromium-family config directories
 * in a temporary home. It then checks which profiles are found, in what order and under what
 * names.
 */
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "browsers/find_profiles.h"
#include "profile_fixtures.h"

namespace {

std::string listed(const std::vector<BrowserProfile>& profiles, const std::filesystem::path& home)
{
    std::string text;
    for (const BrowserProfile& profile : profiles)
        text += std::string(kindName(profile.kind)) + " | " + profile.name + " | " +
                std::filesystem::relative(profile.dir, home).string() + "\n";
    return text;
}

TEST(FindProfiles, FirefoxInstallsThenTheChromiumFamilyWithTheirNames)
{
    TempDir home;
    const std::filesystem::path elsewhere = home.path / "elsewhere";
    // This profiles.ini has a relative profile with places.sqlite, a relative one whose directory
    // gets no places.sqlite, and an absolute one outside the Firefox directory. gone is not
    // listed, and the Install and General sections don't become profiles.
    home.write(".mozilla/firefox/profiles.ini",
               "[Install4F96D1932A9F858E]\r\nDefault=b.default-release\r\n\r\n"
               "[Profile1]\r\nName=default-release\r\nIsRelative=1\r\nPath=b.default-release\r\n\r\n"
               "[Profile0]\r\nName=gone\r\nIsRelative=1\r\nPath=a.gone\r\n\r\n"
               "[Profile2]\r\nName=work\r\nIsRelative=0\r\nPath=" + elsewhere.string() + "\r\n\r\n"
               "[General]\r\nStartWithLastProfile=1\r\n");
    home.write(".mozilla/firefox/b.default-release/places.sqlite", "");
    home.write("elsewhere/places.sqlite", "");
    // The Flatpak file uses bare \n line ends and has no IsRelative line; its Path is still read
    // relative to its own directory.
    home.write(".var/app/org.mozilla.firefox/.mozilla/firefox/profiles.ini", "[Profile0]\nName=flat\nPath=f\n");
    home.write(".var/app/org.mozilla.firefox/.mozilla/firefox/f/places.sqlite", "");
    // With no Name line, the Snap profile is listed under its Path.
    home.write("snap/firefox/common/.mozilla/firefox/profiles.ini", "[Profile0]\nPath=s.snapped\n");
    home.write("snap/firefox/common/.mozilla/firefox/s.snapped/places.sqlite", "");

    // Local State gives Profile 10 the display name Work; the other directories are listed under
    // their own names.
    home.write(".config/chromium/Local State", R"({"profile":{"info_cache":{"Profile 10":{"name":"Work"}}}})");
    // Guest Profile, System Profile and Profile x all have a Bookmarks file but are not listed.
    // Default comes first, then Profile directories by number, so Profile 2 precedes Profile 10.
    for (const char* dir : {"Profile 10", "Profile 2", "Default", "Guest Profile", "System Profile", "Profile x"})
        home.write(std::string(".config/chromium/") + dir + "/Bookmarks", "{}");
    home.write(".config/chromium/Profile 3/Preferences", "{}"); // no bookmarks
    // A Local State that isn't JSON doesn't stop Default from being found under its directory
    // name.
    home.write(".config/google-chrome/Local State", "not JSON");
    home.write(".config/google-chrome/Default/Bookmarks", "{}");
    home.write(".config/BraveSoftware/Brave-Browser/Default/Bookmarks", "{}");
    home.write(".config/vivaldi/Default/Bookmarks", "{}");
    home.write(".config/microsoft-edge/Profile 1/Bookmarks", "{}");

    // All Firefox installs come first, then the Chromium family in this order: Chromium, Google
    // Chrome, Brave, Vivaldi, Microsoft Edge.
    EXPECT_EQ(listed(findProfiles(home.path), home.path),
              "firefox | Firefox: default-release | .mozilla/firefox/b.default-release\n"
              "firefox | Firefox: work | elsewhere\n"
              "firefox | Firefox (Flatpak): flat | .var/app/org.mozilla.firefox/.mozilla/firefox/f\n"
              "firefox | Firefox (Snap): s.snapped | snap/firefox/common/.mozilla/firefox/s.snapped\n"
              "chromium | Chromium: Default | .config/chromium/Default\n"
              "chromium | Chromium: Profile 2 | .config/chromium/Profile 2\n"
              "chromium | Chromium: Work | .config/chromium/Profile 10\n"
              "chromium | Google Chrome: Default | .config/google-chrome/Default\n"
              "chromium | Brave: Default | .config/BraveSoftware/Brave-Browser/Default\n"
              "chromium | Vivaldi: Default | .config/vivaldi/Default\n"
              "chromium | Microsoft Edge: Profile 1 | .config/microsoft-edge/Profile 1\n");
}

TEST(FindProfiles, AnEmptyHomeHasNone)
{
    TempDir home;
    EXPECT_TRUE(findProfiles(home.path).empty());
    // A home that doesn't exist gives an empty list.
    EXPECT_TRUE(findProfiles(home.path / "missing").empty());
}

TEST(BrowserProfile, ANamedDirectoryAndItsKind)
{
    // The trailing slash is ignored, and the name is the last directory component.
    const BrowserProfile profile = profileAt(BrowserKind::Chromium, "/home/u/.config/chromium/Default/");
    EXPECT_EQ(profile.name, "Default");
    EXPECT_EQ(profile.bookmarksFile(), "/home/u/.config/chromium/Default/Bookmarks");
    // A Firefox profile's bookmarks file is places.sqlite; a Chromium profile's is Bookmarks.
    EXPECT_EQ(profileAt(BrowserKind::Firefox, "p").bookmarksFile(), "p/places.sqlite");
    EXPECT_EQ(kindNamed("firefox"), BrowserKind::Firefox);
    EXPECT_EQ(kindNamed("chromium"), BrowserKind::Chromium);
    // Chrome, a browser name but not one of the two kind names, gives nullopt.
    EXPECT_EQ(kindNamed("Chrome"), std::nullopt);
}

} // namespace
