// What the debugger link asks of the bytecode interpreter: breakpoints on
// instruction words and the step state (Files/Code/VM_Debug.h).
#pragma once

#include <cstdint>

// Sets or clears the breakpoint on the instruction at an offset of the code
// block with that handle. False when the interpreter refuses it.
bool DebugVM_SetBreakpoint(uint32_t code_handle, uint32_t offset, bool set);
void DebugVM_ClearBreakpoints();
// Takes every breakpoint out of the code, and puts them back.
void DebugVM_DisarmAll();
void DebugVM_ArmAll();

// Stop before the next instruction.
void DebugVM_RequestStep();
bool DebugVM_StepRequested();
void DebugVM_ClearStepRequest();
// Stop at the first instruction of another source line or code block than
// the one the running frame stands on.
void DebugVM_StepLine();
// Forget any line stepping.
void DebugVM_CancelLineStep();
