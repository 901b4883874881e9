// The corpse a dying actor leaves: it falls, rests on blocks and one-way
// tops, sinks in water, plays its death animation to a held frame, bleeds a
// moving fountain for a while, sprays when the player walks through it, is
// blown apart by a blast it can see, and fades out after fourteen seconds.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {
bool InWater() { return scr_check_water(self[id]) > 0.5; }
}  // namespace

HNL_EVENT(hnl_Object_die_generic_Create_0) {
    self[fakedirection] = 0;
    // Counted down once per step, so the fountain runs for 75 to 165 steps.
    self[bleeding] = random(90) + 75;
    self[blood_offset] = 0;
    self[image_index] = 0;
    self[image_speed] = 1;
    self[xblood_offset] = 0;
    self[counter] = 0;
    // Create runs inside instance_create, so the values here are defaults; code that wants another
    // kind or blood colour has to set it after the corpse exists.
    self[kind] = "normal";
    self[blood_color] = "red";
    self[hp] = 0;
    self[fade_trip] = global[room_speed] * 14;
    self[sprite_pieces] = 0;
    self[standing_2way] = 0;
    // Puts the scr_pull_up call off to the next alarm, after the maker has had its chance to set
    // the corpse up.
    self[alarm][0] = 1;
    self[hspeed] = 0;
    self[vspeed] = 0;
    self[hsp] = 0;
    self[vsp] = 0;
    self[grav] = 0;
    self[gfric] = 0;
    self[blast_distance] = 0;
    self[rotation] = sign(self[fakedirection]);
    self[rspeed] = random(14) + 1;
    self[fade] = 0;
    // Taken from the real position, so a corpse made under water does not count as entering it,
    // and the first step does not brake it.
    self[in_water] = InWater() ? 1 : 0;
    self[mass] = 0.1;
    self[mass_original] = self[mass];
    self[myLoot] = 0;
    self[backstabbed] = 0;
}

HNL_EVENT(hnl_Object_die_generic_Alarm_0) { scr_pull_up(64); }

HNL_EVENT(hnl_Object_die_generic_Step_0) {
    if (InWater()) {
        // The flag still tells of the previous step, so the brake acts once, on the way in.
        if (!(self[in_water] > 0.5)) Effects_WaterBrake(1.25);
        self[in_water] = 1;
    } else {
        self[in_water] = 0;
    }
    // Only the point one pixel below the corpse's x is tested, so a corpse whose x lies past an
    // edge falls even if its sprite overlaps the block.
    if (position_meeting(self[x], self[bbox_bottom] + 1, block) ||
        position_meeting(self[x], self[bbox_bottom] + 1, block2_top)) {
        self[gravity] = 0;
        self[vspeed] = 0;
    } else if (InWater()) {
        self[gravity] = 0.02;
        if (abs(self[hspeed]) > 0)
            self[friction] = 0.23;
        else if (self[counter] > 30)
            self[friction] = 0;
    } else {
        self[gravity] = 1;
    }
    self[fade_trip] -= 1;
    // Once the wait is over, alpha drops by 0.01 a step, so a fully opaque corpse takes about 95
    // more steps to vanish.
    if (self[fade_trip] < 1) {
        self[image_alpha] -= 0.01;
        if (self[image_alpha] < 0.05) instance_destroy();
    }
    // Keeps the animation from wrapping to its first frame: with 8 frames, index 7 is put back to
    // 6.
    if (self[image_index] == self[image_number] - 1) self[image_index] = self[image_number] - 2;
    if (self[kind] != "headshot") {
        // This angle is the heading of the blood fountain below. It climbs by 5 a step from 0 to
        // 100, about straight up, and then shakes by up to 10 either way, with the climb resuming
        // whenever it falls under 100.
        if (self[fakedirection] < 100)
            self[fakedirection] += 5;
        else
            self[fakedirection] = self[fakedirection] - 10 + random(20);
    } else {
        // After a headshot the fountain instead turns by 10 times image_xscale until it is within
        // 20 degrees of a full turn; the sign of the scale sets the way it turns.
        if (self[counter] > 30 && abs(mod(self[fakedirection], 360)) > 20)
            self[fakedirection] += self[image_xscale] * 10;
        self[counter] += 1;
    }
    self[counter] += 1;
    if (self[bleeding] > 0) {
        self[bleeding] -= 1;
        // The random values are drawn into locals one by one because C++ leaves the order of
        // evaluating call arguments open.
        Value bx = self[x] + random_range(-10, 10);
        Value by = self[y] + random_range(-10, 10);
        Value pace = random_range(8, 16);
        scr_burst_blood_particles(3, self[blood_color], bx, by, self[fakedirection], pace);
    }
}

// The research hover count; no card is opened from a corpse.
HNL_EVENT(hnl_Object_die_generic_Step_2) {
    // The distance test reads guy's position, so it needs a living guy. The count then covers
    // unbroken hover only, as one failed step resets it.
    if (!instance_exists(guy)) return;
    if (place_meeting(self[x], self[y], cursor) &&
        point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance])
        self[hover_counter] += 1;
    else
        self[hover_counter] = 0;
}

HNL_EVENT(hnl_Object_die_generic_Collision_339) {
    // Start offsets at the blast and an end height at the corpse for each sight line. The second
    // runs from 20 above the blast to 35 above the corpse, so a low wall between them need not
    // shield it. One clear line is enough.
    const struct {
        double ox, oy, ty;
    } lines[] = {{0, 0, 0}, {0, -20, -35}, {0, 20, 25}, {-20, 0, 0}, {20, 0, 0}};
    bool seen = false;
    for (const auto& line : lines) {
        // A negative result means that no block crosses the line.
        if (collision_line(other[x] + line.ox, other[y] + line.oy, self[x], self[y] + line.ty, block, 1, 0) < 0) {
            seen = true;
            break;
        }
    }
    if (!seen) return;
    self[blast_distance] = point_distance(self[x], self[y], other[x], other[y]);
    // Distance is measured between the two origins, and sight alone is not enough: a visible
    // corpse 175 pixels away or more stays whole.
    if (self[blast_distance] < 175) {
        self[hp] = 0;
        scr_die_splosion(self[sprite_pieces]);
    }
}

HNL_EVENT(hnl_Object_die_generic_Collision_75) {
    // Needs A (65) or D (68) held, and then sprays in 70% of the steps in which the two touch, so
    // standing still on a corpse does nothing.
    if (!(random(10) > 3 && (keyboard_check(65) || keyboard_check(68)))) return;
    if (other[sprite_index] == spr_guy_swim) {
        Value bx = other[x] + random_range(-10, 10);
        // Both headings point downward: anywhere in the lower half circle for a swimmer, and only
        // 240 to 300 degrees, from 40 pixels lower, for a walker.
        Value heading = random_range(-180, 0);
        Value pace = random_range(2, 5);
        scr_burst_blood_particles(3, self[blood_color], bx, other[y], heading, pace);
    } else {
        Value bx = other[x] + random_range(-10, 10);
        Value heading = random(60) + 240;
        Value pace = random_range(2, 10);
        scr_burst_blood_particles(3, self[blood_color], bx, other[y] + 40, heading, pace);
    }
}

HNL_EVENT(hnl_Object_die_generic_Other_4) {
    // A corpse present when a room starts skips its animation and its bleeding. The next step
    // moves the last frame back by one, and with the speed at 0 it stays there.
    self[image_index] = self[image_number] - 1;
    self[image_speed] = 0;
    self[bleeding] = 0;
}

}  // namespace hnl
