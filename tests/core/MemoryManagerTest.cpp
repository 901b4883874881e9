#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Platform/MemoryManager.h"

TEST(MemoryManager, AllocationCountsBytesAndBlocks) {
    uint64_t bytes = Memory_Total(), blocks = Memory_BlockCount();
    EXPECT_EQ(Memory_Alloc(0, __FILE__, __LINE__, true), nullptr);
    EXPECT_EQ(Memory_Total(), bytes);
    EXPECT_EQ(Memory_Size(nullptr), 0u);

    auto* block = static_cast<unsigned char*>(MEMORY_ALLOC(24));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 24; i++) EXPECT_EQ(block[i], 0);
    EXPECT_EQ(Memory_Size(block), 24u);
    EXPECT_EQ(Memory_Total(), bytes + 24);
    EXPECT_EQ(Memory_BlockCount(), blocks + 1);

    // The header in front of the data: size, both markers, zero.
    auto* header = reinterpret_cast<const MemoryBlockHeader*>(block) - 1;
    EXPECT_EQ(header->size, 24u);
    EXPECT_EQ(header->marker1, 0xDEADC0DEu);
    EXPECT_EQ(header->marker2, 0xBAADB00Bu);
    EXPECT_EQ(header->zero, 0u);

    Memory_Free(block);
    Memory_Free(nullptr);
    EXPECT_EQ(Memory_Total(), bytes);
    EXPECT_EQ(Memory_BlockCount(), blocks);
}

// Many blocks at once, freed in a scattered order: the table of live blocks
// grows and closes its gaps, and knows each block until it is freed.
TEST(MemoryManager, ManyBlocksStayKnownUntilFreed) {
    uint64_t blocks = Memory_BlockCount();
    std::vector<void*> live;
    for (int k = 0; k < 20000; k++) live.push_back(MEMORY_ALLOC(static_cast<size_t>(8 + k % 40)));
    EXPECT_EQ(Memory_BlockCount(), blocks + live.size());
    for (size_t k = 0; k < live.size(); k += 3) {
        Memory_Free(live[k]);
        live[k] = nullptr;
    }
    size_t kept = 0;
    for (size_t k = 0; k < live.size(); k++) {
        if (!live[k]) continue;
        kept++;
        EXPECT_TRUE(Memory_IsTracked(live[k]));
        EXPECT_EQ(Memory_Size(live[k]), 8 + k % 40);
    }
    EXPECT_EQ(Memory_BlockCount(), blocks + kept);
    for (void* block : live) Memory_Free(block);
    EXPECT_EQ(Memory_BlockCount(), blocks);
    // A freed block's memory may come back from the heap for a new block.
    void* again = MEMORY_ALLOC(16);
    EXPECT_TRUE(Memory_IsTracked(again));
    Memory_Free(again);
    EXPECT_FALSE(Memory_IsTracked(again));
}

// The size of a block given back is not answered for what lies at its
// place next: a block of another size, or memory the manager did not make
// (the heap mostly hands the same place out again at once).
TEST(MemoryManager, SizesAreThoseOfTheBlocksLiveNow) {
    for (int k = 0; k < 20; k++) {
        void* first = MEMORY_ALLOC(24);
        EXPECT_EQ(Memory_Size(first), 24u);
        EXPECT_EQ(Memory_Size(first), 24u);
        Memory_Free(first);
        EXPECT_EQ(Memory_Size(first), 0u);
        void* second = MEMORY_ALLOC(30);
        EXPECT_EQ(Memory_Size(second), 30u);
        void* third = MEMORY_ALLOC(20);
        EXPECT_EQ(Memory_Size(third), 20u);
        Memory_Free(third);
        Memory_Free(second);
        auto* plain = static_cast<char*>(std::malloc(sizeof(MemoryBlockHeader) + 20));
        EXPECT_EQ(Memory_Size(plain + sizeof(MemoryBlockHeader)), 0u);
        std::free(plain);
    }
}

TEST(MemoryManager, ReallocNeverShrinksAndZeroesGrowth) {
    uint64_t bytes = Memory_Total();
    EXPECT_EQ(MEMORY_REALLOC(nullptr, 0), nullptr);

    auto* block = static_cast<char*>(MEMORY_REALLOC(nullptr, 10));
    EXPECT_EQ(Memory_Size(block), 10u);
    for (int i = 0; i < 10; i++) EXPECT_EQ(block[i], 0);
    std::memcpy(block, "0123456789", 10);

    EXPECT_EQ(MEMORY_REALLOC(block, 4), block);  // not above: the same block
    EXPECT_EQ(MEMORY_REALLOC(block, 0), block);
    EXPECT_EQ(Memory_Size(block), 10u);

    char* grown = static_cast<char*>(MEMORY_REALLOC(block, 20));
    EXPECT_EQ(std::memcmp(grown, "0123456789", 10), 0);
    for (int i = 10; i < 20; i++) EXPECT_EQ(grown[i], 0);
    EXPECT_EQ(Memory_Total(), bytes + 20);  // 20 counted, 10 released

    char* again = grown;
    EXPECT_EQ(Memory_ReallocPtr(&again, 40, __FILE__, __LINE__), again);
    EXPECT_EQ(Memory_Size(again), 40u);
    Memory_Free(again);
    EXPECT_EQ(Memory_Total(), bytes);
}

