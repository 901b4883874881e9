// The left press: five gates, then the item word in hand picks its action
// from the press chain: a shot, a melee strike or a key's use frame.
#include "Game/arm/Arm.h"

namespace hnl {

namespace {

// A melee weapon's strike: what a press from rest does, what every press
// does, and the strike sprite.
struct Strike {
    double rest_speed;         // image_speed set from rest; 0: none
    const Resource* rest_sound;  // played from rest instead
    const Resource* sound;     // played on every press
    double press_speed;        // image_speed set on every press; 0: none
    const Resource* sprite;
};

const Strike TROWEL = {1, nullptr, nullptr, 0, &spr_arm_trowel_stab};
const Strike KNIFE = {1, nullptr, &snd_melee_swing, 0, &spr_arm_knife_stab};
const Strike CLEAVER = {0, &snd_axe, nullptr, 1, &spr_arm_cleaver_swing};
const Strike KATANA = {1, nullptr, &snd_katana, 0, &spr_arm_katana_swing};
const Strike AXE = {1, nullptr, &snd_axe, 0, &spr_arm_axe_swing};
const Strike PICK = {2, nullptr, nullptr, 0, &spr_arm_pick_swing};

// The press only starts the strike: while stab counts down the enemies'
// collision with the arm looks for hits.
void StartStrike(const Strike& strike) {
    if (self[stab] == 0 && self[slash] == 0) {
        if (strike.rest_speed > 0) self[image_speed] = strike.rest_speed;
        if (strike.rest_sound) Arm_Sound(*strike.rest_sound);
    }
    if (strike.sound) Arm_Sound(*strike.sound);
    if (strike.press_speed > 0) self[image_speed] = strike.press_speed;
    self[sprite_index] = *strike.sprite;
    // A stroke of another item that stood still (a rifle stab) leaves no
    // speed to time this strike by: it runs at its own.
    if (!(self[image_speed] > 0)) self[image_speed] = strike.rest_speed > 0 ? strike.rest_speed : 1;
    self[stab] = floor(self[image_number] / self[image_speed]);
}

// A key or a memory shows its use frame for three steps.
void UseKey() {
    self[image_index] = 1;
    self[shooting] = 3;
}

struct PressRow {
    const char* word;
    void (*action)();
};

const PressRow PRESS_CHAIN[] = {
    {"trowel", [] { StartStrike(TROWEL); }},
    {"knife", [] { StartStrike(KNIFE); }},
    {"cleaver", [] { StartStrike(CLEAVER); }},
    {"katana", [] { StartStrike(KATANA); }},
    {"axe", [] { StartStrike(AXE); }},
    {"pick", [] { StartStrike(PICK); }},
    {"pistol", Arm_ShootPistol},
    {"hsniper", Arm_ShootHsniper},
    {"sniper", Arm_ShootSniper},
    {"rail", Arm_ShootRail},
    {"roach_pistol", Arm_ShootRoachPistol},
    {"laser", Arm_ShootLaser},
    {"sawedoff", Arm_ShootSawedoff},
    {"launcher", Arm_ShootLauncher},
    {"key", UseKey},
    {"memory", UseKey},
    {"key_low", UseKey},
    {"key_haven", UseKey},
    {"long", Arm_ShootLong},
    {"hunter", Arm_ShootHunter},
    {"carbine", Arm_ShootCarbine},
    {"gas", Arm_ShootGas},
    {"rocket", Arm_ShootRocket},
    {"bow", Arm_ShootBow},
};

}  // namespace

void Arm_ShootPistol() {
    bool fires = hud[pistol_clip] > 0 && hud[can_shoot] == 1 && !Arm_MuzzleUnderWater(hud[pistol_length]);
    if (!fires) {
        Arm_UnderwaterRefusal(hud[pistol_length]);
        return;
    }
    hud[view_shake_medium] += 4;
    Arm_FmjSpend(hud[pistol_clip_cap]);
    Arm_Sound(snd_pistol);
    self[shooting] = 3;
    self[image_index] = 1;
    Arm_Flash(muzzle_flash, hud[pistol_length] + hud[flash_offset], &flash_orange);
    Arm_Smoke();
    Value a = self[image_angle];
    Arm_Projectile(bullet, self[x] + scr_trigx2(20, a),
                   self[y] + scr_trigy2(20, a) + scr_trigy2(12 * self[image_yscale], a + 90), hud[muzzle_velocity]);
    Arm_Casing(pistol_casing, 10, 11);
    hud[can_shoot] = 1 - hud[pistol_time_shot];
    hud[pistol_clip] -= 1;
    hud[inaccuracy] += 10;
}

HNL_EVENT(hnl_Object_arm_Mouse_53) {
    if (!Arm_ButtonGates()) return;
    if (self[item_switch_hold] > 0) return;
    const std::string word = Arm_ItemWord();
    for (const PressRow& row : PRESS_CHAIN) {
        if (word == row.word) {
            row.action();
            return;
        }
    }
}

}  // namespace hnl
