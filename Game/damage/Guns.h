// The twenty guns that load from a clip, by their word: the hud variables of
// each gun's block, the sound of its reload, how its pickup is loaded and
// what its weapon card shows. The reload check, the refill, the ammunition
// gain, the gun pickups and the weapon card look a gun up here by the word
// of the item in hand, in a slot or on the floor.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// How a gun pickup draws its load: 5 to 6 clips' worth, 5 to 8 (the rail,
// whose reserve cap is rounded down), 8 to 10 rockets, or up to 2 clips'
// worth of bolts (the bow, whose reserve has no cap).
enum class GunLoad { Clips5to6, Clips5to8, Rockets, Bolts };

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
    // The pickup: its load, the steps from its creation to drawing it, and
    // the flag and cue card (by name) of a first take (none: no cue).
    GunLoad load;
    int loadAfter;
    const Var* seen;
    const char* cue;
    // The weapon card: the stats it reads from the hud, the special feature
    // it names, and the card the quick bar opens (none for the crossbow,
    // whose card shows its own numbers).
    Var& inaccuracy;
    Var& damageHead;
    Var& damageBody;
    Var& range;
    Var& timeShot;
    const char* special;
    ScriptEntry profile;
};

// In the order the reload check tests them.
extern const Gun kGuns[20];

// The gun of a word, or nullptr.
const Gun* Gun_Find(const Value& word);

}  // namespace hnl
