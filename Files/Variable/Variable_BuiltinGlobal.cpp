// The global built-in variables of the script arguments, the room and the
// game, and the directories: argument_relative ... room_persistent, in their
// fixed order. Backgrounds and views, and input, time, events and errors
// follow in their own files.
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Transition.h"
#include "Files/IO/LoadSave.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_File.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinConvert.h"
#include "Files/Variable/Variable_BuiltinInit.h"

namespace {

// Given by instance_id when there is no current room or no instance at the index.
constexpr int32_t NO_INSTANCE = -4;
// Numbers passed with EVENT_OTHER when the lives, and below the health, run out.
constexpr int32_t OTHER_NO_MORE_LIVES = 6;
constexpr int32_t OTHER_NO_MORE_HEALTH = 9;


// ---- script arguments

bool GetArgumentRelative(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Action_Relative ? 1 : 0);
}

// The result is emptied before the check, because the error path returns without storing anything
// and still reports success.
bool GetArgument(CObjectInstance*, int32_t index, ScriptValue* out) {
    Value_Free(out);
    *out = ScriptValue{};
    // Two limits apply: the count of the running script and the size of the array. With a count of
    // 2, index 2 is refused although the array has room for it; a count above the array size could
    // still not lead past its end.
    if (index < 0 || index >= ScriptArguments_Count || index >= SCRIPT_ARGUMENT_COUNT) {
        Error_ShowReport("illegal access of argument, argument is not provided to script", true);
        return true;  // when errors are trapped the read gives the real 0
    }
    Value_Copy(out, &ScriptArguments[index]);
    return true;
}
// Unlike the read, a write does not look at ScriptArguments_Count, and an index outside the array
// is turned into 0: writing argument[-1] stores into the first argument, while reading it reports
// an error.
bool SetArgument(CObjectInstance*, int32_t index, const ScriptValue* value) {
    ScriptArguments_Set = true;
    // The index is used up by choosing the argument, so the value is stored with ARRAY_WHOLE_VALUE
    // in place of an element index.
    Value_SetElement(&ScriptArguments[Builtin_Element(index, SCRIPT_ARGUMENT_COUNT)], value, ARRAY_WHOLE_VALUE);
    return true;
}

// K fixes the argument at compile time, which leaves the script's index free to pick an element
// inside it: argument3[2] reads element 2 of argument 3, while argument[2] reads argument 2.
// ScriptArguments_Count is not consulted here.
template <int32_t K>
bool GetArgumentK(CObjectInstance*, int32_t index, ScriptValue* out) {
    Value_Free(out);
    *out = ScriptValue{};
    Value_GetElement(out, &ScriptArguments[K], index);
    return true;
}
// Writes split the same way: K names the argument, the index names the element inside its value.
template <int32_t K>
bool SetArgumentK(CObjectInstance*, int32_t index, const ScriptValue* value) {
    ScriptArguments_Set = true;
    Value_SetElement(&ScriptArguments[K], value, index);
    return true;
}

bool GetArgumentCount(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, ScriptArguments_Count);
}

// ---- room and game

bool GetDebugMode(CObjectInstance*, int32_t, ScriptValue* out) {
    // The flag bit is inverted: header flags of 6 have bit 0 clear and read as 1, flags of 7 read
    // as 0.
    return Builtin_GiveReal(out, (Game_Header.flags & 1) == 0 ? 1 : 0);
}
bool GetRoom(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, Run_RoomIndex); }
bool SetRoom(CObjectInstance*, int32_t, const ScriptValue* value) {
    // Assigning the variable is a request to Room_Goto; Run_RoomIndex, which the getter reports,
    // is not written here.
    Room_Goto(Builtin_Round(value));
    return true;
}
bool GetRoomFirst(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, Room_First()); }
bool GetRoomLast(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, Room_Last()); }
bool GetTransitionKind(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Transition_GetKind());
}
bool SetTransitionKind(CObjectInstance*, int32_t, const ScriptValue* value) {
    Transition_SetKind(Builtin_Round(value));
    return true;
}
bool GetTransitionSteps(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Transition_GetSteps());
}
bool SetTransitionSteps(CObjectInstance*, int32_t, const ScriptValue* value) {
    Transition_SetSteps(Builtin_Round(value));
    return true;
}

