// The tracked allocator sits under every text the script values hold.
#include <benchmark/benchmark.h>

#include "Platform/MemoryManager.h"

// Times one allocation and its release per iteration at a fixed size, then a block grown step by
// step.
static void BM_AllocFree(benchmark::State& state) {
    size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void* block = MEMORY_ALLOC_RAW(size);
        benchmark::DoNotOptimize(block);
        Memory_Free(block);
    }
}
BENCHMARK(BM_AllocFree)->Arg(16)->Arg(256)->Arg(4096);

static void BM_ReallocGrowth(benchmark::State& state) {
    for (auto _ : state) {
        void* block = nullptr;
        // Starts from null, so the first call allocates; doubling from 16 to 4096 makes nine calls
        // per iteration.
        for (size_t size = 16; size <= 4096; size *= 2) block = MEMORY_REALLOC(block, size);
        Memory_Free(block);
    }
}
BENCHMARK(BM_ReallocGrowth);
