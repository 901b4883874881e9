// enemy_generic, the parent of every enemy: the shared defaults of its
// Create, the housekeeping of its Step (buffs, swarm point, death decision,
// health-bar timer, loot, melee lock, sawed-off window, water), the patrol
// turn-around alarm, the clean-up of a flier's grid and path, and its
// drawing. Also the guide points' Step, which keeps them inside the room.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Enemy_Planning.h"

namespace hnl {

namespace {

// Create, in the order the children's own Create events rely on.
void Defaults() {
    self[marker_counter] = 0;
    self[mypath] = -1;
    self[mygrid] = -1;
    self[counter] = 0;
    self[in_water] = scr_check_water(self[id]) ? 1 : 0;
    self[species] = "roach";
    self[mySight] = 25;
    self[cant_find_path] = 0;
    self[swarm] = 0;
    self[swarm_wait_on] = global[room_speed] * 2 / 3;
    self[swarm_wait_off] = global[room_speed] * 0.5;
    self[swarm_counter] = random(global[room_speed] * 2);
    self[swarm_angle] = random(360);
    self[swarm_radius] = 96;
    self[swarm_x] = 0;
    self[swarm_y] = 0;
    self[myName] = "hunchback";
    self[draw_hp_counter_max] = 70;
    self[draw_hp_counter] = 0;
    self[hp_bar_xscaler] = 0.75;
    self[myLoot] = 0;
    self[backstabbed] = 0;
    self[sawedoff_time_counter] = 0;
    self[sawedoff_damage_counter] = 0;
    self[meleeable] = 1;
    self[can_attack] = 1;
    self[standing_2way] = 0;
    self[armorless] = 0;
    self[animation_type] = "default";
    self[animation_timer] = -1;
    self[switch_delay] = 0;
    self[die_normal] = 0;
    self[die_headless] = 0;
    self[die_splosion] = 0;
    self[cant_touch_this] = 0;
    self[already_researched] = 0;
    self[hover_counter] = 0;
    self[inspect_distance] = 600;
    self[research_value] = 10;
    self[direction_counter] = 0;
    self[direction_counter_max] = 15;
    self[arm_rot_speed_max] = 10;
    self[arm_rot_speed] = 0;
    self[arm_idle_offset_angle] = random_range(20, 45);
    self[mass] = 1;
    self[mass_original] = 0.99;
    self[blood_color] = "red";
    self[lose_head] = 0;
    self[lose_helmet] = 0;
    self[helmetless] = 0;
    self[hsp] = 0;
    self[vsp] = 0;
    self[grav] = 0;
    self[gfric] = 0;
    self[desired_position] = ceil(random(3));
    self[direction_counter] = 0;
    self[hp] = 100;
    self[hp_max] = self[hp];
    self[hp_previous] = self[hp];
    self[helmet_hp] = 0;
    self[weapon] = "none";
    self[stuckid] = 0;
    self[headless] = 0;
    self[hold] = 0;
    self[times_bonded] = 0;
    self[armor_scalar] = 1;
    self[seeyou] = 0;
    self[aggro] = 0;
    self[pursue_distance] = 800;
    self[engage_distance] = 550;
    self[hearing_distance] = 300;
    self[charge_time] = 0;
    self[charge_stage] = 0;
    self[keyboard_left] = 0;
    self[keyboard_right] = 0;
    self[keyboard_up] = 0;
    self[jump_speed] = 25;
    self[max_speed] = 4 + random(4);
    self[max_speed_original] = self[max_speed];
}

// The point a flier heads for: in a close-in phase near the player, in a
// hold-off phase the fixed point of this enemy's own angle around him. It is
// chosen at each change of phase and kept for the phase.
void SwarmTarget() {
    if (!instance_exists(guy)) return;
    self[swarm_counter] -= 1;
    if (!(self[swarm_counter] < 1)) return;
    self[swarm] = Value(self[swarm]).Int() ^ 1;
    if (self[swarm] == 0) {
        self[swarm_counter] = self[swarm_wait_off];
        self[swarm_x] = guy[x] + scr_trigx2(self[swarm_radius], self[swarm_angle]);
        self[swarm_y] = guy[y] + scr_trigy2(self[swarm_radius], self[swarm_angle]);
    } else {
        self[swarm_counter] = self[swarm_wait_on];
        self[swarm_x] = guy[x] + random_range(-10, 10);
        self[swarm_y] = guy[y] + random_range(-10, 10);
    }
}

// An enemy that has gone out through an open way and fallen far below the
// room never comes back (its outside-room step back holds only once): it
// dies there, so a room that waits for it (a boss arena's doors) does not
// wait for ever.
void FallenOutOfTheRoom() {
    if (self[y] > global[room_height] + 256) self[hp] = 0;
}

bool DeathFlagSet() { return self[die_normal] || self[die_headless] || self[die_splosion]; }

void DeathDecision() {
    if (!(self[hp] < 0.05) || DeathFlagSet()) return;
    if (self[headless] == 0)
        self[die_normal] = 1;
    else
        self[die_headless] = 1;
    self[hp] = 0;
}

// The bar shows for draw_hp_counter_max steps after the last hover or hit.
void HealthBarTimer() {
    self[draw_hp_counter] += 1;
    if (instance_place(self[x], self[y], cursor) != noone.Number() || self[hp] != self[hp_previous])
        self[draw_hp_counter] = 0;
    self[hp_previous] = self[hp];
}

void LootRoll() {
    Value scale = self[object_index] == ahunchback ? random_range(4, 7) : random_range(2, 4);
    self[myLoot] = floor(self[hp_max] * scale / 100);
}

void Counters() {
    if (self[meleeable] < 1) self[meleeable] += 1;
    self[melee_multiplier] = self[aggro] == 0 ? 4 : 1;
    self[sawedoff_time_counter] += 1;
    if (self[sawedoff_time_counter] > 6) self[sawedoff_damage_counter] = 0;
}

bool SwimSoundPlaying() {
    return audio_is_playing(snd_swim1) || audio_is_playing(snd_swim2) || audio_is_playing(snd_swim3) ||
           audio_is_playing(snd_swim4);
}

// Slow sinking, a splash on entering, drowning and the water's drag.
void InWater() {
    if (self[vsp] > 2) self[vsp] = 2;
    if (!self[in_water]) {
        if (!SwimSoundPlaying()) scr_play_water("swim", 1);
        if (self[vsp] > 1) self[vsp] = self[vsp] / (sqrt(self[vsp]) * 1.25);
        if (self[hsp] > 1) self[hsp] = self[hsp] / (sqrt(self[hsp]) * 1.25);
    }
    self[in_water] = 1;
    if (self[object_index] != rawbird && self[object_index] != tfish) {
        self[hp] -= 0.5;
        if (random(3) > 2) {
            // The particles' count, colour, position, direction and speed
            // are drawn in this order.
            Value count = floor(random(2.9)) + 1;
            Value bx = self[x] + random_range(-10, 10);
            Value by = self[y] + random_range(-10, 10);
            Value direc = random(360);
            Value speed_ = random_range(2, 8);
            scr_burst_blood_particles(count, self[blood_color], bx, by, direc, speed_);
        }
    }
    if (abs(self[vsp]) > 9) self[vsp] = self[vsp] / 1.25;
    if (abs(self[hsp]) > 4) self[hsp] = self[hsp] / 1.5;
    if (self[hp] < 0.05) self[die_normal] = 1;
}

void Water() {
    if (scr_check_water(self[id]))
        InWater();
    else
        self[in_water] = 0;
}

}  // namespace

void Enemy_MakeGrid(const Value& left, const Value& top, const Value& columns, const Value& rows,
                    const Value& cell_width, const Value& cell_height) {
    self[mygrid] = mp_grid_create(left, top, columns, rows, cell_width, cell_height);
    self[grid_made] = 1;
}

void Enemy_MakePath() {
    if (self[path_made] && path_exists(self[mypath])) path_delete(self[mypath]);
    self[mypath] = path_add();
    self[path_made] = 1;
}

void Enemy_FreePlanning() {
    if (self[grid_made]) {
        if (self[mygrid] > -1) mp_grid_destroy(self[mygrid]);
        self[mygrid] = -1;
        self[grid_made] = 0;
    }
    if (self[path_made]) {
        if (path_exists(self[mypath])) {
            path_end();
            path_delete(self[mypath]);
        }
        self[mypath] = -1;
        self[path_made] = 0;
    }
}

HNL_EVENT(hnl_Object_enemy_generic_Create_0) { Defaults(); }

void Enemy_StartAtRest(double top_speed, double spread) {
    self[hsp] = 0;
    self[vsp] = 0;
    self[grav] = 0;
    self[gfric] = 0;
    self[desired_position] = 0;
    self[direction_counter] = 0;
    self[max_speed] = top_speed + random(spread);
}

HNL_EVENT(hnl_Object_enemy_generic_Step_0) {
    scr_get_buff();
    SwarmTarget();
    if (self[marker_counter] > 0) self[marker_counter] -= 1;
    FallenOutOfTheRoom();
    DeathDecision();
    HealthBarTimer();
    LootRoll();
    Counters();
    Water();
}

HNL_EVENT(hnl_Object_enemy_generic_Destroy_0) { Enemy_FreePlanning(); }
HNL_EVENT(hnl_Object_enemy_generic_Other_3) { Enemy_FreePlanning(); }

// Leaving a room that is not kept takes its instances without a Destroy
// event: the grid and the path go with them. A kept room keeps its fliers,
// and they keep their grids for when the player comes back.
HNL_EVENT(hnl_Object_enemy_generic_Other_5) {
    if (!global[room_persistent] && !self[persistent]) Enemy_FreePlanning();
}

// Patrol turn-around: the pause ends unless a turn is still settling.
HNL_EVENT(hnl_Object_enemy_generic_Alarm_5) {
    if (self[switch_delay] == 0) {
        self[desired_position] += 1;
        self[switch_delay] = 5;
    }
}

// An enemy without a sprite (the boss generator) draws nothing rather than
// reporting an error every frame.
HNL_EVENT(hnl_Object_enemy_generic_Draw_0) {
    if (!sprite_exists(self[sprite_index])) return;
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[image_alpha]);
}

HNL_EVENT(hnl_Object_waypoint_generic_Step_0) {
    if (self[x] >= global[room_width]) self[x] = global[room_width] - 1;
    if (self[x] <= 0) self[x] = 1;
    if (self[y] >= global[room_height]) self[y] = global[room_height] - 1;
    if (self[y] <= 0) self[y] = 1;
}

}  // namespace hnl
