// The two interpreters for code that was not compiled ahead of time (the
// compiler is Code_Compiler.h). This runner compiles all of its game's code
// ahead of time and carries neither interpreter yet: nothing is interpreted.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CCode;
class CObjectInstance;
class VMBuffer;

void VM_Execute(const char* name, CObjectInstance* self, CObjectInstance* other, VMBuffer* code,
                ScriptValue* result, VMBuffer* debug_info, const char* source);

// -1 on failure.
int32_t Interp_Run(CCode* code, CObjectInstance* self, CObjectInstance* other, ScriptValue* result);
