#pragma once
// The store owns all objects of one document and all relations between them.
// Objects lie one after the other in large chunks, in creation order, with the
// bytes of their texts in an arena beside them: a store of a million objects
// costs a few hundred allocations, and goes in as few.

#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "relation.h"
#include "store_object.h"
#include "text_arena.h"

class ObjectStore {
public:
    ObjectStore() = default;
    // Destroys every object, then every relation.
    virtual ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // A new object of cls, kept and owned by the store, last in creation order.
    virtual StoreObject* newObject(const ObjectClass& cls);
    // Destroys obj when it is in the store; false otherwise. Its relations stay.
    virtual bool deleteObject(StoreObject* obj);
    // Destroys every object, then every relation.
    virtual bool clear();
    // Both put the cursor on the first object; the argument is not looked at.
    virtual bool rewind(const void* ignored);
    virtual bool rewind();
    // The next object of that class (or of any class), or null at the end.
    virtual StoreObject* nextObject(std::string_view className);
    virtual StoreObject* nextObject();
    // A relation with both ends absent, in no value's lists.
    virtual Relation* newRelation();

    // A relation from `from` (in value) to `to` (out value), listed in from's
    // outgoing and to's incoming lists.
    Relation& connect(ReferenceValue& from, ReferenceValue& to);

    // Where a new relation from `from` stands in the incoming list it joins.
    struct Placement {
        std::size_t position;
        ReferenceValue* from;
    };
    // A relation from each placement's value to `to`, each standing at its position
    // of to's incoming list once all are in. Positions ascend; one past the end of
    // the list means its end. The list is rebuilt once, however many join it.
    void connect(ReferenceValue& to, std::span<const Placement> placements);
    // Takes each relation out of the lists of its two values and clears its ends;
    // the relation itself stays with the store. A list that loses many relations is
    // passed over once.
    void disconnect(std::span<Relation* const> relations);

    std::size_t objectCount() const { return m_objectCount; }
    std::size_t relationCount() const { return m_relations.size(); }

private:
    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t used = 0;
        std::size_t capacity = 0;
    };
    // A position among the objects: a chunk and an offset into it.
    struct Position {
        std::size_t chunk = 0;
        std::size_t offset = 0;
    };

    void* allocate(std::size_t bytes);
    // The object at or after position that is not destroyed; null at the end.
    StoreObject* liveAt(Position& position) const;
    void advance(Position& position) const;

    std::vector<Chunk> m_chunks;
    TextArena m_texts;
    // A deque keeps relations in place without one allocation each; they are
    // only ever appended and destroyed all at once.
    std::deque<Relation> m_relations;
    std::size_t m_objectCount = 0;
    Position m_cursor;
};
