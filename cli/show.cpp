// trellis-cli show: the tree as readable text, as JSON, or the store's text dump.

#include <iostream>
#include <vector>

#include "bookmarks/schema.h"
#include "bookmarks/topic_dump.h"
#include "bookmarks/topic_walk.h"
#include "commands.h"
#include "json_text.h"
#include "load.h"
#include "terminal_text.h"

namespace cli {
namespace {

// Text is gathered in a buffer and written out in pieces of about 64 KiB.
void flushWhenFull(std::string& text, std::ostream& out)
{
    if (text.size() < (1 << 16))
        return;
    out << text;
    text.clear();
}

// Two spaces per level, up to a width that still reads; deeper lines carry
// their depth in front instead, so a pathological file cannot blow up the output.
void indent(std::string& text, std::size_t depth)
{
    constexpr std::size_t widest = 32;
    if (depth > widest) {
        text.append(2 * widest, ' ').append("(").append(std::to_string(depth)).append(") ");
        return;
    }
    text.append(2 * depth, ' ');
}

void printTree(std::ostream& out, CTrellisDoc& doc)
{
    std::string text;
    appendTerminalText(text, doc.m_strBookmarkTitle);
    text += "\n";
    walkTopics(
        doc.m_rootTopic,
        [&](TopicHandle& child, int depth) {
            indent(text, static_cast<std::size_t>(depth));
            appendTerminalText(text, child.title());
            text.append("/\n");
            flushWhenFull(text, out);
            return true;
        },
        [&](TopicHandle& done, int depth) {
            done.firstLink();
            for (LinkHandle link; done.nextLink(link);) {
                indent(text, static_cast<std::size_t>(depth) + 1);
                appendTerminalText(text, link.title());
                text.append("  <");
                appendTerminalText(text, link.url());
                text.append(">\n");
                flushWhenFull(text, out);
            }
        });
    out << text;
}

// ,"addDate":N,"flags":N
void appendDateAndFlags(std::string& json, int addDate, int flags)
{
    json.append(",\"addDate\":").append(std::to_string(addDate)).append(",\"flags\":").append(std::to_string(flags));
}

void writeJsonLinks(std::string& json, std::ostream& out, TopicHandle& topic)
{
    const char* separator = "{";
    topic.firstLink();
    for (LinkHandle link; topic.nextLink(link);) {
        const StoreObject& object = *link.object;
        json += separator;
        appendJsonTextMember(json, "title", textAt(object, schema::link::title));
        json += ",\"url\":";
        appendJsonString(json, textAt(object, schema::link::url));
        appendDateAndFlags(json, numberAt(object, schema::link::addDate), numberAt(object, schema::link::flags));
        json += '}';
        separator = ",{";
        flushWhenFull(json, out);
    }
}

// The collection as one JSON document, every topic's subtopics before its links,
// each in document order. The walk keeps the open topics on a stack of its own,
// so a deep file takes memory, not the call stack.
void printJson(std::ostream& out, CTrellisDoc& doc)
{
    std::string json = "{";
    appendJsonTextMember(json, "title", doc.m_strBookmarkTitle);
    json += ",\"topics\":[";
    // For each open topic: whether a subtopic has been written into it yet.
    std::vector<bool> hasSubtopic{false};
    walkTopics(
        doc.m_rootTopic,
        [&](TopicHandle& child, int) {
            const StoreObject& object = *child.object;
            json += hasSubtopic.back() ? ",{" : "{";
            hasSubtopic.back() = true;
            hasSubtopic.push_back(false);
            appendJsonTextMember(json, "title", textAt(object, schema::topic::title));
            appendDateAndFlags(json, numberAt(object, schema::topic::addDate), numberAt(object, schema::topic::flags));
            json += ",\"topics\":[";
            flushWhenFull(json, out);
            return true;
        },
        [&](TopicHandle& done, int) {
            hasSubtopic.pop_back();
            json += "],\"links\":[";
            writeJsonLinks(json, out, done);
            json += "]}";
        });
    out << json << "\n";
}

} // namespace

void addShowCommand(CLI::App& app, int& exitCode)
{
    auto files = std::make_shared<std::vector<std::string>>();
    auto dump = std::make_shared<bool>(false);
    auto json = std::make_shared<bool>(false);
    CLI::App* show = app.add_subcommand("show", "Load bookmark files into one collection and print it");
    show->add_option("FILE", *files, "Bookmark files, merged in order as File Open does")->required();
    CLI::Option* dumpFlag =
        show->add_flag("--dump", *dump, "Print the store's text dump of every topic instead of the tree");
    show->add_flag("--json", *json, "Print the collection as one JSON document instead of the tree")
        ->excludes(dumpFlag);
    show->callback([files, dump, json, &exitCode] {
        CTrellisDoc doc;
        if (!loadAll(doc, *files)) {
            exitCode = cannotOpen;
            return;
        }
        std::ios::sync_with_stdio(false);
        if (*dump)
            dumpTopics(doc, [](std::string_view topic) { std::cout << terminalLines(topic); });
        else if (*json)
            printJson(std::cout, doc);
        else
            printTree(std::cout, doc);
        std::cout.flush();
        exitCode = ok;
    });
}

} // namespace cli
