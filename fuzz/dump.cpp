// The store's text dump of whatever the reader builds: every topic of the tree
// as one text of its values, and every object of the store value by value.

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "bookmarks/topic_dump.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BookmarkCollection collection;
    load(collection, std::string_view(reinterpret_cast<const char*>(data), size));

    std::size_t dumped = 0;
    dumpTopics(collection, [&](std::string_view topic) {
        // An empty title is an absent one: title(NULL).
        if (!topic.starts_with("title(") || !topic.ends_with("\n\n"))
            std::abort();
        ++dumped;
    });
    // The reader attaches every topic it makes, so each is in the tree.
    if (dumped != collection.topicCount())
        std::abort();

    std::ostringstream everything;
    everything << collection.m_topicClass << collection.m_linkClass;
    collection.m_store.rewind();
    while (const StoreObject* object = collection.m_store.nextObject())
        for (const Value* value : object->values())
            value->print(everything) << "\n";
    return 0;
}
