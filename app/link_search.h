#pragma once
// Finding links among all links of a collection by a piece of their title or
// URL, ignoring case the Unicode way. The folded texts of every link are
// gathered on the first search after a change and searched as one block, so
// a keystroke costs one scan of it.

#include <string>
#include <vector>

#include <QString>

class BookmarkCollection;
class StoreObject;

class LinkSearch {
public:
    struct Match {
        StoreObject* link;
        StoreObject* topic;
    };

    // The collection changed: gather again before the next search.
    void Forget();
    // The links whose title or URL holds text, in the order of the tree (each
    // topic's subtopics before its links).
    std::vector<Match> Find(BookmarkCollection& collection, const QString& text);

private:
    void gather(BookmarkCollection& collection);
    void append(std::string_view text);

    std::vector<Match> m_links;
    // "title\nurl\n" of every link, folded, one after another.
    std::string m_folded;
    // Where each link's part of m_folded ends.
    std::vector<std::size_t> m_ends;
    bool m_gathered = false;
};

// text with its case folded, as UTF-8; line breaks become spaces.
std::string foldedText(std::string_view text);
// The same, appended to out.
void appendFolded(std::string& out, std::string_view text);
