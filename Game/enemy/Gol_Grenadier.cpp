// The gol grenadier: the heavy gol, the only one that carries the charge-up
// shotgun or the grenade launcher. Its arm plays the charge sounds on an
// emitter it keeps in the grenadier's `em_charge2`; the grenadier keeps that
// emitter where it stands, measured from the player, and frees it when it
// dies, is destroyed, or its room or the game ends.
#include "Game/enemy/Gol_Body.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

const GolKind Grenadier = {&nadegol_arm,       &nadegol_pieces,  &spr_nadegol_walk,
                           &spr_nadegol_roll,  &spr_nadegol_die, &spr_nadegol_headshot};

const GolMarker GrenadierMarkers[] = {
    {&gol_sub_marker, "sub", 450},
    {&gol_carbine_marker, "carbine", 600},
    {&gol_charge_marker, "charge", 750},
    {&gol_launcher_marker, "launcher", 750},
};

// Frees the charge emitter, which silences it. The arm keeps the emitter it
// made too: it is told the emitter is gone, so that neither of them frees
// or moves an emitter made later under the same index by someone else.
void FreeCharge() {
    Value emitter = self[em_charge2];
    if (emitter >= 0 && audio_emitter_exists(emitter)) audio_emitter_free(emitter);
    if (emitter >= 0 && Gol_IsLive(self[stuckid])) {
        Value arm = self[stuckid];
        if (of(arm)[charge_hum_on] == 1 && of(arm)[charge_hum] == emitter) of(arm)[charge_hum_on] = 0;
    }
    self[em_charge2] = -5;
}

}  // namespace

HNL_EVENT(hnl_Object_nadegol_Create_0) {
    self[pieces_obj] = nadegol_pieces;
    event_inherited();
    self[species] = "gol";
    self[em_charge2] = -5;
    self[stage_tracker] = 0;
    self[myName] = "Gol Grenadier";
    self[hp_bar_xscaler] = 0.75;
    self[mass] = 2.5;
    self[desired_position] = ceil(random(3));
    self[max_speed] = 1 + random(2);
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 25;
    self[pursue_distance] = 800;
    self[hearing_distance] = 300;
    self[hp] = 475;
    self[hp_max] = self[hp];
    self[blood_color] = "red";
    self[arm_rot_speed_max] = 7;
    self[direction_counter_max] = 15;
    self[redirect_counter] = 0;
    if (self[object_index] != nadegol) return;
    Gol_WeaponFromMarkers(GrenadierMarkers);
    instance_create(self[x], self[y], nadegol_arm);
    self[alarm][0] = 1;
}

HNL_EVENT(hnl_Object_nadegol_Destroy_0) { FreeCharge(); }
HNL_EVENT(hnl_Object_nadegol_Other_3) { FreeCharge(); }
HNL_EVENT(hnl_Object_nadegol_Other_2) { FreeCharge(); }

// The room's end takes the grenadier without its Destroy event: the charge
// must not play on into the next room.
HNL_EVENT(hnl_Object_nadegol_Other_5) {
    event_inherited();
    FreeCharge();
}

HNL_EVENT(hnl_Object_nadegol_Alarm_0) { Gol_BindArm(nadegol_arm); }

HNL_EVENT(hnl_Object_nadegol_Step_0) {
    Value emitter = self[em_charge2];
    if (emitter >= 0 && audio_emitter_exists(emitter) && Gol_GuyExists())
        audio_emitter_position(emitter, guy[x] - self[x], self[y] - guy[y], 0);
    Gol_BodyStep(Grenadier);
}

HNL_EVENT(hnl_Object_nadegol_Step_2) { Gol_BodyEndStep(Grenadier, FreeCharge); }

HNL_EVENT(hnl_Object_nadegol_Other_0) {
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

HNL_EVENT(hnl_Object_nadegol_arm_Create_0) { Gol_ArmCreate(nadegol); }
HNL_EVENT(hnl_Object_nadegol_arm_Step_0) { scr_ai_gol_arm(); }

HNL_EVENT(hnl_Object_nadegol_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "red";
}

}  // namespace hnl
