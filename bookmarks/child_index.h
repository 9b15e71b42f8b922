#pragma once
// Finds the first child of a container (in attach order) with a given title, or
// title and URL, without walking every child on every call. The answer is always
// the one a walk from the first child would give, also after titles or URLs
// change: the document reports such changes here and the affected container's
// index is rebuilt on its next use.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

class ReferenceValue;
class StoreObject;

class ChildIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Which attributes of a child must equal the ones asked for.
    enum class Match { Title, TitleAndUrl };

    // Position in container.incoming() of the first child matching title (and url),
    // or npos. Throws "getInValue: not connected" where a walk would meet a
    // relation whose child was destroyed before it met a match.
    std::size_t find(const ReferenceValue& container, Match match, std::string_view title,
                     std::string_view url = {});

    // Forget what is known about the container; the next find rebuilds.
    void invalidate(const ReferenceValue* container);
    // The object's title or URL changed, or it is about to be destroyed: forget the
    // containers it belongs to, and the ones it is.
    void childChanged(const StoreObject& child);
    void objectDestroyed(const StoreObject& object);

private:
    struct Entries {
        std::size_t indexed = 0;     // incoming() entries looked at so far
        std::size_t firstHole = npos; // first entry whose child was destroyed
        std::unordered_multimap<std::uint64_t, std::uint32_t> positions; // key hash -> first position
    };

    // Containers with fewer children are walked: an index would cost more than it saves.
    static constexpr std::size_t walkLimit = 32;

    std::size_t walk(const ReferenceValue& container, Match match, std::string_view title,
                     std::string_view url) const;
    void catchUp(const ReferenceValue& container, Match match, Entries& entries);

    std::unordered_map<const ReferenceValue*, Entries> m_entries;
};
