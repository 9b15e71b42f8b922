// Import of the Favorites folder into the document: sub-folders become topics,
// shortcut files (.url) links, each marked as taken from the Favorites folder.

#include <cstring>
#include <vector>

#include "bookmarks/trellis_doc.h"
#include "favorites/name_from_strret.h"
#include "platform/shell.h"
#include "platform/text_file.h"

namespace {

void markFromFavorites(StoreObject& object)
{
    object.setValue("flags", IntValue("flags", FLAG_FROM_FAVORITES));
}

// The URL of a shortcut file: the rest of its first line that begins with "URL=".
bool readShortcutUrl(const std::string& path, std::string& url)
{
    TextFileReader file;
    return file.Open(path) && file.ReadLineStartingWith("URL=", url);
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

std::string nameFromStrret(const STRRET& name, const ITEMIDLIST& item)
{
    switch (name.uType) {
    case STRRET_WSTR:
        return WideToAnsi(name.pOleStr);
    case STRRET_OFFSET: {
        const std::string& bytes = item.abID;
        if (name.uOffset > bytes.size())
            return std::string();
        return std::string(bytes.c_str() + name.uOffset);
    }
    case STRRET_CSTR:
        return std::string(name.cStr.data(), ::strnlen(name.cStr.data(), name.cStr.size()));
    default:
        return "ERROR";
    }
}

Shell CTrellisDoc::favoritesShell() const
{
    return m_services.shell ? *m_services.shell : Shell(Shell::defaultFavorites());
}

void CTrellisDoc::OnImportFavorites()
{
    WaitCursor wait(ui());
    const Shell shell = favoritesShell();
    IMalloc allocator = shell.SHGetMalloc();
    std::unique_ptr<IShellFolder> desktop = shell.SHGetDesktopFolder();
    LPITEMIDLIST location;
    if (shell.SHGetSpecialFolderLocation(CSIDL_FAVORITES, location) != S_OK)
        return;
    std::unique_ptr<IShellFolder> favorites;
    if (desktop->BindToObject(*location, favorites) != S_OK)
        return;
    allocator.Free(location);
    importFolder(allocator, m_rootTopic, *favorites);
    UpdateAllViews(nullptr, HINT_CONTENT_CHANGED, nullptr);
}

// Sub-folders first, each with its whole sub-tree before the next, then the
// shortcut files. The folders being walked are kept on a stack of our own, so a
// deep tree cannot exhaust the call stack.
void CTrellisDoc::importFolder(IMalloc& allocator, TopicHandle& parent, IShellFolder& folder)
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
TopicHandle CTrellisDoc::importSubfolder(IShellFolder& folder, TopicHandle& parent, const ITEMIDLIST& item,
                                         std::unique_ptr<IShellFolder>& subfolder)
{
    STRRET name;
    folder.GetDisplayNameOf(item, SHGDN_NORMAL, name);
    TopicHandle topic = FindOrCreateSubtopic(parent, nameFromStrret(name, item));
    markFromFavorites(*topic.object);
    if (folder.BindToObject(item, subfolder) != S_OK)
        subfolder.reset();
    return topic;
}

// A file that cannot be opened or read, or holds no "URL=" line, adds nothing.
void CTrellisDoc::importShortcuts(IMalloc& allocator, TopicHandle& parent, IShellFolder& folder)
{
    std::unique_ptr<IEnumIDList> files;
    if (folder.EnumObjects(SHCONTF_NONFOLDERS, files) != S_OK)
        return;
    STRRET name;
    std::string url;
    for (LPITEMIDLIST item; files->Next(item) == S_OK; allocator.Free(item)) {
        folder.GetDisplayNameOf(*item, SHGDN_FORPARSING, name);
        const std::string path = nameFromStrret(name, *item);
        if (!path.ends_with(".url") || !readShortcutUrl(path, url))
            continue;
        folder.GetDisplayNameOf(*item, SHGDN_NORMAL, name);
        LinkHandle link = FindOrCreateLink(parent, nameFromStrret(name, *item), url);
        markFromFavorites(*link.object);
    }
}
