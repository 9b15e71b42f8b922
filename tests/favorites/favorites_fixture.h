#pragma once
// A document whose Favorites folder is a fresh directory, with every message,
// wait cursor and view notification recorded.

#include <gtest/gtest.h>

#include <vector>

#include "../bookmarks/tree_text.h"
#include "../temp_dir.h"
#include "platform/shell.h"

struct RecordingUserInterface final : UserInterface {
    void MessageBox(const std::string& text, unsigned style) override
    {
        messages.push_back(text);
        styles.push_back(style);
    }
    void BeginWaitCursor() override { ++waitCursors, ++waiting; }
    void EndWaitCursor() override { --waiting; }

    std::vector<std::string> messages;
    std::vector<unsigned> styles;
    int waitCursors = 0;
    int waiting = 0;
};

struct RecordingView final : CView {
    void OnUpdate(CView*, long hint, StoreObject* object) override
    {
        hints.push_back(hint);
        objects.push_back(object);
    }
    std::vector<long> hints;
    std::vector<StoreObject*> objects;
};

struct FavoritesTest : ::testing::Test {
    FavoritesTest() { std::filesystem::create_directory(favorites); }

    // A topic or link as import leaves it, or as a bookmark file does.
    static void setFlags(StoreObject* object, int flags) { object->setValue("flags", IntValue("flags", flags)); }

    TempDir temp;
    std::filesystem::path favorites = temp.path / "Favorites";
    RecordingUserInterface ui;
    Shell shell{favorites};
    CTrellisDoc doc{{&ui, &shell, nullptr}};
};
