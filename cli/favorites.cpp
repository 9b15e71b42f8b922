// trellis-cli import-favorites, export-favorites and sync: a bookmark file and
// the Favorites folder, one into the other or both ways.

#include <filesystem>
#include <iostream>

#include "commands.h"
#include "favorites/favorites_folder.h"
#include "load.h"
#include "stderr_ui.h"
#include "terminal_text.h"

namespace cli {
namespace {

enum class Direction { Import, Export, Both };

struct FavoritesOptions {
    std::string file;
    std::string favorites;
};

void printImported(const ImportResult& result)
{
    std::cout << "Added " << counted(result.topicsAdded, "topic") << " and " << counted(result.linksAdded, "link")
              << " from " << result.folder << "\n";
}

// Every directory and file the export made, then the count of each; each file
// it could not write on stderr (the document has reported the directories).
void printExported(const ExportResult& result)
{
    // Directories get a trailing slash so they can be told apart from shortcut files in the
    // listing.
    for (const ExportResult::Written& entry : result.written)
        std::cout << terminalText(entry.path) << (entry.kind == ExportResult::Kind::Directory ? "/\n" : "\n");
    // Directory failures are not printed here, but they still make failures non-empty, so run
    // returns notWritten for them as well.
    for (const ExportResult::Failure& failure : result.failures)
        if (failure.kind == ExportResult::Kind::File)
            std::cerr << "trellis-cli: cannot write '" << terminalText(failure.path) << "': " << failure.reason << "\n";
    std::cout << "Created " << counted(result.count(ExportResult::Kind::Directory), "folder") << " and "
              << counted(result.count(ExportResult::Kind::File), "shortcut file") << " in " << result.folder << "\n";
}

// A bookmark file that is not there yet starts a new collection, when the
// command is one that saves.
bool load(CTrellisDoc& doc, const std::string& file, bool mayBeNew, LoadedFiles& loaded)
{
    // mayBeNew is true for import and sync; export goes through loadAll, so for export a missing
    // file makes the command fail.
    return mayBeNew ? loadIfPresent(doc, file, &loaded) : loadAll(doc, {file}, &loaded);
}

int run(const FavoritesOptions& options, Direction direction)
{
    // An empty --favorites means Shell::defaultFavorites is used.
    FavoritesFolder folder(options.favorites.empty() ? Shell::defaultFavorites()
                                                     : std::filesystem::path(options.favorites));
    // The folder is checked before the bookmark file is loaded, so a missing folder fails the
    // command before the file is touched.
    if (!folder.shell().favoritesFound()) {
        std::cerr << "trellis-cli: Favorites folder '" << folder.shell().favorites().string() << "' not found\n";
        return cannotOpen;
    }
    StderrUserInterface ui;
    // ui and folder are declared before doc, so doc is destroyed first and never outlives the
    // objects it was given.
    CTrellisDoc doc({&ui, &folder, nullptr});
    const bool imports = direction != Direction::Export;
    LoadedFiles loaded;
    if (!load(doc, options.file, imports, loaded))
        return cannotOpen;
    // The import runs before the export, so sync writes the merged collection back into the
    // folder.
    if (imports)
        printImported(doc.OnImportFavorites());
    bool allWritten = true;
    if (direction != Direction::Import) {
        const ExportResult exported = doc.OnExportFavorites();
        printExported(exported);
        allWritten = exported.failures.empty();
    }
    // Export alone saves nothing, so the bookmark file it read is left unchanged.
    if (imports && !save(doc, options.file, loaded))
        return cannotOpen;
    // A failed save has already returned cannotOpen; otherwise any export failure gives
    // notWritten.
    return allWritten ? ok : notWritten;
}

void addCommand(CLI::App& app, int& exitCode, const char* name, const char* description, Direction direction)
{
    // The options are shared with the callback, which runs after this function returns; direction
    // is captured by value for the same reason.
    auto options = std::make_shared<FavoritesOptions>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("FILE", options->file, "The bookmark file")->required();
    command->add_option("--favorites", options->favorites, "The Favorites folder (default: $HOME/Favorites)");
    command->callback([options, direction, &exitCode] { exitCode = run(*options, direction); });
}

} // namespace

void addFavoritesCommands(CLI::App& app, int& exitCode)
{
    addCommand(app, exitCode, "import-favorites",
               "Import the Favorites folder into a bookmark file (made when missing) and save it", Direction::Import);
    addCommand(app, exitCode, "export-favorites", "Export a bookmark file into the Favorites folder",
               Direction::Export);
    addCommand(app, exitCode, "sync",
               "Import the Favorites folder into a bookmark file, export the file into the folder, save the file",
               Direction::Both);
}

} // namespace cli
