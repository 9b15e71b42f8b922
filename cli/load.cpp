#include "load.h"

#include <iostream>

namespace cli {
namespace {

void report(const char* what, const FileError& error)
{
    std::cerr << "trellis-cli: " << what << " '" << error.path << "': " << error.reason << "\n";
}

} // namespace

bool loadAll(CTrellisDoc& doc, const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        if (FileResult error = doc.OnOpenDocument(file)) {
            report("cannot open", *error);
            return false;
        }
    }
    return true;
}

bool save(CTrellisDoc& doc, const std::string& path)
{
    if (FileResult error = doc.OnSaveDocument(path)) {
        report("cannot save", *error);
        return false;
    }
    return true;
}

} // namespace cli
