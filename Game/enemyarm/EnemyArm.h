// What the enemy arms, the turret and the sniper post share: the holder as
// the arm reads it, the weapon sound against the listener, muzzle flashes,
// smoke, and the charge hum on the holder's emitter.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// Whether a value names one live instance (not an object index, whose
// writes would reach every instance of that object, nor noone).
bool IsLiveInstance(const Value& id);

// Whether the arm's holder (`stuckid`) is a live instance.
bool Arm_HolderExists();
// A variable of the holder; 0 once the holder is gone.
Value Arm_Holder(const Var& variable);

// A sound placed against the listener `mister_dj` (x mirrored), with the
// weapon falloffs; nothing when there is no listener.
void Arm_WeaponSound(const Value& sound);

// Where a muzzle flash gets its colour: a colour of the light map, one the
// flash sets on itself, or a fixed colour.
struct FlashColour {
    const Var* lighting = nullptr;
    const Var* own = nullptr;
    double fixed = 0;
};
inline FlashColour FlashOwn(const Var& own) { return {nullptr, &own, 0}; }
inline FlashColour FlashLighting(const Var& colour) { return {&colour, nullptr, 0}; }
inline FlashColour FlashFixed(double colour) { return {nullptr, nullptr, colour}; }

// A muzzle flash `length` px along the arm (and `dy` lower), turned with the
// arm; its id is kept in the arm's ID.
void EnemyArm_Flash(const Value& length, const FlashColour& colour, const Value& dy = 0);
// The rising smoke puff 95 px out along the barrel.
void EnemyArm_Smoke();

// The charge hum plays on an emitter the arm makes and keeps in the
// holder's `em_charge2`. The arm remembers it too (`charge_hum`, with
// `charge_hum_on` 1 while it is the arm's), so that it frees only an emitter
// it made, and can free it after the holder has gone.
void Arm_MakeChargeEmitter();
bool Arm_ChargeEmitterLive();
// Frees the charge emitter if it still exists, which stops the hum on it.
void EnemyArm_FreeChargeEmitter();

// The weapon word as text (a number gives its text form, matching no word).
std::string Arm_Word();

}  // namespace hnl
