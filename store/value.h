#pragma once
// The value family of the object store: every attribute of a store object holds
// one value, an integer, a text or a set of relations to other objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class StoreObject;
class Relation;

// The name of a value built inside an object: borrowed from its attribute
// definition, so objects carry no copies of names. Only values inside objects
// borrow, and their class refuses to go before its objects (see ObjectClass).
struct BorrowedName {
    const std::string* name;
};

// The one error type of the store. Thrown by value; the message is all it carries.
class KVException : public std::exception {
public:
    explicit KVException(std::string message) : m_message(std::move(message)) {}
    const std::string& message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

class Value {
public:
    enum Kind : std::int32_t { Integer = 1, String = 2, Reference = 3 };

    virtual ~Value() = default;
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
    const std::string& name() const { return *m_name; }
    StoreObject* owner() const { return m_owner; }
    // The owning object; throws "getObject: nullObject" for a free-standing value.
    StoreObject* getObject() const;

protected:
    Value(std::int32_t kind, StoreObject* owner, std::string name)
        : m_kind(kind), m_owner(owner), m_ownName(std::make_unique<const std::string>(std::move(name))),
          m_name(m_ownName.get()) {}
    Value(std::int32_t kind, StoreObject* owner, BorrowedName name)
        : m_kind(kind), m_owner(owner), m_name(name.name) {}
    // Tells the owner's class that this value's content changed.
    void notifyChanged();

private:
    std::int32_t m_kind;
    StoreObject* m_owner;
    std::unique_ptr<const std::string> m_ownName; // free-standing values and clones only
    const std::string* m_name;
};

// Calls getObject on a possibly null value, so "no value" raises the same error.
StoreObject* getObject(const Value* value);

class IntValue final : public Value {
public:
    IntValue(std::string name, std::int32_t number) : IntValue(nullptr, std::move(name), number) {}
    IntValue(StoreObject* owner, std::string name, std::int32_t number = 0)
        : Value(Integer, owner, std::move(name)), m_number(number) {}
    IntValue(StoreObject* owner, BorrowedName name) : Value(Integer, owner, name), m_number(0) {}

    std::unique_ptr<Value> clone() const override;
    std::string toString() const override;
    Value* assign(const Value* src) override;
    std::ostream& print(std::ostream& stream) const override;

    std::int32_t getNumber() const { return m_number; }

private:
    std::int32_t m_number;
};

class StringValue final : public Value {
public:
    // Free-standing; an empty given text stays a present empty text.
    StringValue(std::string name, std::string text) : Value(String, nullptr, std::move(name)), m_text(std::move(text)) {}
    StringValue(std::string name, const char* text);
    // Made for an object: text absent.
    StringValue(StoreObject* owner, std::string name) : Value(String, owner, std::move(name)) {}
    StringValue(StoreObject* owner, BorrowedName name) : Value(String, owner, name) {}

    std::unique_ptr<Value> clone() const override;
    std::string toString() const override;
    Value* assign(const Value* src) override;
    std::ostream& print(std::ostream& stream) const override;

    // The stored text, or null when absent.
    const std::string* getText() const { return m_text ? &*m_text : nullptr; }

private:
    std::optional<std::string> m_text;
};

class ReferenceValue final : public Value {
public:
    ReferenceValue(StoreObject* owner, std::string name) : Value(Reference, owner, std::move(name)) {}
    ReferenceValue(StoreObject* owner, BorrowedName name) : Value(Reference, owner, name) {}
    // Clears this value's end of every relation; the relations stay with the store.
    ~ReferenceValue() override;

    std::unique_ptr<Value> clone() const override;
    std::string toString() const override;
    // Changes nothing: relations are made only by the store.
    Value* assign(const Value* src) override;
    std::ostream& print(std::ostream& stream) const override;

    // Relations whose out value is this value, oldest first.
    const std::vector<Relation*>& incoming() const { return m_incoming; }
    // Relations whose in value is this value, oldest first.
    const std::vector<Relation*>& outgoing() const { return m_outgoing; }

private:
    friend class ObjectStore;
    std::vector<Relation*> m_incoming;
    std::vector<Relation*> m_outgoing;
};

// The leading decimal integer of text as the C library's atol reads it
// (white space, optional sign, digits), clamped to the signed 32-bit range.
std::int32_t leadingInteger(std::string_view text);
