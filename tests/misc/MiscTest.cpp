// The miscellaneous family: variables by name, debug output and overlay,
// the clipboard, the priority table, external calls without a library, the
// argument check, and the stubbed multiplayer and Windows 8 families.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/DPlay/DPlay_Main.h"
#include "Files/Debug/Profiler_Main.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_Win8.h"
#include "Files/Option/Options_Main.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "tests/misc/BuiltinCall.h"

namespace {

// Runs the miscellaneous, multiplayer and Windows 8 built-ins by name and checks their answers,
// their error reports and their effect on variables, flags and output. The set-up empties the
// function table before it registers the three families, and clears the error report that several
// tests read through LastError. The tear-down puts back what a test may have changed, even when it
// stopped at a failed ASSERT: the unset option, the multiplayer state, the table and the error
// report. The variables that the tests create have names no other test here uses.
class MiscFamily : public testing::Test {
protected:
    void SetUp() override {
        BuiltinFunction_Free();
        BuiltinVariable_Init();
        Misc_RegisterBuiltins();
        MPlay_RegisterBuiltins();
        Win8_RegisterBuiltins();
        Error_Reset();
    }
    void TearDown() override {
        Options.unsetVariableIsError = false;
        DPlay_Reset();
        BuiltinFunction_Free();
        Error_Reset();
    }
    RuntimeWorld world{0};  // instances keep their own variables in lists
};

TEST_F(MiscFamily, GlobalVariablesByName) {
    CallBuiltin("variable_global_set", {Text("misc_a"), Real(5)});
    EXPECT_EQ(CallReal("variable_global_get", {Text("misc_a")}), 5);
    // The plain forms work on element 0, so the array form sees the value.
    EXPECT_EQ(CallReal("variable_global_array_get", {Text("misc_a"), Real(0)}), 5);

    CallBuiltin("variable_global_array2_set", {Text("misc_grid"), Real(3), Real(4), Text("cell")});
    EXPECT_EQ(CallText("variable_global_array2_get", {Text("misc_grid"), Real(3), Real(4)}), "cell");
    EXPECT_EQ(CallReal("variable_global_array2_get", {Text("misc_grid"), Real(3), Real(5)}), 0);
    CallBuiltin("variable_global_array_set", {Text("misc_row"), Real(2.5), Real(7)});  // 2.5 rounds to 2
    EXPECT_EQ(CallReal("variable_global_array_get", {Text("misc_row"), Real(2)}), 7);
}

TEST_F(MiscFamily, IndicesFrom32000AreRefusedAndChangeNothing) {
    // 31999 is the last index accepted. Only the index report is ruled out here, by its text.
    CallBuiltin("variable_global_array_set", {Text("misc_b"), Real(31999), Real(8)});
    EXPECT_EQ(CallReal("variable_global_array_get", {Text("misc_b"), Real(31999)}), 8);
    EXPECT_EQ(LastError().find("Array index >= 32000"), std::string::npos);

    struct Case {
        const char* builtin;
        std::vector<double> indices;
    };
    // The limit holds for each of the two dimensions, and for the local form as for the global
    // one, which is why an instance goes along as self.
    for (const Case& c : {Case{"variable_global_array_get", {32000}}, Case{"variable_global_array2_get", {0, 32000}},
                          Case{"variable_local_array2_get", {32000, 0}}}) {
        // Without this the report of the case before would satisfy the check below.
        Error_Reset();
        std::vector<ScriptValue> args{Text("misc_b")};
        for (double i : c.indices) args.push_back(Real(i));
        ScriptValue result = CallBuiltin(c.builtin, args, world.AddInstance(-1));
        EXPECT_NE(LastError().find("Array index >= 32000"), std::string::npos) << c.builtin;
        EXPECT_TRUE(Value_IsReal(&result) && result.real == 0) << c.builtin;  // left as passed
    }
    Error_Reset();
    CallBuiltin("variable_global_array_set", {Text("misc_b"), Real(40000), Real(9)});
    EXPECT_NE(LastError().find("Array index >= 32000"), std::string::npos);
    // The refused write was neither stored nor clamped to the last element, which still holds 8.
    EXPECT_EQ(CallReal("variable_global_array_get", {Text("misc_b"), Real(31999)}), 8);
}

TEST_F(MiscFamily, ExistsMakesTheNameKnownAndFollowsTheUnsetOption) {
    // Has to come before the first variable_global_exists, since that call itself enters the name.
    // With the default options the answer is then 1 for a variable that was never set; with unset
    // variables as errors it is 0 until a value is stored, though the name is known either way.
    EXPECT_EQ(Code_FindVariable("misc_never_used"), -1);
    EXPECT_EQ(CallReal("variable_global_exists", {Text("misc_never_used")}), 1);
    EXPECT_GE(Code_FindVariable("misc_never_used"), 0);
    Options.unsetVariableIsError = true;
    EXPECT_EQ(CallReal("variable_global_exists", {Text("misc_never_used_either")}), 0);
    EXPECT_GE(Code_FindVariable("misc_never_used_either"), 0);
    CallBuiltin("variable_global_set", {Text("misc_never_used_either"), Real(1)});
    EXPECT_EQ(CallReal("variable_global_exists", {Text("misc_never_used_either")}), 1);
}

TEST_F(MiscFamily, LocalVariablesReachTheCallersOwnAndBuiltInVariables) {
    // x and y are built-in variables, so the names lead to the instance's own fields; misc_own is
    // no built-in and is kept among the instance's variables.
    CObjectInstance* self = world.AddInstance(-1);
    self->x = 12;
    EXPECT_EQ(CallReal("variable_local_get", {Text("x")}, self), 12);
    CallBuiltin("variable_local_set", {Text("y"), Real(30)}, self);
    EXPECT_EQ(self->y, 30);
    CallBuiltin("variable_local_set", {Text("misc_own"), Text("mine")}, self);
    EXPECT_EQ(CallText("variable_local_get", {Text("misc_own")}, self), "mine");
    EXPECT_EQ(CallReal("variable_global_exists", {Text("misc_own")}), 1);  // default options: unset counts
}

TEST_F(MiscFamily, DebugMessageAndOverlay) {
    testing::internal::CaptureStdout();
    CallBuiltin("show_debug_message", {Text("hello there")});
    CallBuiltin("show_debug_message", {Real(3)});
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("hello there\n"), std::string::npos);
    // The real 3 has no text, so the message printed for it is (null), not 3.
    EXPECT_NE(out.find("(null)\n"), std::string::npos);

