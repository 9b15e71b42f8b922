#pragma once
// The relations a reference value lists at one of its ends, oldest first. Most
// values list none or one (every member names its one container), which costs
// no allocation; longer lists (a container's members) live in a block of their
// own that doubles as they grow.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <unordered_set>

class Relation;

class RelationList {
public:
    RelationList() = default;
    ~RelationList()
    {
        if (Block* many = block())
            std::free(many);
    }
    RelationList(const RelationList&) = delete;
    RelationList& operator=(const RelationList&) = delete;

    std::span<Relation* const> items() const
    {
        if (Block* many = block())
            return {itemsOf(many), many->size};
        if (m_word)
            return {&m_word, 1};
        return {};
    }
    void append(Relation* relation);
    // The list becomes items, in their order.
    void assign(std::span<Relation* const> items);
    // Drops the relations in going; the others keep their order.
    void erase(const std::unordered_set<const Relation*>& going);

private:
    // Followed in its allocation by `capacity` relation pointers.
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static Relation** itemsOf(Block* block) { return reinterpret_cast<Relation**>(block + 1); }
    static Block* allocate(Block* old, std::uint32_t capacity);
    Block* block() const
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(m_word);
        return bits & blockBit ? reinterpret_cast<Block*>(bits & ~blockBit) : nullptr;
    }
    static constexpr std::uintptr_t blockBit = 1;
    void setBlock(Block* block);
    // Back to a single word where at most one relation is left.
    void shrink();

    // Null when empty, the one relation when there is one, else the block with
    // its lowest bit set (blocks and relations are aligned, so the bit is free):
    // one word per list.
    Relation* m_word = nullptr;
};
