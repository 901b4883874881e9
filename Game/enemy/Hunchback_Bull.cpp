// The bull hunchback `bhunchback` and its pieces: a child of the boss
// hunchback, it steers itself by `hsp` (no brain, no keys): it patrols its
// floor from wall to wall, turning at walls, spikes and markers, and now and
// then charges a player within 600 pixels with a roar, leaping after him. In
// the generator's arena it is a "Hatchling" that always bursts into pieces
// the generator gathers again.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Roach_Shared.h"

namespace hnl {

namespace {

bool Bull_Grounded() {
    // The box reaches one pixel below the feet, so a block the bull merely stands on is found.
    return collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 1, block, false,
                               false) != noone.Number();
}

// Swaps 0 and 1, the left and right of the patrol. Script numbers are doubles, so the value passes
// through an integer for the bit flip.
void Bull_Flip() { self[desired_position] = static_cast<double>(static_cast<int64_t>(Value(self[desired_position]).Real()) ^ 1); }

// The bottom edge stays 64 pixels above the feet, so floors and low steps do not count as
// obstacles. Only the left reach varies; the right is fixed at 20.
bool Bull_UpperBodyMeets(const Object& what, double leftReach, double topInset) {
    return collision_rectangle(self[bbox_left] - leftReach, self[bbox_top] + topInset, self[bbox_right] + 20,
                               self[bbox_bottom] - 64, what, false, false) != noone.Number();
}

// Each kind of obstacle touched adds one to the count, which is not cleared when contact ends. A
// wall alone turns the bull after 16 steps, a wall and a marker together after 8. Apart from that
// it turns at random in about one step in 20.
void Bull_Patrol() {
    if (random(100) > 95) Bull_Flip();
    if (Bull_UpperBodyMeets(block, 10, 10)) self[direction_counter] += 1;
    if (Bull_UpperBodyMeets(spikes, 30, 30)) self[direction_counter] += 1;
    if (Bull_UpperBodyMeets(enemy_marker, 10, 10)) self[direction_counter] += 1;
    if (self[direction_counter] > 15) {
        self[direction_counter] = 0;
        Bull_Flip();
    }
    if (self[desired_position] == 1) {
        // Patrol only speeds up to two thirds of `max_speed` and does not brake, so speed gained
        // in a charge is kept while the bull heads the same way.
        if (self[x] < global[room_width] && self[hsp] < self[max_speed] / 1.5) self[hsp] += 1;
    } else {
        if (self[x] > 0 && self[hsp] > -self[max_speed] / 1.5) self[hsp] -= 1;
    }
}

// One step's worth of charging; the step event picks it anew each time, with patrol steps in
// between. It reads the player's position, so the caller must know he exists.
void Bull_Charge() {
    // The roar comes once per bull, and only while it is nearly unhurt: with 350 health, at 315 or
    // more.
    if (point_distance(self[x], self[y], guy[x], guy[y]) < 450 && self[hp] >= 0.9 * self[hp_max] &&
        !audio_is_playing(snd_hunchback_aggro) && self[squawked] == 0) {
        self[squawked] = 1;
        audio_play_sound_at(snd_hunchback_aggro, self[x] - mister_dj[x], self[y] - mister_dj[y], 0,
                            global[voice_falloff_ref], global[voice_falloff_dist], 1, false, 4);
    }
    if (guy[x] > self[x] && self[hsp] < self[max_speed]) {
        self[hsp] += 1;
        // Turns the patrol direction towards the player too, so the patrol steps between charge
        // steps keep pushing the same way.
        if (self[desired_position] == 0) self[desired_position] = 1;
    }
    if (guy[x] < self[x] && self[hsp] > -self[max_speed]) {
        self[hsp] -= 1;
        if (self[desired_position] == 1) self[desired_position] = 0;
    }
    // The leap needs a clear line to the player, a height difference over 30 and ground underfoot,
    // and then happens in about three tries out of ten.
    if (collision_line(self[x], self[y], guy[x], guy[y] + 5, block, false, false) == noone.Number() &&
        self[y] - guy[y] > 30 && random(100) > 70 && Bull_Grounded())
        self[vsp] = -25;
}

bool Bull_InArena() { return global[room] == room_regen_boss; }

}  // namespace

HNL_EVENT(hnl_Object_bhunchback_Create_0) {
    Roach_NoPlanning();
    action_inherited();
    self[pieces_obj] = bhunchback_pieces;
    self[mass] = 4;
    self[fakedirection] = random(360);
    Enemy_StartAtRest(20, 9);
    self[hp] = 350;
    self[hp_max] = self[hp];
    self[aggro] = 1;
    self[species] = "hunchback";
    self[squawked] = 0;
    self[myName] = "Bull Hunchback";
    if (Bull_InArena()) self[myName] = "Hatchling";
    self[hp_bar_xscaler] = 0.75;
}

HNL_EVENT(hnl_Object_bhunchback_Step_0) {
    event_inherited();
    // Physics come before the player check, so a bull still falls and slides when no player
    // exists.
    scr_basic_physics();
    if (!instance_exists(guy)) return;
    // About one step in ten within range charges. A marker between the two forces a patrol step
    // instead.
    if (point_distance(self[x], self[y], guy[x], guy[y]) < 600 && random(100) > 90 &&
        collision_line(self[x], self[y], guy[x], guy[y] + 5, enemy_marker, false, false) == noone.Number())
        Bull_Charge();
    else
        Bull_Patrol();
    if (self[y] - guy[y] > 64 && point_distance(self[x], self[y], guy[x], guy[y]) > 64 && random(1000) > 999 &&
        Bull_Grounded())
        self[vsp] -= 25;
    // A bull with no sideways speed faces left.
    self[image_xscale] = self[hsp] > 0 ? 1 : -1;
}

HNL_EVENT(hnl_Object_bhunchback_Step_2) {
    if (!instance_exists(guy)) return;
    Roach_Research(false);
    const bool arena = Bull_InArena();
    if (self[die_normal] == 1 && !arena) {
        scr_die_normal(spr_bhunch_die, 25, 0, 0, bhunchback_pieces);
        return;
    }
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_headless] == 1 && !arena) {
        scr_die_headless(spr_bhunch_headshot, 25, 0, 0, bhunchback_pieces);
        return;
    }
    // In the arena the two branches above are skipped, so a normal or headless death ends here as
    // a burst into pieces.
    if (self[die_splosion] == 1 || (arena && (self[die_headless] == 1 || self[die_normal] == 1)))
        scr_die_splosion(bhunchback_pieces);
}

HNL_EVENT(hnl_Object_bhunchback_Collision_39) {
    self[hsp] *= -1;
    // Going back to the last x takes the bull off what it touched, so that the reversed speed
    // carries it away.
    self[x] = self[xprevious];
}
HNL_EVENT(hnl_Object_bhunchback_Other_0) { Roach_StepBack(); }

HNL_EVENT(hnl_Object_bhunchback_pieces_Create_0) {
    action_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    // Only pieces made in the arena carry this mark.
    if (Bull_InArena()) self[regenable] = 1;
}

}  // namespace hnl
