// The raarrr bird and its copy the fish: a flier that hangs still on its own
// fine grid until it notices the player or an aggressive bird near it, then
// cries and flies the shared flier brain; in the gold room it swarms straight
// at the player. Every death bursts it into rawbird_pieces, which fall, spin,
// bleed and sink slowly in water.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Enemy_Planning.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

void BirdCreate() {
    event_inherited();
    self[pieces_obj] = rawbird_pieces;
    self[fakedirection] = random(360);
    Enemy_StartAtRest(10, 8);
    self[hp] = 10;
    self[scale] = 1;
    self[move_point_x] = global[room_width] + random_range(0, 2000);
    self[move_point_y] = global[room_height] + random_range(0, 2000);
    if (global[room] == rm_gold) {
        self[hp] = 200;
        self[scale] = random_range(0.5, 1.5);
        if (random(1) > 0.9) scr_enemy_sound("die", self[species], 1);
    }
    self[hp_max] = self[hp];
    self[aggro] = 0;
    self[can_raw] = 50;
    self[myName] = "Raarrr Bird";
    self[hp_bar_xscaler] = 0.3;
    self[mass] = 300;
    // A grid of 4-pixel cells over the whole room, walls (doors among them)
    // forbidden; one-way tops and water are open to a bird.
    Enemy_MakeGrid(0, 0, global[room_width] * 0.25, global[room_height] * 0.25, 4, 4);
    mp_grid_add_instances(self[mygrid], block, true);
    self[myspeed] = 5 + random(12);
    self[myspeed_original] = self[myspeed];
    self[counter] = 0;
    self[max_speed_original] = self[max_speed];
    self[pursue_distance] = 800;
    self[engage_distance] = 600;
    self[hearing_distance] = 250;
    Value area = hud[string_vars][0];
    Value swamp = hud[area_name_swamp];
    if (area.IsString() == swamp.IsString() && area == swamp) self[engage_distance] = 400;
}

bool LineClear(const Value& tx, const Value& ty) {
    return !collision_line(self[x], self[y], tx, ty, block, false, false) &&
           !collision_line(self[x], self[y], tx, ty, door, false, false);
}

void TurnAggressive() {
    self[aggro] = 1;
    self[sprite_index] = spr_raw_bird_attack;
    scr_enemy_sound("die", self[species], 1);
}

void GoldRoom() {
    bool player = Gol_GuyExists();
    if (player) {
        self[move_point_x] = guy[x];
        self[move_point_y] = guy[y];
    }
    self[aggro] = 1;
    if (player)
        move_towards_point(guy[x], guy[y], self[myspeed_original]);
    else
        move_towards_point(self[move_point_x], self[move_point_y], self[myspeed_original]);
}

void BirdStep() {
    if (global[room] == rm_gold) GoldRoom();
    event_inherited();
    if (!Gol_GuyExists()) return;
    if (self[can_raw] > 0) self[can_raw] -= 1;
    if (point_distance(self[x], self[y], guy[x], guy[y]) < self[engage_distance] && LineClear(guy[x], guy[y]) &&
        self[aggro] == 0 && self[can_raw] == 0)
        TurnAggressive();
    // The flock: a calm bird near an aggressive one in clear sight joins it.
    // A bird already aggressive, or still crying, joins none, whatever the
    // others do: it looks at no bird and only ends where the look would
    // (its counter at the count, its last bird the last one), so a flock
    // of aggressive birds costs each bird one step, not one per bird.
    if (self[aggro] == 0 && self[can_raw] == 0) {
        for (self[i] = 0; self[i] < instance_number(rawbird); self[i] += 1) {
            self[ID] = instance_find(rawbird, self[i]);
            Value bx = of(self[ID])[x];
            Value by = of(self[ID])[y];
            if (point_distance(self[x], self[y], bx, by) < self[engage_distance] / 2.5 && LineClear(bx, by) &&
                self[aggro] == 0 && self[can_raw] == 0 && of(self[ID])[aggro] == 1)
                TurnAggressive();
        }
    } else {
        self[i] = instance_number(rawbird);
        if (self[i] > 0) self[ID] = instance_find(rawbird, self[i] - 1);
    }
    if (self[aggro] == 1 && global[room] != rm_gold) scr_ai_froach();
    Value d = mod(self[direction], 360);
    self[image_xscale] = (d < 90 || d > 270) ? Value(self[scale]) : -Value(self[scale]);
    self[image_yscale] = self[scale];
}

