// The Armored Wraith: a helmeted wraith with one weapon arm, driven by the
// wraith brain. It rolls at random and away from grenades and rockets, howls
// when its helmet is knocked off, bursts apart far below zero health, and
// otherwise dies only while a guy exists.
#include "Game/enemy/Boss_Shared.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

// Each row pairs a marker object with a number, the variable to fill and the word for it. Create
// hands the table to Boss_ReadMarkers before it makes the arm, because the arm copies its holder's
// weapon word at birth.
const BossMarker CwraithMarkers[] = {
    {&blaster_marker, 600, &weapon, "blaster"}, {&tracker_marker, 600, &weapon, "tracker"},
    {&gas_marker, 750, &weapon, "gas"},         {&hunter_marker, 550, &weapon, "hunter"},
    {&laser_marker, 1000, &weapon, "laser"},
};

bool Cwraith_HelmetFree() { return Boss_HelmetFree(cwraith_helmet, "cwraith_helmet"); }

// Both kinds of death drop go through here, so they leave the same helmet health. A helmet knocked
// off in life gets its own two-thirds figure in the end step.
void Cwraith_DropShare(BossThrow how) { Boss_DropHelmet(cwraith_helmet, Boss_HelmetShare(hud[cwraith_helmet_hp_max]), how); }

}  // namespace

HNL_EVENT(hnl_Object_cwraith_Create_0) {
    event_inherited();
    self[species] = "wraith";
    self[myName] = "Armored Wraith";
    self[hp_bar_xscaler] = 0.8;
    self[mass] = 1.3;
    self[helmet_angle] = 90;
    self[redirect_counter] = 0;
    self[sprite_howl] = spr_cwraith_howl;
    self[sprite_walk_helm] = spr_cwraith_walk_helm;
    self[sprite_walk] = spr_cwraith_walk;
    // random(3) stays below 3, so rounding up gives 1, 2 or 3; a draw of 2.1 gives 3.
    self[desired_position] = ceil(random(3));
    self[max_speed] = 6 + random(1);
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 40;
    self[pursue_distance] = 1000;
    self[hearing_distance] = 400;
    self[hp] = 1600;
    self[hp_max] = self[hp];
    self[blood_color] = "black";
    self[arm_rot_speed_max] = 12;
    self[direction_counter_max] = 15;
    self[helmet_hp] = 425;
    self[helmet_hp_max] = self[helmet_hp];
    self[slash] = 0;
    self[armor_scalar] = 1.25;
    // An object that inherits this event keeps the values above but stops here, so it gets no
    // markers, no cwraith_arm and no alarm.
    if (self[object_index] != cwraith) return;
    Boss_ReadMarkers(CwraithMarkers);
    // instance_create runs the arm's Create at once. That looks for a cwraith at this very spot
    // and copies weapon and engage_distance from it, so both must be settled by now.
    instance_create(self[x], self[y], cwraith_arm);
    self[alarm][0] = 1;
}

HNL_EVENT(hnl_Object_cwraith_Alarm_0) {
    // The arm is bound one step after Create. If that fails, the boss removes itself rather than
    // live on unarmed.
    if (!Boss_BindArm(stuckid, cwraith_arm)) instance_destroy();
}

HNL_EVENT(hnl_Object_cwraith_Step_1) {
    // The test is strict: -225 itself does not burst. From the full 1600 health it takes more than
    // 1825 damage.
    if (self[hp] < -225) {
        // Shot far below zero: the body bursts whether or not a guy exists.
        if (self[helmetless] == 0) Cwraith_DropShare(BossThrow::FlungFirst);
        // On every death path the arm is released before the death script runs, while this
        // instance still holds its stuckid.
        Boss_ReleaseArm(stuckid);
        scr_die_splosion(cwraith_pieces);
        return;
    }
    self[direction] = (self[image_xscale] == 1) ? 0 : 180;
}

