/*
 * Turns container entries into script results and registers the ds_* built-ins.
 * DS_RegisterBuiltins runs the family registrars in a fixed order, and DS_AddBuiltins adds a
 * family's entries in array order.
 */
#include "Files/Function/Function_Data_Structures.h"

#include "Files/Function/Function_Data_Structures_Builtins.h"
#include "Files/Support/Support_Data_Structures.h"

void DS_ResultEntry(ScriptValue* result, const ScriptValue* entry) {
    // The old result is released before the copy, so entry must not point into result.
    Value_Free(result);
    *result = ScriptValue{};
    if (entry) Value_Copy(result, entry);
}

void DS_ResultUnmarked(ScriptValue* result, const ScriptValue* entry) {
    Value_Free(result);
    *result = ScriptValue{};
    if (entry) DS_CopyUnmarked(result, entry);
}

void DS_AddBuiltins(const DSBuiltinEntry* entries, size_t count) {
    for (size_t i = 0; i < count; i++)
        BuiltinFunction_Add(entries[i].name, entries[i].function, entries[i].argumentCount);
}

void DS_RegisterBuiltins() {
    DS_RegisterGeneralBuiltins();
    DS_RegisterStackBuiltins();
    DS_RegisterQueueBuiltins();
    DS_RegisterListBuiltins();
    DS_RegisterMapBuiltins();
    DS_RegisterPriorityBuiltins();
    DS_RegisterGridBuiltins();
}
