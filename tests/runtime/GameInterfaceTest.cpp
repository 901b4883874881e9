// A script written in the game-code interface, run against a small world
// and compared with what the runtime routines give.
#include <gtest/gtest.h>
#include <unistd.h>

#include "Files/Base/Error_Main.h"
#include "Files/Code/HNL.h"
#include "Files/Function/Function_Table.h"
#include "RuntimeWorld.h"

namespace hnl {

HNL_VAR(hp);
HNL_VAR(i);
HNL_VAR(total);
HNL_VAR(bag);
// A built-in of this name is registered before names are resolved, so this variable gets a
// built-in id and no instance slot; bag, hp, i and total take the four slots.
HNL_VAR(x);
HNL_GLOBAL(score);
HNL_BUILTIN(max);
// No function of this name is registered, so ResolveNames counts it as its one missing name.
HNL_BUILTIN(not_a_builtin);
HNL_OBJECT(hud);
HNL_OBJECT(enemy);

HNL_SCRIPT(scr_add)
HNL_SCRIPT(scr_tally)

HNL_SCRIPT_BODY(scr_add) { return argument(0) + argument(1); }

// Adds 0 + 1 + ... up to hud's hp using the caller's i, then lets every
// enemy hand its hp to the caller and lose one, and keeps a running score.
HNL_SCRIPT_BODY(scr_tally) {
    self[total] = 0;
    // The counter and the sum live in the caller's variables, so both outlast the loop. With hud's
    // hp at 4, i takes 0 to 3, total becomes 6, and i is left at 4.
    for (self[i] = 0; self[i] < hud[hp]; self[i] += 1) self[total] = scr_add(self[total], self[i]);
    // Inside the block self is the enemy and other is the caller, so enemies with 10 and 0.5 hp
    // raise the caller's total from 6 to 16.5.
    with (enemy) {
        other[total] += self[hp];
        // The lower limit matters for an enemy with less than one hp: 10 becomes 9, while 0.5 - 1
        // = -0.5 becomes 0.
        self[hp] = max(self[hp] - 1, 0);
    }
    // Past the block self is the caller again, so a score of 100 becomes 116.5.
    global[score] += self[total];
    self[bag][2] = "third";
    // This goes through SetX and not into a slot: 16.5 / 2 puts 8.25 in the instance's x.
    self[x] = self[total] / 2;
    return self[total];
}

}  // namespace hnl

namespace {

// Registered with an argument count of -1, so it goes by argc. It needs at least one argument,
// because args[0] is the starting maximum, and it compares only the real field.
void MaxBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    result->real = args[0].real;
    for (int k = 1; k < argc; k++) result->real = std::max(result->real, args[k].real);
}

bool GetX(CObjectInstance* instance, int32_t, ScriptValue* out) {
    out->real = instance->x;
    return true;
}

bool SetX(CObjectInstance* instance, int32_t, const ScriptValue* value) {
    // The field is a float, so a double can lose digits here; 8.25 is held exactly.
    instance->x = static_cast<float>(value->real);
    return true;
}

class GameInterface : public testing::Test {
protected:
    // The order matters: empty the tables, register built-ins and objects, resolve the names, then
    // make instances. Resolving sets the instance slot count to 4, and a store opened earlier
    // would have the layout of the world's first 8 slots.
    void SetUp() override {
        // These tables are global, and ids follow the order of adding, so leftovers from another
        // test would move x away from id 0 and shift other numbers.
        BuiltinFunction_Free();
        BuiltinVariable_Clear();
        Code_FreeVariableNames();
        BuiltinFunction_Add("max", MaxBuiltin, -1);
        BuiltinVariable_Add("x", GetX, SetX);
        world.AddObject(0, "hud");
        world.AddObject(1, "enemy");
        // ResolveNames reports unknown functions on standard output; the text is kept so that a
        // test can search it.
        testing::internal::CaptureStdout();
        missing = hnl::ResolveNames();
        resolve_log = testing::internal::GetCapturedStdout();
        hud = world.AddInstance(0);
        first = world.AddInstance(1);
        second = world.AddInstance(1);
        // The caller is a second instance of hud. When a script reads hud[hp] it gets the one
        // added first, whose hp a test sets apart from the caller's.
        caller = world.AddInstance(0);
    }
    void TearDown() override {
        BuiltinFunction_Free();
        BuiltinVariable_Clear();
        Code_FreeVariableNames();
    }

    // Reads through the instance's id, with -1 for the whole value and not an element. A failed
    // read marks the test as failed but does not stop it, and the zeroed value is returned.
    ScriptValue ReadSlot(CObjectInstance* instance, const hnl::Var& variable) {
        ScriptValue out{};
        EXPECT_TRUE(Slot_GetByTarget(instance->id, variable.slot, -1, &out));
        return out;
    }

