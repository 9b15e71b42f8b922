/*
 * The checked accessors throw for a cleared end; getInObject goes through the checked one, so it
 * throws too.
 */
#include "relation.h"

#include "value.h"

ReferenceValue* Relation::getInValue() const
{
    if (!m_in)
        throw KVException("getInValue: not connected");
    return m_in;
}

ReferenceValue* Relation::getOutValue() const
{
    if (!m_out)
        throw KVException("getOutValue: not connected");
    return m_out;
}

StoreObject* Relation::getInObject() const
{
    return getInValue()->getObject();
}
