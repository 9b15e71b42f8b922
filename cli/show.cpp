// trellis-cli show: the tree as readable text, or the store's text dump.

#include <iostream>

#include "bookmarks/topic_dump.h"
#include "bookmarks/topic_walk.h"
#include "commands.h"
#include "load.h"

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
    out << doc.m_strBookmarkTitle << "\n";
    walkTopics(
        doc.m_rootTopic,
        [&](TopicHandle& child, int depth) {
            indent(out, static_cast<std::size_t>(depth));
            out << child.getTitle() << "/\n";
            return true;
        },
        [&](TopicHandle& done, int depth) {
            done.firstLink();
            for (LinkHandle link; done.nextLink(link);) {
                indent(out, static_cast<std::size_t>(depth) + 1);
                out << link.getTitle() << "  <" << link.getUrl() << ">\n";
            }
        });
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
            dumpTopics(std::cout, doc);
        else
            printTree(std::cout, doc);
        std::cout.flush();
        exitCode = ok;
    });
}

} // namespace cli