    RuntimeWorld world;
    int32_t missing = 0;
    std::string resolve_log;
    CObjectInstance *hud, *first, *second, *caller;
};

}  // namespace

TEST_F(GameInterface, NamesResolveOnceAndUnknownOnesAreReported) {
    EXPECT_EQ(missing, 1);
    EXPECT_NE(resolve_log.find("Compiled code names an unknown function: not_a_builtin"), std::string::npos);
    EXPECT_EQ(hnl::x.builtinId, 0);
    EXPECT_EQ(hnl::hud.index, 0);
    EXPECT_EQ(hnl::enemy.index, 1);
    // Slots in name order: bag, hp, i, total.
    EXPECT_EQ(hnl::bag.slot, 0);
    EXPECT_EQ(hnl::hp.slot, 1);
    EXPECT_EQ(hnl::i.slot, 2);
    EXPECT_EQ(hnl::total.slot, 3);
    EXPECT_EQ(Variable_InstanceSlotCount, 4);
    EXPECT_EQ(hnl::score.globalSlot, 0);

    // Compiled code called from outside a script needs a frame to say who self and other are; here
    // the caller is both.
    hnl::Frame frame(caller, caller);
    EXPECT_EQ(hnl::not_a_builtin(1, 2).Real(), 0) << "an unresolved call does nothing";
}

// Every slot carries its name, so the debugger can list the variables and
// the interpreter's code (a watch, a text run as code) reaches the same
// variable the compiled code does.
TEST_F(GameInterface, SlotsKnowTheirNamesAndTheInterpreterSharesThem) {
    for (const hnl::Var* variable : {&hnl::bag, &hnl::hp, &hnl::i, &hnl::total}) {
        EXPECT_EQ(Variable_InstanceSlotName(variable->slot), variable->userId) << variable->name;
        EXPECT_STREQ(Code_VariableName(variable->userId), variable->name);
    }
    EXPECT_EQ(Variable_GlobalSlotName(hnl::score.globalSlot), hnl::score.userId);
    EXPECT_EQ(Variable_InstanceSlotName(4), -1) << "past the last slot";
    EXPECT_EQ(Variable_InstanceSlotName(-1), -1);

    hnl::Frame frame(caller, caller);
    hnl::self[hnl::hp] = 7;
    ScriptValue out{};
    ASSERT_TRUE(Variable_GetOnInstance(caller, hnl::hp.userId, ARRAY_WHOLE_VALUE, &out));
    EXPECT_EQ(out.real, 7);
    ScriptValue nine = Real(9);
    Variable_SetOnInstance(caller, hnl::hp.userId, ARRAY_WHOLE_VALUE, &nine);
    EXPECT_EQ(hnl::self[hnl::hp].Real(), 9);
    Variable_SetGlobal(hnl::score.userId, ARRAY_WHOLE_VALUE, &nine);
    EXPECT_EQ(hnl::global[hnl::score].Real(), 9);
    ASSERT_TRUE(Variable_GetGlobal(hnl::score.userId, ARRAY_WHOLE_VALUE, &out));
    EXPECT_EQ(out.real, 9);

    std::vector<std::string> names;
    for (const NamedVariable& variable : Variable_Named(caller)) names.push_back(Code_VariableName(variable.id));
    // bag, i and total are listed although only hp was written, so the list follows the named
    // slots and not the values set.
    EXPECT_EQ(names, (std::vector<std::string>{"bag", "hp", "i", "total"})) << "slot order";
    // With no instance the list is that of the globals, and score, set to 9 above, is its only
    // entry.
    ASSERT_EQ(Variable_Named(nullptr).size(), 1u);
    EXPECT_EQ(Variable_Named(nullptr)[0].value->real, 9);

    // The counts passed are the ones already in force, and the names are dropped all the same, so
    // slots must be named after the counts are set.
    Variable_SetSlotCounts(Variable_InstanceSlotCount, Variable_GlobalSlotCount);
    EXPECT_EQ(Variable_InstanceSlotName(hnl::hp.slot), -1) << "new counts forget the names";
}

