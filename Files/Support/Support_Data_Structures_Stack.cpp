/*
 * Pushes copies onto a growing array and pops by lowering the count, leaving the popped value in
 * its slot for the caller to read.
 */
#include "Files/Support/Support_Data_Structures_Stack.h"

#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

CDS_Stack::~CDS_Stack() {
    Clear();
    Memory_Free(entries);
}

void CDS_Stack::Push(const ScriptValue* value) {
    if (count >= capacity) {
        capacity = count + 16;
        DS_GrowEntries(&entries, capacity);
    }
    Value_Copy(&entries[count], value);
    count++;
}

ScriptValue* CDS_Stack::Pop() {
    if (count == 0) return nullptr;
    count--;
    return &entries[count];
}

ScriptValue* CDS_Stack::Top() { return count == 0 ? nullptr : &entries[count - 1]; }

void CDS_Stack::Clear() {
    // Popped slots above the count still hold values, so the whole capacity is released.
    for (int32_t i = 0; i < capacity; i++) DS_ReleaseEntry(&entries[i]);
    count = 0;
    capacity = 0;
}

void CDS_Stack::Assign(const CDS_Stack* other) {
    if (other == this) return;
    // The old slots are released before the other's are copied in, popped ones included.
    Clear();
    if (!other) return;
    DS_GrowEntries(&entries, other->capacity);
    for (int32_t i = 0; i < other->capacity; i++) Value_Copy(&entries[i], &other->entries[i]);
    count = other->count;
    capacity = other->capacity;
}
