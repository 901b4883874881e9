#include "Platform/MemoryManager.h"

#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "Linux/SystemM.h"

namespace {

// A set of addresses in one open-addressing table (linear probing, at most
// half full, removal by shifting the entries behind back): an address goes
// in and out without an allocation of its own, as every block of the
// memory manager does.
class AddressSet {
public:
    void Insert(const void* address) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t at = Home(address);
        while (slots_[at] && slots_[at] != address) at = (at + 1) & Mask();
        if (!slots_[at]) count_++;
        slots_[at] = address;
    }
    bool Contains(const void* address) const { return Find(address) != NONE; }
    // Answers whether the address was there.
    bool Erase(const void* address) {
        size_t hole = Find(address);
        if (hole == NONE) return false;
        slots_[hole] = nullptr;
        count_--;
        // The entries after the hole that would not be found past it move up.
        for (size_t at = (hole + 1) & Mask(); slots_[at]; at = (at + 1) & Mask()) {
            size_t home = Home(slots_[at]);
            // It stays when its home lies after the hole, up to where it is.
            bool stays = hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
            if (stays) continue;
            slots_[hole] = slots_[at];
            slots_[at] = nullptr;
            hole = at;
        }
        return true;
    }
    size_t Size() const { return count_; }

private:
    static constexpr size_t NONE = ~size_t{0};
    std::vector<const void*> slots_;
    size_t count_ = 0;
    int shift_ = 64;

    size_t Mask() const { return slots_.size() - 1; }
    size_t Home(const void* address) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(address) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    size_t Find(const void* address) const {
        if (!address || slots_.empty()) return NONE;
        for (size_t at = Home(address); slots_[at]; at = (at + 1) & Mask())
            if (slots_[at] == address) return at;
        return NONE;
    }
    void Grow() {
        std::vector<const void*> old = std::move(slots_);
        size_t size = old.empty() ? 1024 : old.size() * 2;
        slots_.assign(size, nullptr);
        shift_ = 64 - __builtin_ctzll(size);
        count_ = 0;
        for (const void* address : old)
            if (address) Insert(address);
    }
};

// The live tracked blocks. Membership decides whether a pointer is ours, so
// nothing is ever read in front of a pointer that the manager did not make.
// The request threads of the runner may allocate too, hence the lock.
struct BlockRegistry {
    std::mutex lock;
    AddressSet live;
    uint64_t bytes = 0;
    // Tracked blocks given back so far, written with the lock held: while
    // it stays the same, no block has left the live ones, so a block seen
    // live is still the same block.
    std::atomic<uint64_t> frees{0};
    // Large blocks kept for reuse (Memory_KeepLargeBlocks), by their size:
    // the whole allocations, header included, of tracked and plain blocks.
    std::unordered_multimap<size_t, void*> kept;
    uint64_t keptBytes = 0, keepBudget = 0;
};

BlockRegistry& Registry() {
    // Built on first use and never destroyed, so blocks freed by the
    // destructors of other static objects still find it.
    static BlockRegistry* registry = new BlockRegistry();
    return *registry;
}

MemoryBlockHeader* HeaderOf(const void* block) {
    return reinterpret_cast<MemoryBlockHeader*>(const_cast<char*>(static_cast<const char*>(block)) -
                                                sizeof(MemoryBlockHeader));
}

void OutOfMemoryHandler() { Memory_OutOfMemory(); }

constexpr size_t LARGE_BLOCK = size_t{1} << 20;

// A kept allocation of exactly `size` bytes, cleared when asked; null when
// none is kept. Called with the lock held.
void* TakeKept(BlockRegistry& registry, size_t size, bool clear) {
    if (size < LARGE_BLOCK) return nullptr;
    auto found = registry.kept.find(size);
    if (found == registry.kept.end()) return nullptr;
    void* whole = found->second;
    registry.kept.erase(found);
    registry.keptBytes -= size;
    if (clear) std::memset(whole, 0, size);
    return whole;
}

// Keeps a large allocation for reuse while the budget allows; false when it
// is to be freed. Called with the lock held.
bool Keep(BlockRegistry& registry, void* whole, size_t size) {
    if (size < LARGE_BLOCK || registry.keptBytes + size > registry.keepBudget) return false;
    registry.kept.emplace(size, whole);
    registry.keptBytes += size;
    return true;
}

// A large allocation from the kept ones, else from the heap.
void* Allocate(size_t size, bool clear) {
    if (size >= LARGE_BLOCK) {
        BlockRegistry& registry = Registry();
        std::lock_guard guard(registry.lock);
        if (void* whole = TakeKept(registry, size, clear)) return whole;
    }
    // A cleared block comes from calloc, which skips the clearing of memory
    // fresh from the system (large blocks): a texture-sized block is not
    // written twice, nor touched before it is used.
    return clear ? std::calloc(1, size) : std::malloc(size);
}

}  // namespace

[[noreturn]] void Memory_OutOfMemory() {
    System_MessageBox("Fatal Memory Error", "Out of Memory!", MessageBoxKind::Plain);
    std::exit(-1);
}

