// The left press of the crossbow, the rocket launcher, the ricochet pistol
// and the carbine.
#include "Game/arm/Arm.h"

namespace hnl {

// The crossbow looses a bolt once the end step has drawn it (toss_power);
// no water test, no sound.
void Arm_ShootBow() {
    if (!(self[toss_power] > 0 && hud[can_shoot] == 1)) return;
    self[shooting] = 3;
    Value a = self[image_angle];
    Value made = instance_create(Arm_AlongX(50),
                                 self[y] + scr_trigy(50) - scr_trigy_input(10 * self[image_yscale], a + 90), bolt);
    with(made) {
        motion_set(arm[image_angle], arm[toss_power]);
        self[direction] = arm[image_angle];
        self[image_angle] = arm[image_angle];
        scr_initial_collision_check();
    }
    self[toss_power] = 0;
    hud[item_hold] = 0;
    self[image_index] = self[image_number] - 1;
    self[image_speed] = 0;
    hud[bow_clip] -= 1;
    hud[can_shoot] = 1 - hud[bow_time_shot];
}

// Refused under water with the notice, or with the denied sound when the
// floor lies close ahead of the launch point, loaded or not.
void Arm_ShootRocket() {
    Value L = hud[rocket_length];
    Value mx = Arm_AlongX(L - 8);
    Value my = Arm_AlongY(L - 8) + Arm_Lift(15);
    auto floor_ahead = [&] { return scr_check_shoot_da_flo(192, mx, my, self[image_angle], 20, 20) == 1; };
    bool fires = hud[rocket_clip] > 0 && hud[can_shoot] == 1 && !Arm_MuzzleUnderWater(L) && !floor_ahead();
    if (!fires) {
        if (Arm_MuzzleUnderWater(L))
            scr_fail_underwater();
        else if (floor_ahead())
            audio_play_sound(snd_denied, 3, false);
        return;
    }
    hud[view_shake_medium] += 4;
    self[shooting] = 8;
    self[shoot_count] = 30;
    Arm_Sound(snd_rocket_launch);
    Arm_Sound(snd_rocket_fly);
    Arm_Flash(shotgun_flash, L + hud[flash_offset], &flash_orange);
    Arm_Projectile(missile, mx, my, 2);
    Arm_CasingAt(Arm_NamedObject("rocket_casing"), self[x] - scr_trigx(40), self[y] - scr_trigy(40), 8, 10);
    hud[can_shoot] = 1 - hud[rocket_time_shot];
    hud[rocket_clip] -= 1;
    hud[inaccuracy] += 8;
}

// The ricochet pistol fires under water; its bullet is pushed on along the
// barrel once it has met what it was born in.
void Arm_ShootGas() {
    if (!(hud[can_shoot] == 1 && hud[gas_clip] > 0)) return;
    Value L = hud[gas_length];
    hud[view_shake_medium] += 1;
    Arm_FmjSpend(hud[gas_clip_cap]);
    self[shooting] = 2;
    self[image_index] = 1;
    Arm_Sound(snd_gas);
    Value fo = hud[flash_offset];
    Arm_FlashAt(muzzle_flash, Arm_AlongX(L + fo), Arm_AlongY(L + fo) + Arm_Lift(8), &flash_purple);
    self[ID] = Arm_Projectile(bullet_blue, Arm_AlongX(30), Arm_AlongY(30) + Arm_Lift(8), 20);
    Arm_Casing(Arm_NamedObject("rifle_casing"), 10, 11);
    if (instance_exists(self[ID])) {
        of(self[ID])[x] += scr_trigx(L - 10);
        of(self[ID])[y] += scr_trigy(L - 10);
    }
    hud[can_shoot] = 1 - hud[gas_time_shot];
    hud[gas_clip] -= 1;
    hud[inaccuracy] += 3;
}

void Arm_ShootCarbine() {
    Value L = hud[carbine_length];
    bool fires = hud[carbine_clip] > 0 && hud[can_shoot] == 1 && !Arm_MuzzleUnderWater(L);
    if (!fires) {
        Arm_UnderwaterRefusal(L);
        return;
    }
    hud[view_shake_medium] += 2;
    Arm_FmjSpend(hud[carbine_clip_cap]);
    self[shooting] = 3;
    self[image_index] = 1;
    Arm_Sound(snd_carbine);
    Arm_Flash(muzzle_flash, L + hud[flash_offset], &flash_orange);
    Arm_Smoke();
    Arm_Projectile(bullet_carbine, self[x], self[y], hud[muzzle_velocity]);
    Arm_Casing(pistol_casing, 10, 11);
    hud[can_shoot] = 1 - hud[carbine_time_shot];
    hud[carbine_clip] -= 1;
    hud[inaccuracy] += 6;
}

}  // namespace hnl
