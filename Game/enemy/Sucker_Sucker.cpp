// The sucker: a simpler flier of the bird's family. It waits until it sees
// the player in range with no wall between, then flies the shared flier
// brain on the grid the planning script builds for it; studying it shows
// the bird's card. Every death bursts it into sucker_pieces, which fall,
// spin and bleed non-sticking drops while their bleeding lasts.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

HNL_EVENT(hnl_Object_sucker_Create_0) {
    event_inherited();
    self[pieces_obj] = sucker_pieces;
    self[fakedirection] = random(360);
    Enemy_StartAtRest(10, 8);
    self[hp] = 10;
    self[hp_max] = self[hp];
    self[aggro] = 0;
    self[can_raw] = 50;
    self[mass] = 300;
    scr_initialize_motion_planning();
    self[myspeed] = 10 + random(5);
    self[myspeed_original] = self[myspeed];
    self[counter] = 0;
    self[max_speed_original] = self[max_speed];
    self[pursue_distance] = 800;
    self[engage_distance] = 600;
    self[hearing_distance] = 250;
}

HNL_EVENT(hnl_Object_sucker_Step_0) {
    event_inherited();
    if (!Gol_GuyExists()) return;
    if (self[can_raw] > 0) self[can_raw] -= 1;
    if (point_distance(self[x], self[y], guy[x], guy[y]) < self[engage_distance] &&
        !collision_line(self[x], self[y], guy[x], guy[y], block, false, false) && self[aggro] == 0 &&
        self[can_raw] == 0) {
        self[aggro] = 1;
        self[sprite_index] = spr_sucker_attack;
    }
    if (self[aggro] == 1) scr_ai_froach();
    Value d = mod(self[direction], 360);
    self[image_xscale] = (d < 90 || d > 270) ? 1 : -1;
}

HNL_EVENT(hnl_Object_sucker_Step_2) {
    if (!Gol_GuyExists()) return;
    if (Gol_ResearchHover()) scr_research_rawbird(self[x], self[y]);
    if (self[die_normal] == 1) {
        scr_die_splosion(sucker_pieces);
        return;
    }
    if (self[lose_head] == 1) {
        self[lose_head] = -1;
        if (self[hp] < 0.05) self[die_headless] = 1;
    }
    if (self[die_headless] == 1 || self[die_splosion] == 1) scr_die_splosion(sucker_pieces);
}

HNL_EVENT(hnl_Object_sucker_pieces_Create_0) {
    self[image_speed] = 0;
    self[image_index] = 3;
    event_inherited();
}

// One non-sticking drop every step while the piece bleeds, however many
// drops are about: its bleeding only runs down while it lies on a wall.
HNL_EVENT(hnl_Object_sucker_pieces_Step_0) {
    action_set_relative(1);
    self[image_angle] = self[fakedirection];
    if (position_meeting(self[x], self[bbox_bottom] + 1, block)) {
        self[gravity] = 0;
        if (self[bleeding] > 0) self[bleeding] -= 1;
    } else {
        self[gravity] = 0.8;
        self[fakedirection] += self[rspeed] * sign(self[rotation]);
    }
    if (self[bleeding] > 0) action_create_object_motion(blood_particle_nonstick, 0, 0, 9 + random(2), self[fakedirection]);
    action_set_relative(0);
}

}  // namespace hnl
