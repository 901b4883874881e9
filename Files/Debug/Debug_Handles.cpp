#include "Files/Debug/Debug_Handles.h"

#include <algorithm>

#include "Files/Code/Code_Class.h"
#include "Files/Code/VM_Instruction.h"

uint32_t DebugHandles::ForArray(const ScriptValue* value) {
    if (!Value_IsArray(value) || !value->array) return 0;
    auto found = arrayIndex.find(value->array);
    if (found != arrayIndex.end()) return found->second;
    if (arrays.size() >= DEBUG_HANDLE_ARRAY_LIMIT) {
        for (ScriptValue& held : arrays) Value_Free(&held);
        arrays.clear();
        arrayIndex.clear();
    }
    ScriptValue held{};
    Value_Copy(&held, value);
    arrays.push_back(held);
    uint32_t handle = DEBUG_HANDLE_ARRAY_BASE + static_cast<uint32_t>(arrays.size() - 1);
    arrayIndex.emplace(value->array, handle);
    return handle;
}

const ScriptArray* DebugHandles::Array(uint32_t handle) const {
    if (handle < DEBUG_HANDLE_ARRAY_BASE || handle - DEBUG_HANDLE_ARRAY_BASE >= arrays.size()) return nullptr;
    return arrays[handle - DEBUG_HANDLE_ARRAY_BASE].array;
}

uint32_t DebugHandles::ForCode(const CCode* code) {
    if (!code || !code->vmCode || !code->vmCode->words) return 0;
    const VMBuffer* vm = code->vmCode;
    auto found = codeIndex.find(vm);
    if (found != codeIndex.end()) {
        CodeRange& range = codes[found->second];
        // The same block under another owner, or grown since: a fresh range.
        if (range.code == code && vm->size <= range.size) return range.base;
    }
    uint32_t span = (vm->size + 7u) & ~3u;  // one spare word keeps ranges apart
    if (span == 0 || nextCodeBase > DEBUG_HANDLE_CODE_END - span) return 0;
    codes.push_back({code, vm, nextCodeBase, vm->size});
    codeIndex[vm] = codes.size() - 1;
    nextCodeBase += span;
    return codes.back().base;
}

bool DebugHandles::ResolveCodeAddress(uint32_t address, CCode** code, uint32_t* offset) const {
    auto after = std::upper_bound(codes.begin(), codes.end(), address,
                                  [](uint32_t a, const CodeRange& range) { return a < range.base; });
    if (after == codes.begin()) return false;
    const CodeRange& range = *(after - 1);
    uint32_t at = address - range.base;
    for (CCode* live = CCode_ListFirst(); live; live = live->next) {
        if (live != range.code) continue;
        const VMBuffer* vm = live->vmCode;
        if (vm != range.vm || !vm || at >= vm->size || at >= range.size) return false;
        if (!Debug_IsInstructionStart(vm->words, vm->size, at)) return false;
        *code = live;
        *offset = at;
        return true;
    }
    return false;
}

void DebugHandles::Clear() {
    for (ScriptValue& held : arrays) Value_Free(&held);
    arrays.clear();
    arrayIndex.clear();
    codes.clear();
    codeIndex.clear();
    nextCodeBase = DEBUG_HANDLE_CODE_BASE;
}

bool Debug_IsInstructionStart(const uint32_t* words, uint32_t size, uint32_t offset) {
    if (!words || offset % 4 != 0 || offset >= size) return false;
    uint32_t at = 0;
    while (at < size) {
        if (at == offset) return true;
        if (at > offset) return false;
        uint32_t word = words[at / 4];
        at += 4;
        if (VM_WordOpcode(word) & VM_OPCODE_HAS_OPERAND) at += VM_OperandSize(VM_WordTypeByte(word) & 0xFu);
    }
    return false;
}
