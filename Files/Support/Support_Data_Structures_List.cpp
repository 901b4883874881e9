/*
 * Keeps script values in one growing array, as copies of what callers pass in. Entries are shifted
 * and swapped as plain bytes, so a text or array must have one owning slot at a time, and a slot
 * left over by a shift is blanked, not released. Clear also destroys what marked entries own,
 * while Assign goes through ReleaseAll, which does not. Both keep the storage, which the
 * destructor frees last.
 */
#include "Files/Support/Support_Data_Structures_List.h"

#include <cstring>
#include <utility>

#include "Files/Base/Random_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

CDS_List::~CDS_List() {
    Clear();
    Memory_Free(entries);
}

void CDS_List::Add(const ScriptValue* value) {
    if (count >= capacity) {
        // Grows by an eighth, but at least 16: 0 becomes 16, 160 becomes 180.
        int32_t step = capacity / 8 > 16 ? capacity / 8 : 16;
        capacity += step;
        DS_GrowEntries(&entries, capacity);
    }
    Value_Copy(&entries[count], value);
    count++;
}

void CDS_List::Insert(int32_t position, const ScriptValue* value) {
    if (position < 0 || position > count) return;
    if (count >= capacity) {
        capacity = count + 16;
        DS_GrowEntries(&entries, capacity);
    }
    // Entries move up whole; the slot at count holds no text or array.
    std::memmove(&entries[position + 1], &entries[position], sizeof(ScriptValue) * (count - position));
    // These bytes now belong to the entry at position + 1, so they are blanked without a release.
    entries[position] = ScriptValue{};
    Value_Copy(&entries[position], value);
    count++;
}

void CDS_List::Replace(int32_t position, const ScriptValue* value) {
    if (position < 0 || position >= count) return;
    // Releasing the entry first would destroy the source of the copy.
    if (&entries[position] == value) return;
    DS_ReleaseEntry(&entries[position]);
    Value_Copy(&entries[position], value);
}

void CDS_List::Delete(int32_t position) {
    if (position < 0 || position >= count) return;
    Value_Free(&entries[position]);
    std::memmove(&entries[position], &entries[position + 1], sizeof(ScriptValue) * (count - position - 1));
    entries[count - 1] = ScriptValue{};
    count--;
}

int32_t CDS_List::FindIndex(const ScriptValue* value) const {
    for (int32_t i = 0; i < count; i++) {
        if (DS_CompareValues(&entries[i], value) == 0) return i;
    }
    return -1;
}

ScriptValue* CDS_List::Get(int32_t position) {
    return position >= 0 && position < count ? &entries[position] : nullptr;
}

void CDS_List::Sort(bool ascending) {
    for (int32_t i = 1; i < count; i++) {
        for (int32_t j = i; j >= 1; j--) {
            bool greater = DS_CompareValues(&entries[j - 1], &entries[j]) > 0;
            // Descending, an equal pair does not break and is swapped: 2, 3, 1 becomes 3, 2, 1
            // after one swap.
            if (greater != ascending) break;
            std::swap(entries[j - 1], entries[j]);
        }
    }
}

void CDS_List::Shuffle() {
    // The product is 64-bit because count * 8 passes the int32_t range from 268435456 entries on.
    // An empty list draws nothing, so Random_Int never gets 0 here.
    for (int64_t round = 0; round < static_cast<int64_t>(count) * 8; round++) {
        int32_t i = Random_Int(count);
        int32_t j = Random_Int(count);
        std::swap(entries[i], entries[j]);
    }
}

void CDS_List::Clear() {
    clearing = true;
    for (int32_t i = 0; i < count; i++) {
        DS_DestroyOwned(&entries[i]);
        // Drops the flags in the upper 16 bits once the owned container has been dealt with, so
        // the release sees a plain kind.
        entries[i].kind &= 0x0000FFFFu;
        DS_ReleaseEntry(&entries[i]);
    }
    count = 0;
    clearing = false;
}

void CDS_List::ReleaseAll() {
    for (int32_t i = 0; i < count; i++) DS_ReleaseEntry(&entries[i]);
    count = 0;
}

void CDS_List::Assign(const CDS_List* other) {
    if (other == this) return;
    if (!other) {
        Clear();
        return;
    }
    ReleaseAll();
    if (capacity < other->capacity) {
        capacity = other->capacity;
        DS_GrowEntries(&entries, capacity);
    }
    for (int32_t i = 0; i < other->count; i++) DS_CopyUnmarked(&entries[i], &other->entries[i]);
    count = other->count;
}
