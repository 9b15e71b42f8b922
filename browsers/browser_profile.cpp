/*
 * Maps browser kinds to and from their command-line names and finds each profile's bookmark file.
 * It also passes reading to the Firefox or Chromium reader, chosen by kind.
 */
#include "browser_profile.h"

#include "chromium_reader.h"
#include "firefox_reader.h"

std::string_view kindName(BrowserKind kind)
{
    return kind == BrowserKind::Firefox ? "firefox" : "chromium";
}

std::optional<BrowserKind> kindNamed(std::string_view name)
{
    // Compares the name with each kind's spelling in turn; a name matching neither gives nothing.
    for (BrowserKind kind : {BrowserKind::Firefox, BrowserKind::Chromium})
        if (kindName(kind) == name)
            return kind;
    return std::nullopt;
}

std::filesystem::path BrowserProfile::bookmarksFile() const
{
    return dir / (kind == BrowserKind::Firefox ? "places.sqlite" : "Bookmarks");
}

BrowserProfile profileAt(BrowserKind kind, const std::filesystem::path& dir)
{
    const std::filesystem::path tidy = dir.lexically_normal();
    // A trailing slash leaves no filename: "/p/Default/" normalizes with an empty filename, so its
    // parent's name, "Default", is used; dir itself is kept as given.
    const std::filesystem::path name = tidy.has_filename() ? tidy.filename() : tidy.parent_path().filename();
    return {kind, name.string(), dir};
}

BrowserRead readProfile(const BrowserProfile& profile)
{
    return profile.kind == BrowserKind::Firefox ? readFirefoxBookmarks(profile.bookmarksFile())
                                                : readChromiumBookmarks(profile.bookmarksFile());
}
