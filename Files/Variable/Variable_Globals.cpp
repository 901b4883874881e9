/*
 * Holds the storage of the globals: the slot counts, the global slots, the variable list and the
 * declared-global flags, and renews the list and the flags together.
 */
#include "Files/Variable/Variable_Globals.h"

#include "Files/Variable/Variable_Class.h"
#include "Platform/MemoryManager.h"

int32_t Variable_InstanceSlotCount = 0;
int32_t Variable_GlobalSlotCount = 0;
ScriptValue* GlobalSlots = nullptr;
CVariableList* Variable_GlobalList = nullptr;
ByteArray Variable_DeclaredGlobals{0, nullptr};

namespace {
constexpr int32_t DECLARED_GLOBALS_AT_START = 10000;
}

void ByteArray_SetLength(ByteArray* array, int32_t length) {
    if (length > 0) {
        MEMORY_REALLOC_PTR(&array->bytes, static_cast<size_t>(length));
        array->length = length;
    } else {
        Memory_Free(array->bytes);
        array->bytes = nullptr;
        array->length = 0;
    }
}

void Variable_InitGlobals() {
    delete Variable_GlobalList;
    Variable_GlobalList = new CVariableList();
    // Length 0 first frees the old flag bytes, so the reallocation below starts from null and
    // carries none of them over.
    ByteArray_SetLength(&Variable_DeclaredGlobals, 0);
    ByteArray_SetLength(&Variable_DeclaredGlobals, DECLARED_GLOBALS_AT_START);
}
