#include "bookmark_writer.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "bookmarks/schema.h"
#include "bookmarks/topic_walk.h"

namespace {

constexpr std::string_view head =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\r\n"
    "<!-- Dies ist eine automatisch erstellte Datei.\r\r\n"
    "Sie wird gelesen und \xFC" "berschrieben.\r\r\n"
    "Nicht bearbeiten! -->\r\r\n"
    "<TITLE>";

// Four spaces per level, up to level 64; deeper lines are indented as that one.
// Were the indentation to grow without end, a small file nested a hundred
// thousand levels deep would be saved as tens of gigabytes, since every line
// carries it: capped, the file grows only with the number of lines. Real files
// are nowhere near that deep and are written as they always were.
class Indentation {
public:
    static constexpr int deepest = 64;

    std::string_view operator()(int level) const
    {
        const std::size_t width = 4 * static_cast<std::size_t>(std::min(level, deepest));
        return std::string_view(spaces).substr(0, width);
    }

private:
    static constexpr std::string_view spaces{
        "                                                                "
        "                                                                "
        "                                                                "
        "                                                                "};
    static_assert(spaces.size() == 4 * deepest);
};

// One line at a time, assembled in a buffer that is reused for every line.
class LineWriter {
public:
    explicit LineWriter(Archive& archive) : m_archive(archive) {}

    LineWriter& operator<<(std::string_view text)
    {
        m_line.append(text);
        return *this;
    }
    LineWriter& operator<<(int number)
    {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        m_line.append(digits, end);
        return *this;
    }
    // Writes the indentation and then the assembled text, so deep lines are never
    // copied whole; the bytes are the same.
    void write(std::string_view indent)
    {
        if (!indent.empty())
            m_archive.WriteString(indent);
        m_archive.WriteString(m_line);
        m_line.clear();
    }

private:
    Archive& m_archive;
    std::string m_line;
};

} // namespace

void BookmarkWriter::writeBookmarkFile(Archive& archive)
{
    const std::string& title = m_collection.m_strBookmarkTitle;
    std::string top;
    top.reserve(head.size() + 2 * title.size() + 32);
    top.append(head).append(title).append("</TITLE>\r\r\n<H1>").append(title).append("</H1>\r\n\r\r\n");
    archive.WriteString(top);
    writeList(archive, m_collection.m_rootTopic);
}

void BookmarkWriter::writeList(Archive& archive, TopicHandle topic)
{
    writeTopic(archive, topic, 0);
}

// A topic's list: its subtopics, each followed at once by its own list, then its links.
void BookmarkWriter::writeTopic(Archive& archive, TopicHandle& topic, int level)
{
    Indentation indentation;
    LineWriter line(archive);
    (line << "<DL><p>\r\r\n").write(indentation(level));
    walkTopics(
        topic,
        [&](TopicHandle& child, int depth) {
            const std::string_view indent = indentation(level + depth);
            line << "<DT><H3 ADD_DATE=\"" << numberAt(*child.object, schema::topic::addDate) << "\">"
                 << textAt(*child.object, schema::topic::title) << "</H3>\r\r\n";
            line.write(indent);
            (line << "<DL><p>\r\r\n").write(indent);
            return true;
        },
        [&](TopicHandle& done, int depth) {
            const std::string_view linkIndent = indentation(level + depth + 1);
            done.firstLink();
            for (LinkHandle link; done.nextLink(link);) {
                line << "<DT><A HREF=\"" << textAt(*link.object, schema::link::url) << "\" ADD_DATE=\""
                     << numberAt(*link.object, schema::link::addDate) << "\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">"
                     << textAt(*link.object, schema::link::title) << "</A>\r\r\n";
                line.write(linkIndent);
            }
            (line << "</DL><p>\r\r\n").write(indentation(level + depth));
        });
}
