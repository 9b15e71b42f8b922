#include "object_class.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "store_object.h"
#include "value.h"

namespace {

// Calls make with the value type of kind; an unknown kind gives `none`.
template <typename Result, typename Make>
Result forKind(std::int32_t kind, Result none, Make make)
{
    switch (kind) {
    case Value::Integer:
        return make(std::type_identity<IntValue>{});
    case Value::String:
        return make(std::type_identity<StringValue>{});
    case Value::Reference:
        return make(std::type_identity<ReferenceValue>{});
    default:
        return none;
    }
}

constexpr std::size_t aligned(std::size_t n)
{
    constexpr std::size_t a = std::max({alignof(Value*), alignof(IntValue), alignof(StringValue), alignof(ReferenceValue)});
    return (n + a - 1) / a * a;
}

} // namespace

std::unique_ptr<Value> AttributeDef::createValue(StoreObject* owner) const
{
    // A value on its own may outlive this definition, so it keeps a copy of the name.
    return forKind(m_kind, std::unique_ptr<Value>(), [&]<typename T>(std::type_identity<T>) -> std::unique_ptr<Value> {
        return std::make_unique<T>(owner, m_name);
    });
}

std::size_t AttributeDef::valueSize() const
{
    return forKind(m_kind, std::size_t{0}, []<typename T>(std::type_identity<T>) { return sizeof(T); });
}

Value* AttributeDef::createValueAt(void* where, StoreObject* owner) const
{
    return forKind(m_kind, static_cast<Value*>(nullptr), [&]<typename T>(std::type_identity<T>) -> Value* {
        return new (where) T(owner, BorrowedName{&m_name});
    });
}

ObjectClass::~ObjectClass()
{
    if (m_liveObjects == 0)
        return;
    std::fprintf(stderr, "class \"%s\" destroyed while %zu objects of it exist\n", m_name.c_str(), m_liveObjects);
    std::abort();
}

AttributeDef& ObjectClass::addAttribute(std::unique_ptr<AttributeDef> def)
{
    m_attributes.push_back(std::move(def));
    return *m_attributes.back();
}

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
