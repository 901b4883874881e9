// How an enemy takes the player's hits: the collision events of
// enemy_generic, one per projectile, blast, spikes and the player's arm.
// Each decides whether the hit counts, hands the damage to a hurt routine
// and knocks the enemy back through a record of the projectile, so the push
// does not depend on a projectile the hurt routine may destroy.
#include "HNL_Names.h"

namespace hnl {

namespace {

// ------------------------------------------------------------ bullets

enum class Flash { None, AtBullet, AtEnemy };

// One kind of bullet: its flash, its knockback power and damages (read from
// the hud at the moment of the hit) and its hurt routine.
struct BulletHit {
    Flash flash;
    Value (*flashColour)();  // null: the flash keeps its own colour
    Value (*power)();
    Value (*head)();
    Value (*body)();
    bool pellet;      // the hunter's pellets hurt as shotgun pellets do
    bool mustExist;   // the plain bullet also checks that it still exists
};

void MakeFlash(const BulletHit& hit) {
    if (hit.flash == Flash::AtBullet) {
        instance_create(other[x], other[y], nade_flash_small);
        return;
    }
    if (hit.flash == Flash::None) return;
    self[ID] = instance_create(self[x], self[y], nade_flash_small);
    if (hit.flashColour) of(self[ID])[color] = hit.flashColour();
}

// Pushes the enemy by the record scr_store_knockback left in knock_ID, then
// removes the record.
void KnockAndClear() {
    scr_knockback(self[knock_ID], of(self[knock_ID])[powah]);
    with(self[knock_ID]) instance_destroy();
}

void BulletStrike(const BulletHit& hit) {
    if (self[cant_touch_this]) return;
    if (hit.mustExist && !instance_exists(other[id])) return;
    if (other[friendly] != 1) return;
    MakeFlash(hit);
    scr_store_knockback(other[id], hit.power());
    if (hit.pellet)
        scr_hurt_bullet_sawedoff(self[stuckid], other[id], hit.head(), hit.body());
    else
        scr_hurt_bullet(self[stuckid], other[id], hit.head(), hit.body());
    KnockAndClear();
}

Value Fixed65() { return 65; }
Value Fixed55() { return 55; }
Value Fixed30() { return 30; }
Value Fixed25() { return 25; }
Value Green() { return 32768; }

#define HUD_READ(name) [] { return Value(hud[name]); }

const BulletHit kAssault{Flash::None, nullptr, HUD_READ(assault_power), HUD_READ(assault_damage_head),
                         HUD_READ(assault_damage_body), false, false};
const BulletHit kRifle{Flash::None, nullptr, HUD_READ(rifle_power), HUD_READ(rifle_damage_head),
                       HUD_READ(rifle_damage_body), false, false};
const BulletHit kCarbine{Flash::None, nullptr, HUD_READ(carbine_power), HUD_READ(carbine_damage_head),
                         HUD_READ(carbine_damage_body), false, false};
const BulletHit kRoachPistol{Flash::None, nullptr, HUD_READ(roach_pistol_power), HUD_READ(roach_pistol_damage_head),
                             HUD_READ(roach_pistol_damage_body), false, false};
const BulletHit kTurret{Flash::None, nullptr, HUD_READ(pistol_power), Fixed30, Fixed25, false, false};
const BulletHit kSmg{Flash::AtBullet, nullptr, HUD_READ(blaster_power), HUD_READ(blaster_damage_head),
                     HUD_READ(blaster_damage_body), false, false};
const BulletHit kFragment{Flash::AtEnemy, Green, [] { return Value(hud[gas_power] / 3); },
                          [] { return Value(hud[gas_damage_head] / 1.3); },
                          [] { return Value(hud[gas_damage_body] / 1.3); }, false, false};
const BulletHit kBlue{Flash::AtEnemy, nullptr, HUD_READ(gas_power), HUD_READ(gas_damage_head),
                      HUD_READ(gas_damage_body), false, false};
const BulletHit kHunter{Flash::AtEnemy, Green, [] { return Value(hud[hunter_power] / abs(other[counter])); },
                        Fixed65, Fixed55, true, false};
const BulletHit kTracker{Flash::AtEnemy, [] { return Value(foreground_lighting[color_tracker]); },
                         HUD_READ(tracker_power), HUD_READ(tracker_damage_head), HUD_READ(tracker_damage_body), false,
                         false};
const BulletHit kLaser{Flash::AtEnemy, nullptr, HUD_READ(laser_power), HUD_READ(laser_damage_head),
                       HUD_READ(laser_damage_body), false, false};
const BulletHit kHsniper{Flash::None, nullptr, HUD_READ(hsniper_power), HUD_READ(hsniper_damage_head),
                         HUD_READ(hsniper_damage_body), false, false};
const BulletHit kSniper{Flash::None, nullptr, HUD_READ(sniper_power), HUD_READ(sniper_damage_head),
                        HUD_READ(sniper_damage_body), false, false};
const BulletHit kPistol{Flash::None, nullptr, HUD_READ(pistol_power), HUD_READ(pistol_damage_head),
                        HUD_READ(pistol_damage_body), false, true};

#undef HUD_READ

// ------------------------------------------------------------ pellets

// A sawed-off volley stops hurting one enemy once it has done 200 damage to
// it; the window opens again seven steps after the last sawed-off pellet.
void PelletStrike() {
    if (self[cant_touch_this] || !instance_exists(other[id]) || other[friendly] != 1) return;
    Value word = string(hud[current_item]);
    Value age = abs(other[counter]);
    if (word == "sawedoff") {
        scr_store_knockback(other[id], hud[sawedoff_power] * 2.25 / age);
        self[sawedoff_time_counter] = 0;
    } else if (word == "long") {
        scr_store_knockback(other[id], hud[long_power] / age);
    } else {
        scr_store_knockback(other[id], hud[charge_power] / age);
    }
    self[hp_previous] = self[hp];
    if (!(word == "sawedoff" && self[sawedoff_damage_counter] >= 200))
        scr_hurt_bullet_sawedoff(self[stuckid], other[id], 65, 55);
    self[sawedoff_damage_counter] += self[hp_previous] - self[hp];
    KnockAndClear();
}

// ------------------------------------------------------------ the rail

void RailStrike() {
    if (self[cant_touch_this]) return;
    self[ID] = instance_create(self[x], self[y], nade_flash_small);
    of(self[ID])[color] = 255;
    Value colour = string(self[blood_color]);
    if (colour == "red")
        scr_bloodshot(other[x], other[y], other[id]);
    else if (colour == "green")
        scr_bloodshot_green(other[x], other[y], other[id]);
    else if (colour == "black")
        scr_bloodshot_black(other[x], other[y], other[id]);
    self[hp] = 0;
    self[die_splosion] = 1;
}

// ------------------------------------------------------------ melee

// Whether all five lines from the arm to the enemy's centre and box edges
// meet the wall kind.
bool AllLinesBlocked(const Object& wall) {
    Value ax = other[x];
    Value ay = other[y];
    const Value ends[5][2] = {{self[x], self[y]},
                              {self[bbox_left], self[y]},
                              {self[bbox_right], self[y]},
                              {self[x], self[bbox_top]},
                              {self[x], self[bbox_bottom]}};
    for (const auto& end : ends)
        if (!collision_line(ax, ay, end[0], end[1], wall, true, true)) return false;
    return true;
}

// The held melee weapons: the least swing frame that hits (0: any) and the
// damage of a head and a body hit.
struct MeleeWeapon {
    const char* word;
    double minFrame;
    double head;
    double body;
};

const MeleeWeapon kMelee[] = {
    {"rifle", 0, 40, 40}, {"knife", 0, 60, 60},  {"cleaver", 5, 120, 100},
    {"katana", 0, 180, 80}, {"axe", 5, 225, 225}, {"pick", 3, 60, 60},
};

bool IsBoss() {
    Value me = self[object_index];
    return me == aroach || me == bffroach || me == exgol || me == dwraith || me == cwraith;
}

// Answers false when the strike stops without damage and without the
// backstab check (a heavy weapon early in its swing).
bool MeleeDamage() {
    Value word = hud[current_item];
    for (const MeleeWeapon& weapon : kMelee) {
        if (!(word == weapon.word) || self[meleeable] != 1) continue;
        if (weapon.minFrame > 0 && !(other[image_index] >= weapon.minFrame)) return false;
        self[meleeable] = floor(other[image_index] - other[image_number] - 1);
        Value scale = self[melee_multiplier] * self[personal_melee_scaler];
        scr_hurt_knife(self[stuckid], self[other_temp], weapon.head * scale, weapon.body * scale);
    }
    return true;
}

void MeleeStrike() {
    self[other_temp] = other[id];
    if (self[cant_touch_this]) return;
    if (Value(other[stab]).Int() == 0 && Value(other[slash]).Int() == 0) return;
    if (AllLinesBlocked(block)) return;
    if (AllLinesBlocked(block2_top)) return;
    self[hp_temp] = self[hp];
    self[personal_melee_scaler] = hud[swag_vars][1];
    if (IsBoss()) {
        self[melee_multiplier] = 1;
        self[personal_melee_scaler] = (self[personal_melee_scaler] + 1.5) / 3;
    }
    if (!MeleeDamage()) return;
    if (self[hp] < self[hp_temp] && self[melee_multiplier] > 1 && self[hp] < 0.05) self[backstabbed] = 1;
}

}  // namespace

// Shrapnel does nothing to an enemy.
HNL_EVENT(hnl_Object_enemy_generic_Collision_342) {}
HNL_EVENT(hnl_Object_enemy_generic_Collision_341) {}

// Blasts of any origin hurt every enemy in them, each step of overlap.
HNL_EVENT(hnl_Object_enemy_generic_Collision_340) {
    if (!self[cant_touch_this]) scr_hurt_blast(self[stuckid], other[id], 300, 300, 175);
}
HNL_EVENT(hnl_Object_enemy_generic_Collision_339) {
    if (!self[cant_touch_this]) scr_hurt_blast(self[stuckid], other[id], 400, 400, 175);
}

// A player's bolt hurts once, whatever cant_touch_this says.
HNL_EVENT(hnl_Object_enemy_generic_Collision_338) {
    if (!(other[friendly] == 1 && other[stick_count] == 0)) return;
    scr_store_knockback(other[id], hud[bow_power]);
    scr_hurt_bullet(self[stuckid], other[id], hud[bow_damage_head], hud[bow_damage_body]);
    other[stick_count] = 1;
    KnockAndClear();
}

HNL_EVENT(hnl_Object_enemy_generic_Collision_333) { BulletStrike(kAssault); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_332) { BulletStrike(kRifle); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_331) { BulletStrike(kCarbine); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_330) { BulletStrike(kRoachPistol); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_329) { BulletStrike(kTurret); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_328) { BulletStrike(kSmg); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_327) { BulletStrike(kFragment); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_326) { BulletStrike(kBlue); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_325) { BulletStrike(kHunter); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_324) { BulletStrike(kTracker); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_323) { BulletStrike(kLaser); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_322) { BulletStrike(kHsniper); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_321) { BulletStrike(kSniper); }
HNL_EVENT(hnl_Object_enemy_generic_Collision_318) { BulletStrike(kPistol); }

HNL_EVENT(hnl_Object_enemy_generic_Collision_320) { PelletStrike(); }

// The rail kills outright, whoever fired it, and goes on.
HNL_EVENT(hnl_Object_enemy_generic_Collision_319) { RailStrike(); }

// Spikes hurt every step of overlap.
HNL_EVENT(hnl_Object_enemy_generic_Collision_277) { scr_hurt_spikes(self[stuckid], other[id], 65, 50); }

HNL_EVENT(hnl_Object_enemy_generic_Collision_76) { MeleeStrike(); }

}  // namespace hnl
