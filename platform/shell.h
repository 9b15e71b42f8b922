#pragma once
// Stand-in for the Windows shell over std::filesystem: where the Favorites folder
// is, and the folder walking the Favorites import and export rely on.

#include <filesystem>

class Shell {
public:
    // favorites: the Favorites folder to use.
    explicit Shell(std::filesystem::path favorites) : m_favorites(std::move(favorites)) {}
    // $HOME/Favorites.
    static std::filesystem::path defaultFavorites();

    const std::filesystem::path& favorites() const { return m_favorites; }

private:
    std::filesystem::path m_favorites;
};
