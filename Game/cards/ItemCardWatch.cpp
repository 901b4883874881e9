// The item card's watches over the player's own items: the nine quick slots
// and the first armour cell (its card after the mouse has rested on one word
// for more than hover_delay steps) and the held-weapon panel, whose research
// scripts only note their anchor (the held gun's card is the weapon card's).
#include "Game/cards/Cards.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace cards;

struct SlotCard {
    const char* word;
    ScriptEntry card;
};

// The slot words that open a card, and the card each opens.
const SlotCard kSlotCards[] = {
    {"life_support", hnl_Script_scr_research_life_support},
    {"katana", hnl_Script_scr_research_katana},
    {"cleaver", hnl_Script_scr_research_cleaver},
    {"cowboy_helmet", hnl_Script_scr_research_cowboy_helmet},
    {"axe", hnl_Script_scr_research_axe},
    {"knife", hnl_Script_scr_research_knife},
    {"pistol_shells", hnl_Script_scr_research_pistol_shells},
    {"rifle_shells", hnl_Script_scr_research_rifle_shells},
    {"sniper_shells", hnl_Script_scr_research_sniper_shells},
    {"sawedoff_shells", hnl_Script_scr_research_sawedoff_shells},
    {"launcher_shells", hnl_Script_scr_research_launcher_shells},
    {"gas_shells", hnl_Script_scr_research_gas_shells},
    {"key", hnl_Script_scr_research_key},
    {"memory", hnl_Script_scr_research_memory},
    {"mine_helmet", hnl_Script_scr_research_mine_helmet},
    {"key_haven", hnl_Script_scr_research_key_haven},
    {"health_green", hnl_Script_scr_research_health_green},
    {"torch", hnl_Script_scr_research_torch},
    {"health_red", hnl_Script_scr_research_health_red},
    {"lantern", hnl_Script_scr_research_lantern},
    {"nades", hnl_Script_scr_research_drop_nade},
    {"trowel", hnl_Script_scr_research_trowel},
    {"sgol_helmet", hnl_Script_scr_research_sgol_helmet},
    {"wraith_helmet", hnl_Script_scr_research_wraith_helmet},
    {"mwraith_helmet", hnl_Script_scr_research_mwraith_helmet},
    {"rwraith_helmet", hnl_Script_scr_research_rwraith_helmet},
    {"aroach_helmet", hnl_Script_scr_research_aroach_helmet},
    {"exgol_helmet", hnl_Script_scr_research_exgol_helmet},
    {"cwraith_helmet", hnl_Script_scr_research_cwraith_helmet},
    {"armor_light", hnl_Script_scr_research_armor_light},
    {"armor_med", hnl_Script_scr_research_armor_med},
    {"armor_roach", hnl_Script_scr_research_armor_roach},
    {"armor_hev", hnl_Script_scr_research_armor_hev},
    {"armor_glow", hnl_Script_scr_research_armor_glow},
    {"armor_gold", hnl_Script_scr_research_armor_gold},
    {"glowstick", hnl_Script_scr_research_glowstick},
    {"glowstick_blue", hnl_Script_scr_research_glowstick_blue},
    {"glowstick_purple", hnl_Script_scr_research_glowstick_purple},
    {"glowstick_orange", hnl_Script_scr_research_glowstick_orange},
    {"gold_helmet", hnl_Script_scr_research_gold_helmet},
};

// The held weapons' research scripts, which note the anchor and open nothing.
const SlotCard kHeldWeapons[] = {
    {"pistol", hnl_Script_scr_research_pistol},     {"hsniper", hnl_Script_scr_research_hsniper},
    {"gas", hnl_Script_scr_research_gas},           {"blaster", hnl_Script_scr_research_blaster},
    {"hunter", hnl_Script_scr_research_hunter},     {"tracker", hnl_Script_scr_research_tracker},
    {"rail", hnl_Script_scr_research_rail},         {"sniper", hnl_Script_scr_research_sniper},
    {"sub", hnl_Script_scr_research_sub},           {"roach_pistol", hnl_Script_scr_research_roach_pistol},
    {"sawedoff", hnl_Script_scr_research_sawedoff}, {"long", hnl_Script_scr_research_long},
    {"launcher", hnl_Script_scr_research_launcher}, {"rifle", hnl_Script_scr_research_rifle},
    {"carbine", hnl_Script_scr_research_carbine},   {"laser", hnl_Script_scr_research_laser},
    {"assault", hnl_Script_scr_research_assault},   {"charge", hnl_Script_scr_research_charge},
    {"rocket", hnl_Script_scr_research_rocket},
};

template <size_t N>
ScriptEntry CardOf(const SlotCard (&table)[N], const Value& word) {
    if (!word.IsString()) return nullptr;
    for (const SlotCard& row : table)
        if (Value(row.word) == Value(word.Text())) return row.card;
    return nullptr;
}

// Slot i of the watch: the quick slots 0..8 (the quick-bar test, which for
// i = 9 falls on the held-weapon panel's first cell) and, for i = 9, the
// first armour cell at the view's left edge.
bool UnderMouse(const Value& i) {
    if (OverQuickSlot(i)) return true;
    return ViewY() + 64 <= global[mouse_y] && global[mouse_y] <= ViewY() + 128 &&
           ViewX() + (i - 9) * 64 < global[mouse_x] && global[mouse_x] < ViewX() + (i - 8) * 64;
}

}  // namespace

void ItemCard_WatchInventory() {
    if (hud[slot_grabbed] != -1) return;
    for (self[i] = 0; self[i] <= 9; self[i] += 1) {
        Value slot = self[i];
        if (slot > 8) {
            self[xoffset] = (slot - 9) * 64 - ((slot - 1) * 64 + 320);
            self[yoffset] = 64;
        } else {
            self[xoffset] = 0;
            self[yoffset] = 0;
        }
        if (!UnderMouse(slot)) continue;
        Value word = string(hud[slots][slot]);
        if (self[item] == word && !Shows(message)) {
            self[item_counter] += 1;
            if (self[item_counter] > self[hover_delay]) {
                if (ScriptEntry card = CardOf(kSlotCards, word))
                    CallScriptWith(card, ViewX() + 320 + (slot - 1) * 64 + self[xoffset], ViewY() + 64 + self[yoffset]);
            }
        } else {
            self[item] = word;
            self[item_counter] = 0;
        }
    }
}

void ItemCard_WatchHeldWeapon() {
    Value grabbed = hud[slot_grabbed];
    if (!(scr_weapon_mouseover() > 0.5 && grabbed == -1)) return;
    if (!Shows(message) && self[item] == hud[current_item]) {
        self[item_counter] += 1;
        if (self[item_counter] > 2 * Value(self[hover_delay])) {
            self[xoffset] = ViewX() + 832;
            self[yoffset] = ViewY() + 64 + 64 + 9;
            if (ScriptEntry card = CardOf(kHeldWeapons, hud[current_item]))
                CallScriptWith(card, self[xoffset], self[yoffset]);
        }
    } else {
        self[item] = hud[current_item];
        self[item_counter] = 0;
    }
}

}  // namespace hnl
