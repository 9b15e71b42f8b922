#include "object_store.h"

#include <algorithm>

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
