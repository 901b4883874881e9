#include <gtest/gtest.h>

#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Function/Function_Table.h"
#include "Files/Script/Script_Main.h"
#include "RuntimeWorld.h"

namespace {

int calls = 0;
int last_argc = -1;
ScriptValue* last_args = nullptr;

void Twice(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    calls++;
    last_argc = argc;
    // Kept for comparing addresses only; the argument array need not exist any more once the call
    // is over.
    last_args = args;
    // Returns -1 when there are no arguments, so that such a call can be told from one that
    // doubled a value.
    result->real = argc > 0 ? args[0].real * 2 : -1;
    if (argc > 0) args[0].real = 0;  // a built-in may scribble on its copies
}

class FunctionTable : public testing::Test {
protected:
    void SetUp() override {
        BuiltinFunction_Free();
        Script_Free();
        calls = 0;
    }
    void TearDown() override {
        BuiltinFunction_Free();
        Script_Free();
    }
};

}  // namespace

TEST_F(FunctionTable, IdsFollowRegistrationAndGrowInSteps) {
    // The name is a temporary that dies with the statement, so the finds below work only because
    // the table keeps its own copy. They also show that early and late entries survive the table's
    // growth.
    for (int i = 0; i < 1200; i++) BuiltinFunction_Add(("f" + std::to_string(i)).c_str(), Twice, 1);
    EXPECT_EQ(BuiltinFunction_Count(), 1200);
    EXPECT_EQ(BuiltinFunction_Find("f0"), 0);
    EXPECT_EQ(BuiltinFunction_Find("f1199"), 1199);
    // The second f7 still takes up a slot, number 1200, with its own argument count of 2, but a
    // search by name stops at id 7.
    BuiltinFunction_Add("f7", Twice, 2);  // registered twice: the first wins
    EXPECT_EQ(BuiltinFunction_Find("f7"), 7);
    const BuiltinFunctionEntry* entry = BuiltinFunction_Get(1200);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->argumentCount, 2);
    EXPECT_EQ(entry->usageCount, -1);
    EXPECT_EQ(BuiltinFunction_Get(1201), nullptr);
}

TEST_F(FunctionTable, ScriptsHideExtensionsAndBuiltins) {
    BuiltinFunction_Add("sin", Twice, 1);
    BuiltinFunction_Add("draw_me", Twice, 0);
    // The nameless middle record keeps its place, so draw_me is script 2 and not 1. The name is
    // also that of built-in 1, and the script's id is the one returned.
    ScriptRecord records[] = {{"helper", 0, nullptr}, {nullptr, 0, nullptr}, {"draw_me", 2, nullptr}};
    Script_Load(records, 3);
    int32_t id;
    EXPECT_TRUE(Code_FindFunction("draw_me", &id));
    EXPECT_EQ(id, FUNCTION_ID_SCRIPT_BASE + 2);
    EXPECT_TRUE(Code_FindFunction("sin", &id));
    EXPECT_EQ(id, 0);
    // A failed search also writes -1 to the id, so the 0 found for sin just before does not
    // linger.
    EXPECT_FALSE(Code_FindFunction("", &id));
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(Code_FindFunction(nullptr, &id));
    EXPECT_FALSE(Code_FindFunction("missing", &id));
    EXPECT_EQ(id, -1);
    EXPECT_STREQ(Script_GetName(1), "<undefined>");
    EXPECT_STREQ(Script_GetName(-1), "<undefined>");
    EXPECT_FALSE(Script_Exists(1));
}

TEST_F(FunctionTable, CallBuiltinPassesCopies) {
    BuiltinFunction_Add("twice", Twice, 1);
    ScriptValue argument = Real(21), result{};
    ScriptValue* args[] = {&argument};
    // The caller passes pointers, while the built-in gets an array of copies. Twice returns 21 * 2
    // = 42 and then zeroes its argument, yet the caller's 21 stays.
    Function_CallBuiltin(0, nullptr, nullptr, &result, 1, args);
    EXPECT_EQ(result.real, 42);
    EXPECT_EQ(argument.real, 21) << "the caller's value is not the built-in's copy";
    EXPECT_NE(last_args, &argument);

    // With argc 0 the argument list may be null.
    Function_CallBuiltin(0, nullptr, nullptr, &result, 0, nullptr);
    EXPECT_EQ(last_argc, 0);
    EXPECT_EQ(result.real, -1);

    // An id that resolved to nothing calls nothing.
    calls = 0;
    result = Real(5);
    Function_CallBuiltin(-1, nullptr, nullptr, &result, 0, nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(result.real, 5);
}

TEST(StringRoutines, ConcatAndDuplicate) {
    // Two nulls give null, but a single null counts as empty text. Any other result is a block
    // that the caller releases with Memory_Free.
    EXPECT_EQ(String_Concat(nullptr, nullptr), nullptr);
    char* copy = String_Concat("ab", nullptr);
    EXPECT_STREQ(copy, "ab");
    Memory_Free(copy);
    copy = String_Concat(nullptr, "cd");
    EXPECT_STREQ(copy, "cd");
    Memory_Free(copy);
    copy = String_Concat("ab", "cd");
    EXPECT_STREQ(copy, "abcd");
    Memory_Free(copy);

    ScriptValue array{};
    Value_MakeRealArray(&array, 3, 1.0, 2.5, -4.0);
    ASSERT_EQ(array.kind, VALUE_ARRAY);
    // The array records the address of the value it was made in, so moving that value elsewhere
    // would leave owner pointing at the old place.
    EXPECT_EQ(array.array->owner, &array);
    ASSERT_EQ(array.array->rows[0].length, 3);
    EXPECT_EQ(array.array->rows[0].items[1].real, 2.5);
    Value_Free(&array);
}
