// The armoured hunchback ("The Twins" in their own room): a heavy walker
// that roams between its arena's walls and markers, rushes a player in the
// open in bursts, leaps up ledges after them, and dies only while a guy
// exists. Its body pieces show one still frame.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Boss_Shared.h"

namespace hnl {

namespace {

// Steers a walking boss by nudging hsp one unit per step, choosing afresh each step between
// Hunch_Rush and Hunch_Roam. The two share desired_position, the heading (1 for right, 0 for
// left), so roaming carries on in the direction of the last rush. Leaps need ground within one
// pixel below the bounding box. Steering stops while no guy exists, and the End Step then leaves
// the death flags waiting.
bool Hunch_OnGround() {
    return collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 1, block, false,
                               false) > 0;
}

// XOR swaps 0 and 1. The field has to hold one of those two: a 2 would become 3 and back, and
// Hunch_Roam would read both as left.
void Hunch_Toggle() { self[desired_position] = Value(self[desired_position]).Int() ^ 1; }

// top moves the upper edge down, while left widens the box. The lower edge ends 64 pixels above
// the feet, so the floor being walked on is not taken for a wall.
bool Hunch_Bumps(const Object& what, const Value& left, const Value& top) {
    return collision_rectangle(self[bbox_left] - left, self[bbox_top] + top, self[bbox_right] + 20,
                               self[bbox_bottom] - 64, what, false, false) > 0;
}

void Hunch_Roam() {
    if (random(100) > 95) Hunch_Toggle();
    if (Hunch_Bumps(block, 10, 10)) self[direction_counter] += 1;
    if (Hunch_Bumps(spikes, 30, 30)) self[direction_counter] += 1;
    if (Hunch_Bumps(enemy_marker, 10, 10)) self[direction_counter] += 1;
    // Contacts add up across steps and are not cleared when the boss moves away. One obstacle
    // turns it after 16 steps of contact, two kinds at once after 8.
    if (self[direction_counter] > 15) {
        self[direction_counter] = 0;
        Hunch_Toggle();
    }
    // This caps acceleration only: a higher hsp left over from a rush is not braked here.
    Value roam = self[max_speed] / 1.5;
    if (self[desired_position] == 1) {
        if (self[x] < global[room_width] && self[hsp] < roam) self[hsp] += 1;
    } else {
        if (self[x] > 0 && self[hsp] > -roam) self[hsp] -= 1;
    }
}

void Hunch_Rush(const Value& d) {
    // The cry comes at most once per boss, and only while it has at least 315 of its 350 hp.
    // squawked is set even when no mister_dj exists to hear it.
    if (d < 450 && self[hp] >= 0.9 * self[hp_max] && !audio_is_playing(snd_hunchback_aggro) && self[squawked] == 0) {
        self[squawked] = 1;
        if (instance_exists(mister_dj))
            audio_play_sound_at(snd_hunchback_aggro, mister_dj[x] - self[x], self[y] - mister_dj[y], 0,
                                global[voice_falloff_ref], global[voice_falloff_dist], 1, false, 4);
    }
    if (guy[x] > self[x]) {
        if (self[hsp] < self[max_speed]) self[hsp] += 1;
        if (self[desired_position] == 0) self[desired_position] = 1;
    }
    if (guy[x] < self[x]) {
        if (self[hsp] > -self[max_speed]) self[hsp] -= 1;
        if (self[desired_position] == 1) self[desired_position] = 0;
    }
    bool clear = !(collision_line(self[x], self[y], guy[x], guy[y] + 5, block, false, false) > 0);
    // y grows downwards, so this asks for a player more than 30 pixels above the boss.
    if (clear && self[y] - guy[y] > 30 && random(100) > 70 && Hunch_OnGround()) self[vsp] = -25;
}

}  // namespace

HNL_EVENT(hnl_Object_ahunchback_Create_0) {
    event_inherited();
    self[mass] = 3;
    Enemy_StartAtRest(15, 9);
    self[hp] = 350;
    self[hp_max] = self[hp];
    self[aggro] = 1;
    self[species] = "hunchback";
    self[squawked] = 0;
    self[myName] = (global[room] == room_hunch) ? "The Twins" : "Armored Hunchback";
    self[hp_bar_xscaler] = 0.75;
}

HNL_EVENT(hnl_Object_ahunchback_Step_0) {
    event_inherited();
    // An object that inherits this event stops here, with just the parent's step done.
    if (self[object_index] != ahunchback) return;
    scr_basic_physics();
    if (!instance_exists(guy)) return;
    Value d = point_distance(self[x], self[y], guy[x], guy[y]);
    // A rush is chosen anew each step: near a visible player about one step
    // in ten.
    bool rush = false;
    // An enemy_marker on the line to the player rules out a rush, which keeps the boss within its
    // marked stretch.
    if (d < 600 && random(100) > 90)
        rush = !(collision_line(self[x], self[y], guy[x], guy[y] + 5, enemy_marker, false, false) > 0);
    if (rush)
        Hunch_Rush(d);
    else
        Hunch_Roam();
    if (self[y] - guy[y] > 64 && d > 64 && random(1000) > 999 && Hunch_OnGround()) self[vsp] -= 25;
    self[image_xscale] = (self[hsp] > 0) ? 1 : -1;
}

HNL_EVENT(hnl_Object_ahunchback_Step_2) {
    if (!instance_exists(guy)) return;
    Boss_ResearchOnHover();
    if (self[die_normal] == 1) {
        scr_die_normal(spr_ahunch_die, 25, 0, 0, ahunchback_pieces);
        return;
    }
    // A lost head kills only once hp is gone; until then lose_head stays set and is tested again
    // each step.
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_headless] == 1)
        scr_die_headless(spr_ahunch_headshot, 25, 0, 0, ahunchback_pieces);
    else if (self[die_splosion] == 1)
        scr_die_splosion(ahunchback_pieces);
}

HNL_EVENT(hnl_Object_ahunchback_Collision_39) {
    // Stepping back to the old x undoes the overlap; otherwise the next step could collide again
    // and flip hsp back.
    self[hsp] = -self[hsp];
    self[x] = self[xprevious];
}

HNL_EVENT(hnl_Object_ahunchback_Other_0) {
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

HNL_EVENT(hnl_Object_ahunchback_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
}

}  // namespace hnl
