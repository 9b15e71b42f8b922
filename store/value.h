#pragma once
// The value family of the object store: every attribute of a store object holds
// one value, an integer, a text or a set of relations to other objects.
//
// A value inside an object is small: it knows its object and its place there,
// and takes its name from the object's class and its text's bytes from the
// object's store. A value on its own (made by a caller for setValue, or by
// clone) keeps its name and its object in a block of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "relation_list.h"

class StoreObject;
class Relation;
class TextArena;

// The one error type of the store. Thrown by value; the message is all it carries.
class KVException : public std::exception {
public:
    explicit KVException(std::string message) : m_message(std::move(message)) {}
    const std::string& message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Where a value made for an object stands in it: the object, and the index of
// its attribute definition in the object's class.
struct ValuePlace {
    StoreObject* object;
    std::uint16_t index;
};

class Value {
public:
    enum Kind : std::int32_t { Integer = 1, String = 2, Reference = 3 };

    virtual ~Value();
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // A new value of the same kind, owned by the caller.
    virtual std::unique_ptr<Value> clone() const = 0;
    virtual std::string toString() const = 0;
    // Takes the content of src (which may be null); src is only read.
    virtual Value* assign(const Value* src) = 0;
    // True when both text forms are the same bytes.
    bool equals(const Value& other) const;
    virtual std::ostream& print(std::ostream& stream) const = 0;

    std::int32_t kind() const { return m_kind; }
    const std::string& name() const;
    StoreObject* owner() const;
    // The owning object; throws "getObject: nullObject" for a free-standing value.
    StoreObject* getObject() const;

protected:
    // Inline: a store makes millions of these.
    Value(Kind kind, ValuePlace place)
        : m_object(place.object), m_kind(static_cast<std::uint8_t>(kind)), m_index(place.index)
    {
    }
    Value(Kind kind, StoreObject* owner, std::string name);

    // Inside an object, rather than on its own.
    bool inObject() const { return !(m_flags & aloneFlag); }
    // Where this value's text bytes go: its object's store, or null for the heap.
    TextArena* texts() const;
    // Tells the owner's class that this value's content changed.
    void notifyChanged();

    // Room the kinds use as they need: a number or a length, and a flag.
    std::int32_t word() const { return m_word; }
    void setWord(std::int32_t word) { m_word = word; }
    bool flag() const { return m_flags & kindFlag; }
    void setFlag(bool on) { m_flags = on ? (m_flags | kindFlag) : (m_flags & ~kindFlag); }

private:
    struct Alone {
        StoreObject* owner;
        std::string name;
    };
    static constexpr std::uint8_t aloneFlag = 1;
    static constexpr std::uint8_t kindFlag = 2;

    // Laid out so that a value in an object takes three words with its vtable.
    union {
        StoreObject* m_object; // in an object
        Alone* m_alone;        // on its own
    };
    std::int32_t m_word = 0;
    std::uint8_t m_kind;
    std::uint8_t m_flags = 0;
    std::uint16_t m_index = 0;
};

// Calls getObject on a possibly null value, so "no value" raises the same error.
StoreObject* getObject(const Value* value);

class IntValue final : public Value {
public:
    IntValue(std::string name, std::int32_t number) : Value(Integer, nullptr, std::move(name)) { setWord(number); }
    IntValue(StoreObject* owner, std::string name, std::int32_t number = 0) : Value(Integer, owner, std::move(name))
    {
        setWord(number);
    }
    explicit IntValue(ValuePlace place) : Value(Integer, place) {}

    std::unique_ptr<Value> clone() const override;
    std::string toString() const override;
    Value* assign(const Value* src) override;
    std::ostream& print(std::ostream& stream) const override;

    std::int32_t getNumber() const { return word(); }
    // The number set directly, as assign from an integer value would.
    void setNumber(std::int32_t number) { setWord(number); }
};

class StringValue final : public Value {
public:
    // Free-standing; an empty given text stays a present empty text.
    StringValue(std::string name, std::string_view text);
    StringValue(std::string name, const char* text);
    StringValue(std::string name, const std::string& text) : StringValue(std::move(name), std::string_view(text)) {}
    // Made for an object: text absent.
    StringValue(StoreObject* owner, std::string name) : Value(String, owner, std::move(name)) {}
    explicit StringValue(ValuePlace place) : Value(String, place) {}
    ~StringValue() override;

    std::unique_ptr<Value> clone() const override;
    std::string toString() const override;
    Value* assign(const Value* src) override;
    std::ostream& print(std::ostream& stream) const override;

    // The stored text, or nothing when absent; valid until the text changes.
    std::optional<std::string_view> getText() const
    {
        if (!flag())
            return std::nullopt;
        return std::string_view(m_text ? m_text : "", static_cast<std::uint32_t>(word()));
    }
    // The text set directly, as assign from a string value would: empty is absent.
    void setText(std::string_view text);

private:
    void store(std::string_view text, bool present);
    void release();

    const char* m_text = nullptr;
};

class ReferenceValue final : public Value {
public:
    ReferenceValue(StoreObject* owner, std::string name) : Value(Reference, owner, std::move(name)) {}
    explicit ReferenceValue(ValuePlace place) : Value(Reference, place) {}
    // Clears this value's end of every relation; the relations stay with the store.
    ~ReferenceValue() override;

    std::unique_ptr<Value> clone() const override;
    std::string toString() const override;
    // Changes nothing: relations are made only by the store.
    Value* assign(const Value* src) override;
    std::ostream& print(std::ostream& stream) const override;

    // Relations whose out value is this value, oldest first.
    std::span<Relation* const> incoming() const { return m_incoming.items(); }
    // Relations whose in value is this value, oldest first.
    std::span<Relation* const> outgoing() const { return m_outgoing.items(); }

private:
    friend class ObjectStore;
    RelationList m_incoming;
    RelationList m_outgoing;
};

// The leading decimal integer of text as the C library's atol reads it
// (white space, optional sign, digits), clamped to the signed 32-bit range.
std::int32_t leadingInteger(std::string_view text);
