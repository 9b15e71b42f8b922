/*
 * Tests for the value types. Assigning one value to another goes through the source's text form.
 * An IntValue takes the leading integer of that text, clamped to the int range. A StringValue
 * holds an optional text that assignment never leaves present but empty. A reference's text form
 * is its name in brackets. The tests also check equality by text form, cloning without relations,
 * and the error raised for a value that belongs to no object.
 */
#include <gtest/gtest.h>

#include <climits>

#include "store/object_store.h"

namespace {

// Assigning one value to another converts by the value's text form.
struct IntFromCase {
    const char* name;
    // A factory, so each case builds its own source value, which the loop keeps alive during
    // assign.
    std::unique_ptr<Value> (*source)();
    int expected;
};

// A null t gives a StringValue with an absent text.
std::unique_ptr<Value> text(const char* t) { return std::make_unique<StringValue>("s", t); }

TEST(IntValue, AssignConvertsTheLeadingInteger)
{
    // The rows show: blanks are skipped, digits stop at the first non-digit, a sign needs digits
    // after it, and values out of range clamp. The reference reads as "[x]", so it gives 0.
    const IntFromCase cases[] = {
        {"leading blanks and junk", [] { return text(" 42abc"); }, 42},
        {"no digits", [] { return text("abc"); }, 0},
        {"absent text", [] { return text(nullptr); }, 0},
        {"negative", [] { return text("-17"); }, -17},
        {"plus sign", [] { return text("+8"); }, 8},
        {"sign without digits", [] { return text("-x"); }, 0},
        {"reference", []() -> std::unique_ptr<Value> { return ReferenceValue(nullptr, "x").clone(); }, 0},
        {"integer", []() -> std::unique_ptr<Value> { return std::make_unique<IntValue>("i", -5); }, -5},
        {"beyond the range", [] { return text("99999999999"); }, INT_MAX},
        {"below the range", [] { return text("-99999999999"); }, INT_MIN},
        {"smallest", [] { return text("-2147483648"); }, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 99 shows that a result of 0 was actually written.
        IntValue value("n", 99);
        auto source = c.source();
        // assign returns the value it was called on.
        EXPECT_EQ(value.assign(source.get()), &value);
        EXPECT_EQ(value.getNumber(), c.expected);
    }
    IntValue value("n", 99);
    // A null source sets the number to 0.
    value.assign(nullptr);
    EXPECT_EQ(value.getNumber(), 0);
}

TEST(StringValue, AssignTakesTheTextFormAndNeverKeepsAnEmptyText)
{
    StringValue value("title", "old");
    value.assign(std::make_unique<IntValue>("n", -7).get());
    EXPECT_EQ(*value.getText(), "-7");

    ReferenceValue link(nullptr, "link");
    value.assign(&link);
    EXPECT_EQ(*value.getText(), "[link]");

    StringValue empty("title", "");
    // Assigning that empty text yields an absent text, not an empty one.
    ASSERT_NE(empty.getText(), std::nullopt); // the constructor keeps a present empty text
    value.assign(&empty);
    EXPECT_EQ(value.getText(), std::nullopt);
    EXPECT_EQ(value.toString(), "");

    value.assign(text("x").get());
    // A null source also clears the text to absent.
    value.assign(nullptr);
    EXPECT_EQ(value.getText(), std::nullopt);
}

TEST(StringValue, KeepsEveryByte)
{
    // The length argument keeps the NUL and the 0xFF byte, which a C-string constructor would cut
    // off at the NUL.
    const std::string bytes("a\0b\xFF", 4);
    StringValue value("title", bytes);
    StringValue copy("t", "");
    copy.assign(&value);
    EXPECT_EQ(*copy.getText(), bytes);
}

TEST(Value, EqualsComparesTextForms)
{
    // The text forms must match exactly: "07" differs from "7", an absent text never equals "0",
    // and case counts.
    EXPECT_TRUE(IntValue("a", 7).equals(StringValue("b", "7")));
    EXPECT_FALSE(IntValue("a", 7).equals(StringValue("b", "07")));
    EXPECT_FALSE(IntValue("a", 0).equals(StringValue("b", nullptr)));
    EXPECT_FALSE(StringValue("a", "X").equals(StringValue("b", "x")));
    EXPECT_TRUE(ReferenceValue(nullptr, "r").equals(StringValue("b", "[r]")));
}

TEST(Value, ToStringOfTheExtremes)
{
    EXPECT_EQ(IntValue("a", INT_MAX).toString(), "2147483647");
    EXPECT_EQ(IntValue("a", INT_MIN).toString(), "-2147483648");
    EXPECT_EQ(IntValue("a", 0).toString(), "0");
}

TEST(Value, CloneCopiesContentButNoRelations)
{
    ObjectClass cls("c"); // before the store, which must go first
    cls.addAttribute(std::make_unique<AttributeDef>("r", Value::Reference));
    ObjectStore store;
    StoreObject* a = store.newObject(cls);
    StoreObject* b = store.newObject(cls);
    auto& ra = static_cast<ReferenceValue&>(*a->getValue("r"));
    store.connect(ra, static_cast<ReferenceValue&>(*b->getValue("r")));

    // The clone keeps the owner but has no relations, and the original's relation stays in place.
    auto clone = ra.clone();
    const auto& cloned = static_cast<ReferenceValue&>(*clone);
    EXPECT_TRUE(cloned.incoming().empty());
    EXPECT_TRUE(cloned.outgoing().empty());
    EXPECT_EQ(cloned.owner(), a);
    EXPECT_EQ(ra.outgoing().size(), 1u);

    // A reference's assign returns null for a null source and itself when given itself.
    EXPECT_EQ(ra.assign(nullptr), nullptr);
    EXPECT_EQ(ra.assign(&ra), &ra);

    StringValue absent("t", nullptr);
    EXPECT_EQ(static_cast<StringValue&>(*absent.clone()).getText(), std::nullopt);
}

TEST(Value, GetObjectOfAFreeStandingValueFails)
{
    IntValue free("x", 1);
    try {
        free.getObject();
        FAIL();
    } catch (const KVException& e) {
        EXPECT_EQ(e.message(), "getObject: nullObject");
    }
    // The free function getObject also throws when passed null.
    EXPECT_THROW(getObject(nullptr), KVException);
}

} // namespace
