/*
 * Answers which child of a container first has a given title, or title and URL, giving the same
 * position a walk over incoming() in order would. Containers below walkLimit are simply walked.
 * Larger ones get a Table of hashed keys, built lazily by catchUp from where the previous find
 * stopped, and extended by appended right after a miss. The last container used is cached with its
 * Entries, since one file fills one container at a time. A notification of a changed or destroyed
 * child or container erases the affected Entries, so the next find rebuilds them from position
 * zero.
 */
#include "child_index.h"

#include <algorithm>
#include <cstring>

#include "bookmarks/schema.h"
#include "handles.h"
#include "store/object_store.h"

namespace {

// Topics and links keep their titles at the same place, so one lookup serves both.
static_assert(schema::topic::title == schema::link::title);

// Title is compared first, and the URL only for Match::TitleAndUrl; the static_assert above lets
// this read topics and links alike.
bool matches(const StoreObject& child, ChildIndex::Match match, std::string_view title, std::string_view url)
{
    if (textAt(child, schema::link::title) != title)
        return false;
    return match == ChildIndex::Match::Title || textAt(child, schema::link::url) == url;
}

// count is at most 8 here; the bytes past count stay zero in the word.
std::uint64_t load(const char* bytes, std::size_t count)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, count);
    return word;
}

// Eight bytes at a time, each word folded in with a multiplication; a short
// rest is read as the last eight bytes, or as two halves that may overlap.
// The length goes in first: with it, the words read tell any two texts apart.
std::uint64_t hashBytes(std::string_view text, std::uint64_t h)
{
    constexpr std::uint64_t odd = 0x9e3779b97f4a7c15ULL;
    const auto fold = [&h](std::uint64_t word) {
        h = (h ^ word) * odd;
        h ^= h >> 29;
    };
    const char* bytes = text.data();
    const std::size_t size = text.size();
    fold(size);
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 <= size; at += 8)
            fold(load(bytes + at, 8));
        // A length that is not a multiple of eight gets its tail as the last eight bytes,
        // overlapping the loop's reads: for 11 bytes the loop reads bytes 0 to 7 and this reads 3
        // to 10.
        if (size % 8)
            fold(load(bytes + size - 8, 8));
    } else if (size >= 4) {
        // Four to seven bytes: the first four and the last four, so 5 bytes are read as 0 to 3 and
        // 1 to 4.
        fold(load(bytes, 4) | load(bytes + size - 4, 4) << 32);
    } else if (size > 0) {
        // One to three bytes: first, middle and last. For one byte all three are the same byte,
        // and the length folded in before tells it apart from a longer text of that byte.
        fold(load(bytes, 1) | load(bytes + size / 2, 1) << 8 | load(bytes + size - 1, 1) << 16);
    }
    return h;
}

// The last steps of splitmix64: every bit of the key depends on every bit of h.
std::uint64_t mix(std::uint64_t h)
{
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

// Null where the entry's child was destroyed and its relation has no in value; catchUp records
// such entries as holes.
const StoreObject* childAt(const ReferenceValue& container, std::size_t position)
{
    const ReferenceValue* in = container.incoming()[position]->inValue();
    return in ? in->owner() : nullptr;
}

} // namespace

// Table

template <typename IsMatch>
std::size_t ChildIndex::Table::find(std::uint64_t key, IsMatch isMatch) const
{
    if (m_slots.empty())
        return npos;
    // The size is a power of two, since grow starts at 64 and doubles, so the mask wraps probes
    // around the table.
    const std::size_t mask = m_slots.size() - 1;
    const std::uint32_t tag = tagOf(key);
    // Linear probing from the tag's slot. It ends because insert keeps at most half the slots
    // used, so an empty slot is always reached.
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.position == empty)
            return npos;
        // Equal tags do not prove equal texts, so isMatch reads the child to confirm before its
        // position is returned.
        if (slot.tag == tag && isMatch(slot.position))
            return slot.position;
    }
}

void ChildIndex::Table::insert(std::uint64_t key, std::uint32_t position)
{
    // Grows before the table would pass half full: 64 slots take 32 entries, and the 33rd (2 * 33
    // = 66 > 64) grows it to 128.
    if (2 * (m_used + 1) > m_slots.size())
        grow();
    place(tagOf(key), position);
}

void ChildIndex::Table::place(std::uint32_t tag, std::uint32_t position)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = tag & mask;
    while (m_slots[i].position != empty)
        i = (i + 1) & mask;
    m_slots[i] = {tag, position};
    ++m_used;
}

void ChildIndex::Table::grow()
{
    // The larger vector is swapped in so place writes into it while the old slots are walked.
    // Slots keep their tags, so no key is recomputed.
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()), Slot{0, empty});
    old.swap(m_slots);
    // place counts each slot it fills, so the count restarts from zero.
    m_used = 0;
    for (const Slot& slot : old)
        if (slot.position != empty)
            place(slot.tag, slot.position);
}

// ChildIndex

