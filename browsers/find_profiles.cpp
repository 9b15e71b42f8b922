/*
 * Looks for browser profiles below a home directory. Each Firefox install directory in the table
 * has its profiles.ini parsed. Each Chromium-family directory has its profile directories listed
 * and named from Local State. Every candidate becomes a BrowserProfile labelled "browser: name"
 * and is kept only if its bookmark file is a regular file. A missing directory or unreadable file
 * gives no profiles from that install rather than an error.
 */
#include "find_profiles.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

#include "whole_file.h"

namespace {

namespace fs = std::filesystem;

struct Install {
    const char* directory; // below the home directory
    const char* browser;
};

constexpr Install firefoxInstalls[] = {
    {".mozilla/firefox", "Firefox"},
    {".var/app/org.mozilla.firefox/.mozilla/firefox", "Firefox (Flatpak)"},
    {"snap/firefox/common/.mozilla/firefox", "Firefox (Snap)"},
};

constexpr Install chromiumInstalls[] = {
    {".config/chromium", "Chromium"},
    {".config/google-chrome", "Google Chrome"},
    {".config/BraveSoftware/Brave-Browser", "Brave"},
    {".config/vivaldi", "Vivaldi"},
    {".config/microsoft-edge", "Microsoft Edge"},
};

bool hasBookmarks(const BrowserProfile& profile)
{
    std::error_code ignored;
    // The error code keeps is_regular_file from throwing; a path that cannot be checked counts as
    // having no bookmark file.
    return fs::is_regular_file(profile.bookmarksFile(), ignored);
}

// One [ProfileN] section of profiles.ini.
struct IniProfile {
    std::string name;
    std::string path;
    bool relative = true;
};

// Collects only sections whose header starts with "[Profile"; any other header stops collecting
// until the next profile header, and lines before the first header are ignored.
std::vector<IniProfile> iniProfiles(const std::string& ini)
{
    std::vector<IniProfile> profiles;
    bool inProfile = false;
    std::istringstream lines(ini);
    for (std::string line; std::getline(lines, line);) {
        // Strips a trailing CR so that files with CRLF line ends give the same keys and values.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            inProfile = line.starts_with("[Profile");
            if (inProfile)
                profiles.emplace_back();
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines without '=' or outside a profile section are skipped; a repeated key overwrites
        // the earlier value.
        if (!inProfile || equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        if (key == "Name")
            profiles.back().name = std::move(value);
        else if (key == "Path")
            profiles.back().path = std::move(value);
        else if (key == "IsRelative")
            profiles.back().relative = value != "0";
    }
    return profiles;
}

void addFirefoxProfiles(const fs::path& root, const std::string& browser, std::vector<BrowserProfile>& found)
{
    std::string ini;
    // readWholeFile gives a true result on failure, so without a readable profiles.ini this
    // install adds nothing.
    if (readWholeFile(root / "profiles.ini", ini))
        return;
    for (const IniProfile& entry : iniProfiles(ini)) {
        // A section without Path names no directory; one without Name is labelled with its path.
        if (entry.path.empty())
            continue;
        BrowserProfile profile{BrowserKind::Firefox, browser + ": " + (entry.name.empty() ? entry.path : entry.name),
                               entry.relative ? root / entry.path : fs::path(entry.path)};
        if (hasBookmarks(profile))
            found.push_back(std::move(profile));
    }
}

// 0 for "Default", N + 1 for "Profile N"; nothing for other directories (the
// guest and system profiles among them).
std::optional<unsigned> profileOrder(const std::string& name)
{
    if (name == "Default")
        return 0;
    constexpr std::string_view prefix = "Profile ";
    if (!name.starts_with(prefix))
        return std::nullopt;
    unsigned number = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, number);
    // "Profile 3" gives 4, so Default sorts first; "Profile 3a", "Profile " or a number too large
    // for unsigned give nothing.
    return error == std::errc() && stop == end ? std::optional<unsigned>(number + 1) : std::nullopt;
}

// The name the user gave each profile, from the browser's "Local State".
std::string displayName(const nlohmann::json& localState, const std::string& directory)
{
    const nlohmann::json::json_pointer where("/profile/info_cache");
    // A missing or wrongly typed part of Local State falls back to the directory name, as does a
    // discarded parse, which is not an object.
    if (!localState.is_object() || !localState.contains(where))
        return directory;
    const nlohmann::json& cache = localState.at(where);
    if (!cache.is_object() || !cache.contains(directory) || !cache.at(directory).is_object())
        return directory;
    const nlohmann::json& info = cache.at(directory);
    return info.contains("name") && info.at("name").is_string() ? info.at("name").get<std::string>() : directory;
}

void addChromiumProfiles(const fs::path& root, const std::string& browser, std::vector<BrowserProfile>& found)
{
    std::vector<std::pair<unsigned, std::string>> directories;
    std::error_code error;
    // A directory that cannot be listed ends the loop with error set, so it adds no profiles.
    for (fs::directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (const std::optional<unsigned> order = profileOrder(name))
            directories.emplace_back(*order, name);
    }
    // Sorting by number then name puts "Profile 10" after "Profile 2", where text order would put
    // it before.
    std::sort(directories.begin(), directories.end());
    std::string text;
    const nlohmann::json localState =
        readWholeFile(root / "Local State", text) ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    for (const auto& [order, directory] : directories) {
        BrowserProfile profile{BrowserKind::Chromium, browser + ": " + displayName(localState, directory),
                               root / directory};
        if (hasBookmarks(profile))
            found.push_back(std::move(profile));
    }
}

} // namespace

std::vector<BrowserProfile> findProfiles(const fs::path& home)
{
    std::vector<BrowserProfile> found;
    for (const Install& install : firefoxInstalls)
        addFirefoxProfiles(home / install.directory, install.browser, found);
    for (const Install& install : chromiumInstalls)
        addChromiumProfiles(home / install.directory, install.browser, found);
    return found;
}
