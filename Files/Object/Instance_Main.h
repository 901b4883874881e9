// Instances as a whole: the id hash, the pending lists applied after each
// event stage, and the event-stage counter.
#pragma once

#include <cstdint>

class CObjectInstance;

// A list of instance pointers in which an instance stands at most once.
struct PendingList {
    CObjectInstance** items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    void AddUnique(CObjectInstance* instance);
    bool Contains(const CObjectInstance* instance) const;
    void Clear() { count = 0; }
    void Free();
};

extern PendingList Pending_ObjectChanges;
extern PendingList Pending_DepthChanges;
extern PendingList Pending_Activations;

// Advanced when an event stage begins; an instance created after that does
// not receive the stage's event.
extern uint64_t EventStage_Counter;

// The instance of an id (active or deactivated, in the current room), or null.
CObjectInstance* Instance_Get(int32_t id);
void InstanceHash_Add(CObjectInstance* instance);
void InstanceHash_Remove(CObjectInstance* instance);
void InstanceHash_Clear();
int32_t InstanceHash_Count();