std::uint64_t ChildIndex::keyOf(Match match, std::string_view title, std::string_view url)
{
    // The URL is folded in after the title, continuing from its state, and only when it must match
    // as well.
    std::uint64_t h = hashBytes(title, 0);
    if (match == Match::TitleAndUrl)
        h = hashBytes(url, h);
    return mix(h);
}

std::size_t ChildIndex::walk(const ReferenceValue& container, Match match, std::string_view title,
                             std::string_view url) const
{
    // A destroyed child's entry is met here before any later match and throws; find repeats this
    // for indexed containers through firstHole.
    const auto& members = container.incoming();
    for (std::size_t i = 0; i < members.size(); ++i)
        if (matches(*members[i]->getInObject(), match, title, url))
            return i;
    return npos;
}

void ChildIndex::catchUp(const ReferenceValue& container, Match match, Entries& entries)
{
    const auto& members = container.incoming();
    // Resumes at entries.indexed, so each incoming() entry is read once across all finds until the
    // entries are erased.
    for (; entries.indexed < members.size(); ++entries.indexed) {
        const std::size_t position = entries.indexed;
        const StoreObject* child = childAt(container, position);
        if (!child) {
            // Only the earliest hole is kept, since find only needs to know whether one stands
            // before its match.
            if (entries.firstHole == npos)
                entries.firstHole = position;
            continue;
        }
        const std::string_view title = textAt(*child, schema::link::title);
        const std::string_view url = match == Match::TitleAndUrl ? textAt(*child, schema::link::url) : std::string_view();
        const std::uint64_t key = keyOf(match, title, url);
        const auto same = [&](std::size_t at) { return matches(*childAt(container, at), match, title, url); };
        // A key already held by an earlier child with equal texts is not added, so the table
        // answers with the first position in attach order: of children 3 and 40 both titled News,
        // only 3 is kept.
        if (entries.table.find(key, same) == npos)
            entries.table.insert(key, static_cast<std::uint32_t>(position));
    }
}

ChildIndex::Found ChildIndex::find(const ReferenceValue& container, Match match, std::string_view title,
                                   std::string_view url)
{
    const std::uint64_t key = keyOf(match, title, url);
    // Small containers are walked without any Entries. The key is still returned, and appended
    // then ignores it because the container is not the cached one.
    if (container.incoming().size() < walkLimit)
        return {walk(container, match, title, url), key};

    // A file fills one container after the other: the last one is nearly
    // always the one asked for again.
    Entries& entries = &container == m_lastContainer ? *m_lastEntries : m_entries[&container];
    m_lastContainer = &container;
    m_lastEntries = &entries;
    catchUp(container, match, entries);
    const std::size_t found = entries.table.find(
        key, [&](std::size_t at) { return matches(*childAt(container, at), match, title, url); });
    // npos is the largest size_t, so a miss counts as lying past any hole: with a hole at 5 and a
    // match at 9, or no match at all, this raises the error the walk would have met at 5.
    if (entries.firstHole != npos && entries.firstHole < found)
        container.incoming()[entries.firstHole]->getInValue(); // throws, as the walk would
    return {found, key};
}

void ChildIndex::appended(const ReferenceValue& container, std::uint64_t key)
{
    if (&container != m_lastContainer)
        return; // not indexed (small, or forgotten since): catch up on the next find
    Entries& entries = *m_lastEntries;
    // The child must be the one entry added since the last find: with 40 indexed, 41 entries pass,
    // while 42 are left for catchUp.
    if (entries.indexed + 1 != container.incoming().size())
        return; // something else was attached meanwhile
    // No lookup is needed: the find before this missed, so no earlier child has these texts and
    // this one is the first.
    entries.table.insert(key, static_cast<std::uint32_t>(entries.indexed));
    ++entries.indexed;
}

void ChildIndex::invalidate(const ReferenceValue* container)
{
    // Nothing is indexed while m_entries is empty, and a null container has nothing to forget.
    if (!container || m_entries.empty())
        return;
    // Clearing the cache keeps m_lastEntries, which the erase below would leave dangling, from
    // being used.
    if (container == m_lastContainer)
        m_lastContainer = nullptr;
    m_entries.erase(container);
}

void ChildIndex::memberChanged(const ReferenceValue& up)
{
    if (m_entries.empty())
        return;
    // Each outgoing relation of the member's way up leads to one container holding it.
    for (const Relation* relation : up.outgoing())
        invalidate(relation->outValue());
}

void ChildIndex::childChanged(const StoreObject& child)
{
    if (m_entries.empty())
        return;
    // Each reference value of the child may be its way up into containers; memberChanged forgets
    // those.
    for (const auto& value : child.values())
        if (value && value->kind() == Value::Reference)
            memberChanged(static_cast<const ReferenceValue&>(*value));
}

void ChildIndex::objectDestroyed(const StoreObject& object)
{
    if (m_entries.empty())
        return;
    // First the containers the object is in, then each reference value of its own, as the
    // containers it may be.
    childChanged(object);
    for (const auto& value : object.values())
        if (value && value->kind() == Value::Reference)
            invalidate(static_cast<const ReferenceValue*>(value));
}
