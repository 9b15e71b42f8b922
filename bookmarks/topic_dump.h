#pragma once
// The store's text dump of a collection's topics.

#include <ostream>

#include "bookmarks/bookmark_collection.h"

// Every topic of the tree (the root among them) in the order the store made
// them: each value's dump on a line of its own, then an empty line. Topics that
// were taken out of the tree are not shown, though the store keeps them.
void dumpTopics(std::ostream& out, BookmarkCollection& collection);
