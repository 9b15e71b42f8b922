/*
 * Tears down a StoreObject and looks up its values by name. destroy tells the class's observer
 * first, while the values still live. It then runs each value's destructor in place and marks the
 * object, so a later call such as the destructor's does nothing.
 */
#include "store_object.h"

#include <new>

StoreObject::~StoreObject()
{
    destroy();
}

void StoreObject::destroy()
{
    if (m_destroyed)
        return;
    if (ValueObserver* observer = m_class->observer())
        observer->objectDestroyed(*this);
    // Values go in list order, so reference values clear their relation ends in order.
    for (Value* value : values())
        if (value)
            value->~Value();
    m_destroyed = true;
    // This runs once per object, matching the increment in the constructor.
    --m_class->m_liveObjects;
}

Value* StoreObject::find(std::string_view name) const
{
    const auto& attributes = m_class->attributes();
    // Only the m_count definitions the class had when the object was made are searched. A matching
    // definition without a value is skipped, and the search goes on.
    for (std::size_t i = 0; i < m_count; ++i)
        if (attributes[i]->name() == name)
            if (Value* value = valueAt(i))
                return value;
    return nullptr;
}

Value* StoreObject::getValue(std::string_view name) const
{
    if (Value* value = find(name))
        return value;
    throw KVException("getValue: value " + std::string(name) + " not found.");
}

Value* StoreObject::setValue(std::string_view name, const Value* src)
{
    Value* value = find(name);
    // The lookup fails before assign runs, so a missing name changes nothing.
    if (!value)
        throw KVException("setValue: value " + std::string(name) + " not found.");
    value->assign(src);
    return value;
}

Value* getValue(const StoreObject* object, std::string_view name)
{
    return object ? object->getValue(name) : nullptr;
}

Value* setValue(StoreObject* object, std::string_view name, const Value& src)
{
    return object ? object->setValue(name, &src) : nullptr;
}