TEST(MemoryManager, ForeignPointersAreReleasedUntouched) {
    uint64_t bytes = Memory_Total();
    void* plain = std::malloc(32);
    EXPECT_FALSE(Memory_IsTracked(plain));
    EXPECT_EQ(Memory_Size(plain), 0u);
    Memory_Free(plain);  // no header is read in front of it
    EXPECT_EQ(Memory_Total(), bytes);
}

TEST(MemoryManagerDeathTest, ReallocOfForeignPointerStops) {
    EXPECT_DEATH(
        {
            void* plain = std::malloc(8);
            MEMORY_REALLOC(plain, 64);
        },
        "did not make");
}

TEST(MemoryManager, ReportPrintsDecimalAndHex) {
    uint64_t base = Memory_Total();
    void* block = MEMORY_ALLOC(4096);
    testing::internal::CaptureStdout();
    Memory_Report();
    std::string line = testing::internal::GetCapturedStdout();
    Memory_Free(block);
    char expected[128];
    unsigned long long total = base + 4096;
    std::snprintf(expected, sizeof expected, "Total memory used = %llu(0x%08llx) bytes\n", total, total);
    EXPECT_EQ(line, expected);
    if (base == 0) {
        EXPECT_EQ(line, "Total memory used = 4096(0x00001000) bytes\n");
    }
}

// Large freed blocks kept for reuse: the same memory serves the next block
// of the same size (cleared when asked), the totals count only live blocks,
// the budget bounds what is kept and 0 releases it.
TEST(MemoryManager, KeptLargeBlocksServeTheNextOfTheirSize) {
    constexpr size_t LARGE = size_t{2} << 20;
    Memory_KeepLargeBlocks(0);
    uint64_t bytes = Memory_Total(), blocks = Memory_BlockCount();
    Memory_KeepLargeBlocks(3 * LARGE);

    auto* first = static_cast<unsigned char*>(MEMORY_ALLOC(LARGE));
    std::memset(first, 0xAB, LARGE);
    Memory_Free(first);
    EXPECT_EQ(Memory_Total(), bytes);
    EXPECT_EQ(Memory_BlockCount(), blocks);
    EXPECT_GE(Memory_KeptBytes(), LARGE);

    auto* again = static_cast<unsigned char*>(MEMORY_ALLOC(LARGE));
    EXPECT_EQ(again, first) << "the kept block is handed out again";
    EXPECT_EQ(Memory_Size(again), LARGE);
    EXPECT_EQ(Memory_Total(), bytes + LARGE);
    EXPECT_EQ(Memory_KeptBytes(), 0u);
    bool cleared = true;
    for (size_t i = 0; i < LARGE; i += 4093) cleared = cleared && again[i] == 0;
    EXPECT_TRUE(cleared && again[LARGE - 1] == 0);

    // Another size is not served by it; a block past the budget is freed.
    auto* other = static_cast<unsigned char*>(MEMORY_ALLOC(LARGE + 64));
    EXPECT_NE(other, again);
    Memory_Free(again);
    Memory_Free(other);
    auto* huge = MEMORY_ALLOC_RAW(4 * LARGE);
    uint64_t kept = Memory_KeptBytes();
    Memory_Free(huge);
    EXPECT_EQ(Memory_KeptBytes(), kept);

    // Plain blocks go through the same keeping, zero-filled.
    Memory_KeepLargeBlocks(0);
    Memory_KeepLargeBlocks(3 * LARGE);
    auto* plain = static_cast<unsigned char*>(Memory_AllocPlain(LARGE));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(Memory_IsTracked(plain));
    EXPECT_EQ(Memory_Total(), bytes);
    plain[7] = 1;
    Memory_FreePlain(plain, LARGE);
    auto* plainAgain = static_cast<unsigned char*>(Memory_AllocPlain(LARGE));
    EXPECT_EQ(plainAgain, plain);
    EXPECT_EQ(plainAgain[7], 0);
    Memory_FreePlain(plainAgain, LARGE);

    // Small blocks are never kept.
    Memory_Free(MEMORY_ALLOC(4096));
    Memory_KeepLargeBlocks(0);
    EXPECT_EQ(Memory_KeptBytes(), 0u);
    EXPECT_EQ(Memory_Total(), bytes);
}
