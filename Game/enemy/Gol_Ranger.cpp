// The gol ranger and the arm every gol and wraith carries. The ranger walks
// and jumps under the ground brain, fires the gun its marker gives it
// through its arm, and now and then throws itself into a roll; it stands up
// only where the room above allows.
#include "Game/enemy/Gol_Body.h"
#include "Game/enemy/Gol_Shared.h"
#include "Game/enemy/Roach_Shared.h"

namespace hnl {

namespace {

const GolKind Ranger = {&gol_arm, &gol_pieces, &spr_gol_walk, &spr_gol_roll, &spr_gol_die, &spr_gol_headshot};

const GolMarker RangerMarkers[] = {
    {&gol_sub_marker, "sub", 450},
    {&gol_carbine_marker, "carbine", 600},
};

// A ranger that is aggressive, sees the player and has no count running starts a roll in about one
// step in 120. The new count of 15 is already lowered to 14 in the same call, so the end of the
// roll comes on the fifteenth call.
void Roll(const GolKind& kind) {
    if (ceil(random(120)) > 119 && Value(self[aggro]).Int() != 0 && Value(self[seeyou]).Int() != 0 &&
        self[redirect_counter] == 0) {
        // The push goes the way the ranger faces and shrinks with weight: a mass of 2 gives 11 or
        // -11.
        self[hsp] = self[image_xscale] == 1 ? 22 / self[mass] : -22 / self[mass];
        self[rolling] = 1;
        self[redirect_counter] = 15;
        self[sprite_index] = *kind.roll;
        self[image_speed] = 1.5;
    }
    if (self[rolling] != 1) return;
    // A count that already stands at 0 stops here, so a ranger left curled up does not test the
    // ceiling again until the start above sets a new count.
    if (!(self[redirect_counter] > 0)) return;
    self[redirect_counter] -= 1;
    if (self[redirect_counter] != 0) return;
    // Curled up under a low ceiling until a later roll ends in the open.
    if (collision_rectangle(self[bbox_left], self[bbox_top] - 50, self[bbox_right], self[bbox_bottom] - 40, block,
                            true, true) != noone.Number())
        return;
    self[sprite_index] = *kind.walk;
    self[y] -= 37;
    self[image_speed] = 0;
    self[rolling] = 0;
}

// Gol_BodyEndStep calls its hook without a null check, so a gol with nothing to do before death
// passes this.
void NoDeathPrelude() {}

}  // namespace

// Runs from the alarm that Create sets after making the arm. A body that finds no arm at its
// position removes itself.
void Gol_BindArm(const Object& arm) {
    self[stuckid] = instance_place(self[x], self[y], arm);
    if (self[stuckid] == noone.Number()) instance_destroy();
}

void Gol_BodyStep(const GolKind& kind) {
    event_inherited();
    scr_basic_physics();
    if (self[hsp] > 0) self[image_xscale] = 1;
    if (self[hsp] < 0) self[image_xscale] = -1;
    self[image_speed] = (Value(self[keyboard_right]).Int() != 0 || Value(self[keyboard_left]).Int() != 0) ? 0.8 : 0;
    if (self[hold] == 1) {
        self[hsp] = 0;
        self[vsp] = 0;
        return;
    }
    scr_ai_roach();
    scr_keyboard_handler();
    // A hold of 1 has already left above; any other positive hold lets the brain and keys run but
    // bars a roll.
    if (self[hold] > 0) return;
    Roll(kind);
}

// Without a player nothing here runs, so death requests wait. At most one death is carried out a
// step: normal first, then headless, then blown apart.
void Gol_BodyEndStep(const GolKind& kind, void (*before_death)()) {
    if (!Gol_GuyExists()) return;
    Gol_ResearchHover();
    if (self[die_normal] == 1) {
        before_death();
        Gol_ReleaseArm();
        scr_die_normal(*kind.die, 25, 0, 0, *kind.pieces);
        return;
    }
    // A lost head kills only once health is below 0.05; setting the flag before the test below
    // makes it count in this same step.
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_headless] == 1) {
        before_death();
        Gol_ReleaseArm();
        scr_die_headless(*kind.headshot, 25, 0, 0, *kind.pieces);
    } else if (self[die_splosion] == 1) {
        before_death();
        Gol_ReleaseArm();
        scr_die_splosion(*kind.pieces);
    }
}

void Gol_ArmCreate(const Object& holder) {
    if (Enemy_ArmCreate(holder)) self[burst] = 0;
}

HNL_EVENT(hnl_Object_gol_Create_0) {
    self[pieces_obj] = gol_pieces;
    event_inherited();
    self[myName] = "Gol Ranger";
    self[hp_bar_xscaler] = 0.75;
    self[species] = "gol";
    self[mass] = 2;
    self[desired_position] = ceil(random(3));
    self[max_speed] = 2 + random(2);
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 25;
    self[pursue_distance] = 800;
    self[hearing_distance] = 300;
    self[hp] = 300;
    self[hp_max] = self[hp];
    self[blood_color] = "red";
    self[arm_rot_speed_max] = 10;
    self[direction_counter_max] = 15;
    self[redirect_counter] = 0;
    // A child object that inherits this Create keeps the stats above but gets no weapon, arm or
    // alarm here.
    if (self[object_index] != gol) return;
    // The weapon has to be chosen before the arm exists, because instance_create runs the arm's
    // Create at once and that copies the weapon.
    Gol_WeaponFromMarkers(RangerMarkers);
    instance_create(self[x], self[y], gol_arm);
    self[alarm][0] = 1;
}

HNL_EVENT(hnl_Object_gol_Alarm_0) { Gol_BindArm(gol_arm); }
HNL_EVENT(hnl_Object_gol_Step_0) { Gol_BodyStep(Ranger); }
HNL_EVENT(hnl_Object_gol_Step_2) { Gol_BodyEndStep(Ranger, NoDeathPrelude); }

HNL_EVENT(hnl_Object_gol_Other_0) {
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

HNL_EVENT(hnl_Object_gol_arm_Create_0) { Gol_ArmCreate(gol); }
HNL_EVENT(hnl_Object_gol_arm_Step_0) { scr_ai_gol_arm(); }

HNL_EVENT(hnl_Object_gol_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "red";
}

}  // namespace hnl
