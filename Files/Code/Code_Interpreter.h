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

// How deep code may nest in either interpreter (script calls and nested
// runs together): one level more, or one the machine stack cannot hold
// (Code_Stack.h), shows "Stack overflow..." with the code's name and runs
// nothing, giving the real 0.
extern int32_t VM_DepthLimit;
// The report of a run refused for its depth.
void Code_ReportStackOverflow(const char* name);

// The branches the bytecode interpreter has taken: every 4096th runs the
// message pump.
extern uint32_t VM_BranchCount;

void VM_Execute(const char* name, CObjectInstance* self, CObjectInstance* other, VMBuffer* code,
                ScriptValue* result, VMBuffer* debug_info, const char* source);

// -1 on failure.
int32_t Interp_Run(CCode* code, CObjectInstance* self, CObjectInstance* other, ScriptValue* result);
