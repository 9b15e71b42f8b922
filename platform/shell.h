#pragma once
// Stand-in for the Windows shell over the file system: where the Favorites
// folder is, its location and path. Folders and their items are in
// shell_folder.h; what is written into the folder goes through directory_walk.h.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "shell_folder.h"
#include "shell_types.h"

// The special folder the program asks for.
constexpr int CSIDL_FAVORITES = 6;

// One plain name within a directory: not empty, not "." or "..", without "/"
// or NUL, at most 255 bytes. Joined to a folder's path, anything else would name
// another place or none.
bool isFileName(std::string_view name);

class Shell {
public:
    // favorites: the Favorites folder to use.
    explicit Shell(std::filesystem::path favorites);
    // $HOME/Favorites.
    static std::filesystem::path defaultFavorites();

    const std::filesystem::path& favorites() const { return m_favorites; }
    // The Favorites folder is there: a directory, or a symbolic link to one.
    bool favoritesFound() const;

    IMalloc SHGetMalloc() const { return IMalloc(); }
    // The root folder, from which every location can be bound.
    std::unique_ptr<IShellFolder> SHGetDesktopFolder() const;
    // S_OK and the location of the Favorites folder when it is found; E_FAIL
    // otherwise, and for any other special folder.
    HRESULT SHGetSpecialFolderLocation(int csidl, LPITEMIDLIST& location) const;
    // True and the file-system path of a location.
    bool SHGetPathFromIDListA(const ITEMIDLIST& location, std::string& path) const;

private:
    std::filesystem::path m_favorites;
};
