// trellis-cli: the bookmark collection from the command line.

#include "commands.h"

int main(int argc, char** argv)
{
    CLI::App app{"Trellis: Netscape bookmark files and the Favorites folder, kept in step"};
    app.require_subcommand(1);
    int exitCode = cli::ok;
    cli::addShowCommand(app, exitCode);
    cli::addMergeCommand(app, exitCode);
    cli::addCheckUrlCommand(app, exitCode);
    cli::addCheckCommand(app, exitCode);
    cli::addFavoritesCommands(app, exitCode);
    cli::addBrowserCommands(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? cli::ok : cli::usage;
    }
    return exitCode;
}
