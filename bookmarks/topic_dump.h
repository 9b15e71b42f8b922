#pragma once
// The store's text dump of a collection's topics.

#include <functional>
#include <string_view>

#include "bookmarks/bookmark_collection.h"

// Every topic of the tree (the root among them) in the order the store made
// them, each handed to write as one text: each value's dump on a line of its
// own, then an empty line. Topics that were taken out of the tree are not
// shown, though the store keeps them.
void dumpTopics(BookmarkCollection& collection, const std::function<void(std::string_view)>& write);
