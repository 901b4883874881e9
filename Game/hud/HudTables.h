// The hud's constant tables: the gun blocks, the melee durability maxima and
// the helmet table. The hud's Create sets them on itself, once; nothing
// changes them afterwards (upgrades act through swag_vars).
#pragma once

namespace hnl {

// The twenty gun blocks, in the order pistol, launcher, roach_pistol, rifle,
// sniper, hsniper, rail, laser, assault, sawedoff, long, hunter, sub,
// carbine, charge, gas, blaster, tracker, rocket, bow: each gun's ammunition
// and magazine at 0, then its statistics. The knockback powers that derive
// from the pistol's are computed from pistol_power as it stands.
void Hud_SetWeaponBlocks();

// One melee weapon's three variables (durability left, durability of a new
// one, worn-out flag), for katana, cleaver, axe and knife in that order.
void Hud_SetMeleeBlocks();

// adhesion_scalar and, for each of the ten helmets, its durability maximum,
// adhesion maximum and mass.
void Hud_SetHelmetTable();

}  // namespace hnl
