// The aim spread recovering and held under the ceiling of the weapon in
// hand, the reload check and countdown, the selection's wrap, the room speed
// climbing back to 30, the view shake, the play time and the end of the FMJ
// rounds. Every value is reworked from its present one every step.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// The recovery divisor is base + slope * (1 - accuracy factor); the ceiling
// is the weapon's base (its variable, or a fixed 30) * another_scaler *
// sqrt(accuracy factor).
struct Spread {
    const char* word;
    double divisorBase, divisorSlope;
    Var* ceilingBase;
};

const Spread kSpreads[] = {
    {"sniper", 1.035, 0.105, &sniper_inaccuracy},
    {"rail", 1.025, 0.075, nullptr},  // the rail takes the general 30, not rail_inaccuracy
    {"pistol", 1.06, 0.18, &pistol_inaccuracy},
    {"rifle", 1.06, 0.18, &rifle_inaccuracy},
    {"tracker", 1.06, 0.18, &tracker_inaccuracy},
    {"hsniper", 1.06, 0.18, &hsniper_inaccuracy},
    {"laser", 1.06, 0.18, &laser_inaccuracy},
    {"assault", 1.06, 0.18, &assault_inaccuracy},
    {"roach_pistol", 1.06, 0.18, &roach_pistol_inaccuracy},
    {"sub", 1.06, 0.18, &sub_inaccuracy},
};
const Spread kAnyOther = {"", 1.06, 0.18, nullptr};
constexpr double GENERAL_CEILING_BASE = 30;

const Spread& SpreadOf(const Value& word) {
    for (const Spread& spread : kSpreads)
        if (word == spread.word) return spread;
    return kAnyOther;
}

void AimSpread() {
    Value accuracy = self[swag_vars][4];
    if (accuracy < 0.1) self[inaccuracy] = 0;
    const Spread& spread = SpreadOf(string(self[current_item]));
    if (self[inaccuracy] > 0) self[inaccuracy] /= Value(spread.divisorBase) + spread.divisorSlope * (1 - accuracy);
    Value base = spread.ceilingBase ? Value(self[*spread.ceilingBase]) : Value(GENERAL_CEILING_BASE);
    Value ceiling = base * self[another_scaler] * sqrt(accuracy < 0 ? Value(0) : accuracy);
    if (self[inaccuracy] > ceiling) self[inaccuracy] = ceiling;
    if (self[helmet] == "cowboy_helmet") self[inaccuracy] /= 2.5;
}

// A reload that the check starts with n steps completes in its n-th step,
// the starting one counted; one under way completes while the player is dead.
void Reload() {
    if (self[hp] > 0.05) scr_check_for_reload();
    if (self[reload_counter] > 0) self[reload_counter] -= 1;
    if (self[reload_counter] == 0) {
        self[reload_counter] = -1;
        scr_reload();
    }
}

void SelectionWrap() {
    if (self[current_item_index] == -1) self[current_item_index] = 10;
    if (self[current_item_index] == 11) self[current_item_index] = 0;
}

void RoomSpeed() {
    if (global[room_speed] < 30) global[room_speed] += 1;
}

// Three decaying components, summed, with a dead zone under 0.3 and a
// ceiling of 15, turn into a random tilt of view 0 (one draw every step).
void ViewShake() {
    self[view_shake_long] /= 1.15;
    self[view_shake_medium] /= 1.4;
    self[view_shake_short] /= 2;
    self[view_shake] = self[view_shake_long] + self[view_shake_medium] + self[view_shake_short];
    if (abs(self[view_shake]) < 0.3) self[view_shake] = 0;
    if (self[view_shake] > 15) self[view_shake] = 15;
    global[view_angle][0] = random_range(-Value(self[view_shake]), self[view_shake]);
}

void PlayTime() { self[swag_vars][24] += 1 / Value(global[room_speed]); }

// With less than one FMJ round left, bullets do normal damage again.
void FmjEnd() {
    if (self[swag_vars][5] < 1) {
        self[swag_vars][6] = 1;
        self[swag_vars][5] = 0;
    }
}

}  // namespace

void HudStep_SpreadReloadShake() {
    AimSpread();
    Reload();
    SelectionWrap();
    RoomSpeed();
    ViewShake();
    PlayTime();
    FmjEnd();
}

}  // namespace hnl
