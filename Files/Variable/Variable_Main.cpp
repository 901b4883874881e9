/*
 * Reads, writes and lists the game's variables. On an instance, an id below the built-in limit
 * goes to a getter or setter; other ids go to the slot that bears the name, or to the variable
 * list when there is no such slot. Globals are looked up the same way, slot first and then list,
 * while the Slot_ functions take a slot number and skip the names. Targets and object indexes are
 * first turned into instances: a read stops at the first one found, a write goes on to the rest.
 * Slot counts must be set before slot names, because setting the counts empties both name tables.
 */
#include "Files/Variable/Variable_Main.h"

#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Names.h"
#include "Files/Variable/Variable_Report.h"
#include "Platform/MemoryManager.h"

namespace {

// The loop relies on the count the array was made with, so this must run before
// Variable_GlobalSlotCount changes; otherwise some slots would lose their values unfreed.
void FreeGlobalSlots() {
    for (int32_t i = 0; i < Variable_GlobalSlotCount && GlobalSlots; i++) Value_Free(&GlobalSlots[i]);
    Memory_Free(GlobalSlots);
    GlobalSlots = nullptr;
}

bool IsUserVariable(int32_t id) { return id >= BUILTIN_VARIABLE_ID_LIMIT; }

// The names of the slots (by slot) and the slots of the names (by variable
// id from the user base on).
struct SlotNames {
    std::vector<int32_t> ids;
    std::vector<int32_t> slots;

    // Rebuilds both directions of the mapping. Ids below VARIABLE_ID_USER_BASE, such as the -1 of
    // a nameless slot, get no reverse entry. With {100002, -1, 100000} the reverse table becomes
    // {2, -1, 0}: id 100000 lives in slot 2, 100001 in none and 100002 in slot 0. If an id occurs
    // twice, the later slot wins.
    void Set(const std::vector<int32_t>& slot_ids) {
        ids = slot_ids;
        slots.clear();
        for (size_t slot = 0; slot < ids.size(); slot++) {
            int32_t id = ids[slot];
            if (id < VARIABLE_ID_USER_BASE) continue;
            size_t at = static_cast<size_t>(id - VARIABLE_ID_USER_BASE);
            if (at >= slots.size()) slots.resize(at + 1, -1);
            slots[at] = static_cast<int32_t>(slot);
        }
    }
    int32_t Id(int32_t slot) const {
        return slot >= 0 && static_cast<size_t>(slot) < ids.size() ? ids[static_cast<size_t>(slot)] : -1;
    }
    int32_t Slot(int32_t id) const {
        if (id < VARIABLE_ID_USER_BASE) return -1;
        size_t at = static_cast<size_t>(id - VARIABLE_ID_USER_BASE);
        return at < slots.size() ? slots[at] : -1;
    }
};
SlotNames instance_slot_names, global_slot_names;

// The slot that holds a named variable of an instance, or null when the
// name has none (or the instance keeps a variable list instead).
ScriptValue* NamedSlot(CObjectInstance* instance, int32_t id) {
    int32_t slot = instance_slot_names.Slot(id);
    // The name table may be longer than the slot count, so the slot is checked against the count
    // as well. At makes room for an untouched slot, so even a read by name touches it.
    if (slot < 0 || slot >= Variable_InstanceSlotCount) return nullptr;
    return instance->slots.At(slot);
}

ScriptValue* NamedGlobalSlot(int32_t id) {
    int32_t slot = global_slot_names.Slot(id);
    if (slot < 0 || !GlobalSlots || slot >= Variable_GlobalSlotCount) return nullptr;
    return &GlobalSlots[slot];
}

// Collects pointers to the entries' own values, not copies, so the result is good only as long as
// the entries live.
void AppendList(const CVariableList* list, std::vector<NamedVariable>* out) {
    if (!list) return;
    for (const VariableEntry* bucket : list->buckets) {
        for (const VariableEntry* entry = bucket; entry; entry = entry->nextInBucket) {
            out->push_back({entry->id, &entry->value});
        }
    }
}

// The slot of an instance, or null when the instance has none of that number.
ScriptValue* SlotOf(CObjectInstance* instance, int32_t slot) {
    if (slot < 0 || slot >= Variable_InstanceSlotCount) return nullptr;
    return instance->slots.At(slot);
}

// False when the id has no entry or the entry has no getter; otherwise the getter's own answer.
bool GetBuiltin(CObjectInstance* instance, int32_t id, int32_t array_index, ScriptValue* out) {
    const BuiltinVariableEntry* entry = BuiltinVariable_Get(id);
    return entry && entry->getter && entry->getter(instance, array_index, out);
}

bool GetListVariable(CObjectInstance* instance, int32_t id, int32_t array_index, ScriptValue* out) {
    if (ScriptValue* slot = NamedSlot(instance, id)) {
        // The flag is lowered before the access, so a flag left over from an earlier one cannot be
        // taken for this one's.
        ArrayErrorInfo.flag = false;
        return Value_GetElement(out, slot, array_index);
    }
    if (!instance->variables) {
        CVariableList empty;
        return empty.Get(id, array_index, out);  // reads as a variable never set
    }
    return instance->variables->Get(id, array_index, out);
}

// The first live instance an object index names: its instances (and its
// descendants'), then instances changed into it during this stage, then, for
// reads, instances whose activation flipped during this stage.
CObjectInstance* FirstOfObject(int32_t object_index, bool include_activations) {
    if (CObjectDef* object = Object_Get(object_index)) {
        for (auto* node = object->instancesRecursive.head; node; node = node->next) {
            if (node->item->IsLive()) return node->item;
        }
    }
    for (int32_t i = 0; i < Pending_ObjectChanges.count; i++) {
        CObjectInstance* instance = Pending_ObjectChanges.items[i];
        // The pending list can hold changes to different objects, so the instance's present
        // objectIndex decides whether it belongs here.
        if (instance->IsLive() && instance->objectIndex == object_index) return instance;
    }
    if (include_activations) {
        for (int32_t i = 0; i < Pending_Activations.count; i++) {
            CObjectInstance* instance = Pending_Activations.items[i];
            if (instance->IsLive() && instance->objectIndex == object_index) return instance;
        }
    }
    return nullptr;
}

CObjectInstance* FirstOfRoom() {
    if (!Run_Room) return nullptr;
    for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
        if (instance->IsLive()) return instance;
    }
    return nullptr;
}

