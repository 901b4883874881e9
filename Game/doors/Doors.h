// What the doors, locks and containers share: the glow that strengthens as
// the player comes near, the reach test of a right press and the
// examination on hover (all three the pickups'), and the opening of a door.
#pragma once

#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
namespace doors {

// A fixture never moves under the runner's motion.
inline void DoorsHoldStill() {
    self[vspeed] = 0;
    self[hspeed] = 0;
    self[speed] = 0;
    self[gravity] = 0;
}

// A door starts to open: two steps per frame, then it removes itself.
inline void DoorsStartOpening() {
    self[state] = "open";
    self[open_counter] = Value(self[image_number]) * 2;
    self[image_speed] = 0.5;
}

// The countdown of an opening door; answers whether it ran out this step.
inline bool DoorsCountDown() {
    if (self[open_counter] > 0) self[open_counter] -= 1;
    return self[open_counter] == 0;
}

// The dropped-amount field of an item made mid-room. These items take no
// part in the hand-over of a dropped load, so the hud's pending amount is
// left for the pickup it belongs to.
inline void DoorsOwnAmount(double amount) { self[drop_ammo_amount] = amount; }

// The glow pulse's starting state, drawn in this order.
inline void DoorsPulseSetUp() {
    self[intensity] = random_range(0.5, 1);
    self[intensity_min] = random_range(0.4, 0.75);
    self[intensity_direction] = 1;
    if (random(2) > 1) self[intensity_direction] = -1;
    self[index] = 0;
    self[index2] = 0;
    self[transition_time] = random_range(global[room_speed], Value(global[room_speed]) * 5);
    self[pause_time] = random_range(Value(global[room_speed]) * 0.25, Value(global[room_speed]) * 2);
}

// Moves the instance 32 pixels to the side that has no block: left first
// (or right first), staying when both are barred.
inline void DoorsShiftAside(bool leftFirst) {
    auto barred = [](double dx) {
        return collision_rectangle(Value(self[bbox_left]) + dx, self[bbox_top], Value(self[bbox_right]) + dx,
                                   self[bbox_bottom], block, true, true) > 0.5;
    };
    double first = leftFirst ? -32 : 32;
    if (!barred(first))
        self[x] += first;
    else if (!barred(-first))
        self[x] -= first;
}

// One unit of a stacked item (a key, an access unit) used up: one off its
// hud counter and off the quantity of the inventory slot holding its word.
// Answers that slot, or -1 with nothing taken when no slot holds the word.
inline Value DoorsTakeOneUnit(const Var& stack, const char* word) {
    Value slot = scr_quantity_index(word);
    if (slot < 0) return -1;
    hud[stack] -= 1;
    hud[quantities][slot] -= 1;
    return slot;
}

}  // namespace doors
}  // namespace hnl
