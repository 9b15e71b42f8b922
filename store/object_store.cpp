/*
 * Keeps objects in chunks as a bump-allocated run of blocks of varying size, walked by reading
 * each object's own size to reach the next one. Deleting leaves the destroyed object in place as a
 * tombstone that walks skip; its memory comes back only when clear drops every chunk. One cursor
 * serves both nextObject overloads, and rewind or clear resets it. Relations live in a deque and
 * are linked into reference values' incoming and outgoing lists by connect and unlinked by
 * disconnect.
 */
#include "object_store.h"

#include <algorithm>
#include <new>
#include <unordered_set>

namespace {
constexpr std::size_t chunkSize = 256 * 1024;
}

ObjectStore::~ObjectStore()
{
    clear();
}

void* ObjectStore::allocate(std::size_t bytes)
{
    // A new chunk opens when the last cannot take the bytes, leaving the old one's remainder
    // unused; a block larger than chunkSize gets a chunk of exactly its size.
    if (m_chunks.empty() || m_chunks.back().capacity - m_chunks.back().used < bytes) {
        const std::size_t capacity = std::max(chunkSize, bytes);
        m_chunks.push_back({std::make_unique_for_overwrite<std::byte[]>(capacity), 0, capacity});
    }
    Chunk& chunk = m_chunks.back();
    void* where = chunk.bytes.get() + chunk.used;
    chunk.used += bytes;
    return where;
}

StoreObject* ObjectStore::newObject(const ObjectClass& cls)
{
    StoreObject* object = cls.constructObject(allocate(cls.objectSize()), &m_texts);
    ++m_objectCount;
    return object;
}

// A linear search over live objects, so a pointer not in the store, or already destroyed, gives
// false instead of a second destroy.
bool ObjectStore::deleteObject(StoreObject* obj)
{
    Position position;
    while (StoreObject* object = liveAt(position)) {
        if (object == obj) {
            obj->destroy();
            --m_objectCount;
            return true;
        }
        advance(position);
    }
    return false;
}

bool ObjectStore::clear()
{
    // Objects first: their reference values clear one end of each relation,
    // so the relations must still exist while they go.
    // A destroyed object is a tombstone whose size the walk still reads; the
    // chunks then go with the tombstones in them.
    for (Position position; StoreObject* object = liveAt(position); advance(position))
        object->destroy();
    m_chunks.clear();
    m_texts.clear();
    m_relations.clear();
    m_objectCount = 0;
    m_cursor = {};
    return true;
}

StoreObject* ObjectStore::liveAt(Position& position) const
{
    while (position.chunk < m_chunks.size()) {
        const Chunk& chunk = m_chunks[position.chunk];
        // At a chunk's used end the walk moves to the start of the next chunk; a chunk with
        // nothing used is passed over the same way.
        if (position.offset >= chunk.used) {
            position = {position.chunk + 1, 0};
            continue;
        }
        auto* object = std::launder(reinterpret_cast<StoreObject*>(chunk.bytes.get() + position.offset));
        if (!object->destroyed())
            return object;
        advance(position);
    }
    return nullptr;
}

void ObjectStore::advance(Position& position) const
{
    const auto* object =
        std::launder(reinterpret_cast<const StoreObject*>(m_chunks[position.chunk].bytes.get() + position.offset));
    // Reads the size even of a destroyed object, so the walk depends on destroy leaving it intact.
    position.offset += object->m_size;
}

bool ObjectStore::rewind(const void*)
{
    return rewind();
}

bool ObjectStore::rewind()
{
    m_cursor = {};
    return true;
}

StoreObject* ObjectStore::nextObject(std::string_view className)
{
    while (StoreObject* object = liveAt(m_cursor)) {
        // The cursor moves past each object it looks at, matching or not, so each is returned at
        // most once until the next rewind.
        advance(m_cursor);
        if (object->getClass()->name() == className)
            return object;
    }
    return nullptr;
}

StoreObject* ObjectStore::nextObject()
{
    StoreObject* object = liveAt(m_cursor);
    if (object)
        advance(m_cursor);
    return object;
}

Relation* ObjectStore::newRelation()
{
    return &m_relations.emplace_back();
}

Relation& ObjectStore::connect(ReferenceValue& from, ReferenceValue& to)
{
    Relation& relation = *newRelation();
    relation.setInValue(&from);
    from.m_outgoing.append(&relation);
    relation.setOutValue(&to);
    to.m_incoming.append(&relation);
    return relation;
}

void ObjectStore::connect(ReferenceValue& to, std::span<const Placement> placements)
{
    const auto join = [&](ReferenceValue& from) {
        Relation& relation = *newRelation();
        relation.setInValue(&from);
        from.m_outgoing.append(&relation);
        relation.setOutValue(&to);
        return &relation;
    };
    const std::span<Relation* const> list = to.m_incoming.items();
    // A single placement at or past the end is appended without rebuilding the list.
    if (placements.size() == 1 && placements[0].position >= list.size()) {
        to.m_incoming.append(join(*placements[0].from));
        return;
    }
    std::vector<Relation*> merged;
    merged.reserve(list.size() + placements.size());
    std::size_t kept = 0;
    for (const Placement& placement : placements) {
        // For list [A, B, C] and placements at 1 and 3: A is copied, N1 goes in at 1, B and C fill
        // to size 3, N2 goes in at 3, and the rest gives [A, N1, B, N2, C].
        while (merged.size() < placement.position && kept < list.size())
            merged.push_back(list[kept++]);
        merged.push_back(join(*placement.from));
    }
    merged.insert(merged.end(), list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    to.m_incoming.assign(merged);
}

void ObjectStore::disconnect(std::span<Relation* const> relations)
{
    // With the going relations in a set, each affected list is erased in one pass; an end already
    // cleared adds no list to visit.
    const std::unordered_set<const Relation*> going(relations.begin(), relations.end());
    std::unordered_set<ReferenceValue*> losers;
    for (const Relation* relation : relations) {
        if (relation->inValue())
            losers.insert(relation->inValue());
        if (relation->outValue())
            losers.insert(relation->outValue());
    }
    for (ReferenceValue* value : losers) {
        value->m_incoming.erase(going);
        value->m_outgoing.erase(going);
    }
    for (Relation* relation : relations) {
        relation->setInValue(nullptr);
        relation->setOutValue(nullptr);
    }
}
