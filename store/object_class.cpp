#include "object_class.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "store_object.h"
#include "value.h"

std::unique_ptr<Value> AttributeDef::createValue(StoreObject* owner) const
{
    switch (m_kind) {
    case Value::Integer:
        return std::make_unique<IntValue>(owner, BorrowedName{&m_name});
    case Value::String:
        return std::make_unique<StringValue>(owner, BorrowedName{&m_name});
    case Value::Reference:
        return std::make_unique<ReferenceValue>(owner, BorrowedName{&m_name});
    default:
        return nullptr;
    }
}

std::size_t AttributeDef::valueSize() const
{
    switch (m_kind) {
    case Value::Integer:
        return sizeof(IntValue);
    case Value::String:
        return sizeof(StringValue);
    case Value::Reference:
        return sizeof(ReferenceValue);
    default:
        return 0;
    }
}

Value* AttributeDef::createValueAt(void* where, StoreObject* owner) const
{
    switch (m_kind) {
    case Value::Integer:
        return new (where) IntValue(owner, BorrowedName{&m_name});
    case Value::String:
        return new (where) StringValue(owner, BorrowedName{&m_name});
    case Value::Reference:
        return new (where) ReferenceValue(owner, BorrowedName{&m_name});
    default:
        return nullptr;
    }
}

AttributeDef& ObjectClass::addAttribute(std::unique_ptr<AttributeDef> def)
{
    m_attributes.push_back(std::move(def));
    return *m_attributes.back();
}

namespace {

constexpr std::size_t aligned(std::size_t n)
{
    constexpr std::size_t a = std::max({alignof(Value*), alignof(IntValue), alignof(StringValue), alignof(ReferenceValue)});
    return (n + a - 1) / a * a;
}

} // namespace

std::unique_ptr<StoreObject> ObjectClass::createObject() const
{
    std::unique_ptr<StoreObject> object(new StoreObject(*this));
    const std::size_t count = m_attributes.size();
    std::size_t bytes = aligned(count * sizeof(Value*));
    for (const auto& def : m_attributes)
        bytes += aligned(def->valueSize());

    object->m_block = std::make_unique<std::byte[]>(bytes);
    object->m_values = reinterpret_cast<Value**>(object->m_block.get());
    std::byte* next = object->m_block.get() + aligned(count * sizeof(Value*));
    for (const auto& def : m_attributes) {
        object->m_values[object->m_count++] = def->createValueAt(next, object.get());
        next += aligned(def->valueSize());
    }
    return object;
}
