#pragma once
// An instance of an ObjectClass: one value per attribute definition, found by
// name or by index. The values lie right behind the object, in one block.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "object_class.h"
#include "value.h"

class TextArena;

class StoreObject {
public:
    ~StoreObject();
    StoreObject(const StoreObject&) = delete;
    StoreObject& operator=(const StoreObject&) = delete;
    // An object made by its class alone lives in a heap block of its size.
    static void operator delete(void* block) { ::operator delete(block); }

    // The first value with that name; throws "getValue: value NAME not found.".
    Value* getValue(std::string_view name) const;
    // Assigns src to the value found as getValue does and returns that value;
    // throws "setValue: value NAME not found." and then changes nothing.
    Value* setValue(std::string_view name, const Value* src);
    Value* setValue(std::string_view name, const Value& src) { return setValue(name, &src); }

    const ObjectClass* getClass() const { return m_class; }

    // One entry per attribute definition of the class when the object was made;
    // null for a definition of an unknown kind.
    class Values {
    public:
        class iterator {
        public:
            iterator(const StoreObject* object, std::size_t i) : m_object(object), m_i(i) {}
            Value* operator*() const { return m_object->valueAt(m_i); }
            iterator& operator++() { return ++m_i, *this; }
            bool operator==(const iterator&) const = default;

        private:
            const StoreObject* m_object;
            std::size_t m_i;
        };
        explicit Values(const StoreObject* object) : m_object(object) {}
        std::size_t size() const { return m_object->m_count; }
        Value* operator[](std::size_t i) const { return m_object->valueAt(i); }
        iterator begin() const { return {m_object, 0}; }
        iterator end() const { return {m_object, size()}; }

    private:
        const StoreObject* m_object;
    };
    Values values() const { return Values(this); }
    // The value of attribute i, without a search by name.
    Value* valueAt(std::size_t i) const
    {
        const std::uint32_t offset = m_class->valueOffset(i);
        if (offset == ObjectClass::noValue)
            return nullptr;
        auto* bytes = reinterpret_cast<std::byte*>(const_cast<StoreObject*>(this));
        return std::launder(reinterpret_cast<Value*>(bytes + offset));
    }

    // Where the texts of this object's values go: its store's, or null for the heap.
    TextArena* texts() const { return m_texts; }

private:
    friend class ObjectClass;
    friend class ObjectStore;
    StoreObject(const ObjectClass& cls, TextArena* texts)
        : m_class(&cls), m_texts(texts), m_size(static_cast<std::uint32_t>(cls.objectSize())),
          m_count(static_cast<std::uint16_t>(cls.attributes().size()))
    {
        ++cls.m_liveObjects;
    }
    Value* find(std::string_view name) const;
    // Destroys the values and lets the class go; the object is then a tombstone
    // that a walk of the store passes over.
    void destroy();
    bool destroyed() const { return m_destroyed; }

    const ObjectClass* m_class;
    TextArena* m_texts;
    std::uint32_t m_size;
    std::uint16_t m_count;
    bool m_destroyed = false;
};

// The same lookups on a possibly null object: null in, null out, no error.
Value* getValue(const StoreObject* object, std::string_view name);
Value* setValue(StoreObject* object, std::string_view name, const Value& src);
