#include "object_class.h"

#include "store_object.h"
#include "value.h"

std::unique_ptr<Value> AttributeDef::createValue(StoreObject* owner) const
{
    switch (m_kind) {
    case Value::Integer:
        return std::make_unique<IntValue>(owner, m_name);
    case Value::String:
        return std::make_unique<StringValue>(owner, m_name);
    case Value::Reference:
        return std::make_unique<ReferenceValue>(owner, m_name);
    default:
        return nullptr;
    }
}

AttributeDef& ObjectClass::addAttribute(std::unique_ptr<AttributeDef> def)
{
    m_attributes.push_back(std::move(def));
    return *m_attributes.back();
}

std::unique_ptr<StoreObject> ObjectClass::createObject() const
{
    auto object = std::make_unique<StoreObject>(*this);
    object->m_values.reserve(m_attributes.size());
    for (const auto& def : m_attributes)
        object->m_values.push_back(def->createValue(object.get()));
    return object;
}
