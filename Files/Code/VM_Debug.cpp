#include "Files/Code/VM_Debug.h"

#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Code/VM_Instruction.h"

bool VM_BreakPending = false;
bool VM_StepLine = false;
const char* VM_StepSource = nullptr;
int32_t VM_StepLineNumber = -1;
void (*VM_BreakHandler)(VMFrame* frame) = nullptr;
void (*VM_DebuggerPause)() = nullptr;
bool VM_BreakpointsArmed = false;

namespace {

// Slot i holds handle (i + 1) * stride; a free slot is null.
std::vector<VMBuffer*> handles;

struct Breakpoint {
    uint32_t savedWord;
    uint32_t handle;  // 0: free
    uint32_t offset;
};
Breakpoint table[BREAKPOINT_SLOTS];

VMBuffer* LiveBlock(uint32_t handle) {
    if (handle == 0 || handle % VM_CODE_HANDLE_STRIDE != 0) return nullptr;
    size_t slot = handle / VM_CODE_HANDLE_STRIDE - 1;
    return slot < handles.size() ? handles[slot] : nullptr;
}

uint32_t* WordAt(const Breakpoint& b) {
    VMBuffer* code = LiveBlock(b.handle);
    if (!code || !code->words || b.offset + 4 > code->size) return nullptr;
    return code->words + b.offset / 4;
}

}  // namespace

uint32_t VMCode_Handle(VMBuffer* code) {
    if (!code) return 0;
    if (code->handle) return code->handle;
    if (code->size >= VM_CODE_HANDLE_STRIDE) return 0;
    size_t slot = 0;
    while (slot < handles.size() && handles[slot]) slot++;
    if (slot >= static_cast<size_t>(VM_CODE_HANDLE_LIMIT)) return 0;
    if (slot == handles.size()) handles.push_back(nullptr);
    handles[slot] = code;
    code->handle = static_cast<uint32_t>(slot + 1) * VM_CODE_HANDLE_STRIDE;
    return code->handle;
}

VMBuffer* VMCode_FromHandle(uint32_t handle) { return LiveBlock(handle); }

void VMCode_Forget(VMBuffer* code) {
    if (!code || !code->handle) return;
    // Its breakpoints go with it: nothing may write into freed words.
    for (Breakpoint& b : table) {
        if (b.handle == code->handle) b = Breakpoint{0, 0, 0};
    }
    size_t slot = code->handle / VM_CODE_HANDLE_STRIDE - 1;
    if (slot < handles.size() && handles[slot] == code) handles[slot] = nullptr;
    code->handle = 0;
}

uint32_t VMCode_Address(uint32_t handle, uint32_t offset) { return handle + offset; }

bool VMCode_SplitAddress(uint32_t address, uint32_t* handle, uint32_t* offset) {
    *handle = address - address % VM_CODE_HANDLE_STRIDE;
    *offset = address % VM_CODE_HANDLE_STRIDE;
    return LiveBlock(*handle) != nullptr;
}

bool Breakpoint_SavedWord(const VMBuffer* code, uint32_t offset, uint32_t* word) {
    if (!code || !code->handle) return false;
    for (const Breakpoint& b : table) {
        if (b.handle == code->handle && b.offset == offset) {
            *word = b.savedWord;
            return true;
        }
    }
    return false;
}

bool VM_IsInstructionWord(VMBuffer* code, uint32_t offset) {
    const uint8_t* starts = VM_InstructionMap(code);
    return starts && offset % 4 == 0 && offset < code->size && starts[offset / 4];
}

