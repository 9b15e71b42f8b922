#include <gtest/gtest.h>

#include "store/object_store.h"

namespace {

// A container class with a member list, the way the bookmark schema builds topics.
struct Containment : ::testing::Test {
    Containment()
    {
        cls.addAttribute(std::make_unique<AttributeDef>("name", Value::String));
        cls.addAttribute(std::make_unique<AttributeDef>("parent", Value::Reference));
        cls.addAttribute(std::make_unique<AttributeDef>("members", Value::Reference));
    }
    StoreObject* make(const char* name)
    {
        StoreObject* o = store.newObject(cls);
        o->setValue("name", StringValue("name", name));
        return o;
    }
    static ReferenceValue& ref(StoreObject* o, const char* n) { return static_cast<ReferenceValue&>(*o->getValue(n)); }
    void attach(StoreObject* member, StoreObject* container) { store.connect(ref(member, "parent"), ref(container, "members")); }
    std::string walk(StoreObject* container)
    {
        std::string names;
        for (Relation* r : ref(container, "members").incoming())
            names += r->getInObject()->getValue("name")->toString();
        return names;
    }

    ObjectClass cls{"node"};
    ObjectStore store;
};

TEST_F(Containment, MembersComeOutInConnectionOrder)
{
    StoreObject* t = make("T");
    EXPECT_EQ(walk(t), "");
    attach(make("A"), t);
    StoreObject* b = make("B");
    attach(b, t);
    attach(make("C"), t);
    attach(b, t);
    EXPECT_EQ(walk(t), "ABCB");
    EXPECT_EQ(ref(b, "parent").outgoing().size(), 2u);
    EXPECT_EQ(&ref(b, "parent"), ref(t, "members").incoming()[1]->getInValue());
    EXPECT_EQ(&ref(t, "members"), ref(b, "parent").outgoing()[0]->getOutValue());
}

TEST_F(Containment, DeletingAMemberClearsItsEndOnly)
{
    StoreObject* t = make("T");
    StoreObject* a = make("A");
    attach(a, t);
    ASSERT_TRUE(store.deleteObject(a));
    ASSERT_EQ(ref(t, "members").incoming().size(), 1u);
    try {
        walk(t);
        FAIL();
    } catch (const KVException& e) {
        EXPECT_EQ(e.message(), "getInValue: not connected");
    }
    EXPECT_EQ(store.relationCount(), 1u);
}

TEST_F(Containment, SelfRelationStandsInBothLists)
{
    StoreObject* t = make("T");
    store.connect(ref(t, "members"), ref(t, "members"));
    EXPECT_EQ(ref(t, "members").incoming().size(), 1u);
    EXPECT_EQ(ref(t, "members").outgoing().size(), 1u);
}

TEST(Relation, UnconnectedEndsThrowAndSettingTouchesNoList)
{
    ObjectClass cls("c"); // before the store, which must go first
    cls.addAttribute(std::make_unique<AttributeDef>("r", Value::Reference));
    ObjectStore store;
    Relation* r = store.newRelation();
    EXPECT_THROW(r->getInValue(), KVException);
    try {
        r->getOutValue();
    } catch (const KVException& e) {
        EXPECT_EQ(e.message(), "getOutValue: not connected");
    }
    auto& v = static_cast<ReferenceValue&>(*store.newObject(cls)->getValue("r"));
    r->setInValue(&v);
    EXPECT_EQ(r->getInValue(), &v);
    EXPECT_TRUE(v.incoming().empty());
    EXPECT_TRUE(v.outgoing().empty());
}

} // namespace
