#pragma once
#include <cstdint>

#include "Files/Variable/Value.h"

class CObjectInstance;
// Extension packages and their functions. This game defines none, and the
// extension loader is not part of this runner yet: no function is found,
// and there is nothing to initialise or finalise.
int32_t Extension_FindFunction(const char* name);
// The argument count of an extension function id (from 0), -100 when there
// is no such function.
int32_t Extension_GetArgCount(int32_t function_id);
// The initialisation functions of every extension, at game start; false
// stops the game from starting.
bool Extension_RunInit();
// Their finalisation functions, at game end.
bool Extension_RunFinal();
// Calls an extension function (index from 0) that is a defined library
// function, writing its result: false when there is none.
bool Extension_CallDll(int32_t index, int32_t argc, ScriptValue* args, ScriptValue* result);
// Calls an extension function by its function id (from 500000) for the
// tree interpreter: false on failure, with the reason in Code_ErrorText.
bool Extension_Call(int32_t function_id, CObjectInstance* self, CObjectInstance* other, int32_t argc,
                    ScriptValue* args, ScriptValue* result);
