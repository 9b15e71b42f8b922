#include "favorites_export.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "bookmarks/topic_walk.h"

namespace {

// What a title that is no plain file name is told, in place of a system error.
constexpr const char* notAFileName = "not a plain file name";
// What a directory that is a symbolic link is told.
constexpr const char* symbolicLink = "a symbolic link, not followed";

bool isFromFavorites(const StoreObject& object)
{
    return (numberOf(object, "flags") & FLAG_FROM_FAVORITES) != 0;
}

// Whether path can name what the export makes there. The walk by descriptor
// could go deeper, but no other program could reach what it made by its path,
// nor could the import read it again, and every report of it would carry all
// of that path: so the export stops where the system's paths end.
bool fitsInAPath(const std::string& path)
{
    return path.size() < PATH_MAX;
}

} // namespace

std::string shortcutContent(const std::string& url)
{
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

ExportResult FavoritesExport::run(BookmarkCollection& collection)
{
    m_result = {.folder = m_shell.favorites().string()};
    IMalloc allocator = m_shell.SHGetMalloc();
    LPITEMIDLIST location;
    if (m_shell.SHGetSpecialFolderLocation(CSIDL_FAVORITES, location) != S_OK)
        return m_result;
    std::string path;
    if (!m_shell.SHGetPathFromIDListA(*location, path))
        return m_result;
    allocator.Free(location);
    m_result.folderFound = true;
    exportTopic(collection.m_rootTopic, std::move(path));
    return m_result;
}

// Subtopics first, each with its whole sub-tree before the next, then links. The
// directories are walked by descriptor, so that nothing is made or written
// through a symbolic link below the folder; the topics being written share one
// path, for the reports, that grows and shrinks with the walk.
void FavoritesExport::exportTopic(TopicHandle& topic, std::string path)
{
    DirectoryWalk directory(path);
    std::vector<std::size_t> pathEnds{path.size()};
    walkTopics(
        topic,
        [&](TopicHandle& child, int) {
            path.resize(pathEnds.back());
            const std::string title = child.getTitle();
            path.append("/").append(title);
            if (!exportDirectory(directory, child, title, path))
                return false;
            pathEnds.push_back(path.size());
            return true;
        },
        [&](TopicHandle& done, int depth) {
            path.resize(pathEnds.back());
            exportLinks(directory, done, path);
            pathEnds.pop_back();
            if (depth > 0)
                directory.leave();
        });
}

// Whether the topic's directory is there to write into, and the walk in it: made
// now, or taken to be there because the topic came from the Favorites folder. A
// title that is not one plain file name ("..", "a/b", empty, too long) would lead
// out of the folder or nowhere, so it never has a directory; nor has a symbolic
// link, which might lead anywhere.
bool FavoritesExport::exportDirectory(DirectoryWalk& directory, TopicHandle& topic, const std::string& title,
                                      const std::string& path)
{
    using Kind = ExportResult::Kind;
    if (!isFileName(title)) {
        fail(Kind::Directory, path, notAFileName);
        return false;
    }
    if (!fitsInAPath(path)) {
        fail(Kind::Directory, path, std::strerror(ENAMETOOLONG));
        return false;
    }
    const bool made = !isFromFavorites(*topic.object);
    if (made) {
        if (const int error = directory.makeDirectory(title)) {
            fail(Kind::Directory, path, std::strerror(error));
            return false;
        }
        m_result.written.push_back({Kind::Directory, path});
    }
    // A directory taken to be there that is not keeps its place in the walk:
    // what is below it fails one by one, as it would in a missing directory.
    const int error = directory.enter(title);
    if (error == ELOOP || (error && made)) {
        directory.leave();
        fail(Kind::Directory, path, error == ELOOP ? symbolicLink : std::strerror(error));
        return false;
    }
    return true;
}

// A link whose file cannot be written, for whatever reason, is passed over.
void FavoritesExport::exportLinks(DirectoryWalk& directory, TopicHandle& topic, std::string& path)
{
    using Kind = ExportResult::Kind;
    const std::size_t length = path.size();
    topic.firstLink();
    for (LinkHandle link; topic.nextLink(link);) {
        if (isFromFavorites(*link.object))
            continue;
        const std::string name = link.getTitle() + ".url";
        path.resize(length);
        path.append("/").append(name);
        if (!isFileName(name))
            fail(Kind::File, path, notAFileName);
        else if (!fitsInAPath(path))
            fail(Kind::File, path, std::strerror(ENAMETOOLONG));
        else if (const int error = directory.writeFile(name, shortcutContent(link.getUrl())))
            fail(Kind::File, path, std::strerror(error));
        else
            m_result.written.push_back({Kind::File, path});
    }
    path.resize(length);
}

void FavoritesExport::fail(ExportResult::Kind kind, const std::string& path, std::string reason)
{
    m_result.failures.push_back({kind, path, std::move(reason)});
}
