// What the debugger link asks of the bytecode interpreter: breakpoints on
// instruction words and the step state. One place, so that the link does
// not depend on how the interpreter keeps them.
#pragma once

#include <cstdint>

class CCode;

// Sets or clears the breakpoint on the instruction at a byte offset of a
// code object's interpreter code. False when the table is full or the
// interpreter takes no breakpoints.
bool DebugVM_SetBreakpoint(CCode* code, uint32_t offset, bool set);
void DebugVM_ClearBreakpoints();
// Takes every breakpoint out of the code, and puts them back.
void DebugVM_DisarmAll();
void DebugVM_ArmAll();

// Stop before the next instruction.
void DebugVM_RequestStep();
bool DebugVM_StepRequested();
void DebugVM_ClearStepRequest();
// Stop at the first instruction of another source line or code object than
// the one the running frame stands on.
void DebugVM_StepLine();
// Forget any line stepping.
void DebugVM_CancelLineStep();
