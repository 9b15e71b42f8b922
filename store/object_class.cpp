/*
 * Lays out each object of a class as one block: a StoreObject header, then each attribute's value,
 * every part rounded up to the largest alignment of these types. addAttribute extends that layout
 * and records where the new value lies and a slot for it. constructObject then builds the header
 * and one value per slot in place, whether the block comes from the heap or from a store.
 * Attribute kinds map to value types only through forKind, so an attribute of unknown kind takes
 * no bytes and gets no value.
 */
#include "object_class.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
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
    constexpr std::size_t a = std::max({alignof(StoreObject), alignof(IntValue), alignof(StringValue),
                                        alignof(ReferenceValue)});
    // Rounds n up to a multiple of a: with an a of 8, n = 20 gives (20 + 7) / 8 * 8 = 24, and n =
    // 0 stays 0.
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

ObjectClass::ObjectClass(std::string name) : m_name(std::move(name)), m_size(aligned(sizeof(StoreObject)))
{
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
    // The attribute's index is kept in a 16-bit slot field, so the count stops before that index
    // could wrap.
    if (m_attributes.size() == UINT16_MAX)
        throw std::length_error("too many attributes in one class");
    const std::size_t bytes = forKind(def->kind(), std::size_t{0}, []<typename T>(std::type_identity<T>) { return sizeof(T); });
    // The offset is read before m_size grows, so the new value starts where the layout ended.
    const auto offset = static_cast<std::uint32_t>(m_size);
    m_offsets.push_back(bytes ? offset : noValue);
    if (bytes)
        m_slots.push_back({offset, def->kind(), static_cast<std::uint16_t>(m_attributes.size())});
    m_size += aligned(bytes);
    m_attributes.push_back(std::move(def));
    return *m_attributes.back();
}

std::unique_ptr<StoreObject> ObjectClass::createObject() const
{
    // Raw memory of exactly objectSize bytes; the header and values are built into it afterwards.
    void* block = ::operator new(objectSize());
    return std::unique_ptr<StoreObject>(constructObject(block, nullptr));
}

StoreObject* ObjectClass::constructObject(void* where, TextArena* texts) const
{
    auto* object = new (where) StoreObject(*this, texts);
    auto* bytes = static_cast<std::byte*>(where);
    for (const Slot& slot : m_slots) {
        const ValuePlace place{object, slot.attribute};
        forKind(slot.kind, 0, [&]<typename T>(std::type_identity<T>) {
            new (bytes + slot.offset) T(place);
            return 0;
        });
    }
    return object;
}
