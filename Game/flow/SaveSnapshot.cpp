// The keys of a save slot. Missing texts read "default", except that an
// inventory or storage cell reads "empty" and the worn helmet and armour
// "none", the game's own words for nothing there; missing reals read 0,
// except an upgrade's unlock cap, which reads -1.
#include "Game/flow/SaveSnapshot.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// The number beside each array in GROUPS is written by hand and must equal its rows: a row beyond
// it is neither saved nor loaded, and too large a number reads past the array. This group comes
// first, and scr_save relies on that to avoid writing the room after it. The loaded name is then
// replaced by the slot's own.
constexpr SaveKey GROUP_0[] = {
    {&savename, "savename", SaveForm::Text, 0, "default"},
};
// Single values, with keys such as "hud.hp". The form decides which of the two missing values is
// used, so the empty text in a Real row is never read.
constexpr SaveKey GROUP_1[] = {
    {&hp, "hp", SaveForm::Real, 0, ""},
    {&current_item, "current_item", SaveForm::Text, 0, "default"},
    {&current_item_index, "current_item_index", SaveForm::Real, 0, ""},
    {&item_interrupted, "item_interrupted", SaveForm::Text, 0, "default"},
};
// The two arrays run in step: cell 3 is stored as "hud.slots_3" and then "hud.quantities_3",
// before cell 4 begins.
constexpr SaveKey GROUP_2[] = {
    {&slots, "slots", SaveForm::Text, 0, "empty"},
    {&quantities, "quantities", SaveForm::Real, 0, ""},
};
// Nine parallel columns of one table, all walked with the length of swag_names. A column is stored
// per index, as in "swagger_manager.swag_prices[2]".
constexpr SaveKey GROUP_3[] = {
    {&swag_names, "swag_names", SaveForm::Text, 0, "default"},
    {&swag_descriptions, "swag_descriptions", SaveForm::Text, 0, "default"},
    {&swag_prices, "swag_prices", SaveForm::Real, 0, ""},
    {&swag_unlocks, "swag_unlocks", SaveForm::Real, 0, ""},
    {&swag_unlock_caps, "swag_unlock_caps", SaveForm::Real, -1, ""},
    {&swag_visible, "swag_visible", SaveForm::Real, 0, ""},
    {&swag_enabled, "swag_enabled", SaveForm::Real, 0, ""},
    {&swag_unlock_message, "swag_unlock_message", SaveForm::Text, 0, "default"},
    {&unlock_progress, "unlock_progress", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_4[] = {
    {&seen_glowstick, "seen_glowstick", SaveForm::Real, 0, ""},
    {&seen_glowstick_blue, "seen_glowstick_blue", SaveForm::Real, 0, ""},
    {&seen_glowstick_purple, "seen_glowstick_purple", SaveForm::Real, 0, ""},
};
// Kept apart from GROUP_3 although the object is the same, because a group has one loop form and
// these two are not arrays.
constexpr SaveKey GROUP_5[] = {
    {&upgrades_available, "upgrades_available", SaveForm::Real, 0, ""},
    {&self_confidence, "self_confidence", SaveForm::Real, 0, ""},
};
// scr_save_death_vars builds the key "hud.swag_vars[24]" by hand to patch the play time. Renaming
// this key or changing its loop form would make that script miss it.
constexpr SaveKey GROUP_6[] = {
    {&swag_vars, "swag_vars", SaveForm::Real, 0, ""},
};
// Separate from swag_vars because an OwnLength group is measured by its first key only. Together,
// both arrays would be walked with the length of swag_vars.
constexpr SaveKey GROUP_7[] = {
    {&string_vars, "string_vars", SaveForm::Text, 0, "default"},
};
// The first of six storage boxes with the same layout, each in a group of its own, so the cells of
// one box are written before those of the next.
constexpr SaveKey GROUP_8[] = {
    {&b1_slots, "b1_slots", SaveForm::Text, 0, "empty"},
    {&b1_quantities, "b1_quantities", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_9[] = {
    {&b2_slots, "b2_slots", SaveForm::Text, 0, "empty"},
    {&b2_quantities, "b2_quantities", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_10[] = {
    {&b3_slots, "b3_slots", SaveForm::Text, 0, "empty"},
    {&b3_quantities, "b3_quantities", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_11[] = {
    {&b4_slots, "b4_slots", SaveForm::Text, 0, "empty"},
    {&b4_quantities, "b4_quantities", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_12[] = {
    {&b5_slots, "b5_slots", SaveForm::Text, 0, "empty"},
    {&b5_quantities, "b5_quantities", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_13[] = {
    {&b6_slots, "b6_slots", SaveForm::Text, 0, "empty"},
    {&b6_quantities, "b6_quantities", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_14[] = {
    {&reload_counter, "reload_counter", SaveForm::Real, 0, ""},
    {&can_shoot, "can_shoot", SaveForm::Real, 0, ""},
    {&drop_ammo_amount, "drop_ammo_amount", SaveForm::Real, 0, ""},
    {&pistol_ammo, "pistol_ammo", SaveForm::Real, 0, ""},
    {&pistol_clip, "pistol_clip", SaveForm::Real, 0, ""},
    {&hsniper_ammo, "hsniper_ammo", SaveForm::Real, 0, ""},
    {&hsniper_clip, "hsniper_clip", SaveForm::Real, 0, ""},
    {&sawedoff_ammo, "sawedoff_ammo", SaveForm::Real, 0, ""},
    {&sawedoff_clip, "sawedoff_clip", SaveForm::Real, 0, ""},
    {&bow_ammo, "bow_ammo", SaveForm::Real, 0, ""},
    {&bow_clip, "bow_clip", SaveForm::Real, 0, ""},
    {&nade_ammo, "nade_ammo", SaveForm::Real, 0, ""},
    {&item_hold, "item_hold", SaveForm::Real, 0, ""},
    {&inaccuracy, "inaccuracy", SaveForm::Real, 0, ""},
};
// The player must exist before this group is read, which is why scr_load creates guy before it
// restores the groups.
constexpr SaveKey GROUP_15[] = {
    {&x, "x", SaveForm::Real, 0, ""},
    {&y, "y", SaveForm::Real, 0, ""},
};
// scr_save writes the room right after this group, which it recognises as an unlooped
// persistent_control group that is not the first. A second such group would write the room twice,
// and moving this one to the front would leave it out.
constexpr SaveKey GROUP_16[] = {
    {&one_room_ago, "one_room_ago", SaveForm::Real, 0, ""},
    {&block_back_to_save_room, "block_back_to_save_room", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_17[] = {
    {&health_green_stack, "health_green_stack", SaveForm::Real, 0, ""},
    {&health_red_stack, "health_red_stack", SaveForm::Real, 0, ""},
    {&torch_stack, "torch_stack", SaveForm::Real, 0, ""},
    {&glowstick_stack, "glowstick_stack", SaveForm::Real, 0, ""},
    {&key_stack, "key_stack", SaveForm::Real, 0, ""},
    {&memory_stack, "memory_stack", SaveForm::Real, 0, ""},
    {&key_low_stack, "key_low_stack", SaveForm::Real, 0, ""},
    {&launcher_ammo, "launcher_ammo", SaveForm::Real, 0, ""},
    {&launcher_clip, "launcher_clip", SaveForm::Real, 0, ""},
    {&rifle_ammo, "rifle_ammo", SaveForm::Real, 0, ""},
    {&rifle_clip, "rifle_clip", SaveForm::Real, 0, ""},
    {&sniper_ammo, "sniper_ammo", SaveForm::Real, 0, ""},
    {&sniper_clip, "sniper_clip", SaveForm::Real, 0, ""},
    {&laser_ammo, "laser_ammo", SaveForm::Real, 0, ""},
    {&laser_clip, "laser_clip", SaveForm::Real, 0, ""},
    {&rail_ammo, "rail_ammo", SaveForm::Real, 0, ""},
    {&rail_clip, "rail_clip", SaveForm::Real, 0, ""},
    {&assault_ammo, "assault_ammo", SaveForm::Real, 0, ""},
    {&assault_clip, "assault_clip", SaveForm::Real, 0, ""},
    {&roach_pistol_ammo, "roach_pistol_ammo", SaveForm::Real, 0, ""},
    {&roach_pistol_clip, "roach_pistol_clip", SaveForm::Real, 0, ""},
    {&long_ammo, "long_ammo", SaveForm::Real, 0, ""},
    {&long_clip, "long_clip", SaveForm::Real, 0, ""},
    {&sub_ammo, "sub_ammo", SaveForm::Real, 0, ""},
    {&sub_clip, "sub_clip", SaveForm::Real, 0, ""},
    {&carbine_ammo, "carbine_ammo", SaveForm::Real, 0, ""},
    {&carbine_clip, "carbine_clip", SaveForm::Real, 0, ""},
    {&charge_ammo, "charge_ammo", SaveForm::Real, 0, ""},
    {&charge_clip, "charge_clip", SaveForm::Real, 0, ""},
    {&gas_ammo, "gas_ammo", SaveForm::Real, 0, ""},
    {&gas_clip, "gas_clip", SaveForm::Real, 0, ""},
    {&blaster_ammo, "blaster_ammo", SaveForm::Real, 0, ""},
    {&blaster_clip, "blaster_clip", SaveForm::Real, 0, ""},
    {&tracker_ammo, "tracker_ammo", SaveForm::Real, 0, ""},
    {&tracker_clip, "tracker_clip", SaveForm::Real, 0, ""},
    {&hunter_ammo, "hunter_ammo", SaveForm::Real, 0, ""},
    {&hunter_clip, "hunter_clip", SaveForm::Real, 0, ""},
    {&rocket_ammo, "rocket_ammo", SaveForm::Real, 0, ""},
    {&rocket_clip, "rocket_clip", SaveForm::Real, 0, ""},
    {&katana_hp, "katana_hp", SaveForm::Real, 0, ""},
    {&knife_hp, "knife_hp", SaveForm::Real, 0, ""},
    {&cleaver_hp, "cleaver_hp", SaveForm::Real, 0, ""},
    {&axe_hp, "axe_hp", SaveForm::Real, 0, ""},
    {&seen_roach_rifle, "seen_roach_rifle", SaveForm::Real, 0, ""},
    {&seen_firstgun, "seen_firstgun", SaveForm::Real, 0, ""},
    {&seen_assault, "seen_assault", SaveForm::Real, 0, ""},
    {&seen_hsniper, "seen_hsniper", SaveForm::Real, 0, ""},
    {&seen_launcher, "seen_launcher", SaveForm::Real, 0, ""},
    {&seen_mine_helm, "seen_mine_helm", SaveForm::Real, 0, ""},
    {&seen_rail, "seen_rail", SaveForm::Real, 0, ""},
    {&seen_knife, "seen_knife", SaveForm::Real, 0, ""},
    {&seen_armor_light, "seen_armor_light", SaveForm::Real, 0, ""},
};
// Walked up to hud's seen_array_length and not the array's own length, so it cannot join an
// OwnLength group.
constexpr SaveKey GROUP_18[] = {
    {&seen_array, "seen_array", SaveForm::Real, 0, ""},
};
constexpr SaveKey GROUP_19[] = {
    {&research_max, "research_max", SaveForm::Real, 0, ""},
    {&research, "research", SaveForm::Real, 0, ""},
    {&research_iteration, "research_iteration", SaveForm::Real, 0, ""},
    {&armor, "armor", SaveForm::Text, 0, "none"},
    {&helmet_hp, "helmet_hp", SaveForm::Real, 0, ""},
    {&helmet, "helmet", SaveForm::Text, 0, "none"},
};

// In the order a save writes them.
const SaveGroup GROUPS[] = {
    {&persistent_control, "persistent_control", SaveLoop::None, GROUP_0, 1},
    {&hud, "hud", SaveLoop::None, GROUP_1, 4},
    {&hud, "hud", SaveLoop::InventorySlots, GROUP_2, 2},
    {&swagger_manager, "swagger_manager", SaveLoop::UpgradeTable, GROUP_3, 9},
    {&hud, "hud", SaveLoop::None, GROUP_4, 3},
    {&swagger_manager, "swagger_manager", SaveLoop::None, GROUP_5, 2},
    {&hud, "hud", SaveLoop::OwnLength, GROUP_6, 1},
    {&hud, "hud", SaveLoop::OwnLength, GROUP_7, 1},
    {&hud, "hud", SaveLoop::BoxCells, GROUP_8, 2},
    {&hud, "hud", SaveLoop::BoxCells, GROUP_9, 2},
    {&hud, "hud", SaveLoop::BoxCells, GROUP_10, 2},
    {&hud, "hud", SaveLoop::BoxCells, GROUP_11, 2},
    {&hud, "hud", SaveLoop::BoxCells, GROUP_12, 2},
    {&hud, "hud", SaveLoop::BoxCells, GROUP_13, 2},
    {&hud, "hud", SaveLoop::None, GROUP_14, 14},
    {&guy, "guy", SaveLoop::None, GROUP_15, 2},
    {&persistent_control, "persistent_control", SaveLoop::None, GROUP_16, 2},
    {&hud, "hud", SaveLoop::None, GROUP_17, 52},
    {&hud, "hud", SaveLoop::SeenArrayLength, GROUP_18, 1},
    {&hud, "hud", SaveLoop::None, GROUP_19, 6},
};

}  // namespace

// Saving and loading walk the same list, which keeps their keys alike. The array is static, so the
// pointer stays valid and is not to be freed; count must not be null.
const SaveGroup* SaveSnapshot_Groups(int* count) {
    *count = static_cast<int>(sizeof GROUPS / sizeof GROUPS[0]);
    return GROUPS;
}

// Used for both writing and reading, so a change to the format here makes existing slots read as
// missing values.
std::string SaveSnapshot_Key(const SaveGroup& group, const SaveKey& key, int index) {
    std::string text = std::string(group.object_name) + "." + key.name;
    switch (group.loop) {
        // The index plays no part for a single variable: "guy" and "x" give "guy.x".
        case SaveLoop::None: return text;
        case SaveLoop::InventorySlots:
        // Index 2 of b1_slots gives "hud.b1_slots_2".
        case SaveLoop::BoxCells: return text + "_" + string(index).ToText();
        // The other array forms use brackets, as in "hud.swag_vars[24]". A new loop form would
        // also get this style unless it has its own case.
        default: return text + "[" + string(index).ToText() + "]";
    }
}

// No length is stored in the slot. On a load the bounds come from the running game, so the arrays
// and managers must be set up before the groups are read.
double SaveSnapshot_Bound(const SaveGroup& group) {
    switch (group.loop) {
        // Nothing to count: the group code marks a variable without cells by a negative index.
        case SaveLoop::None: return 0;
        case SaveLoop::InventorySlots: return 11;
        case SaveLoop::BoxCells: return 5;
        // Asks swag_names for the length on behalf of the whole table, so the other columns are
        // expected to be as long.
        case SaveLoop::UpgradeTable: return array_length_1d(swagger_manager[swag_names]).Real();
        // Only the first key is measured, so a group of this form should hold one array, or arrays
        // of equal length.
        case SaveLoop::OwnLength: return array_length_1d((*group.object)[*group.keys[0].variable]).Real();
        case SaveLoop::SeenArrayLength: return Value(hud[seen_array_length]).Real();
    }
    // A loop form without a case above gets the bound 0.
    return 0;
}

// Both scr_new_save and scr_load pass their slot through here before anything else. On refusal the
// stem is left unwritten, so it may be used only after true.
bool SaveSnapshot_SlotName(const Value& slot, std::string* stem) {
    // The text "1" is refused, not converted to a number.
    if (!slot.IsReal()) return false;
    double number = slot.Real();
    // Exact comparison turns away fractions such as 2.5, which would otherwise end up in the file
    // name. Written as a negation, it refuses NaN too, since NaN equals nothing. Slot 2 passes and
    // gives "save_slot2".
    if (!(number == 1 || number == 2 || number == 3)) return false;
    *stem = "save_slot" + string(number).ToText();
    return true;
}

}  // namespace hnl
