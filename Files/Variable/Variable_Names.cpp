/*
 * Gives each new variable name the next id and finds names and ids from one another. The vector
 * owns the text and its positions define the ids; the map leads from a name back to its position,
 * so both must be filled and cleared together.
 */
#include "Files/Variable/Variable_Names.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Platform/MemoryManager.h"

namespace {
std::vector<char*> variable_names;
// Index of the names above, for the compiler's many look-ups.
std::unordered_map<std::string, int32_t> variable_index;
}  // namespace

int32_t Code_FindVariable(const char* name) {
    if (!name) return -1;
    auto found = variable_index.find(name);
    return found == variable_index.end() ? -1 : VARIABLE_ID_USER_BASE + found->second;
}

int32_t Code_AddVariable(const char* name) {
    int32_t id = Code_FindVariable(name);
    if (id >= 0) return id;
    // Names are only appended, so ids stay fixed until all are freed: the third new name sits at
    // index 2 and gets 100002.
    variable_names.push_back(String_Duplicate(name));
    int32_t index = static_cast<int32_t>(variable_names.size()) - 1;
    // A null name is not indexed, so each call with null makes another id.
    if (name) variable_index.emplace(name, index);
    return VARIABLE_ID_USER_BASE + index;
}

int32_t Code_VariableId(const char* name) {
    int32_t builtin = BuiltinVariable_Find(name);
    return builtin >= 0 ? builtin : Code_AddVariable(name);
}

// The table keeps ownership of a user variable's text; the pointer is good until
// Code_FreeVariableNames.
const char* Code_VariableName(int32_t id) {
    if (id < VARIABLE_ID_USER_BASE) return BuiltinVariable_Name(id);
    size_t index = static_cast<size_t>(id - VARIABLE_ID_USER_BASE);
    if (index >= variable_names.size()) return "<unknown variable>";
    return variable_names[index] ? variable_names[index] : "";
}

int32_t Code_VariableNameCount() { return static_cast<int32_t>(variable_names.size()); }

void Code_FreeVariableNames() {
    for (char* name : variable_names) Memory_Free(name);
    variable_names.clear();
    variable_index.clear();
}
