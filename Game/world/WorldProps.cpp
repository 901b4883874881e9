/*
 * Strike, blast, pulse and hover logic shared by the props, working on the calling instance
 * (self), the event's other instance and a few global objects. What must last between steps is
 * stored in self, such as hover_counter.
 */
#include "Game/world/WorldProps.h"

namespace hnl {

namespace {

// Rounds toward zero: 0.9 and -0.9 both give 0, so World_StruckByArm needs a stab or slash of at
// least 1 in size.
Value WorldTrunc(const Value& v) { return v > 0 ? floor(v) : ceil(v); }

}  // namespace

bool World_StruckByArm() {
    if (WorldTrunc(other[stab]) == 0 && WorldTrunc(other[slash]) == 0) return false;
    Value held = hud[current_item];
    for (const char* tool : {"knife", "pick", "rifle", "axe", "cleaver", "katana"})
        if (held == tool) return true;
    return false;
}

bool World_BlastReaches(double reach) {
    if (!(collision_line(self[x], self[y], other[x], other[y], block, true, true) == -4)) return false;
    return point_distance(self[x], self[y], other[x], other[y]) < reach;
}

void World_DrawPulse(double minLow, double minHigh) {
    self[intensity_min] = random_range(minLow, minHigh);
    self[intensity] = random_range(0.5, 1);
    self[intensity_direction] = 1;
    if (random(2) > 1) self[intensity_direction] = -1;
    self[index] = 0;
    self[index2] = 0;
    self[transition_time] = random_range(global[room_speed], 5 * global[room_speed]);
    self[pause_time] = random_range(0.25 * global[room_speed], 2 * global[room_speed]);
}

bool World_HoverCount() {
    // Without guy the count stays as it stands, neither raised nor reset.
    if (!instance_exists(guy)) return false;
    if (place_meeting(self[x], self[y], cursor) &&
        point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance]) {
        self[hover_counter] += 1;
        // With a delay of 30 this turns true on the 31st step in a row; an open message or card
        // holds back the result, not the counting.
        return self[hover_counter] > item_profile[hover_delay] && message[visible] == 0 &&
               weapon_profile[visible] == 0;
    }
    self[hover_counter] = 0;
    return false;
}

}  // namespace hnl
