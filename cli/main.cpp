// trellis-cli: the bookmark collection from the command line.

#include "commands.h"
#include "project_info.h"

int main(int argc, char** argv)
{
    CLI::App app{"Trellis: Netscape bookmark files and the Favorites folder, kept in step"};
    // Exactly one subcommand; none or several is a parse error.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("trellis-cli ") + trellis::version);
    // Each command's callback writes its result here during parse, so it is read only after parse
    // returns.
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
        // --help and --version arrive as a parse exception whose exit code is 0.
        return code == 0 ? cli::ok : cli::usage;
    }
    return exitCode;
}
