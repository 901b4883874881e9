/*
 * Checks the list that stores variables by id, the printed form of values, the table of built-in
 * variables and the numbering of variable names. Printed text is gathered by a console that keeps
 * it in memory. Names, built-ins, Options and ArrayErrorInfo are global, so the tests set the
 * state they depend on before checking it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Option/Options_Main.h"
#include "RuntimeWorld.h"

namespace {

// Everything a console receives, kept in memory.
class CaptureConsole : public tagIConsole {
public:
    // Each call appends, so a value printed in pieces ends up as one string. A single call is cut
    // at 4095 characters.
    void OutputV(const char* format, va_list arguments) override {
        char buffer[4096];
        vsnprintf(buffer, sizeof buffer, format, arguments);
        text += buffer;
    }
    std::string text;
};

std::string Printed(const ScriptValue& value) {
    CaptureConsole console;
    Value_Print(&console, &value);
    return console.text;
}

}  // namespace

TEST(VariableList, UnsetVariablesReadAsZeroOrAsTheErrorMarker) {
    CVariableList list;
    ScriptValue out = Real(5);
    // Raised beforehand to show that Get lowers it, both when the read succeeds and when it fails.
    ArrayErrorInfo.flag = true;
    EXPECT_TRUE(list.Get(100003, -1, &out));
    EXPECT_EQ(out.real, 0);
    EXPECT_FALSE(ArrayErrorInfo.flag);

    Options.unsetVariableIsError = true;
    ArrayErrorInfo.flag = true;
    EXPECT_FALSE(list.Get(100003, -1, &out));
    EXPECT_EQ(out.real, 12345678.9);
    EXPECT_FALSE(ArrayErrorInfo.flag);
    // Options outlives the test, so the setting must go back for the tests that follow.
    Options.unsetVariableIsError = false;
}

TEST(VariableList, BucketsOrderAndThePool) {
    Code_FreeVariableNames();
    Code_AddVariable("first");
    Code_AddVariable("second");
    CVariableList list;
    ScriptValue one = Real(1), two = Real(2), out{};
    // ids 100000 and 100064 share bucket 32
    list.Set(100000, -1, &one);
    // 100000 and 100064 both leave 32 when divided by 64, so this entry joins the first one's
    // chain and goes to its head.
    list.Set(100064, -1, &two);
    EXPECT_EQ(list.count, 2);
    ASSERT_TRUE(list.Get(100000, -1, &out));
    EXPECT_EQ(out.real, 1);
    ASSERT_TRUE(list.Get(100064, -1, &out));
    EXPECT_EQ(out.real, 2);
    EXPECT_EQ(list.buckets[32]->id, 100064);

    CaptureConsole console;
    list.Print(&console);
    // The newest entry is printed first. Only ids 100000 and 100001 were given names, so 100064
    // prints as unknown.
    EXPECT_EQ(console.text, "<unknown variable>(100064) = 2\nfirst(100000) = 1\n");

    // Both addresses are noted before Clear and afterwards only compared, never followed.
    VariableEntry* newest = list.all;
    VariableEntry* oldest = list.all->nextInList;
    list.Clear();
    EXPECT_EQ(list.count, 0);
    list.Set(100001, -1, &one);
    EXPECT_TRUE(list.all == newest || list.all == oldest) << "a cleared list's entries feed the next one";
    Code_FreeVariableNames();
}

TEST(VariableList, CopyFromCopiesArraysDeeply) {
    CVariableList source, copy;
    ScriptValue item = Text("kept"), read{};
    source.Set(100002, 3, &item);
    copy.CopyFrom(&source);
    // Emptying the source first means the read below can succeed only if the copy has its own
    // array and text.
    source.Clear();
    ASSERT_TRUE(copy.Get(100002, 3, &read));
    EXPECT_STREQ(read.text, "kept");
    Value_Free(&read);
    Value_Free(&item);
    // A copy that emptied its target first would lose everything here.
    copy.CopyFrom(&copy);  // onto itself: nothing changes
    EXPECT_EQ(copy.count, 1);
}

TEST(VariableList, ValuePrintForms) {
    EXPECT_EQ(Printed(Real(3)), "3");
    EXPECT_EQ(Printed(Real(2.5)), "2.500000");
    ScriptValue text = Text("ab");
    EXPECT_EQ(Printed(text), "\"ab\"");
    Value_Free(&text);

    ScriptValue array{}, item = Real(7);
    // One element more than a row prints: 30 sevens appear, and the 31st is replaced by the dots.
    for (int k = 0; k < 31; k++) Value_SetElement(&array, &item, k);
    std::string expected = "{ { 7";
    for (int k = 1; k < 30; k++) expected += " ,7";
    expected += " ... },   }";
    EXPECT_EQ(Printed(array), expected);
    Value_Free(&array);
}

TEST(BuiltinVariables, TableNamesAndItsLimit) {
    BuiltinVariable_Clear();
    EXPECT_STREQ(BuiltinVariable_Name(-1), "<unknown built-in variable>");
    for (int i = 0; i < BUILTIN_VARIABLE_CAPACITY; i++) {
        BuiltinVariable_Add(("v" + std::to_string(i)).c_str(), nullptr, nullptr);
    }
    testing::internal::CaptureStderr();
    BuiltinVariable_Add("one_too_many", nullptr, nullptr);
    // Adding to a full table reports the error and returns; the count stays at the capacity and
    // the name is not stored.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("INTERNAL ERROR: Adding too many variables"),
              std::string::npos);
    EXPECT_EQ(BuiltinVariable_Count(), BUILTIN_VARIABLE_CAPACITY);
    EXPECT_EQ(BuiltinVariable_Find("one_too_many"), -1);
    EXPECT_EQ(BuiltinVariable_Find("v499"), 499);
    EXPECT_STREQ(BuiltinVariable_Name(BUILTIN_VARIABLE_CAPACITY), "<unknown built-in variable>");
    BuiltinVariable_Clear();
}

TEST(CodeNames, VariableIdsAndNames) {
    Code_FreeVariableNames();
    BuiltinVariable_Clear();
    BuiltinVariable_Add("x", nullptr, nullptr);
    EXPECT_EQ(Code_VariableId("x"), 0);
    // A name that is not built in gets the next free id from 100000 up, and asking again returns
    // the same id.
    EXPECT_EQ(Code_VariableId("hp"), 100000);
    EXPECT_EQ(Code_VariableId("hp"), 100000);
    // Looking a name up does not add it, which is why mana still gets the next id, 100001, below.
    EXPECT_EQ(Code_FindVariable("mana"), -1);
    EXPECT_EQ(Code_AddVariable("mana"), 100001);
    EXPECT_STREQ(Code_VariableName(100001), "mana");
    EXPECT_STREQ(Code_VariableName(0), "x");
    EXPECT_STREQ(Code_VariableName(100000 + Code_VariableNameCount()), "<unknown variable>");
    Code_FreeVariableNames();
    BuiltinVariable_Clear();
}
