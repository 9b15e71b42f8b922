#pragma once
// Reading a Netscape bookmark file into a collection. Line oriented and
// tolerant: each line is searched for a handful of tags and everything else is
// skipped. What is read merges into the tree through the find-or-create
// operations; nothing is ever removed, and nothing read is an error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bookmarks/bookmark_collection.h"
#include "platform/archive.h"

// What one read met.
struct ReadResult {
    bool titleRead = false;
    // Folder and bookmark lines taken into the collection.
    std::size_t folders = 0;
    std::size_t bookmarks = 0;

    bool readAnything() const { return titleRead || folders > 0 || bookmarks > 0; }
};

class BookmarkReader {
public:
    explicit BookmarkReader(BookmarkCollection& collection) : m_collection(collection) {}

    // The whole file: the title of its head, then its outermost list into the root topic.
    ReadResult readBookmarkFile(Archive& archive);

    // The number of the line's ADD_DATE attribute, 0 without one.
    static std::int32_t parseAddDate(std::string_view line);

private:
    enum class EntryEnd { Next, List, EndOfFile };

    void readList(Archive& archive, std::string& line, TopicHandle& topic);
    EntryEnd readEntry(Archive& archive, std::string& line, TopicHandle& topic, TopicHandle& child);
    void readFolder(std::string_view line, std::size_t h3, TopicHandle& topic, TopicHandle& child);
    void readBookmark(std::string_view line, TopicHandle& topic);
    static void skipLine(Archive& archive, std::string& line);

    BookmarkCollection& m_collection;
    ReadResult m_result;
};
