// trellis-cli merge: several bookmark files into one.

#include "commands.h"
#include "load.h"

namespace cli {

void addMergeCommand(CLI::App& app, int& exitCode)
{
    // The options write into shared storage that the callback keeps alive after this function
    // returns.
    auto files = std::make_shared<std::vector<std::string>>();
    auto output = std::make_shared<std::string>();
    CLI::App* merge = app.add_subcommand("merge", "Merge bookmark files and save the result");
    merge->add_option("FILE", *files, "Bookmark files, merged in order")->required();
    merge->add_option("-o,--output", *output, "The bookmark file to write")->required();
    merge->callback([files, output, &exitCode] {
        CTrellisDoc doc;
        LoadedFiles loaded;
        // save runs only when every file loaded, and the stamps let it leave alone an input
        // changed since it was read; either failure exits with cannotOpen.
        exitCode = loadAll(doc, *files, &loaded) && save(doc, *output, loaded) ? ok : cannotOpen;
    });
}

} // namespace cli
