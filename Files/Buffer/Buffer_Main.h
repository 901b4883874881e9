// The buffer table: the buffers that scripts and the runner's subsystems
// name by index. A free slot holds null; the lowest free slot is taken
// first, and a full table grows to 32 slots, then to twice its size. Slots
// are reused and the table never shrinks.
#pragma once

#include <cstdint>

class IBuffer;

// A new buffer in a free slot: a Buffer_Fast for kind 3, else a
// Buffer_Standard. Answers its index.
int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// A fixed buffer of alignment 1 over an outside block (freed with the
// buffer when `owns`).
int32_t Buffer_CreateFromMemory(void* memory, int32_t size, bool owns);
// Puts a buffer made elsewhere into a free slot; the table owns it then.
int32_t Buffer_Add(IBuffer* buffer);
// The buffer of an index, or null outside the table and for a free slot.
IBuffer* Buffer_Get(int32_t index);
// The serial number of the buffer in a slot, 0 for a free slot or an index
// outside the table. Every buffer put into the table gets a new one, so an
// index together with its serial names one buffer even after the slot is
// reused (a new buffer may well sit at the old one's address).
uint64_t Buffer_Serial(int32_t index);
// Destroys the buffer of a valid index and frees its slot; nothing else.
void Buffer_Delete(int32_t index);
// The lowest free index, growing the table when none is free.
int32_t Buffer_FindFreeSlot();
int32_t Buffer_TableCapacity();
// Destroys every buffer and releases the table (tests, shutdown).
void Buffer_FreeAll();
