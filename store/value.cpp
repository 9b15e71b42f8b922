#include "value.h"

#include <cctype>
#include <limits>

#include "object_class.h"
#include "relation.h"
#include "store_object.h"

bool Value::equals(const Value& other) const
{
    // Two statements, because the operands of == are unsequenced: the other
    // value's text form is taken first, then this one's.
    const std::string theirs = other.toString();
    return toString() == theirs;
}

StoreObject* Value::getObject() const
{
    if (!m_owner)
        throw KVException("getObject: nullObject");
    return m_owner;
}

StoreObject* getObject(const Value* value)
{
    if (!value)
        throw KVException("getObject: nullObject");
    return value->getObject();
}

void Value::notifyChanged()
{
    if (!m_owner)
        return;
    if (ValueObserver* observer = m_owner->getClass()->observer())
        observer->valueChanged(*m_owner, *this);
}

std::int32_t leadingInteger(std::string_view text)
{
    std::size_t i = 0;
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
    return -n > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(-n);
}

// IntValue

std::unique_ptr<Value> IntValue::clone() const
{
    return std::make_unique<IntValue>(owner(), name(), m_number);
}

std::string IntValue::toString() const
{
    return std::to_string(m_number);
}

Value* IntValue::assign(const Value* src)
{
    if (!src)
        m_number = 0;
    else if (src->kind() == Integer)
        m_number = static_cast<const IntValue*>(src)->m_number;
    else
        m_number = leadingInteger(src->toString());
    return this;
}

// StringValue

StringValue::StringValue(std::string name, const char* text)
    : Value(String, nullptr, std::move(name))
{
    if (text)
        m_text.emplace(text);
}

std::unique_ptr<Value> StringValue::clone() const
{
    auto copy = std::make_unique<StringValue>(owner(), name());
    copy->m_text = m_text;
    return copy;
}

std::string StringValue::toString() const
{
    return m_text ? *m_text : std::string();
}

Value* StringValue::assign(const Value* src)
{
    // An assigned value never holds a present empty text: empty means absent.
    if (src && src->kind() == String) {
        // Text to text needs no detour through a temporary text form.
        const std::string* from = static_cast<const StringValue*>(src)->getText();
        if (from == getText())
            ; // assigned from itself: nothing changes unless empty
        else if (from && !from->empty())
            m_text = *from;
        else
            m_text.reset();
        if (m_text && m_text->empty())
            m_text.reset();
    } else {
        std::optional<std::string> text;
        if (src) {
            std::string form = src->toString();
            if (!form.empty())
                text = std::move(form);
        }
        m_text = std::move(text);
    }
    notifyChanged();
    return this;
}

// ReferenceValue

ReferenceValue::~ReferenceValue()
{
    for (Relation* relation : m_incoming)
        relation->setOutValue(nullptr);
    for (Relation* relation : m_outgoing)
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
    return src ? this : nullptr;
}
