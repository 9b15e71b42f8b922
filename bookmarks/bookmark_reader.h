#pragma once
// Reading a Netscape bookmark file into a collection. Line oriented and
// tolerant: each line is searched for a handful of tags and everything else is
// skipped. What is read merges into the tree as the find-or-create operations
// merge it; nothing is ever removed, and nothing read is an error.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/bookmark_collection.h"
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
    explicit BookmarkReader(BookmarkCollection& collection) : m_collection(collection) {}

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

    // The keys (ChildIndex::keyOf) of the children this read gave a topic.
    class Keys {
    public:
        // False when key was there already.
        bool insert(std::uint64_t key);
        void clear();

    private:
        std::vector<std::uint64_t> m_slots; // 0: empty
        std::size_t m_used = 0;
    };

    // A list being read into topic, depth lists below the outermost. A topic
    // this read made holds only what this read put in, all of it in made: a
    // child not there cannot be found. Null for any other topic, and for the
    // lists below the levels that keep keys.
    struct OpenList {
        TopicHandle topic;
        std::size_t depth = 0;
        Keys* made = nullptr;
    };

    // Each step starts with the line it has to look at and leaves in m_line the
    // first line it did not consume.
    bool readLine(Archive& archive);
    void readList(Archive& archive, TopicHandle& topic);
    EntryEnd readEntry(Archive& archive, OpenList& list, OpenList& child);
    void readFolder(OpenList& list, OpenList& child);
    void readBookmark(OpenList& list);
    void skipLine(Archive& archive);
    // The collection's find-or-create, with no search where none can find anything.
    void findOrCreateSubtopic(OpenList& list, OpenList& child);
    LinkHandle findOrCreateLink(OpenList& list, std::string_view url);
    Keys& emptyKeys(std::size_t depth);

    BookmarkCollection& m_collection;
    ReadResult m_result;
    Line m_line;
    // The title being cleaned, kept for its capacity.
    std::string m_title;
    // The keys of the open lists by depth, kept for their capacity; a deque, so
    // that they stay in place as it grows.
    std::deque<Keys> m_keys;
};
