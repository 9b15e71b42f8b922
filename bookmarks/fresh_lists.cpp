#include "fresh_lists.h"

#include <algorithm>

// A topic found may hold children from before, or from earlier in this fill;
// only a new one is the fill's own.
FreshLists::List FreshLists::subtopic(List& parent, std::string_view title)
{
    Keys* keys = keysOf(parent);
    if (keys && keys->insert(ChildIndex::keyOf(ChildIndex::Match::Title, title))) {
        List child(m_collection.AppendSubtopic(parent.topic, title), parent.depth + 1);
        giveKeys(child);
        return child;
    }
    const std::size_t before = m_collection.topicCount();
    List child(m_collection.FindOrCreateSubtopic(parent.topic, title), parent.depth + 1);
    if (m_collection.topicCount() != before)
        giveKeys(child);
    return child;
}

// The table of the new topic's level goes to it, whichever topic had it before.
void FreshLists::giveKeys(const List& list)
{
    if (list.depth >= keyedLevels)
        return;
    Keys& keys = m_keys[list.depth];
    keys.clear();
    keys.topic = list.topic.object;
}

// Open addressing, at most half full. Key 0 marks an empty slot, so it is
// kept as 1: at worst a child then goes the way of the search.
bool FreshLists::Keys::insert(std::uint64_t key)
{
    key = key ? key : 1;
    if (2 * (m_used + 1) > m_slots.size()) {
        std::vector<std::uint64_t> old(std::max<std::size_t>(16, 2 * m_slots.size()));
        old.swap(m_slots);
        m_used = 0;
        for (std::uint64_t kept : old)
            if (kept)
                insert(kept);
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = key & mask;
    for (; m_slots[i]; i = (i + 1) & mask)
        if (m_slots[i] == key)
            return false;
    m_slots[i] = key;
    ++m_used;
    return true;
}

// A large table is given back rather than cleared: most lists are small.
void FreshLists::Keys::clear()
{
    constexpr std::size_t kept = 1024;
    if (m_slots.size() > kept)
        std::vector<std::uint64_t>().swap(m_slots);
    else
        std::fill(m_slots.begin(), m_slots.end(), 0);
    m_used = 0;
}
