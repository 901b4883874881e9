// What the gun emplacement and the sniper post share.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// The aim limit: `image_angle` from the wanted direction, kept `max_rotation`
// degrees short of straight up and straight down on the facing side; a
// right-facing barrel stays at the limit it last reached.
void Emplacement_AimLimit(const Value& wanted);

// The proximity glow: 1.3 / (r / 80) within 250 px of the player, none
// further out, unchanged with the player on the origin.
void Emplacement_Glow();

// The start of a step: the firing frame while a shot shows (else the rest
// frame), the shot's clock back towards ready, and the spread settling (a
// third gone each step, 35 at the most).
void Emplacement_Recover();

// The Draw: unmanned, the picture (highlighted under the cursor while a
// player exists) with its glow over it; manned, the current frame.
void Emplacement_Draw();

// The flip that keeps the picture upright.
void Emplacement_Upright();

// A fresh random aim about the facing direction.
Value Emplacement_RandomAim();

// Whether an operator roach mans the emplacement.
bool Emplacement_Crewed();

// The operator (a roach of `operators`) is no longer at its place, 60 px to
// either side of the emplacement or on it: the emplacement is unmanned,
// drawn behind again.
void Emplacement_CheckOperator(const Object& operators);

// A roach of `operators` standing on the emplacement takes it over: the
// emplacement is engaged and bonded to it and knows its arm. None there (or,
// with `needs_arm`, one without a bound arm) leaves it unmanned; answers
// whether it was taken over.
bool Emplacement_Bond(const Object& operators, bool needs_arm);

// The operator's aim: a hurt operator turns aggressive; one with its head
// turns the barrel towards the player by `turn_rate` degrees a step while it
// `sees_player` (and turns aggressive within its pursue distance), a
// headless one sways about the facing direction (one draw); then the aim
// limit.
void Emplacement_OperatorAims(bool sees_player, double turn_rate);

// The operator roach `roach` has let go of the emplacement (its hold ran
// out): the roach is free, the emplacement unmanned and drawn behind again,
// with a fresh aim. What the roach shows (or its arm) is the caller's.
void Emplacement_LetGo(const Value& roach);

// Seats the operator roach 60 px behind the barrel's facing side and `rise`
// px above the base, facing out and held, with the emplacement drawn in
// front (depth -8) and a fresh aim; its arm, when `arm` is a live instance,
// is posed level with the barrel `armRise` px above the base and shows
// `armSprite`.
void Emplacement_Seat(const Value& roach, const Value& arm, double rise, double armRise, const Resource& armSprite);

}  // namespace hnl
