// The bytecode interpreter's side of the remote debugger: handles for code
// blocks, the breakpoint table, and the step state the interpreter loop
// consumes.
//
// Code handles. The debugger never sees an address: every block of bytecode
// that it may look at gets a 32-bit handle from a table (VMCode_Handle). A
// handle is a multiple of VM_CODE_HANDLE_STRIDE, so "handle + byte offset"
// (a code address in the debugger's messages) names one word of one block
// and splits back unambiguously (VMCode_SplitAddress). A block that is
// destroyed leaves the table; its handle then names nothing.
//
// Breakpoints. 256 slots of {code handle, offset, saved word}; only slots 0
// to 254 are found by adding and removing. A breakpoint may only stand on an
// instruction word of a live block: any other offset is refused with
// BREAKPOINT_REFUSED and a line on the debug console. Arming writes the break
// word over every breakpoint's instruction word; disarming puts the saved
// words back (last slot first). The debugger disarms, handles its messages
// and arms again once per frame, so a breakpoint always saves the
// instruction's own word.
//
// The break. When the loop meets a break word (or the step break it puts in
// place of the next word), it disarms all breakpoints, calls
// Debug_WaitWhilePaused when the debugger server exists, runs the
// instruction's own word and arms again. Without a server a breakpoint only
// runs the instruction it covers.
#pragma once

#include <cstdint>

class VMBuffer;

constexpr uint32_t VM_CODE_HANDLE_STRIDE = 1u << 20;  // the largest block a handle can address
constexpr int32_t VM_CODE_HANDLE_LIMIT = 4095;         // blocks with a handle at once

constexpr int32_t BREAKPOINT_SLOTS = 256;
constexpr int32_t BREAKPOINT_NONE = 255;     // table full, or no such breakpoint
constexpr int32_t BREAKPOINT_REFUSED = -1;   // no live block, or not an instruction word

// The block's handle, giving it one on first use; 0 when the table is full
// or the block is too large to address.
uint32_t VMCode_Handle(VMBuffer* code);
// The live block of a handle, or null.
VMBuffer* VMCode_FromHandle(uint32_t handle);
// Takes a block out of the table (its destructor does this).
void VMCode_Forget(VMBuffer* code);
// A code address in the debugger's form, and back: false when the address
// names no live block.
uint32_t VMCode_Address(uint32_t handle, uint32_t offset);
bool VMCode_SplitAddress(uint32_t address, uint32_t* handle, uint32_t* offset);

// The block's instruction map, made on first use: 1 at the index of every
// word that starts an instruction (words under breakpoints are read as the
// instructions they cover). Null when an operand runs past the block's end.
const uint8_t* VM_InstructionMap(VMBuffer* code);
// Whether `offset` starts an instruction word of the block (the words under
// armed breakpoints count as the instructions they cover).
bool VM_IsInstructionWord(VMBuffer* code, uint32_t offset);

int32_t Breakpoint_Add(uint32_t code_handle, uint32_t offset);
int32_t Breakpoint_Remove(uint32_t code_handle, uint32_t offset);
void Breakpoint_ClearAll();
void Breakpoint_ArmAll();
void Breakpoint_DisarmAll();
bool Breakpoint_Armed();
// What Breakpoint_Armed answers, for the interpreter loop.
extern bool VM_BreakpointsArmed;
// Slots in use (0 to 256).
int32_t Breakpoint_Count();
// The word a breakpoint saved at this place; false when none stands there.
bool Breakpoint_SavedWord(const VMBuffer* code, uint32_t offset, uint32_t* word);
// Empties the table at start-up.
void VM_ResetBreakpoints();

// Step state: the debugger sets it, the interpreter loop consumes it.
// VM_BreakPending: the next instruction is replaced by the step break.
// VM_StepLine: stop once the running source line (or source) differs from
// VM_StepLineNumber (-1: none) in VM_StepSource (null: none).
extern bool VM_BreakPending;
extern bool VM_StepLine;
extern const char* VM_StepSource;
extern int32_t VM_StepLineNumber;

// Called at every break in place of the debugger's pause (tests and tools
// that watch the interpreter); null: the debugger's pause.
struct VMFrame;
extern void (*VM_BreakHandler)(VMFrame* frame);
// The debugger's pause at a break, which waits while its server runs
// (Debug_WaitWhilePaused); the runner's start-up installs it.
extern void (*VM_DebuggerPause)();

// Records the running frame's line and source and sets VM_StepLine (the
// debugger's "step over a line"); -1 and null when no bytecode runs.
void VM_BeginStepLine();
