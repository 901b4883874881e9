// The Executioner: a helmeted gol with an axe arm. It walks and notices the
// player with the ground brain, stomps now and then to shake the view,
// follows its arm's swing with its body, loses its helmet to head hits and
// blasts, takes grenade blasts at reduced strength and dies only while a guy
// exists.
#include "Game/enemy/Boss_Shared.h"

namespace hnl {

namespace {

// The numbers differ widely by weapon, from 220 for the axe to 1000 for the rail. The step event
// rewrites the boss's own engage_distance, while the arm takes its copy once, at creation.
const BossMarker ExgolMarkers[] = {
    {&gol_sub_marker, 450, &weapon, "sub"},
    {&gol_carbine_marker, 600, &weapon, "carbine"},
    {&gol_rail_marker, 1000, &weapon, "rail"},
    {&gol_axe_marker, 220, &weapon, "axe"},
};

// The helmet dropped at a death, while the boss still wears it.
void Exgol_DeathHelmet() {
    // No helmet drops if it is already lost or none is free; the death itself goes on either way.
    if (self[helmetless] != 0 || !Boss_HelmetFree(exgol_helmet, "exgol_helmet")) return;
    Boss_DropHelmet(exgol_helmet, Boss_HelmetShare(hud[exgol_helmet_hp_max]), BossThrow::Falling);
}

}  // namespace

HNL_EVENT(hnl_Object_exgol_Create_0) {
    event_inherited();
    self[species] = "gol";
    self[myName] = "The Executioner";
    self[hp_bar_xscaler] = 1.25;
    self[mass] = 4;
    self[desired_position] = ceil(random(3));
    self[max_speed] = 5;
    self[max_speed_original] = self[max_speed];
    self[pursue_distance] = 900;
    self[hearing_distance] = 700;
    self[hp] = 1200;
    self[hp_max] = self[hp];
    self[blood_color] = "red";
    self[arm_rot_speed_max] = 5;
    self[direction_counter_max] = 15;
    self[helmet_hp] = 150;
    self[helmet_hp_max] = self[helmet_hp];
    self[armor_scalar] = 2.5;
    // Markers come before the arm, whose Create reads the weapon word from the boss beneath it and
    // destroys itself if it finds no holder.
    Boss_ReadMarkers(ExgolMarkers);
    instance_create(self[x], self[y], exgol_arm);
    // The alarm gives the new arm one step before it is bound.
    self[alarm][0] = 1;
}

HNL_EVENT(hnl_Object_exgol_Alarm_0) {
    if (!Boss_BindArm(stuckid, exgol_arm)) instance_destroy();
}

HNL_EVENT(hnl_Object_exgol_Step_1) { self[direction] = (self[image_xscale] == 1) ? 0 : 180; }

HNL_EVENT(hnl_Object_exgol_Step_0) {
    event_inherited();
    scr_basic_physics();
    // A calm boss engages from 750 away, an aggressive one only within 220, the axe's figure in
    // the marker table. It is set before the brain runs, so the brain works with this step's
    // value.
    self[engage_distance] = (self[aggro] != 0) ? 220 : 750;
    bool bare = self[helmetless] != 0;
    // During a stomp the walking picture must not be set, or it would replace the stomp on the
    // very next step.
    if (string(self[animation_type]) != "stomp") {
        self[sprite_index] = bare ? spr_exgol_walk : spr_exgol_walk_helm;
        // With hsp at zero neither test holds, so a standing boss keeps its last facing.
        if (self[hsp] > 0) self[image_xscale] = 1;
        if (self[hsp] < 0) self[image_xscale] = -1;
        bool walking = Value(self[keyboard_right]).Int() != 0 || Value(self[keyboard_left]).Int() != 0;
        self[image_speed] = walking ? 0.8 : 0;
    }
    // The body follows the arm's swing frame by frame.
    if (instance_exists(exgol_arm) && exgol_arm[shooting] > 0) {
        // This comes after the walk and stomp pictures, so a swing in progress overrides both.
        self[sprite_index] = bare ? spr_exgol_swing : spr_exgol_swing_helm;
        // The arm's shooting counter runs the picture: 24 shows frame 0, 10 shows frame 14 and 1
        // shows frame 23.
        self[image_index] = 24 - exgol_arm[shooting];
        self[hsp] = 0;
    }
    scr_ai_roach();
    scr_keyboard_handler();
    // About one step in 120, and only from the default animation, so a stomp cannot restart
    // itself. The block test keeps the boss from stomping in mid-air.
    if (ceil(random(120)) > 119 && Value(self[aggro]).Int() != 0 && string(self[animation_type]) == "default" &&
        place_meeting(self[x], self[bbox_bottom] + 1, block)) {
        self[sprite_index] = (self[helmetless] == 1) ? spr_exgol_stomp : spr_exgol_stomp_helm;
        self[image_speed] = 1;
        self[image_index] = 0;
        self[hsp] = 0;
        self[animation_type] = "stomp";
        // image_number belongs to the current sprite, so this must follow the change to the stomp
        // picture; the timer then matches the stomp's own frame count.
        self[animation_timer] = self[image_number];
    }
}

HNL_EVENT(hnl_Object_exgol_Step_2) {
    // Deaths and helmet loss wait until a guy exists.
    if (!instance_exists(guy)) return;
    Boss_ResearchOnHover();
    if (self[die_normal] == 1) {
        Boss_ReleaseArm(stuckid);
        // Called before the death script, while helmetless still tells whether the boss wore its
        // helmet.
        Exgol_DeathHelmet();
        scr_die_normal(spr_exgol_die, 25, 0, 0, exgol_pieces);
        return;
    }
    // With no free helmet the request stays at 1 and is tried again next step, and the boss keeps
    // its helmet until then.
    if (self[lose_helmet] == 1 && Boss_HelmetFree(exgol_helmet, "exgol_helmet")) {
        Boss_LossSound();
        self[helmetless] = 1;
        self[sprite_index] = spr_exgol_walk;
        // The dropped helmet keeps two thirds of the maximum, rounded up, so 150 would leave 100
        // and 100 would leave 67.
        Boss_DropHelmet(exgol_helmet, ceil(2 * hud[exgol_helmet_hp_max] / 3), BossThrow::Falling);
        self[lose_helmet] = -1;
    }
    // Losing the head does not kill by itself; the flag stays set and takes effect once health is
    // below 0.05.
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_headless] == 1) {
        Boss_ReleaseArm(stuckid);
        scr_die_headless(spr_exgol_headshot, 25, 0, 0, exgol_pieces);
    } else if (self[die_splosion] == 1) {
        // A helmet knocked off just above has already set helmetless, so this call then drops
        // nothing.
        Exgol_DeathHelmet();
        Boss_ReleaseArm(stuckid);
        scr_die_splosion(exgol_pieces);
    }
}

// Each contact passes the arm, the blast's id and the same three figures as the chieftain's
// handler, but with no cant_touch_this test in front.
HNL_EVENT(hnl_Object_exgol_Collision_339) { scr_hurt_blast(self[stuckid], other[id], 200, 200, 130); }

HNL_EVENT(hnl_Object_exgol_Other_0) {
    // Undoes the move that took the boss outside the room.
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

HNL_EVENT(hnl_Object_exgol_pieces_Create_0) {
    event_inherited();
    // Animation is stopped and frame 0 chosen after event_inherited, so these settings outlast
    // whatever the parent sets.
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "red";
}

}  // namespace hnl
