// What the player wears, worked out every step from the two armour slots:
// the helmet and its grip, the body armour and its damage factor, and the
// masses of both and of a heavy item in hand. Also the order of the whole
// upkeep stage, which the used-up items and the housekeeping share.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

struct HelmetKind {
    const char* word;
    Var& mass;
    Var& adhesionMax;
};

// In the order of the scan: a later match overwrites an earlier one.
const HelmetKind kHelmetKinds[] = {
    {"mwraith_helmet", mwraith_helmet_mass, mwraith_helmet_adhesion_max},
    {"cwraith_helmet", cwraith_helmet_mass, cwraith_helmet_adhesion_max},
    {"aroach_helmet", aroach_helmet_mass, aroach_helmet_adhesion_max},
    {"rwraith_helmet", rwraith_helmet_mass, rwraith_helmet_adhesion_max},
    {"mine_helmet", mine_helmet_mass, mine_helmet_adhesion_max},
    {"wraith_helmet", wraith_helmet_mass, wraith_helmet_adhesion_max},
    {"sgol_helmet", sgol_helmet_mass, sgol_helmet_adhesion_max},
    {"exgol_helmet", exgol_helmet_mass, exgol_helmet_adhesion_max},
    {"gold_helmet", gold_helmet_mass, gold_helmet_adhesion_max},
    {"cowboy_helmet", cowboy_helmet_mass, cowboy_helmet_adhesion_max},
};

struct ArmorKind {
    const char* word;
    double mass;
    double damageScaler;
};

const ArmorKind kArmorKinds[] = {
    {"armor_light", 0.01, 0.85},  {"armor_roach", 0.35, 0.0600000000000001},
    {"armor_med", 0.06, 0.48},    {"armor_glow", 0.07, 0.56},
    {"armor_gold", 0.07, 0.54},   {"armor_leather", 0.025, 0.7},
    {"armor_hev", 0.08, 0.22},
};

struct HeavyItem {
    const char* word;
    double mass;
};

const HeavyItem kHeavyItems[] = {{"rail", 0.15}, {"axe", 0.2}, {"cleaver", 0.08}};

using Step = void (*)();

// The fifteen steps of the upkeep, in the order in which each reads what an
// earlier one wrote.
const Step kUpkeep[] = {
    HudUpkeep_HelmetLossCheck,   HudUpkeep_MeleeBreakFlags, HudUpkeep_HelmetScan,       HudUpkeep_ArmorScan,
    HudUpkeep_HeavyItemMass,     HudUpkeep_Grip,            HudUpkeep_BreakMelee,       HudUpkeep_QuickBarHover,
    HudUpkeep_ScreenFocus,       HudUpkeep_RoomStepCounter, HudUpkeep_HealthClamp,      HudUpkeep_EmptyQuantities,
    HudUpkeep_FiringRecovery,    HudUpkeep_CurrentItem,     HudUpkeep_UsedUpScan,
};

}  // namespace

void HudStep_Upkeep() {
    for (Step step : kUpkeep) step();
}

// Reads the helmet the previous step found; the grip alone suffices.
void HudUpkeep_HelmetLossCheck() {
    if (!instance_exists(guy)) return;
    if (self[adhesion] < 0.05 || (self[helmet_hp] < 0.05 && self[helmet] != "none")) guy[lose_helmet] = 1;
}

void HudUpkeep_HelmetScan() {
    self[helmet_detected] = 0;
    for (const HelmetKind& kind : kHelmetKinds) {
        if (!scr_armor_item_has(kind.word)) continue;
        self[helmet] = kind.word;
        self[helmet_detected] = 1;
        self[mass_helmet] = self[kind.mass];
        self[adhesion_max] = self[kind.adhesionMax];
    }
    if (self[helmet_detected] == 0) {
        self[helmet] = "none";
        self[mass_helmet] = 0;
        self[adhesion_max] = 100;
    }
}

void HudUpkeep_ArmorScan() {
    self[armor_detected] = 0;
    for (const ArmorKind& kind : kArmorKinds) {
        if (!scr_armor_item_has(kind.word)) continue;
        self[armor] = kind.word;
        self[armor_detected] = 1;
        self[mass_armor] = kind.mass;
        self[armor_damage_scaler] = kind.damageScaler;
    }
    if (self[armor_detected] == 0) {
        self[armor] = "none";
        self[mass_armor] = 0;
        self[armor_damage_scaler] = 1;
    }
}

void HudUpkeep_HeavyItemMass() {
    Value word = string(self[current_item]);
    self[mass_heavy_weapon] = 0;
    for (const HeavyItem& item : kHeavyItems)
        if (word == item.word) self[mass_heavy_weapon] = item.mass;
}

// The grip climbs a tenth a step to the worn kind's ceiling; a lower ceiling
// cuts it at once.
void HudUpkeep_Grip() {
    if (self[adhesion] < self[adhesion_max]) self[adhesion] += 0.1;
    if (self[adhesion] < 0) self[adhesion] = 0;
    if (self[adhesion] > self[adhesion_max]) self[adhesion] = self[adhesion_max];
}

}  // namespace hnl
