// The script table and running scripts by index.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CObjectInstance;
class CScript;

// The 16 values argument0 .. argument15 of the running script. They are
// the runner's own block unless the bytecode interpreter runs a script
// call, which writes its arguments into a block of the call and points
// here while it runs.
constexpr int32_t SCRIPT_ARGUMENT_COUNT = 16;
extern ScriptValue* ScriptArguments;
// Set by everything that changes an argument other than the call that gives
// it (the argument variables' setters): a call then knows whether more than
// the arguments it was given must be cleared when it ends.
extern bool ScriptArguments_Set;
// The number of arguments of the script being run (0..16): argument_count.
extern int32_t ScriptArguments_Count;

// Counts the changes to what a script call would run: the table loaded or
// freed, a script prepared, a code compiled or freed, a block of bytecode
// or its combined steps freed. Whatever keeps a script's code between calls
// holds it only while the count is the one it was taken at.
extern uint64_t Script_CodeGeneration;
inline void Script_CodeChanged() { Script_CodeGeneration++; }

// One record of the script chunk: the name, and the code index when the
// game's code is compiled (or carries bytecode), else the source text.
struct ScriptRecord {
    const char* name;  // null: an empty slot
    int32_t codeIndex;
    const char* text;
};

void Script_Clear();
// Registers the SCPT chunk reader with the game-data loader.
void Script_InstallChunkReader();
void Script_Load(const ScriptRecord* records, int32_t count);
// Prepares every script; a failure shows "COMPILATION ERROR in Script: ..."
// with abort and answers false.
bool Script_Prepare();
void Script_Free();

int32_t Script_Count();
bool Script_Exists(int32_t index);
const char* Script_GetName(int32_t index);
int32_t Script_Find(const char* name);
CScript* Script_Get(int32_t index);

struct ScriptArgumentBlock {
    int32_t count;
    ScriptValue* values;
};

// Runs script `index` with the arguments as argument0 .. argument15 (saved
// and restored around the run); false for an index that names no script.
bool Script_Run(int32_t index, CObjectInstance* self, CObjectInstance* other, int32_t argc, ScriptValue* result,
                const ScriptArgumentBlock* arguments);

// Releases what the 16 argument values hold (shutdown).
void Arguments_Free();
