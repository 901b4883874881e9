// The built-in function table: every built-in function by name,
// implementation and argument count, in registration order. An entry's index
// is the function's id; compiled code calls built-ins by that id.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CObjectInstance;

// The shape of every built-in: it receives a free result value and writes
// its result there.
using BuiltinFunction = void (*)(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                                 ScriptValue* args);

constexpr int BUILTIN_ANY_ARGUMENTS = -1;
constexpr int BUILTIN_NAME_SIZE = 64;

struct BuiltinFunctionEntry {
    char name[BUILTIN_NAME_SIZE];
    BuiltinFunction function;
    int32_t argumentCount;  // BUILTIN_ANY_ARGUMENTS for any number
    int32_t usageCount;     // -1 at registration
};

// Appends an entry; the name is copied (at most 63 characters).
void BuiltinFunction_Add(const char* name, BuiltinFunction function, int32_t argument_count);

int32_t BuiltinFunction_Count();
// The entry of an id, or null outside the table.
const BuiltinFunctionEntry* BuiltinFunction_Get(int32_t index);
// The id of the first entry with exactly this name, or -1.
int32_t BuiltinFunction_Find(const char* name);
// Releases the table (shutdown, and between tests).
void BuiltinFunction_Free();

// The argument check of built-ins that insist on their arguments: the count
// must be `expected_count` and each argument's whole kind word (flag bits
// included) the kind code given for it, one code per expected argument
// after the count. The first fault is reported as a non-fatal error
// ("Illegal argument count" or "Illegal argument type") and answers false.
bool BuiltinFunction_CheckArgs(int argc, const ScriptValue* args, int expected_count, ...);

// Calls built-in `index` with copies of the n arguments (as compiled code
// does) and answers the result pointer.
ScriptValue* Function_CallBuiltin(int32_t index, CObjectInstance* self, CObjectInstance* other, ScriptValue* result,
                                  int argc, ScriptValue** args);
