#pragma once
// Find-or-create for one fill of the collection (a file read, a browser's
// bookmarks brought in) that searches only where a search can find something.
// A topic the fill made itself holds only what the fill put into it, so a child
// whose key the fill has not put there yet is appended without a search; a key
// seen before (a repeat, or two texts whose keys are merely equal) and every
// topic that was found rather than made go through find-or-create. The tree
// comes out exactly as find-or-create alone builds it, in whatever order the
// lists are filled, as long as nothing else changes the collection meanwhile.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "bookmarks/bookmark_collection.h"

class FreshLists {
public:
    // A topic being filled, as the place to find or create its children. Made
    // by root() and subtopic() only: a list's depth is its topic's in the tree.
    class List {
    public:
        List() = default;

        TopicHandle topic;

    private:
        friend class FreshLists;
        List(TopicHandle listTopic, std::size_t listDepth) : topic(listTopic), depth(listDepth) {}
        std::size_t depth = 0;
    };

    explicit FreshLists(BookmarkCollection& collection) : m_collection(collection) {}

    // The collection's root topic, where every fill starts.
    List root() const { return {m_collection.m_rootTopic, 0}; }

    // The first child of parent titled title, else a new last child.
    List subtopic(List& parent, std::string_view title);
    // The first link of parent with that title and URL, else a new last link.
    // Inline, with the step it takes first: it runs for every bookmark.
    LinkHandle link(List& parent, std::string_view title, std::string_view url);

private:
    // The keys (ChildIndex::keyOf) of the children this fill gave a topic.
    class Keys {
    public:
        // False when key was there already.
        bool insert(std::uint64_t key);
        void clear();

        // The topic whose children they are.
        const StoreObject* topic = nullptr;

    private:
        std::vector<std::uint64_t> m_slots; // 0: empty
        std::size_t m_used = 0;
    };

    // The keys of the list's topic; null when it holds none.
    Keys* keysOf(const List& list);
    void giveKeys(const List& list);

    // Keys are kept for the topics of the first levels only, so that a tree
    // nested a million deep costs no table per level: deeper lists are
    // searched. A bookmark tree is seldom nested a tenth as deep.
    static constexpr std::size_t keyedLevels = 64;

    BookmarkCollection& m_collection;
    // One table of keys per level of the tree, kept for its capacity, held by
    // the topic of that level made last: filled depth first, a topic is done
    // with before the next one of its level is made. A topic whose table went
    // to a later one is searched from then on.
    std::array<Keys, keyedLevels> m_keys;
};

// A key put in already may be another child's that is merely equal: the search
// then decides.
inline LinkHandle FreshLists::link(List& parent, std::string_view title, std::string_view url)
{
    Keys* keys = keysOf(parent);
    if (keys && keys->insert(ChildIndex::keyOf(ChildIndex::Match::TitleAndUrl, title, url)))
        return m_collection.AppendLink(parent.topic, title, url);
    return m_collection.FindOrCreateLink(parent.topic, title, url);
}

// Every list of a topic shares the topic's keys, so that they hold every child
// the topic was given, whichever list it was given through.
inline FreshLists::Keys* FreshLists::keysOf(const List& list)
{
    if (list.depth >= keyedLevels || m_keys[list.depth].topic != list.topic.object)
        return nullptr;
    return &m_keys[list.depth];
}
