// A small world of objects, instances and a room for tests that run
// compiled-code routines, built directly from the runner's records.
#pragma once

#include <string>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"

// The object table, slot counts, globals, instance hash and Run_Room that it fills are global, so
// only one world should exist at a time.
class RuntimeWorld {
public:
    // The slot counts are set before the globals are initialised and before instances open their
    // stores. Passing 0 slots makes AddInstance give each instance a variable list instead.
    explicit RuntimeWorld(int32_t instance_slots = 8) {
        Object_InitTable();
        Variable_SetSlotCounts(instance_slots, 4);
        Variable_InitGlobals();
        Run_Room = &room;
    }

    ~RuntimeWorld() {
        room.active = InstanceList{};  // the instances are freed here, not by the room
        for (CObjectInstance* instance : instances) {
            InstanceSlots_Release(&instance->slots);
            delete instance->variables;
            delete instance;
        }
        // The hash and the pending lists can still point to the instances just deleted, so they
        // are emptied before another world can look through them.
        InstanceHash_Clear();
        Pending_ObjectChanges.Free();
        Pending_DepthChanges.Free();
        Pending_Activations.Free();
        Object_FreeAll();
        Run_Room = nullptr;
        Variable_FreeAll();
        Variable_SetSlotCounts(0, 0);
    }

    // Parents are linked again after each insert, so a child can be used as soon as it is added.
    CObjectDef* AddObject(int32_t index, const char* name, int32_t parent = -1) {
        auto* object = new CObjectDef();
        object->index = index;
        object->name = String_Duplicate(name);
        object->parentIndex = parent;
        Object_Insert(object);
        Object_LinkParents();
        return object;
    }

    // The object must already be added, as it is looked up here. Ids count up from
    // INSTANCE_ID_FIRST in order of creation. The instance joins its object's list, the id hash
    // and the room's active list, which serve the different kinds of target.
    CObjectInstance* AddInstance(int32_t object_index) {
        auto* instance = new CObjectInstance();
        instance->id = INSTANCE_ID_FIRST + static_cast<int32_t>(instances.size());
        instance->objectIndex = object_index;
        instance->object = Object_Get(object_index);
        if (Variable_InstanceSlotCount > 0) {
            InstanceSlots_Open(&instance->slots, object_index);
        } else {
            instance->variables = new CVariableList();
        }
        CObjectDef_AddInstance(instance->object, instance);
        InstanceHash_Add(instance);
        room.active.Append(instance);
        instances.push_back(instance);
        return instance;
    }

    CRoom room;
    std::vector<CObjectInstance*> instances;
};

inline ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

// The text is a fresh copy that the caller owns and releases with Value_Free.
inline ScriptValue Text(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = String_Duplicate(text);
    return value;
}
