// The lists of an object's live instances: its own instances, and those of
// the object and of every object below it. Each place in a list also stands
// in a chain kept by its instance, so finding and leaving the place walks
// the instance's few places rather than the list; places come from a pool,
// so instances that come and go cost the heap nothing for them. A list
// numbers its places in the order they were added (the order of the list)
// and counts its live instances and those that no room's spatial index
// holds. Every change of a list, or of which of its instances are live,
// gives it a new stamp, so a walk that stopped somewhere in a list can tell
// whether it may go on from there.
#pragma once

#include <cstdint>

class CObjectInstance;
struct InstanceRefList;

// The last stamp handed out; stamps only grow and none is 0.
extern uint64_t InstanceLists_LastStamp;
inline uint64_t InstanceLists_NewStamp() { return ++InstanceLists_LastStamp; }

struct InstanceListNode {
    InstanceListNode* next;      // along the list, head to tail
    CObjectInstance* item;
    InstanceListNode* previous;  // along the list
    InstanceRefList* list;
    InstanceListNode* nextPlace;  // the instance's next place (in any list)
    uint64_t order;               // grows from head to tail
};

struct InstanceRefList {
    InstanceRefList() = default;
    InstanceRefList(const InstanceRefList&) = delete;
    InstanceRefList& operator=(const InstanceRefList&) = delete;

    InstanceListNode* head = nullptr;
    InstanceListNode* tail = nullptr;
    int32_t count = 0;
    int32_t live = 0;       // places of instances neither destroyed nor deactivated
    int32_t unindexed = 0;  // places of instances no room's spatial index holds
    uint64_t nextOrder = 1;
    uint64_t stamp = 0;  // renewed by every change of the places or of their instances' liveness

    // Appends a place for the instance.
    void Add(CObjectInstance* item);
    // Removes the instance's first place; false when it has none here.
    bool Remove(const CObjectInstance* item);
    bool Contains(const CObjectInstance* item) const { return Find(item) != nullptr; }
    // The instance's first place in this list, or null.
    const InstanceListNode* Find(const CObjectInstance* item) const;
    // Drops every place without touching the instances (the lists are going
    // away with their object).
    void Clear();
};
