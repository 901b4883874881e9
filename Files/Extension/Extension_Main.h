#pragma once
// Extension packages from the game data's EXTN chunk: their reader, the
// preparation that defines their native functions, compiles their script
// functions and defines their constants, the lookups the compiler and the
// interpreters use, the calls, and the initialisation and finalisation
// functions run at game start and end. Native libraries are loaded from the
// game's bundle only (Support_DLL).
#include <cstdint>

#include "Files/Variable/Value.h"

class CObjectInstance;
class FormReader;

// The EXTN chunk: every count and record offset is checked against the
// chunk (texts against the file); a bad chunk is refused with a message in
// the reader's status and leaves no package behind.
bool Extension_LoadChunk(const FormReader& chunk);
// Registers the EXTN reader with the game-data loader.
void Extension_InstallChunkReader();
// Forgets every package and the per-id tables.
void Extension_Clear();
// Defines constants and native functions, compiles script functions; false
// after a compile error (reported with abort).
bool Extension_Prepare();

// The id (from 0) of the first function named exactly so, -1 when none.
int32_t Extension_FindFunction(const char* name);
// The argument count of an extension function id (from 0), -100 when there
// is no such function.
int32_t Extension_GetArgCount(int32_t function_id);
// A copy of the name of a function id (tracked), null when there is none.
char* Extension_GetFunctionName(int32_t function_id);
// The initialisation functions of every extension, at game start; false
// stops the game from starting.
bool Extension_RunInit();
// Their finalisation functions, at game end.
bool Extension_RunFinal();
// Each of those runs with a private instance that the object module makes
// and frees (Instance_New, Instance_Free), installed by the runner's
// start-up; until then they do not run.
void Extension_SetPrivateInstance(CObjectInstance* (*make)(), void (*release)(CObjectInstance* instance));
// Calls an extension function (id from 0) for the bytecode interpreter:
// false for an unknown id or a script function.
bool Extension_CallDll(int32_t index, int32_t argc, ScriptValue* args, ScriptValue* result);
// Calls an extension function by its function id (from 500000) for the
// tree interpreter: false on failure, with the reason in Code_ErrorText.
bool Extension_Call(int32_t function_id, CObjectInstance* self, CObjectInstance* other, int32_t argc,
                    ScriptValue* args, ScriptValue* result);
// The number of package table entries (null ones included).
int32_t Extension_PackageCount();
