// The old arm's firing: the gun tables, the left press and hold, the
// shotguns' fans, the launcher, the trowel's stab and the "sub" burst.
#include "Game/arm/Arm.h"
#include "Game/retired/RetiredArm.h"

namespace hnl {

namespace {

const Retired_Gun RETIRED_PRESS_GUNS[] = {
    {"pistol", &pistol_clip, true, 3, 1, true, &bullet, 100, &pistol_casing, 10, 11, -3, 25},
    {"sniper", &sniper_clip, true, 3, 1, true, &bullet_sniper, 100, &sniper_casing, 13, 11, -15, 50},
    {"roach_pistol", &roach_pistol_clip, true, 3, 1, true, &bullet_roach_pistol, 100, &pistol_casing, 8, 10, -3, 12},
    {"laser", &laser_clip, false, 1, 1, false, &bullet_laser, 150, &turret_casing, 8, 10, -2, 0.5},
    {"carbine", &carbine_clip, true, 4, 1, true, &bullet_roach_pistol, 100, &pistol_casing, 10, 11, -5, 8},
    {"sawedoff", &sawedoff_clip, true, 3, 1, true, nullptr, 0, &buckshot_casing, 8, 10, -4, 0},
    {"long", &long_clip, true, 3, 1, true, nullptr, 0, &buckshot_casing, 8, 10, -14, 0},
};

const Retired_Gun RETIRED_HOLD_GUNS[] = {
    {"rifle", &rifle_clip, true, 3, 2, true, &bullet_rifle, 100, &rifle_casing, 8, 4, -4, 4},
    {"assault", &assault_clip, true, 1, 1, false, &bullet_assault, 100, &rifle_casing, 6, 2, -1, 1.75},
    {"sub", &sub_clip, true, 1, 1, true, &bullet_roach_pistol, 100, &pistol_casing, 8, 4, -1, 3},
};

// A shotgun's fan: the spread opens, then each pellet is aimed with the
// spread of its moment and widens it for the next.
struct Retired_Fan {
    const char* word;
    int pellets;
    double along;          // where the pellets start along the aim
    double opening;        // spread added before the first pellet
    double speedBase, speedRange;
    double perPellet;      // spread added by each pellet
    double counterStep;    // the pellet's counter_increment
};

const Retired_Fan RETIRED_FANS[] = {
    {"sawedoff", 6, 5, 5, 40, 60, 6, 1},
    {"long", 4, 10, 2, 75, 65, 2.75, 0.25},
};

template <typename Table>
const Retired_Gun* Retired_FindGun(const Table& table, const std::string& word) {
    for (const Retired_Gun& gun : table)
        if (word == gun.word) return &gun;
    return nullptr;
}

void Retired_FirePellets(const Retired_Fan& fan) {
    hud[inaccuracy] += fan.opening;
    for (int k = 0; k < fan.pellets; k++) {
        Value made = instance_create(Arm_AlongX(fan.along), Arm_AlongY(fan.along), bullet_sawedoff);
        with(made) {
            self[direction] = arm[image_angle] - hud[inaccuracy] + random(2 * hud[inaccuracy]);
            self[image_angle] = self[direction];
            self[speed] = fan.speedBase + random(fan.speedRange);
            hud[inaccuracy] += fan.perPellet;
            self[counter_increment] = fan.counterStep;
            self[decceleration] = 1;
            self[alarm][1] = 1;
        }
    }
}

void Retired_FireBullet(const Retired_Gun& gun) {
    Value made = instance_create(self[x], self[y], *gun.bullet);
    bool scoped = static_cast<bool>(instance_exists(sniper_zoom));
    bool sniper = std::string(gun.word) == "sniper";
    with(made) {
        if (sniper && !scoped) {
            // Without the scope the sniper's shot wanders over 24 degrees,
            // whatever the spread.
            self[direction] = arm[image_angle] - 12 + random(24);
            self[image_angle] = self[direction];
            self[speed] = gun.speed;
        } else {
            Arm_Spread(gun.speed);
        }
    }
}

// The burst ends: a wide spread, a long cooldown, and the hud free again.
void Retired_CloseBurst() {
    hud[inaccuracy] += 50;
    hud[item_hold] = 0;
    hud[can_shoot] = -20;
}

void Retired_LaunchGrenade() {
    Value made = instance_create(Arm_AlongX(50), Arm_AlongY(50), sticky_nade);
    Value heading = arm[image_angle], power = arm[toss_power];
    with(made) motion_set(heading, power);
    Arm_Casing(buckshot_casing, 8, 10);
    self[toss_power] = 0;
    hud[item_hold] = 0;
    self[image_index] = self[image_number] - 1;
    self[image_speed] = 0;
    hud[launcher_clip] -= 1;
    hud[can_shoot] = -20;
}

// The stab's length is the stab sprite's frames at the animation speed; a
// speed of 0 (a bayonet thrust still running) starts no stab.
void Retired_TrowelStab() {
    if (self[stab] == 0 && self[slash] == 0) self[image_speed] = 1;
    if (self[image_speed] == 0) return;
    self[sprite_index] = spr_arm_trowel_stab;
    self[stab] = floor(self[image_number] / self[image_speed]);
}

}  // namespace

const Retired_Gun* Retired_PressGun(const std::string& word) { return Retired_FindGun(RETIRED_PRESS_GUNS, word); }
const Retired_Gun* Retired_HoldGun(const std::string& word) { return Retired_FindGun(RETIRED_HOLD_GUNS, word); }

bool Retired_GunReady(const Retired_Gun& gun) {
    if (!(hud[*gun.clip] > 0)) return false;
    return !gun.needsReady || hud[can_shoot] == 1;
}

void Retired_Fire(const Retired_Gun& gun) {
    self[shooting] = gun.shooting;
    self[image_index] = gun.frame;
    if (gun.puff) Arm_Smoke();
    const Retired_Fan* fan = nullptr;
    for (const Retired_Fan& f : RETIRED_FANS)
        if (std::string(gun.word) == f.word) fan = &f;
    if (fan)
        Retired_FirePellets(*fan);
    else
        Retired_FireBullet(gun);
    Arm_Casing(*gun.casing, gun.casingBase, gun.casingRange);
    hud[can_shoot] = gun.cooldown;
    hud[*gun.clip] -= 1;
    if (!fan) hud[inaccuracy] += gun.widening;
}

bool Retired_BurstStep() {
    if (self[burst] == 0 || hud[can_shoot] != 1) return false;
    self[burst] -= 1;
    Retired_Fire(*Retired_HoldGun("sub"));
    if (self[burst] == 0) Retired_CloseBurst();
    return true;
}

HNL_EVENT(hnl_Object_arm_old_Mouse_53) {
    if (action_if(guy[hold])) return;
    const std::string word = Arm_ItemWord();
    if (const Retired_Gun* gun = Retired_PressGun(word)) {
        if (Retired_GunReady(*gun)) Retired_Fire(*gun);
    } else if (word == "trowel") {
        Retired_TrowelStab();
    } else if (word == "key" || word == "key_haven") {
        self[image_index] = 1;
        self[shooting] = 3;
    } else if (word == "launcher") {
        if (self[toss_power] > 0) Retired_LaunchGrenade();
    }
}

HNL_EVENT(hnl_Object_arm_old_Mouse_50) {
    if (action_if(guy[hold])) return;
    const std::string word = Arm_ItemWord();
    if (word == "nades") {
        if (self[toss_power] < 26) self[toss_power] += 1;
        self[image_index] = 0;
        self[image_speed] = 0;
        return;
    }
    const Retired_Gun* gun = Retired_HoldGun(word);
    if (!gun || !Retired_GunReady(*gun)) return;
    if (word == "sub") {
        if (self[burst] != 0) return;
        hud[item_hold] = 1;
        self[burst] = hud[sub_clip] >= 5 ? Value(5) : Value(hud[sub_clip]);
        self[burst] -= 1;
        Retired_Fire(*gun);
        // A clip that ends with the first shot closes the burst at once.
        if (self[burst] == 0) Retired_CloseBurst();
        return;
    }
    if (self[stab] != 0) return;
    Retired_Fire(*gun);
}

}  // namespace hnl
