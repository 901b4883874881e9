// What the old arm's events share: the shot of one gun, as a row of data,
// and the continuation of the "sub" burst that the end step runs.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// One gun of the old arm: when it fires, what it shows, what it throws out
// and what the shot costs.
struct Retired_Gun {
    const char* word;
    Var* clip;              // the hud's clip of this gun
    bool needsReady;        // fires only while hud.can_shoot is 1
    int shooting;           // steps of the muzzle frame
    int frame;              // the muzzle frame's image_index
    bool puff;              // a smoke puff at the muzzle
    const Object* bullet;   // the projectile (null for the shotguns)
    double speed;           // the projectile's speed
    const Object* casing;   // the ejected casing
    double casingBase;      // its speed: base + random(range)
    double casingRange;
    double cooldown;        // hud.can_shoot after the shot
    double widening;        // hud.inaccuracy added by the shot
};

// The guns of the left press and of the left hold.
const Retired_Gun* Retired_PressGun(const std::string& word);
const Retired_Gun* Retired_HoldGun(const std::string& word);

// Whether the gun's clip and readiness let it fire now (stab is the
// hold guns' extra condition and is checked by the caller).
bool Retired_GunReady(const Retired_Gun& gun);

// Fires one shot of the gun (self is the old arm).
void Retired_Fire(const Retired_Gun& gun);

// The "sub" burst's step in the end step: answers whether it fired.
bool Retired_BurstStep();

}  // namespace hnl
