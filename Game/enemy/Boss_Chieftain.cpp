// The Wraith Chieftain: a big helmeted wraith with a cleaver arm, driven by
// the wraith brain. It attacks whenever aggressive, rolls in mid-jump, never
// dodges grenades, takes grenade blasts at reduced strength, sheds helmet
// fragments and black blood, and dies only while a guy exists.
#include "Game/enemy/Boss_Shared.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

// Fragments of the helmet thrown from the point.
void Chief_HelmetFragments(int n, const Value& px, const Value& py) {
    // A count of zero throws nothing. ID belongs to the boss and ends up holding the last fragment
    // made.
    for (int i = 0; i < n; ++i) {
        self[ID] = instance_create(px, py, destructable_casing);
        // Inside this block self is the fragment, so the direction, speed and scale are its own
        // and not the boss's.
        with (of(self[ID])) {
            self[direction] = random_range(0, 360);
            self[speed] = random_range(10, 50);
            self[image_xscale] = random_range(0.6, 1.5);
            // The height reuses the width's draw, so a fragment changes size without being
            // stretched.
            self[image_yscale] = self[image_xscale];
        }
    }
}

void Chief_Roll() { scr_trip_roll(spr_dwraith_roll_helm, spr_dwraith_roll); }

}  // namespace

HNL_EVENT(hnl_Object_dwraith_Create_0) {
    event_inherited();
    self[species] = "wraith";
    self[myName] = "Wraith Chieftain";
    self[hp_bar_xscaler] = 1.5;
    self[mass] = 1;
    self[redirect_counter] = 0;
    self[sprite_howl] = spr_dwraith_howl;
    self[sprite_walk_helm] = spr_dwraith_walk_helm;
    self[sprite_walk] = spr_dwraith_walk;
    self[desired_position] = 0;
    self[max_speed] = 8;
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 35;
    self[pursue_distance] = 800;
    self[hearing_distance] = 300;
    self[hp] = 1500;
    self[hp_max] = self[hp];
    self[blood_color] = "black";
    self[arm_rot_speed_max] = 12;
    self[direction_counter_max] = 15;
    self[helmet_hp] = 225;
    self[helmet_hp_max] = self[helmet_hp];
    self[slash] = 0;
    self[armor_scalar] = 1.5;
    // Inheriting objects stop here with the shared values set but no cleaver, arm or alarm.
    if (self[object_index] != dwraith) return;
    // This boss reads no markers, so its distance and weapon are fixed here. They must come before
    // the arm is created, because the arm's Create copies both from its holder.
    self[engage_distance] = 450;
    self[weapon] = "cleaver";
    instance_create(self[x], self[y], dwraith_arm);
    self[alarm][0] = 1;
}

HNL_EVENT(hnl_Object_dwraith_Alarm_0) {
    // The alarm set in Create brings control here a step later to tie the arm to stuckid, which
    // the death paths and the blast handler use. A chieftain whose arm cannot be bound is removed.
    if (!Boss_BindArm(stuckid, dwraith_arm)) instance_destroy();
}

// Facing decides direction before the step event runs: a scale of exactly 1 gives 0, anything else
// 180.
HNL_EVENT(hnl_Object_dwraith_Step_1) { self[direction] = (self[image_xscale] == 1) ? 0 : 180; }

HNL_EVENT(hnl_Object_dwraith_Step_0) {
    event_inherited();
    scr_basic_physics();
    Boss_WraithWalkPicture(spr_dwraith_walk_helm, spr_dwraith_walk, 1.5);
    if (Boss_HeldStill()) return;
    scr_ai_wraith();
    scr_keyboard_handler();
    if (self[hold] > 0) return;
    // Read once, so both roll chances below judge the same state; the else lets at most one of
    // them start a roll in a step.
    bool ready = self[redirect_counter] == 0;
    // The rare roll, about one step in 200, needs an aggressive wraith that sees its target. The
    // roll below needs neither.
    if (ceil(random(200)) > 199 && Value(self[aggro]).Int() != 0 && Value(self[seeyou]).Int() != 0 && ready)
        Chief_Roll();
    else if (self[vsp] < 0 && random(10) > 8 && ready)
        Chief_Roll();
    scr_avoid_grenades();
    scr_avoid_rockets();
    Wraith_EndRedirect(spr_dwraith_roll_helm, spr_dwraith_roll, spr_dwraith_walk_helm, spr_dwraith_walk);
}

HNL_EVENT(hnl_Object_dwraith_Step_2) {
    if (!instance_exists(guy)) return;
    Boss_ResearchOnHover();
    // The normal death is handled first and returns, so its blood and fragments are not added to
    // those of another death.
    if (self[die_normal] == 1) {
        Boss_ReleaseArm(stuckid);
        Boss_BlackBlood(40, 20, 5, 40);
        // The fragments start 30 pixels above the origin. A bare chieftain has already shed its
        // helmet and throws none.
        if (self[helmetless] == 0) Chief_HelmetFragments(12, self[x], self[y] - 30);
        scr_die_normal(spr_dwraith_die, 25, 0, 0, dwraith_pieces);
        return;
    }
    // The helmet breaks into fragments instead of dropping as a helmet object, so there is no
    // check for a free one and the loss happens on the step it is asked for.
    if (self[lose_helmet] == 1) {
        Boss_LossSound();
        // This must be set before the death checks below: if a splosion falls in the same step,
        // the 12 fragments here are not followed by 4 more.
        self[helmetless] = 1;
        self[sprite_index] = spr_dwraith_walk;
        Chief_HelmetFragments(12, self[x], self[y] - 30);
        self[lose_helmet] = -1;
        self[animation_type] = "howl";
        self[animation_timer] = 20;
    }
    // Health below 0.05 counts as gone, so a leftover such as 0.04 does not keep a headless
    // chieftain standing.
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    // Headless death wins when both flags are set, and it throws no helmet fragments.
    if (self[die_headless] == 1) {
        Boss_BlackBlood(40, 20, 5, 40);
        Boss_ReleaseArm(stuckid);
        scr_die_headless(spr_dwraith_headshot, 25, 0, 0, dwraith_pieces);
    } else if (self[die_splosion] == 1) {
        Boss_BlackBlood(60, 20, 5, 40);
        if (self[helmetless] == 0) Chief_HelmetFragments(4, self[x], self[y]);
        Boss_ReleaseArm(stuckid);
        scr_die_splosion(dwraith_pieces);
    }
}

HNL_EVENT(hnl_Object_dwraith_Collision_339) {
    // While cant_touch_this is above 0.5 the blast is ignored entirely, not merely weakened.
    if (self[cant_touch_this] > 0.5) return;
    // The bound arm is passed along with the blast's own id, so stuckid should stay valid for as
    // long as the boss can be hit.
    scr_hurt_blast(self[stuckid], other[id], 200, 200, 130);
}

HNL_EVENT(hnl_Object_dwraith_Other_0) {
    // Outside the room, the position goes back to that of the previous step; the speeds are left
    // alone.
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

HNL_EVENT(hnl_Object_dwraith_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    // Set after event_inherited, so a colour given by the parent cannot replace it.
    self[color] = "black";
}

}  // namespace hnl
