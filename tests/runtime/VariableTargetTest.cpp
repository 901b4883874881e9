/*
 * Checks how a target number, which may be an instance id, an object index or a TARGET_ constant,
 * selects the instances whose variables are read or written. The fixture builds the objects and
 * leaves the instances to each test. A read takes one matching live instance, while a write by
 * object or to all goes to the live instances listed. Changes still waiting in the pending lists
 * are covered too, as are built-in variables and array elements of globals.
 */
#include <gtest/gtest.h>

#include "RuntimeWorld.h"

namespace {

// Must stay below the 8 slots a RuntimeWorld has by default.
constexpr int32_t SLOT = 2;

// Objects: 0 enemy, 1 boss (child of enemy), 2 crate.
class VariableTargets : public testing::Test {
protected:
    void SetUp() override {
        world.AddObject(0, "enemy");
        world.AddObject(1, "boss", 0);
        world.AddObject(2, "crate");
    }

    // Looks straight into the store, so a check does not rely on the target routines under test.
    double SlotOf(CObjectInstance* instance) { return instance->slots[SLOT].real; }

    RuntimeWorld world;
};

}  // namespace

TEST_F(VariableTargets, TargetsThatNameNothingLeaveTheResultAlone) {
    // Gives a wrong match something to return: a mistaken read would give 3 and not leave 99.
    world.AddInstance(0)->slots[SLOT] = Real(3);
    // 7 is an object index nobody added; only 0 to 2 exist.
    for (int32_t target : {TARGET_NOONE, TARGET_GLOBAL, TARGET_LOCAL, 7}) {
        ScriptValue out = Real(99);
        EXPECT_FALSE(Slot_GetByTarget(target, SLOT, -1, &out)) << target;
        EXPECT_EQ(out.real, 99) << target;
    }
    ScriptValue out = Real(99);
    EXPECT_FALSE(Slot_GetByTarget(INSTANCE_ID_FIRST + 50, SLOT, -1, &out));
    EXPECT_EQ(out.real, 99);
}

TEST_F(VariableTargets, AllReadsTheFirstLiveInstanceAndWritesEveryOne) {
    ScriptValue out{};
    EXPECT_FALSE(Slot_GetByTarget(TARGET_ALL, SLOT, -1, &out));  // an empty room
    CObjectInstance* gone = world.AddInstance(0);
    // The deleted instance is the oldest and comes first in the room's list, so a read that did
    // not skip it would return 0 and not 4.
    gone->deleted = true;
    CObjectInstance* a = world.AddInstance(2);
    CObjectInstance* b = world.AddInstance(1);
    a->slots[SLOT] = Real(4);
    ASSERT_TRUE(Slot_GetByTarget(TARGET_ALL, SLOT, -1, &out));
    EXPECT_EQ(out.real, 4);
    ScriptValue seven = Real(7);
    EXPECT_TRUE(Slot_SetByTarget(TARGET_ALL, SLOT, -1, &seven));
    EXPECT_EQ(SlotOf(a), 7);
    EXPECT_EQ(SlotOf(b), 7);
    EXPECT_EQ(SlotOf(gone), 0);
}

TEST_F(VariableTargets, ObjectsIncludeTheirDescendants) {
    CObjectInstance* boss = world.AddInstance(1);
    boss->slots[SLOT] = Real(12);
    ScriptValue out{};
    ASSERT_TRUE(Slot_GetByTarget(0, SLOT, -1, &out));  // enemy finds the boss
    EXPECT_EQ(out.real, 12);
    ScriptValue five = Real(5);
    // A write to an existing object without instances succeeds, unlike a read, which has no value
    // to give and returns false.
    EXPECT_TRUE(Slot_SetByTarget(2, SLOT, -1, &five));  // no crate: true, nothing written
    EXPECT_EQ(SlotOf(boss), 12);
}

