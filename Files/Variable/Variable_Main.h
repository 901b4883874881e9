// Where variables live and the routes to them: built-in variables through
// their getters and setters, the game's own variables in per-instance slot
// arrays (or variable lists where the game declares no slots), the global
// slots and the global variable list, and access by instance, instance id,
// object and target.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Variable/Value.h"
#include "Files/Variable/Variable_Globals.h"

class CObjectInstance;
class CVariableList;
class IBuffer;


// Sets the slot counts and makes a fresh zeroed global slot array; the
// slots have no names until Variable_SetSlotNames gives them theirs.
void Variable_SetSlotCounts(int32_t instance_slots, int32_t global_slots);

// The variable id (Code_VariableName) of the name that owns each instance
// slot and each global slot, as the game-code interface numbers them when
// the game data is loaded; -1 for a slot without a name. With them the
// interpreter's code (watches, texts run as code) reaches the compiled
// game's variables by name, and the debugger shows them.
void Variable_SetSlotNames(const std::vector<int32_t>& instance_ids, const std::vector<int32_t>& global_ids);
int32_t Variable_InstanceSlotName(int32_t slot);
int32_t Variable_GlobalSlotName(int32_t slot);

// One of the game's own variables as the debugger lists it.
struct NamedVariable {
    int32_t id;
    const ScriptValue* value;
};
// The game's own variables of an instance: its named slots in slot order,
// then its variable list bucket by bucket. With a null instance the
// globals: the named global slots, then the global variable list.
std::vector<NamedVariable> Variable_Named(const CObjectInstance* instance);


bool Variable_GetOnInstance(CObjectInstance* instance, int32_t id, int32_t array_index, ScriptValue* out);
bool Variable_SetOnInstance(CObjectInstance* instance, int32_t id, int32_t array_index, const ScriptValue* value);
bool Variable_GetOnInstanceId(int32_t instance_id, int32_t id, int32_t array_index, ScriptValue* out);
bool Slot_GetOnInstanceId(int32_t instance_id, int32_t slot, int32_t array_index, ScriptValue* out);
bool Variable_GetOnObject(int32_t object_index, int32_t id, int32_t array_index, ScriptValue* out);
bool Slot_GetOnObject(int32_t object_index, int32_t slot, int32_t array_index, ScriptValue* out);

// The compiled code's routes to other instances' variables; the array index
// is -1 for a whole value. Reads take the first live instance the target
// names; writes reach every one.
bool Variable_GetByTarget(int32_t target, int32_t id, int32_t array_index, ScriptValue* out);
bool Variable_SetByTarget(int32_t target, int32_t id, int32_t array_index, const ScriptValue* value);
bool Slot_GetByTarget(int32_t target, int32_t slot, int32_t array_index, ScriptValue* out);
bool Slot_SetByTarget(int32_t target, int32_t slot, int32_t array_index, const ScriptValue* value);

bool Variable_GetGlobal(int32_t id, int32_t array_index, ScriptValue* out);
void Variable_SetGlobal(int32_t id, int32_t array_index, const ScriptValue* value);
void Variable_FreeAll();
