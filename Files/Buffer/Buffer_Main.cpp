/*
 * Keeps buffers in a table whose indexes serve as their names, with a second array of serial
 * numbers running parallel to it. Both arrays share one capacity and must grow, be filled and be
 * cleared together. The table owns what is added to it and deletes it on removal.
 */
#include "Files/Buffer/Buffer_Main.h"

#include "Files/Buffer/IBuffer.h"
#include "Platform/MemoryManager.h"

namespace {

IBuffer** table = nullptr;
uint64_t* serials = nullptr;  // the serial number of each slot's buffer, 0 for a free slot
int32_t capacity = 0;
uint64_t last_serial = 0;

}  // namespace

// Finding a slot does not reserve it: two calls without an add between them give the same index.
int32_t Buffer_FindFreeSlot() {
    for (int32_t i = 0; i < capacity; i++)
        if (!table[i]) return i;
    int32_t first_new = capacity;
    int32_t grown = capacity == 0 ? 32 : capacity * 2;
    MEMORY_REALLOC_PTR(&table, sizeof(IBuffer*) * static_cast<size_t>(grown));
    MEMORY_REALLOC_PTR(&serials, sizeof(uint64_t) * static_cast<size_t>(grown));
    // The new slots must be cleared, since the scan and the lookups take a null pointer for a free
    // slot.
    for (int32_t i = capacity; i < grown; i++) {
        table[i] = nullptr;
        serials[i] = 0;
    }
    capacity = grown;
    return first_new;
}

int32_t Buffer_Add(IBuffer* buffer) {
    int32_t index = Buffer_FindFreeSlot();
    table[index] = buffer;
    // Counting up first makes the first serial 1, which keeps 0 free to mean an empty slot.
    serials[index] = ++last_serial;
    return index;
}

int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment) {
    if (kind == BUFFER_FAST) return Buffer_Add(new Buffer_Fast(size, kind, alignment));
    return Buffer_Add(new Buffer_Standard(size, kind, alignment));
}

int32_t Buffer_CreateFromMemory(void* memory, int32_t size, bool owns) {
    return Buffer_Add(new Buffer_Standard(memory, size, BUFFER_FIXED, 1, owns));
}

IBuffer* Buffer_Get(int32_t index) { return index >= 0 && index < capacity ? table[index] : nullptr; }

uint64_t Buffer_Serial(int32_t index) { return index >= 0 && index < capacity ? serials[index] : 0; }

void Buffer_Delete(int32_t index) {
    IBuffer* buffer = Buffer_Get(index);
    if (!buffer) return;
    delete buffer;
    table[index] = nullptr;
    serials[index] = 0;
}

int32_t Buffer_TableCapacity() { return capacity; }

void Buffer_FreeAll() {
    for (int32_t i = 0; i < capacity; i++) delete table[i];
    Memory_Free(table);
    Memory_Free(serials);
    table = nullptr;
    serials = nullptr;
    // The serial counter is left running, so numbers given out before are not repeated in a new
    // table.
    capacity = 0;
}
