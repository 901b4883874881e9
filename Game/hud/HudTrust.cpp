// What a loaded save put into the hud is taken as it comes: a selection, a
// clip, a reserve or a reload countdown that is no number the game itself
// would leave is brought back into range before anything indexes or counts
// with it.
#include "Game/damage/Guns.h"
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

bool IsFiniteNumber(const Value& value) {
    if (!value.IsReal()) return false;
    double real = value.Real();
    return real - real == 0;  // false for infinities and NaN
}

}  // namespace

void Hud_KeepSelectionReadable() {
    Value index = self[current_item_index];
    if (!IsFiniteNumber(index)) {
        self[current_item_index] = 0;
        return;
    }
    double real = index.Real();
    double whole = real < -1 ? 0 : real >= 12 ? 10 : static_cast<double>(static_cast<int>(real));
    if (whole != real) self[current_item_index] = whole;
}

void Hud_KeepSelectionInRange() {
    Hud_KeepSelectionReadable();
    if (self[current_item_index] == -1) self[current_item_index] = 10;
    if (self[current_item_index] == 11) self[current_item_index] = 0;
}

void Hud_KeepAmmunitionReadable() {
    for (const Gun& gun : kGuns) {
        if (!IsFiniteNumber(self[gun.clip])) self[gun.clip] = 0;
        if (!IsFiniteNumber(self[gun.ammo])) self[gun.ammo] = 0;
    }
}

void HudStep_TrustLoadedState() {
    Hud_KeepSelectionInRange();
    Hud_KeepAmmunitionReadable();
    if (!IsFiniteNumber(self[reload_counter])) self[reload_counter] = -1;
}

}  // namespace hnl
