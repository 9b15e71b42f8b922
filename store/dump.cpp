// The text dump: a readable picture of store contents, for inspection only.

#include "object_class.h"
#include "relation.h"
#include "store_object.h"
#include "value.h"

std::ostream& operator<<(std::ostream& stream, const AttributeDef& def)
{
    return stream << def.name();
}

std::ostream& operator<<(std::ostream& stream, const ObjectClass& cls)
{
    stream << cls.name() << std::endl;
    for (const auto& def : cls.attributes())
        stream << "-" << *def << std::endl;
    return stream;
}

std::ostream& IntValue::print(std::ostream& stream) const
{
    return stream << name() << "(" << getNumber() << ")";
}

std::ostream& StringValue::print(std::ostream& stream) const
{
    stream << name();
    if (const std::optional<std::string_view> text = getText())
        return stream << "(\"" << *text << "\")";
    return stream << "(NULL)";
}

namespace {

// One entry of a reference dump. An end cleared by deleting its object is passed
// over rather than reported: the dump is for looking, and should show what is left.
void printFarEnd(std::ostream& stream, const char* arrow, const ReferenceValue* far)
{
    if (!far || !far->owner())
        return;
    stream << arrow << "\"" << far->name() << "\"(" << *far->owner()->getClass() << ")";
}

} // namespace

std::ostream& ReferenceValue::print(std::ostream& stream) const
{
    stream << name() << " references ";
    for (const Relation* relation : incoming())
        printFarEnd(stream, "<", relation->inValue());
    for (const Relation* relation : outgoing())
        printFarEnd(stream, ">", relation->outValue());
    return stream;
}
