/*
 * Each call runs a fresh importer or exporter over this folder's shell once and returns its
 * result.
 */
#include "favorites_folder.h"

#include "favorites/favorites_export.h"
#include "favorites/favorites_import.h"

ImportResult FavoritesFolder::importInto(BookmarkCollection& collection)
{
    return FavoritesImport(m_shell).run(collection);
}

ExportResult FavoritesFolder::exportFrom(BookmarkCollection& collection)
{
    return FavoritesExport(m_shell).run(collection);
}
