// External library calls: definitions, the call shapes, releasing a
// library, the argument rules of external_define, and the bundle-only rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Misc.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Support/Support_DLL.h"
#include "Linux/SystemM.h"
#include "tests/platform/ScratchAreas.h"
#include "tests/misc/BuiltinCall.h"

namespace {

// Calls native functions in a small test library through the script built-ins external_define,
// external_call and external_free. Define returns an id, which goes first in each later call; a
// failed definition gives 0 or -1 and an error report, while a refused call just yields 0.
// Definitions, registered built-ins, the last error and the switch for external calls are global,
// so the fixture resets them. The two plain TESTs check the decorated names and shape numbers
// without loading a library.
constexpr const char* LIBRARY = "testextlib.so";

// An empty message means that no error may have been reported. Otherwise the message must be the
// whole report or a full line within it, with a newline on both sides, so a match on part of a
// line does not count.
bool Reported(const std::string& message) {
    if (message.empty()) return LastError().empty();
    return LastError() == message || LastError().find("\n" + message + "\n") != std::string::npos;
}

class ExternalCalls : public testing::Test {
protected:
    void SetUp() override {
        // Old entries are dropped before registering, so the built-ins go into an empty table;
        // CallReal and the others look them up there by name.
        BuiltinFunction_Free();
        Dll_Reset();
        Misc_RegisterBuiltins();
        Error_Reset();
    }
    void TearDown() override {
        // One test turns this on; left set, it would make the calls of later tests return 0.
        Startup_Settings.externalCallsOff = false;
        Dll_Reset();
        BuiltinFunction_Free();
        Error_Reset();
    }
    // external_define(dll, name, calltype, restype, argnumb, argtypes...)
    double Define(const char* name, int restype, std::vector<int> argtypes, const char* library = LIBRARY) {
        // The argument count is taken from the list, so it always agrees with the types that
        // follow. Here 0 is a real and 1 a text, unlike the 2 and 1 of extension records.
        std::vector<ScriptValue> args{Text(library), Text(name), Real(0), Real(restype),
                                      Real(static_cast<double>(argtypes.size()))};
        for (int t : argtypes) args.push_back(Real(t));
        return CallReal("external_define", args);
    }
};

TEST_F(ExternalCalls, RealAndTextFunctionsOfSeveralShapes) {
    double add = Define("add_reals", 0, {0, 0});
    double greet = Define("greet", 1, {1});
    double weighted = Define("weighted_length", 0, {1, 0});
    double join = Define("join_four", 1, {0, 1, 0, 1});
    double none = Define("no_text", 1, {});
    ASSERT_GE(add, 0);
    ASSERT_GE(greet, 0);
    EXPECT_EQ(CallReal("external_call", {Real(add), Real(2), Real(3.5)}), 5.5);
    EXPECT_EQ(CallText("external_call", {Real(greet), Text("you")}), "hello, you");
    EXPECT_EQ(CallReal("external_call2", {Real(weighted), Text("abcd"), Real(2)}), 8);
    EXPECT_EQ(CallText("external_call4", {Real(join), Real(1), Text("b"), Real(3), Text("d")}), "1b3d");
    // A real where a text is expected passes no text.
    EXPECT_EQ(CallText("external_call", {Real(greet), Real(1)}), "hello, (none)");
    // A null pointer from a text function comes back as a string value without text, not as a real
    // 0.
    ScriptValue empty = CallBuiltin("external_call", {Real(none)});
    EXPECT_TRUE(Value_IsString(&empty));
    EXPECT_EQ(empty.text, nullptr);
    Value_Free(&empty);

    // Five and sixteen reals.
    double five = CallReal("external_define5", {Text(LIBRARY), Text("sum5"), Real(0)});
    // sum5 weights its arguments by powers of ten, so each shows up as one digit and a swapped
    // pair would change the number.
    EXPECT_EQ(CallReal("external_call5", {Real(five), Real(1), Real(2), Real(3), Real(4), Real(5)}), 54321);
    std::vector<int> sixteen(16, 0);
    double many = Define("sum16", 0, sixteen);
    std::vector<ScriptValue> args{Real(many)};
    for (int i = 0; i < 16; i++) args.push_back(Real(1));
    // Fifteen ones plus the last one times 1000: the total shows that the sixteenth argument
    // arrives in its place.
    EXPECT_EQ(CallReal("external_call", args), 1015);

    // A call with the wrong count calls nothing.
    EXPECT_EQ(CallReal("external_call", {Real(add), Real(2)}), 0);
    EXPECT_EQ(CallReal("external_call", {Real(99), Real(2)}), 0);
    EXPECT_EQ(CallReal("external_call", {}), 0);
    // "-ext" switches every call off.
    Startup_Settings.externalCallsOff = true;
    EXPECT_EQ(CallReal("external_call", {Real(add), Real(2), Real(3.5)}), 0);
}

TEST_F(ExternalCalls, ALibraryIsSharedUntilReleased) {
    double first = Define("add_reals", 0, {0, 0});
    double second = Define("weighted_length", 0, {1, 0});
    std::string path = Dll_ResolvedPath(static_cast<int32_t>(first));
    EXPECT_EQ(path, Dll_ResolvedPath(static_cast<int32_t>(second)));
    EXPECT_EQ(path, System_ExecutableDirectory() + LIBRARY);

    // A library is released by its resolved path, not by the name used to define it.
    CallBuiltin("external_free", {Text(LIBRARY)});  // not the stored path: nothing happens
    EXPECT_EQ(CallReal("external_call", {Real(first), Real(1), Real(1)}), 2);
    // Releasing the path ends both definitions made from it, so the second id also yields 0 below.
    CallBuiltin("external_free", {Text(path.c_str())});
    EXPECT_EQ(CallReal("external_call", {Real(first), Real(1), Real(1)}), 0);
    EXPECT_EQ(CallReal("external_call", {Real(second), Text("ab"), Real(1)}), 0);
    double third = Define("add_reals", 0, {0, 0});
    EXPECT_EQ(CallReal("external_call", {Real(third), Real(1), Real(1)}), 2);
    // The new definition works while the old id still yields 0, so a released id is not handed out
    // again.
    EXPECT_EQ(CallReal("external_call", {Real(first), Real(1), Real(1)}), 0);  // stays released
}

TEST(DllNames, TheDecoratedNameCountsEightBytesPerRealAndFourPerText) {
    const int32_t reals[2] = {0, 0}, mixed[2] = {1, 0};
    // Two reals make 2 * 8 = 16; with a text first it is 4 + 8 = 12.
    EXPECT_EQ(Dll_DecoratedName("Add", 2, reals), "_Add@16");
    EXPECT_EQ(Dll_DecoratedName("Add", 2, mixed), "_Add@12");
    EXPECT_EQ(Dll_DecoratedName("f", 0, nullptr), "_f@0");
}

TEST_F(ExternalCalls, DefinitionErrors) {
    // Breaking an argument rule gives 0, while a library or symbol that can't be used gives -1.
    // Scripts can therefore not test for -1 alone.
    struct Case {
        std::vector<ScriptValue> args;
        const char* report;
        double result;
    };
    std::vector<Case> cases;
    // Five arguments with one text among them: text is allowed only up to four arguments.
    cases.push_back({{Text(LIBRARY), Text("sum5"), Real(0), Real(0), Real(5), Real(0), Real(1), Real(0), Real(0),
                      Real(0)},
                     "DLL functions with more than 4 arguments cannot have string arguments", 0});
    // The count and the number of types agree, so only the limit of 16 is broken.
    std::vector<ScriptValue> seventeen{Text(LIBRARY), Text("sum16"), Real(0), Real(0), Real(17)};
    for (int i = 0; i < 17; i++) seventeen.push_back(Real(0));
    cases.push_back({seventeen, "DLL functions can have at most 16 arguments", 0});
    cases.push_back({{Text(LIBRARY), Text("add_reals"), Real(0), Real(0), Real(2), Real(0)},
                     "Wrong number of arguments to external_define()", 0});
    cases.push_back({{Text(LIBRARY), Text("add_reals"), Real(0)}, "Wrong number of arguments to external_define()", 0});
    cases.push_back({{Text(LIBRARY), Text("missing_symbol"), Real(0), Real(0), Real(0)},
                     "Error defining an external function.", -1});
    // Libraries outside the bundle are never loaded.
    std::string absolute = System_ExecutableDirectory() + LIBRARY;
    // The absolute path names the very library that loads by its bare name, so it is the form of
    // the name that is refused. external_free, by contrast, needs that full path.
    for (const std::string& name : {absolute, std::string("../extensions/") + LIBRARY, std::string("libm.so.6"),
                                    std::string("")}) {
        cases.push_back({{Text(name.c_str()), Text("add_reals"), Real(0), Real(0), Real(2), Real(0), Real(0)},
                         "Error defining an external function.", -1});
    }
    for (Case& c : cases) {
        // Without this, a report from an earlier case could satisfy the check of a later one.
        Error_Reset();
        int before = Dll_Count();
        EXPECT_EQ(CallReal("external_define", std::move(c.args)), c.result) << c.report;
        EXPECT_TRUE(Reported(c.report)) << c.report << " / " << LastError();
        // A refused definition must leave no entry behind.
        EXPECT_EQ(Dll_Count(), before);
    }
}

TEST_F(ExternalCalls, OnlyTheBundlesLibrariesAreLoaded) {
    // Read before the scratch areas exist, because while they do, libraries are resolved in
    // area.bundle, as the path check below shows.
    std::string built = ScratchAreas::Get(System_ExecutableDirectory() + LIBRARY);
    ASSERT_FALSE(built.empty());
    ScratchAreas area;
    ScratchAreas::Put(area.save + "saved.so", built);     // the save area: never loaded
    ScratchAreas::Put(area.current + "here.so", built);   // the current directory: never loaded
    ScratchAreas::Put(area.bundle + "bundled.so", built);
    // The three copies hold the same working library, so a result of -1 comes from where the file
    // lies, not from its contents.
    EXPECT_EQ(Define("add_reals", 0, {0, 0}, "saved.so"), -1);
    EXPECT_EQ(Define("add_reals", 0, {0, 0}, "here.so"), -1);
    EXPECT_EQ(Define("add_reals", 0, {0, 0}, (area.save + "saved.so").c_str()), -1);
    double id = Define("add_reals", 0, {0, 0}, "bundled.so");
    ASSERT_GE(id, 0);
    EXPECT_EQ(Dll_ResolvedPath(static_cast<int32_t>(id)), area.bundle + "bundled.so");
    EXPECT_EQ(CallReal("external_call", {Real(id), Real(1), Real(1)}), 2);
    CallBuiltin("external_free", {Text((area.bundle + "bundled.so").c_str())});
}

// The result is the units digit and argument i the digit at 10^(i+1), with 1 for a real and 2 for
// a text. A text and a real returning a real give 1 + 2 * 10 + 1 * 100 = 121, so the first
// argument stands next to the result.
TEST(DllShapes, ShapeNumbers) {
    struct Case {
        std::vector<int32_t> kinds;
        bool text;
        int64_t shape;
    };
    for (const Case& c : {Case{{0, 0, 0, 0}, false, 11111}, Case{{0, 0, 0, 0}, true, 11112}, Case{{1, 0}, false, 121},
                          Case{{}, true, 2}, Case{{1}, true, 22}}) {
        EXPECT_EQ(Dll_ShapeNumber(static_cast<int32_t>(c.kinds.size()), c.kinds.data(), c.text), c.shape);
    }
}

}  // namespace