// The instance a read by target goes to, or null when the target names none.
CObjectInstance* ReadTarget(int32_t target) {
    // TARGET_ALL is itself negative (-3), so it has to be tested before the line that turns away
    // the other negative targets.
    if (target == TARGET_ALL) return FirstOfRoom();
    if (target < 0) return nullptr;
    // Numbers from INSTANCE_ID_FIRST up are instance ids, and smaller ones from 0 are object
    // indexes. An id reaches its instance without an IsLive test; only deletion rules it out.
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        return instance && !instance->deleted ? instance : nullptr;
    }
    return FirstOfObject(target, true);
}

// Calls `write` on every instance a write by target reaches; answers false
// only for a target that can name nothing.
template <typename Write>
bool ForEachWriteTarget(int32_t target, Write write) {
    if (target == TARGET_ALL) {
        if (Run_Room) {
            for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
                if (instance->IsLive()) write(instance);
            }
        }
        // A target that could name instances counts as a success even when there was none to write
        // to.
        return true;
    }
    if (target < 0) return false;
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        if (instance && !instance->deleted) write(instance);
        return true;
    }
    if (CObjectDef* object = Object_Get(target)) {
        for (auto* node = object->instancesRecursive.head; node; node = node->next) {
            if (node->item->IsLive()) write(node->item);
        }
    }
    // Writes look at pending object changes but, unlike the reads of FirstOfObject, not at pending
    // activations.
    for (int32_t i = 0; i < Pending_ObjectChanges.count; i++) {
        CObjectInstance* instance = Pending_ObjectChanges.items[i];
        if (instance->IsLive() && instance->objectIndex == target) write(instance);
    }
    return true;
}

}  // namespace

