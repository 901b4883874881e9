// The twenty guns that load from a clip, by their word: the hud variables of
// each gun's block and the sound of its reload. The reload check, the refill
// and the ammunition gain look a gun up here by the word of the item in hand
// or in a slot.
#pragma once

#include "HNL_Names.h"

namespace hnl {

struct Gun {
    const char* word;
    Var& ammo;              // the reserve
    Var& clip;              // rounds loaded
    Var& clipCap;           // the most the clip holds
    Var& reloadTime;        // steps of a reload
    Var& mclipScaler;       // the reserve factor of the reserve cap
    Resource* reloadSound;  // with the reload factor at 1 (none: a silent reload)
    Resource* fastSound;    // with any other factor
    // Clips' worth gained per unit of an ammunition gain: the clip capacity,
    // or a fixed 2 (launcher, rocket); 0: the gun gains nothing and is not
    // capped by the gain.
    double fixedGain;
    bool gains;
};

// In the order the reload check tests them.
extern const Gun kGuns[20];

// The gun of a word, or nullptr.
const Gun* Gun_Find(const Value& word);

}  // namespace hnl
