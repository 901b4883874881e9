// What the ds_* built-ins share: the index check with its report, the
// copying of entries into results, the guard against short argument lists,
// and the registrars of the families, which DS_RegisterBuiltins calls in the
// designed order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_Table.h"

constexpr const char* DS_MESSAGE_NO_INDEX = "Data structure with index does not exist.";

// The container at an index, or null after reporting the bad index.
template <typename T>
T* DS_CheckedContainer(const DSIndexTable<T>& table, int32_t index) {
    T* container = DS_TableGet(table, index);
    if (!container) Error_ShowReport(DS_MESSAGE_NO_INDEX, false);
    return container;
}

// A copy of an entry as the result (the real 0 for null). Entries of lists
// and maps are handed back with the top byte of their kind word cleared.
void DS_ResultEntry(ScriptValue* result, const ScriptValue* entry);
void DS_ResultUnmarked(ScriptValue* result, const ScriptValue* entry);

// Runs a built-in only when it received the arguments it reads.
template <BuiltinFunction F, int N>
void DS_Guarded(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args) {
    if (argc < N) return;
    F(result, self, other, argc, args);
}

struct DSBuiltinEntry {
    const char* name;
    BuiltinFunction function;
    int32_t argumentCount;
};
#define DS_BUILTIN(name, count) DSBuiltinEntry{#name, DS_Guarded<name, count>, count}

void DS_AddBuiltins(const DSBuiltinEntry* entries, size_t count);

template <size_t N>
void DS_AddBuiltins(const DSBuiltinEntry (&entries)[N]) {
    DS_AddBuiltins(entries, N);
}

void DS_RegisterGeneralBuiltins();
void DS_RegisterStackBuiltins();
void DS_RegisterQueueBuiltins();
void DS_RegisterListBuiltins();
void DS_RegisterMapBuiltins();
void DS_RegisterPriorityBuiltins();
void DS_RegisterGridBuiltins();
