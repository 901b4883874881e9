// Putting a picked-up item into the hud's inventory: the first free slot of
// the bar, or the one armour slot a helmet or body armour belongs in. The item word and
// count stay in the caller's item_name and quantity (and the armour slot in
// position), the caller's i counts. Nothing merges with a slot that already
// holds the word: stacking pickups add to that slot themselves.
#include "HNL_Names.h"

namespace hnl {
namespace {

// A free slot's old count is kept and the new one added to it.
void StoreInto(const Value& slot, bool quietly) {
    hud[slots][slot] = self[item_name];
    hud[quantities][slot] = hud[quantities][slot] + self[quantity];
    if (!quietly) {
        audio_play_sound_at(snd_pick_up_item, 0, 0, 0, global[weapon_falloff_ref], global[weapon_falloff_dist], 1,
                            false, 4);
    }
}

// The message box's fading notice, reached through the script table.
void Notify(const char* text) {
    script_execute(asset_get_index("scr_notification"), spr_item_caution, "Notificaton", text);
}

Value AssignToBar(bool quietly) {
    self[item_name] = argument(0);
    self[quantity] = argument(1);
    self[i] = 0;
    while (self[i] <= 8) {
        if (string(hud[slots][self[i]]) == "empty") {
            StoreInto(self[i], quietly);
            return 1;
        }
        self[i] += 1;
    }
    if (!quietly) Notify("Inventory is already full. You will need to drop an item.");
    return 0;
}

}  // namespace

HNL_SCRIPT_BODY(scr_assign_item) { return AssignToBar(false); }

HNL_SCRIPT_BODY(scr_assign_quietly) { return AssignToBar(true); }

// Tests the one slot asked for on each of two turns: a taken helmet slot
// never falls back to the armour slot, nor the other way round.
HNL_SCRIPT_BODY(scr_assign_armor_item) {
    self[item_name] = argument(0);
    self[quantity] = argument(1);
    self[position] = argument(2);
    self[i] = 9;
    while (self[i] <= 10) {
        if (string(hud[slots][self[position]]) == "empty") {
            StoreInto(self[position], false);
            return 1;
        }
        self[i] += 1;
    }
    Notify("Assignment Failed. You will need to drop an item.");
    return 0;
}

}  // namespace hnl
