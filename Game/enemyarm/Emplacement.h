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

// The flip that keeps the picture upright.
void Emplacement_Upright();

// A fresh random aim about the facing direction.
Value Emplacement_RandomAim();

// Seats the operator roach 60 px behind the barrel's facing side and `rise`
// px above the base, facing out and held, with the emplacement drawn in
// front (depth -8) and a fresh aim; its arm, when `arm` is a live instance,
// is posed level with the barrel `armRise` px above the base and shows
// `armSprite`.
void Emplacement_Seat(const Value& roach, const Value& arm, double rise, double armRise, const Resource& armSprite);

}  // namespace hnl
