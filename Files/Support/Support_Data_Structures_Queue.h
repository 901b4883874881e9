// CDS_Queue: a first-in first-out queue of owned entries held in slots
// head..tail-1. Dequeued slots keep their values until the queue compacts
// (when its dead front passes 16 slots and half of its used slots) or clears.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CDS_Queue {
public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    void Enqueue(const ScriptValue* value);
    // The first entry, now removed; null when empty. Valid until the queue
    // changes again (a compaction never overwrites it).
    ScriptValue* Dequeue();
    ScriptValue* Head();
    ScriptValue* Tail();
    int32_t Size() const { return tail - head; }
    bool Empty() const { return head == tail; }
    void Clear();
    // Becomes a copy of the other (tail, head, capacity, every slot); null
    // clears; the queue itself changes nothing.
    void Assign(const CDS_Queue* other);

    char* WriteToString() const;
    bool ReadFromString(const char* text);

    int32_t HeadIndex() const { return head; }
    int32_t TailIndex() const { return tail; }
    int32_t Capacity() const { return capacity; }
    const ScriptValue* Slot(int32_t i) const { return i >= 0 && i < capacity ? &slots[i] : nullptr; }

private:
    int32_t tail = 0;
    int32_t head = 0;
    int32_t capacity = 0;
    ScriptValue* slots = nullptr;
};
