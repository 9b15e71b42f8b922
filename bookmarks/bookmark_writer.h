#pragma once
// Saving a collection as a Netscape bookmark file. Every byte is fixed: the
// German head, CR CR LF line ends, four spaces per level, no escaping at all.

#include "bookmarks/bookmark_collection.h"
#include "platform/archive.h"

class BookmarkWriter {
public:
    explicit BookmarkWriter(BookmarkCollection& collection) : m_collection(collection) {}

    // The head with the collection's title, then the root topic's list. The
    // collection is only read; the archive reports write errors.
    void writeBookmarkFile(Archive& archive);
    // Only the list of topic, from its "<DL><p>" to its "</DL><p>", as the file
    // holds the root topic's.
    void writeList(Archive& archive, TopicHandle topic);

private:
    void writeTopic(Archive& archive, TopicHandle& topic, int level);

    BookmarkCollection& m_collection;
};
