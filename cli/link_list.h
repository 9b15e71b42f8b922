#pragma once
// The links of a document in the order trellis-cli check reports them, each
// with the titles of the topics above it.

#include <cstddef>
#include <string>
#include <vector>

#include "bookmarks/bookmark_collection.h"

namespace cli {

struct LinkEntry {
    // Titles of the topics above the link, outermost first, without the root;
    // of a deeply nested link only the innermost ones.
    std::vector<std::string> topics;
    // How many topics there are above the link in all.
    std::size_t depth = 0;
    std::string title;
    std::string url;
};

// Every link of the collection, depth first, a topic's subtopics before its
// links. Each keeps at most pathLimit topic titles, so output stays linear in
// the file however deep it nests.
std::vector<LinkEntry> collectLinks(BookmarkCollection& collection, std::size_t pathLimit = 32);

} // namespace cli
