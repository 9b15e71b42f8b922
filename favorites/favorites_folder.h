#pragma once
// The Favorites folder as the document's service: its import and export over
// one shell.

#include <filesystem>

#include "bookmarks/favorites_exchange.h"
#include "platform/shell.h"

class FavoritesFolder final : public FavoritesExchange {
public:
    // The folder at path; by default $HOME/Favorites.
    explicit FavoritesFolder(std::filesystem::path path = Shell::defaultFavorites()) : m_shell(std::move(path)) {}

    ImportResult importInto(BookmarkCollection& collection) override;
    ExportResult exportFrom(BookmarkCollection& collection) override;

    const Shell& shell() const { return m_shell; }

private:
    Shell m_shell;
};