void Variable_SetSlotCounts(int32_t instance_slots, int32_t global_slots) {
    // Comes first because freeing the slots needs the old global count, which is replaced below.
    FreeGlobalSlots();
    // A layout's table is sized by the instance slot count at the time it is made, so a different
    // count needs new layouts. Instances that already hold one keep it until they release it.
    if (instance_slots != Variable_InstanceSlotCount) SlotLayouts_Reset();
    Variable_InstanceSlotCount = instance_slots > 0 ? instance_slots : 0;
    Variable_GlobalSlotCount = global_slots > 0 ? global_slots : 0;
    if (Variable_GlobalSlotCount > 0) {
        GlobalSlots = static_cast<ScriptValue*>(MEMORY_ALLOC(sizeof(ScriptValue) * Variable_GlobalSlotCount));
    }
    // The old names belong to the old slot numbers. Until Variable_SetSlotNames runs again, access
    // by id finds no slot and falls through to the variable lists.
    instance_slot_names.Set({});
    global_slot_names.Set({});
}

void Variable_SetSlotNames(const std::vector<int32_t>& instance_ids, const std::vector<int32_t>& global_ids) {
    instance_slot_names.Set(instance_ids);
    global_slot_names.Set(global_ids);
}

int32_t Variable_InstanceSlotName(int32_t slot) {
    // Id turns away negative slots itself; the upper bound is checked here because the name table
    // is not cut to the slot count.
    return slot < Variable_InstanceSlotCount ? instance_slot_names.Id(slot) : -1;
}

int32_t Variable_GlobalSlotName(int32_t slot) {
    return slot < Variable_GlobalSlotCount ? global_slot_names.Id(slot) : -1;
}

// The values are pointers into the live storage, so the list should be used before variables are
// freed or the slot counts change.
std::vector<NamedVariable> Variable_Named(const CObjectInstance* instance) {
    std::vector<NamedVariable> named;
    if (instance) {
        for (int32_t slot = 0; instance->slots && slot < Variable_InstanceSlotCount; slot++) {
            int32_t id = Variable_InstanceSlotName(slot);
            // Peek makes no room for an untouched slot, so listing an instance does not grow it;
            // such a slot shows the shared zero.
            if (id >= 0) named.push_back({id, instance->slots.Peek(slot)});
        }
    } else {
        for (int32_t slot = 0; GlobalSlots && slot < Variable_GlobalSlotCount; slot++) {
            int32_t id = Variable_GlobalSlotName(slot);
            if (id >= 0) named.push_back({id, &GlobalSlots[slot]});
        }
    }
    AppendList(instance ? instance->variables : Variable_GlobalList, &named);
    return named;
}

bool Variable_GetOnInstance(CObjectInstance* instance, int32_t id, int32_t array_index, ScriptValue* out) {
    if (!IsUserVariable(id)) return GetBuiltin(instance, id, array_index, out);
    return GetListVariable(instance, id, array_index, out);
}

// False means the built-in id is unknown or not settable, or that its setter answered false. For
// the game's own variables the answer is true.
bool Variable_SetOnInstance(CObjectInstance* instance, int32_t id, int32_t array_index, const ScriptValue* value) {
    if (!IsUserVariable(id)) {
        const BuiltinVariableEntry* entry = BuiltinVariable_Get(id);
        if (!entry || !entry->settable) return false;
        return entry->setter(instance, array_index, value);
    }
    if (ScriptValue* slot = NamedSlot(instance, id)) {
        ArrayErrorInfo.flag = false;
        Value_SetElement(slot, value, array_index);
    } else if (instance->variables) {
        instance->variables->Set(id, array_index, value);
    }
    return true;
}

bool Variable_GetOnInstanceId(int32_t instance_id, int32_t id, int32_t array_index, ScriptValue* out) {
    CObjectInstance* instance = Instance_Get(instance_id);
    if (!instance || instance->deleted) return false;
    return Variable_GetOnInstance(instance, id, array_index, out);
}

// True says only that the instance was found. When it has no slot of that number, out keeps what
// the caller put there, so the caller should fill it beforehand.
bool Slot_GetOnInstanceId(int32_t instance_id, int32_t slot, int32_t array_index, ScriptValue* out) {
    CObjectInstance* instance = Instance_Get(instance_id);
    if (!instance || instance->deleted) return false;
    if (ScriptValue* value = SlotOf(instance, slot)) Value_GetElement(out, value, array_index);
    return true;
}

bool Variable_GetOnObject(int32_t object_index, int32_t id, int32_t array_index, ScriptValue* out) {
    CObjectInstance* instance = FirstOfObject(object_index, true);
    return instance && Variable_GetOnInstance(instance, id, array_index, out);
}

