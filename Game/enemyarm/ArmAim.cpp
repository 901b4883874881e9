// The enemy arm's aim (at the player in sight, otherwise idle, wandering or,
// headless, flailing) and its picture by weapon word and holder, with the
// firing frame, the melee swings and the charge stages.
#include "Game/enemyarm/EnemyArm.h"

namespace hnl {

namespace {

// The turn is limited by rot_speed_max, which scr_arm_aim refreshes from the holder before any
// aiming starts.
void TurnToward(const Value& tx, const Value& ty) {
    self[image_angle] = scr_rotate_towards_point(self[image_angle], self[x], self[y], tx, ty, self[rot_speed_max]);
}

// Aims at a point 30 pixels in front of the holder, level with its y. A holder at x 200 facing
// left gives a target at x 170.
void TurnAhead() { TurnToward(Arm_Holder(x) + 30 * Arm_Holder(image_xscale), Arm_Holder(y)); }

// Picks the target point by weapon word, then records where the player was. Runs only when
// scr_arm_aim finds the player in sight.
void AimAtPlayer() {
    std::string word = Arm_Word();
    Value gx = guy[x], gy = guy[y];
    if (word == "launcher") {
        // The launcher aims above the player to allow for the grenade's fall, by a quarter of the
        // distance: 100 pixels higher at 400 away. Screen y grows downward, so higher means
        // subtracting.
        TurnToward(gx, gy - 0.25 * point_distance(self[x], self[y], gx, gy));
    } else if (word == "axe" || word == "cleaver") {
        // A swing under way keeps its angle; the arm tracks the player again once shooting is back
        // at 0.
        if (self[shooting] == 0) TurnToward(gx, gy);
    } else if (self[aim_head] == 1 || word == "carbine" || word == "roach_pistol") {
        TurnToward(gx, gy - 40);
    } else {
        TurnToward(gx, gy);
    }
    // The last seen position outlives the sighting: a headless holder points at it at first, and
    // so does the arm when the player no longer exists.
    self[xhold] = gx;
    self[yhold] = gy;
}

// Handles three cases in order: a headless holder, a holder that moved sideways since the last
// step, and one standing still. The first two return early.
void AimIdle() {
    if (Arm_Holder(headless) > 0.5) {
        self[headless_counter] += 1;
        // Until the counter reaches 75 the arm holds on the last seen position; from then on it
        // jerks by up to 20 degrees either way on each call.
        if (self[headless_counter] >= 75)
            self[image_angle] += random(40) - 20;
        else
            self[image_angle] = point_direction(self[x], self[y], self[xhold], self[yhold]);
        return;
    }
    Value facing = Arm_Holder(image_xscale);
    if (Arm_Holder(x) != Arm_Holder(xprevious)) {
        // Whole turns are taken off first, because the band below compares plain degrees: 725
        // becomes 5.
        self[image_angle] = mod(self[image_angle], 360);
        Value a = self[image_angle];
        Value off = self[arm_idle_offset_angle];
        // The band is the range of angles a moving arm may keep. Facing right with an offset of
        // 30, it accepts angles below 60 or above 300.
        bool band = (facing == 1 && (a < 90 - off || a > 270 + off)) ||
                    (facing == -1 && a > 180 - off && a < 270 - off);
        // An arm flipped to match its holder and already inside the band is left as it is;
        // otherwise it turns ahead.
        if (self[image_yscale] == facing && band) return;
        TurnAhead();
        return;
    }
    // A slow random drift: the rate changes by at most 0.2 a call and is clamped to the range -1
    // to 1. At a rate of 0.5 the arm then moves by up to 2.5 degrees, so it sways instead of
    // twitching.
    self[rotation_direction] += random(0.4) - 0.2;
    if (self[rotation_direction] < -1) self[rotation_direction] = -1;
    if (self[rotation_direction] > 1) self[rotation_direction] = 1;
    if (self[image_yscale] == facing) {
        self[image_angle] += self[rotation_direction] * random(5);
        // Brings a small negative angle back into the turn: -3 becomes 357.
        if (self[image_angle] < 0) self[image_angle] += 360;
    } else {
        // The arm is still flipped for the other side, so it turns toward the new facing before it
        // sways again.
        TurnAhead();
    }
}

// The arm's picture: one row a weapon word and holder object.
struct ArmPicture {
    const char* word;
    const Object* holder;
    const Resource* sprite;
};
// PictureFor takes the first row where both the word and the exact holder object match. Several
// holders may share one sprite, and the order of the rows matters only if a pair appears twice.
const ArmPicture Pictures[] = {
    {"laser", &mwraith, &spr_arm_mwraith_laser},
    {"blaster", &wraith, &spr_arm_wraith_blaster},
    {"blaster", &rwraith, &spr_arm_rwraith_blaster},
    {"roach_pistol", &roach, &spr_arm_roach_roach_pistol},
    {"roach_pistol", &froach, &spr_arm_roach_roach_pistol},
    {"roach_pistol", &froach2, &spr_arm_roach_roach_pistol},
    {"roach_pistol", &sroach, &spr_arm_sroach_roach_pistol},
    {"roach_pistol", &nroach, &spr_arm_nroach_roach_pistol},
    {"roach_pistol", &shawroach, &spr_shawroach_arm_roach_pistol},
    {"roach_pistol", &aroach, &spr_arm_aroach_small_roach_pistol},
    {"roach_pistol", &bffroach, &spr_arm_bffroach_pistol},
    {"roach_pistol", &roach2, &spr_arm_roach2_roach_pistol},
    {"hunter", &sroach, &spr_arm_sroach_roach_pistol},
    {"hunter", &nroach, &spr_arm_nroach_roach_pistol},
    {"hunter", &froach, &spr_arm_roach_roach_pistol},
    {"hunter", &wraith, &spr_arm_wraith_hunter},
    {"hunter", &mwraith, &spr_arm_rwraith_hunter},
    {"hunter", &rwraith, &spr_arm_rwraith_hunter},
    {"hunter", &cwraith, &spr_arm_cwraith_hunter},
    {"roach_rifle", &roach, &spr_arm_roach_rifle},
    {"roach_rifle", &sroach, &spr_arm_roach_rifle},
    {"roach_rifle", &nroach, &spr_arm_roach_rifle},
    {"roach_rifle", &froach, &spr_arm_froach_rifle},
    {"roach_rifle", &aroach, &spr_arm_aroach_small_rifle},
    {"roach_rifle", &bffroach, &spr_arm_bffroach_rifle},
    {"roach_rifle", &roach2, &spr_arm_roach2_rifle},
    {"roach_rifle", &froach2, &spr_arm_froach2_rifle},
    {"long", &roach, &spr_arm_froach_long},
    {"long", &sroach, &spr_arm_froach_long},
    {"long", &nroach, &spr_arm_froach_long},
    {"long", &froach, &spr_arm_froach_long},
    {"long", &shawroach, &spr_shawroach_arm_long},
    {"long", &aroach, &spr_arm_aroach_big_long},
    {"long", &roach2, &spr_arm_roach2_long},
    {"long", &froach2, &spr_arm_froach2_long},
    {"sub", &gol, &spr_arm_gol_sub},
    {"sub", &sgol, &spr_arm_gol_sub},
    {"sub", &nadegol, &spr_arm_gol_sub},
    {"carbine", &gol, &spr_arm_gol_carbine},
    {"carbine", &sgol, &spr_arm_gol_carbine},
    {"carbine", &nadegol, &spr_arm_gol_carbine},
    {"gas", &sgol, &spr_arm_gol_carbine},
    {"gas", &nadegol, &spr_arm_gol_carbine},
    {"gas", &wraith, &spr_arm_wraith_gas},
    {"gas", &mwraith, &spr_arm_mwraith_gas},
    {"gas", &rwraith, &spr_arm_mwraith_gas},
    {"tracker", &sgol, &spr_arm_gol_carbine},
    {"tracker", &nadegol, &spr_arm_gol_carbine},
    {"tracker", &wraith, &spr_arm_wraith_tracker},
    {"tracker", &rwraith, &spr_arm_rwraith_tracker},
    {"launcher", &gol, &spr_arm_nadegol_launcher},
    {"launcher", &sgol, &spr_arm_nadegol_launcher},
    {"launcher", &nadegol, &spr_arm_nadegol_launcher},
    {"none", &roach, &spr_arm_roach},
    {"none", &sroach, &spr_arm_sroach},
    {"none", &nroach, &spr_arm_nroach},
    {"none", &froach, &spr_arm_froach},
    {"none", &gol, &spr_arm_gol},
    {"none", &sgol, &spr_arm_sgol},
    {"none", &nadegol, &spr_arm_nadegol},
    {"none", &wraith, &spr_arm_wraith},
    {"none", &shawroach, &spr_shawroach_arm},
    {"none", &mwraith, &spr_arm_mwraith},
    {"none", &rwraith, &spr_arm_rwraith},
};

// These words share one scheme in scr_arm_sprite_control: a still sprite with frame 0 at rest and
// frame 1 while firing. A word left out of this list falls through to the branches after the loop.
const char* const Firearms[] = {"laser", "blaster", "roach_pistol", "hunter", "roach_rifle", "long",
                                "sub",   "carbine", "gas",          "tracker", "launcher"};

// The picture of the word for the holder; unchanged when the holder has none.
void PictureFor(const std::string& word) {
    Value holder = Arm_Holder(object_index);
    // Without a living holder the arm keeps its last picture.
    if (!Arm_HolderExists()) return;
    for (const ArmPicture& picture : Pictures) {
        if (word == picture.word && holder == *picture.holder) {
            self[sprite_index] = *picture.sprite;
            return;
        }
    }
}

// The swing plays forward as the counter runs down.
void SwingFrame() { self[image_index] = (self[shooting] > 0) ? Value(self[image_number] - self[shooting]) : Value(0); }

// The charge pictures, stage by stage, with the charge-up sound at stage 1,
// the held loop at stage 4 and a muzzle glow while charging or firing.
void ChargeStages() {
    // The charge pictures animate by themselves, unlike the firearms, whose frame is set by hand.
    self[image_speed] = 1;
    Value stage = Arm_Holder(charge_stage);
    Value holder = self[stuckid];
    bool live = Arm_HolderExists();
    // Stage 0 clears the tracker so the next charge can sound again. It also sets the resting
    // picture before the firing test below, which must be able to replace it: handing over a
    // charge puts the stage back to 0 while the volley is still to be fired.
    if (stage == 0) {
        if (live) of(holder)[stage_tracker] = 0;
        self[sprite_index] = spr_arm_nadegol_charge;
    }
    if (self[shooting] > 0 && self[sprite_index] != spr_arm_nadegol_charge_shoot)
        self[sprite_index] = spr_arm_nadegol_charge_shoot;
    if (stage == 1 && self[sprite_index] != spr_arm_nadegol_charge_1) {
        self[sprite_index] = spr_arm_nadegol_charge_1;
        // The tracker lives on the holder and lets the sound start once per charge, since it is 1
        // after this block.
        if (live && of(holder)[stage_tracker] == 0) {
            of(holder)[stage_tracker] += 1;
            EnemyArm_FreeChargeEmitter();  // an earlier hum still held is let go, not lost
            Arm_MakeChargeEmitter();
            audio_play_sound_on(self[charge_hum], snd_chargeup, false, 4);
        }
    }
    if (stage == 2 && self[sprite_index] != spr_arm_nadegol_charge_2) self[sprite_index] = spr_arm_nadegol_charge_2;
    if (stage == 3 && self[sprite_index] != spr_arm_nadegol_charge_3) self[sprite_index] = spr_arm_nadegol_charge_3;
    if (stage == 4 && self[sprite_index] != spr_arm_nadegol_charge_4) {
        self[sprite_index] = spr_arm_nadegol_charge_4;
        // The loop starts only if the hum from stage 1 is still held. Setting the tracker to 4
        // keeps it from starting again.
        if (live && of(holder)[stage_tracker] < 4 && Arm_ChargeEmitterLive()) {
            of(holder)[stage_tracker] = 4;
            EnemyArm_FreeChargeEmitter();
            Arm_MakeChargeEmitter();
            audio_play_sound_on(self[charge_hum], snd_chargeup_hold, true, 4);
        }
    }
    // A new flash is made on each call for as long as the sprite is not the resting one.
    if (self[sprite_index] != spr_arm_nadegol_charge) {
        Value length = hud[charge_length] + hud[flash_offset];
        self[ID] = instance_create(self[x] + scr_trigx(length), self[y] + scr_trigy(length), muzzle_flash);
        of(self[ID])[flash_color] = of(self[ID])[flash_orange];
        of(self[ID])[image_angle] = self[image_angle];
    }
}

}  // namespace

// Refreshes the arm's limits from its holder, decides whether the player is in sight and hands
// over to one of the two aiming routines. With no player left, the arm points straight at the last
// seen position.
HNL_SCRIPT_BODY(scr_arm_aim) {
    if (!instance_exists(guy)) {
        self[image_angle] = point_direction(self[x], self[y], self[xhold], self[yhold]);
        return nothing;
    }
    // Both values are read afresh on each call, so the reduction for the small arm below does not
    // pile up: a holder speed of 12 gives 6 every time, not 6 and then 3.
    self[rot_speed_max] = Arm_Holder(arm_rot_speed_max);
    self[arm_idle_offset_angle] = Arm_Holder(arm_idle_offset_angle);
    if (self[object_index] == aroach_arm_small) {
        self[rot_speed_max] /= 2;
        self[arm_idle_offset_angle] /= 1.5;
    }
    // collision_line returns an instance id when a wall is in the way and a negative value when
    // none is, hence the comparison with 0.5.
    bool clear = !(collision_line(self[x], self[y], guy[x], guy[y], block, false, false) > 0.5);
    // A clear line is not enough: seeyou must be set too, and a headless holder never sees.
    bool sees = clear && Value(self[seeyou]).Int() != 0 && !(Arm_Holder(headless) > 0.5);
    if (sees)
        AimAtPlayer();
    else
        AimIdle();
    return nothing;
}

HNL_SCRIPT_BODY(scr_arm_sprite_control) {
    std::string word = Arm_Word();
    for (const char* firearm : Firearms) {
        if (word != firearm) continue;
        PictureFor(word);
        self[image_speed] = 0;
        // The frame follows the shooting value that the shot left behind, for as long as it stays
        // above 0.
        self[image_index] = (self[shooting] > 0) ? 1 : 0;
        return nothing;
    }
    if (word == "none") {
        PictureFor(word);
    } else if (word == "axe") {
        self[image_speed] = 0;
        self[sprite_index] = (self[shooting] > 0) ? spr_arm_exgol_swing : spr_arm_exgol_axe;
        // Must come after the sprite is set, because SwingFrame reads that sprite's frame count:
        // with 8 frames and shooting at 6 it shows frame 2.
        SwingFrame();
    } else if (word == "cleaver") {
        self[sprite_index] = spr_dwraith_arm_cleaver;
        self[image_speed] = 0;
        SwingFrame();
    } else if (word == "charge") {
        ChargeStages();
    }
    return nothing;
}

}  // namespace hnl
