/*
 * Holds values and priorities in two parallel arrays, where one index names a pair. Nothing is
 * sorted: adding appends, and FindBest scans for the lowest or highest priority on each request.
 * Removal fills the gap from the end, so both arrays must change together to keep the pairs
 * matched. Clear gives up the storage as well, and Assign starts from that empty state.
 */
#include "Files/Support/Support_Data_Structures_Priority.h"

#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

CDS_Priority::~CDS_Priority() { Clear(); }

void CDS_Priority::Add(const ScriptValue* value, const ScriptValue* priority) {
    if (count >= valueCapacity) {
        valueCapacity = priorityCapacity = count + 16;
        DS_GrowEntries(&values, valueCapacity);
        DS_GrowEntries(&priorities, priorityCapacity);
    }
    Value_Copy(&values[count], value);
    Value_Copy(&priorities[count], priority);
    count++;
}

int32_t CDS_Priority::FindValue(const ScriptValue* value) const {
    for (int32_t i = 0; i < count; i++) {
        if (DS_CompareValues(&values[i], value) == 0) return i;
    }
    return -1;
}

void CDS_Priority::ChangePriority(const ScriptValue* value, const ScriptValue* priority) {
    int32_t i = FindValue(value);
    if (i < 0) return;
    // Only the priority changes; the pair keeps its position, which matters for ties.
    DS_ReleaseEntry(&priorities[i]);
    Value_Copy(&priorities[i], priority);
}

ScriptValue* CDS_Priority::FindPriority(const ScriptValue* value) {
    int32_t i = FindValue(value);
    return i < 0 ? nullptr : &priorities[i];
}

void CDS_Priority::RemoveAt(int32_t position) {
    DS_ReleaseEntry(&values[position]);
    DS_ReleaseEntry(&priorities[position]);
    int32_t last = count - 1;
    if (position != last) {
        // The last pair moves bytewise into the gap, and its old slots are blanked so that no text
        // has two owners when Clear releases the full capacity. Removing position 1 from A, B, C,
        // D leaves A, D, C.
        values[position] = values[last];
        priorities[position] = priorities[last];
        values[last] = ScriptValue{};
        priorities[last] = ScriptValue{};
    }
    count--;
}

void CDS_Priority::DeleteValue(const ScriptValue* value) {
    int32_t i = FindValue(value);
    if (i >= 0) RemoveAt(i);
}

int32_t CDS_Priority::FindBest(int32_t sign) const {
    if (count == 0) return -1;
    int32_t best = 0;
    for (int32_t i = 1; i < count; i++) {
        // The sign flips the comparison, and the strict test keeps the earlier of equals. For
        // priorities 5, 2, 2, 7, sign -1 gives position 1 and sign 1 gives position 3.
        if (DS_CompareValues(&priorities[i], &priorities[best]) * sign > 0) best = i;
    }
    return best;
}

void CDS_Priority::DeleteMin(ScriptValue* out) {
    *out = ScriptValue{};
    int32_t best = FindBest(-1);
    if (best < 0) return;
    // The copy must come first, because RemoveAt releases the stored value.
    Value_Copy(out, &values[best]);
    RemoveAt(best);
}

void CDS_Priority::DeleteMax(ScriptValue* out) {
    *out = ScriptValue{};
    int32_t best = FindBest(1);
    if (best < 0) return;
    Value_Copy(out, &values[best]);
    RemoveAt(best);
}

ScriptValue* CDS_Priority::FindMin() {
    int32_t best = FindBest(-1);
    return best < 0 ? nullptr : &values[best];
}

ScriptValue* CDS_Priority::FindMax() {
    int32_t best = FindBest(1);
    return best < 0 ? nullptr : &values[best];
}

void CDS_Priority::Clear() {
    // Runs over the capacity, not the count, so slots beyond the last pair must hold something
    // releasable.
    for (int32_t i = 0; i < valueCapacity; i++) DS_ReleaseEntry(&values[i]);
    for (int32_t i = 0; i < priorityCapacity; i++) DS_ReleaseEntry(&priorities[i]);
    Memory_Free(values);
    Memory_Free(priorities);
    // Null pointers and zero capacities let the queue be filled again, and make the destructor's
    // later Clear find nothing.
    values = priorities = nullptr;
    count = valueCapacity = priorityCapacity = 0;
}

void CDS_Priority::Assign(const CDS_Priority* other) {
    if (other == this) return;
    Clear();
    if (!other) return;
    valueCapacity = other->valueCapacity;
    priorityCapacity = other->priorityCapacity;
    DS_GrowEntries(&values, valueCapacity);
    DS_GrowEntries(&priorities, priorityCapacity);
    for (int32_t i = 0; i < other->count; i++) {
        Value_Copy(&values[i], &other->values[i]);
        Value_Copy(&priorities[i], &other->priorities[i]);
    }
    count = other->count;
}
