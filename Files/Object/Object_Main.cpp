#include "Files/Object/Object_Main.h"

#include <cstring>

#include "Files/Code/Code_Class.h"
#include "Files/Object/Object_Class.h"
#include "Platform/Hash.h"
#include "Platform/MemoryManager.h"

int32_t Object_Count = 0;

namespace {
CHash<CObjectDef> object_table;

// Walks the parent chain by index, as the parent pointers may not be linked
// yet; stops at an index that names no object. Chains never loop: a parent
// assignment that would make a cycle is refused where parents are set.
template <typename Visit>
void ForEachAncestor(const CObjectDef* object, Visit visit) {
    int32_t guard = Object_Count + 1;
    for (int32_t index = object->parentIndex; index >= 0 && guard-- > 0;) {
        CObjectDef* parent = Object_Get(index);
        if (!parent) return;
        visit(parent);
        index = parent->parentIndex;
    }
}
}  // namespace

CEvent::~CEvent() { delete code; }

CObjectDef::~CObjectDef() {
    Memory_Free(name);
    Memory_Free(shapePoints);
    for (ObjectEventSlot& slot : events) {
        for (int32_t i = 0; i < slot.count; i++) delete slot.events[i];
        Memory_Free(slot.events);
    }
    instances.Clear();
    instancesRecursive.Clear();
}

void Object_InitTable() {
    Object_FreeAll();
}

void Object_FreeAll() {
    object_table.ForEach([](int32_t, CObjectDef* object) { delete object; });
    object_table.Clear();
    Object_Count = 0;
}

void Object_Insert(CObjectDef* object) {
    object_table.Insert(object->index, object);
    if (object->index >= Object_Count) Object_Count = object->index + 1;
}

CObjectDef* Object_Get(int32_t index) { return object_table.Find(index); }

bool Object_Exists(int32_t index) { return Object_Get(index) != nullptr; }

const char* Object_GetName(int32_t index) {
    const CObjectDef* object = Object_Get(index);
    return object && object->name ? object->name : "<undefined>";
}

int32_t Object_Find(const char* name) {
    if (!name) return -1;
    int32_t found = -1;
    object_table.ForEach([&](int32_t index, CObjectDef* object) {
        if (found < 0 && object->name && std::strcmp(object->name, name) == 0) found = index;
    });
    return found;
}

bool Object_IsChildOf(const CObjectDef* object, int32_t ancestor_index) {
    bool found = false;
    ForEachAncestor(object, [&](CObjectDef* parent) { found = found || parent->index == ancestor_index; });
    return found;
}

void Object_LinkParents() {
    object_table.ForEach([](int32_t, CObjectDef* object) {
        if (object->parentIndex >= 0 && object->parentIndex < 100000) {
            if (CObjectDef* parent = Object_Get(object->parentIndex)) object->parent = parent;
        }
    });
}

void CObjectDef_AddInstance(CObjectDef* object, CObjectInstance* instance) {
    if (!object) return;
    object->instances.Add(instance);
    object->instancesRecursive.Add(instance);
    ForEachAncestor(object, [&](CObjectDef* parent) { parent->instancesRecursive.Add(instance); });
}

void CObjectDef_RemoveInstance(CObjectDef* object, CObjectInstance* instance) {
    if (!object) return;
    object->instances.Remove(instance);
    object->instancesRecursive.Remove(instance);
    ForEachAncestor(object, [&](CObjectDef* parent) { parent->instancesRecursive.Remove(instance); });
}
