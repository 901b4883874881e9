// Inventory slots whose item is gone: melee weapons worn out break into a
// broken copy at the player, and stacks run out become "empty". A cleared
// slot under the selection moves it back one, and the arm waits a moment
// before acting again. An "empty" slot holds 0, and the item in hand is the
// word of the selected slot.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

struct MeleeWeapon {
    const char* word;
    Var& durability;
    Var& lose;
    Object& broken;
};

const MeleeWeapon kMelee[] = {
    {"katana", katana_hp, lose_katana, katana_broken},
    {"cleaver", cleaver_hp, lose_cleaver, cleaver_broken},
    {"axe", axe_hp, lose_axe, axe_broken},
    {"knife", knife_hp, lose_knife, knife_broken},
};

struct UsedUpRule {
    const char* word;
    Var& count;
    bool afterTenSteps;  // a torch lasts the room's first ten steps
    bool techno;         // the orange glowstick refreshes the hand and stops its music
    bool skipsome;
};

const UsedUpRule kUsedUp[] = {
    {"nades", nade_ammo, false, false, false},
    {"glowstick", glowstick_stack, false, false, true},
    {"glowstick_blue", glowstick_blue_stack, false, false, true},
    {"glowstick_orange", glowstick_orange_stack, false, true, true},
    {"glowstick_purple", glowstick_purple_stack, false, false, true},
    {"torch", torch_stack, true, false, true},
    {"health_green", health_green_stack, false, false, true},
    {"health_red", health_red_stack, false, false, true},
    {"key", key_stack, false, false, true},
    {"key_low", key_low_stack, false, false, true},
};

// Slot i is cleared by the first rule that holds.
void ClearIfUsedUp() {
    Value word = string(self[slots][self[i]]);
    for (const UsedUpRule& rule : kUsedUp) {
        if (word != rule.word || !(self[rule.count] == 0)) continue;
        if (rule.afterTenSteps && !(self[room_history] > 10)) continue;
        self[slots][self[i]] = "empty";
        self[quantities][self[i]] = 0;
        if (self[current_item_index] == self[i]) {
            self[current_item_index] -= 1;
            if (self[current_item_index] == -1) self[current_item_index] = 10;
        }
        if (rule.techno) self[current_item] = Value(self[slots][self[current_item_index]]);
        arm[item_switch_hold] = 2;
        if (rule.techno && audio_is_playing(snd_techno)) audio_stop_sound(snd_techno);
        if (rule.skipsome) scr_skipsome();
        return;
    }
}

}  // namespace

void HudUpkeep_MeleeBreakFlags() {
    for (const MeleeWeapon& weapon : kMelee)
        if (scr_item_has(weapon.word) && self[weapon.durability] < 0.05) self[weapon.lose] = 1;
}

// Waits for the player when there is none; a weapon no longer carried still
// shatters and is cleared.
void HudUpkeep_BreakMelee() {
    for (const MeleeWeapon& weapon : kMelee) {
        if (!(self[weapon.lose] == 1 && instance_exists(guy))) continue;
        audio_play_sound_at(snd_shatter2, 0, 0, 0, 350, 800, 1, false, 4);
        self[ID] = instance_create(guy[x], guy[y], weapon.broken);
        if (scr_item_has(weapon.word)) self[slots][scr_item_index(weapon.word)] = "empty";
        self[weapon.lose] = 0;
        self[weapon.durability] = 0;
    }
}

void HudUpkeep_EmptyQuantities() {
    for (self[i] = 0; self[i] <= 8; self[i] += 1)
        if (self[slots][self[i]] == "empty") self[quantities][self[i]] = 0;
}

void HudUpkeep_CurrentItem() { self[current_item] = Value(self[slots][self[current_item_index]]); }

void HudUpkeep_UsedUpScan() {
    for (self[i] = 0; self[i] <= 8; self[i] += 1) ClearIfUsedUp();
}

}  // namespace hnl
