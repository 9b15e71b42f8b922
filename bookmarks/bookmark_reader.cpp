#include "bookmark_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bookmarks/clean_title.h"
#include "bookmarks/schema.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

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

bool found(std::size_t position)
{
    return position != npos;
}

// Substring with clamped bounds: a start or count below 0 counts as 0, a count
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
// Inline, as the compiler would not make it by itself: it runs for every
// bookmark read.
inline std::string_view elementText(std::string_view line, std::size_t from)
{
    if (from >= line.size())
        return {};
    const void* close = std::memchr(line.data() + from, '>', line.size() - from);
    if (!close)
        return {};
    const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(close) - line.data()) + 1;
    const std::size_t end = line.find('<', start);
    return line.substr(start, end == npos ? npos : end - start);
}

// The first "ADD_DATE=" of the line, found by its '_': a bookmark line has
// few of them, and an 'A' in every "<A".
std::size_t findAddDate(std::string_view line)
{
    constexpr std::size_t underscore = addDate.find('_');
    for (std::size_t at = line.find('_', underscore); found(at); at = line.find('_', at + 1))
        if (line.substr(at - underscore).starts_with(addDate))
            return at - underscore;
    return npos;
}

// Records at where the first occurrence of tag, if `at` is where tag stands.
void note(std::string_view rest, std::string_view tag, std::size_t at, std::size_t& where)
{
    if (where == npos && rest.starts_with(tag))
        where = at;
}

} // namespace

// Every tag starts with "<", so the line is walked from one "<" to the next,
// and the letter after it says which tags may stand there.
void BookmarkReader::Line::take(std::string_view line)
{
    text = line;
    title = titleEnd = list = listEnd = entry = rule = folder = anchor = npos;
    for (std::size_t at = line.find('<'); at != npos; at = line.find('<', at + 1)) {
        const std::string_view rest = line.substr(at);
        switch (rest.size() > 1 ? rest[1] : '\0') {
        case 'T':
            note(rest, ::titleStart, at, title);
            break;
        case '/':
            note(rest, ::titleEnd, at, titleEnd);
            note(rest, ::listEnd, at, listEnd);
            break;
        case 'D':
            note(rest, ::listStart, at, list);
            note(rest, ::entry, at, entry);
            break;
        case 'H':
            note(rest, ::rule, at, rule);
            note(rest, ::folder, at, folder);
            break;
        case 'A':
            note(rest, ::anchor, at, anchor);
            break;
        }
    }
}

bool BookmarkReader::readLine(Archive& archive)
{
    std::string_view line;
    const bool read = archive.ReadLine(line);
    m_line.take(line);
    return read;
}

ReadResult BookmarkReader::readBookmarkFile(Archive& archive)
{
    m_result = {};
    m_line.take({});
    while (readLine(archive)) {
        if (found(m_line.list))
            break;
        if (found(m_line.title)) {
            const auto t = static_cast<std::ptrdiff_t>(m_line.title);
            const auto e = found(m_line.titleEnd) ? static_cast<std::ptrdiff_t>(m_line.titleEnd) : -1;
            const auto length = static_cast<std::ptrdiff_t>(titleStart.size());
            m_collection.m_strBookmarkTitle = mid(m_line.text, t + length, e - t - length);
            m_result.titleRead = true;
        }
    }
    m_result.listFound = found(m_line.list);
    if (m_result.listFound)
        readList(archive);
    return m_result;
}

// Lists nest as deep as the file says, so the open lists are kept on a stack of
// our own rather than on the call stack. A "</DL>" closes the innermost list;
// the end of the file closes them all.
void BookmarkReader::readList(Archive& archive)
{
    if (!found(m_line.list) || !readLine(archive))
        return;
    std::vector<OpenList> open{m_lists.root()};
    while (!open.empty()) {
        if (found(m_line.listEnd)) {
            if (!readLine(archive))
                return;
            open.pop_back();
        } else if (found(m_line.entry)) {
            OpenList child;
            switch (readEntry(archive, open.back(), child)) {
            case EntryEnd::Next:
                break;
            case EntryEnd::List: // the line holds the "<DL>" of child's list
                if (!readLine(archive))
                    return;
                open.push_back(child);
                break;
            case EntryEnd::EndOfFile:
                return;
            }
        } else if (found(m_line.rule)) {
            skipLine(archive);
        } else if (!readLine(archive)) {
            return;
        }
    }
}

// Reads one entry. A folder ends at the "<DL>" line of its own list (List, with
// child set to the folder's topic); a bookmark ends at the next "<DT>" or "</DL>"
// line (Next). Either may meet the end of the file instead. A tag at the very
// start of the line does not count.
BookmarkReader::EntryEnd BookmarkReader::readEntry(Archive& archive, OpenList& list, OpenList& child)
{
    if (found(m_line.folder) && m_line.folder >= 1) {
        readFolder(list, child);
        while (readLine(archive))
            if (found(m_line.list))
                return EntryEnd::List;
        return EntryEnd::EndOfFile;
    }
    if (found(m_line.anchor) && m_line.anchor >= 1) {
        readBookmark(list);
        while (readLine(archive))
            if (found(m_line.listEnd) || found(m_line.entry))
                return EntryEnd::Next;
        return EntryEnd::EndOfFile;
    }
    return readLine(archive) ? EntryEnd::Next : EntryEnd::EndOfFile;
}

void BookmarkReader::readFolder(OpenList& list, OpenList& child)
{
    m_title.assign(elementText(m_line.text, m_line.folder + folder.size()));
    cleanTitleInPlace(m_title);
    child = m_lists.subtopic(list, m_title);
    intValueAt(*child.topic.object, schema::topic::addDate).setNumber(parseAddDate(m_line.text));
    ++m_result.folders;
}

// A bookmark without HREF= has no address to keep: it yields no link.
void BookmarkReader::readBookmark(OpenList& list)
{
    const std::string_view line = m_line.text;
    const std::size_t at = line.find(href);
    if (!found(at))
        return;
    const std::size_t start = at + href.size() + openingQuote;
    const std::size_t quote = std::min(start < line.size() ? line.find('"', start) : npos, line.size());
    const std::string_view url = mid(line, static_cast<std::ptrdiff_t>(start),
                                     static_cast<std::ptrdiff_t>(quote) - static_cast<std::ptrdiff_t>(start));
    m_title.assign(elementText(line, quote + 1));
    cleanTitleInPlace(m_title);
    LinkHandle link = m_lists.link(list, m_title, url);
    intValueAt(*link.object, schema::link::addDate).setNumber(parseAddDate(line));
    ++m_result.bookmarks;
}

// The number ends at its closing quote, as it would at any other byte that
// is no digit, so the quote need not be looked for.
std::int32_t BookmarkReader::parseAddDate(std::string_view line)
{
    const std::size_t p = findAddDate(line);
    if (!found(p))
        return 0;
    const std::size_t start = p + addDate.size() + openingQuote;
    if (start >= line.size())
        return 0;
    return leadingInteger(line.substr(start));
}

void BookmarkReader::skipLine(Archive& archive)
{
    readLine(archive);
}
