// The tracked memory manager: every text, array and table that the runner's
// memory report counts comes from here. Each block carries a 16-byte header
// (size, two marker words, zero) in front of its data; the manager keeps the
// byte total and the block count of the live blocks.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t MEMORY_MARKER_1 = 0xDEADC0DE;
constexpr uint32_t MEMORY_MARKER_2 = 0xBAADB00B;

struct MemoryBlockHeader {
    uint32_t size;     // bytes of data, as requested
    uint32_t marker1;  // MEMORY_MARKER_1
    uint32_t marker2;  // MEMORY_MARKER_2
    uint32_t zero;
};
static_assert(sizeof(MemoryBlockHeader) == 16);

// A new block of `size` bytes (zero-filled when `clear`); null for size 0.
// `file` and `line` name the call site for diagnostics; they change nothing.
void* Memory_Alloc(size_t size, const char* file, int line, bool clear);

// Releases a block. Null does nothing. A pointer the manager did not make is
// handed back to the heap untouched and the totals do not change.
void Memory_Free(void* block);

// Large blocks (a megabyte and more: the pixels of textures and surfaces)
// that are freed while keeping is on are kept, up to `budget` bytes in all,
// and handed out again for the next block of the same size, cleared when a
// cleared one is asked for. A process that starts one game after another
// (a test program) then reuses the memory it has already touched instead of
// taking fresh memory from the system at every start. Kept blocks are not
// live: the totals do not count them. 0, the default, keeps nothing and
// releases what is kept.
void Memory_KeepLargeBlocks(uint64_t budget);
uint64_t Memory_KeptBytes();

// A zero-filled block outside the totals (memory the report does not count,
// such as a null device's textures), through the same keeping; freed with
// Memory_FreePlain and its size. Null for size 0.
void* Memory_AllocPlain(size_t size);
void Memory_FreePlain(void* block, size_t size);

// The same block when it is already at least `size` bytes (blocks never
// shrink), otherwise a new zero-filled block holding the old contents.
// Resizing a pointer the manager did not make stops the program.
void* Memory_Realloc(void* block, size_t size, const char* file, int line, int unused = 0);

// Replaces *block by Memory_Realloc's result and returns it.
void* Memory_ReallocPtr(void** block, size_t size, const char* file, int line);

template <typename T>
T* Memory_ReallocPtr(T** block, size_t size, const char* file, int line) {
    return static_cast<T*>(Memory_ReallocPtr(reinterpret_cast<void**>(block), size, file, line));
}

// The size word of a tracked block; 0 for null or a foreign pointer.
uint32_t Memory_Size(const void* block);

// True when the block was made by the manager and is still live.
bool Memory_IsTracked(const void* block);

// Bytes in live tracked blocks, and their number.
uint64_t Memory_Total();
uint64_t Memory_BlockCount();

// Writes "Total memory used = %d(0x%08lx) bytes\n" to the report's output:
// the debug console, which the runner's start-up installs (until then
// standard output).
void Memory_Report();
void Memory_SetReportOutput(void (*output)(const char* line));

void Memory_Init();
void Memory_Finish();
void Memory_DumpStats(int which, const char* label);
void Memory_Startup();
void Memory_Shutdown();

// Shows "Out of Memory!" and ends the process with exit code -1.
[[noreturn]] void Memory_OutOfMemory();

#define MEMORY_ALLOC(size) Memory_Alloc((size), __FILE__, __LINE__, true)
#define MEMORY_ALLOC_RAW(size) Memory_Alloc((size), __FILE__, __LINE__, false)
#define MEMORY_REALLOC(block, size) Memory_Realloc((block), (size), __FILE__, __LINE__)
#define MEMORY_REALLOC_PTR(pblock, size) Memory_ReallocPtr((pblock), (size), __FILE__, __LINE__)
