#pragma once
// Export of a collection into the Favorites folder: a directory per topic and a
// shortcut file (.url) per link, leaving out what came from the folder.

#include <string>

#include "bookmarks/bookmark_collection.h"
#include "bookmarks/favorites_exchange.h"
#include "platform/directory_walk.h"
#include "platform/shell.h"

class FavoritesExport {
public:
    explicit FavoritesExport(const Shell& shell) : m_shell(shell) {}

    // The root topic's content into the folder. Without a folder nothing is written.
    ExportResult run(BookmarkCollection& collection);

private:
    void exportTopic(TopicHandle& topic, std::string path);
    bool exportDirectory(DirectoryWalk& directory, TopicHandle& topic, const std::string& title,
                         const std::string& path);
    void exportLinks(DirectoryWalk& directory, TopicHandle& topic, std::string& path);
    void fail(ExportResult::Kind kind, const std::string& path, std::string reason);

    const Shell& m_shell;
    ExportResult m_result;
};

// The bytes of a shortcut file to url.
std::string shortcutContent(const std::string& url);
