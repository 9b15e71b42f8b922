#pragma once
// A document whose Favorites folder is a fresh directory, with every message,
// wait cursor and view notification recorded.

#include <gtest/gtest.h>

#include "bookmarks/trellis_doc.h"
#include "favorites/favorites_folder.h"
#include "recording_ui.h"
#include "recording_view.h"
#include "temp_dir.h"
#include "tree_text.h"

struct FavoritesTest : ::testing::Test {
    FavoritesTest() { std::filesystem::create_directory(favorites); }

    // A topic or link as import leaves it, or as a bookmark file does.
    static void setFlags(StoreObject* object, int flags) { object->setValue("flags", IntValue("flags", flags)); }

    TempDir temp;
    std::filesystem::path favorites = temp.path / "Favorites";
    RecordingUserInterface ui;
    FavoritesFolder folder{favorites};
    CTrellisDoc doc{{&ui, &folder, nullptr}};
};
