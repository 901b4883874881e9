// The hunchback, the commonest melee enemy, and its pieces: no weapon and
// no arm, it runs at the player under the ground brain and hurts him by
// touch (the player's own collision handler). Its Create, begin step and
// step also serve its descendants (the boss hunchback and the bull), which
// run them as their parent's: the step's movement is the plain hunchback's
// only. It acts on its death requests in its end step, which waits while no
// player exists.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Roach_Shared.h"

namespace hnl {

namespace {

// The jump towards a player standing more than 64 pixels above, one chance
// in a thousand a step, from the ground or against a wall.
void Hunchback_MaybeJump() {
    if (instance_exists(guy) && self[y] - guy[y] > 64 && point_distance(self[x], self[y], guy[x], guy[y]) > 64 &&
        random(1000) > 999 &&
        collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 1, block, false,
                            false) != noone.Number())
        self[vsp] -= 25;
}

}  // namespace

HNL_EVENT(hnl_Object_hunchback_Create_0) {
    Roach_NoPlanning();
    action_inherited();
    self[pieces_obj] = hunchback_pieces;
    self[mass] = 1;
    self[fakedirection] = random(360);
    Enemy_StartAtRest(10, 8);
    self[hp] = 100;
    self[hp_max] = self[hp];
    self[aggro] = 0;
    self[species] = "hunchback";
    self[squawked] = 0;
    self[myName] = "Hunchback";
    self[hp_bar_xscaler] = 0.6;
}

// The player's touch handler knocks him along `direction`.
HNL_EVENT(hnl_Object_hunchback_Step_1) { self[direction] = self[image_xscale] == 1 ? 0 : 180; }

HNL_EVENT(hnl_Object_hunchback_Step_0) {
    event_inherited();
    if (self[object_index] != hunchback) return;
    scr_basic_physics();
    scr_ai_roach();
    scr_keyboard_handler();
    Roach_Face();
    if (self[keyboard_right] || self[keyboard_left]) {
        self[image_speed] = self[aggro] == 0 ? 0.75 : 1;
    } else {
        self[image_speed] = 0;
        self[image_index] = 0;
    }
    Hunchback_MaybeJump();
}

HNL_EVENT(hnl_Object_hunchback_Step_2) {
    if (!instance_exists(guy)) return;
    Roach_Research(false);
    if (self[die_normal] == 1) {
        scr_die_normal(spr_hunch_die, 25, 0, 0, hunchback_pieces);
        return;
    }
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_headless] == 1)
        scr_die_headless(spr_hunch_headshot, 25, 0, 0, hunchback_pieces);
    else if (self[die_splosion] == 1)
        scr_die_splosion(hunchback_pieces);
}

// Hunchbacks walk over the markers that bound other enemies' patrols.
HNL_EVENT(hnl_Object_hunchback_Collision_39) {}
HNL_EVENT(hnl_Object_hunchback_Other_0) { Roach_StepBack(); }

HNL_EVENT(hnl_Object_hunchback_pieces_Create_0) {
    action_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
}

}  // namespace hnl
