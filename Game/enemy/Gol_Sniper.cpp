// The gol sniper: a heavy helmeted gol that walks under the ground brain
// and carries its own arm (burst pistol, carbine or rail gun by the marker
// beneath it). Its helmet can be shot off and lies in the room as a pickup;
// one it still wears when it dies (normally or blown apart) drops too.
#include "Game/enemy/Gol_Body.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

const GolMarker SniperMarkers[] = {
    {&gol_sub_marker, "sub", 450},
    {&gol_carbine_marker, "carbine", 600},
    {&gol_rail_marker, "rail", 2560},
};

void DropHelmet(bool worn) { Gol_DropHelmet(sgol_helmet, hud[sgol_helmet_hp_max], worn); }

}  // namespace

HNL_EVENT(hnl_Object_sgol_Create_0) {
    self[pieces_obj] = sgol_pieces;
    event_inherited();
    self[species] = "gol";
    self[myName] = "Gol Sniper";
    self[hp_bar_xscaler] = 0.75;
    self[mass] = 4;
    self[desired_position] = ceil(random(3));
    self[max_speed] = 1 + random(2);
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 25;
    self[pursue_distance] = 2560;
    self[hearing_distance] = 600;
    self[hp] = 500;
    self[hp_max] = self[hp];
    self[blood_color] = "red";
    self[arm_rot_speed_max] = 2;
    self[direction_counter_max] = 15;
    self[helmet_hp] = 75;
    self[helmet_hp_max] = self[helmet_hp];
    if (self[object_index] != sgol) return;
    Gol_WeaponFromMarkers(SniperMarkers);
    instance_create(self[x], self[y], sgol_arm);
    self[alarm][0] = 1;
}

HNL_EVENT(hnl_Object_sgol_Alarm_0) { Gol_BindArm(sgol_arm); }

HNL_EVENT(hnl_Object_sgol_Step_0) {
    event_inherited();
    scr_basic_physics();
    self[sprite_index] = self[helmetless] == 0 ? spr_sgol_walk_helm : spr_sgol_walk;
    if (self[hsp] > 0)
        self[image_xscale] = 1;
    else if (self[hsp] < 0)
        self[image_xscale] = -1;
    self[image_speed] = (Value(self[keyboard_right]).Int() != 0 || Value(self[keyboard_left]).Int() != 0) ? 0.8 : 0;
    if (self[hold] == 1) {
        self[hsp] = 0;
        self[vsp] = 0;
        return;
    }
    scr_ai_roach();
    scr_keyboard_handler();
}

HNL_EVENT(hnl_Object_sgol_Step_2) {
    if (!Gol_GuyExists()) return;
    Gol_ResearchHover();
    if (self[die_normal] == 1) {
        Gol_ReleaseArm();
        if (self[helmetless] == 0) DropHelmet(true);
        scr_die_normal(spr_sgol_die, 25, 0, 0, sgol_pieces);
        return;
    }
    if (self[lose_helmet] == 1) {
        self[helmetless] = 1;
        self[sprite_index] = spr_sgol_walk;
        DropHelmet(false);
        self[lose_helmet] = -1;
    }
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_headless] == 1) {
        Gol_ReleaseArm();
        scr_die_headless(spr_sgol_headshot, 25, 0, 0, sgol_pieces);
    } else if (self[die_splosion] == 1) {
        if (self[helmetless] == 0) DropHelmet(true);
        Gol_ReleaseArm();
        scr_die_splosion(sgol_pieces);
    }
}

HNL_EVENT(hnl_Object_sgol_Other_0) {
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

HNL_EVENT(hnl_Object_sgol_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "red";
}

}  // namespace hnl
