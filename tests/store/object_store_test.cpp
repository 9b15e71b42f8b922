/*
 * Tests classes, objects and the store together. A class holds attribute definitions, and
 * createObject gives each object one fresh value per definition. The store keeps objects in
 * creation order and walks them with a rewind/nextObject cursor. Name lookups are exact, and
 * failures throw KVException, which messageOf turns into text. A class counts its live objects and
 * ends the program if it is destroyed while any exist, so every class here outlives its objects.
 */
#include <gtest/gtest.h>

#include "store/object_store.h"

namespace {

std::unique_ptr<ObjectClass> makeClass(const char* name, std::initializer_list<std::pair<const char*, int>> attributes)
{
    auto cls = std::make_unique<ObjectClass>(name);
    for (auto [n, k] : attributes)
        cls->addAttribute(std::make_unique<AttributeDef>(n, k));
    return cls;
}

std::string messageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const KVException& e) {
        return e.message();
    }
    // Returned when nothing is thrown, so a missing throw shows up as a text mismatch.
    return "(no error)";
}

TEST(StoreObject, FindsValuesByExactName)
{
    auto topic = makeClass("topic", {{"title", 2}, {"flags", 1}});
    auto object = topic->createObject();
    // Lookup is case-sensitive, so "Title" does not find "title".
    EXPECT_EQ(messageOf([&] { object->getValue("Title"); }), "getValue: value Title not found.");
    EXPECT_EQ(messageOf([&] { object->setValue("nosuch", IntValue("x", 1)); }), "setValue: value nosuch not found.");

    // The returned pointer is the object's own stored value, which now reads 1. The passed
    // IntValue's name "x" plays no part in the lookup.
    Value* flags = object->setValue("flags", IntValue("x", 1));
    EXPECT_EQ(flags, object->getValue("flags"));
    EXPECT_EQ(static_cast<IntValue*>(flags)->getNumber(), 1);
    EXPECT_EQ(object->getClass(), topic.get());

    // The free getValue and setValue functions take a null object and return null instead of
    // throwing.
    EXPECT_EQ(getValue(nullptr, "title"), nullptr);
    EXPECT_EQ(setValue(nullptr, "title", IntValue("x", 1)), nullptr);
}

TEST(StoreObject, FreshValuesAndDuplicateNames)
{
    // The two definitions named "a" give two values, and lookup finds the first, of kind 1, an
    // Integer. Kind 9 leaves a null slot, yet values() still has five entries.
    auto cls = makeClass("c", {{"a", 1}, {"a", 2}, {"s", 2}, {"r", 3}, {"odd", 9}});
    auto object = cls->createObject();
    ASSERT_EQ(object->values().size(), 5u);
    EXPECT_EQ(object->getValue("a")->kind(), Value::Integer); // the first of the two
    EXPECT_EQ(static_cast<StringValue*>(object->getValue("s"))->getText(), std::nullopt);
    EXPECT_EQ(object->values()[4], nullptr);
    EXPECT_EQ(object->getValue("r")->owner(), object.get());

    auto bareClass = makeClass("bare", {}); // outlives its object
    auto bare = bareClass->createObject();
    EXPECT_THROW(bare->getValue("a"), KVException);
}

TEST(ObjectStore, WalksObjectsOfAClassInCreationOrder)
{
    auto topic = makeClass("topic", {});
    auto link = makeClass("link", {});
    ObjectStore store;
    store.newObject(*topic);
    StoreObject* l1 = store.newObject(*link);
    store.newObject(*topic);
    StoreObject* l2 = store.newObject(*link);

    // A named nextObject returns only that class's objects, in creation order. Past the end it
    // keeps returning null, and so does the unnamed call.
    EXPECT_TRUE(store.rewind());
    EXPECT_EQ(store.nextObject("link"), l1);
    EXPECT_EQ(store.nextObject("link"), l2);
    EXPECT_EQ(store.nextObject("link"), nullptr);
    EXPECT_EQ(store.nextObject("link"), nullptr);
    EXPECT_EQ(store.nextObject(), nullptr);

    // After rewind(nullptr), the unnamed walk visits all four objects of both classes.
    store.rewind(nullptr);
    int count = 0;
    while (store.nextObject())
        ++count;
    EXPECT_EQ(count, 4);
}

TEST(ObjectStore, DeleteKeepsOrderAndReportsUnknownObjects)
{
    auto cls = makeClass("c", {});
    ObjectStore store;
    StoreObject* a = store.newObject(*cls);
    StoreObject* b = store.newObject(*cls);
    StoreObject* c = store.newObject(*cls);
    EXPECT_TRUE(store.deleteObject(b));
    // The second delete returns false because b is no longer in the store; a and c keep their
    // order.
    EXPECT_FALSE(store.deleteObject(b));
    store.rewind();
    EXPECT_EQ(store.nextObject(), a);
    EXPECT_EQ(store.nextObject(), c);
    EXPECT_EQ(store.nextObject(), nullptr);
    EXPECT_TRUE(store.clear());
    EXPECT_EQ(store.objectCount(), 0u);
}

TEST(ObjectClassDeathTest, GoingBeforeItsObjectsEndsTheProgramAtOnce)
{
    const auto destroyTooEarly = [] {
        auto cls = makeClass("topic", {{"title", 2}});
        ObjectStore store;
        store.newObject(*cls);
        cls.reset();
    };
    // The store in the lambda still holds one object when cls is reset, so the program dies with
    // the class name and the live count.
    EXPECT_DEATH(destroyTooEarly(), "class \"topic\" destroyed while 1 objects of it exist");

    auto cls = makeClass("topic", {{"title", 2}});
    {
        ObjectStore store;
        store.newObject(*cls);
        auto own = cls->createObject();
        // An object held by the store and one owned directly both count as live. Leaving the scope
        // destroys both, and the count drops back to 0.
        EXPECT_EQ(cls->liveObjects(), 2u);
    }
    EXPECT_EQ(cls->liveObjects(), 0u);
}

TEST(AttributeDef, AValueMadeOnItsOwnKeepsItsNameAfterTheDefinitionGoes)
{
    auto def = std::make_unique<AttributeDef>("title", Value::String);
    // With a null owner, createValue gives a standalone value whose name stays readable after def
    // is gone.
    const std::unique_ptr<Value> value = def->createValue(nullptr);
    def.reset();
    EXPECT_EQ(value->name(), "title");
}

} // namespace
