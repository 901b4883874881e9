#include "Files/Debug/Debug_VMControl.h"

// The interpreter takes no breakpoints yet: requests are accepted and change
// nothing, so a debugger can connect and read the game.
namespace {
bool step_requested = false;
}

bool DebugVM_SetBreakpoint(CCode*, uint32_t, bool) { return false; }
void DebugVM_ClearBreakpoints() {}
void DebugVM_DisarmAll() {}
void DebugVM_ArmAll() {}
void DebugVM_RequestStep() { step_requested = true; }
bool DebugVM_StepRequested() { return step_requested; }
void DebugVM_ClearStepRequest() { step_requested = false; }
void DebugVM_StepLine() {}
void DebugVM_CancelLineStep() {}
