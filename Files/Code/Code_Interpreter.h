// The run-time compiler and the two interpreters for code that was not
// compiled ahead of time. This runner compiles all of its game's code ahead
// of time and carries neither yet: compiling reports that it is not
// available, and nothing is interpreted.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CCode;
class CObjectInstance;
class VMBuffer;

// Parses the code's text into its tree and folds constants; false (with the
// error recorded) when it cannot.
bool Code_CompileText(CCode* code);

void VM_Execute(const char* name, CObjectInstance* self, CObjectInstance* other, VMBuffer* code,
                ScriptValue* result, VMBuffer* debug_info, const char* source);

// -1 on failure.
int32_t Interp_Run(CCode* code, CObjectInstance* self, CObjectInstance* other, ScriptValue* result);
