// Key-driven motion: the player's four movement keys and the enemies'
// virtual keys change the speeds; the physics step then moves the actor.
#include "HNL_Names.h"

namespace hnl {

namespace {

// The land sprite while walking: jumping with no ground within 32 pixels,
// walking with ground within 20 (or a one-way top), else unchanged.
void LandSprite() {
    if (self[slide_left] != 0 || self[slide_right] != 0 || self[crawling] != 0 || self[rolling] != 0) return;
    if (!collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 32, block, true,
                             true) &&
        self[standing_2way] == 0 && self[floating_2way] == 0)
        self[sprite_index] = spr_guy_jumpr;
    else if (collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 20, block,
                                 true, true) ||
             self[standing_2way] == 1 || self[floating_2way] == 1)
        self[sprite_index] = spr_guy_walkr;
}

// A or D: `side` is -1 for left, 1 for right.
void SidewaysKey(int side) {
    if (self[hold] > 0) return;
    bool wall_ahead = side < 0 ? self[slide_right] != 0 : self[slide_left] != 0;
    if (!wall_ahead && self[redirect_counter] == 0 && !self[in_water]) {
        self[image_speed] = 1.5;
        self[image_xscale] = side;
        if (self[crawling] == 0) {
            if (side * self[hsp] < 10 / self[mass]) self[hsp] += side * 2 / self[mass];
            bool pushing = side < 0 ? self[slide_left] == 1 : self[slide_right] == 1;
            if (pushing) self[x] += side * 4;
        } else {
            if (side * self[hsp] < 5 / self[mass]) self[hsp] += side * 2 / self[mass];
        }
    }
    if (self[in_water]) {
        self[image_speed] = 1;
        self[image_xscale] = side;
        if (side * self[hsp] < 7 / self[mass]) self[hsp] += side * 1 / self[mass];
        self[sprite_index] = spr_guy_swim;
        return;
    }
    LandSprite();
}

}  // namespace

HNL_SCRIPT_BODY(scr_keyboard_a) {
    SidewaysKey(-1);
    return nothing;
}

HNL_SCRIPT_BODY(scr_keyboard_d) {
    SidewaysKey(1);
    return nothing;
}

// W: swimming up once the player has been in the water long enough, and
// leaving the water upwards at the line when nothing is above.
HNL_SCRIPT_BODY(scr_keyboard_w) {
    if (Value(self[in_water]).Int() != 0 && self[in_water_counter] > self[in_water_delay]) {
        self[image_speed] = 1;
        self[image_yscale] = 1;
        if (self[vsp] > -7 / self[mass]) self[vsp] -= 1.5 / self[mass];
    }
    if (instance_exists(water) && abs(water[y] - self[y]) < 8 && self[vsp] < 0 &&
        self[in_water_counter] > self[in_water_delay] &&
        !collision_rectangle(self[bbox_left], self[bbox_top] - 64, self[bbox_right], self[bbox_bottom] - 20, block,
                             true, true)) {
        self[y] = water[y];
        self[vsp] = -27 / self[mass] * 3 * 0.25;
    }
    return nothing;
}

// S: swimming down.
HNL_SCRIPT_BODY(scr_keyboard_s) {
    if (self[in_water]) {
        self[image_speed] = 1;
        self[image_yscale] = 1;
        if (self[vsp] < 7 / self[mass]) self[vsp] += 1 / self[mass];
    }
    return nothing;
}

// The enemies' virtual keys: one pixel per step per step up to max_speed
// either way, and a jump from the ground that waits for the ground.
HNL_SCRIPT_BODY(scr_keyboard_handler) {
    if (self[keyboard_left] && self[hsp] > -self[max_speed]) self[hsp] -= 1;
    if (self[keyboard_right] && self[hsp] < self[max_speed]) self[hsp] += 1;
    if (Value(self[keyboard_up]).Int() != 0 &&
        collision_rectangle(self[bbox_left] + 5, self[bbox_top] + 5, self[bbox_right] - 5, self[bbox_bottom] + 1,
                            block, false, false) &&
        self[object_index] != exgol && self[object_index] != sgol) {
        self[vsp] -= self[jump_speed];
        self[keyboard_up] = 0;
    }
    return nothing;
}

}  // namespace hnl
