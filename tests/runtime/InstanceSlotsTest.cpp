// The compact store of an instance's own variables: what an untouched slot
// reads, instances of one object sharing a layout but not values, values
// that stay where they are while the store grows, deep copies, the object
// followed before the first touch, and the room it takes.
#include <gtest/gtest.h>

#include <cstring>

#include "Files/Base/String_Main.h"
#include "Files/Variable/Variable_Globals.h"
#include "Files/Variable/Variable_Main.h"
#include "Files/Variable/Variable_Slots.h"

namespace {

constexpr int32_t GAME_SLOTS = 1096;

class InstanceSlotsTest : public testing::Test {
protected:
    void SetUp() override { Variable_SetSlotCounts(GAME_SLOTS, 0); }
    void TearDown() override {
        for (InstanceSlots* slots : {&a, &b, &c}) InstanceSlots_Release(slots);
        Variable_SetSlotCounts(0, 0);
    }
    static ScriptValue Real(double r) {
        ScriptValue value{};
        value.real = r;
        return value;
    }
    static ScriptValue Text(const char* text) {
        ScriptValue value{};
        value.kind = VALUE_STRING;
        value.text = String_Duplicate(text);
        return value;
    }
    InstanceSlots a, b, c;
};

TEST_F(InstanceSlotsTest, UntouchedSlotsReadZeroAndEachInstanceKeepsItsOwn) {
    InstanceSlots_Open(&a, 5);
    InstanceSlots_Open(&b, 5);
    InstanceSlots_Open(&c, 6);
    *a.At(7) = Real(1.5);
    *a.At(1000) = Real(-2);
    // The same object's other instance: the places exist, its values do not.
    const ScriptValue zero{};
    for (int32_t slot : {7, 1000, 0, GAME_SLOTS - 1}) {
        EXPECT_EQ(std::memcmp(b.Peek(slot), &zero, sizeof zero), 0);
        EXPECT_EQ(b.At(slot)->real, 0) << slot;
        EXPECT_EQ(b.At(slot)->kind, VALUE_REAL);
    }
    *b.At(1000) = Real(9);
    EXPECT_EQ(a.At(1000)->real, -2);
    EXPECT_EQ(a.Peek(7)->real, 1.5);
    EXPECT_EQ(c.At(7)->real, 0);  // another object
    // Slots the game does not have.
    EXPECT_EQ(a.At(-1), nullptr);
    EXPECT_EQ(a.At(GAME_SLOTS), nullptr);
    EXPECT_EQ(a.Peek(GAME_SLOTS)->real, 0);
    InstanceSlots none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.At(0), nullptr);
}

TEST_F(InstanceSlotsTest, ValuesStayWhereTheyAreAsTheStoreGrows) {
    InstanceSlots_Open(&a, 1);
    ScriptValue* held = a.At(3);
    ScriptValue item = Real(4);
    Value_SetElement(held, &item, 2);  // an array, which knows the value that holds it
    ASSERT_TRUE(Value_IsArray(held));
    ScriptArray* array = held->array;
    for (int32_t slot = GAME_SLOTS - 1; slot > 3; slot -= 3) *a.At(slot) = Real(slot);
    EXPECT_EQ(a.At(3), held);
    EXPECT_EQ(held->array, array);
    EXPECT_EQ(array->owner, held);
    // Written in place, not copied: the array is the holder's own.
    Value_SetElement(a.At(3), &item, 5);
    EXPECT_EQ(a.At(3)->array, array);
    for (int32_t slot = GAME_SLOTS - 1; slot > 3; slot -= 3) ASSERT_EQ(a.At(slot)->real, slot);
}

TEST_F(InstanceSlotsTest, DeepCopiesOwnTheirTextsAndArrays) {
    InstanceSlots_Open(&a, 2);
    InstanceSlots_Open(&b, 8);
    *a.At(10) = Text("kept");
    ScriptValue item = Real(42);
    Value_SetElement(a.At(11), &item, 1);
    *b.At(12) = Real(5);  // the copy's own, gone with the copy
    InstanceSlots_CopyDeep(&b, &a);
    EXPECT_STREQ(Value_Text(b.At(10)), "kept");
    EXPECT_NE(b.At(10)->text, a.At(10)->text);
    EXPECT_NE(b.At(11)->array, a.At(11)->array);
    EXPECT_EQ(b.At(12)->real, 0);
    ScriptValue other = Real(2);
    Value_SetElement(b.At(11), &other, 1);
    ScriptValue read{};
    Value_GetElement(&read, a.At(11), 1);
    EXPECT_EQ(read.real, 42);
}

TEST_F(InstanceSlotsTest, TheObjectIsFollowedUntilTheFirstTouch) {
    InstanceSlots_Open(&a, -1);  // made before its object is known, as a loaded record is
    InstanceSlots_Open(&b, 3);
    *b.At(20) = Real(1);
    InstanceSlots_Follow(&a, 3);
    EXPECT_EQ(a.layout, b.layout);
    *a.At(21) = Real(2);
    InstanceSlots_Follow(&a, 4);  // touched: it keeps its values where they are
    EXPECT_EQ(a.layout, b.layout);
    EXPECT_EQ(a.At(21)->real, 2);
}

TEST_F(InstanceSlotsTest, AnInstanceTakesRoomForWhatItTouches) {
    // Forty of the game's variables touched take a small part of a value
    // for each of its slots.
    InstanceSlots_Open(&a, 9);
    for (int32_t k = 0; k < 40; k++) *a.At(k * 27) = Real(k);
    EXPECT_LE(InstanceSlots_Bytes(&a), sizeof(ScriptValue) * GAME_SLOTS / 10);
    InstanceSlots_Open(&b, 9);
    EXPECT_EQ(InstanceSlots_Bytes(&b), 0u);
}

TEST_F(InstanceSlotsTest, StoresOutliveAChangeOfTheGamesSlots) {
    InstanceSlots_Open(&a, 1);
    *a.At(GAME_SLOTS - 1) = Text("old");
    Variable_SetSlotCounts(10, 0);
    InstanceSlots_Open(&b, 1);
    EXPECT_NE(a.layout, b.layout);
    EXPECT_STREQ(Value_Text(a.At(GAME_SLOTS - 1)), "old");
    EXPECT_EQ(b.At(10), nullptr);
    InstanceSlots_Release(&a);  // the old layout goes with its last user
    EXPECT_FALSE(a);
}

}  // namespace