bool GetScore(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Arg_Saturate(Run_Globals.score));
}
bool SetScore(CObjectInstance*, int32_t, const ScriptValue* value) {
    // Halves round to the even neighbour, so 2.5 stores 2 and 3.5 stores 4.
    Run_Globals.score = Builtin_Round(value);
    return true;
}
bool GetLives(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Arg_Saturate(Run_Globals.lives));
}
// The event is raised only when the count crosses from 1 or more to 0 or less: 1 to 0 raises it, 0
// to -1 does not. The comparison uses the rounded number, so writing 0.4 over 1 counts as 0 and
// raises it.
bool SetLives(CObjectInstance*, int32_t, const ScriptValue* value) {
    int32_t old_lives = Arg_Saturate(Run_Globals.lives);
    int32_t lives = Builtin_Round(value);
    // Stored before the event runs, so that its handlers read the new count, and a handler that
    // writes lives again is compared against that new count.
    Run_Globals.lives = lives;
    if (old_lives >= 1 && lives <= 0) PerformEvent_All(EVENT_OTHER, OTHER_NO_MORE_LIVES);
    return true;
}
bool GetHealth(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, Run_Globals.health); }
// Raises its event on the same kind of crossing as the lives, but on the unrounded real: going
// from 1 to 0.4 raises nothing, and going on from 0.4 to 0 does.
bool SetHealth(CObjectInstance*, int32_t, const ScriptValue* value) {
    double old_health = Run_Globals.health;
    Run_Globals.health = value->real;
    if (old_health > 0 && value->real <= 0) PerformEvent_All(EVENT_OTHER, OTHER_NO_MORE_HEALTH);
    return true;
}
bool GetGameId(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, Game_Header.gameId); }
// The null text makes this a string without a block, so it reads as the empty text and not as a
// number.
bool GetGameGuid(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveText(out, nullptr); }

// ---- directories

bool GetWorkingDirectory(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveText(out, LoadSave_WorkingDirectory());
}
// Takes ownership of the text: it is copied into the result and then freed, so a caller must pass
// a tracked block and not touch it afterwards. A null text becomes an empty string.
bool GiveOwnedText(ScriptValue* out, char* text) {
    Builtin_GiveText(out, text ? text : "");
    Memory_Free(text);
    return true;
}
bool GetTempDirectory(CObjectInstance*, int32_t, ScriptValue* out) {
    return GiveOwnedText(out, File_GetTempDirectory());
}
bool GetProgramDirectory(CObjectInstance*, int32_t, ScriptValue* out) {
    // Only the path made by File_GetPath is handed over to be freed; the module file name is just
    // passed in as its argument.
    return GiveOwnedText(out, File_GetPath(OS_ModuleFileName()));
}

// ---- the current room

bool GetInstanceCount(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Room ? Run_Room->active.count : 0);
}
// Walks the active list from its head, so the cost grows with the index: a script that reads
// indices 0 to 99 in turn makes 4950 steps in total.
bool GetInstanceId(CObjectInstance*, int32_t index, ScriptValue* out) {
    if (!Run_Room || index < 0 || index >= Run_Room->active.count) return Builtin_GiveReal(out, NO_INSTANCE);
    CObjectInstance* instance = Run_Room->active.head;
    // The null test ends the walk if the list is shorter than its count says; the read then gives
    // NO_INSTANCE.
    for (int32_t i = 0; i < index && instance; i++) instance = instance->next;
    return Builtin_GiveReal(out, instance ? instance->id : NO_INSTANCE);
}
bool GetRoomWidth(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Room ? Run_Room->width : 0);
}
bool GetRoomHeight(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Room ? Run_Room->height : 0);
}
bool GetRoomCaption(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveText(out, Run_Room && Run_Room->caption ? Run_Room->caption : "");
}
bool SetRoomCaption(CObjectInstance*, int32_t, const ScriptValue* value) {
    // A value that is not a string sets an empty caption. Without a current room the write does
    // nothing and still succeeds.
    if (Run_Room) CRoom_SetCaption(Run_Room, Value_IsString(value) ? Value_Text(value) : "");
    return true;
}
bool GetRoomSpeed(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Room ? Run_Room->speed : 0);
}
// The check applies to the rounded number: 0.5 rounds to 0 and is refused, 0.6 rounds to 1 and is
// stored. It comes before the room test, so a bad value is reported even when there is no current
// room.
bool SetRoomSpeed(CObjectInstance*, int32_t, const ScriptValue* value) {
    int32_t speed = Builtin_Round(value);
    if (speed <= 0) {
        Error_ShowReport("Trying to set the room speed to a value <= 0.", false);
        // Returning false marks the write as failed; the old speed stays.
        return false;
    }
    if (Run_Room) Run_Room->speed = speed;
    return true;
}
bool GetRoomPersistent(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Room && Run_Room->persistent ? 1 : 0);
}
bool SetRoomPersistent(CObjectInstance*, int32_t, const ScriptValue* value) {
    // The value is rounded before it is tested, so 0.5 becomes 0 and clears the flag, while 0.6
    // becomes 1 and sets it.
    if (Run_Room) Run_Room->persistent = Builtin_Flag(value);
    return true;
}

