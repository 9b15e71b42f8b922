#pragma once
// Reading a Netscape bookmark file into a collection. Line oriented and
// tolerant: each line is searched for a handful of tags and everything else is
// skipped. What is read merges into the tree as the find-or-create operations
// merge it; nothing is ever removed, and nothing read is an error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bookmarks/bookmark_collection.h"
#include "bookmarks/fresh_lists.h"
#include "platform/archive.h"

// What one read met.
struct ReadResult {
    bool titleRead = false;
    // A line holding "<DL>" was met, so the file has a list of bookmarks.
    bool listFound = false;
    // Folder and bookmark lines taken into the collection.
    std::size_t folders = 0;
    std::size_t bookmarks = 0;

    bool readAnything() const { return titleRead || folders > 0 || bookmarks > 0; }
};

class BookmarkReader {
public:
    explicit BookmarkReader(BookmarkCollection& collection) : m_collection(collection), m_lists(collection) {}

    // The whole file: the title of its head, then its outermost list into the root topic.
    ReadResult readBookmarkFile(Archive& archive);

    // The number of the line's ADD_DATE attribute, 0 without one.
    static std::int32_t parseAddDate(std::string_view line);

    // The line all the steps share, with where each tag the reader looks for
    // first stands in it (npos where it does not), found in one pass.
    struct Line {
        void take(std::string_view line);
        std::string_view text;
        std::size_t title, titleEnd, list, listEnd, entry, rule, folder, anchor;
    };

private:
    enum class EntryEnd { Next, List, EndOfFile };

    // A list being read into its topic.
    using OpenList = FreshLists::List;

    // Each step starts with the line it has to look at and leaves in m_line the
    // first line it did not consume.
    bool readLine(Archive& archive);
    void readList(Archive& archive);
    EntryEnd readEntry(Archive& archive, OpenList& list, OpenList& child);
    void readFolder(OpenList& list, OpenList& child);
    void readBookmark(OpenList& list);
    void skipLine(Archive& archive);

    BookmarkCollection& m_collection;
    ReadResult m_result;
    Line m_line;
    // The title being cleaned, kept for its capacity.
    std::string m_title;
    // What the read puts into the collection goes through here.
    FreshLists m_lists;
};