int32_t Breakpoint_Add(uint32_t code_handle, uint32_t offset) {
    VMBuffer* code = LiveBlock(code_handle);
    if (!code || !VM_IsInstructionWord(code, offset)) {
        Console_Debug->Output("Breakpoint refused: %08x + %u is no instruction word of live code\n", code_handle,
                              offset);
        return BREAKPOINT_REFUSED;
    }
    for (int32_t i = 0; i < BREAKPOINT_NONE; i++) {
        if (table[i].handle == code_handle && table[i].offset == offset) return i;
    }
    for (int32_t i = 0; i < BREAKPOINT_NONE; i++) {
        if (table[i].handle) continue;
        // While armed the word in place is the break word; the instruction's
        // own word is the one a breakpoint of another slot cannot hold here.
        table[i] = Breakpoint{code->words[offset / 4], code_handle, offset};
        if (VM_BreakpointsArmed) code->words[offset / 4] = VM_BREAK_WORD;
        return i;
    }
    return BREAKPOINT_NONE;
}

int32_t Breakpoint_Remove(uint32_t code_handle, uint32_t offset) {
    for (int32_t i = 0; i < BREAKPOINT_NONE; i++) {
        Breakpoint& b = table[i];
        if (b.handle != code_handle || b.offset != offset) continue;
        if (VM_BreakpointsArmed) {
            if (uint32_t* word = WordAt(b)) *word = b.savedWord;
        }
        b = Breakpoint{0, 0, 0};
        return i;
    }
    return BREAKPOINT_NONE;
}

void Breakpoint_ClearAll() {
    if (VM_BreakpointsArmed) Breakpoint_DisarmAll();
    for (Breakpoint& b : table) b = Breakpoint{0, 0, 0};
}

void Breakpoint_ArmAll() {
    if (VM_BreakpointsArmed) return;
    for (const Breakpoint& b : table) {
        if (uint32_t* word = WordAt(b)) *word = VM_BREAK_WORD;
    }
    VM_BreakpointsArmed = true;
}

void Breakpoint_DisarmAll() {
    if (!VM_BreakpointsArmed) return;
    for (int32_t i = BREAKPOINT_SLOTS - 1; i >= 0; i--) {
        if (uint32_t* word = WordAt(table[i])) *word = table[i].savedWord;
    }
    VM_BreakpointsArmed = false;
}

bool Breakpoint_Armed() { return VM_BreakpointsArmed; }

int32_t Breakpoint_Count() {
    int32_t count = 0;
    for (const Breakpoint& b : table) count += b.handle != 0;
    return count;
}

void VM_ResetBreakpoints() {
    Breakpoint_ClearAll();
    VM_BreakpointsArmed = false;
    VM_BreakPending = false;
    VM_StepLine = false;
    VM_StepSource = nullptr;
    VM_StepLineNumber = -1;
}

void VM_BeginStepLine() {
    VMFrame* frame = VM_CurrentFrame;
    VM_StepLineNumber = frame ? VM_LineNumber(VM_FindLine(frame->lines, frame->codePosition), frame->source, nullptr)
                              : -1;
    VM_StepSource = frame ? frame->source : nullptr;
    VM_StepLine = true;
}

const uint8_t* VM_InstructionMap(VMBuffer* code) {
    if (!code || !code->words) return nullptr;
    if (code->instructionMap) return code->instructionMap;
    if (code->instructionMapBad) return nullptr;
    if (code->size % 4 != 0) {  // the block ends inside a word
        code->instructionMapBad = true;
        return nullptr;
    }
    uint32_t size = code->size;
    auto* starts = new uint8_t[size / 4 + 1]();
    uint32_t at = 0;
    while (at < size) {
        starts[at / 4] = 1;
        uint32_t word = code->words[at / 4];
        if (word == VM_BREAK_WORD) Breakpoint_SavedWord(code, at, &word);
        at += 4;
        if (VM_WordOpcode(word) & VM_OPCODE_HAS_OPERAND) {
            uint32_t operand = static_cast<uint32_t>(VM_OperandSize(VM_WordTypeByte(word) & 15));
            if (operand > size - at) {
                delete[] starts;
                code->instructionMapBad = true;
                return nullptr;
            }
            at += operand;
        }
    }
    code->instructionMap = starts;
    return starts;
}
