#include "Files/Debug/Debug_Handles.h"

#include "Files/Code/Code_Class.h"
#include "Files/Code/VM_Debug.h"

uint32_t DebugHandles::ForArray(const ScriptValue* value) {
    if (!Value_IsArray(value) || !value->array) return 0;
    auto found = arrayIndex.find(value->array);
    if (found != arrayIndex.end()) return found->second;
    ScriptValue held{};
    Value_Copy(&held, value);
    arrays.push_back(held);
    uint32_t handle = DEBUG_HANDLE_ARRAY_BASE + static_cast<uint32_t>(arrays.size() - 1);
    arrayIndex.emplace(value->array, handle);
    return handle;
}

void DebugHandles::BeginRequest() {
    if (arrays.size() >= DEBUG_HANDLE_ARRAY_LIMIT) Clear();
}

const ScriptArray* DebugHandles::Array(uint32_t handle) const {
    if (handle < DEBUG_HANDLE_ARRAY_BASE || handle - DEBUG_HANDLE_ARRAY_BASE >= arrays.size()) return nullptr;
    return arrays[handle - DEBUG_HANDLE_ARRAY_BASE].array;
}

uint32_t DebugHandles::ForCode(const CCode* code) {
    if (!code || !code->vmCode || !code->vmCode->words) return 0;
    return VMCode_Handle(code->vmCode);
}

void DebugHandles::Clear() {
    for (ScriptValue& held : arrays) Value_Free(&held);
    arrays.clear();
    arrayIndex.clear();
}
