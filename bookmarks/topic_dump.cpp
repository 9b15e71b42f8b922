#include "topic_dump.h"

#include <sstream>
#include <unordered_set>

#include "bookmarks/topic_walk.h"

void dumpTopics(BookmarkCollection& collection, const std::function<void(std::string_view)>& write)
{
    std::unordered_set<const StoreObject*> inTree{collection.m_rootTopic.object};
    walkTopics(
        collection.m_rootTopic, [&](TopicHandle& child, int) { return inTree.insert(child.object).second; },
        [](TopicHandle&, int) {});
    // The dump flushes at every line end; each topic is gathered first so a large
    // store does not cost a write per line.
    std::ostringstream topicText;
    collection.m_store.rewind();
    while (StoreObject* topic = collection.m_store.nextObject("topic")) {
        if (!inTree.contains(topic))
            continue;
        topicText.str({});
        for (const Value* value : topic->values())
            value->print(topicText) << "\n";
        topicText << "\n";
        write(topicText.view());
    }
}
