/*
 * Turns the program's arguments into a CommandLineInfo holding the optional file and Favorites
 * paths. QCommandLineParser::process prints an error and ends the program on an unknown option,
 * and itself handles --help.
 */
#include "command_line.h"

#include <cstdio>
#include <cstdlib>

#include <QCommandLineParser>

#include "project_info.h"
#include "text.h"

CommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Keeps bookmark files and the Favorites folder in step."));
    parser.addHelpOption();
    // Qt's own version option would print the capitalised application name.
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    const QCommandLineOption favorites(QStringLiteral("favorites"),
                                       QStringLiteral("Use DIR as the Favorites folder for this run."),
                                       QStringLiteral("DIR"));
    parser.addOption(favorites);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A bookmark file to open."),
                                 QStringLiteral("[file]"));
    parser.process(arguments);
    // This is checked right after process, so --version prints and exits even when file arguments
    // are also given.
    if (parser.isSet(version)) {
        std::printf("trellis %s\n", trellis::version);
        std::exit(EXIT_SUCCESS);
    }
    // More than one file prints the help text and exits with status 1. No file leaves info.file
    // unset.
    if (parser.positionalArguments().size() > 1)
        parser.showHelp(1);

    CommandLineInfo info;
    if (!parser.positionalArguments().isEmpty())
        info.file = toPath(parser.positionalArguments().first());
    if (parser.isSet(favorites))
        info.favorites = toPath(parser.value(favorites));
    return info;
}
