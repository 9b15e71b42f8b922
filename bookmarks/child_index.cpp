#include "child_index.h"

#include <algorithm>
#include <functional>

#include "bookmarks/schema.h"
#include "handles.h"
#include "store/object_store.h"

namespace {

// Topics and links keep their titles at the same place, so one lookup serves both.
static_assert(schema::topic::title == schema::link::title);

bool matches(const StoreObject& child, ChildIndex::Match match, std::string_view title, std::string_view url)
{
    if (textAt(child, schema::link::title) != title)
        return false;
    return match == ChildIndex::Match::Title || textAt(child, schema::link::url) == url;
}

std::uint64_t keyOf(ChildIndex::Match match, std::string_view title, std::string_view url)
{
    std::uint64_t h = std::hash<std::string_view>{}(title);
    if (match == ChildIndex::Match::TitleAndUrl)
        h ^= std::hash<std::string_view>{}(url) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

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
    const std::size_t mask = m_slots.size() - 1;
    const std::uint32_t tag = tagOf(key);
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.position == empty)
            return npos;
        if (slot.tag == tag && isMatch(slot.position))
            return slot.position;
    }
}

void ChildIndex::Table::insert(std::uint64_t key, std::uint32_t position)
{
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
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()), Slot{0, empty});
    old.swap(m_slots);
    m_used = 0;
    for (const Slot& slot : old)
        if (slot.position != empty)
            place(slot.tag, slot.position);
}

// ChildIndex

std::size_t ChildIndex::walk(const ReferenceValue& container, Match match, std::string_view title,
                             std::string_view url) const
{
    const auto& members = container.incoming();
    for (std::size_t i = 0; i < members.size(); ++i)
        if (matches(*members[i]->getInObject(), match, title, url))
            return i;
    return npos;
}

void ChildIndex::catchUp(const ReferenceValue& container, Match match, Entries& entries)
{
    const auto& members = container.incoming();
    for (; entries.indexed < members.size(); ++entries.indexed) {
        const std::size_t position = entries.indexed;
        const StoreObject* child = childAt(container, position);
        if (!child) {
            if (entries.firstHole == npos)
                entries.firstHole = position;
            continue;
        }
        const std::string_view title = textAt(*child, schema::link::title);
        const std::string_view url = match == Match::TitleAndUrl ? textAt(*child, schema::link::url) : std::string_view();
        const std::uint64_t key = keyOf(match, title, url);
        const auto same = [&](std::size_t at) { return matches(*childAt(container, at), match, title, url); };
        if (entries.table.find(key, same) == npos)
            entries.table.insert(key, static_cast<std::uint32_t>(position));
    }
}

ChildIndex::Found ChildIndex::find(const ReferenceValue& container, Match match, std::string_view title,
                                   std::string_view url)
{
    const std::uint64_t key = keyOf(match, title, url);
    if (container.incoming().size() < walkLimit)
        return {walk(container, match, title, url), key};

    Entries& entries = m_entries[&container];
    m_lastContainer = &container;
    m_lastEntries = &entries;
    catchUp(container, match, entries);
    const std::size_t found = entries.table.find(
        key, [&](std::size_t at) { return matches(*childAt(container, at), match, title, url); });
    if (entries.firstHole != npos && entries.firstHole < found)
        container.incoming()[entries.firstHole]->getInValue(); // throws, as the walk would
    return {found, key};
}

void ChildIndex::appended(const ReferenceValue& container, std::uint64_t key)
{
    if (&container != m_lastContainer)
        return; // not indexed (small, or forgotten since): catch up on the next find
    Entries& entries = *m_lastEntries;
    if (entries.indexed + 1 != container.incoming().size())
        return; // something else was attached meanwhile
    entries.table.insert(key, static_cast<std::uint32_t>(entries.indexed));
    ++entries.indexed;
}

void ChildIndex::invalidate(const ReferenceValue* container)
{
    if (!container || m_entries.empty())
        return;
    if (container == m_lastContainer)
        m_lastContainer = nullptr;
    m_entries.erase(container);
}

void ChildIndex::memberChanged(const ReferenceValue& up)
{
    for (const Relation* relation : up.outgoing())
        invalidate(relation->outValue());
}

void ChildIndex::childChanged(const StoreObject& child)
{
    if (m_entries.empty())
        return;
    for (const auto& value : child.values())
        if (value && value->kind() == Value::Reference)
            memberChanged(static_cast<const ReferenceValue&>(*value));
}

void ChildIndex::objectDestroyed(const StoreObject& object)
{
    if (m_entries.empty())
        return;
    childChanged(object);
    for (const auto& value : object.values())
        if (value && value->kind() == Value::Reference)
            invalidate(static_cast<const ReferenceValue*>(value));
}
