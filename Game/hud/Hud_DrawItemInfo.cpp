// The information panel of the item in hand, right of the inventory bar:
// the item's icon and title, then its usage hint, its durability or its
// clips and rounds with the low-ammunition notices. One table row a word.
#include "Game/damage/Guns.h"

namespace hnl {

namespace {

// The kind of a row decides what scr_draw_additional_item_info draws below the head, and so which
// fields of PanelItem may be read: Plain uses the hint, Melee the two durability pointers, Gun the
// round layout and floorMaximum.
enum class Block { Plain, Melee, Gun };

// How a gun's rounds are laid out in a row: round k stands at start + k * step from the panel's
// left edge, so the pistol's third round (k = 2) is at 11.4 + 2 * 17 = 45.4.
struct Round {
    const Resource* sprite;
    double start;  // from the panel's left edge
    double step;
    double top;
};

// A row holds addresses of sprites and variables, not their values; the durabilities are read
// through self at each draw. Fields that belong to another kind of block are null or zero, so
// Durability must be given Melee rows and Clip must be given Gun rows.
struct PanelItem {
    const char* item;
    Block block;
    const Resource* icon;
    const char* title;
    const char* hint;         // plain blocks; null: none
    const Var* durability;    // melee
    const Var* durabilityMax;
    Round round;              // guns
    bool floorMaximum;        // guns: the reserve cap is cut to whole clips
};

constexpr const char* HELM = "it's a helm, yo.";
constexpr const char* GLOW = "Illuminate Dark Areas. LEFT to toss.";
constexpr const char* UNLOCK = "Single use. LEFT to unlock";

// Plain, Melee and Gun build the rows of PANEL and fill the fields their kind doesn't use. Block
// is a scoped enum, so its enumerators don't clash with these function names.
constexpr PanelItem Plain(const char* item, const Resource* icon, const char* title, const char* hint = nullptr) {
    return {item, Block::Plain, icon, title, hint, nullptr, nullptr, {}, false};
}
constexpr PanelItem Melee(const char* item, const Resource* icon, const char* title, const Var* hp_now,
                          const Var* hp_most) {
    return {item, Block::Melee, icon, title, nullptr, hp_now, hp_most, {}, false};
}
constexpr PanelItem Gun(const char* item, const Resource* icon, const char* title, Round round,
                        bool floorMaximum = false) {
    return {item, Block::Gun, icon, title, nullptr, nullptr, nullptr, round, floorMaximum};
}

// The first column must equal the word stored in the slot exactly, since it is the search key; a
// gun's word is also what Gun_Find is asked for. A word without a row, such as "empty", leaves the
// panel blank.
const PanelItem PANEL[] = {
    Plain("glass", &spr_glass, "magnifying glass", "use LEFT to inspect items; RIGHT to pick up"),
    Plain("pick", &spr_item_pick, "Pick-Axe", "LEFT to swing"),
    Plain("life_support", &spr_item_life_support, "Life Support", "Automates health serum injection. Potency X 1.5"),
    Plain("trowel", &spr_trowel, "rusty trowel", "LEFT to stab; RIGHT to slash"),
    Melee("knife", &spr_item_knife, "Combat Knife", &knife_hp, &knife_hp_max),
    Melee("cleaver", &spr_item_cleaver, "Cleaver", &cleaver_hp, &cleaver_hp_max),
    Melee("katana", &spr_item_katana, "Katana", &katana_hp, &katana_hp_max),
    Melee("axe", &spr_item_axe, "Executioner Axe", &axe_hp, &axe_hp_max),
    Plain("torch", &spr_item_torch, "Torch", GLOW),
    Plain("glowstick", &spr_item_glowstick, "Green Glowstick", GLOW),
    Plain("glowstick_blue", &spr_item_glowstick_blue, "Blue Glowstick", GLOW),
    Plain("glowstick_purple", &spr_item_glowstick_purple, "Purple Glowstick", GLOW),
    Plain("glowstick_orange", &spr_item_glowstick_orange, "Techno Glowstick", "Equip to rave."),
    Plain("memory", &spr_item_memory, "Security Override Chip", " Put in Security Slot to open Security Doors."),
    Plain("sgol_helmet", &spr_item_sgol_helmet, "Gol Sniper Helmet", HELM),
    Plain("mine_helmet", &spr_item_mine_helm, "Mining Helmet", HELM),
    Plain("wraith_helmet", &spr_item_wraith_helmet, "Wraith Helmet", HELM),
    Plain("mwraith_helmet", &spr_item_mwraith_helm, "Wraith Marauder Helmet", HELM),
    Plain("rwraith_helmet", &spr_item_rwraith_helmet, "Wraith Raider Helmet", HELM),
    Plain("aroach_helmet", &spr_item_aroach_helmet, "Armored Roach Helmet", HELM),
    Plain("cwraith_helmet", &spr_item_cwraith_helm, "Night Vision Helmet", HELM),
    Plain("cowboy_helmet", &spr_item_cowboy_helm, "Cowboy Hat", "it's a hat, yo."),
    Plain("gold_helmet", &spr_item_gold_helm, "Gold Helmet", HELM),
    Plain("armor_light", &spr_item_armor_light, "Light Body Armor",
          "Reduces body damage by 15%. Increases Mass slightly."),
    Plain("armor_roach", &spr_item_armor_roach, "Roach Body Armor", "Absorbs all body damage. Wayyy too heavy."),
    Plain("armor_leather", &spr_item_armor_leather, "Leather Body Armor",
          "Reduces bdy damage by 30%. Increases Mass somewhat."),
    Plain("armor_med", &spr_item_armor_med, "Medium Body Armor",
          "Reduces body damage by 52%. Increases mass a moderate amount."),
    Plain("armor_glow", &spr_item_armor_glow, "Glowing Armor",
          "Reduces body damage by 46%. Increases mass a moderate amount."),
    Plain("armor_hev", &spr_item_armor_hev, "Heavy Body Armor",
          "Reduces body damage by 78%. Increases mass significantly."),
    Plain("armor_gold", &spr_item_armor_gold, "Gold Body Armor",
          "Reduces body damage by 46%. Increases mass a moderate amount."),
    Plain("exgol_helmet", &spr_item_exgol_helmet, "Gol Executioner Helmet", HELM),
    Gun("pistol", &spr_pistol, "Revolver", {&spr_item_pistol_round, 11.4, 17, 80}),
    Gun("roach_pistol", &spr_item_roach_pistol, "Roach Pistol", {&spr_item_pistol_round, 11.4, 8, 80}),
    Plain("pistol_shells", &spr_pistol_shells, "Magnum Shells"),
    Plain("nades", &spr_nade, "Frag Grenades"),
    Plain("health_green", &spr_item_health_green, "Green Health Vial",
          " Weak health tonic. LEFT to use and heal by 10%"),
    Plain("health_red", &spr_item_health_red, "Red Health Vial", "Strong health tonic. LEFT to use and heal by 30%"),
    Plain("key", &spr_item_key, "Silver Key", UNLOCK),
    Plain("key_low", &spr_item_key_low, "Red Key", UNLOCK),
    Plain("key_haven", &spr_item_key_haven, "Haven Key", "single use. LEFT to unlock"),
    Plain("lantern", &spr_item_lantern, "Lantern", "Equip to illuminate dark areas. Stays lit when dropped."),
    Gun("sawedoff", &spr_item_sawedoff, "Sawedoff Shotgun", {&spr_sawedoff_round, 36.4, 43, 92}),
    Plain("sawedoff_shells", &spr_item_buckshot, "buckshot shells"),
    Gun("launcher", &spr_item_launcher, "Grenade Launcher", {&spr_launcher_round, 18.4, 28, 92}),
    Plain("launcher_shells", &spr_item_launcher_shells, "grenade launcher ammo"),
    Gun("rifle", &spr_item_rifle, "Roach Rifle", {&spr_item_rifle_round, 11.4, 4, 80}),
    Gun("laser", &spr_item_laser, "Wraith Bolt-Action", {&spr_long_round, 18.4, 18, 80}),
    Gun("rail", &spr_item_rail, "Rail Gun", {&spr_rail_round, 69.4, 35, 92}, true),
    Gun("assault", &spr_item_assault, "All-Purpose SMG", {&spr_item_rifle_round, 8.2, 3, 80}),
    Plain("rifle_shells", &spr_rifle_shells, "rifle ammo"),
    Plain("sniper_shells", &spr_sniper_shells, "sniper ammo"),
    Gun("sniper", &spr_item_sniper, "Hammerhead", {&spr_sniper_round, 20.4, 35, 92}),
    Gun("hsniper", &spr_item_hsniper, "Sniper Rifle", {&spr_sniper_round, 20.4, 27, 92}),
    Gun("long", &spr_item_long, "Long-Barrel", {&spr_long_round, 18.4, 21, 80}),
    Gun("sub", &spr_item_sub, "Burst Pistol", {&spr_item_rifle_round, 11.4, 4, 80}),
    Gun("carbine", &spr_item_carbine, "Gol Carbine", {&spr_item_rifle_round, 11.4, 4, 80}),
    Gun("charge", &spr_item_charge, "Charge-Up Shotgun", {&spr_long_round, 18.4, 21, 80}),
    Plain("gas_shells", &spr_item_gas_shells, "Gas"),
    Gun("gas", &spr_item_gas, "Richochet Pistol", {&spr_item_rifle_round, 11.4, 6, 80}),
    Gun("blaster", &spr_item_blaster, "Homing Rifle", {&spr_item_rifle_round, 11.4, 4, 80}),
    Gun("tracker", &spr_item_tracker, "Tracker Rifle", {&spr_item_tracker_round, 8.2, 2, 80}),
    Gun("hunter", &spr_item_hunter, "Hunter Shotgun", {&spr_long_round, 16.4, 18, 80}),
    Gun("rocket", &spr_item_rocket, "Rocket Launcher", {&spr_launcher_round, 31.4, 30, 92}),
};

// Positions are drawn in room coordinates, so the view's corner is added to each one to keep the
// panel fixed on screen while the view scrolls.
Value ItemVx() { return global[view_xview][0]; }
Value ItemVy() { return global[view_yview][0]; }

// Font and colour come from the caller. The alignment goes back to left after the centred title
// because the texts that follow are placed by their left edge.
void Head(const PanelItem& item) {
    draw_sprite(*item.icon, -1, ItemVx() + 832, ItemVy());
    draw_set_halign(fa_center);
    draw_text(ItemVx() + 960, ItemVy() + 16, item.title);
    draw_set_halign(fa_left);
}

// The durability read-out; a weapon without a positive full durability
// shows no fill.
void Durability(const PanelItem& item) {
    Value now = self[*item.durability], most = self[*item.durabilityMax];
    // xoffset and voffset are variables of the instance, not locals: after a melee panel they stay
    // at 865 and 86, and scr_draw_quantity reads xoffset as well.
    self[xoffset] = 832;
    self[voffset] = 76;
    draw_text(ItemVx() + self[xoffset], ItemVy() + self[voffset], "durability");
    self[xoffset] = global[view_wview][0] - 41;
    // Rounding up keeps a nearly worn weapon from reading 0: at 0.2 it shows "1 hp", and
    // HudUpkeep_MeleeBreakFlags marks it as broken below 0.05.
    draw_text(ItemVx() + self[xoffset], ItemVy() + self[voffset], string(ceil(now)) + " hp");
    self[voffset] = 86;
    self[xoffset] = 865;
    Value bx = ItemVx() + self[xoffset] + 32, by = ItemVy() + self[voffset];
    draw_sprite_ext(spr_hp_scaler, 1, bx, by, 0.625, 1, 0, c_white, self[image_alpha]);
    // The fill lies over the backing and reaches the same 0.625 scale at full durability. With
    // 12.3 left of 50 it is 13 * 0.625 / 50 = 0.1625. The test also keeps the division from a zero
    // maximum.
    if (most > 0) draw_sprite_ext(spr_hp_scaler, 3, bx, by, ceil(now) * 0.625 / most, 1, 0, c_white, self[image_alpha]);
}

// The clips in reserve over the clips the reserve may hold, the low-clip
// notice, and the clip's rounds over its empty places. A gun without a
// positive capacity shows neither the clips count nor the low-clip test.
void Clip(const PanelItem& item) {
    // The type needs its namespace here, because plain Gun would find the row builder above.
    const hnl::Gun* gun = Gun_Find(Value(item.item));
    if (!gun) return;
    Value reserve = self[gun->ammo], loaded = self[gun->clip], capacity = self[gun->clipCap];
    // The cap is counted in clips, not rounds. For a row with floorMaximum a product of 2.5 is
    // shown as 2.
    Value most = hud[swag_vars][10] * hud[gun->mclipScaler];
    if (item.floorMaximum) most = floor(most);
    if (capacity > 0) {
        // A partly filled clip counts as one: 13 rounds in reserve at a capacity of 6 give 3.
        draw_text_ext(ItemVx() + 981, ItemVy() + 80, string(ceil(reserve / capacity)) + "/" + string(most), 20, 182);
        // At a capacity of 6 the notice appears with 2 rounds loaded (0.33) but not with 3 (0.5).
        // A reload_counter of 0 or more holds it back; HudStep_TrustLoadedState uses -1 as its
        // resting value.
        if (loaded / capacity <= self[low_clip_threshold] && hud[reload_counter] < 0) {
            // This must come before the rounds are drawn, as the loaded ones take their tint from
            // clip_blend.
            self[clip_blend] = 255;
            // An empty clip with rounds still in reserve counts as low; "Out of Ammo" needs both
            // to be used up.
            if (reserve > 0 || loaded > 0)
                scr_draw_low_ammo();
            else
                scr_draw_no_ammo();
        }
    }
    const Round& r = item.round;
    // The empty places go first, one for each round of capacity, and the loaded rounds then cover
    // them from the left at the same positions. In the reverse order the places would hide the
    // rounds.
    for (Value k = 0; k < self[gun->clipCap]; k += 1)
        draw_sprite_ext(*r.sprite, 1, ItemVx() + 832 + r.start + k * r.step, ItemVy() + r.top, 1, 1, 0, c_white, 1);
    for (Value k = 0; k < self[gun->clip]; k += 1)
        draw_sprite_ext(*r.sprite, 0, ItemVx() + 832 + r.start + k * r.step, ItemVy() + r.top, 1, 1, 0,
                        floor(self[clip_blend]), 1);
    draw_sprite_ext(spr_item_clip_barrier, -1, ItemVx() + 832, ItemVy() + 64, 1, 1, 0, c_white, 1);
}

}  // namespace

HNL_SCRIPT_BODY(scr_draw_additional_item_info) {
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    draw_set_font(fnt_hud);
    // Both values are set again at each draw, before Clip reads them. Without the reset to white,
    // the red of a low clip would remain after a reload.
    self[clip_blend] = c_white;
    self[low_clip_threshold] = 0.41;
    // A selection outside the inventory holds no item.
    Value index = floor(self[current_item_index]), held = "";
    // The order of the tests matters: the length is asked for once slots is known to be an array,
    // and the element is read once the index is known to be inside it. Otherwise held stays "" and
    // matches no row.
    if (is_array(self[slots]) && index >= 0 && index < array_length_1d(self[slots]))
        held = string(self[slots][index]);
    for (const PanelItem& item : PANEL) {
        if (!(held == item.item)) continue;
        Head(item);
        // The hint wraps at 182 pixels, so from 837 it ends by 1019, short of the 1024 at which
        // the bar's right-hand tiles end.
        if (item.block == Block::Plain && item.hint)
            draw_text_ext(ItemVx() + 837, ItemVy() + 64, item.hint, 20, 182);
        if (item.block == Block::Melee) Durability(item);
        if (item.block == Block::Gun) Clip(item);
        break;
    }
    return nothing;
}

}  // namespace hnl
