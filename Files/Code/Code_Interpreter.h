// The two interpreters for code that was not compiled ahead of time (the
// compiler is Code_Compiler.h): the bytecode interpreter and, under
// -oldexec, the tree interpreter.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CCode;
class CObjectInstance;
class VMBuffer;

// Set by -trace (or the options file's Debug key): the interpreter prints
// each code it enters and each call it makes on the debug console.
extern bool VM_TraceCalls;

void VM_Execute(const char* name, CObjectInstance* self, CObjectInstance* other, VMBuffer* code,
                ScriptValue* result, VMBuffer* debug_info, const char* source);

// -1 on failure.
int32_t Interp_Run(CCode* code, CObjectInstance* self, CObjectInstance* other, ScriptValue* result);
