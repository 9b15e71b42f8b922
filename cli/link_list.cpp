/*
 * Flattens a collection into LinkEntry records through walkTopics, with a path of titles pushed on
 * entering a topic and popped when it closes.
 */
#include "link_list.h"

#include <algorithm>

#include "bookmarks/topic_walk.h"

namespace cli {

std::vector<LinkEntry> collectLinks(BookmarkCollection& collection, std::size_t pathLimit)
{
    std::vector<LinkEntry> links;
    std::vector<std::string> path;
    walkTopics(
        collection.m_rootTopic,
        [&](TopicHandle& child, int) {
            path.push_back(child.getTitle());
            return true;
        },
        [&](TopicHandle& done, int) {
            const std::size_t shown = std::min(path.size(), pathLimit);
            done.firstLink();
            for (LinkHandle link; done.nextLink(link);)
                links.push_back({{path.end() - shown, path.end()}, path.size(), link.getTitle(), link.getUrl()});
            if (!path.empty())
                path.pop_back();
        });
    return links;
}

} // namespace cli
