// The left press of the two sniper rifles, the rail gun, the roach pistol
// and the laser.
#include "Game/arm/Arm.h"

namespace hnl {

namespace {

// The fire test shared by the guns that refuse with the muzzle under water:
// a round in the clip, the rate timer ready, then the muzzle in the air.
bool ClipRateAir(const Var& clip, const Var& length) {
    return hud[clip] > 0 && hud[can_shoot] == 1 && !Arm_MuzzleUnderWater(hud[length]);
}

}  // namespace

void Arm_ShootHsniper() {
    if (!ClipRateAir(hsniper_clip, hsniper_length)) {
        Arm_UnderwaterRefusal(hud[hsniper_length]);
        return;
    }
    hud[view_shake_medium] += 4;
    Arm_FmjSpend(hud[hsniper_clip_cap]);
    self[shooting] = 2;
    self[image_index] = 1;
    Arm_Sound(snd_hsniper);
    Arm_Flash(muzzle_flash, hud[hsniper_length] + hud[flash_offset], &flash_orange);
    Arm_Smoke();
    Value a = self[image_angle];
    Arm_Projectile(bullet_hsniper, self[x] + scr_trigx2(80, a),
                   self[y] + scr_trigy2(80, a) + scr_trigy2(16 * self[image_yscale], a + 90), 100);
    Arm_Casing(sniper_casing, 10, 11);
    hud[can_shoot] = 1 - hud[hsniper_time_shot];
    hud[hsniper_clip] -= 1;
    hud[inaccuracy] += 25;
}

// Without the scope the heavy rifle spreads a fixed 12 degrees each way.
void Arm_ShootSniper() {
    if (!ClipRateAir(sniper_clip, sniper_length)) {
        Arm_UnderwaterRefusal(hud[sniper_length]);
        return;
    }
    hud[view_shake_medium] += 6;
    Arm_FmjSpend(hud[sniper_clip_cap]);
    self[shooting] = 3;
    self[image_index] = 1;
    Arm_Sound(snd_sniper);
    Arm_Flash(shotgun_flash, hud[sniper_length] + hud[flash_offset], &flash_yellow);
    Arm_Smoke(110);
    Value made = instance_create(self[x], self[y], bullet_sniper);
    with(made) {
        if (instance_exists(sniper_zoom))
            self[direction] = arm[image_angle] - hud[inaccuracy] + random(2 * hud[inaccuracy]);
        else
            self[direction] = arm[image_angle] - 12 + random(24);
        self[image_angle] = self[direction];
        self[speed] = hud[muzzle_velocity];
        scr_initial_collision_check();
    }
    Arm_Casing(sniper_casing, 13, 11);
    hud[can_shoot] = 1 - hud[sniper_time_shot];
    hud[sniper_clip] -= 1;
    hud[inaccuracy] += 50;
}

// The rail gun fires only while the scope marker exists; a missing scope
// alone is refused in silence.
void Arm_ShootRail() {
    bool fires = hud[rail_clip] > 0 && hud[can_shoot] == 1 && instance_exists(sniper_zoom) &&
                 !Arm_MuzzleUnderWater(hud[rail_length]);
    if (!fires) {
        Arm_UnderwaterRefusal(hud[rail_length]);
        return;
    }
    hud[view_shake_medium] += 10;
    self[shooting] = 3;
    self[image_index] = 1;
    Arm_Sound(snd_railgun);
    Arm_Flash(muzzle_flash, hud[rail_length] + hud[flash_offset], &flash_red);
    Arm_Projectile(bullet_rail, self[x], self[y], 150);
    Arm_Casing(sniper_casing, 13, 11);
    hud[can_shoot] = 1 - hud[rail_time_shot];
    hud[rail_clip] -= 1;
    hud[inaccuracy] += 50;
}

void Arm_ShootRoachPistol() {
    if (!ClipRateAir(roach_pistol_clip, roach_pistol_length)) {
        Arm_UnderwaterRefusal(hud[roach_pistol_length]);
        return;
    }
    Arm_FmjSpend(hud[roach_pistol_clip_cap]);
    Arm_Sound(snd_roach_pistol);
    self[shooting] = 2;
    self[image_index] = 1;
    hud[view_shake_medium] += 1;
    Arm_Flash(muzzle_flash, hud[roach_pistol_length] + hud[flash_offset], &flash_green);
    Arm_Smoke();
    Arm_Projectile(bullet_roach_pistol, self[x], self[y], hud[muzzle_velocity]);
    Arm_Casing(pistol_casing, 8, 10);
    hud[can_shoot] = 1 - hud[roach_pistol_time_shot];
    hud[roach_pistol_clip] -= 1;
    hud[inaccuracy] += 12;
}

// The laser fires under water too. Its bolt lays a trail of particles over
// the first stretch of its path, meets what it was born in, and then jumps
// on along the aim.
void Arm_ShootLaser() {
    if (!(hud[can_shoot] == 1 && hud[laser_clip] > 0)) return;
    hud[view_shake_medium] += 2;
    Arm_FmjSpend(hud[laser_clip_cap]);
    self[shooting] = 2;
    Arm_Sound(snd_laser);
    Arm_Flash(muzzle_flash, hud[laser_length] + hud[flash_offset], &flash_purple);
    self[image_index] = 1;
    self[ID] = instance_create(Arm_AlongX(hud[laser_length] - 40), Arm_AlongY(hud[laser_length] - 40), bullet_laser);
    with(self[ID]) Arm_Spread(80);
    particle_controller[ID] = self[ID];
    with(particle_controller) {
        Value bolt = self[ID];
        self[n] = 20;
        while (self[n] < of(bolt)[speed] * 1.5) {
            part_particles_create(self[sys_gas], of(bolt)[x] + scr_trigx2(self[n], of(bolt)[direction]),
                                  of(bolt)[y] + scr_trigy2(self[n], of(bolt)[direction]), self[laser_part1], 1);
            self[n] += 2;
        }
    }
    with(self[ID]) scr_initial_collision_check();
    if (instance_exists(self[ID])) {
        of(self[ID])[x] += scr_trigx(hud[laser_length] - 30);
        of(self[ID])[y] += scr_trigy(hud[laser_length] - 30);
    }
    Arm_Casing(Arm_NamedObject("gas_casing"), 8, 10);
    hud[can_shoot] = 1 - hud[laser_time_shot];
    hud[laser_clip] -= 1;
    hud[inaccuracy] += 0.5;
}

}  // namespace hnl
