#pragma once
// Directories of the file system seen as shell folders: their items listed by
// kind in byte order of the names, the names of an item, and the folder of a
// sub-folder item.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "shell_types.h"

// Which items EnumObjects lists.
enum SHCONTF : unsigned { SHCONTF_FOLDERS = 0x20, SHCONTF_NONFOLDERS = 0x40 };
// Which name GetDisplayNameOf gives.
enum SHGDN : unsigned { SHGDN_NORMAL = 0, SHGDN_FORPARSING = 0x8000 };

// The items of one kind that a folder held when the enumeration started.
class IEnumIDList {
public:
    IEnumIDList(std::vector<std::string> names, bool folders);
    // S_OK and the next item; S_FALSE when none is left.
    HRESULT Next(LPITEMIDLIST& item);

private:
    std::vector<std::string> m_names;
    std::size_t m_next = 0;
    bool m_folders;
};

// A directory as a shell folder. The desktop is the folder without a path: it
// knows every location, its items being whole paths.
class IShellFolder {
public:
    explicit IShellFolder(std::string path = {}) : m_path(std::move(path)) {}

    // The folder of a folder item. A sub-folder must still be a directory of its
    // own: a symbolic link to one is not bound, so a link loop cannot be walked.
    // A location bound from the desktop may be a link to a directory.
    HRESULT BindToObject(const ITEMIDLIST& item, std::unique_ptr<IShellFolder>& folder) const;
    // SHCONTF_FOLDERS lists the sub-directories, SHCONTF_NONFOLDERS everything else
    // (symbolic links of every kind included), both in byte order of the names.
    // Hidden items, whose names start with ".", are left out. Fails when the
    // directory cannot be read.
    HRESULT EnumObjects(SHCONTF flags, std::unique_ptr<IEnumIDList>& items) const;
    // SHGDN_NORMAL: a folder's name, as an offset into its item; a file's name
    // without a final ".url". SHGDN_FORPARSING: the item's full path. Texts that
    // fit come in the STRRET's own buffer, longer ones as a wide string.
    HRESULT GetDisplayNameOf(const ITEMIDLIST& item, SHGDN flags, STRRET& name) const;

private:
    std::string pathOf(const ITEMIDLIST& item) const;

    std::string m_path;
};
