#pragma once
// An instance of an ObjectClass: one value per attribute definition, found by name.

#include <memory>
#include <string_view>
#include <vector>

#include "object_class.h"
#include "value.h"

class StoreObject {
public:
    explicit StoreObject(const ObjectClass& cls) : m_class(&cls) {}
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
    const std::vector<std::unique_ptr<Value>>& values() const { return m_values; }

private:
    friend class ObjectClass;
    Value* find(std::string_view name) const;

    std::vector<std::unique_ptr<Value>> m_values;
    const ObjectClass* m_class;
};

// The same lookups on a possibly null object: null in, null out, no error.
Value* getValue(const StoreObject* object, std::string_view name);
Value* setValue(StoreObject* object, std::string_view name, const Value& src);