// The burst, whichever way the bird dies. A lost head only ends it once its
// health is gone; the fish leaves the low-health request to the parent.
void BirdEndStep(bool own_low_health) {
    if (!Gol_GuyExists()) return;
    Gol_ResearchHover();
    if (own_low_health && self[hp] < 0.05 && self[die_normal] == 0 && self[die_headless] == 0 &&
        self[die_splosion] == 0) {
        self[die_normal] = 1;
        self[hp] = 0;
    }
    if (self[die_normal] == 1) {
        scr_die_splosion(rawbird_pieces);
        return;
    }
    if (self[lose_head] == 1) {
        self[lose_head] = -1;
        if (self[hp] < 0.05) self[die_headless] = 1;
    }
    if (self[die_headless] == 1 || self[die_splosion] == 1) scr_die_splosion(rawbird_pieces);
}

// Entering water slows a piece to at most about its square root.
Value Slowed(const Value& pace) {
    if (pace > 1) return pace / (sqrt(pace) * 1.25);
    return 1;
}

void PieceBleed() {
    Value kind = string(self[color]);
    Value pace = 9 + random(2);
    if (kind == "red") {
        if (instance_number(blood_particle) < 40)
            action_create_object_motion(blood_particle, 0, 0, pace, self[fakedirection]);
    } else if (kind == "green") {
        if (instance_number(blood_particle) < 100)
            action_create_object_motion(blood_particle_green, 0, 0, pace, self[fakedirection]);
    } else if (kind == "black") {
        if (instance_number(blood_particle) < 100)
            action_create_object_motion(blood_particle_black, 0, 0, pace, self[fakedirection]);
    }
}

}  // namespace

HNL_EVENT(hnl_Object_rawbird_Create_0) { BirdCreate(); }
HNL_EVENT(hnl_Object_rawbird_Step_0) { BirdStep(); }
HNL_EVENT(hnl_Object_rawbird_Step_2) { BirdEndStep(true); }

HNL_EVENT(hnl_Object_fish_Create_0) { BirdCreate(); }
HNL_EVENT(hnl_Object_fish_Step_0) { BirdStep(); }
HNL_EVENT(hnl_Object_fish_Step_2) { BirdEndStep(false); }

HNL_EVENT(hnl_Object_rawbird_pieces_Create_0) {
    self[image_speed] = 0;
    self[image_index] = 0;
    event_inherited();
}

HNL_EVENT(hnl_Object_rawbird_pieces_Step_0) {
    action_set_relative(1);
    if (!position_meeting(self[x], self[y], block2_top)) self[standing_2way] = 0;
    if (scr_check_water(self[id]) && self[in_water] == 0) {
        scr_play_water("droplet", 1);
        self[in_water] = 1;
        self[vspeed] = Slowed(self[vspeed]);
        self[hspeed] = Slowed(self[hspeed]);
    }
    self[image_angle] = self[fakedirection];
    if (position_meeting(self[x], self[bbox_bottom] + 1, block) || self[standing_2way] != 0) {
        self[gravity] = 0;
        if (self[bleeding] > 0) self[bleeding] -= 1;
    } else if (scr_check_water(self[id])) {
        self[gravity] = 0.12;
        self[friction] = abs(self[hspeed]) > 0 ? 0.23 : 0;
        self[fakedirection] += self[rspeed] * sign(self[rotation]) / 6;
    } else {
        self[gravity] = 1;
        self[fakedirection] += self[rspeed] * sign(self[rotation]);
    }
    if (instance_number(blood_particle) > 100) self[bleeding] = 0;
    if (self[bleeding] > 0) PieceBleed();
    if (self[fade] == 1) self[image_alpha] -= 0.05;
    if (self[image_alpha] < 0.05) instance_destroy();
    action_set_relative(0);
}

}  // namespace hnl
