/*
 * Test helpers that turn a bookmark collection into text and back. treeText renders the topic tree
 * recursively from the root topic. loadText passes a string through an Archive to BookmarkReader,
 * and savedText runs BookmarkWriter into a string.
 */
#include "tree_text.h"

#include <sstream>

#include "bookmarks/bookmark_reader.h"
#include "bookmarks/bookmark_writer.h"

namespace {

// Works depth first. A topic's subtopics, each followed by its own subtree, come before its links,
// indented two spaces per depth.
void render(std::string& out, TopicHandle topic, int depth, const char* number)
{
    const std::string pad(2 * depth, ' ');
    // Restarts the subtopic iteration, and firstLink below restarts the links, before each loop
    // reads with next.
    topic.firstSubtopic();
    for (TopicHandle child; topic.nextSubtopic(child);) {
        out += pad + child.getTitle() + " @" + std::to_string(numberOf(*child.object, number)) + "\n";
        render(out, child, depth + 1, number);
    }
    topic.firstLink();
    for (LinkHandle link; topic.nextLink(link);)
        out += pad + link.getTitle() + " <" + link.getUrl() + "> @" + std::to_string(numberOf(*link.object, number)) + "\n";
}

} // namespace

std::string treeText(BookmarkCollection& collection, const char* number)
{
    std::string out;
    // The root topic itself gets no line; its contents start at depth 0.
    render(out, collection.m_rootTopic, 0, number);
    return out;
}

void loadText(BookmarkCollection& collection, const std::string& text)
{
    std::istringstream in(text);
    Archive archive(in);
    BookmarkReader(collection).readBookmarkFile(archive);
}

std::string savedText(BookmarkCollection& collection)
{
    std::ostringstream out;
    Archive archive(out);
    BookmarkWriter(collection).writeBookmarkFile(archive);
    return out.str();
}
