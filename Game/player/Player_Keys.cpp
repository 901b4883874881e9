// The player's key events: W jumps (from the ground, out of a crawl, a
// double jump in the air, off a wall) and, released, cuts a rising jump;
// S crawls and stands up; Shift rolls; the releases of W, A, S and D stop
// the walk animation and end the keys carried over a room change; holding
// Delete bursts the player.
#include "Game/player/Player_Shared.h"
#include "HNL_Names.h"

namespace hnl {

namespace {

void PlayMoveSound(const Value& sound) { PlayerSound(sound, 300, 800); }

bool InputTaken() { return self[hold] > 0 || PlayerShown(swagger_manager) || PlayerShown(menu_manager); }

bool BlockIn(const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    return collision_rectangle(x1, y1, x2, y2, block, true, true) > 0.5;
}

// Ground within 5 pixels under the feet, or a one-way platform stood on.
bool OnGround() {
    return BlockIn(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 5) ||
           self[standing_2way] == 1;
}

void Jump(double speed, bool sound) {
    self[vsp] = -speed / self[mass];
    if (sound) PlayMoveSound(snd_jump);
    self[jumping] = 1;
}

void WallJump() {
    if (self[slide_right] == 1) {
        Jump(32, false);
        self[hsp] = 6 / self[mass];
        self[slide_right] = 0;
    } else if (self[slide_left] == 1) {
        Jump(32, false);
        self[hsp] = -6 / self[mass];
        self[slide_left] = 0;
    }
}

void StopWalkAnimation(const Var& carried) {
    if (self[redirect_counter] == 0) self[image_speed] = 0;
    self[carried] = 0;
}

}  // namespace

HNL_EVENT(hnl_Object_guy_KeyPress_87) {
    if (InputTaken() || self[redirect_counter] != 0 || self[in_water] != 0) return;
    bool ground = OnGround();
    if (ground && self[crawling] == 0) {
        Jump(32, true);
        return;
    }
    if (ground) {
        if (!BlockIn(self[bbox_left] + 10, self[bbox_top] - 64, self[bbox_right] - 10, self[bbox_bottom] - 10)) {
            self[crawling] = 0;
            self[y] -= 41;
            Jump(32, true);
        }
    } else if (self[can_djump] == 1 && self[slide_right] == 0 && self[slide_left] == 0) {
        self[can_djump] = 0;
        Jump(25, true);
        return;
    }
    WallJump();
}

HNL_EVENT(hnl_Object_guy_KeyPress_83) {
    if (self[hold] > 0 || self[in_water] != 0 || PlayerShown(swagger_manager) || PlayerShown(menu_manager)) return;
    if (instance_exists(water) && !(self[y] + 37 < water[y])) return;
    if (self[crawling] == 1 &&
        !BlockIn(self[bbox_left], self[bbox_top] - 55, self[bbox_right], self[bbox_bottom] - 5)) {
        self[crawling] = 0;
        self[y] -= 41;
        self[sprite_index] = spr_guy_walkr;
        return;
    }
    if (self[crawling] == 0 && self[slide_right] == 0 && self[slide_left] == 0 && self[rolling] == 0) {
        self[crawling] = 1;
        self[y] += 37;
        self[sprite_index] = spr_guy_crawlr;
    }
}

// The roll: also performed by the HUD object and the mimic chest. A roll
// begun on the ground rolls on the floor the player stood on: the ball's box
// ends higher under the origin than the standing figure's, so the player is
// set down by the difference (else the first steps of the roll would fall
// to the floor).
HNL_EVENT(hnl_Object_guy_KeyPress_16) {
    if (InputTaken() || self[slide_right] == 1 || self[slide_left] == 1 || self[in_water] != 0) return;
    PlayMoveSound(snd_roll);
    self[hsp] = (self[image_xscale] == 1 ? 15 : -15) / self[mass];
    self[rolling] = 1;
    self[redirect_counter] = 15;
    bool ground = OnGround();
    Value floor = self[bbox_bottom];
    self[sprite_index] = spr_guy_rollr;
    if (ground) self[y] += floor - self[bbox_bottom];
    self[image_speed] = 1.5;
}

// Releasing W slows a fast rise by a third and caps a slow one at 5 pixels
// a step, once per jump.
HNL_EVENT(hnl_Object_guy_KeyRelease_87) {
    if (self[redirect_counter] == 0) self[image_speed] = 0;
    if (self[vsp] / 1.5 < -5 && self[jumping] == 1) {
        self[vsp] /= 1.5;
        self[jumping] = 0;
    } else if (self[jumping] == 1) {
        if (self[vsp] < -5) self[vsp] = -5;
        self[jumping] = 0;
    }
    self[myPress_w] = 0;
}

HNL_EVENT(hnl_Object_guy_KeyRelease_83) { StopWalkAnimation(myPress_s); }
HNL_EVENT(hnl_Object_guy_KeyRelease_68) { StopWalkAnimation(myPress_d); }
HNL_EVENT(hnl_Object_guy_KeyRelease_65) { StopWalkAnimation(myPress_a); }

HNL_EVENT(hnl_Object_guy_Keyboard_46) { self[die_splosion] = 1; }

}  // namespace hnl
