#pragma once
// Bringing a browser's bookmarks into the collection. This is the one place in
// this folder that calls into the document.

#include <cstddef>

#include "browser_bookmarks.h"

class BookmarkCollection;

struct AddedCounts {
    std::size_t topics = 0;
    std::size_t links = 0;
};

// Adds bookmarks below the collection's root through find-or-create, with titles
// cleaned as a bookmark file's are: a topic or link already there is reused and
// only has its date set, so bringing the same bookmarks in twice adds nothing.
// Top-level folders with nothing in them (a browser's unused roots) are passed
// over. Nothing is marked as taken from the Favorites folder.
AddedCounts addToCollection(BookmarkCollection& doc, const BrowserBookmarks& bookmarks);
