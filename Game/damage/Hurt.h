// The steps that the hurt routines share. Each runs in the struck enemy
// (self), with the hitter in the enemy's `obj_other`.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// Plays a sound of the struck enemy relative to the listener mister_dj.
void Hurt_PlayAtListener(const Resource& sound, const Value& reference, const Value& maximum);

// Two rounds of the four clinks of an armoured roach (roach2, froach2).
void Hurt_ArmourClink();

// Whether a bullet is inside the enemy's head: the standard zone (the top
// seventh, less a twelfth of the width each side) or the narrow one (the
// middle fifth of the width, the top twelfth).
bool Hurt_StandardHeadZone();
bool Hurt_NarrowHeadZone(bool precise);

// The helmet takes a head hit: a helmet stronger than `damage_head` loses
// that much and the head is unhurt (true); otherwise the helmet breaks
// (`lose_helmet`) and what is left of `damage_head`, divided by `divisor`,
// goes to `hp` (false; all of it without a helmet).
bool Hurt_HelmetTakes(const Value& divisor = 1);

// Blood at the hitter by the enemy's `blood_color`, while the hitter exists.
void Hurt_BloodByColour();

// Whether self is of one of the objects (the object itself, not a relative).
bool Hurt_IsObject(std::initializer_list<const Object*> objects);

// The roach family, which may lose its head and live on.
bool Hurt_IsRoach();

}  // namespace hnl
