// What the enemies' and their arms' Create events share.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// A body's motion at its start: at rest (hsp, vsp), no gravity or ground
// friction of its own, no desired position and no direction count, and a
// top speed of `top_speed` + random(`spread`) (one draw).
void Enemy_StartAtRest(double top_speed, double spread);

// An arm's state at its start, before it knows its holder's weapon: not
// going, holding nothing, seeing no one, with its head, turned to a random
// angle without a spin, and aiming at the head half the time (two draws:
// the angle, then the head).
void Enemy_ArmStartsLoose();

}  // namespace hnl
