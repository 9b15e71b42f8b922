#include "bookmark_reader.h"

#include <algorithm>
#include <vector>

#include "bookmarks/clean_title.h"

namespace {

// The tags the reader looks for, exactly as they must stand in a line.
constexpr std::string_view titleStart = "<TITLE>";
constexpr std::string_view titleEnd = "</TITLE>";
constexpr std::string_view listStart = "<DL>";
constexpr std::string_view listEnd = "</DL>";
constexpr std::string_view entry = "<DT>";
constexpr std::string_view rule = "<HR>";
constexpr std::string_view folder = "<H3";
constexpr std::string_view anchor = "<A";
constexpr std::string_view href = "HREF=";
constexpr std::string_view addDate = "ADD_DATE=";
// An attribute's value starts behind its name and the opening quote.
constexpr std::size_t openingQuote = 1;

constexpr std::ptrdiff_t notFound = -1;

std::ptrdiff_t position(std::string_view line, std::string_view tag)
{
    const std::size_t at = line.find(tag);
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

void setAddDate(StoreObject& object, std::int32_t date)
{
    object.setValue("addDate", IntValue("addDate", date));
}

} // namespace

ReadResult BookmarkReader::readBookmarkFile(Archive& archive)
{
    m_result = {};
    std::string line;
    while (archive.ReadString(line)) {
        if (contains(line, listStart))
            break;
        const std::ptrdiff_t t = position(line, titleStart);
        if (t != notFound) {
            const std::ptrdiff_t e = position(line, titleEnd);
            const auto length = static_cast<std::ptrdiff_t>(titleStart.size());
            m_collection.m_strBookmarkTitle = mid(line, t + length, e - t - length);
            m_result.titleRead = true;
        }
    }
    if (contains(line, listStart))
        readList(archive, line, m_collection.m_rootTopic);
    return m_result;
}

// Lists nest as deep as the file says, so the open lists are kept on a stack of
// our own rather than on the call stack. A "</DL>" closes the innermost list;
// the end of the file closes them all.
void BookmarkReader::readList(Archive& archive, std::string& line, TopicHandle& topic)
{
    if (!contains(line, listStart) || !archive.ReadString(line))
        return;
    std::vector<TopicHandle> open{topic};
    while (!open.empty()) {
        if (contains(line, listEnd)) {
            if (!archive.ReadString(line))
                return;
            open.pop_back();
        } else if (contains(line, entry)) {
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
        } else if (contains(line, rule)) {
            skipLine(archive, line);
        } else if (!archive.ReadString(line)) {
            return;
        }
    }
}

// Reads one entry. A folder ends at the "<DL>" line of its own list (List, with
// child set to the folder's topic); a bookmark ends at the next "<DT>" or "</DL>"
// line (Next). Either may meet the end of the file instead. A tag at the very
// start of the line does not count.
BookmarkReader::EntryEnd BookmarkReader::readEntry(Archive& archive, std::string& line, TopicHandle& topic,
                                                   TopicHandle& child)
{
    const std::ptrdiff_t h = position(line, folder);
    if (h >= 1) {
        readFolder(line, static_cast<std::size_t>(h), topic, child);
        while (archive.ReadString(line))
            if (contains(line, listStart))
                return EntryEnd::List;
        return EntryEnd::EndOfFile;
    }
    if (position(line, anchor) >= 1) {
        readBookmark(line, topic);
        while (archive.ReadString(line))
            if (contains(line, listEnd) || contains(line, entry))
                return EntryEnd::Next;
        return EntryEnd::EndOfFile;
    }
    return archive.ReadString(line) ? EntryEnd::Next : EntryEnd::EndOfFile;
}

void BookmarkReader::readFolder(std::string_view line, std::size_t h3, TopicHandle& topic, TopicHandle& child)
{
    std::string title(elementText(line, h3 + folder.size()));
    child = m_collection.FindOrCreateSubtopic(topic, cleanTitle(std::move(title)));
    setAddDate(*child.object, parseAddDate(line));
    ++m_result.folders;
}

// A bookmark without HREF= has no address to keep: it yields no link.
void BookmarkReader::readBookmark(std::string_view line, TopicHandle& topic)
{
    const std::ptrdiff_t at = position(line, href);
    if (at == notFound)
        return;
    const std::size_t start = static_cast<std::size_t>(at) + href.size() + openingQuote;
    const std::size_t quote = std::min(line.find('"', start), line.size());
    const std::string url(mid(line, static_cast<std::ptrdiff_t>(start),
                              static_cast<std::ptrdiff_t>(quote) - static_cast<std::ptrdiff_t>(start)));
    std::string title(elementText(line, quote + 1));
    LinkHandle link = m_collection.FindOrCreateLink(topic, cleanTitle(std::move(title)), url);
    setAddDate(*link.object, parseAddDate(line));
    ++m_result.bookmarks;
}

std::int32_t BookmarkReader::parseAddDate(std::string_view line)
{
    const std::ptrdiff_t p = position(line, addDate);
    if (p == notFound)
        return 0;
    const std::size_t start = static_cast<std::size_t>(p) + addDate.size() + openingQuote;
    if (start >= line.size())
        return 0;
    const std::string_view rest = line.substr(start);
    return leadingInteger(rest.substr(0, rest.find('"')));
}

void BookmarkReader::skipLine(Archive& archive, std::string& line)
{
    archive.ReadString(line);
}
