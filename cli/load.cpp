/*
 * Wraps document loading and saving for the commands, with one error line on stderr per failure.
 * loadAll records each file's stamp as it was read. save looks its target up among those stamps
 * and passes the matching one to OnSaveDocument.
 */
#include "load.h"

#include <filesystem>
#include <iostream>

namespace cli {
namespace {

void report(const char* what, const FileError& error)
{
    std::cerr << "trellis-cli: " << what << " '" << error.path << "': " << error.reason << "\n";
}

// The stamp of path as it was read, when it is one of the files loaded.
std::optional<FileStamp> stampAsRead(const std::filesystem::path& path, const LoadedFiles& loaded)
{
    for (const auto& [file, stamp] : loaded) {
        std::error_code ec;
        // equivalent catches the same file reached by another spelling of its path; an error from
        // it counts as no match.
        if (file == path || std::filesystem::equivalent(file, path, ec))
            return stamp;
    }
    return std::nullopt;
}

} // namespace

bool loadAll(CTrellisDoc& doc, const std::vector<std::string>& files, LoadedFiles* loaded)
{
    for (const std::string& file : files) {
        if (FileResult error = doc.OnOpenDocument(file)) {
            report("cannot open", *error);
            // Files loaded before this one stay merged in doc.
            return false;
        }
        if (loaded && doc.GetFileStamp())
            loaded->emplace_back(file, *doc.GetFileStamp());
    }
    return true;
}

bool loadIfPresent(CTrellisDoc& doc, const std::string& file, LoadedFiles* loaded)
{
    std::error_code ec;
    return !std::filesystem::exists(file, ec) || loadAll(doc, {file}, loaded);
}

bool save(CTrellisDoc& doc, const std::string& path, const LoadedFiles& loaded)
{
    if (FileResult error = doc.OnSaveDocument(path, stampAsRead(path, loaded))) {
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
