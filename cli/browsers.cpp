// trellis-cli browsers and import-browser: the bookmarks of the browser profiles
// in the home directory, listed or brought into a bookmark file.

#include <cstdlib>
#include <iostream>

#include "browsers/browser_import.h"
#include "browsers/find_profiles.h"
#include "commands.h"
#include "load.h"
#include "terminal_text.h"

namespace cli {
namespace {

// When HOME is unset, this gives an empty path, and callers pass that on to findProfiles as it is.
std::filesystem::path home()
{
    const char* value = std::getenv("HOME");
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

void reportCannotRead(const FileError& error)
{
    std::cerr << "trellis-cli: cannot read '" << error.path << "': " << error.reason << "\n";
}

// Tab-separated: kind, name, directory, number of bookmarks ("-" when unreadable).
int listProfiles()
{
    // Every profile found gets its own line, even one that cannot be read: it shows "-" in the
    // count column, its reason goes to stderr, and the exit code stays ok.
    for (const ProfileRead& profile : readProfiles(findProfiles(home()))) {
        std::cout << kindName(profile.profile.kind) << "\t" << terminalText(profile.profile.name) << "\t"
                  << terminalText(profile.profile.dir.string()) << "\t";
        if (profile.read.error) {
            std::cout << "-\n";
            reportCannotRead(*profile.read.error);
        } else {
            std::cout << profile.read.bookmarks.linkCount() << "\n";
        }
    }
    return ok;
}

struct ImportOptions {
    std::vector<std::string> from;
    std::string file;
};

// KIND:PROFILE_DIR; nothing when the kind is not one of ours.
std::optional<BrowserProfile> namedProfile(const std::string& from)
{
    // Only the first colon splits the text, so the directory may itself contain colons:
    // "firefox:/a:b" gives the kind text "firefox" and the directory "/a:b". Text with no colon,
    // or with a kind kindNamed does not know, gives nothing.
    const std::size_t colon = from.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::optional<BrowserKind> kind = kindNamed(std::string_view(from).substr(0, colon));
    return kind ? std::optional(profileAt(*kind, from.substr(colon + 1))) : std::nullopt;
}

// The profiles named, or every one found when none is.
std::optional<std::vector<BrowserProfile>> chosenProfiles(const ImportOptions& options)
{
    // With no --from, a profile that later cannot be read only prints its reason; see
    // importProfiles.
    if (options.from.empty())
        return findProfiles(home());
    std::vector<BrowserProfile> profiles;
    for (const std::string& from : options.from) {
        std::optional<BrowserProfile> profile = namedProfile(from);
        // A single bad --from stops the whole command with the usage code, before the bookmark
        // file is loaded.
        if (!profile) {
            std::cerr << "trellis-cli: --from " << from << ": expected firefox:PROFILE_DIR or chromium:PROFILE_DIR\n";
            return std::nullopt;
        }
        profiles.push_back(std::move(*profile));
    }
    return profiles;
}

// A profile that was named and cannot be read makes the exit code 2; the
// others are imported and saved all the same.
int importProfiles(const ImportOptions& options)
{
    const std::optional<std::vector<BrowserProfile>> profiles = chosenProfiles(options);
    if (!profiles)
        return usage;
    CTrellisDoc doc;
    LoadedFiles loaded;
    // loadIfPresent lets a missing file start an empty collection; loaded is handed on to save at
    // the end.
    if (!loadIfPresent(doc, options.file, &loaded))
        return cannotOpen;
    if (profiles->empty())
        std::cout << "No browser profiles found\n";
    int exitCode = ok;
    for (const ProfileRead& profile : readProfiles(*profiles)) {
        const BrowserImportResult result = importProfile(doc, profile);
        if (result.error) {
            reportCannotRead(*result.error);
            // Only profiles named with --from turn a read failure into cannotOpen; a failure in a
            // found profile leaves the exit code as it was.
            exitCode = options.from.empty() ? exitCode : cannotOpen;
            continue;
        }
        std::cout << "Added " << counted(result.added.topics, "topic") << " and "
                  << counted(result.added.links, "link") << " from " << result.profile.name << " ("
                  << result.profile.dir.string() << ")\n";
    }
    // The file is saved even when some profiles failed; a failed save overrides their exit code
    // with cannotOpen.
    return save(doc, options.file, loaded) ? exitCode : cannotOpen;
}

} // namespace

void addBrowserCommands(CLI::App& app, int& exitCode)
{
    app.add_subcommand("browsers", "List the browser profiles found: kind, name, directory, number of bookmarks")
        ->callback([&exitCode] { exitCode = listProfiles(); });

    // The options are held in a shared_ptr because CLI11 writes parsed values into them and the
    // callback runs after this function has returned.
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand(
        "import-browser", "Import browser profiles into a bookmark file (made when missing) and save it");
    command->add_option("--from", options->from,
                        "A profile to import, as firefox:PROFILE_DIR or chromium:PROFILE_DIR (default: every one found)");
    command->add_option("FILE", options->file, "The bookmark file")->required();
    command->callback([options, &exitCode] { exitCode = importProfiles(*options); });
}

} // namespace cli
