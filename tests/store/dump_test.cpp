/*
 * Tests what store values and class descriptions print. A scalar prints as name(value) and a
 * string with no text as name(NULL). A reference prints its far end's attribute name after an
 * arrow, followed by that end's class description. printed sends any value's print into a string
 * for comparison.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "store/object_store.h"

namespace {

template <typename T>
std::string printed(const T& value)
{
    std::ostringstream out;
    value.print(out);
    return out.str();
}

TEST(Dump, ScalarValues)
{
    EXPECT_EQ(printed(IntValue("flags", -1)), "flags(-1)");
    EXPECT_EQ(printed(IntValue("addDate", 5)), "addDate(5)");
    EXPECT_EQ(printed(StringValue("title", "Docs")), "title(\"Docs\")");
    EXPECT_EQ(printed(StringValue("title", "")), "title(\"\")");
    StringValue assigned("title", "x");
    assigned.assign(std::make_unique<StringValue>("s", "").get());
    EXPECT_EQ(printed(assigned), "title(NULL)");
}

TEST(Dump, ClassDescription)
{
    ObjectClass bare("bare");
    std::ostringstream out;
    out << bare;
    EXPECT_EQ(out.str(), "bare\n");
}

TEST(Dump, ReferencesShowTheFarEndsClass)
{
    ObjectClass topic("topic");
    const std::pair<const char*, int> attributes[] = {{"title", 2}, {"addDate", 1}, {"flags", 1},
                                                      {"parent", 3}, {"subtopic", 3}, {"link", 3}};
    for (auto [name, kind] : attributes)
        topic.addAttribute(std::make_unique<AttributeDef>(name, kind));
    ObjectStore store;
    StoreObject* parent = store.newObject(topic);
    StoreObject* child = store.newObject(topic);
    // connect links the two reference values to each other, so each then prints the other's
    // attribute name.
    store.connect(static_cast<ReferenceValue&>(*child->getValue("parent")),
                  static_cast<ReferenceValue&>(*parent->getValue("subtopic")));
    // The class description is the class name, then one "-attribute" line per attribute in the
    // order they were added, all inside parentheses.
    const std::string description = "(topic\n-title\n-addDate\n-flags\n-parent\n-subtopic\n-link\n)";
    EXPECT_EQ(printed(*parent->getValue("subtopic")), "subtopic references <\"parent\"" + description);
    EXPECT_EQ(printed(*child->getValue("parent")), "parent references >\"subtopic\"" + description);
    // An unconnected reference prints nothing after "references ".
    EXPECT_EQ(printed(*child->getValue("link")), "link references ");

    // A cleared far end is passed over.
    store.deleteObject(child);
    EXPECT_EQ(printed(*parent->getValue("subtopic")), "subtopic references ");
}

} // namespace