HNL_EVENT(hnl_Object_cwraith_Step_0) {
    event_inherited();
    scr_basic_physics();
    Value sprite = self[sprite_index];
    // One pass through the roll's frames turns the helmet once, starting from 90. On frame 5 of
    // 20, facing 1 gives -90 + 90 = 0 and facing -1 gives 90 + 90 = 180.
    if (sprite == spr_cwraith_roll || sprite == spr_cwraith_roll_helm)
        self[helmet_angle] = mod(self[image_index] * -360 * self[image_xscale] / self[image_number] + 90, 360);
    else
        self[helmet_angle] = 0;
    Boss_WraithWalkPicture(spr_cwraith_walk_helm, spr_cwraith_walk, 1);
    // Physics and the walking picture have already run, so a held wraith still falls and is drawn
    // properly; only the brain, rolls and dodges are skipped.
    if (Boss_HeldStill()) return;
    scr_ai_wraith();
    scr_keyboard_handler();
    if (self[hold] > 0) return;
    // The draw must exceed 199 out of 200, about one step in 200, and a roll starts only when no
    // redirect is being counted.
    if (ceil(random(200)) > 199 && Value(self[aggro]).Int() != 0 && Value(self[seeyou]).Int() != 0 &&
        self[redirect_counter] == 0)
        scr_trip_roll(spr_cwraith_roll_helm, spr_cwraith_roll);
    scr_avoid_grenades();
    scr_avoid_rockets();
    Wraith_EndRedirect(spr_cwraith_roll_helm, spr_cwraith_roll, spr_cwraith_walk_helm, spr_cwraith_walk);
}

HNL_EVENT(hnl_Object_cwraith_Step_2) {
    // Without a guy, the death and helmet flags are not acted on here; only the burst in the begin
    // step works without one.
    if (!instance_exists(guy)) return;
    Boss_ResearchOnHover();
    // A normal death outranks everything below. The return keeps a helmet loss or a second death
    // from running in the same step.
    if (self[die_normal] == 1) {
        Boss_ReleaseArm(stuckid);
        if (self[helmetless] == 0 && Cwraith_HelmetFree()) Cwraith_DropShare(BossThrow::Falling);
        scr_die_normal(spr_cwraith_die, 25, 0, 0, cwraith_pieces);
        return;
    }
    // If the helmet is not free, lose_helmet stays 1 and the loss is tried again on the next step.
    if (self[lose_helmet] == 1 && Cwraith_HelmetFree()) {
        Boss_LossSound();
        self[helmetless] = 1;
        self[sprite_index] = spr_cwraith_walk;
        // Two thirds of the maximum, rounded up: a maximum of 100 leaves 67.
        Boss_DropHelmet(cwraith_helmet, ceil(2 * hud[cwraith_helmet_hp_max] / 3), BossThrow::Falling);
        // The value -1 marks the loss as done, so the test for 1 does not repeat it.
        self[lose_helmet] = -1;
        self[animation_type] = "howl";
        self[animation_timer] = 20;
    }
    // A lost head kills only once health is gone. The flag is not cleared here, so a head lost
    // earlier still decides the death when health later drops below 0.05.
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_headless] == 1) {
        Boss_ReleaseArm(stuckid);
        scr_die_headless(spr_cwraith_headshot, 25, 0, 0, cwraith_pieces);
    } else if (self[die_splosion] == 1) {
        // If the helmet came off earlier in this same step, helmetless is already 1 and no second
        // one drops.
        if (self[helmetless] == 0 && Cwraith_HelmetFree()) Cwraith_DropShare(BossThrow::FlungFirst);
        Boss_ReleaseArm(stuckid);
        scr_die_splosion(cwraith_pieces);
    }
}

HNL_EVENT(hnl_Object_cwraith_Other_0) {
    // GameMaker raises this event when the instance is outside the room; stepping back to the last
    // position keeps the boss inside.
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

HNL_EVENT(hnl_Object_cwraith_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "black";
}

}  // namespace hnl
