/*
 * Tests for the relations that link reference values. The fixture builds a "node" class with name,
 * parent and members attributes. attach connects a member's parent value to a container's members
 * value, so the relation is listed in the parent's outgoing list and in the members' incoming
 * list. walk reads the container's incoming relations in order and joins their in-objects' names,
 * so one string comparison checks the whole member order. The tests cover duplicates, deleted
 * members, self relations, placed connections, disconnection and unconnected relation ends.
 */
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
    // Creates an object of the fixture class and sets only its name; its parent and members values
    // start with no relations.
    StoreObject* make(const char* name)
    {
        StoreObject* o = store.newObject(cls);
        o->setValue("name", StringValue("name", name));
        return o;
    }
    // The cast is unchecked, so n must name one of the reference attributes ("parent" or
    // "members").
    static ReferenceValue& ref(StoreObject* o, const char* n) { return static_cast<ReferenceValue&>(*o->getValue(n)); }
    // The first argument is the relation's in end and the second its out end: the member's parent
    // gains an outgoing relation, and the container's members gains an incoming one.
    void attach(StoreObject* member, StoreObject* container) { store.connect(ref(member, "parent"), ref(container, "members")); }
    std::string walk(StoreObject* container)
    {
        std::string names;
        // A relation whose in end has been cleared makes this loop throw, as the deletion test
        // expects.
        for (Relation* r : ref(container, "members").incoming())
            names += r->getInObject()->getValue("name")->toString();
        return names;
    }

    // cls is declared before store, so store is destroyed first, which the other tests' comments
    // require.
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
    // Attaching b again adds a second relation instead of being ignored, so b shows twice in the
    // order ("ABCB") and its parent has two outgoing relations.
    attach(b, t);
    EXPECT_EQ(walk(t), "ABCB");
    EXPECT_EQ(ref(b, "parent").outgoing().size(), 2u);
    // Index 1 is the relation from b's first attach; its in value is b's parent.
    EXPECT_EQ(&ref(b, "parent"), ref(t, "members").incoming()[1]->getInValue());
    EXPECT_EQ(&ref(t, "members"), ref(b, "parent").outgoing()[0]->getOutValue());
}

TEST_F(Containment, DeletingAMemberClearsItsEndOnly)
{
    StoreObject* t = make("T");
    StoreObject* a = make("A");
    attach(a, t);
    // Deletion clears only the member's end. The relation stays in t's incoming list and in the
    // store's count.
    ASSERT_TRUE(store.deleteObject(a));
    ASSERT_EQ(ref(t, "members").incoming().size(), 1u);
    try {
        // walk reaches the cleared in end, and getInValue throws before any name is read.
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
    // A relation from a value to itself is listed once as incoming and once as outgoing on the
    // same value.
    store.connect(ref(t, "members"), ref(t, "members"));
    EXPECT_EQ(ref(t, "members").incoming().size(), 1u);
    EXPECT_EQ(ref(t, "members").outgoing().size(), 1u);
}

TEST_F(Containment, ConnectAtPositionsMergesIntoTheListInOneGo)
{
    struct Row {
        const char* name;
        std::vector<std::size_t> positions; // of X, Y, Z, as many as given
        const char* members;
    };
    // Positions are indexes in the resulting list, given in ascending order, and a position past
    // the end appends. For "spread", X lands at 0, Y at 2 and Z at 5 of XAYBCZ.
    const Row rows[] = {
        {"first", {0}, "XABC"},
        {"middle", {2}, "ABXC"},
        {"past the end", {9}, "ABCX"},
        {"spread", {0, 2, 5}, "XAYBCZ"},
        {"together", {1, 2, 3}, "AXYZBC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreObject* t = make("T");
        for (const char* name : {"A", "B", "C"})
            attach(make(name), t);
        std::vector<ObjectStore::Placement> placements;
        const char* names[] = {"X", "Y", "Z"};
        // Each placement uses the parent value of a newly made object, named X, Y and Z in turn.
        for (std::size_t i = 0; i < row.positions.size(); ++i)
            placements.push_back({row.positions[i], &ref(make(names[i]), "parent")});
        store.connect(ref(t, "members"), placements);
        EXPECT_EQ(walk(t), row.members);
        // Each placed value gets exactly one outgoing relation, and it ends at t's members.
        for (const auto& placement : placements) {
            ASSERT_EQ(placement.from->outgoing().size(), 1u);
            EXPECT_EQ(placement.from->outgoing()[0]->getOutValue(), &ref(t, "members"));
        }
    }
}

TEST_F(Containment, DisconnectTakesRelationsOutOfBothListsAndKeepsThem)
{
    StoreObject* t = make("T");
    StoreObject* u = make("U");
    std::vector<StoreObject*> members;
    for (const char* name : {"A", "B", "C", "D"}) {
        members.push_back(make(name));
        attach(members.back(), t);
    }
    attach(make("E"), u);
    // The count taken before disconnecting shows that disconnect keeps the relations in the store.
    const std::size_t relations = store.relationCount();
    Relation* b = ref(t, "members").incoming()[1];
    Relation* d = ref(t, "members").incoming()[3];
    Relation* e = ref(u, "members").incoming()[0];
    Relation* const going[] = {b, d, e};
    // One call removes relations from two containers. Each relation leaves both its lists and has
    // both ends set to null.
    store.disconnect(going);
    EXPECT_EQ(walk(t), "AC");
    EXPECT_EQ(walk(u), "");
    EXPECT_TRUE(ref(members[1], "parent").outgoing().empty());
    EXPECT_EQ(ref(members[0], "parent").outgoing().size(), 1u);
    // inValue and outValue return null for a cleared end, while getInValue and getOutValue throw.
    EXPECT_EQ(b->inValue(), nullptr);
    EXPECT_EQ(b->outValue(), nullptr);
    EXPECT_EQ(store.relationCount(), relations);

    // Put back where it was: the same order as before.
    const ObjectStore::Placement back[] = {{1, &ref(members[1], "parent")}, {3, &ref(members[3], "parent")}};
    // Positions 1 and 3 refer to the final list, so B and D return to their old places and give
    // ABCD.
    store.connect(ref(t, "members"), back);
    EXPECT_EQ(walk(t), "ABCD");
}

TEST(Relation, UnconnectedEndsThrowAndSettingTouchesNoList)
{
    ObjectClass cls("c"); // before the store, which must go first
    cls.addAttribute(std::make_unique<AttributeDef>("r", Value::Reference));
    ObjectStore store;
    // A new relation has neither end connected, so both getters throw.
    Relation* r = store.newRelation();
    EXPECT_THROW(r->getInValue(), KVException);
    try {
        r->getOutValue();
    } catch (const KVException& e) {
        EXPECT_EQ(e.message(), "getOutValue: not connected");
    }
    auto& v = static_cast<ReferenceValue&>(*store.newObject(cls)->getValue("r"));
    // setInValue sets the end only: the value's incoming and outgoing lists stay empty.
    r->setInValue(&v);
    EXPECT_EQ(r->getInValue(), &v);
    EXPECT_TRUE(v.incoming().empty());
    EXPECT_TRUE(v.outgoing().empty());
}

} // namespace
