/*
 * Keeps a RelationList in one tagged word. Append grows it from empty to a single pointer, then to
 * a heap block. Assign and erase rewrite its contents, and shrink turns a block holding at most
 * one entry back into the plain word. Blocks come from realloc and go back through free.
 */
#include "relation_list.h"

#include <algorithm>
#include <cstdlib>
#include <new>

RelationList::Block* RelationList::allocate(Block* old, std::uint32_t capacity)
{
    // With a null old block, realloc acts as malloc. On failure it leaves the old block intact, so
    // the throw leaves the list as it was.
    auto* block = static_cast<Block*>(std::realloc(old, sizeof(Block) + capacity * sizeof(Relation*)));
    if (!block)
        throw std::bad_alloc();
    block->capacity = capacity;
    return block;
}

void RelationList::setBlock(Block* block)
{
    m_word = reinterpret_cast<Relation*>(reinterpret_cast<std::uintptr_t>(block) | blockBit);
}

void RelationList::append(Relation* relation)
{
    if (!m_word) {
        m_word = relation;
        return;
    }
    Block* many = block();
    if (!many) {
        many = allocate(nullptr, 4);
        many->size = 1;
        // The relation already held in the word moves into slot 0 ahead of the new one, which
        // keeps the order oldest first.
        itemsOf(many)[0] = m_word;
    } else if (many->size == many->capacity) {
        // A full block of 4 becomes 8, then 16.
        many = allocate(many, 2 * many->capacity);
    }
    itemsOf(many)[many->size++] = relation;
    // The tagged word is rewritten after every append because realloc may have moved the block.
    setBlock(many);
}

void RelationList::assign(std::span<Relation* const> items)
{
    Block* many = block();
    if (items.size() <= 1) {
        // free of a null block does nothing, so this also covers a list that held only a word.
        std::free(many);
        m_word = items.empty() ? nullptr : items.front();
        return;
    }
    // A block that is already large enough is reused, so a shorter assign keeps the larger
    // capacity.
    if (!many || many->capacity < items.size())
        many = allocate(many, std::uint32_t(items.size()));
    std::copy(items.begin(), items.end(), itemsOf(many));
    many->size = std::uint32_t(items.size());
    setBlock(many);
}

void RelationList::erase(const std::unordered_set<const Relation*>& going)
{
    Block* many = block();
    if (!many) {
        if (going.contains(m_word))
            m_word = nullptr;
        return;
    }
    Relation** first = itemsOf(many);
    Relation** kept = std::remove_if(first, first + many->size, [&](const Relation* r) { return going.contains(r); });
    many->size = std::uint32_t(kept - first);
    // Example: 3 entries with 2 erased leave size 1, and shrink turns the list back into a single
    // word.
    shrink();
}

void RelationList::shrink()
{
    Block* many = block();
    if (!many || many->size > 1)
        return;
    Relation* only = many->size == 1 ? itemsOf(many)[0] : nullptr;
    std::free(many);
    m_word = only;
}
