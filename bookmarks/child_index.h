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
#include <vector>

class ReferenceValue;
class StoreObject;

class ChildIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Which attributes of a child must equal the ones asked for.
    enum class Match { Title, TitleAndUrl };

    struct Found {
        std::size_t position; // in container.incoming(), or npos
        std::uint64_t key;    // what appended() needs after a miss
    };

    // What children are told apart by: equal titles (and URLs) give equal keys,
    // different ones nearly always different keys.
    static std::uint64_t keyOf(Match match, std::string_view title, std::string_view url = {});

    // The first child matching title (and url). Throws "getInValue: not connected"
    // where a walk would meet a relation whose child was destroyed before a match.
    Found find(const ReferenceValue& container, Match match, std::string_view title, std::string_view url = {});
    // After a miss, the caller attached a child with the key it searched for.
    void appended(const ReferenceValue& container, std::uint64_t key);

    // The object's title or URL changed, or it is about to be destroyed: forget the
    // containers it belongs to, and the ones it is.
    void childChanged(const StoreObject& child);
    // The same when the caller knows the member's way up to its containers.
    void memberChanged(const ReferenceValue& up);
    void objectDestroyed(const StoreObject& object);
    // Children were taken out of container or put into it anywhere but at its end.
    void containerChanged(const ReferenceValue& container) { invalidate(&container); }

private:
    // Open addressing over (key hash, position) pairs: one allocation per container
    // rather than one per child. A key is kept only for the first child that has it.
    class Table {
    public:
        template <typename IsMatch>
        std::size_t find(std::uint64_t key, IsMatch isMatch) const;
        void insert(std::uint64_t key, std::uint32_t position);

    private:
        // Half the key is kept: enough to place the slot (a table holds fewer
        // than 2^32 of them) and to pass over nearly every other child unread.
        struct Slot {
            std::uint32_t tag;
            std::uint32_t position; // empty when `empty`
        };
        static constexpr std::uint32_t empty = UINT32_MAX;
        static std::uint32_t tagOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }
        void grow();
        void place(std::uint32_t tag, std::uint32_t position);

        std::vector<Slot> m_slots;
        std::size_t m_used = 0;
    };

    struct Entries {
        std::size_t indexed = 0;      // incoming() entries looked at so far
        std::size_t firstHole = npos; // first entry whose child was destroyed
        Table table;
    };

    // Containers with fewer children are walked: an index would cost more than it saves.
    static constexpr std::size_t walkLimit = 32;

    std::size_t walk(const ReferenceValue& container, Match match, std::string_view title,
                     std::string_view url) const;
    void catchUp(const ReferenceValue& container, Match match, Entries& entries);
    void invalidate(const ReferenceValue* container);

    std::unordered_map<const ReferenceValue*, Entries> m_entries;
    // The container of the last find, which appended() nearly always follows.
    const ReferenceValue* m_lastContainer = nullptr;
    Entries* m_lastEntries = nullptr;
};
