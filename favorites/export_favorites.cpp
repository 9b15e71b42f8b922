// Export of the document into the Favorites folder: a directory per topic, a
// shortcut file (.url) per link, leaving out what came from the folder.

#include <vector>

#include "bookmarks/topic_walk.h"
#include "bookmarks/trellis_doc.h"
#include "platform/shell.h"

namespace {

bool isFromFavorites(const StoreObject& object)
{
    return (numberOf(object, "flags") & FLAG_FROM_FAVORITES) != 0;
}

std::string shortcutContent(const std::string& url)
{
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

} // namespace

void CTrellisDoc::OnExportFavorites()
{
    WaitCursor wait(ui());
    const Shell shell = favoritesShell();
    IMalloc allocator = shell.SHGetMalloc();
    LPITEMIDLIST location;
    if (shell.SHGetSpecialFolderLocation(CSIDL_FAVORITES, location) != S_OK)
        return;
    std::string path;
    if (!shell.SHGetPathFromIDListA(*location, path))
        return;
    allocator.Free(location);
    exportTopic(shell, m_rootTopic, std::move(path));
}

// Subtopics first, each with its whole sub-tree before the next, then links. The
// topics being written share one path that grows and shrinks with the walk.
void CTrellisDoc::exportTopic(const Shell& shell, TopicHandle& topic, std::string path)
{
    std::vector<std::size_t> pathEnds{path.size()};
    walkTopics(
        topic,
        [&](TopicHandle& child, int) {
            path.resize(pathEnds.back());
            const std::string title = child.getTitle();
            path.append("/").append(title);
            if (!exportDirectory(shell, child, title, path)) {
                ui().MessageBox("Faild to create\n" + path, UserInterface::Exclamation);
                return false;
            }
            pathEnds.push_back(path.size());
            return true;
        },
        [&](TopicHandle& done, int) {
            path.resize(pathEnds.back());
            exportLinks(shell, done, path);
            pathEnds.pop_back();
        });
}

// Whether the topic's directory is there to write into: created now, or taken to
// be there because the topic came from the Favorites folder. A title that is not
// one plain file name ("..", "a/b", empty, too long) would lead out of the folder
// or nowhere, so it never has a directory.
bool CTrellisDoc::exportDirectory(const Shell& shell, TopicHandle& topic, const std::string& title,
                                  const std::string& path)
{
    if (!isFileName(title))
        return false;
    return isFromFavorites(*topic.object) || shell.CreateDirectoryA(path);
}

// A link whose file cannot be written, for whatever reason, is passed over.
void CTrellisDoc::exportLinks(const Shell& shell, TopicHandle& topic, std::string& path)
{
    const std::size_t length = path.size();
    topic.firstLink();
    for (LinkHandle link; topic.nextLink(link);) {
        const std::string name = link.getTitle() + ".url";
        if (isFromFavorites(*link.object) || !isFileName(name))
            continue;
        path.resize(length);
        path.append("/").append(name);
        shell.CreateTextFile(path, shortcutContent(link.getUrl()));
    }
    path.resize(length);
}
