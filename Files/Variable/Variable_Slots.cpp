/*
 * Stores instance variables in zeroed blocks of 16, placed by a layout that instances of an object
 * share. Opening an instance takes hold of a layout; the first touch of a slot gives it a place
 * there and a block in the instance. Release frees the values, hands the blocks back to a common
 * free chain and lets go of the layout. Each layout counts its users, so a reset can drop the
 * table while instances still hold old layouts.
 */
#include "Files/Variable/Variable_Slots.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Variable/Variable_Globals.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr size_t BLOCK_BYTES = sizeof(ScriptValue) * SLOT_BLOCK_SIZE;
// Object indexes beyond this share the layout of instances without an object.
constexpr int32_t MOST_LAYOUTS = 1 << 20;

// Shared by reads of untouched slots, so nobody may write through the pointer that Peek returns.
const ScriptValue ZERO{};

// The layouts by object index + 1 (0: instances of no object); they live
// until the process ends. Layouts of a reset table live on with their last
// users.
std::vector<SlotLayout*>& Layouts() {
    static auto* layouts = new std::vector<SlotLayout*>();
    return *layouts;
}

void* Allocate(size_t bytes) {
    void* block = std::malloc(bytes);
    if (!block) Memory_OutOfMemory();
    return block;
}

void FreeLayout(SlotLayout* layout) {
    std::free(layout->placeOf);
    std::free(layout->slotAt);
    delete layout;
}

SlotLayout* LayoutFor(int32_t object_index) {
    // Entry 0 is kept for instances without an object, so object 0 uses entry 1. Both -1 and
    // 1048576, the first index past the limit, use entry 0.
    size_t at = object_index >= 0 && object_index < MOST_LAYOUTS ? static_cast<size_t>(object_index) + 1 : 0;
    std::vector<SlotLayout*>& layouts = Layouts();
    if (at >= layouts.size()) layouts.resize(at + 1, nullptr);
    SlotLayout*& layout = layouts[at];
    if (!layout) {
        layout = new SlotLayout();
        layout->slotCount = Variable_InstanceSlotCount;
        layout->placeOf = static_cast<int32_t*>(Allocate(sizeof(int32_t) * static_cast<size_t>(layout->slotCount)));
        // Bytes of 0xFF make every int32_t -1, the mark for a slot without a place.
        std::memset(layout->placeOf, 0xFF, sizeof(int32_t) * static_cast<size_t>(layout->slotCount));
    }
    return layout;
}

void Hold(InstanceSlots* slots, SlotLayout* layout) {
    slots->layout = layout;
    layout->users++;
}

void LetGo(InstanceSlots* slots) {
    SlotLayout* layout = slots->layout;
    slots->layout = nullptr;
    // A layout still in the table stays for later instances even with no users; a retired one has
    // left the table, so its last user must free it.
    if (layout && --layout->users == 0 && layout->retired) FreeLayout(layout);
}

// Appends the slot to the layout and keeps slotAt and placeOf inverse to each other. Places are
// never moved or reused, since instances have already stored values by them. The capacity goes 16,
// 32, 64 and so on.
int32_t AddPlace(SlotLayout* layout, int32_t slot) {
    if (layout->placeCount == layout->placeCapacity) {
        int32_t capacity = layout->placeCapacity ? layout->placeCapacity * 2 : SLOT_BLOCK_SIZE;
        auto* grown = static_cast<int32_t*>(std::realloc(layout->slotAt, sizeof(int32_t) * static_cast<size_t>(capacity)));
        if (!grown) Memory_OutOfMemory();
        layout->slotAt = grown;
        layout->placeCapacity = capacity;
    }
    int32_t place = layout->placeCount++;
    layout->slotAt[place] = slot;
    layout->placeOf[slot] = place;
    return place;
}

// Blocks are handed back to a free chain (kept in their first bytes) and
// taken again cleared. (Under the address sanitizer they come from the heap
// and go back to it, so that a use after the free is still caught.)
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOL_BLOCKS = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOL_BLOCKS = false;
#else
constexpr bool POOL_BLOCKS = true;
#endif
#else
constexpr bool POOL_BLOCKS = true;
#endif
void* FreeBlocks = nullptr;

ScriptValue* TakeBlock() {
    if (!POOL_BLOCKS) {
        void* cleared = std::calloc(1, BLOCK_BYTES);
        if (!cleared) Memory_OutOfMemory();
        return static_cast<ScriptValue*>(cleared);
    }
    void* block = FreeBlocks;
    if (block) {
        // The first bytes of a free block hold the address of the next free one, which becomes the
        // new head of the chain.
        std::memcpy(&FreeBlocks, block, sizeof(void*));
    } else {
        block = Allocate(BLOCK_BYTES);
    }
    // A reused block still holds old values and the chain pointer, so it is cleared to make every
    // value the real 0.
    std::memset(block, 0, BLOCK_BYTES);
    return static_cast<ScriptValue*>(block);
}

void GiveBlock(ScriptValue* block) {
    if (!POOL_BLOCKS) {
        std::free(block);
        return;
    }
    std::memcpy(static_cast<void*>(block), &FreeBlocks, sizeof(void*));
    FreeBlocks = block;
}