    DebugOverlay_Flags = 0;
    CallBuiltin("show_debug_overlay", {Real(1)});
    EXPECT_EQ(DebugOverlay_Flags, 2u);
    // A text leaves the flag alone: read as a number, "0" would have cleared it. It is tried while
    // the flag is set, as the difference wouldn't show otherwise. The real 0.5 further down counts
    // as off.
    CallBuiltin("show_debug_overlay", {Text("0")});
    EXPECT_EQ(DebugOverlay_Flags, 2u);
    CallBuiltin("show_debug_overlay", {Real(0.5)});
    EXPECT_EQ(DebugOverlay_Flags, 0u);
}

TEST_F(MiscFamily, ClipboardText) {
    // SDL's clipboard belongs to its video subsystem, which must be up first; with ASSERT the test
    // stops here if it can't start.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    CallBuiltin("clipboard_set_text", {Text("copied words")});
    EXPECT_EQ(CallReal("clipboard_has_text", {}), 1);
    EXPECT_EQ(CallText("clipboard_get_text", {}), "copied words");
    // The empty text clears it and answers 0.
    ScriptValue result = CallBuiltin("clipboard_set_text", {Text("")});
    EXPECT_TRUE(Value_IsReal(&result) && result.real == 0);
    EXPECT_EQ(CallText("clipboard_get_text", {}), "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(MiscFamily, PriorityTable) {
    struct Case {
        int32_t priority;
        int nice;
    };
    // Priorities run from -3 to 3, and a higher one gives a lower nice value, which Unix favours
    // in scheduling. Outside that range, as with 7 and -4, the answer is the neutral 0.
    for (Case c : {Case{-3, 19}, Case{-2, 10}, Case{-1, 5}, Case{0, 0}, Case{1, -5}, Case{2, -10}, Case{3, -20},
                   Case{7, 0}, Case{-4, 0}}) {
        EXPECT_EQ(MiscM_NiceForPriority(c.priority), c.nice) << c.priority;
    }
}

TEST_F(MiscFamily, ExternalCallsOfNoLibraryAnswerZero) {
    // No such library in the bundle: the definition fails, calls answer 0.
    EXPECT_EQ(CallReal("external_define", {Text("lib.so"), Text("f"), Real(0), Real(0), Real(0)}), -1);
    EXPECT_EQ(CallReal("external_call", {Real(0), Real(1)}), 0);
    EXPECT_EQ(CallReal("external_call8", {Real(0), Real(1)}), 0);  // fewer than it takes: still 0
}

TEST_F(MiscFamily, ArgumentCheck) {
    // The check is called directly here, with the number given, the arguments, the number expected
    // and then one kind for each. The test therefore owns the text and frees it at the end.
    ScriptValue args[2] = {Text("name"), Real(1)};
    EXPECT_TRUE(BuiltinFunction_CheckArgs(2, args, 2, VALUE_STRING, VALUE_REAL));
    EXPECT_EQ(LastError(), "");
    EXPECT_TRUE(BuiltinFunction_CheckArgs(0, nullptr, 0));

    EXPECT_FALSE(BuiltinFunction_CheckArgs(2, args, 1, VALUE_STRING));
    EXPECT_NE(LastError().find("Illegal argument count"), std::string::npos);
    Error_Reset();
    EXPECT_FALSE(BuiltinFunction_CheckArgs(2, args, 2, VALUE_REAL, VALUE_STRING));
    EXPECT_NE(LastError().find("Illegal argument type"), std::string::npos);
    Error_Reset();
    // The whole kind is compared, so a real that carries the list flag no longer passes as
    // VALUE_REAL.
    args[1].kind |= VALUE_FLAG_LIST;  // flag bits count
    EXPECT_FALSE(BuiltinFunction_CheckArgs(2, args, 2, VALUE_STRING, VALUE_REAL));
    EXPECT_NE(LastError().find("Illegal argument type"), std::string::npos);
    Value_Free(&args[0]);
}

TEST_F(MiscFamily, MultiplayerAnswersNothing) {
    for (const char* name : {"mplay_init_ipx", "mplay_connect_status", "mplay_session_find", "mplay_session_status",
                             "mplay_player_find", "mplay_message_id", "mplay_message_player"}) {
        EXPECT_EQ(CallReal(name, {}), 0) << name;
    }
    EXPECT_EQ(CallReal("mplay_init_serial", {Real(1), Real(9600), Real(1), Real(0), Real(0)}), 0);
    EXPECT_EQ(CallReal("mplay_message_send", {Text("bob"), Real(3), Text("hi")}), 0);
    EXPECT_EQ(CallReal("mplay_message_receive", {Real(2)}), 0);
    EXPECT_EQ(CallReal("mplay_data_read", {Real(4)}), 0);
    EXPECT_EQ(CallReal("mplay_message_value", {}), 0);
    for (const char* name : {"mplay_session_name", "mplay_player_name", "mplay_ipaddress"}) {
        ScriptValue result = CallBuiltin(name, {Real(0)});
        // These answer a text value whose pointer is null, which differs from both the real 0
        // above and an empty text.
        EXPECT_TRUE(Value_IsString(&result) && result.text == nullptr) << name;
    }
    EXPECT_EQ(CallText("mplay_message_name", {}), "(unknown)");

    // 0.6 turns the mode on and 0.4 turns it off, so the number is not simply tested against 0.
    CallBuiltin("mplay_session_mode", {Real(0.6)});
    EXPECT_TRUE(DPlay_SessionMode());
    CallBuiltin("mplay_session_mode", {Real(0.4)});
    EXPECT_FALSE(DPlay_SessionMode());
}

TEST_F(MiscFamily, Windows8NamesAnswerZeroWithANoticeEachTime) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(CallReal("win8_livetile_tile_clear", {}), 0);
    EXPECT_EQ(CallReal("win8_share_url", {Text("a"), Text("b"), Text("c")}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // Two calls must give two notices, so the second search starts one character past the start of
    // the first.
    size_t first = out.find("Windows8 functionality not supported\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(out.find("Windows8 functionality not supported\n", first + 1), std::string::npos);
}

}  // namespace
