#include "tree_text.h"

#include <sstream>

namespace {

void render(std::string& out, TopicHandle topic, int depth, const char* number)
{
    const std::string pad(2 * depth, ' ');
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

std::string treeText(CTrellisDoc& doc, const char* number)
{
    std::string out;
    render(out, doc.m_rootTopic, 0, number);
    return out;
}

void loadText(CTrellisDoc& doc, const std::string& text)
{
    std::istringstream in(text);
    Archive archive(in);
    doc.Serialize(archive);
}

std::string savedText(CTrellisDoc& doc)
{
    std::ostringstream out;
    Archive archive(out);
    doc.Serialize(archive);
    return out.str();
}
