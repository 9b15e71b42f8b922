#pragma once
// A relation joins an in value to an out value, both reference values.
// The store owns every relation; the values only list them.

class ReferenceValue;
class StoreObject;

class Relation {
public:
    Relation() = default;
    Relation(const Relation&) = delete;
    Relation& operator=(const Relation&) = delete;

    // Set one end; neither touches any value's lists.
    virtual void setInValue(ReferenceValue* value) { m_in = value; }
    virtual void setOutValue(ReferenceValue* value) { m_out = value; }
    // Throw "getInValue: not connected" / "getOutValue: not connected" for an absent end.
    virtual ReferenceValue* getInValue() const;
    virtual ReferenceValue* getOutValue() const;
    virtual ~Relation() = default;

    // The object at the in end.
    StoreObject* getInObject() const;

    // The ends without the checks, for walks that pass over cleared ends.
    ReferenceValue* inValue() const { return m_in; }
    ReferenceValue* outValue() const { return m_out; }

private:
    ReferenceValue* m_in = nullptr;
    ReferenceValue* m_out = nullptr;
};
