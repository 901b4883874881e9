/*
 * Runs code objects and scripts against a two-entry table of compiled functions whose bodies
 * record what they were called with. The fixture installs the table before each test and removes
 * it afterwards, together with scripts, arguments and error state. An index given to a code object
 * or a script record selects the table entry, so data flows from index to function to the recorded
 * values. The failure tests instead use source text that cannot run or compile, and check the
 * error text, flags and console output.
 */
#include <gtest/gtest.h>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "RuntimeWorld.h"

namespace {

int event_runs = 0;
CObjectInstance* seen_self = nullptr;
double seen_arguments[16];
int seen_argc = -1;

void CountingEvent(CObjectInstance* self, CObjectInstance*) {
    event_runs++;
    seen_self = self;
}

// Reads all 16 argument slots whatever argc says, so a caller must supply 16 valid pointers even
// for a two-argument call.
ScriptValue* RecordingScript(CObjectInstance*, CObjectInstance*, ScriptValue* result, int argc, ScriptValue** args) {
    seen_argc = argc;
    for (int i = 0; i < 16; i++) seen_arguments[i] = args[i]->real;
    // The old result may hold a string, so it is released before a number is written over it.
    Value_Free(result);
    result->real = args[0]->real + args[1]->real;
    return result;
}

// The order matters: the tests use index 0 for the script and 1 for the event. Each entry fills
// only the pointer of its own kind and leaves the other null.
const CompiledFunctionEntry compiled[] = {
    {"hnl_Script_sum", nullptr, RecordingScript},
    {"hnl_Object_thing_Create_0", CountingEvent, nullptr},
};

class CodeAndScripts : public testing::Test {
protected:
    void SetUp() override {
        Code_SetCompiledFunctions(compiled, 2);
        Code_ClearError();
        Error_Reset();
    }
    void TearDown() override {
        Script_Free();
        Arguments_Free();
        Code_SetCompiledFunctions(nullptr, 0);
        Code_ClearError();
        Error_Reset();
        // A room request left standing by a test would otherwise be seen by the tests after it.
        Run_RoomRequest = ROOM_REQUEST_NONE;
    }
};

}  // namespace

TEST_F(CodeAndScripts, CodesBoundToCompiledFunctionsRunThem) {
    CObjectInstance self;
    CCode* code = CCode_FromIndex(1, false);
    EXPECT_TRUE(code->compiled);
    EXPECT_STREQ(code->Name(), "hnl_Object_thing_Create_0");
    // Counted while the code is alive, so that one less after the delete shows that destroying a
    // code object takes it off the list.
    int32_t listed = CCode_ListCount();
    ScriptValue result = Real(9);
    event_runs = 0;
    EXPECT_TRUE(Code_Execute(&self, &self, code, &result));
    EXPECT_EQ(event_runs, 1);
    EXPECT_EQ(seen_self, &self);
    EXPECT_EQ(result.real, 9) << "an event leaves the result alone";
    delete code;
    EXPECT_EQ(CCode_ListCount(), listed - 1);

    CCode constant;
    constant.kind = CODE_CONSTANT;
    constant.constant = Text("seven");
    ScriptValue out{};
    // A constant code needs no instances, so both may be null; its value is delivered through the
    // result.
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &constant, &out));
    EXPECT_STREQ(out.text, "seven");
    Value_Free(&out);
}

TEST_F(CodeAndScripts, CompilingTwiceAndCompileNames) {
    CCode* code = CCode_FromIndex(1, false);
    // Compile refuses a code that is already bound, yet it still takes the name, turning the blank
    // and the tab into underscores. The quoted source line in the message is empty because a code
    // made from an index has no text.
    EXPECT_FALSE(code->Compile("Object.my thing\tCreate"));
    EXPECT_STREQ(code->ownedName, "Object.my_thing_Create");
    EXPECT_STREQ(Code_ErrorText, "Error in code at line 1:\n   \n\nat position 1: Internal Error: Recompiling compiled code.");
    delete code;
}

TEST_F(CodeAndScripts, FailuresAreShownOrMarked) {
    Code_UseVM = false;
    CCode* text = CCode_FromText("x = 1", false);
    ScriptValue result = Real(3);
    // The text is never compiled and the VM is off, so execution fails. This variant replaces the
    // 3 in the result with the string ERROR and leaves the message in Code_ErrorText for the
    // caller to read.
    EXPECT_FALSE(Code_ExecuteMarkError(nullptr, nullptr, text, &result));
    EXPECT_EQ(result.kind, VALUE_STRING);
    EXPECT_STREQ(result.text, "ERROR");
    EXPECT_STREQ(Code_ErrorText, "Error in code at line 1:\n   x = 1\n\nat position 1: Internal Error: Executing non-compiled code->");
    Value_Free(&result);

    // Cleared so that the second run starts without an error. The flag being down at the end then
    // shows that the showing variant clears the error once it is printed.
    Code_ClearError();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Code_ExecuteShowError(nullptr, nullptr, text, &result));
    std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("Internal Error: Executing non-compiled code->"), std::string::npos);
    EXPECT_FALSE(Code_ErrorFlag);
    // The fixture does not touch this switch, so the test has to put it back for the tests that
    // follow.
    Code_UseVM = true;
    delete text;
}

TEST_F(CodeAndScripts, ScriptRunSavesAndRestoresTheArguments) {
    ScriptRecord records[] = {{"sum", 0, nullptr}};
    Script_Load(records, 1);
    ASSERT_TRUE(Script_Prepare());
    // Gives each global argument a value of its own, so that a slot lost or swapped by the call
    // would show.
    for (int i = 0; i < SCRIPT_ARGUMENT_COUNT; i++) ScriptArguments[i] = Real(100 + i);

    ScriptValue values[] = {Real(2), Real(3)};
    ScriptArgumentBlock block{2, values};
    ScriptValue result{};
    // The script sees 2 and 3 and returns 5. The slots past the two given read 0, not the 102 and
    // upwards set before, and after the call slot 0 holds 100 again.
    ASSERT_TRUE(Script_Run(0, nullptr, nullptr, 2, &result, &block));
    EXPECT_EQ(result.real, 5);
    EXPECT_EQ(seen_argc, 2);
    EXPECT_EQ(seen_arguments[0], 2);
    EXPECT_EQ(seen_arguments[1], 3);
    for (int i = 2; i < 16; i++) EXPECT_EQ(seen_arguments[i], 0) << i;
    for (int i = 0; i < SCRIPT_ARGUMENT_COUNT; i++) EXPECT_EQ(ScriptArguments[i].real, 100 + i) << i;

    // One script is loaded, so 0 is the only valid index; one past the end and a negative one are
    // both refused.
    EXPECT_FALSE(Script_Run(1, nullptr, nullptr, 0, &result, nullptr));
    EXPECT_FALSE(Script_Run(-1, nullptr, nullptr, 0, &result, nullptr));
}

TEST_F(CodeAndScripts, ScriptsThatDoNotCompileStopPreparation) {
    // With no compiled functions and an index of -1, the script can only be built from its source,
    // which does not parse.
    Code_SetCompiledFunctions(nullptr, 0);
    ScriptRecord records[] = {{"broken", -1, "return ?"}};
    Script_Load(records, 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Script_Prepare());
    std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("COMPILATION ERROR in Script: broken\n"), std::string::npos);
    EXPECT_TRUE(Error_Aborting);
}
