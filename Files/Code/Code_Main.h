// Names and ids of callable things and variables, the compiled game's
// function table, and the routines through which the runner runs code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Code/Code_Class.h"
#include "Files/Variable/Variable_Names.h"

class CObjectInstance;

// Function ids: built-ins from 0, scripts from 100000, extension functions
// from 500000. (Variable ids: Variable_Names.h.)
constexpr int32_t FUNCTION_ID_SCRIPT_BASE = 100000;
constexpr int32_t FUNCTION_ID_EXTENSION_BASE = 500000;

// A name through which compiled code refers to a built-in function or a
// variable; the loader fills the id once the tables are built.
struct NameDescriptor {
    const char* name;
    int32_t id;
};

// Looks a function up: a script hides an extension function, and both hide a
// built-in of the same name. False with id -1 when nothing matches.
bool Code_FindFunction(const char* name, int32_t* id);


// The compiled game's function table (scripts first, then events).
void Code_SetCompiledFunctions(const CompiledFunctionEntry* entries, int32_t count);
const CompiledFunctionEntry* Code_CompiledFunction(int32_t index);
int32_t Code_CompiledFunctionCount();
// The source texts of the game data's code entries, by code index: an entry
// that carries one runs it (compiled on its first run) unless the program
// holds a compiled function for it. Null for an entry without text.
void Code_SetSources(const std::vector<std::string>& texts, const std::vector<bool>& present);
const char* Code_SourceText(int32_t index);

// Whether the game's code was compiled ahead of time (always, once the game
// has set its table).
bool Code_HasCompiledFunctions();

// The first compile (or internal) error since the flag was cleared.
extern char* Code_ErrorText;
// Records an error at a byte position of the code's text, with its line and
// column, unless one is recorded already (Code_ErrorFlag). Without a code the
// message is kept as it is.
void Error_Compile(CCode* code, int32_t position, const char* message);
void Code_ClearError();

// Chooses how codes without a compiled function run: 1 the bytecode
// interpreter, 0 the tree interpreter ("-oldexec").
extern bool Code_UseVM;

// The two interpreters (Code_Interpreter.h: VM_Execute and Interp_Run),
// through which Code_Execute runs codes without a compiled function. The
// runner's start-up installs them; until then such codes run nothing.
struct CodeInterpreters {
    void (*bytecode)(const char* name, CObjectInstance* self, CObjectInstance* other, VMBuffer* code,
                     ScriptValue* result, VMBuffer* debug_info, const char* source);
    int32_t (*tree)(CCode* code, CObjectInstance* self, CObjectInstance* other, ScriptValue* result);  // -1 on failure
};
extern CodeInterpreters Code_Interpreters;

bool Code_Execute(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result);
bool Code_ExecuteShowError(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result);
bool Code_ExecuteMarkError(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result);
