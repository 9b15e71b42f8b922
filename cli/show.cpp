// trellis-cli show: the tree as readable text, or the store's text dump.

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string_view>

#include "bookmarks/topic_walk.h"
#include "commands.h"
#include "load.h"
#include "terminal_text.h"

namespace cli {
namespace {

// Two spaces per level, up to a width that still reads; deeper lines carry
// their depth in front instead, so a pathological file cannot blow up the output.
void indent(std::ostream& out, std::size_t depth)
{
    constexpr std::size_t widest = 32;
    if (depth > widest) {
        out << std::string(2 * widest, ' ') << "(" << depth << ") ";
        return;
    }
    out << std::string(2 * depth, ' ');
}

void printTree(std::ostream& out, CTrellisDoc& doc)
{
    out << terminalText(doc.m_strBookmarkTitle) << "\n";
    walkTopics(
        doc.m_rootTopic,
        [&](TopicHandle& child, int depth) {
            indent(out, static_cast<std::size_t>(depth));
            out << terminalText(child.getTitle()) << "/\n";
            return true;
        },
        [&](TopicHandle& done, int depth) {
            done.firstLink();
            for (LinkHandle link; done.nextLink(link);) {
                indent(out, static_cast<std::size_t>(depth) + 1);
                out << terminalText(link.getTitle()) << "  <" << terminalText(link.getUrl()) << ">\n";
            }
        });
}

// text, whose line ends are its own, with each line made safe for a terminal.
void printSafeLines(std::ostream& out, std::string_view text)
{
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out << terminalText(text.substr(start, end - start)) << (end < text.size() ? "\n" : "");
        start = end + 1;
    }
}

// Every topic in creation order, each value's dump on a line of its own, made
// safe for a terminal. The dump flushes at every line end; each topic is
// gathered first so a large store does not cost a write per line.
void printDump(std::ostream& out, CTrellisDoc& doc)
{
    std::ostringstream topicText;
    doc.m_store.rewind();
    while (StoreObject* topic = doc.m_store.nextObject("topic")) {
        topicText.str({});
        for (const Value* value : topic->values()) {
            std::ostringstream valueText;
            value->print(valueText);
            printSafeLines(topicText, valueText.view());
            topicText << "\n";
        }
        topicText << "\n";
        out << topicText.view();
    }
}

} // namespace

void addShowCommand(CLI::App& app, int& exitCode)
{
    auto files = std::make_shared<std::vector<std::string>>();
    auto dump = std::make_shared<bool>(false);
    CLI::App* show = app.add_subcommand("show", "Load bookmark files into one collection and print it");
    show->add_option("FILE", *files, "Bookmark files, merged in order as File Open does")->required();
    show->add_flag("--dump", *dump, "Print the store's text dump of every topic instead of the tree");
    show->callback([files, dump, &exitCode] {
        CTrellisDoc doc;
        if (!loadAll(doc, *files)) {
            exitCode = cannotOpen;
            return;
        }
        std::ios::sync_with_stdio(false);
        if (*dump)
            printDump(std::cout, doc);
        else
            printTree(std::cout, doc);
        std::cout.flush();
        exitCode = ok;
    });
}

} // namespace cli
