// The names of the game's variables and their ids: user variables from
// 100000 in the order their names are first met, built-in variables below
// 10000 (Variable_Builtin.h).
#pragma once

#include <cstdint>

constexpr int32_t VARIABLE_ID_USER_BASE = 100000;

// The id of a user variable's name; -1 when the name is not known.
int32_t Code_FindVariable(const char* name);
// The id of a user variable's name, made when the name is new.
int32_t Code_AddVariable(const char* name);
// A built-in variable's id, else the user variable's (made when new).
int32_t Code_VariableId(const char* name);
// The name of an id: a built-in variable's, a user variable's, or
// "<unknown variable>".
const char* Code_VariableName(int32_t id);
int32_t Code_VariableNameCount();
void Code_FreeVariableNames();
