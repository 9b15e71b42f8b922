// Reading a Netscape bookmark file into the document. Line oriented and tolerant:
// each line is searched for a handful of tags and everything else is skipped.
// What is read merges into the tree through the find-or-create operations.

#include <algorithm>
#include <string_view>

#include "clean_title.h"
#include "trellis_doc.h"

namespace {

constexpr std::ptrdiff_t notFound = -1;

std::ptrdiff_t position(std::string_view line, std::string_view tag, std::size_t from = 0)
{
    const std::size_t at = line.find(tag, from);
    return at == std::string_view::npos ? notFound : static_cast<std::ptrdiff_t>(at);
}

bool contains(std::string_view line, std::string_view tag)
{
    return line.find(tag) != std::string_view::npos;
}

// Substring with clamped bounds: a negative start or count counts as 0, a count
// past the end stops at the end, a start beyond the end gives the empty text.
std::string_view mid(std::string_view line, std::ptrdiff_t start, std::ptrdiff_t count)
{
    if (start < 0)
        start = 0;
    if (count < 0)
        count = 0;
    if (static_cast<std::size_t>(start) >= line.size())
        return {};
    return line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

// From `from`, past the first ">", up to the next "<": the text of a tag's element.
std::string_view elementText(std::string_view line, std::size_t from)
{
    std::size_t i = from;
    while (i < line.size() && line[i] != '>')
        ++i;
    const std::size_t start = i + 1;
    if (start >= line.size())
        return {};
    const std::size_t end = line.find('<', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

} // namespace

void CTrellisDoc::readBookmarkFile(Archive& archive)
{
    std::string line;
    while (archive.ReadString(line)) {
        if (contains(line, "<DL>"))
            break;
        const std::ptrdiff_t t = position(line, "<TITLE>");
        if (t != notFound) {
            const std::ptrdiff_t e = position(line, "</TITLE>");
            m_strBookmarkTitle = mid(line, t + 7, e - t - 7);
        }
    }
    if (contains(line, "<DL>"))
        readList(archive, line, m_rootTopic);
}

// Lists nest as deep as the file says, so the open lists are kept on a stack of
// our own rather than on the call stack. A "</DL>" closes the innermost list;
// the end of the file closes them all.
void CTrellisDoc::readList(Archive& archive, std::string& line, TopicHandle& topic)
{
    if (!contains(line, "<DL>") || !archive.ReadString(line))
        return;
    std::vector<TopicHandle> open{topic};
    while (!open.empty()) {
        if (contains(line, "</DL>")) {
            if (!archive.ReadString(line))
                return;
            open.pop_back();
        } else if (contains(line, "<DT>")) {
            TopicHandle child;
            switch (readEntry(archive, line, open.back(), child)) {
            case EntryEnd::Next:
                break;
            case EntryEnd::List: // line holds the "<DL>" of child's list
                if (!archive.ReadString(line))
                    return;
                open.push_back(child);
                break;
            case EntryEnd::EndOfFile:
                return;
            }
        } else if (contains(line, "<HR>")) {
            skipLine(archive, line);
        } else if (!archive.ReadString(line)) {
            return;
        }
    }
}

// Reads one entry. A folder ends at the "<DL>" line of its own list (List, with
// child set to the folder's topic); a bookmark ends at the next "<DT>" or "</DL>"
// line (Next). Either may meet the end of the file instead.
CTrellisDoc::EntryEnd CTrellisDoc::readEntry(Archive& archive, std::string& line, TopicHandle& topic,
                                             TopicHandle& child)
{
    const std::ptrdiff_t h = position(line, "<H3");
    if (h >= 1) {
        std::string title(elementText(line, static_cast<std::size_t>(h) + 3));
        const std::int32_t date = parseAddDate(line);
        child = FindOrCreateSubtopic(topic, cleanTitle(std::move(title)));
        child.object->setValue("addDate", IntValue("addDate", date));
        while (archive.ReadString(line))
            if (contains(line, "<DL>"))
                return EntryEnd::List;
        return EntryEnd::EndOfFile;
    }

    const std::ptrdiff_t a = position(line, "<A");
    if (a >= 1) {
        const std::ptrdiff_t href = position(line, "HREF=");
        // A bookmark without HREF= has no address to keep: it yields no link.
        if (href != notFound) {
            const std::size_t start = static_cast<std::size_t>(href) + 6;
            const std::size_t quote = std::min(line.find('"', start), line.size());
            const std::string url(mid(line, static_cast<std::ptrdiff_t>(start),
                                      static_cast<std::ptrdiff_t>(quote) - static_cast<std::ptrdiff_t>(start)));
            std::string title(elementText(line, quote + 1));
            const std::int32_t date = parseAddDate(line);
            LinkHandle link = FindOrCreateLink(topic, cleanTitle(std::move(title)), url);
            link.object->setValue("addDate", IntValue("addDate", date));
        }
        while (archive.ReadString(line))
            if (contains(line, "</DL>") || contains(line, "<DT>"))
                return EntryEnd::Next;
        return EntryEnd::EndOfFile;
    }

    return archive.ReadString(line) ? EntryEnd::Next : EntryEnd::EndOfFile;
}

std::int32_t CTrellisDoc::parseAddDate(std::string_view line)
{
    const std::ptrdiff_t p = position(line, "ADD_DATE=");
    if (p == notFound)
        return 0;
    const std::size_t start = static_cast<std::size_t>(p) + 10;
    if (start >= line.size())
        return 0;
    const std::string_view rest = line.substr(start);
    return leadingInteger(rest.substr(0, rest.find('"')));
}

std::string CTrellisDoc::cleanTitle(std::string text)
{
    return ::cleanTitle(std::move(text));
}

void CTrellisDoc::skipLine(Archive& archive, std::string& line)
{
    archive.ReadString(line);
}
