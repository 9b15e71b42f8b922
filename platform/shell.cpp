/*
 * Locates the Favorites folder and answers the shell's special-folder calls with locations holding
 * its path.
 */
#include "shell.h"

#include <cstdlib>

bool isFileName(std::string_view name)
{
    constexpr std::size_t longestName = 255;
    // The length 2 keeps NUL in the searched set; without it the view would end before it.
    return !name.empty() && name != "." && name != ".." && name.size() <= longestName &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

Shell::Shell(std::filesystem::path favorites) : m_favorites(std::move(favorites))
{
    // Paths inside the folder are joined with "/": a trailing one would double.
    std::string text = m_favorites.string();
    // size() > 1 keeps a root "/" as it is.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    m_favorites = text;
}

std::filesystem::path Shell::defaultFavorites()
{
    const char* home = std::getenv("HOME");
    // With HOME unset this is the relative path Favorites.
    return std::filesystem::path(home ? home : "") / "Favorites";
}

bool Shell::favoritesFound() const
{
    std::error_code ec;
    return std::filesystem::is_directory(m_favorites, ec);
}

std::unique_ptr<IShellFolder> Shell::SHGetDesktopFolder() const
{
    return std::make_unique<IShellFolder>();
}

HRESULT Shell::SHGetSpecialFolderLocation(int csidl, LPITEMIDLIST& location) const
{
    if (csidl != CSIDL_FAVORITES || !favoritesFound())
        return E_FAIL;
    // The location carries the folder's whole path, marked as a folder, which SHGetPathFromIDListA
    // hands back unchanged.
    location = std::make_unique<ITEMIDLIST>(ITEMIDLIST{m_favorites.string(), true});
    return S_OK;
}

bool Shell::SHGetPathFromIDListA(const ITEMIDLIST& location, std::string& path) const
{
    if (!location.folder || location.abID.empty())
        return false;
    path = location.abID;
    return true;
}
