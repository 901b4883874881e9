// The flying roaches `froach` and the armoured `froach2`, with their pieces:
// each builds its own motion-planning grid, takes its weapon from the
// markers under it, makes and binds its arm, patrols until the brain finds
// it a path to the player, and acts on its head and its death requests in
// its end step, which waits while no player exists. The grid and the path
// are freed by the death scripts (and the parent's Destroy).
#include "Game/enemy/Roach_Shared.h"

namespace hnl {

namespace {

struct FlierKind {
    const Object* self_object;
    const Object* arm;
    const Object* pieces;
    const char* name;
    double pursue, hearing, health, armTurn;
    double pistol, rifle, longGun;  // engage distances by marker
    const Resource* headless;
    const Resource* die;
    const Resource* dieHeadless;
};

const FlierKind FROACH{&froach, &froach_arm, &froach_pieces, "Flying Roach", 800, 250, 125, 5, 575, 450, 550,
                       &spr_froach_fly_headless, &spr_froach_die, &spr_froach_die_headless};
const FlierKind FROACH2{&froach2, &froach2_arm, &froach2_pieces, "Armored Roach", 1000, 425, 335, 15, 750, 650, 600,
                        &spr_froach2_fly_headless, &spr_froach2_die, &spr_froach2_die_headless};

void FlierCreate(const FlierKind& kind) {
    Roach_NoPlanning();
    self[pieces_obj] = *kind.pieces;
    event_inherited();
    scr_initialize_motion_planning();
    self[myName] = kind.name;
    self[hp_bar_xscaler] = 0.75;
    self[mass] = 1.5;
    self[desired_position] = ceil(random(3));
    self[max_speed] = 3 + random(2);
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 25;
    self[pursue_distance] = kind.pursue;
    self[hearing_distance] = kind.hearing;
    self[hp] = kind.health;
    self[hp_max] = self[hp];
    self[blood_color] = "green";
    self[arm_rot_speed_max] = kind.armTurn;
    self[myspeed] = 4 + random(2);
    self[myspeed_original] = self[myspeed];
    self[counter] = 0;
    if (random(10) > 5)
        self[hspeed] = -self[myspeed] / 2;
    else
        self[hspeed] = self[myspeed] / 2;
    self[cant_find_path] = 1;
    if (self[object_index] == *kind.self_object) {
        Roach_TakeMarkers({{&roach_pistol_marker, kind.pistol, "roach_pistol"},
                           {&roach_rifle_marker, kind.rifle, "roach_rifle"},
                           {&roach_long_marker, kind.longGun, "long"}});
        Roach_MakeArm(*kind.arm);
    }
}

void FlierStep() {
    event_inherited();
    if (self[headless] == 1) {
        self[seeyou] = 1;
        if (is_real(self[hp])) self[hp] -= 0.166666666666667;
        if (self[hp] < 0.05) {
            Roach_ArmGoes();
            self[hsp] = 0;
            self[vsp] = 0;
            self[die_headless] = 1;
            return;
        }
        Roach_BleedGreen(10, 4);
    }
    if (self[hold] == 1) {
        self[hsp] = 0;
        self[vsp] = 0;
    } else {
        scr_ai_froach();
        if (self[seeyou] == 1) self[aggro] = 1;
    }
}

void FlierEndStep(const FlierKind& kind) {
    if (!instance_exists(guy)) return;
    Roach_Research(false);
    if (self[hp] < 0.05 && self[die_normal] == 0 && self[die_headless] == 0 && self[die_splosion] == 0) {
        self[die_normal] = 1;
        self[hp] = 0;
    }
    if (self[lose_head] == 1) {
        self[lose_head] = -1;
        self[headless] = 1;
        if (self[hp] > 0.05) {
            self[hp] = 50;
            self[sprite_index] = *kind.headless;
            Roach_ThrowHead(*kind.pieces, 10, 6);
        }
    }
    if (self[die_normal] == 1) {
        Roach_ArmGoes();
        scr_die_normal(*kind.die, 25, 0, 0, *kind.pieces);
    } else if (self[die_headless] == 1) {
        Roach_ArmGoes();
        scr_die_headless(*kind.dieHeadless, 25, 0, 0, *kind.pieces);
    } else if (self[die_splosion] == 1) {
        Roach_ArmGoes();
        scr_die_splosion(*kind.pieces);
    }
}

// Patrolling (no path), a block turns the flier back.
void FlierHitsBlock() {
    if (!action_if_variable(self[cant_find_path], 1, 0)) return;
    self[x] = self[xprevious];
    self[y] = self[yprevious];
    self[hspeed] = -self[hspeed];
    self[vspeed] = -self[vspeed];
}

// Patrolling, a marker turns it back, at most once every room_speed steps.
void FlierHitsMarker() {
    if (self[cant_find_path] == 1 && self[marker_counter] == 0) {
        self[x] = self[xprevious];
        self[y] = self[yprevious];
        self[hspeed] = -self[hspeed];
        self[marker_counter] = global[room_speed];
    }
}

}  // namespace

HNL_EVENT(hnl_Object_froach_Create_0) { FlierCreate(FROACH); }
HNL_EVENT(hnl_Object_froach_Alarm_0) { Roach_BindArm(froach_arm); }
HNL_EVENT(hnl_Object_froach_Step_0) { FlierStep(); }
HNL_EVENT(hnl_Object_froach_Step_2) { FlierEndStep(FROACH); }
HNL_EVENT(hnl_Object_froach_Collision_153) { FlierHitsBlock(); }
HNL_EVENT(hnl_Object_froach_Collision_39) { FlierHitsMarker(); }
HNL_EVENT(hnl_Object_froach_pieces_Create_0) { Roach_Pieces("green"); }

HNL_EVENT(hnl_Object_froach2_Create_0) { FlierCreate(FROACH2); }
HNL_EVENT(hnl_Object_froach2_Alarm_0) { Roach_BindArm(froach2_arm); }
HNL_EVENT(hnl_Object_froach2_Step_0) { FlierStep(); }
HNL_EVENT(hnl_Object_froach2_Step_2) { FlierEndStep(FROACH2); }
HNL_EVENT(hnl_Object_froach2_Collision_153) { FlierHitsBlock(); }
HNL_EVENT(hnl_Object_froach2_Collision_39) { FlierHitsMarker(); }
HNL_EVENT(hnl_Object_froach2_pieces_Create_0) { Roach_Pieces("green"); }

}  // namespace hnl
