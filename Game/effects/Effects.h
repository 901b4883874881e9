// What the loose objects and the gore share: the brake of a first plunge
// into water, the listener-relative sounds and the blood object of a colour.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// One pass of a casing's step over one member of the casing family (every
// running casing, and every terrain fragment, makes it over the whole
// family): the first plunge into water with its droplet and brake, the tilt,
// and the gravity, friction and spin of the ground, the water or the air;
// the spin scaled by `spin` (the casings 1, the fragments 0.2).
void Effects_CasingMember(double spin);

// A casing's whole step: its pass over the family (spin `spin`), its count,
// fading by `fading` a step once it fades (and gone below `fading`), and
// fading once the family is `crowd` strong.
void Effects_CasingStep(double spin, double fading, double crowd);

// The first plunge into water: a vertical or horizontal speed above 1
// becomes v / (sqrt(v) * factor), anything else (a leftward speed too)
// becomes 1.
void Effects_WaterBrake(double factor);

// Plays a sound at the caller's place relative to the listener mister_dj.
void Effects_PlayAtListener(const Value& sound, const Value& reference, const Value& maximum);

// The blood particle object of a colour word ("red", "green", "black"),
// or -1 for any other word, which makes no blood.
double Effects_BloodObject(const Value& colour);

// Clears the store slot that holds a surface about to be freed, so the
// store never names a dead surface (or a later one under its number).
void Effects_ForgetStored(const Value& surface);

// A count as a repeat loop takes it: truncated toward zero.
inline double Effects_Whole(const Value& count) { return static_cast<double>(static_cast<long long>(count.Real())); }

// The particle controller's room-sized blood surface, made and cleared; one
// that cannot be made is reported once and tried again a second later.
void Effects_MakeControllerSurface();

}  // namespace hnl
