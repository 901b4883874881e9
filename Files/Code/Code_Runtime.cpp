/*
 * Runs the game code's with loops by swapping the caller's self and other pointers, and builds
 * joined texts and one-row real arrays. A loop keeps its state in the caller's WithIterator:
 * With_Begin saves both pointers and takes a snapshot of the matching instances, With_Next steps
 * through it, and With_End frees it and puts the pointers back. The first instance is already in
 * self when With_Begin returns, so the loop body runs once before With_Next is called.
 */
#include "Files/Code/Code_Runtime.h"

#include <cstdarg>
#include <cstring>

#include "Files/Base/String_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// Builds the visiting list: a null entry first, then every collected
// instance but the last, which becomes self; the loop then walks down.
int32_t StartList(WithIterator* iterator, CObjectInstance** self, CObjectInstance** other,
                  CObjectInstance** collected, int32_t count) {
    if (count == 0) return 0;
    // No extra slot is needed for the null, since the last instance goes straight into self.
    iterator->list = static_cast<CObjectInstance**>(MEMORY_ALLOC(sizeof(CObjectInstance*) * count));
    iterator->list[0] = nullptr;
    for (int32_t i = 0; i + 1 < count; i++) iterator->list[i + 1] = collected[i];
    // One past the end, because With_Next steps down before it reads. With A, B, C collected, self
    // starts as C, the list is null, A, B, and the following calls give B, then A, then false.
    iterator->cursor = iterator->list + count;
    *other = iterator->savedSelf;
    *self = collected[count - 1];
    return count;
}

void SingleEntry(WithIterator* iterator) {
    iterator->list = static_cast<CObjectInstance**>(MEMORY_ALLOC(sizeof(CObjectInstance*)));
    // With only the null stored, the first With_Next ends the loop after one visit.
    iterator->list[0] = nullptr;
    iterator->cursor = iterator->list + 1;
}

}  // namespace

int32_t With_Begin(WithIterator* iterator, CObjectInstance** self, CObjectInstance** other, int32_t target) {
    // Saved before any return, so With_End can restore the pair even when the result is 0 or -1.
    // The null list makes With_Next answer false in those cases.
    iterator->savedSelf = *self;
    iterator->savedOther = *other;
    iterator->list = nullptr;
    iterator->cursor = nullptr;
    switch (target) {
        case TARGET_LOCAL:
        case TARGET_GLOBAL:
        case TARGET_NOONE: return -1;
        case TARGET_SELF:
        case TARGET_SELF_ALT:
            SingleEntry(iterator);
            *other = iterator->savedSelf;
            return 1;
        case TARGET_OTHER:
            SingleEntry(iterator);
            *self = iterator->savedOther;
            *other = iterator->savedSelf;
            return 1;
        default: break;
    }
    if (target == TARGET_ALL) {
        if (!Run_Room) return 0;
        // The first pass sizes the buffer for the second. Liveness is tested only here, and
        // instances added by the loop body are not visited.
        int32_t count = 0;
        for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
            if (instance->IsLive()) count++;
        }
        if (count == 0) return 0;
        auto* collected = static_cast<CObjectInstance**>(MEMORY_ALLOC(sizeof(CObjectInstance*) * count));
        int32_t at = 0;
        for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
            if (instance->IsLive()) collected[at++] = instance;
        }
        int32_t result = StartList(iterator, self, other, collected, count);
        Memory_Free(collected);
        return result;
    }
    // Negative targets with a meaning were handled above; from here a number is an instance id or,
    // below INSTANCE_ID_FIRST, an object index.
    if (target < 0) return 0;
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        if (!instance || !instance->IsLive()) return 0;
        SingleEntry(iterator);
        *other = iterator->savedSelf;
        *self = instance;
        return 1;
    }
    CObjectDef* object = Object_Get(target);
    if (!object) return 0;
    // An upper bound: each entry of either list adds at most one instance, and the filters below
    // may leave fewer.
    int32_t capacity = object->instancesRecursive.count + Pending_ObjectChanges.count;
    if (capacity == 0) return 0;
    auto* collected = static_cast<CObjectInstance**>(MEMORY_ALLOC(sizeof(CObjectInstance*) * capacity));
    int32_t count = 0;
    for (auto* node = object->instancesRecursive.head; node; node = node->next) {
        if (node->item->IsLive()) collected[count++] = node->item;
    }
    for (int32_t i = 0; i < Pending_ObjectChanges.count; i++) {
        CObjectInstance* instance = Pending_ObjectChanges.items[i];
        if (instance->IsLive() && instance->objectIndex == target) collected[count++] = instance;
    }
    int32_t result = StartList(iterator, self, other, collected, count);
    Memory_Free(collected);
    return result;
}

bool With_Next(WithIterator* iterator, CObjectInstance** self) {
    if (!iterator->list) return false;
    iterator->cursor--;
    // The cursor now rests on the null, so With_Next must not be called again after false.
    if (!*iterator->cursor) return false;
    *self = *iterator->cursor;
    return true;
}

void With_End(WithIterator* iterator, CObjectInstance** self, CObjectInstance** other) {
    Memory_Free(iterator->list);
    iterator->list = iterator->cursor = nullptr;
    *self = iterator->savedSelf;
    *other = iterator->savedOther;
}

char* String_Concat(const char* a, const char* b) {
    if (!a) return String_Duplicate(b);
    if (!b) return String_Duplicate(a);
    size_t first = std::strlen(a), second = std::strlen(b);
    char* joined = static_cast<char*>(MEMORY_ALLOC_RAW(first + second + 1));
    std::memcpy(joined, a, first);
    // The extra byte copies b's terminator: "ab" and "cde" take 6 bytes, the last 4 written at
    // offset 2.
    std::memcpy(joined + first, b, second + 1);
    return joined;
}

void Value_MakeRealArray(ScriptValue* value, int32_t n, ...) {
    value->kind = VALUE_ARRAY;
    value->array = Array_Create(value);
    if (n <= 0) return;
    ScriptArray* array = value->array;
    array->rowCount = 1;
    array->rows = static_cast<ScriptArrayRow*>(MEMORY_ALLOC(sizeof(ScriptArrayRow)));
    array->rows[0].length = n;
    array->rows[0].items = static_cast<ScriptValue*>(MEMORY_ALLOC(sizeof(ScriptValue) * n));
    va_list reals;
    va_start(reals, n);
    // Arguments must be passed as doubles, 1.0 rather than 1, since va_arg does not convert.
    for (int32_t i = 0; i < n; i++) array->rows[0].items[i].real = va_arg(reals, double);
    va_end(reals);
}
