#include "object_store.h"

#include <algorithm>
#include <unordered_set>

ObjectStore::~ObjectStore()
{
    clear();
}

StoreObject* ObjectStore::newObject(const ObjectClass& cls)
{
    m_objects.push_back(cls.createObject());
    return m_objects.back().get();
}

bool ObjectStore::deleteObject(StoreObject* obj)
{
    auto it = std::find_if(m_objects.begin(), m_objects.end(),
                           [obj](const auto& owned) { return owned.get() == obj; });
    if (it == m_objects.end())
        return false;
    it->reset();
    m_objects.erase(it);
    return true;
}

bool ObjectStore::clear()
{
    // Objects first: their reference values clear one end of each relation,
    // so the relations must still exist while they go.
    for (auto& object : m_objects)
        object.reset();
    m_objects.clear();
    m_relations.clear();
    m_cursor = 0;
    return true;
}

bool ObjectStore::rewind(const void*)
{
    return rewind();
}

bool ObjectStore::rewind()
{
    m_cursor = 0;
    return true;
}

StoreObject* ObjectStore::nextObject(std::string_view className)
{
    while (m_cursor < m_objects.size() && m_objects[m_cursor]->getClass()->name() != className)
        ++m_cursor;
    return nextObject();
}

StoreObject* ObjectStore::nextObject()
{
    if (m_cursor >= m_objects.size())
        return nullptr;
    return m_objects[m_cursor++].get();
}

Relation* ObjectStore::newRelation()
{
    return &m_relations.emplace_back();
}

Relation& ObjectStore::connect(ReferenceValue& from, ReferenceValue& to)
{
    Relation& relation = *newRelation();
    relation.setInValue(&from);
    from.m_outgoing.push_back(&relation);
    relation.setOutValue(&to);
    to.m_incoming.push_back(&relation);
    return relation;
}

void ObjectStore::connect(ReferenceValue& to, std::span<const Placement> placements)
{
    const auto join = [&](ReferenceValue& from) {
        Relation& relation = *newRelation();
        relation.setInValue(&from);
        from.m_outgoing.push_back(&relation);
        relation.setOutValue(&to);
        return &relation;
    };
    std::vector<Relation*>& list = to.m_incoming;
    if (placements.size() == 1 && placements[0].position >= list.size()) {
        list.push_back(join(*placements[0].from));
        return;
    }
    std::vector<Relation*> merged;
    merged.reserve(list.size() + placements.size());
    std::size_t kept = 0;
    for (const Placement& placement : placements) {
        while (merged.size() < placement.position && kept < list.size())
            merged.push_back(list[kept++]);
        merged.push_back(join(*placement.from));
    }
    merged.insert(merged.end(), list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    list = std::move(merged);
}

void ObjectStore::disconnect(std::span<Relation* const> relations)
{
    const std::unordered_set<const Relation*> going(relations.begin(), relations.end());
    std::unordered_set<ReferenceValue*> losers;
    for (const Relation* relation : relations) {
        if (relation->inValue())
            losers.insert(relation->inValue());
        if (relation->outValue())
            losers.insert(relation->outValue());
    }
    const auto gone = [&](const Relation* relation) { return going.contains(relation); };
    for (ReferenceValue* value : losers) {
        std::erase_if(value->m_incoming, gone);
        std::erase_if(value->m_outgoing, gone);
    }
    for (Relation* relation : relations) {
        relation->setInValue(nullptr);
        relation->setOutValue(nullptr);
    }
}
