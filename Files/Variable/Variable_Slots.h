// The game's own variables of one instance, kept compactly: a slot takes
// room only once the instance touches it (reads or writes it); every slot
// not yet touched reads as the real 0, as a fresh slot always has.
//
// The instances of one object share a layout: it gives every slot that any
// of them touched a place, in the order first touched. An instance keeps
// the values of its places in blocks of 16, made as it touches them, so the
// instances of an object hold their variables side by side in a few blocks
// instead of one value for every slot of the game. A value never moves
// while its instance lives, so pointers to it (an array's owner, a
// reference within an expression) stay good.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Variable/Value.h"

constexpr int32_t SLOT_BLOCK_SHIFT = 4;
constexpr int32_t SLOT_BLOCK_SIZE = 1 << SLOT_BLOCK_SHIFT;

struct SlotLayout {
    int32_t slotCount = 0;        // the slots the table covers (the game's count when made)
    int32_t* placeOf = nullptr;   // by slot: its place, or -1 while no instance touched it
    int32_t* slotAt = nullptr;    // by place: its slot
    int32_t placeCount = 0;
    int32_t placeCapacity = 0;
    int32_t users = 0;            // instances holding the layout
    bool retired = false;         // the game's slots changed: freed with its last user
};

struct InstanceSlots {
    SlotLayout* layout = nullptr;   // null while the instance has no slots
    ScriptValue** blocks = nullptr;  // by place / 16; a block is null until touched
    int32_t blockCount = 0;

    explicit operator bool() const { return layout != nullptr; }

    // The slot's value, made (the real 0) when first touched; null for a
    // slot the instance does not have.
    ScriptValue* At(int32_t slot) {
        if (layout && static_cast<uint32_t>(slot) < static_cast<uint32_t>(layout->slotCount)) {
            int32_t place = layout->placeOf[slot];
            int32_t block = place >> SLOT_BLOCK_SHIFT;
            if (place >= 0 && block < blockCount && blocks[block]) return &blocks[block][place & (SLOT_BLOCK_SIZE - 1)];
        }
        return Make(slot);
    }
    // A slot the instance has, as At.
    ScriptValue& operator[](int32_t slot) { return *At(slot); }
    // The slot's value without touching it: the real 0 when untouched or
    // not there. Only for reading.
    const ScriptValue* Peek(int32_t slot) const;
    // Whether the slot has room of its own here: touched, or a neighbour in
    // a block that is (it reads the real 0 until written).
    bool Touched(int32_t slot) const;

private:
    ScriptValue* Make(int32_t slot);
};

// Gives the instance the layout of its object (any index: those without an
// object share one), with nothing touched. Nothing happens while the game
// has no instance slots.
void InstanceSlots_Open(InstanceSlots* slots, int32_t object_index);
// An instance that has touched nothing yet takes the layout of its new
// object; otherwise it keeps its own.
void InstanceSlots_Follow(InstanceSlots* slots, int32_t object_index);
// Frees every value (texts, shares of arrays) and the blocks; the instance
// has no slots afterwards.
void InstanceSlots_Release(InstanceSlots* slots);
// Makes the slots a deep copy of the source's (arrays cloned), with the
// source's layout.
void InstanceSlots_CopyDeep(InstanceSlots* slots, const InstanceSlots* source);
// Calls visit(slot, value) for each slot with room of its own (see
// Touched), in the order of places.
template <typename Visit>
void InstanceSlots_ForEachTouched(InstanceSlots* slots, Visit visit) {
    if (!slots->layout) return;
    int32_t places = slots->layout->placeCount;
    for (int32_t b = 0; b < slots->blockCount && b * SLOT_BLOCK_SIZE < places; b++) {
        ScriptValue* block = slots->blocks[b];
        if (!block) continue;
        for (int32_t k = 0; k < SLOT_BLOCK_SIZE && b * SLOT_BLOCK_SIZE + k < places; k++)
            visit(slots->layout->slotAt[b * SLOT_BLOCK_SIZE + k], &block[k]);
    }
}
// The bytes the instance's slots take: its blocks and their table (a
// share of the layout is not counted).
size_t InstanceSlots_Bytes(const InstanceSlots* slots);

// The game's slots changed: the layouts made so far serve only the
// instances that hold them, and new instances get new layouts.
void SlotLayouts_Reset();
