// The hud's constant tables (see HudTables.h).
#include "Game/hud/HudTables.h"

#include "HNL_Names.h"

namespace hnl {
namespace {

// Empties the gun and writes its fixed figures into self. The blocks below follow the same
// pattern, so running one again also throws away the rounds held for that gun.
void PistolBlock() {
    self[pistol_ammo] = 0;
    self[pistol_clip] = 0;
    self[pistol_clip_cap] = 6;
    // Base of the spread ceiling that AimSpread reworks every step. With another_scaler at 1 and
    // an accuracy factor of 0.25, the ceiling is 24 * 1 * 0.5 = 12.
    self[pistol_inaccuracy] = 24;
    self[pistol_range] = 42.8571428571429;
    self[pistol_damage_head] = 175;
    self[pistol_damage_body] = 75;
    self[pistol_reload_time] = 25;
    self[pistol_time_shot] = 14;
    // The unit for the other guns' power: each later block that sets a power multiplies or divides
    // this 60. Changing it rescales them all, but only when their blocks run again, since they
    // store the result and not the formula.
    self[pistol_power] = 60;
    self[pistol_length] = 105;
    self[pistol_mclip_scaler] = 1;
}

// Sets no power, so a change to pistol_power does not reach this gun through its block.
void LauncherBlock() {
    self[launcher_ammo] = 0;
    self[launcher_clip] = 0;
    self[launcher_clip_cap] = 4;
    // AimSpread has no row for the launcher and uses its general base of 30. The two figures
    // agree, but editing this one leaves that ceiling as it is.
    self[launcher_inaccuracy] = 30;
    self[launcher_range] = 33.3333333333333;
    self[launcher_damage_head] = 200;
    self[launcher_damage_body] = 200;
    self[launcher_reload_time] = 60;
    self[launcher_time_shot] = 8;
    self[launcher_length] = 110;
    self[launcher_mclip_scaler] = 1;
}

void RoachPistolBlock() {
    self[roach_pistol_ammo] = 0;
    self[roach_pistol_clip] = 0;
    self[roach_pistol_clip_cap] = 13;
    // Read through the gun's own row in kSpreads. The words are compared whole, so "roach_pistol"
    // never picks up the pistol's 24.
    self[roach_pistol_inaccuracy] = 11;
    self[roach_pistol_range] = 33.3333333333333;
    self[roach_pistol_damage_head] = 50;
    self[roach_pistol_damage_body] = 40;
    self[roach_pistol_reload_time] = 18;
    self[roach_pistol_time_shot] = 4;
    // 60 / 3 = 20. pistol_power must already be set on the same instance.
    self[roach_pistol_power] = self[pistol_power] / 3;
    self[roach_pistol_length] = 85;
    self[roach_pistol_mclip_scaler] = 1;
}

void RifleBlock() {
    self[rifle_ammo] = 0;
    self[rifle_clip] = 0;
    self[rifle_clip_cap] = 24;
    self[rifle_inaccuracy] = 26;
    self[rifle_range] = 33.3333333333333;
    self[rifle_damage_head] = 58;
    self[rifle_damage_body] = 37;
    self[rifle_reload_time] = 32;
    self[rifle_time_shot] = 5;
    // A quarter of the pistol's power: 60 * 0.25 = 15.
    self[rifle_power] = self[pistol_power] * 0.25;
    self[rifle_length] = 120;
    self[rifle_mclip_scaler] = 1;
}

void SniperBlock() {
    self[sniper_ammo] = 0;
    self[sniper_clip] = 0;
    self[sniper_clip_cap] = 3;
    // A high ceiling paired with a slow recovery: at an accuracy factor of 0.25 the ceiling is 60
    // * 0.5 = 30 before another_scaler, and each step divides the spread by 1.035 + 0.105 * 0.75 =
    // 1.11375.
    self[sniper_inaccuracy] = 60;
    self[sniper_range] = 75;
    self[sniper_damage_head] = 550;
    self[sniper_damage_body] = 350;
    self[sniper_reload_time] = 45;
    self[sniper_time_shot] = 24;
    // Twice the pistol's: 60 * 2 = 120, the same as the hsniper's.
    self[sniper_power] = self[pistol_power] * 2;
    self[sniper_length] = 140;
    self[sniper_mclip_scaler] = 1;
}

void HsniperBlock() {
    self[hsniper_ammo] = 0;
    self[hsniper_clip] = 0;
    self[hsniper_clip_cap] = 4;
    self[hsniper_inaccuracy] = 20;
    self[hsniper_range] = 75;
    self[hsniper_damage_head] = 265;
    self[hsniper_damage_body] = 100;
    self[hsniper_reload_time] = 25;
    self[hsniper_time_shot] = 2;
    self[hsniper_power] = self[pistol_power] * 2;
    self[hsniper_length] = 120;
    self[hsniper_mclip_scaler] = 1;
}

void RailBlock() {
    self[rail_ammo] = 0;
    self[rail_clip] = 0;
    self[rail_clip_cap] = 1;
    // Does not move the ceiling in AimSpread, where the rail's row carries no variable of its own.
    self[rail_inaccuracy] = 100;
    self[rail_range] = 100;
    self[rail_damage_head] = 300;
    self[rail_damage_body] = 300;
    self[rail_reload_time] = 50;
    self[rail_time_shot] = 45;
    // 60 * 3 = 180, the largest power in these blocks.
    self[rail_power] = self[pistol_power] * 3;
    self[rail_length] = 175;
    // One of two scalers that differ from 1; the other is the sawedoff's 2.
    self[rail_mclip_scaler] = 0.5;
}

void LaserBlock() {
    self[laser_ammo] = 0;
    self[laser_clip] = 0;
    self[laser_clip_cap] = 5;
    // Holds the spread almost shut: at an accuracy factor of 1 and another_scaler of 1 the ceiling
    // is 1, against 24 for the pistol.
    self[laser_inaccuracy] = 1;
    self[laser_range] = 57.1428571428571;
    self[laser_damage_head] = 250;
    self[laser_damage_body] = 180;
    self[laser_reload_time] = 40;
    self[laser_time_shot] = 10;
    self[laser_power] = self[pistol_power];
    self[laser_length] = 130;
    self[laser_mclip_scaler] = 1;
}

void AssaultBlock() {
    self[assault_ammo] = 0;
    self[assault_clip] = 0;
    self[assault_clip_cap] = 36;
    self[assault_inaccuracy] = 13;
    self[assault_range] = 33.3333333333333;
    self[assault_damage_head] = 20;
    self[assault_damage_body] = 10;
    self[assault_reload_time] = 32;
    self[assault_time_shot] = 2;
    // 60 / 5 = 12.
    self[assault_power] = self[pistol_power] / 5;
    self[assault_length] = 105;
    self[assault_mclip_scaler] = 1;
}

void SawedoffBlock() {
    self[sawedoff_ammo] = 0;
    self[sawedoff_clip] = 0;
    self[sawedoff_clip_cap] = 2;
    // The sawedoff has no row in kSpreads, so its ceiling in AimSpread starts from 30 and not from
    // this 60. The same holds for the long, hunter, carbine, charge, gas, blaster and rocket
    // figures below.
    self[sawedoff_inaccuracy] = 60;
    self[sawedoff_range] = 6.66666666666667;
    self[sawedoff_damage_head] = 260;
    self[sawedoff_damage_body] = 225;
    self[sawedoff_reload_time] = 40;
    self[sawedoff_time_shot] = 5;
    // About 52.17; the fraction is kept, as nothing rounds it here.
    self[sawedoff_power] = self[pistol_power] / 1.15;
    self[sawedoff_length] = 95;
    self[sawedoff_mclip_scaler] = 2;
}

void LongBlock() {
    self[long_ammo] = 0;
    self[long_clip] = 0;
    self[long_clip_cap] = 5;
    self[long_inaccuracy] = 35;
    self[long_range] = 16.6666666666667;
    self[long_damage_head] = 235;
    self[long_damage_body] = 210;
    self[long_reload_time] = 40;
    self[long_time_shot] = 15;
    self[long_power] = self[pistol_power];
    self[long_length] = 135;
    self[long_mclip_scaler] = 1;
}

void HunterBlock() {
    self[hunter_ammo] = 0;
    self[hunter_clip] = 0;
    self[hunter_clip_cap] = 6;
    self[hunter_inaccuracy] = 35;
    self[hunter_range] = 16.6666666666667;
    // Both damages of this gun are fractions, so code that handles them must not assume whole
    // numbers.
    self[hunter_damage_head] = 256.25;
    self[hunter_damage_body] = 222.5;
    self[hunter_reload_time] = 40;
    self[hunter_time_shot] = 15;
    self[hunter_power] = self[pistol_power];
    self[hunter_length] = 90;
    self[hunter_mclip_scaler] = 1;
}

void SubBlock() {
    self[sub_ammo] = 0;
    self[sub_clip] = 0;
    self[sub_clip_cap] = 24;
    // The largest base that AimSpread reads from a gun's variable: an accuracy factor of 0.49
    // gives 70 * 0.7 = 49 before another_scaler. Like the launcher and the rocket, this gun gets
    // no power.
    self[sub_inaccuracy] = 70;
    self[sub_range] = 33.3333333333333;
    self[sub_damage_head] = 50;
    self[sub_damage_body] = 40;
    self[sub_reload_time] = 32;
    self[sub_time_shot] = 2;
    self[sub_length] = 80;
    self[sub_mclip_scaler] = 1;
}

void CarbineBlock() {
    self[carbine_ammo] = 0;
    self[carbine_clip] = 0;
    self[carbine_clip_cap] = 24;
    self[carbine_inaccuracy] = 15;
    self[carbine_range] = 50;
    self[carbine_damage_head] = 100;
    self[carbine_damage_body] = 40;
    self[carbine_reload_time] = 32;
    self[carbine_time_shot] = 6;
    self[carbine_power] = self[pistol_power];
    self[carbine_length] = 100;
    self[carbine_mclip_scaler] = 1;
}

void ChargeBlock() {
    self[charge_ammo] = 0;
    self[charge_clip] = 0;
    self[charge_clip_cap] = 4;
    self[charge_inaccuracy] = 35;
    self[charge_range] = 11.1111111111111;
    self[charge_damage_head] = 210;
    self[charge_damage_body] = 175;
    self[charge_reload_time] = 40;
    self[charge_time_shot] = 10;
    // No other block has a counterpart to this variable, so code that works on guns in general
    // cannot count on it.
    self[charge_stage_time] = 25;
    self[charge_power] = self[pistol_power];
    self[charge_length] = 115;
    self[charge_mclip_scaler] = 1;
}

void GasBlock() {
    self[gas_ammo] = 0;
    self[gas_clip] = 0;
    self[gas_clip_cap] = 18;
    self[gas_inaccuracy] = 20;
    self[gas_range] = 33.3333333333333;
    self[gas_damage_head] = 42;
    self[gas_damage_body] = 31;
    self[gas_reload_time] = 20;
    self[gas_time_shot] = 3;
    self[gas_power] = self[pistol_power] * 0.25;
    self[gas_length] = 60;
    self[gas_mclip_scaler] = 1;
}

void BlasterBlock() {
    self[blaster_ammo] = 0;
    self[blaster_clip] = 0;
    self[blaster_clip_cap] = 26;
    self[blaster_inaccuracy] = 16;
    self[blaster_range] = 28.5714285714286;
    self[blaster_damage_head] = 45;
    self[blaster_damage_body] = 30;
    self[blaster_reload_time] = 28;
    self[blaster_time_shot] = 6;
    self[blaster_power] = self[pistol_power] * 0.25;
    self[blaster_length] = 90;
    self[blaster_mclip_scaler] = 1;
}

void TrackerBlock() {
    self[tracker_ammo] = 0;
    self[tracker_clip] = 0;
    self[tracker_clip_cap] = 50;
    self[tracker_inaccuracy] = 20;
    self[tracker_range] = 28.5714285714286;
    self[tracker_damage_head] = 12;
    self[tracker_damage_body] = 8;
    self[tracker_reload_time] = 20;
    self[tracker_time_shot] = 2;
    // 60 / 6 = 10, the smallest power set here.
    self[tracker_power] = self[pistol_power] / 6;
    self[tracker_length] = 85;
    self[tracker_mclip_scaler] = 1;
}

void RocketBlock() {
    self[rocket_ammo] = 0;
    self[rocket_clip] = 0;
    self[rocket_clip_cap] = 1;
    self[rocket_inaccuracy] = 20;
    self[rocket_range] = 25;
    self[rocket_damage_head] = 200;
    self[rocket_damage_body] = 200;
    self[rocket_reload_time] = 55;
    self[rocket_time_shot] = 3;
    self[rocket_length] = 75;
    self[rocket_mclip_scaler] = 1;
}

// A shorter block: inaccuracy, range, length and mclip_scaler are not written for the bow. Code
// that reads those by weapon must treat it apart. AimSpread needs none of them, because a word
// without a row takes the general base.
void BowBlock() {
    self[bow_ammo] = 0;
    self[bow_clip] = 0;
    self[bow_clip_cap] = 1;
    self[bow_damage_head] = 200;
    self[bow_damage_body] = 100;
    self[bow_reload_time] = 55;
    self[bow_time_shot] = 3;
    self[bow_power] = self[pistol_power] / 3;
}
}  // namespace

// Gives self the starting figures of all twenty guns. It sets every reserve and clip to 0, so
// saved or collected ammunition has to be put in after this call, not before.
void Hud_SetWeaponBlocks() {
    // Must stay first: the blocks after it read pistol_power. Among themselves they share nothing,
    // so their order is free.
    PistolBlock();
    LauncherBlock();
    RoachPistolBlock();
    RifleBlock();
    SniperBlock();
    HsniperBlock();
    RailBlock();
    LaserBlock();
    AssaultBlock();
    SawedoffBlock();
    LongBlock();
    HunterBlock();
    SubBlock();
    CarbineBlock();
    ChargeBlock();
    GasBlock();
    BlasterBlock();
    TrackerBlock();
    RocketBlock();
    BowBlock();
}

// Sets each melee weapon's present durability to 0, its maximum, and its lose flag to 0. A second
// call would wipe the wear and any raised flag along with restoring the maxima.
void Hud_SetMeleeBlocks() {
    self[katana_hp] = 0;
    self[katana_hp_max] = 95;
    self[lose_katana] = 0;
    self[cleaver_hp] = 0;
    self[cleaver_hp_max] = 115;
    self[lose_cleaver] = 0;
    self[axe_hp] = 0;
    self[axe_hp_max] = 135;
    self[lose_axe] = 0;
    self[knife_hp] = 0;
    self[knife_hp_max] = 125;
    self[lose_knife] = 0;
}

// Writes only limits and masses. helmet_hp, the durability of the helmet in use, is left alone,
// unlike the ammunition and melee durability in the functions above.
void Hud_SetHelmetTable() {
    // Has to come before the adhesion lines, which read it. They store finished numbers, so
    // changing the scalar later has no effect on them until they are worked out again.
    self[adhesion_scalar] = 1;
    self[sgol_helmet_hp_max] = 350;
    // The scaled part is rounded down and a flat 25 is added, so the result is whole and a scalar
    // of 0 still leaves 25. At 1 this gives 225; at 0.5 the mine helmet would get floor(22.5) + 25
    // = 47.
    self[sgol_helmet_adhesion_max] = floor(self[adhesion_scalar] * 200) + 25;
    self[sgol_helmet_mass] = 0.04;
    self[wraith_helmet_hp_max] = 75;
    self[wraith_helmet_adhesion_max] = floor(self[adhesion_scalar] * 60) + 25;
    self[wraith_helmet_mass] = 0.02;
    self[mine_helmet_hp_max] = 100;
    self[mine_helmet_adhesion_max] = floor(self[adhesion_scalar] * 45) + 25;
    self[mine_helmet_mass] = 0.02;
    self[mwraith_helmet_hp_max] = 100;
    self[mwraith_helmet_adhesion_max] = floor(self[adhesion_scalar] * 80) + 25;
    self[mwraith_helmet_mass] = 0.03;
    self[cwraith_helmet_hp_max] = 98;
    self[cwraith_helmet_adhesion_max] = floor(self[adhesion_scalar] * 90) + 25;
    self[cwraith_helmet_mass] = 0.03;
    self[rwraith_helmet_hp_max] = 95;
    self[rwraith_helmet_adhesion_max] = floor(self[adhesion_scalar] * 75) + 25;
    self[rwraith_helmet_mass] = 0.025;
    self[exgol_helmet_hp_max] = 400;
    self[exgol_helmet_adhesion_max] = floor(self[adhesion_scalar] * 350) + 25;
    self[exgol_helmet_mass] = 0.05;
    self[aroach_helmet_hp_max] = 300;
    self[aroach_helmet_adhesion_max] = floor(self[adhesion_scalar] * 225) + 25;
    self[aroach_helmet_mass] = 0.045;
    self[gold_helmet_hp_max] = 180;
    // Same rule with the terms swapped: 25 + 125 = 150 at a scalar of 1.
    self[gold_helmet_adhesion_max] = 25 + floor(self[adhesion_scalar] * 125);
    self[gold_helmet_mass] = 0.025;
    self[cowboy_helmet_hp_max] = 10000;
    // Fixed, and so the one adhesion limit here that ignores the scalar. This helmet's effect on
    // aim is not in the table: AimSpread divides the spread by 2.5 while it is worn.
    self[cowboy_helmet_adhesion_max] = 1;
    self[cowboy_helmet_mass] = 0;
}

}  // namespace hnl
