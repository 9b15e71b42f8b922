// trellis-cli import-favorites, export-favorites and sync: a bookmark file and
// the Favorites folder, one into the other or both ways.

#include <filesystem>
#include <iostream>

#include "commands.h"
#include "load.h"
#include "platform/shell.h"
#include "stderr_ui.h"

namespace cli {
namespace {

enum class Direction { Import, Export, Both };

struct FavoritesOptions {
    std::string file;
    std::string favorites;
};

// Prints every directory and file that the export creates, and counts them.
class CreationReport final : public ShellObserver {
public:
    void directoryCreated(const std::string& path) override
    {
        std::cout << path << "/\n";
        ++directories;
    }
    void fileWritten(const std::string& path) override
    {
        std::cout << path << "\n";
        ++files;
    }

    std::size_t directories = 0;
    std::size_t files = 0;
};

std::size_t countObjects(CTrellisDoc& doc, std::string_view className)
{
    std::size_t count = 0;
    doc.m_store.rewind();
    while (doc.m_store.nextObject(className))
        ++count;
    return count;
}

void importFavorites(CTrellisDoc& doc, const Shell& shell)
{
    const std::size_t topics = countObjects(doc, "topic");
    const std::size_t links = countObjects(doc, "link");
    doc.OnImportFavorites();
    std::cout << "Added " << counted(countObjects(doc, "topic") - topics, "topic") << " and "
              << counted(countObjects(doc, "link") - links, "link") << " from " << shell.favorites().string()
              << "\n";
}

void exportFavorites(CTrellisDoc& doc, const Shell& shell, const CreationReport& report)
{
    doc.OnExportFavorites();
    std::cout << "Created " << counted(report.directories, "folder") << " and "
              << counted(report.files, "shortcut file") << " in " << shell.favorites().string() << "\n";
}

// A bookmark file that is not there yet starts a new collection, when the
// command is one that saves.
bool load(CTrellisDoc& doc, const std::string& file, bool mayBeNew)
{
    return mayBeNew ? loadIfPresent(doc, file) : loadAll(doc, {file});
}

int run(const FavoritesOptions& options, Direction direction)
{
    CreationReport report;
    const Shell shell(options.favorites.empty() ? Shell::defaultFavorites() : std::filesystem::path(options.favorites),
                      &report);
    if (!shell.favoritesFound()) {
        std::cerr << "trellis-cli: Favorites folder '" << shell.favorites().string() << "' not found\n";
        return cannotOpen;
    }
    StderrUserInterface ui;
    CTrellisDoc doc({&ui, &shell, nullptr});
    const bool imports = direction != Direction::Export;
    if (!load(doc, options.file, imports))
        return cannotOpen;
    if (imports)
        importFavorites(doc, shell);
    if (direction != Direction::Import)
        exportFavorites(doc, shell, report);
    if (imports && !save(doc, options.file))
        return cannotOpen;
    return ok;
}

void addCommand(CLI::App& app, int& exitCode, const char* name, const char* description, Direction direction)
{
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
