#pragma once
// Classes of the store: a name and an ordered list of attribute definitions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class StoreObject;
class TextArena;
class Value;

class AttributeDef {
public:
    AttributeDef(std::string name, std::int32_t kind) : m_name(std::move(name)), m_kind(kind) {}

    // A fresh value of this definition's kind for owner, or null for an unknown kind.
    std::unique_ptr<Value> createValue(StoreObject* owner) const;

    const std::string& name() const { return m_name; }
    std::int32_t kind() const { return m_kind; }

private:
    std::string m_name;
    std::int32_t m_kind;
};

// Told of every change of a string value held by an object of the class it watches,
// and of every object of that class about to be destroyed. Lets an owner keep an
// index over the store right without the store knowing of it.
class ValueObserver {
public:
    virtual void valueChanged(StoreObject& object, const Value& value) = 0;
    virtual void objectDestroyed(StoreObject& object) = 0;

protected:
    ~ValueObserver() = default;
};

// Objects refer to their class and their values take their names from its
// attribute definitions, so a class must outlive every object made from it. The
// class counts its objects and ends the program at once, with a message, when it
// is destroyed before them: a broken lifetime fails where it happens instead of
// as a later use of freed memory.
class ObjectClass {
public:
    explicit ObjectClass(std::string name);
    ~ObjectClass();
    ObjectClass(const ObjectClass&) = delete;
    ObjectClass& operator=(const ObjectClass&) = delete;

    // Appends def, takes ownership of it and returns it. Duplicate names are allowed.
    AttributeDef& addAttribute(std::unique_ptr<AttributeDef> def);
    // A new object of this class with one fresh value per attribute definition,
    // in a block of its own; its texts live on the heap.
    std::unique_ptr<StoreObject> createObject() const;

    const std::string& name() const { return m_name; }
    const std::vector<std::unique_ptr<AttributeDef>>& attributes() const { return m_attributes; }

    ValueObserver* observer() const { return m_observer; }
    void setObserver(ValueObserver* observer) { m_observer = observer; }

    // Objects of this class that exist now, wherever they are owned.
    std::size_t liveObjects() const { return m_liveObjects; }

    // For the store, which lays objects out in memory of its own.
    // The bytes an object of this class takes now.
    std::size_t objectSize() const { return m_size; }
    // Builds an object in `where` (objectSize() bytes, aligned for a pointer).
    StoreObject* constructObject(void* where, TextArena* texts) const;
    // Where the value of attribute i lies in an object; noValue for an unknown kind.
    static constexpr std::uint32_t noValue = UINT32_MAX;
    std::uint32_t valueOffset(std::size_t i) const { return m_offsets[i]; }

private:
    friend class StoreObject;

    // Each value of an object: where it lies, its kind and its attribute, so
    // that making an object reads nothing else.
    struct Slot {
        std::uint32_t offset;
        std::int32_t kind;
        std::uint16_t attribute;
    };

    std::string m_name;
    std::vector<std::unique_ptr<AttributeDef>> m_attributes;
    std::vector<std::uint32_t> m_offsets;
    std::vector<Slot> m_slots;
    std::size_t m_size; // of an object with every attribute defined so far
    ValueObserver* m_observer = nullptr;
    mutable std::size_t m_liveObjects = 0;
};

// The class description: name, line end, then "-" and each attribute name with a line end.
std::ostream& operator<<(std::ostream& stream, const ObjectClass& cls);
std::ostream& operator<<(std::ostream& stream, const AttributeDef& def);
