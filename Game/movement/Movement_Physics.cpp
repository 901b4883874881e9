// The physics step every walking actor runs once per step, and the water
// test: speeds turned into pixel moves, an actor freed from the blocks it is
// stuck in, then gravity in the air, buoyancy and drag in water, friction on
// the ground.
#include "HNL_Names.h"

namespace hnl {

static constexpr int KEY_W = 87;

// The ground's friction on hsp: a slow speed is halved (or stopped), then
// gfric is taken off towards zero. Each test sees the value the one before
// left, so a friction larger than the speed acts differently on the two
// signs: +1.5 with 2 ends at +0.75, -1.5 at +1.25.
static void GroundFriction() {
    if (abs(self[hsp]) <= 2) {
        if (abs(self[hsp]) <= 0.5)
            self[hsp] = 0;
        else
            self[hsp] /= 2;
    }
    if (self[hsp] > 0) self[hsp] -= self[gfric];
    if (self[hsp] < 0) self[hsp] += self[gfric];
}

static void WaterStep() {
    self[grav] = 1.25 * (self[mass] - self[mass_original]);
    self[wfric] = 0.25;

    if (abs(self[hsp]) <= 0.5) self[hsp] = 0;
    if (self[hsp] > 0) self[hsp] -= self[wfric];
    if (self[hsp] < 0) self[hsp] += self[wfric];

    // An upward speed always decays; a downward one only without gravity.
    if (abs(self[vsp]) <= 0.5 && (sign(self[vsp]) == -1 || self[grav] == 0)) self[vsp] = 0;
    if (self[vsp] > 0 && self[grav] == 0) self[vsp] -= self[wfric];
    if (self[vsp] < 0) self[vsp] += self[wfric];

    if (self[object_index] == guy) {
        Value sinking_limit = 6;
        sinking_limit *= self[mass];
        sinking_limit *= self[mass];
        if (self[vsp] < sinking_limit && !keyboard_check(KEY_W)) self[vsp] += self[grav];
    } else if (self[vsp] < 4) {
        self[vsp] += self[grav];
    }
}

HNL_SCRIPT_BODY(scr_basic_physics) {
    // Unstick.
    if (collision_rectangle(self[bbox_left], self[bbox_top] + 1, self[bbox_right], self[bbox_bottom] - 1, block, true,
                            true))
        scr_unstick_guy();

    // Ice within 10 pixels makes the ground slippery.
    if (collision_rectangle(self[bbox_left] - 10, self[bbox_top] - 10, self[bbox_right] + 10, self[bbox_bottom] + 10,
                            block_ice, false, false))
        self[gfric_max] = 0.1;
    else
        self[gfric_max] = 2;

    scr_pixel_horizontal(2);

    self[standing_2way] = 0;
    self[floating_2way] = 0;
    scr_compute_floating();

    if (self[vsp] < 0)
        scr_pixel_vertical(8);
    else
        scr_pixel_vertical(1);

    // The top of a jump.
    if (self[vsp] < 0 && abs(self[vsp]) < 5) scr_pull_up(16);

    if (scr_check_water(self[id]) == 1) WaterStep();

    // In the air.
    if (!position_meeting(self[x], self[bbox_bottom] + 1, block) && scr_check_water(self[id]) == 0) {
        if (self[object_index] != guy || (self[slide_left] == 0 && self[slide_right] == 0)) self[grav] = 2;
        if (self[vsp] < 40) self[vsp] += self[grav];
    }

    // Ground under the centre.
    if (position_meeting(self[x], self[bbox_bottom] + 3, block) || self[standing_2way] == 1) {
        self[grav] = 0;
        if (self[image_speed] == 0) {
            self[gfric] = 0.5;
            GroundFriction();
        }
    }

    // Ground under the whole box.
    if (collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 5, block, true,
                            true) ||
        self[standing_2way] == 1) {
        self[grav] = 0;
        if (self[image_speed] == 0) {
            self[gfric] = self[gfric_max];
            GroundFriction();
        }
    } else {
        self[gfric] = 0;
    }
    return nothing;
}

// scr_check_water(instance): 1 when the instance is below the room's water
// line. For the standing player, shallow water over a floor does not count.
HNL_SCRIPT_BODY(scr_check_water) {
    self[swimmer] = argument(0);
    if (!instance_exists(water)) return 0;
    Value line = water[y];
    if (self[object_index] == guy) {
        if (instance_position(of(self[swimmer])[x], line + 65, block) && of(self[swimmer])[y] < line + 20 &&
            of(self[swimmer])[crawling] == 0)
            return 0;
    }
    return (of(self[swimmer])[y] > line) ? 1 : 0;
}

}  // namespace hnl