void* Memory_Alloc(size_t size, const char* /*file*/, int /*line*/, bool clear) {
    if (size == 0) return nullptr;
    if (size >= 0x80000000u) Memory_OutOfMemory();
    void* whole = Allocate(sizeof(MemoryBlockHeader) + size, clear);
    if (!whole) Memory_OutOfMemory();
    auto* header = static_cast<MemoryBlockHeader*>(whole);
    header->size = static_cast<uint32_t>(size);
    header->marker1 = MEMORY_MARKER_1;
    header->marker2 = MEMORY_MARKER_2;
    header->zero = 0;
    void* data = header + 1;
    BlockRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.live.Insert(data);
    registry.bytes += size;
    return data;
}

void Memory_Free(void* block) {
    if (!block) return;
    BlockRegistry& registry = Registry();
    {
        std::lock_guard guard(registry.lock);
        if (registry.live.Erase(block)) {
            registry.frees.store(registry.frees.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            uint32_t size = HeaderOf(block)->size;
            registry.bytes -= size;
            if (!Keep(registry, HeaderOf(block), sizeof(MemoryBlockHeader) + size)) std::free(HeaderOf(block));
            return;
        }
    }
    std::free(block);  // a plain heap block: released as it is
}

void* Memory_AllocPlain(size_t size) {
    if (size == 0) return nullptr;
    return Allocate(size, true);
}

void Memory_FreePlain(void* block, size_t size) {
    if (!block) return;
    BlockRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    if (!Keep(registry, block, size)) std::free(block);
}

void Memory_KeepLargeBlocks(uint64_t budget) {
    BlockRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.keepBudget = budget;
    if (budget > 0) return;
    for (auto& [size, whole] : registry.kept) std::free(whole);
    registry.kept.clear();
    registry.keptBytes = 0;
}

uint64_t Memory_KeptBytes() {
    BlockRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    return registry.keptBytes;
}

bool Memory_IsTracked(const void* block) {
    if (!block) return false;
    BlockRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    return registry.live.Contains(block);
}

uint32_t Memory_Size(const void* block) {
    // The last block this thread asked about, while no block has been given
    // back since: a text grown a piece at a time is asked about at every
    // piece. A block given back and made again at the same place went
    // through the lock, after which this thread sees the count move.
    thread_local struct {
        const void* block = nullptr;
        uint32_t size = 0;
        uint64_t frees = 0;
    } last;
    if (!block) return 0;
    BlockRegistry& registry = Registry();
    if (block == last.block && registry.frees.load(std::memory_order_relaxed) == last.frees) return last.size;
    std::lock_guard guard(registry.lock);
    if (!registry.live.Contains(block)) return 0;
    last.block = block;
    last.size = HeaderOf(block)->size;
    last.frees = registry.frees.load(std::memory_order_relaxed);
    return last.size;
}

void* Memory_Realloc(void* block, size_t size, const char* file, int line, int /*unused*/) {
    if (!block) return size == 0 ? nullptr : Memory_Alloc(size, file, line, true);
    if (!Memory_IsTracked(block)) {
        std::fprintf(stderr, "INTERNAL ERROR: Memory_Realloc of a block the memory manager did not make "
                             "(%s:%d)\n", file ? file : "?", line);
        std::abort();
    }
    uint32_t old_size = HeaderOf(block)->size;
    if (old_size >= size) return block;
    void* grown = Memory_Alloc(size, file, line, true);
    std::memcpy(grown, block, old_size);
    Memory_Free(block);
    return grown;
}

void* Memory_ReallocPtr(void** block, size_t size, const char* file, int line) {
    *block = Memory_Realloc(*block, size, file, line);
    return *block;
}

uint64_t Memory_Total() {
    BlockRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    return registry.bytes;
}

uint64_t Memory_BlockCount() {
    BlockRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    return registry.live.Size();
}

namespace {
void (*report_output)(const char* line) = nullptr;
}

void Memory_SetReportOutput(void (*output)(const char* line)) { report_output = output; }

void Memory_Report() {
    uint64_t total = Memory_Total();
    char line[80];
    std::snprintf(line, sizeof line, "Total memory used = %lld(0x%08llx) bytes\n", static_cast<long long>(total),
                  static_cast<unsigned long long>(total));
    if (report_output) {
        report_output(line);
    } else {
        std::fputs(line, stdout);
    }
}

void Memory_Init() {}
void Memory_Finish() {}
void Memory_DumpStats(int /*which*/, const char* /*label*/) {}

void Memory_Startup() {
    std::set_new_handler(OutOfMemoryHandler);
    Memory_Init();
}

void Memory_Shutdown() { Memory_Finish(); }

namespace {
// Runs before the constructors of the program's other global objects.
struct MemoryLifetime {
    MemoryLifetime() { Memory_Startup(); }
    ~MemoryLifetime() { Memory_Shutdown(); }
};
[[gnu::init_priority(101)]] MemoryLifetime memory_lifetime;
}  // namespace
