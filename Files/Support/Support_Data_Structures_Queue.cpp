#include "Files/Support/Support_Data_Structures_Queue.h"

#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

CDS_Queue::~CDS_Queue() {
    Clear();
    Memory_Free(slots);
}

void CDS_Queue::Enqueue(const ScriptValue* value) {
    if (tail >= capacity) {
        capacity = tail + 16;
        DS_GrowEntries(&slots, capacity);
    }
    Value_Copy(&slots[tail], value);
    tail++;
}

ScriptValue* CDS_Queue::Dequeue() {
    if (head == tail) return nullptr;
    ScriptValue* first = &slots[head];
    head++;
    if (head > 16 && head > tail / 2) {
        // Slots at or above the new tail keep what they held, so the entry
        // being handed back (at the old head, at or above the new tail) stays.
        for (int32_t i = head; i < tail; i++) Value_Copy(&slots[i - head], &slots[i]);
        tail -= head;
        head = 0;
    }
    return first;
}

ScriptValue* CDS_Queue::Head() { return head == tail ? nullptr : &slots[head]; }

ScriptValue* CDS_Queue::Tail() { return head == tail ? nullptr : &slots[tail - 1]; }

void CDS_Queue::Clear() {
    for (int32_t i = 0; i < capacity; i++) DS_ReleaseEntry(&slots[i]);
    head = tail = 0;
    capacity = 0;
}

void CDS_Queue::Assign(const CDS_Queue* other) {
    if (other == this) return;
    Clear();
    if (!other) return;
    DS_GrowEntries(&slots, other->capacity);
    for (int32_t i = 0; i < other->capacity; i++) Value_Copy(&slots[i], &other->slots[i]);
    tail = other->tail;
    head = other->head;
    capacity = other->capacity;
}