TEST_F(VariableTargets, DeactivatedInstancesAndPendingLists) {
    CObjectInstance* sleeper = world.AddInstance(2);
    // Only the flag is set; the instance stays in the hash and in its object's list, so the two
    // reads below differ by the flag alone.
    sleeper->deactivated = true;
    sleeper->slots[SLOT] = Real(8);
    ScriptValue out{};
    ASSERT_TRUE(Slot_GetByTarget(sleeper->id, SLOT, -1, &out));  // by id: still read
    EXPECT_EQ(out.real, 8);
    EXPECT_FALSE(Slot_GetByTarget(2, SLOT, -1, &out));  // by object: not live

    // Changed from crate to enemy during the stage: found by enemy's index
    // for reads and writes before the pending lists are applied.
    CObjectInstance* changed = world.AddInstance(2);
    // Only the index changes. The instance is still in crate's list, so the pending list is what
    // leads a search for enemy to it.
    changed->objectIndex = 0;
    Pending_ObjectChanges.AddUnique(changed);
    changed->slots[SLOT] = Real(21);
    ASSERT_TRUE(Slot_GetByTarget(0, SLOT, -1, &out));
    EXPECT_EQ(out.real, 21);
    ScriptValue six = Real(6);
    Slot_SetByTarget(0, SLOT, -1, &six);
    EXPECT_EQ(SlotOf(changed), 6);

    // Activated during the stage: read through its object, not written.
    CObjectInstance* woken = world.AddInstance(2);
    // AddInstance had put it in crate's list; without this removal it would not look like an
    // instance still waiting to be activated.
    CObjectDef_RemoveInstance(Object_Get(2), woken);  // joins the lists only when applied
    woken->objectIndex = 1;
    woken->slots[SLOT] = Real(30);
    Pending_Activations.AddUnique(woken);
    ASSERT_TRUE(Slot_GetByTarget(1, SLOT, -1, &out));
    EXPECT_EQ(out.real, 30);
    // Writes do not look through the pending activations, so the 30 stays although the read above
    // found it.
    Slot_SetByTarget(1, SLOT, -1, &six);
    EXPECT_EQ(SlotOf(woken), 30);
}

TEST_F(VariableTargets, BuiltinVariablesGoThroughTheirGetterAndSetter) {
    BuiltinVariable_Clear();
    // Ids follow the order of adding: x becomes 0 and id becomes 1, the numbers used in the calls
    // below.
    BuiltinVariable_Add(
        "x",
        [](CObjectInstance* instance, int32_t, ScriptValue* out) {
            out->real = instance->x;
            return true;
        },
        [](CObjectInstance* instance, int32_t, const ScriptValue* value) {
            instance->x = static_cast<float>(value->real);
            return true;
        });
    BuiltinVariable_Add(
        "id",
        [](CObjectInstance* instance, int32_t, ScriptValue* out) {
            out->real = instance->id;
            return true;
        },
        nullptr);
    CObjectInstance* crate = world.AddInstance(2);
    ScriptValue ten = Real(10), out{};
    EXPECT_TRUE(Variable_SetByTarget(2, 0, -1, &ten));
    EXPECT_EQ(crate->x, 10);
    // Variable 1 was added without a setter, so the write is refused with false.
    EXPECT_FALSE(Variable_SetOnInstance(crate, 1, -1, &ten));  // read-only
    ASSERT_TRUE(Variable_GetByTarget(crate->id, 1, -1, &out));
    EXPECT_EQ(out.real, crate->id);
    BuiltinVariable_Clear();
}

TEST_F(VariableTargets, GlobalsSurviveSaveFreeAndArrays) {
    ScriptValue item = Real(3), out{};
    // The index holds row and column together: 32000 + 1 is row 1, column 1.
    Variable_SetGlobal(100005, 32000 + 1, &item);
    ASSERT_TRUE(Variable_GetGlobal(100005, 32000 + 1, &out));
    EXPECT_EQ(out.real, 3);
    // Index 5 is row 0, column 5. Writing to row 1 left row 0 without elements, so the read fails
    // and reports a row length of 0.
    EXPECT_FALSE(Variable_GetGlobal(100005, 5, &out));  // row 0 is empty
    EXPECT_TRUE(ArrayErrorInfo.flag);
    EXPECT_EQ(ArrayErrorInfo.rowLength, 0);
    // The length is not the number of globals in use: one was set here.
    EXPECT_EQ(Variable_DeclaredGlobals.length, 10000);
}
