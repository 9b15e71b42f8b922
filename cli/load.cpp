#include "load.h"

#include <filesystem>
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

bool loadIfPresent(CTrellisDoc& doc, const std::string& file)
{
    std::error_code ec;
    return !std::filesystem::exists(file, ec) || loadAll(doc, {file});
}

bool save(CTrellisDoc& doc, const std::string& path)
{
    if (FileResult error = doc.OnSaveDocument(path)) {
        report("cannot save", *error);
        return false;
    }
    return true;
}

std::string counted(std::size_t count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace cli
