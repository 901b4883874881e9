// Keeping the guns loaded: the reload check that the hud runs every step, the
// refill at the end of a reload and the gain of ammunition from crates.
#include "Game/damage/Guns.h"
#include "HNL_Names.h"

namespace hnl {

namespace {
constexpr int KEY_R = 82;
}

// Runs with the hud as self: begins a reload of the gun in hand when its clip
// is empty or R goes down, with rounds to spare and no reload running. The
// clip's rounds go back to the reserve, so the gun cannot fire meanwhile.
HNL_SCRIPT_BODY(scr_check_for_reload) {
    const Gun* gun = Gun_Find(string(self[current_item]));
    if (!gun) return nothing;
    bool begins = self[gun->clip] < 1 && self[gun->ammo] > 0 && self[reload_counter] == -1;
    if (!begins) {
        begins = keyboard_check_pressed(KEY_R) && self[gun->ammo] > 0 && self[reload_counter] == -1 &&
                 self[gun->clip] < self[gun->clipCap];
    }
    if (!begins) return nothing;
    Value factor = self[swag_vars][8];
    self[reload_counter] = ceil(self[gun->reloadTime] * factor);
    Resource* sound = factor == 1 ? gun->reloadSound : gun->fastSound;
    if (sound) audio_play_sound_at(*sound, 0, 0, 0, 300, 800, 1, false, 4);
    self[gun->ammo] += self[gun->clip];
    self[gun->clip] = 0;
    return nothing;
}

// Runs with the hud as self when the reload timer has run out: fills the clip
// of the gun now in hand from its reserve. Whatever that clip still held goes
// back to the reserve first, so a gun taken in hand during another gun's
// reload loses no rounds.
HNL_SCRIPT_BODY(scr_reload) {
    const Gun* gun = Gun_Find(string(self[current_item]));
    if (!gun) return nothing;
    self[gun->ammo] += self[gun->clip];
    self[gun->clip] = 0;
    if (self[gun->ammo] > self[gun->clipCap]) {
        self[gun->clip] = self[gun->clipCap];
        self[gun->ammo] -= self[gun->clipCap];
    } else if (self[gun->ammo] > 0) {
        self[gun->clip] = self[gun->ammo];
        self[gun->ammo] = 0;
    }
    return nothing;
}

// scr_add_ammo(number): `number` clips' worth for every gun in the inventory
// slots 0 to 8 and a grenade for the grenade stack, each reserve and the
// grenades then held to their caps (0 only applies the caps). The slots are
// counted apart from the caller's `i`, which the grenade lookup moves; `i` is
// left at 9.
HNL_SCRIPT_BODY(scr_add_ammo) {
    self[number] = argument(0);
    for (int slot = 0; slot < 9; slot++) {
        self[i] = slot;
        Value word = string(hud[slots][slot]);
        if (const Gun* gun = Gun_Find(word)) {
            if (!gun->gains) continue;
            Value perUnit = gun->fixedGain > 0 ? Value(gun->fixedGain) : Value(hud[gun->clipCap]);
            hud[gun->ammo] += self[number] * perUnit;
            Value cap = hud[gun->clipCap] * hud[swag_vars][10] * hud[gun->mclipScaler];
            if (hud[gun->ammo] > cap) hud[gun->ammo] = cap;
        } else if (word == "nades") {
            if (self[number] > 0) {
                hud[nade_ammo] += 1;
                Value stack = scr_quantity_index("nades");
                hud[quantities][stack] += 1;
            }
            if (hud[nade_ammo] > hud[swag_vars][9]) {
                hud[nade_ammo] = hud[swag_vars][9];
                Value stack = scr_quantity_index("nades");
                hud[quantities][stack] = hud[swag_vars][9];
            }
        }
    }
    self[i] = 9;
    return nothing;
}

}  // namespace hnl
