#pragma once
// An instance of an ObjectClass: one value per attribute definition, found by name.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "object_class.h"
#include "value.h"

class StoreObject {
public:
    ~StoreObject();
    StoreObject(const StoreObject&) = delete;
    StoreObject& operator=(const StoreObject&) = delete;

    // The first value with that name; throws "getValue: value NAME not found.".
    Value* getValue(std::string_view name) const;
    // Assigns src to the value found as getValue does and returns that value;
    // throws "setValue: value NAME not found." and then changes nothing.
    Value* setValue(std::string_view name, const Value* src);
    Value* setValue(std::string_view name, const Value& src) { return setValue(name, &src); }

    const ObjectClass* getClass() const { return m_class; }
    // One entry per attribute definition of the class when the object was made;
    // null for a definition of an unknown kind.
    std::span<Value* const> values() const { return {m_values, m_count}; }

private:
    friend class ObjectClass;
    explicit StoreObject(const ObjectClass& cls) : m_class(&cls) { ++cls.m_liveObjects; }
    Value* find(std::string_view name) const;

    const ObjectClass* m_class;
    // The values and the table of them share one block, so an object costs two
    // allocations whatever its number of attributes. The values are built in the
    // block by the class and destroyed by the destructor, the only owner.
    std::unique_ptr<std::byte[]> m_block;
    Value** m_values = nullptr;
    std::size_t m_count = 0;
};

// The same lookups on a possibly null object: null in, null out, no error.
Value* getValue(const StoreObject* object, std::string_view name);
Value* setValue(StoreObject* object, std::string_view name, const Value& src);
