/*
 * Finds links by a case-folded piece of their title or URL. gather walks the collection's topic
 * tree once. For each link it appends the folded title and URL, each ending in '\n', to m_folded,
 * and records where that link's text ends in m_ends. Find folds the query in the same way, scans
 * m_folded and maps each hit back to its link through m_ends. Forget only clears m_gathered, so
 * the next Find rebuilds all three vectors.
 */
#include "link_search.h"

#include <algorithm>

#include "bookmarks/bookmark_collection.h"
#include "bookmarks/topic_walk.h"

void appendFolded(std::string& out, std::string_view text)
{
    const std::size_t start = out.size();
    // Pure ASCII text skips the QString round trip: the lowercasing loop below folds it in the
    // same way.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
        out.append(text);
    else
        out.append(QString::fromUtf8(text.data(), qsizetype(text.size())).toCaseFolded().toUtf8().toStdString());
    // Only the newly appended part is touched. Turning '\n' into ' ' leaves the separators as the
    // only line breaks in m_folded, so a hit never spans a title and a URL, or two links.
    for (std::size_t i = start; i < out.size(); ++i) {
        char& c = out[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '\n')
            c = ' '; // the separator of the gathered texts
    }
}

std::string foldedText(std::string_view text)
{
    std::string folded;
    appendFolded(folded, text);
    return folded;
}

void LinkSearch::Forget()
{
    m_gathered = false;
}

std::vector<LinkSearch::Match> LinkSearch::Find(BookmarkCollection& collection, const QString& text)
{
    if (!m_gathered)
        gather(collection);
    const std::string needle = foldedText(text.toUtf8().toStdString());
    std::vector<Match> found;
    const std::string_view block(m_folded);
    for (std::size_t at = block.find(needle); at != std::string_view::npos; at = block.find(needle, at)) {
        // The first link whose end lies past the hit owns it. With m_ends {10, 25}, a hit at 12
        // gives index 1.
        const auto link = std::size_t(std::upper_bound(m_ends.begin(), m_ends.end(), at) - m_ends.begin());
        found.push_back(m_links[link]);
        // Go on from the end of this link's text, so a link with several hits is listed once.
        at = m_ends[link];
    }
    return found;
}

void LinkSearch::gather(BookmarkCollection& collection)
{
    m_links.clear();
    m_folded.clear();
    m_ends.clear();
    walkTopics(
        collection.m_rootTopic, [](TopicHandle&, int) { return true; },
        [&](TopicHandle& done, int) {
            // firstLink resets the topic's link cursor before nextLink steps through its links.
            done.firstLink();
            for (LinkHandle link; done.nextLink(link);) {
                m_links.push_back({link.object, done.object});
                append(link.title());
                append(link.url());
                m_ends.push_back(m_folded.size());
            }
        });
    m_gathered = true;
}

void LinkSearch::append(std::string_view text)
{
    appendFolded(m_folded, text);
    m_folded += '\n';
}