bool HoldsMemory(const ScriptValue* value) { return Value_Kind(value) == VALUE_STRING || Value_Kind(value) == VALUE_ARRAY; }

}  // namespace

// Finds or adds the slot's place, then makes sure the instance has the block for it. Place 37 is
// in block 37 >> 4 = 2 at position 37 & 15 = 5.
ScriptValue* InstanceSlots::Make(int32_t slot) {
    if (!layout || slot < 0 || slot >= layout->slotCount) return nullptr;
    int32_t place = layout->placeOf[slot];
    if (place < 0) place = AddPlace(layout, slot);
    int32_t block = place >> SLOT_BLOCK_SHIFT;
    if (block >= blockCount) {
        // Room for every place the layout has: the instance will likely
        // touch what the others of its object touched.
        int32_t count = (layout->placeCount + SLOT_BLOCK_SIZE - 1) >> SLOT_BLOCK_SHIFT;
        if (count <= block) count = block + 1;
        // Only the table of block pointers may move here. The blocks stay where they are, so
        // pointers to values remain good.
        auto* grown = static_cast<ScriptValue**>(std::realloc(blocks, sizeof(ScriptValue*) * static_cast<size_t>(count)));
        if (!grown) Memory_OutOfMemory();
        for (int32_t b = blockCount; b < count; b++) grown[b] = nullptr;
        blocks = grown;
        blockCount = count;
    }
    if (!blocks[block]) blocks[block] = TakeBlock();
    return &blocks[block][place & (SLOT_BLOCK_SIZE - 1)];
}

const ScriptValue* InstanceSlots::Peek(int32_t slot) const {
    if (!Touched(slot)) return &ZERO;
    int32_t place = layout->placeOf[slot];
    return &blocks[place >> SLOT_BLOCK_SHIFT][place & (SLOT_BLOCK_SIZE - 1)];
}

bool InstanceSlots::Touched(int32_t slot) const {
    if (!layout || slot < 0 || slot >= layout->slotCount) return false;
    int32_t place = layout->placeOf[slot];
    // A place may exist because another instance of the layout touched the slot, so the block of
    // this instance must be checked too.
    if (place < 0) return false;
    int32_t block = place >> SLOT_BLOCK_SHIFT;
    return block < blockCount && blocks[block] != nullptr;
}

void InstanceSlots_Open(InstanceSlots* slots, int32_t object_index) {
    InstanceSlots_Release(slots);
    // Without slots there is nothing to lay out, and an allocation of 0 bytes may return null,
    // which Allocate treats as out of memory.
    if (Variable_InstanceSlotCount < 1) return;
    Hold(slots, LayoutFor(object_index));
}

void InstanceSlots_Follow(InstanceSlots* slots, int32_t object_index) {
    // Once there are blocks, their values are ordered by the old layout's places, and another
    // layout would read them as different slots.
    if (!slots->layout || slots->blockCount > 0) return;
    SlotLayout* layout = LayoutFor(object_index);
    if (layout == slots->layout || layout->slotCount != slots->layout->slotCount) return;
    LetGo(slots);
    Hold(slots, layout);
}

void InstanceSlots_Release(InstanceSlots* slots) {
    for (int32_t b = 0; b < slots->blockCount; b++) {
        ScriptValue* block = slots->blocks[b];
        if (!block) continue;
        for (int32_t k = 0; k < SLOT_BLOCK_SIZE; k++) {
            // Values must be freed before GiveBlock, which overwrites the start of the block with
            // the chain pointer.
            if (HoldsMemory(&block[k])) Value_FreeHeld(&block[k]);
        }
        GiveBlock(block);
    }
    std::free(slots->blocks);
    slots->blocks = nullptr;
    slots->blockCount = 0;
    LetGo(slots);
}

void InstanceSlots_CopyDeep(InstanceSlots* slots, const InstanceSlots* source) {
    // Releasing the target would otherwise destroy the source before it is copied.
    if (slots == source) return;
    InstanceSlots_Release(slots);
    if (!source->layout) return;
    Hold(slots, source->layout);
    // The const_cast serves only to reuse the visitor; the source is just read. Both sides share
    // the layout and each visited slot already has a place, so At adds blocks to the copy but no
    // places to the layout during the walk.
    InstanceSlots_ForEachTouched(const_cast<InstanceSlots*>(source), [&](int32_t slot, ScriptValue* value) {
        Value_CopyDeep(slots->At(slot), value);
    });
}

size_t InstanceSlots_Bytes(const InstanceSlots* slots) {
    size_t bytes = sizeof(ScriptValue*) * static_cast<size_t>(slots->blockCount);
    for (int32_t b = 0; b < slots->blockCount; b++) {
        if (slots->blocks[b]) bytes += BLOCK_BYTES;
    }
    return bytes;
}

void SlotLayouts_Reset() {
    for (SlotLayout* layout : Layouts()) {
        if (!layout) continue;
        if (layout->users == 0) {
            FreeLayout(layout);
        } else {
            // Instances still read their values through this layout, so it is only marked, and
            // LetGo frees it with its last user.
            layout->retired = true;
        }
    }
    Layouts().clear();
}
