/*
 * Loads the fixture game, puts an empty room in place and fills the built-in variable table, then
 * lets tests read and write variables by name. Each access turns the name into an id and goes
 * through Variable_GetOnInstance or Variable_SetOnInstance. Reads check success and kind, while
 * writes only return their result, so the caller must check it. The two event functions write to
 * the event log, where tests see which instance was called.
 */
#include "tests/builtinvars/BuiltinVarsFixture.h"

#include "Files/Base/String_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Files/Variable/Variable_Main.h"

namespace {

void bv_no_lives(CObjectInstance* self, CObjectInstance*) { LogEvent("no lives #" + std::to_string(self->id)); }
void bv_no_health(CObjectInstance* self, CObjectInstance*) { LogEvent("no health #" + std::to_string(self->id)); }

// An unknown name fails the test, but its negative id is still returned, as ASSERT cannot be used
// in a function with a result.
int32_t IdOf(const char* name) {
    int32_t id = BuiltinVariable_Find(name);
    EXPECT_GE(id, 0) << name;
    return id;
}

}  // namespace

void BuiltinVars::SetUp() {
    const EventFunctionMap functions = {{"bv_no_lives", bv_no_lives}, {"bv_no_health", bv_no_health}};
    ASSERT_TRUE(LoadGame(ReadFileBytes(BUILTINVARS_CONTAINER), BUILTINVARS_FUNCTIONS, functions));
    UseEmptyRoom();
    ObjectLists_Build();
    Run_InitGlobals();
    BuiltinVariable_Init();
}

void BuiltinVars::TearDown() {
    Run_FreeGlobals();
    GameFixture::TearDown();
}

bool BuiltinVars::TryGet(const char* name, CObjectInstance* self, int32_t index, ScriptValue* out) {
    return Variable_GetOnInstance(self, IdOf(name), index, out);
}

double BuiltinVars::Get(const char* name, CObjectInstance* self, int32_t index) {
    ScriptValue value{};
    EXPECT_TRUE(TryGet(name, self, index, &value)) << name;
    EXPECT_TRUE(Value_IsReal(&value)) << name;
    double real = value.real;
    Value_Free(&value);
    return real;
}

std::string BuiltinVars::GetText(const char* name, CObjectInstance* self, int32_t index) {
    ScriptValue value{};
    EXPECT_TRUE(TryGet(name, self, index, &value)) << name;
    EXPECT_TRUE(Value_IsString(&value)) << name;
    std::string text = Value_Text(&value);
    Value_Free(&value);
    return text;
}

// The kind stays zeroed, which stands for a real number.
bool BuiltinVars::Set(const char* name, double real, CObjectInstance* self, int32_t index) {
    ScriptValue value{};
    value.real = real;
    return Variable_SetOnInstance(self, IdOf(name), index, &value);
}

bool BuiltinVars::SetText(const char* name, const char* text, CObjectInstance* self) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = String_Duplicate(text);
    bool ok = Variable_SetOnInstance(self, IdOf(name), ARRAY_WHOLE_VALUE, &value);
    // The duplicate is freed right after the write, so a variable that keeps the text needs its
    // own copy.
    Value_Free(&value);
    return ok;
}
