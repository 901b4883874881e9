// The tiger fish: drifts back and forth under water until the shared flier
// brain sees the player, then chases on its own grid, which keeps it below
// the water line, and hisses now and then at a player in the water near it.
// Touching the player makes a calm fish aggressive. Every death bursts it
// into red-bleeding pieces with a slicing sound.
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

HNL_EVENT(hnl_Object_tfish_Create_0) {
    self[pieces_obj] = tfish_pieces;
    event_inherited();
    scr_initialize_motion_planning();
    self[species] = "wraith";
    self[mySight] = 40;
    self[myName] = "Tiger Fish";
    self[hp_bar_xscaler] = 0.75;
    self[mass] = 1.5;
    self[desired_position] = ceil(random(3));
    self[max_speed] = 3 + random(2);
    if (global[room] == menu) self[max_speed] = 1 + random(1);
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 25;
    self[pursue_distance] = 800;
    self[engage_distance] = 325;
    self[hearing_distance] = 250;
    self[hp] = 175;
    self[hp_max] = 175;
    self[blood_color] = "red";
    self[arm_rot_speed_max] = 5;
    self[myspeed] = 4 + random(2);
    self[myspeed_original] = self[myspeed];
    self[counter] = 0;
    self[hspeed] = random(10) > 5 ? -self[myspeed] / 2 : self[myspeed] / 2;
    if (global[room] == room_fish1 && self[x] < global[room_width] * 0.5) self[hspeed] = self[myspeed] / 2;
    self[cant_find_path] = 1;
}

HNL_EVENT(hnl_Object_tfish_Step_0) {
    event_inherited();
    if (self[aggro] == 1) self[sprite_index] = spr_tfish_attack;
    if (self[hold] == 1) {
        self[hsp] = 0;
        self[vsp] = 0;
        return;
    }
    scr_ai_froach();
    // The hiss: a seen player in the water and near, about one step in fifty.
    if (Gol_GuyExists() && point_distance(self[x], self[y], guy[x], guy[y]) < 400 && self[aggro] == 1 &&
        self[seeyou] == 1 && random(10) > 9.8 && instance_exists(water) && guy[y] > water[y]) {
        if (!audio_is_playing(snd_tfish)) audio_play_sound(snd_tfish, 4, false);
    }
    if (self[seeyou] == 1) self[aggro] = 1;
    self[image_speed] = self[cant_find_path] == 0 ? 2 : 1;
}

HNL_EVENT(hnl_Object_tfish_Step_2) {
    if (!Gol_GuyExists()) return;
    Gol_ResearchHover();
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_normal] == 1 || self[die_headless] == 1 || self[die_splosion] == 1) {
        scr_die_splosion(tfish_pieces);
        if (instance_exists(mister_dj))
            audio_play_sound_at(snd_melee_slice, mister_dj[x] - self[x], self[y] - mister_dj[y], 0,
                                global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false, 4);
    }
}

// Patrolling, a wall sends the fish back the way it came; on a path the
// path has the say.
HNL_EVENT(hnl_Object_tfish_Collision_153) {
    if (self[cant_find_path] != 1) return;
    self[x] = self[xprevious];
    self[y] = self[yprevious];
    self[hspeed] = -self[hspeed];
    self[vspeed] = -self[vspeed];
}

HNL_EVENT(hnl_Object_tfish_Collision_75) {
    if (self[aggro] == 0) scr_trip_aggro();
}

HNL_EVENT(hnl_Object_tfish_Collision_39) {
    if (self[cant_find_path] == 1 && self[marker_counter] == 0) {
        self[x] = self[xprevious];
        self[y] = self[yprevious];
        self[hspeed] = -self[hspeed];
        self[vspeed] = -self[vspeed];
        self[marker_counter] = global[room_speed];
    }
    if (global[room] == room_fish2) {
        if (self[x] > other[x] - 10) self[x] = other[x] - 10;
        self[direction] = 180;
    }
}

HNL_EVENT(hnl_Object_tfish_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "red";
}

HNL_EVENT(hnl_Object_tfish_pieces_Step_2) {
    event_inherited();
    if (self[speed] > 4) self[speed] = 4;
}

}  // namespace hnl
