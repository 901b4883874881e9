/*
 * Keeps the registered variables in a fixed array, in the order they were added, with a hash map
 * beside it that turns a name into its array index. Adding appends at the used count, and reads by
 * index accept only 0 up to that count. Clearing resets the array, the count and the map together,
 * so the next registration starts again at index 0.
 */
#include "Files/Variable/Variable_Builtin.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "Files/Base/String_Main.h"
#include "Files/Run/Run_State.h"
#include "Platform/MemoryManager.h"

namespace {
BuiltinVariableEntry table[BUILTIN_VARIABLE_CAPACITY];
int32_t used = 0;
// The first entry of each name, for BuiltinVariable_Find.
std::unordered_map<std::string, int32_t> first_of_name;
}  // namespace

void BuiltinVariable_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter, int32_t) {
    if (used >= BUILTIN_VARIABLE_CAPACITY) {
        OS_MessageBox("INTERNAL ERROR: Adding too many variables");
        return;
    }
    BuiltinVariableEntry& entry = table[used];
    Memory_Free(entry.name);
    entry.name = name ? String_Duplicate(name) : nullptr;
    entry.getter = getter;
    entry.setter = setter;
    entry.settable = setter != nullptr;
    // emplace leaves an existing key alone: a name added at index 3 and again at 7 is still found
    // at 3.
    if (name) first_of_name.emplace(name, used);
    used++;
}

int32_t BuiltinVariable_Find(const char* name) {
    if (!name) return -1;
    auto found = first_of_name.find(name);
    return found == first_of_name.end() ? -1 : found->second;
}

const char* BuiltinVariable_Name(int32_t index) {
    if (index < 0 || index >= used) return "<unknown built-in variable>";
    return table[index].name ? table[index].name : "";
}

int32_t BuiltinVariable_Count() { return used; }

const BuiltinVariableEntry* BuiltinVariable_Get(int32_t index) {
    return index >= 0 && index < used ? &table[index] : nullptr;
}

void BuiltinVariable_Clear() {
    for (BuiltinVariableEntry& entry : table) {
        Memory_Free(entry.name);
        entry = BuiltinVariableEntry{};
    }
    used = 0;
    first_of_name.clear();
}
