// What the arm's events share: the item word in hand, the arm's one way of
// playing a sound, the points along its aim, and the named steps every shot
// is built from (flash, smoke, projectile, casing, upgrade spend).
#pragma once

#include "HNL_Names.h"

namespace hnl {

// The text of hud.current_item, compared against the item words.
std::string Arm_ItemWord();

// The arm's sound: at the listener, falloff 350 / 850, not looped.
void Arm_Sound(const Value& sound);

// x and y of the point `length` along the running arm's aim.
Value Arm_AlongX(const Value& length);
Value Arm_AlongY(const Value& length);
// The y-only term `k` pixels across the aim on the mirror side.
Value Arm_Lift(const Value& k);

// The gates every left press and right-button event opens with: the
// player's controls free, the pointer on the play area, no slot dragged.
bool Arm_ButtonGates();

// A flash of `object` at `length` along the aim: its id into the arm's ID,
// its colour and the arm's angle. `colour` names one of the flash's own
// colour variables; `fixed` is used instead when `colour` is null.
void Arm_Flash(const Object& object, const Value& length, const Var* colour, const Value& fixed = 0);
void Arm_FlashAt(const Object& object, const Value& px, const Value& py, const Var* colour, const Value& fixed = 0);

// The grey smoke puff 95 (or `length`) pixels out along fakedirection.
void Arm_Smoke(const Value& length = 95);

// Sets a new projectile's heading: the arm's aim spread by the hud's
// inaccuracy, the image turned with it, and its speed (self is the
// projectile).
void Arm_Spread(const Value& speed);

// A projectile of `object` at (px, py), headed and checked at its spawn
// point; answers its id.
Value Arm_Projectile(const Object& object, const Value& px, const Value& py, const Value& speed);

// A casing of `object` at 40 along the aim, thrown back over the arm's
// mirror side with speed base + random(spread). An object index below 0
// (a casing the game data lacks) throws nothing.
void Arm_Casing(const Value& object, const Value& base, const Value& spread);
// The same from an explicit point.
void Arm_CasingAt(const Value& object, const Value& px, const Value& py, const Value& base, const Value& spread);
// An object found by its name at run time; -1 when the game data lacks it
// (the rifle, gas and rocket casings belong to the effects).
Value Arm_NamedObject(const char* name);

// The FMJ upgrade's spend: one clip of `clip_cap` is worth 54 of the pool.
void Arm_FmjSpend(const Value& clip_cap);

// The refusal of a gun whose muzzle `length` along fakedirection is under
// water: the notice and the denied sound.
void Arm_UnderwaterRefusal(const Value& length);
bool Arm_MuzzleUnderWater(const Value& length);

// Whether hud.helmet is the cowboy hat, which narrows the shotguns.
bool Arm_CowboyHat();

// The single-press shots of the left button, one function a gun.
void Arm_ShootPistol();
void Arm_ShootHsniper();
void Arm_ShootSniper();
void Arm_ShootRail();
void Arm_ShootRoachPistol();
void Arm_ShootLaser();
void Arm_ShootSawedoff();
void Arm_ShootLauncher();
void Arm_ShootLong();
void Arm_ShootHunter();
void Arm_ShootCarbine();
void Arm_ShootGas();
void Arm_ShootRocket();
void Arm_ShootBow();

// Frees the charge emitter when it exists and forgets its id, so a later
// free can never reach an emitter made since by someone else.
void Arm_FreeChargeEmitter();

}  // namespace hnl
