#pragma once
// Import of the Favorites folder into a collection: sub-folders become topics,
// shortcut files (.url) links, each marked as taken from the Favorites folder.
// What is there already is found and marked, not duplicated.

#include <memory>
#include <string>

#include "bookmarks/bookmark_collection.h"
#include "bookmarks/favorites_exchange.h"
#include "platform/shell.h"

class FavoritesImport {
public:
    explicit FavoritesImport(const Shell& shell) : m_shell(shell) {}

    // The whole folder into collection's root topic. Without a folder to read,
    // nothing is added.
    ImportResult run(BookmarkCollection& collection);

private:
    void importFolder(IMalloc& allocator, TopicHandle& parent, IShellFolder& folder);
    TopicHandle importSubfolder(IShellFolder& folder, TopicHandle& parent, const ITEMIDLIST& item,
                                std::unique_ptr<IShellFolder>& subfolder);
    void importShortcuts(IMalloc& allocator, TopicHandle& parent, IShellFolder& folder);
    void skip(std::string path, ImportResult::SkipReason reason);

    const Shell& m_shell;
    BookmarkCollection* m_collection = nullptr;
    ImportResult m_result;
};
