// What the projectiles' events share: the walls every projectile test looks
// at, the listener-relative sounds and the tracer a visible bullet leaves.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// Whether a line meets a wall (`block` and its children) or a one-way
// platform top, with precise masks and self left out.
bool Projectile_LineMeets(const Value& wall, const Value& x1, const Value& y1, const Value& x2, const Value& y2);

// Plays a sound at the projectile's place relative to the listener
// mister_dj, with the falloff pair given; nothing when there is no listener.
void Projectile_PlayAtListener(const Value& sound, const Value& reference, const Value& maximum);

// A tracer of `trail` where the bullet stands, carrying its heading and side.
void Projectile_LeaveTracer(const Object& trail);

// A bullet touching a wall or a one-way top (`other`; the shooter when the
// bullet was born inside the wall): an energy bullet flashes in its colour;
// the hunter splits, the blue bullet and the fragments bounce and wear out,
// every other bullet ends unless it lies over an enemy.
void Bullet_WallContact();

}  // namespace hnl
