/*
 * Implements the value kinds. A free-standing value keeps its name and owner in its own Alone
 * block. A value inside an object reads its name from its class's definition at m_index. Integers
 * keep their number in the shared word. Strings keep their length in the word, their presence in
 * the flag, and their bytes in the store's arena or in a malloc block of their own. References
 * clear their end of each relation when destroyed. setText and StringValue::assign report changes
 * through notifyChanged, which reaches the class observer only for values inside an object.
 */
#include "value.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "object_class.h"
#include "relation.h"
#include "store_object.h"
#include "text_arena.h"

Value::Value(Kind kind, StoreObject* owner, std::string name)
    : m_alone(new Alone{owner, std::move(name)}), m_kind(static_cast<std::uint8_t>(kind)), m_flags(aloneFlag)
{
}

Value::~Value()
{
    // Only a free-standing value owns an Alone block. In an object the same union word holds the
    // object pointer.
    if (!inObject())
        delete m_alone;
}

const std::string& Value::name() const
{
    if (!inObject())
        return m_alone->name;
    return m_object->getClass()->attributes()[m_index]->name();
}

StoreObject* Value::owner() const
{
    return inObject() ? m_object : m_alone->owner;
}

TextArena* Value::texts() const
{
    // A free-standing value has no store, so its text bytes go to the heap.
    return inObject() ? m_object->texts() : nullptr;
}

bool Value::equals(const Value& other) const
{
    // Two statements, because the operands of == are unsequenced: the other
    // value's text form is taken first, then this one's.
    const std::string theirs = other.toString();
    return toString() == theirs;
}

StoreObject* Value::getObject() const
{
    StoreObject* object = owner();
    if (!object)
        throw KVException("getObject: nullObject");
    return object;
}

StoreObject* getObject(const Value* value)
{
    if (!value)
        throw KVException("getObject: nullObject");
    return value->getObject();
}

void Value::notifyChanged()
{
    if (!inObject())
        return;
    if (ValueObserver* observer = m_object->getClass()->observer())
        observer->valueChanged(*m_object, *this);
}

std::int32_t leadingInteger(std::string_view text)
{
    std::size_t i = 0;
    // Trace: " -12x" skips the space, notes the sign, builds n as -1 then -12, stops at 'x' and
    // returns -12.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulate as a negative number so the smallest 32-bit value is reachable;
    // anything beyond the range sticks at the nearest limit.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 - (text[i] - '0');
        if (n < lowest)
            n = lowest - 1;
    }
    if (negative)
        return n < lowest ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(n);
    // For "2147483648", n reaches exactly the lowest value, and -n exceeds the maximum, so the
    // result clamps to 2147483647.
    return -n > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(-n);
}

// IntValue

std::unique_ptr<Value> IntValue::clone() const
{
    return std::make_unique<IntValue>(owner(), name(), getNumber());
}

std::string IntValue::toString() const
{
    return std::to_string(getNumber());
}

Value* IntValue::assign(const Value* src)
{
    if (!src)
        setNumber(0);
    else if (src->kind() == Integer)
        setNumber(static_cast<const IntValue*>(src)->getNumber());
    else
        setNumber(leadingInteger(src->toString()));
    return this;
}

// StringValue: the text's length is the word, its presence the flag. Its bytes
// are in the store's text arena, or in a heap block of the value's own.

StringValue::StringValue(std::string name, std::string_view text) : Value(String, nullptr, std::move(name))
{
    store(text, true);
}

StringValue::StringValue(std::string name, const char* text) : Value(String, nullptr, std::move(name))
{
    if (text)
        store(text, true);
}

StringValue::~StringValue()
{
    release();
}

void StringValue::release()
{
    // Only a free-standing value with non-empty text owns a heap block. Arena bytes are never
    // freed here.
    if (!texts() && m_text && word() > 0)
        std::free(const_cast<char*>(m_text));
    m_text = nullptr;
    setWord(0);
    setFlag(false);
}

void StringValue::store(std::string_view text, bool present)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("text longer than a store value holds");
    const char* bytes = nullptr;
    // Empty text keeps a null pointer; getText substitutes "" for it.
    if (!text.empty()) {
        if (TextArena* arena = texts()) {
            bytes = arena->copy(text);
        } else {
            char* own = static_cast<char*>(std::malloc(text.size()));
            if (!own)
                throw std::bad_alloc();
            std::memcpy(own, text.data(), text.size());
            bytes = own;
        }
    }
    // The new bytes are copied before the old ones are released, so text may view this value's own
    // current text. A failed allocation also leaves the old text in place.
    release();
    m_text = bytes;
    // The check above makes the length fit; it is stored as the 32-bit pattern that getText reads
    // back unsigned.
    setWord(static_cast<std::int32_t>(static_cast<std::uint32_t>(text.size())));
    setFlag(present);
}

std::unique_ptr<Value> StringValue::clone() const
{
    auto copy = std::make_unique<StringValue>(owner(), name());
    // An absent source gives an absent copy, while a present empty text stays present and empty.
    if (const std::optional<std::string_view> text = getText())
        copy->store(*text, true);
    return copy;
}

std::string StringValue::toString() const
{
    return std::string(getText().value_or(std::string_view()));
}

void StringValue::setText(std::string_view text)
{
    // An assigned value never holds a present empty text: empty means absent.
    if (text.empty())
        release();
    else
        store(text, true);
    notifyChanged();
}

Value* StringValue::assign(const Value* src)
{
    if (src == this) {
        // From itself: only an empty text changes, to absent.
        if (word() == 0)
            release();
        notifyChanged();
        return this;
    }
    if (src && src->kind() == String)
        setText(static_cast<const StringValue*>(src)->getText().value_or(std::string_view()));
    else
        setText(src ? src->toString() : std::string());
    return this;
}

// ReferenceValue

ReferenceValue::~ReferenceValue()
{
    for (Relation* relation : incoming())
        relation->setOutValue(nullptr);
    for (Relation* relation : outgoing())
        relation->setInValue(nullptr);
}

std::unique_ptr<Value> ReferenceValue::clone() const
{
    return std::make_unique<ReferenceValue>(owner(), name());
}

std::string ReferenceValue::toString() const
{
    return "[" + name() + "]";
}

Value* ReferenceValue::assign(const Value* src)
{
    // A null source gives null; otherwise the value comes back unchanged.
    return src ? this : nullptr;
}
