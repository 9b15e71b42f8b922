/*
 * Writes deterministic Netscape-format bookmark files for the benchmarks. A seeded Random feeds a
 * Writer, which emits the header, folder openings and closings, and link lines, and counts links
 * as it writes them. generateBookmarks either puts every link in one folder or lets nestedFolders
 * spread them over folders, using that count to know when to stop. The final close(0) ends the
 * list that head() opened. bookmarkFile reuses a file of the same name when one already exists.
 */
#include "generate_bookmarks.h"

#include <fstream>
#include <vector>

namespace {

// Each next() applies three shift-and-xor steps to the state, so one seed always yields the same
// sequence. below(n) maps that sequence into 0..n-1 by remainder.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t m_state;
};

// The list mixes plain ASCII, accented and CJK UTF-8 words with words already written as HTML
// entities, so titles contain all three.
const char* const words[] = {"Linux", "kernel", "news", "guide", "recipe", "weather", "train", "Qt", "release",
                             "notes", "the", "and", "of", "home", "page", "docs", "forum", "Wiki", "blog", "shop",
                             "music", "video", "map", "Über", "café", "日本", "review", "2026", "how", "to",
                             "Q&amp;A", "&quot;best&quot;", "&#39;s"};
const char* const hosts[] = {"example.org", "docs.example.com", "news.example.net", "www.example.de",
                             "shop.example.fr", "wiki.example.org", "blog.example.io"};

std::string title(Random& r)
{
    std::string t;
    // below(7) gives 0..6, so a title has 2 to 8 words.
    const std::size_t n = 2 + r.below(7);
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            t += ' ';
        t += words[r.below(std::size(words))];
    }
    return t;
}

std::string url(Random& r, std::size_t i)
{
    // Only the first ten words are used in the path; they are plain ASCII with no spaces or
    // entities.
    return "https://" + std::string(hosts[r.below(std::size(hosts))]) + "/" + std::to_string(i) + "/" +
           words[r.below(10)] + "?id=" + std::to_string(r.next() % 1000000);
}

std::string icon(Random& r)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The leading space lets link() append this attribute directly after LAST_VISIT, or append an
    // empty string instead.
    std::string s = " ICON=\"data:image/png;base64,";
    for (int i = 0; i < 500; ++i)
        s += alphabet[r.below(64)];
    return s + "\"";
}

class Writer {
public:
    // Binary mode writes each "\n" unchanged on every platform, so the same seed gives the same
    // bytes.
    Writer(const std::filesystem::path& path, std::uint64_t seed) : m_out(path, std::ios::binary), m_random(seed) {}

    void head()
    {
        m_out << "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- This is an automatically generated file. -->\n"
                 "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                 "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    }
    void open(int depth)
    {
        indent(depth);
        m_out << "<DT><H3 ADD_DATE=\"" << date() << "\" LAST_MODIFIED=\"" << date() << "\">" << title(m_random)
              << "</H3>\n";
        indent(depth);
        m_out << "<DL><p>\n";
    }
    void close(int depth)
    {
        indent(depth);
        m_out << "</DL><p>\n";
    }
    void link(int depth)
    {
        indent(depth + 1);
        // C++17 evaluates the operands of << from left to right, so the random draws for the URL,
        // dates, icon and title always happen in the same order. m_count++ gives each URL its own
        // running number.
        m_out << "<DT><A HREF=\"" << url(m_random, m_count++) << "\" ADD_DATE=\"" << date() << "\" LAST_VISIT=\""
              << date() << "\"" << (m_random.below(4) == 0 ? icon(m_random) : std::string()) << ">"
              << title(m_random) << "</A>\n";
        if (m_random.below(20) == 0) {
            indent(depth + 1);
            m_out << "<DD>" << title(m_random) << "\n";
        }
    }
    std::size_t count() const { return m_count; }
    Random& random() { return m_random; }

private:
    void indent(int depth) { m_out << std::string(4 * static_cast<std::size_t>(depth), ' '); }
    // The result lies between 1500000000 and 1799999999.
    std::int64_t date() { return 1500000000 + static_cast<std::int64_t>(m_random.below(300000000)); }

    std::ofstream m_out;
    Random m_random;
    std::size_t m_count = 0;
};

// Folders of 5 to 60 links, nested up to four levels, until `links` are written.
void nestedFolders(Writer& w, std::size_t links, int depth)
{
    // Only the depth-1 call loops. A deeper call writes one folder, plus perhaps one subfolder,
    // and then returns. For example, at depth 1 with 100 links written, a one-in-three draw
    // recurses with a limit of min(links, 300). Depth 4 never recurses. When links is 0, no folder
    // is written.
    while (w.count() < links) {
        w.open(depth);
        const std::size_t here = 5 + w.random().below(56);
        for (std::size_t i = 0; i < here && w.count() < links; ++i)
            w.link(depth);
        if (depth < 4 && w.random().below(3) == 0)
            nestedFolders(w, std::min(links, w.count() + 200), depth + 1);
        w.close(depth);
        if (depth > 1)
            return;
    }
}

} // namespace

void generateBookmarks(const std::filesystem::path& path, std::size_t links, Shape shape, std::uint64_t seed)
{
    Writer w(path, seed);
    w.head();
    if (shape == Shape::Flat) {
        w.open(1);
        while (w.count() < links)
            w.link(1);
        w.close(1);
    } else {
        nestedFolders(w, links, 1);
    }
    w.close(0);
}

std::filesystem::path bookmarkFile(const std::filesystem::path& dir, std::size_t links, Shape shape)
{
    // The name includes only the link count and shape. The seed is always the default, so an
    // existing file is reused without rereading it.
    const auto path = dir / ("bookmarks-" + std::to_string(links) + (shape == Shape::Flat ? "-flat" : "-nested") + "-v2.htm");
    if (!std::filesystem::exists(path))
        generateBookmarks(path, links, shape);
    return path;
}
