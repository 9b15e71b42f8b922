#pragma once
// The one walk over a topic tree that saving, exporting and printing share:
// depth first, every topic's subtopics (each with its whole sub-tree) before the
// topic is left, which is where its links are taken. Trees are as deep as a file
// makes them, so the open topics are kept on a stack of our own.

#include <vector>

#include "bookmarks/handles.h"

// enter(child, depth): a subtopic is reached; top's children are at depth 1.
//   Returning false passes over the child's sub-tree (and it is not left).
// leave(topic, depth): all subtopics of topic are done; top is left last, at depth 0.
template <typename Enter, typename Leave>
void walkTopics(TopicHandle top, Enter&& enter, Leave&& leave)
{
    std::vector<TopicHandle> open{top};
    open.back().firstSubtopic();
    while (!open.empty()) {
        const int depth = static_cast<int>(open.size());
        TopicHandle child;
        if (open.back().nextSubtopic(child)) {
            if (enter(child, depth)) {
                child.firstSubtopic();
                open.push_back(child);
            }
            continue;
        }
        TopicHandle done = open.back();
        open.pop_back();
        leave(done, depth - 1);
    }
}

// Every link of top and of the topics below it: top's own first, then each
// topic's as the walk enters it.
inline std::vector<StoreObject*> linksBelow(TopicHandle top)
{
    std::vector<StoreObject*> links;
    const auto take = [&links](TopicHandle topic) {
        topic.firstLink();
        for (LinkHandle link; topic.nextLink(link);)
            links.push_back(link.object);
    };
    take(top);
    walkTopics(
        top,
        [&take](TopicHandle& child, int) {
            take(child);
            return true;
        },
        [](TopicHandle&, int) {});
    return links;
}
