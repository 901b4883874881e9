// The left press of the shotguns (sawed-off, long barrel, hunter) and of
// the grenade launcher. A shotgun shot sets the spread afresh and fans its
// pellets out wider one by one.
#include "Game/arm/Arm.h"

namespace hnl {

namespace {

// The spread a shotgun shot starts from; the cowboy hat narrows it.
void StartSpread(const Value& base) {
    hud[inaccuracy] = base;
    if (Arm_CowboyHat()) hud[inaccuracy] /= 4;
}

void Widen(const Value& plain, const Value& with_hat) { hud[inaccuracy] += Arm_CowboyHat() ? with_hat : plain; }

// The pellets' own flight settings (self is the pellet).
void PelletFlight(const Value& counter_step) {
    self[decceleration] = 1;
    self[counter_increment] = counter_step;
    self[alpha_decrement] = 0;
    self[alarm][1] = 1;
}

}  // namespace

// Each pellet is set up through the arm's ID, which ends naming the last.
void Arm_ShootSawedoff() {
    bool fires = hud[sawedoff_clip] > 0 && hud[can_shoot] == 1 && !Arm_MuzzleUnderWater(hud[sawedoff_length]);
    if (!fires) {
        Arm_UnderwaterRefusal(hud[sawedoff_length]);
        return;
    }
    hud[view_shake_medium] += 8;
    Arm_FmjSpend(hud[sawedoff_clip_cap]);
    self[shooting] = 3;
    self[image_index] = 1;
    Arm_Sound(snd_sawedoff);
    Arm_Flash(shotgun_flash, hud[sawedoff_length] + hud[flash_offset], &flash_orange);
    Arm_Smoke();
    StartSpread(5);
    for (int pellet = 0; pellet < 8; pellet++) {
        self[ID] = instance_create(Arm_AlongX(5), Arm_AlongY(5), bullet_sawedoff);
        Value made = self[ID];
        Value s = hud[inaccuracy];
        of(made)[direction] = self[image_angle] - s + random(2 * s);
        of(made)[image_angle] = of(made)[direction];
        of(made)[speed] = 40 + random(60);
        of(made)[counter_increment] = 0.145;
        of(made)[decceleration] = 1;
        of(made)[alarm][1] = 1;
        with(made) scr_initial_collision_check();
        Widen(5.5, 1);
    }
    Arm_Casing(buckshot_casing, 8, 10);
    hud[can_shoot] = 1 - hud[sawedoff_time_shot];
    hud[sawedoff_clip] -= 1;
}

void Arm_ShootLong() {
    bool fires = hud[long_clip] > 0 && hud[can_shoot] == 1 && !Arm_MuzzleUnderWater(hud[long_length]);
    if (!fires) {
        Arm_UnderwaterRefusal(hud[long_length]);
        return;
    }
    hud[view_shake_medium] += 6;
    Arm_FmjSpend(hud[long_clip_cap]);
    self[shooting] = 3;
    self[image_index] = 1;
    Arm_Sound(snd_long);
    Arm_Flash(shotgun_flash, hud[long_length] + hud[flash_offset], &flash_orange);
    Arm_Smoke();
    StartSpread(2);
    for (int pellet = 0; pellet < 4; pellet++) {
        Value made = instance_create(Arm_AlongX(10), Arm_AlongY(10), bullet_sawedoff);
        with(made) {
            self[direction] = arm[image_angle] - hud[inaccuracy] + random(2 * hud[inaccuracy]);
            self[image_angle] = self[direction];
            self[speed] = 75 + random(65);
            scr_initial_collision_check();
            Widen(2.75, 0.5);
            PelletFlight(0.05);
        }
    }
    Arm_Casing(buckshot_casing, 8, 10);
    hud[can_shoot] = 1 - hud[long_time_shot];
    hud[long_clip] -= 1;
}

// Four pellets from the muzzle's side of the arm; the shot leaves the
// spread 3 wider than its last pellet's.
void Arm_ShootHunter() {
    if (!(hud[hunter_clip] > 0 && hud[can_shoot] == 1)) return;
    hud[view_shake_medium] += 4;
    Arm_FmjSpend(hud[hunter_clip_cap]);
    self[shooting] = 3;
    Arm_Sound(snd_hunter);
    self[image_index] = 1;
    Arm_Flash(shotgun_flash, hud[hunter_length] + hud[flash_offset], nullptr, 32768);
    StartSpread(2);
    for (int pellet = 0; pellet < 4; pellet++) {
        Value made = instance_create(Arm_AlongX(40), Arm_AlongY(40), bullet_hunter);
        with(made) {
            self[direction] = arm[image_angle] - hud[inaccuracy] + random(2 * hud[inaccuracy]);
            self[image_angle] = self[direction];
            self[speed] = 40 + random(60);
            scr_initial_collision_check();
            Widen(2.9, 0.7);
            PelletFlight(0.05);
        }
    }
    Arm_Casing(buckshot_casing, 8, 10);
    hud[can_shoot] = 1 - hud[hunter_time_shot];
    hud[hunter_clip] -= 1;
    hud[inaccuracy] += 3;
}

// The launcher fires only once the end step has armed it (toss_power), and
// refuses with the denied sound when the muzzle is under water or the
// floor lies close ahead, armed or not.
void Arm_ShootLauncher() {
    auto floor_ahead = [] {
        return scr_check_shoot_da_flo(192, Arm_AlongX(50), Arm_AlongY(50), self[image_angle], 20, 20) == 1;
    };
    bool fires = self[toss_power] > 0 && !Arm_MuzzleUnderWater(hud[launcher_length]) && !floor_ahead();
    if (!fires) {
        if (Arm_MuzzleUnderWater(hud[launcher_length]) || floor_ahead()) audio_play_sound(snd_denied, 3, false);
        return;
    }
    hud[view_shake_medium] += 1;
    Arm_Flash(muzzle_flash, hud[launcher_length] + hud[flash_offset], &flash_orange);
    Arm_Sound(snd_launcher);
    Arm_Sound(snd_launcher_initial);
    self[shooting] = 3;
    Value made = instance_create(Arm_AlongX(50), Arm_AlongY(50), grenade);
    with(made) {
        motion_set(arm[image_angle], arm[toss_power]);
        self[direction] = arm[image_angle];
        self[image_angle] = arm[image_angle];
        scr_initial_collision_check();
    }
    Arm_Casing(buckshot_casing, 8, 10);
    self[toss_power] = 0;
    hud[item_hold] = 0;
    self[image_index] = self[image_number] - 1;
    self[image_speed] = 0;
    hud[launcher_clip] -= 1;
    hud[can_shoot] = 1 - hud[launcher_time_shot];
}

}  // namespace hnl
