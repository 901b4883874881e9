/*
 * Plays the part of a game's compiled events for the action tests and prepares the state they run
 * in. The event bodies write to the event log or to Coder, and Recorder functions stand in for two
 * built-ins by appending their calls to StandInCalls(). SetUp loads the game with the event map,
 * then resets both records so a test reads what happened after loading. Call goes the other way,
 * running one action by name through the built-in table without an event.
 */
#include "tests/actions/ActionsGame.h"

#include <cstdio>
#include <cstring>

#include "Files/Action/Function_Action.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/HNL.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Platform/MemoryManager.h"

CoderRecord Coder;

std::vector<std::string>& StandInCalls() {
    static std::vector<std::string> calls;
    return calls;
}

namespace hnl {
HNL_BUILTIN(action_inherited);
HNL_BUILTIN(action_if_variable);
HNL_BUILTIN(action_if);
HNL_BUILTIN(action_set_hspeed);
}  // namespace hnl

namespace {

// The object is named from Event_Current, not from self, so the line shows what the event state
// holds at that moment, also inside an inherited event.
void Log(const char* what) { LogEvent(std::string(what) + " in " + Object_GetName(Event_Current.objectIndex)); }

HNL_EVENT(base_create) { Log("base create"); }
HNL_EVENT(base_user0) { Log("base user0"); }
HNL_EVENT(mid_create) {
    Log("mid create");
    hnl::action_inherited();
}
HNL_EVENT(leaf_create) {
    Log("leaf create");
    hnl::action_inherited();
}
HNL_EVENT(leaf_user0) {
    Log("leaf user0");
    hnl::action_inherited();
}
HNL_EVENT(mover_create) {
    CObjectInstance* self = hnl::CurrentFrame().self;
    char line[64];
    std::snprintf(line, sizeof line, "created with speed %g direction %g", self->speed, self->direction);
    LogEvent(line);
}
HNL_EVENT(watcher_no_lives) { LogEvent("no more lives"); }
HNL_EVENT(watcher_no_health) { LogEvent("no more health"); }

HNL_EVENT(coder_user0) {
    Coder.relativeAtStart = Action_Relative;
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so this answer tells an exact comparison from
    // one with a tolerance. The table calls fill answers 0 to 4, the direct calls below 5 and 6.
    Coder.answers.push_back(hnl::action_if_variable(0.1 + 0.2, 0.3, 0).Real());
    Coder.answers.push_back(hnl::action_if_variable(0.5, 0.5, 0).Real());
    Coder.answers.push_back(hnl::action_if_variable("abc", "abd", 1).Real());
    Coder.answers.push_back(hnl::action_if_variable(2, 1, 4).Real());
    Coder.answers.push_back(hnl::action_if(0.7).Real());
    // Kept as a Value, since Real() would lose whether the result is still text.
    hnl::Value kept = hnl::action_if("kept");
    Coder.ifKeptText = kept.IsString();
    Coder.ifText = kept.Text();
    // The same entry points called directly, without the table.
    CObjectInstance* self = hnl::CurrentFrame().self;
    ScriptValue direct[3] = {};
    direct[0].real = 0.25, direct[1].real = 0.25, direct[2].real = 3;
    // Not cleared between the two calls, so the second reading depends on F_ActionIf writing its
    // own result.
    ScriptValue answer{};
    F_ActionIfVariable(&answer, self, self, 3, direct);
    Coder.answers.push_back(answer.real);
    F_ActionIf(&answer, self, self, 0, direct);  // nothing to copy: 0
    Coder.answers.push_back(answer.real);
    Action_SetRelative(true);
    // Two equal calls tell adding from setting: from 0, adding gives 4 and setting gives 2.
    hnl::action_set_hspeed(2);
    hnl::action_set_hspeed(2);
    Action_SetRelative(false);
    Coder.hspeedAfter = hnl::CurrentFrame().self->hspeed;
}

// ---- Recording stand-ins for built-ins of other modules ---------------------

template <const char* Name>
void Recorder(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    std::string call(Name);
    call.append("(");
    for (int i = 0; i < argc; i++) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", args[i].real);
        // Text goes in unquoted and numbers as %g, so 10 and "abc" give name(10, abc).
        call += (i ? ", " : "") + (Value_IsString(&args[i]) ? std::string(Value_Text(&args[i])) : number);
    }
    StandInCalls().push_back(call + ")");
}

// Named arrays, because a string literal cannot be a template argument; each name gets its own
// Recorder function.
constexpr char WINDOW_SET_CURSOR[] = "window_set_cursor", DRAW_HIGHSCORE[] = "draw_highscore";

void RegisterStandIns() {
    BuiltinFunction_Add(WINDOW_SET_CURSOR, Recorder<WINDOW_SET_CURSOR>, 1);
    BuiltinFunction_Add(DRAW_HIGHSCORE, Recorder<DRAW_HIGHSCORE>, 4);
}

}  // namespace

const EventFunctionMap& ActionsGameFunctions() {
    static const EventFunctionMap functions = {
        {"base_create", base_create},       {"base_user0", base_user0},
        {"mid_create", mid_create},         {"leaf_create", leaf_create},
        {"leaf_user0", leaf_user0},         {"mover_create", mover_create},
        {"watcher_no_lives", watcher_no_lives}, {"watcher_no_health", watcher_no_health},
        {"coder_user0", coder_user0},
    };
    return functions;
}

void ActionGame::SetUp() {
    ASSERT_TRUE(LoadGame(ReadFileBytes(ACTIONS_CONTAINER), ACTIONS_FUNCTIONS, ActionsGameFunctions()));
    UseEmptyRoom();
    Action_Relative = false;
    Run_InitGlobals();
    StandInCalls().clear();
    // A fresh record has relativeAtStart true while Action_Relative is false, so reading false
    // proves that the coder event ran.
    Coder = CoderRecord{};
}

void ActionGame::TearDown() {
    Action_Relative = false;
    BuiltinVariable_Clear();
    Run_FreeGlobals();
    Action_ResetParticleSlots();
    GameFixture::TearDown();
}

void ActionGame::RegisterChunkReaders() {
    // Registered before the load's own registration, so compiled events find
    // the actions by name.
    Action_RegisterBuiltins();
    RegisterStandIns();
    BuiltinVariable_Clear();
    BuiltinVariable_Init();
}

ScriptValue ActionGame::Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

// The value owns its copy of the text. Call frees it; a value not handed to Call is the caller's
// to free.
ScriptValue ActionGame::Text(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = String_Duplicate(text);
    return value;
}

// Takes over the arguments and frees them, so a text value must not be used again afterwards. The
// result's real is read before the result is freed.
double ActionGame::Call(const char* name, std::vector<ScriptValue> args, CObjectInstance* self) {
    int32_t id = BuiltinFunction_Find(name);
    EXPECT_GE(id, 0) << name;
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& value : args) pointers.push_back(&value);
    ScriptValue result{};
    Function_CallBuiltin(id, self, self, &result, static_cast<int>(args.size()), pointers.data());
    double real = result.real;
    Value_Free(&result);
    for (ScriptValue& value : args) Value_Free(&value);
    return real;
}

// Matches any part of the last report, and is false while there is none.
bool ActionGame::Reported(const char* message) {
    return Error_Last && std::strstr(Error_Last, message) != nullptr;
}
