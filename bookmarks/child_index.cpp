#include "child_index.h"

#include <functional>

#include "store/object_store.h"

namespace {

const std::string* textPtr(const StoreObject& object, const char* attribute)
{
    return static_cast<const StringValue*>(object.getValue(attribute))->getText();
}

std::string_view textView(const StoreObject& object, const char* attribute)
{
    const std::string* text = textPtr(object, attribute);
    return text ? std::string_view(*text) : std::string_view();
}

bool matches(const StoreObject& child, ChildIndex::Match match, std::string_view title,
             std::string_view url)
{
    if (textView(child, "title") != title)
        return false;
    return match == ChildIndex::Match::Title || textView(child, "url") == url;
}

std::uint64_t keyHash(ChildIndex::Match match, std::string_view title, std::string_view url)
{
    std::uint64_t h = std::hash<std::string_view>{}(title);
    if (match == ChildIndex::Match::TitleAndUrl)
        h ^= std::hash<std::string_view>{}(url) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

StoreObject* childAt(const ReferenceValue& container, std::size_t position)
{
    const ReferenceValue* in = container.incoming()[position]->inValue();
    return in ? in->owner() : nullptr;
}

} // namespace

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
        const std::string_view title = textView(*child, "title");
        const std::string_view url = match == Match::TitleAndUrl ? textView(*child, "url") : std::string_view();
        const std::uint64_t hash = keyHash(match, title, url);
        // Only the first child with a given key can ever be found.
        bool seen = false;
        auto [it, end] = entries.positions.equal_range(hash);
        for (; it != end && !seen; ++it)
            seen = matches(*childAt(container, it->second), match, title, url);
        if (!seen)
            entries.positions.emplace(hash, static_cast<std::uint32_t>(position));
    }
}

std::size_t ChildIndex::find(const ReferenceValue& container, Match match, std::string_view title,
                             std::string_view url)
{
    if (container.incoming().size() < walkLimit)
        return walk(container, match, title, url);

    Entries& entries = m_entries[&container];
    catchUp(container, match, entries);

    std::size_t found = npos;
    auto [it, end] = entries.positions.equal_range(keyHash(match, title, url));
    for (; it != end; ++it)
        if (it->second < found && matches(*childAt(container, it->second), match, title, url))
            found = it->second;
    if (entries.firstHole != npos && entries.firstHole < found)
        container.incoming()[entries.firstHole]->getInValue(); // throws, as the walk would
    return found;
}

void ChildIndex::invalidate(const ReferenceValue* container)
{
    if (container)
        m_entries.erase(container);
}

void ChildIndex::childChanged(const StoreObject& child)
{
    if (m_entries.empty())
        return;
    for (const auto& value : child.values())
        if (value && value->kind() == Value::Reference)
            for (const Relation* up : static_cast<const ReferenceValue&>(*value).outgoing())
                invalidate(up->outValue());
}

void ChildIndex::objectDestroyed(const StoreObject& object)
{
    if (m_entries.empty())
        return;
    childChanged(object);
    for (const auto& value : object.values())
        if (value && value->kind() == Value::Reference)
            invalidate(static_cast<const ReferenceValue*>(value.get()));
}
