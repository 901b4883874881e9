// The held left button: the automatic guns fire whenever the rate timer
// lets them, the burst pistol starts its bursts, the charged shotgun
// charges and the throwables gather throw power.
#include "Game/arm/Arm.h"

namespace hnl {

namespace {

// Throw power: at least 10, then 5 more a step, never above the limit.
void GatherPower(const Value& limit) {
    if (self[toss_power] < 10) self[toss_power] = 10;
    if (self[toss_power] < limit) self[toss_power] += 5;
    if (self[toss_power] > limit) self[toss_power] = limit;
}

void Rate(const Var& time_shot) { hud[can_shoot] = 1 - hud[time_shot]; }

// Moves the projectile in the arm's ID out along the aim, once its spawn
// collisions are settled.
void MuzzleShift(const Value& distance) {
    if (!instance_exists(self[ID])) return;
    of(self[ID])[x] += scr_trigx(distance);
    of(self[ID])[y] += scr_trigy(distance);
}

void Rifle() {
    bool fires = hud[rifle_clip] > 0 && hud[can_shoot] == 1 && self[stab] == 0 &&
                 !Arm_MuzzleUnderWater(hud[rifle_length]);
    if (!fires) {
        Arm_UnderwaterRefusal(hud[rifle_length]);
        return;
    }
    Arm_FmjSpend(hud[rifle_clip_cap]);
    hud[view_shake_medium] += 2;
    Arm_Sound(snd_rifle);
    Arm_Flash(muzzle_flash, hud[rifle_length] + hud[flash_offset], &flash_green);
    self[shooting] = 3;
    self[image_index] = 2;
    Arm_Smoke();
    Arm_Projectile(bullet_rifle, self[x], self[y], hud[muzzle_velocity]);
    Arm_Casing(Arm_NamedObject("rifle_casing"), 8, 4);
    Rate(rifle_time_shot);
    hud[rifle_clip] -= 1;
    hud[inaccuracy] += 4;
}

// The assault rifle fires under water; its sound takes the game's weapon
// falloff.
void Assault() {
    if (!(hud[assault_clip] > 0 && hud[can_shoot] == 1 && self[stab] == 0)) return;
    hud[view_shake_medium] += 1;
    Arm_FmjSpend(hud[assault_clip_cap]);
    audio_play_sound_at(snd_assault, 0, 0, 0, global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false, 4);
    Arm_Flash(muzzle_flash, hud[assault_length] + hud[flash_offset], &flash_orange);
    self[shooting] = 1;
    self[image_index] = 1;
    Arm_Projectile(bullet_assault, Arm_AlongX(42), Arm_AlongY(42), hud[muzzle_velocity]);
    Arm_Casing(Arm_NamedObject("rifle_casing"), 6, 2);
    Rate(assault_time_shot);
    hud[assault_clip] -= 1;
    hud[inaccuracy] += 1.75;
}

// The first shot of a burst of up to four; the end step fires the rest.
void Sub() {
    bool fires = hud[sub_clip] > 0 && hud[can_shoot] == 1 && self[burst] == 0 &&
                 !Arm_MuzzleUnderWater(hud[sub_length]);
    if (!fires) {
        Arm_UnderwaterRefusal(hud[sub_length]);
        return;
    }
    Arm_FmjSpend(hud[sub_clip_cap]);
    self[burst] = hud[sub_clip] >= 4 ? Value(4) : Value(hud[sub_clip]);
    hud[view_shake_medium] += 1;
    self[burst] -= 1;
    if (self[burst] > 0) hud[item_hold] = 1;
    Arm_Sound(snd_sub);
    self[shooting] = 1;
    self[image_index] = 1;
    Arm_Flash(muzzle_flash, hud[sub_length] + hud[flash_offset], &flash_orange);
    Arm_Smoke();
    Arm_Projectile(bullet_roach_pistol, self[x], self[y], hud[muzzle_velocity]);
    Arm_Casing(pistol_casing, 8, 4);
    Rate(sub_time_shot);
    hud[sub_clip] -= 1;
    hud[inaccuracy] += 3;
}

void Blaster() {
    if (!(hud[blaster_clip] > 0 && hud[can_shoot] == 1)) return;
    hud[view_shake_medium] += 2;
    Arm_FmjSpend(hud[blaster_clip_cap]);
    self[shooting] = 1;
    Arm_Sound(snd_blaster);
    Arm_Flash(muzzle_flash, hud[blaster_length] + hud[flash_offset], nullptr, foreground_lighting[color_smg]);
    self[image_index] = 1;
    self[ID] = Arm_Projectile(bullet_smg, self[x], self[y], 40);
    Arm_Casing(pistol_casing, 6, 2);
    MuzzleShift(hud[blaster_length] - 20);
    Rate(blaster_time_shot);
    hud[blaster_clip] -= 1;
    hud[inaccuracy] += 2.5;
}

void Tracker() {
    if (!(hud[tracker_clip] > 0 && hud[can_shoot] == 1)) return;
    hud[view_shake_medium] += 1;
    Arm_FmjSpend(hud[tracker_clip_cap]);
    self[shooting] = 1;
    Arm_Sound(snd_tracker);
    Arm_Flash(muzzle_flash, hud[tracker_length] + hud[flash_offset], nullptr, foreground_lighting[color_tracker]);
    self[image_index] = 1;
    self[ID] = Arm_Projectile(bullet_tracker, self[x], self[y], 10);
    Arm_Casing(Arm_NamedObject("rifle_casing"), 6, 2);
    MuzzleShift(hud[tracker_length] - 20);
    Rate(tracker_time_shot);
    hud[tracker_clip] -= 1;
    hud[inaccuracy] += 6;
}

// Charging: a flash at the muzzle every step, the charge one step longer.
void Charge() {
    if (!(hud[charge_clip] > 0 && hud[can_shoot] == 1)) return;
    Arm_Flash(muzzle_flash, hud[charge_length] + hud[flash_offset], &flash_orange);
    self[charge_time] += 1;
    self[image_index] += 1;
}

struct HeldRow {
    const char* word;
    void (*action)();
};

const HeldRow HELD_CHAIN[] = {
    {"torch", [] { GatherPower(32); }},
    {"glowstick", [] { GatherPower(32); }},
    {"glowstick_blue", [] { GatherPower(32); }},
    {"glowstick_purple", [] { GatherPower(32); }},
    {"glowstick_orange", [] { GatherPower(32); }},
    {"nades",
     [] {
         GatherPower(31);
         self[image_index] = 0;
         self[image_speed] = 0;
     }},
    {"rifle", Rifle},
    {"assault", Assault},
    {"sub", Sub},
    {"blaster", Blaster},
    {"tracker", Tracker},
    {"charge", Charge},
};

}  // namespace

// A charge under way goes on growing while the pointer is over the HUD.
HNL_EVENT(hnl_Object_arm_Mouse_50) {
    if (action_if(guy[hold])) return;
    if (!(hud[screen_active] == 1 || self[charge_time] > 0)) return;
    if (hud[slot_grabbed] != -1) return;
    if (hud[box_slot_grabbed] != -1) return;
    with(other) {
        if (self[item_switch_hold] > 0) break;
        const std::string word = Arm_ItemWord();
        for (const HeldRow& row : HELD_CHAIN) {
            if (word == row.word) {
                row.action();
                break;
            }
        }
    }
}

}  // namespace hnl
