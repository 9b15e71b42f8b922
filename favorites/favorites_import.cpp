#include "favorites_import.h"

#include <vector>

#include "favorites/name_from_strret.h"
#include "platform/text_file.h"

namespace {

void markFromFavorites(StoreObject& object)
{
    object.setValue("flags", IntValue("flags", FLAG_FROM_FAVORITES));
}

// A folder being walked into its topic, with the enumeration of its sub-folders
// where it stands. The folder is borrowed at the top level and owned below it.
struct FolderLevel {
    FolderLevel(TopicHandle folderTopic, IShellFolder& shellFolder, std::unique_ptr<IShellFolder> owned = nullptr)
        : topic(folderTopic), ownedFolder(std::move(owned)), folder(&shellFolder)
    {
        if (folder->EnumObjects(SHCONTF_FOLDERS, subfolders) != S_OK)
            subfolders.reset();
    }

    TopicHandle topic;
    std::unique_ptr<IShellFolder> ownedFolder;
    IShellFolder* folder;
    std::unique_ptr<IEnumIDList> subfolders;
};

} // namespace

ImportResult FavoritesImport::run(BookmarkCollection& collection)
{
    m_collection = &collection;
    m_result = {.folder = m_shell.favorites().string()};
    IMalloc allocator = m_shell.SHGetMalloc();
    std::unique_ptr<IShellFolder> desktop = m_shell.SHGetDesktopFolder();
    LPITEMIDLIST location;
    if (m_shell.SHGetSpecialFolderLocation(CSIDL_FAVORITES, location) != S_OK)
        return m_result;
    std::unique_ptr<IShellFolder> favorites;
    if (desktop->BindToObject(*location, favorites) != S_OK)
        return m_result;
    allocator.Free(location);
    m_result.folderFound = true;
    const std::size_t topics = collection.topicCount();
    const std::size_t links = collection.linkCount();
    importFolder(allocator, collection.m_rootTopic, *favorites);
    m_result.topicsAdded = collection.topicCount() - topics;
    m_result.linksAdded = collection.linkCount() - links;
    return m_result;
}

// Sub-folders first, each with its whole sub-tree before the next, then the
// shortcut files. The folders being walked are kept on a stack of our own, so a
// deep tree cannot exhaust the call stack.
void FavoritesImport::importFolder(IMalloc& allocator, TopicHandle& parent, IShellFolder& folder)
{
    std::vector<FolderLevel> levels;
    levels.emplace_back(parent, folder);
    while (!levels.empty()) {
        FolderLevel& level = levels.back();
        LPITEMIDLIST item;
        if (level.subfolders && level.subfolders->Next(item) == S_OK) {
            std::unique_ptr<IShellFolder> subfolder;
            TopicHandle topic = importSubfolder(*level.folder, level.topic, *item, subfolder);
            allocator.Free(item);
            if (subfolder)
                levels.emplace_back(topic, *subfolder, std::move(subfolder));
            continue;
        }
        level.subfolders.reset();
        importShortcuts(allocator, level.topic, *level.folder);
        levels.pop_back();
    }
}

// The sub-folder's topic, marked even when it existed; subfolder stays empty
// when the folder cannot be bound, and the topic then gets no content.
TopicHandle FavoritesImport::importSubfolder(IShellFolder& folder, TopicHandle& parent, const ITEMIDLIST& item,
                                             std::unique_ptr<IShellFolder>& subfolder)
{
    STRRET name;
    folder.GetDisplayNameOf(item, SHGDN_NORMAL, name);
    TopicHandle topic = m_collection->FindOrCreateSubtopic(parent, nameFromStrret(name, item));
    markFromFavorites(*topic.object);
    if (folder.BindToObject(item, subfolder) != S_OK) {
        subfolder.reset();
        folder.GetDisplayNameOf(item, SHGDN_FORPARSING, name);
        skip(nameFromStrret(name, item), ImportResult::SkipReason::NotAFolder);
    }
    return topic;
}

// A file that cannot be opened or read, or holds no "URL=" line, adds nothing.
void FavoritesImport::importShortcuts(IMalloc& allocator, TopicHandle& parent, IShellFolder& folder)
{
    std::unique_ptr<IEnumIDList> files;
    if (folder.EnumObjects(SHCONTF_NONFOLDERS, files) != S_OK)
        return;
    STRRET name;
    std::string url;
    for (LPITEMIDLIST item; files->Next(item) == S_OK; allocator.Free(item)) {
        folder.GetDisplayNameOf(*item, SHGDN_FORPARSING, name);
        std::string path = nameFromStrret(name, *item);
        if (!path.ends_with(".url")) {
            skip(std::move(path), ImportResult::SkipReason::NotAShortcut);
            continue;
        }
        TextFileReader file;
        if (!file.Open(path)) {
            skip(std::move(path), ImportResult::SkipReason::Unreadable);
            continue;
        }
        if (!file.ReadLineStartingWith("URL=", url)) {
            skip(std::move(path), ImportResult::SkipReason::NoUrl);
            continue;
        }
        folder.GetDisplayNameOf(*item, SHGDN_NORMAL, name);
        LinkHandle link = m_collection->FindOrCreateLink(parent, nameFromStrret(name, *item), url);
        markFromFavorites(*link.object);
    }
}

void FavoritesImport::skip(std::string path, ImportResult::SkipReason reason)
{
    m_result.skipped.push_back({std::move(path), reason});
}
