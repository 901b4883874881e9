#include "Files/Debug/Debug_VMControl.h"

#include "Files/Code/VM_Debug.h"

bool DebugVM_SetBreakpoint(uint32_t code_handle, uint32_t offset, bool set) {
    int32_t slot = set ? Breakpoint_Add(code_handle, offset) : Breakpoint_Remove(code_handle, offset);
    return slot >= 0 && slot != BREAKPOINT_NONE;
}

void DebugVM_ClearBreakpoints() { Breakpoint_ClearAll(); }
void DebugVM_DisarmAll() { Breakpoint_DisarmAll(); }
void DebugVM_ArmAll() { Breakpoint_ArmAll(); }
void DebugVM_RequestStep() { VM_BreakPending = true; }
bool DebugVM_StepRequested() { return VM_BreakPending; }
void DebugVM_ClearStepRequest() { VM_BreakPending = false; }
void DebugVM_StepLine() { VM_BeginStepLine(); }

void DebugVM_CancelLineStep() {
    VM_StepLine = false;
    VM_StepLineNumber = -1;
    VM_StepSource = nullptr;
}