// Answers as Slot_GetOnInstanceId does: false without a live instance, and true with out untouched
// when the slot does not exist.
bool Slot_GetOnObject(int32_t object_index, int32_t slot, int32_t array_index, ScriptValue* out) {
    CObjectInstance* instance = FirstOfObject(object_index, true);
    if (!instance) return false;
    if (ScriptValue* value = SlotOf(instance, slot)) Value_GetElement(out, value, array_index);
    return true;
}

bool Variable_GetByTarget(int32_t target, int32_t id, int32_t array_index, ScriptValue* out) {
    CObjectInstance* instance = ReadTarget(target);
    return instance && Variable_GetOnInstance(instance, id, array_index, out);
}

bool Slot_GetByTarget(int32_t target, int32_t slot, int32_t array_index, ScriptValue* out) {
    CObjectInstance* instance = ReadTarget(target);
    if (!instance) return false;
    if (ScriptValue* value = SlotOf(instance, slot)) Value_GetElement(out, value, array_index);
    return true;
}

bool Variable_SetByTarget(int32_t target, int32_t id, int32_t array_index, const ScriptValue* value) {
    // Holds the answer of the last instance written. It starts true so that a target with no
    // instances succeeds; with two instances whose setters answer false and then true, the result
    // is true.
    bool last = true;
    if (!ForEachWriteTarget(target, [&](CObjectInstance* instance) {
            last = Variable_SetOnInstance(instance, id, array_index, value);
        })) {
        return false;
    }
    return last;
}

// An instance without the slot is passed over and does not change the answer, which is false only
// for a target that can name nothing.
bool Slot_SetByTarget(int32_t target, int32_t slot, int32_t array_index, const ScriptValue* value) {
    return ForEachWriteTarget(target, [&](CObjectInstance* instance) {
        if (ScriptValue* stored = SlotOf(instance, slot)) Value_SetElement(stored, value, array_index);
    });
}

bool Variable_GetGlobal(int32_t id, int32_t array_index, ScriptValue* out) {
    if (ScriptValue* slot = NamedGlobalSlot(id)) {
        ArrayErrorInfo.flag = false;
        return Value_GetElement(out, slot, array_index);
    }
    // The list is made on first use. Variable_InitGlobals renews the declared-global flags at the
    // same time.
    if (!Variable_GlobalList) Variable_InitGlobals();
    return Variable_GlobalList->Get(id, array_index, out);
}

// Takes the same path as Variable_GetGlobal, so a value written under an id is found again there
// as long as the slot names stay the same.
void Variable_SetGlobal(int32_t id, int32_t array_index, const ScriptValue* value) {
    if (ScriptValue* slot = NamedGlobalSlot(id)) {
        ArrayErrorInfo.flag = false;
        Value_SetElement(slot, value, array_index);
        return;
    }
    if (!Variable_GlobalList) Variable_InitGlobals();
    Variable_GlobalList->Set(id, array_index, value);
}

void Variable_FreeAll() {
    BuiltinVariable_Clear();
    delete Variable_GlobalList;
    // Null makes the next global access by id that finds no slot build a new list instead of using
    // the deleted one.
    Variable_GlobalList = nullptr;
    ByteArray_SetLength(&Variable_DeclaredGlobals, 0);
    FreeGlobalSlots();
    // Zeroed only after FreeGlobalSlots, whose loop would otherwise visit no slot and leave the
    // values unfreed.
    Variable_GlobalSlotCount = 0;
}

void Variable_DumpForReport(tagIConsole* console) {
    const std::string rule(92, '-');
    // Prints one list under its title and skips a missing or empty one. Only variable lists are
    // passed in, so values kept in slots do not appear in the report.
    auto dump = [&](const CVariableList* list, const char* title) {
        if (!list || list->count < 1) return;
        console->Output("%s\n", rule.c_str());
        console->Output("%s", title);
        list->Print(console);
    };
    // Outside the interpreter there is no current frame, and only the globals are printed.
    if (const VMFrame* frame = VM_CurrentFrame) {
        dump(frame->locals, "Local Variables : \n");
        if (frame->self) dump(frame->self->variables, "Self Variables : \n");
    }
    dump(Variable_GlobalList, "Global Variables : \n");
}