TEST_F(GameInterface, AScriptReadsLikeItsLineOfScript) {
    hud->slots[hnl::hp.slot] = Real(4);
    first->slots[hnl::hp.slot] = Real(10);
    second->slots[hnl::hp.slot] = Real(0.5);
    GlobalSlots[hnl::score.globalSlot] = Real(100);

    ScriptValue result{};
    // Calls the script's function directly, with caller as self and other, no arguments and a
    // place for the result.
    hnl::hnl_Script_scr_tally(caller, caller, &result, 0, nullptr);

    // 0 + 1 + 2 + 3, then the enemies' 10 and 0.5
    EXPECT_DOUBLE_EQ(result.real, 16.5);
    ScriptValue total = ReadSlot(caller, hnl::total);
    EXPECT_DOUBLE_EQ(total.real, 16.5);
    ScriptValue loop = ReadSlot(caller, hnl::i);
    EXPECT_EQ(loop.real, 4) << "the loop counter stays in the caller's variable";
    EXPECT_EQ(ReadSlot(first, hnl::hp).real, 9);
    EXPECT_EQ(ReadSlot(second, hnl::hp).real, 0);
    EXPECT_DOUBLE_EQ(GlobalSlots[hnl::score.globalSlot].real, 116.5);
    EXPECT_FLOAT_EQ(caller->x, 8.25f);

    ScriptValue element{};
    // The element read comes with text the reader must release, hence the Value_Free below.
    ASSERT_TRUE(Slot_GetByTarget(caller->id, hnl::bag.slot, 2, &element));
    EXPECT_STREQ(element.text, "third");
    Value_Free(&element);
    Value_Free(&result);
}

TEST_F(GameInterface, ValuesFollowTheLanguage) {
    using hnl::Value;
    hnl::Frame frame(caller, caller);
    // In doubles 0.1 + 0.2 is slightly more than 0.3, so this holds only because equality allows a
    // small difference.
    EXPECT_TRUE(Value(0.1 + 0.2) == Value(0.3));
    EXPECT_TRUE(Value(1.000001) == Value(1));  // within the epsilon
    // A number counts as true only above 0.5; 0.5 itself is false.
    EXPECT_FALSE(Value(0.5));
    EXPECT_TRUE(Value(0.51));
    EXPECT_STREQ((Value("ab") + Value("cd")).Text(), "abcd");
    // The left operand decides the kind of a mixed sum, and a right operand of the other kind adds
    // nothing: "ab" + 5 stays "ab", and 5 + "ab" stays 5.
    EXPECT_STREQ((Value("ab") + 5).Text(), "ab");
    EXPECT_EQ((Value(5) + Value("ab")).Real(), 5);
    EXPECT_TRUE(Value("a") < Value("b"));
    // Values of different kinds are unequal; the text is not turned into a number first.
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_EQ(hnl::mod(Value(7), Value(3)).Real(), 1);
    // -7 / 2 is -3.5, cut toward zero to -3 and not rounded down to -4.
    EXPECT_EQ(hnl::div(Value(-7), Value(2)).Real(), -3);
    EXPECT_EQ((Value(6) & Value(3)).Real(), 2);
    EXPECT_EQ((Value(1) << Value(4)).Real(), 16);

    // Reading a variable of an object without live instances gives 0.
    hud->deleted = caller->deleted = true;
    // Both flags are needed because caller is an instance of hud too.
    EXPECT_EQ(hnl::Value(hnl::hud[hnl::hp]).Real(), 0);
    hud->deleted = caller->deleted = false;

    // An object's write reaches every instance; of(id) reaches one.
    hnl::enemy[hnl::hp] = 3;
    EXPECT_EQ(first->slots[hnl::hp.slot].real, 3);
    EXPECT_EQ(second->slots[hnl::hp.slot].real, 3);
    hnl::of(second->id)[hnl::hp] = 8;
    EXPECT_EQ(first->slots[hnl::hp.slot].real, 3);
    EXPECT_EQ(second->slots[hnl::hp.slot].real, 8);

    // Local arrays grow on write and copy on write when shared.
    Value list;
    list[3] = 1;
    Value shared = list;
    shared[0] = 2;
    EXPECT_EQ(list[0].Real(), 0);
    EXPECT_EQ(shared[0].Real(), 2);
    EXPECT_EQ(list.ToText(), "{ 0,0,0,1 }");
}

namespace {
// Index 32000 means row 1, column 0, since each row spans 32000 indexes. Writing row[0] made only
// row 0, so the report says request 1 with a maximum size of 1.
void ReadPastTheRow() {
    dup2(2, 1);  // the error report goes to standard output; let the death test see it
    hnl::Frame frame(nullptr, nullptr);
    hnl::Value row;
    row[0] = 1;
    hnl::Value read = row[32000];
}
}  // namespace

TEST(GameInterfaceDeathTest, ArrayBoundsAreRuntimeErrors) {
    // The function runs in a child process, so the exit and the redirected output do not touch the
    // test runner. The pattern is matched against the child's standard error.
    EXPECT_EXIT(ReadPastTheRow(), testing::ExitedWithCode(255),
                "first index out of bounds request 1 maximum size is 1");
}