void RegisterArguments() {
    BuiltinVariable_Add("argument_relative", GetArgumentRelative, nullptr);
    BuiltinVariable_Add("argument", GetArgument, SetArgument);
    // Needs one row for each argument. If SCRIPT_ARGUMENT_COUNT grew without new rows, the
    // remaining ones would be null and the loop below would add them as entries without a name,
    // each using up an id.
    static const struct {
        const char* name;
        BuiltinVariableGetter getter;
        BuiltinVariableSetter setter;
    } numbered[SCRIPT_ARGUMENT_COUNT] = {
        {"argument0", GetArgumentK<0>, SetArgumentK<0>},    {"argument1", GetArgumentK<1>, SetArgumentK<1>},
        {"argument2", GetArgumentK<2>, SetArgumentK<2>},    {"argument3", GetArgumentK<3>, SetArgumentK<3>},
        {"argument4", GetArgumentK<4>, SetArgumentK<4>},    {"argument5", GetArgumentK<5>, SetArgumentK<5>},
        {"argument6", GetArgumentK<6>, SetArgumentK<6>},    {"argument7", GetArgumentK<7>, SetArgumentK<7>},
        {"argument8", GetArgumentK<8>, SetArgumentK<8>},    {"argument9", GetArgumentK<9>, SetArgumentK<9>},
        {"argument10", GetArgumentK<10>, SetArgumentK<10>}, {"argument11", GetArgumentK<11>, SetArgumentK<11>},
        {"argument12", GetArgumentK<12>, SetArgumentK<12>}, {"argument13", GetArgumentK<13>, SetArgumentK<13>},
        {"argument14", GetArgumentK<14>, SetArgumentK<14>}, {"argument15", GetArgumentK<15>, SetArgumentK<15>},
    };
    for (const auto& entry : numbered) BuiltinVariable_Add(entry.name, entry.getter, entry.setter);
    BuiltinVariable_Add("argument_count", GetArgumentCount, nullptr);
}

}  // namespace

// The sequence of these calls fixes the ids. A variable inserted in the middle raises the id of
// each later one by one, including those added by the three calls at the end.
void BuiltinVariable_RegisterGlobalVars() {
    RegisterArguments();
    BuiltinVariable_Add("debug_mode", GetDebugMode, nullptr);
    BuiltinVariable_Add("room", GetRoom, SetRoom);
    BuiltinVariable_Add("room_first", GetRoomFirst, nullptr);
    BuiltinVariable_Add("room_last", GetRoomLast, nullptr);
    BuiltinVariable_Add("transition_kind", GetTransitionKind, SetTransitionKind);
    BuiltinVariable_Add("transition_steps", GetTransitionSteps, SetTransitionSteps);
    BuiltinVariable_Add("score", GetScore, SetScore);
    BuiltinVariable_Add("lives", GetLives, SetLives);
    BuiltinVariable_Add("health", GetHealth, SetHealth);
    BuiltinVariable_Add("game_id", GetGameId, nullptr);
    BuiltinVariable_Add("game_guid", GetGameGuid, nullptr);
    BuiltinVariable_Add("working_directory", GetWorkingDirectory, nullptr);
    BuiltinVariable_Add("temp_directory", GetTempDirectory, nullptr);
    BuiltinVariable_Add("program_directory", GetProgramDirectory, nullptr);
    BuiltinVariable_Add("instance_count", GetInstanceCount, nullptr);
    BuiltinVariable_Add("instance_id", GetInstanceId, nullptr);
    BuiltinVariable_Add("room_width", GetRoomWidth, nullptr);
    BuiltinVariable_Add("room_height", GetRoomHeight, nullptr);
    BuiltinVariable_Add("room_caption", GetRoomCaption, SetRoomCaption);
    BuiltinVariable_Add("room_speed", GetRoomSpeed, SetRoomSpeed);
    BuiltinVariable_Add("room_persistent", GetRoomPersistent, SetRoomPersistent);
    BuiltinVariable_RegisterRoomLayerVars();
    BuiltinVariable_RegisterInputVars();
    Platform_RegisterVariables();
}

// Clearing first makes the ids start at 0 and lets a second call rebuild the same table instead of
// appending duplicates. The instance variables must come before the global ones to keep their low
// ids.
void BuiltinVariable_Init() {
    BuiltinVariable_Clear();
    BuiltinVariable_RegisterInstanceVars();
    BuiltinVariable_RegisterGlobalVars();
}


