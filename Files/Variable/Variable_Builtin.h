// The table of built-in variables (x, speed, room, ...): one entry per name
// with a getter and, unless read-only, a setter. An entry's index is the
// variable's id; ids stay below 10,000 and never change while the game runs.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CObjectInstance;

using BuiltinVariableGetter = bool (*)(CObjectInstance* instance, int32_t array_index, ScriptValue* out);
using BuiltinVariableSetter = bool (*)(CObjectInstance* instance, int32_t array_index, const ScriptValue* value);

constexpr int32_t BUILTIN_VARIABLE_CAPACITY = 500;
constexpr int32_t BUILTIN_VARIABLE_ID_LIMIT = 10000;

struct BuiltinVariableEntry {
    char* name;  // tracked copy; null when registered without a name
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;  // null: read-only
    bool settable;
};

// Appends an entry; the 501st registration shows
// "INTERNAL ERROR: Adding too many variables" and adds nothing.
void BuiltinVariable_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter,
                         int32_t unused = 0);
int32_t BuiltinVariable_Find(const char* name);
const char* BuiltinVariable_Name(int32_t index);
int32_t BuiltinVariable_Count();
const BuiltinVariableEntry* BuiltinVariable_Get(int32_t index);
// Empties all 500 entries (start-up), and frees their names (shutdown).
void BuiltinVariable_Clear();
