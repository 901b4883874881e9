#include "Files/Object/Instance_Main.h"

#include "Files/Object/Instance_Class.h"
#include "Platform/Hash.h"
#include "Platform/MemoryManager.h"

PendingList Pending_ObjectChanges;
PendingList Pending_DepthChanges;
PendingList Pending_Activations;
uint64_t EventStage_Counter = 0;

namespace {
CHash<CObjectInstance> instance_hash;
}

bool PendingList::Contains(const CObjectInstance* instance) const {
    for (int32_t i = 0; i < count; i++) {
        if (items[i] == instance) return true;
    }
    return false;
}

void PendingList::AddUnique(CObjectInstance* instance) {
    if (Contains(instance)) return;
    if (count == capacity) {
        capacity = capacity ? capacity * 2 : 32;
        MEMORY_REALLOC_PTR(&items, sizeof(CObjectInstance*) * capacity);
    }
    items[count++] = instance;
}

void PendingList::Free() {
    Memory_Free(items);
    items = nullptr;
    count = capacity = 0;
}

CObjectInstance* Instance_Get(int32_t id) { return instance_hash.Find(id); }

void InstanceHash_Add(CObjectInstance* instance) { instance_hash.Insert(instance->id, instance); }

void InstanceHash_Remove(CObjectInstance* instance) {
    // Only the node of this very instance goes, even if an id were entered twice.
    CObjectInstance* removed = instance_hash.Remove(instance->id);
    if (removed && removed != instance) instance_hash.Insert(removed->id, removed);
}

void InstanceHash_Clear() { instance_hash.Clear(); }

int32_t InstanceHash_Count() { return instance_hash.count; }
