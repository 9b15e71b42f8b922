/*
 * Serves shell folders from POSIX directory calls: EnumObjects snapshots one kind of entry sorted,
 * IEnumIDList hands the names out in turn, and items map back to paths.
 */
#include "shell_folder.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

using Directory = std::unique_ptr<DIR, int (*)(DIR*)>;

// followLink picks stat over lstat, which sees a link to a directory as no directory.
bool isDirectory(const std::string& path, bool followLink)
{
    struct stat status {};
    const int result = followLink ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    return result == 0 && S_ISDIR(status.st_mode);
}

// Whether an entry is a directory of its own; a symbolic link never is.
bool isSubdirectory(const std::string& parent, const dirent& entry)
{
    // readdir's type spares a stat; where it is unknown, lstat decides.
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    return isDirectory(parent + "/" + entry.d_name, false);
}

std::string displayName(const ITEMIDLIST& item)
{
    constexpr std::string_view shortcut = ".url";
    std::string_view name = item.abID;
    // Only files lose the suffix, so a folder named x.url keeps its whole name.
    if (!item.folder && name.ends_with(shortcut))
        name.remove_suffix(shortcut.size());
    return std::string(name);
}

} // namespace

IEnumIDList::IEnumIDList(std::vector<std::string> names, bool folders)
    : m_names(std::move(names)), m_folders(folders)
{
}

HRESULT IEnumIDList::Next(LPITEMIDLIST& item)
{
    if (m_next == m_names.size())
        return S_FALSE;
    // The name is moved out, so each item is handed over once.
    item = std::make_unique<ITEMIDLIST>(ITEMIDLIST{std::move(m_names[m_next++]), m_folders});
    return S_OK;
}

std::string IShellFolder::pathOf(const ITEMIDLIST& item) const
{
    return m_path.empty() ? item.abID : m_path + "/" + item.abID;
}

HRESULT IShellFolder::BindToObject(const ITEMIDLIST& item, std::unique_ptr<IShellFolder>& folder) const
{
    const std::string path = pathOf(item);
    // Only the desktop follows a link, since its items are whole locations; a sub-folder item must
    // be a real directory.
    if (!item.folder || !isDirectory(path, m_path.empty()))
        return E_FAIL;
    folder = std::make_unique<IShellFolder>(path);
    return S_OK;
}

HRESULT IShellFolder::EnumObjects(SHCONTF flags, std::unique_ptr<IEnumIDList>& items) const
{
    Directory directory(::opendir(m_path.c_str()), ::closedir);
    if (!directory)
        return E_FAIL;
    // Any value other than exactly SHCONTF_FOLDERS, both bits together included, lists the
    // non-folders.
    const bool folders = flags == SHCONTF_FOLDERS;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (entry->d_name[0] != '.' && isSubdirectory(m_path, *entry) == folders)
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    items = std::make_unique<IEnumIDList>(std::move(names), folders);
    return S_OK;
}

HRESULT IShellFolder::GetDisplayNameOf(const ITEMIDLIST& item, SHGDN flags, STRRET& name) const
{
    name = STRRET{};
    if (flags == SHGDN_NORMAL && item.folder) {
        name.uType = STRRET_OFFSET;
        return S_OK;
    }
    const std::string text = flags == SHGDN_FORPARSING ? pathOf(item) : displayName(item);
    // A text of n bytes needs n + 1 with its NUL, so it goes in the buffer only when shorter than
    // it.
    if (text.size() < name.cStr.size()) {
        name.uType = STRRET_CSTR;
        std::memcpy(name.cStr.data(), text.c_str(), text.size() + 1);
    } else {
        name.uType = STRRET_WSTR;
        name.pOleStr = AnsiToWide(text);
    }
    return S_OK;
}
