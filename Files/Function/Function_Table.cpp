/*
 * Keeps the built-ins in one growing array, where an entry's index serves as its id, beside a hash
 * map from each name to its first index. Registration fills both; after that a name is turned into
 * an id once and calls go straight to the array by id. The state is shared by the whole file and
 * has no lock. Growth can move the array, so a pointer from BuiltinFunction_Get must not be kept
 * across further registrations or BuiltinFunction_Free.
 */
#include "Files/Function/Function_Table.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <unordered_map>

#include "Files/Base/Error_Main.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int32_t TABLE_GROWTH = 500;
BuiltinFunctionEntry* table = nullptr;
int32_t used = 0;
int32_t capacity = 0;
// The first entry of each name: the game's names are resolved against some
// thousands of built-ins as it loads.
std::unordered_map<std::string, int32_t> first_of_name;
}  // namespace

void BuiltinFunction_Add(const char* name, BuiltinFunction function, int32_t argument_count) {
    if (used == capacity) {
        capacity += TABLE_GROWTH;
        MEMORY_REALLOC_PTR(&table, sizeof(BuiltinFunctionEntry) * capacity);
    }
    BuiltinFunctionEntry& entry = table[used++];
    std::memset(entry.name, 0, sizeof entry.name);
    // The copy stops at 63 bytes and the entry was zeroed first, so the name stays terminated even
    // when it is cut.
    if (name) std::strncpy(entry.name, name, BUILTIN_NAME_SIZE - 1);
    entry.function = function;
    entry.argumentCount = argument_count;
    entry.usageCount = -1;
    // emplace leaves an existing key alone: a repeated name gets its own id, but lookups by name
    // still give the earlier one.
    first_of_name.emplace(entry.name, used - 1);
}

int32_t BuiltinFunction_Count() { return used; }

bool BuiltinFunction_CheckArgs(int argc, const ScriptValue* args, int expected_count, ...) {
    if (argc != expected_count) {
        Error_ShowReport("Illegal argument count", false);
        return false;
    }
    va_list kinds;
    va_start(kinds, expected_count);
    bool ok = true;
    for (int i = 0; i < expected_count; i++) {
        // Variadic arguments are read as int, so the caller must pass int-sized kind codes, and at
        // least `expected_count` of them.
        auto kind = static_cast<uint32_t>(va_arg(kinds, int));
        if (args[i].kind != kind) {
            Error_ShowReport("Illegal argument type", false);
            ok = false;
            break;
        }
    }
    va_end(kinds);
    return ok;
}

const BuiltinFunctionEntry* BuiltinFunction_Get(int32_t index) {
    return index >= 0 && index < used ? &table[index] : nullptr;
}

int32_t BuiltinFunction_Find(const char* name) {
    if (!name || !name[0]) return -1;
    auto found = first_of_name.find(name);
    return found == first_of_name.end() ? -1 : found->second;
}

void BuiltinFunction_Free() {
    Memory_Free(table);
    table = nullptr;
    first_of_name.clear();
    used = capacity = 0;
}

ScriptValue* Function_CallBuiltin(int32_t index, CObjectInstance* self, CObjectInstance* other, ScriptValue* result,
                                  int argc, ScriptValue** args) {
    if (index < 0 || index >= used) return result;  // names resolved to nothing are reported at start-up
    constexpr int INLINE_ARGUMENTS = 16;
    ScriptValue inline_copies[INLINE_ARGUMENTS];
    ScriptValue* copies = inline_copies;
    if (argc > INLINE_ARGUMENTS) copies = static_cast<ScriptValue*>(MEMORY_ALLOC(sizeof(ScriptValue) * argc));
    for (int i = 0; i < argc; i++) {
        // Each slot is blanked before Value_Copy writes to it, because a block from the allocator
        // may hold leftover bytes. The copies also turn the caller's array of pointers into the
        // contiguous array a built-in expects.
        copies[i] = ScriptValue{};
        Value_Copy(&copies[i], args[i]);
    }
    table[index].function(result, self, other, argc, copies);
    for (int i = 0; i < argc; i++) Value_Free(&copies[i]);
    // Up to 16 arguments stay on the stack; with 17 or more the copies are in a heap block that
    // has to be released here.
    if (copies != inline_copies) Memory_Free(copies);
    return result;
}
