// Research points and the item cards. scr_award_research pays an
// instance's research value once; each scr_research_<item> notes its anchor
// in the caller's xpos and ypos and fills the item card with its icon, title,
// text, item word and durability. Some tell the card of a thing in the room
// from the card of the player's own item by the mouse alone: over the quick
// bar (or, for helmets, the armour row) the numbers are the carried ones.
#include "HNL_Names.h"

namespace hnl {
namespace {

// Takes no parameters because it reads the arguments of the script now running, so it belongs
// inside a script body. The position stays on the calling instance as xpos and ypos, which the
// helpers below then pass on to the card.
void Anchor() {
    self[xpos] = argument(0);
    self[ypos] = argument(1);
}

// For things without durability. The word must equal the slot word that opens the card:
// scr_item_profile stores it in the card's item, and the slot watch restarts its hover count
// whenever item differs from the word in the slot.
void Plain(const Value& icon, const char* title, const char* text, const char* word) {
    Anchor();
    // The two -1 values mean no hit points: the card draws no durability rows, sets its text a
    // third of the way down and starts at alpha 1 instead of 3. At 0.075 a step it is gone 13
    // steps after the last call, against 40 from 3.
    scr_item_profile(self[xpos], self[ypos], icon, title, text, word, -1, -1);
}

// The count follows the title's prefix as written (some prefixes end in a
// space); gas counts by the hundred.
void AmmoCount(const Value& icon, const char* prefix, const char* text, const char* word, const Var& carried,
               bool hundreds) {
    Anchor();
    // Away from the quick bar the caller is the pile itself and must carry drop_ammo_amount. Over
    // the bar the count comes from the hud variable that carried names, so the caller's own fields
    // are not read.
    Value n = scr_item_mouseover() == 0 ? Value(self[drop_ammo_amount]) : Value(hud[carried]);
    // Rounds up, so a part-used hundred still counts as one: 250 shows 3, 100 shows 1, 1 shows 1
    // and 0 shows 0.
    if (hundreds) n = ceil(n / 100);
    scr_item_profile(self[xpos], self[ypos], icon, Value(prefix) + string(n), text, word, -1, -1);
}

// A thing in the room shows its own durability and links the card to
// itself; the player's own shows the carried durability and keeps the link.
void Durability(bool carried, const Value& icon, const char* title, const char* text, const char* word,
                const Value& carriedHp, const Value& carriedMax) {
    Anchor();
    // The callers choose the branch by different mouse tests, and the hud numbers are passed in
    // either way. They are used only here, while the other branch needs hp and hp_max on the
    // calling instance.
    if (carried) {
        scr_item_profile(self[xpos], self[ypos], icon, title, text, word, carriedHp, carriedMax);
    } else {
        scr_item_profile(self[xpos], self[ypos], icon, title, text, word, self[hp], self[hp_max]);
        // The link lets the drawing read a helmet's adhesion from the thing itself. It also
        // changes the card's next step: if the thing's parent is enemy_generic, hit points and
        // position are refreshed from it, otherwise alpha is cut to 1, which ends the longer hold.
        // The card drops the link once it is hidden.
        item_profile[hp_idlink] = self[id];
    }
}

// hpVar and maxVar name hud variables, so each weapon kind keeps its own carried durability. The
// word must be one of the four the card's drawing knows as melee (katana, axe, cleaver, knife), or
// no durability bar appears.
void Melee(const Value& icon, const char* title, const char* text, const char* word, const Var& hpVar,
           const Var& maxVar) {
    bool carried = scr_item_mouseover() > 0.5;
    Durability(carried, icon, title, text, word, hud[hpVar], hud[maxVar]);
}

// Only the maximum differs by kind: the carried hit points come from the single helmet_hp,
// whichever helmet is named. The word must be in the drawing's helmet list to get the durability
// and adhesion rows.
void Helmet(const Value& icon, const char* title, const char* text, const char* word, const Var& maxVar) {
    bool carried = scr_armor_item_mouseover() > 0.5;
    Durability(carried, icon, title, text, word, hud[helmet_hp], hud[maxVar]);
}

}  // namespace

HNL_SCRIPT_BODY(scr_award_research) {
    // The flag lives on the instance, so two instances of one object each pay once. Any value
    // other than 0 counts as paid, and a repeated call leaves the points and the opacity alone.
    if (self[already_researched] != 0) return nothing;
    hud[research] = Value(hud[research]) + self[research_value];
    self[already_researched] = 1;
    // Put back to its maximum only when points are really paid, so calling the script every step
    // does not hold it there.
    hud[research_opacity] = hud[research_opacity_max];
    return nothing;
}

// One token gives both the script's name and, through #name, the item word: key makes
// scr_research_key with the word "key". Renaming an entry therefore changes the word the slot
// watch compares, and its row in kSlotCards must change with it.
#define PLAIN_CARD(name, icon, title, text) \
    HNL_SCRIPT_BODY(scr_research_##name) {  \
        Plain(icon, title, text, #name);    \
        return nothing;                     \
    }

// Only the entries listed in kSlotCards open from the player's slots. The _broken names give words
// of their own, such as "katana_broken", which match neither the melee nor the helmet list in the
// drawing.
PLAIN_CARD(key, spr_item_key, "Silver Key", "Used to open Silver Locks. Single use. Equip and LEFT to unlock.")
PLAIN_CARD(key_low, spr_item_key_low, "Red Key", "Used to open Red Locks. Single use. Equip and LEFT to unlock.")
PLAIN_CARD(memory, spr_item_memory, "Access Unit", "Used to open high security doors.")
PLAIN_CARD(memslot, spr_item_memslot, "Circuit Panel",
           "Commit an Access Unit to this device to reach high secuity mining areas.")
PLAIN_CARD(key_haven, spr_item_key_haven, "Haven Key", "Used to open Haven Doors.")
PLAIN_CARD(lock, spr_item_lock, "Silver Lock", "This lock requires a Silver Key")
PLAIN_CARD(lock_low, spr_item_lock_low, "Red Lock", "this lock requires a Red Key")
PLAIN_CARD(lock_open, spr_item_lock, "Silver Lock", "This lock has already been opened.")
PLAIN_CARD(lock_low_open, spr_item_lock_low, "Red Lock", "This lock has already been opened.")
PLAIN_CARD(lock_haven, spr_item_lock_haven, "haven lock", "this lock requires a haven key")
PLAIN_CARD(lock_haven_open, spr_item_lock, "haven lock", "this lock has already been opened")
PLAIN_CARD(launcher_shells, spr_item_launcher_shells, "Exploding Barrel", "Stand Clear.")
PLAIN_CARD(pistol_shells, spr_pistol_shells, "Ammo Crate",
           "Chalk full of ammunition varients. Whatever you need, it's in here.")
PLAIN_CARD(katana_broken, spr_item_katana, "Katana", "It's done beat.")
PLAIN_CARD(knife_broken, spr_item_knife, "Combat Knife", "It's done beat.")
PLAIN_CARD(cleaver_broken, spr_item_cleaver, "Cleaver", "It's done beat.")
PLAIN_CARD(axe_broken, spr_item_axe, "Executioner Axe", "It's done beat.")
PLAIN_CARD(glowstick, spr_item_glowstick, "Green Glowstick", "Equip to illuminate dark areas. Stays lit when dropped.")
PLAIN_CARD(glowstick_blue, spr_item_glowstick_blue, "Blue Glowstick",
           "Equip to illuminate dark areas. Stays lit when dropped.")
PLAIN_CARD(glowstick_purple, spr_item_glowstick_purple, "Purple Glowstick",
           "Equip to illuminate dark areas. Stays lit when dropped.")
PLAIN_CARD(glowstick_orange, spr_item_glowstick_orange, "Techno Glowstick", "Equip to rave.")
PLAIN_CARD(trowel, spr_trowel, "Trowel",
           "An old rusty gardening tool. It can be used as a weapon... although not a great one.")
PLAIN_CARD(pick, spr_item_pick, "Pick-Axe", "Swing at rocks, swing at flesh.")
PLAIN_CARD(turret, spr_item_turret, "Gatling Turret", "Roach high-caliber machine turret.")
PLAIN_CARD(health_green, spr_item_health_green, "Green Health Vial.",
           "Weak health tonic. Equip and use LEFT to heal by 10%.")
PLAIN_CARD(health_red, spr_item_health_red, "Red Health Vial.",
           "Strong health tonic. Equip and use LEFT to heal by 30%.")
PLAIN_CARD(lantern, spr_item_lantern, "Lantern",
           "An elaborate mining lantern. Equip to illuminate dark areas. Stays lit when dropped.")
PLAIN_CARD(torch, spr_item_torch, "Torch",
           "Equip to illuminate dark areas. Stays lit when dropped. Be careful when using near water")
PLAIN_CARD(lever, spr_item_lever, "Power Switch", "Routes power to core industrial systems")
PLAIN_CARD(life_support, spr_item_life_support, "Integrated Life Support",
           "Monitors vitals and automatically injects available health serum as necessary. Increases serum "
           "potency by 50%. Must be carried around.")
PLAIN_CARD(health_fountain, spr_glass, "Health Fountain", "Rest, Relax, Regenerate!")
PLAIN_CARD(save_fountain, spr_glass, "Save Fountain",
           "This is the Allmighty Save Fountain. Love it. Respect it. Fear it . . . just kidding. This is like one "
           "of the only things in this game that WON'T eat you.")
PLAIN_CARD(armor_light, spr_item_armor_light, "Light Body Armor",
           "Reduces body damage by 15%. Increases mass slightly.")
PLAIN_CARD(armor_leather, spr_item_armor_leather, "Leather Body Armor",
           "Reduces body damage by 30%. Increases mass slightly.")
PLAIN_CARD(armor_roach, spr_item_armor_roach, "Roach Body Armor",
           "Prevents almost all body damage. Too heavy for much practical use.")
PLAIN_CARD(armor_med, spr_item_armor_med, "Medium Body Armor", "Reduces body damage by 52%. Increases mass moderately.")
PLAIN_CARD(armor_glow, spr_item_armor_glow, "Glowing Body Armor",
           "Reduces body damage by 44%. Illuminates the Dark. Increases mass moderately.")
PLAIN_CARD(armor_gold, spr_item_armor_gold, "Gold Body Armor", "Reduces body damage by 46%. Increases mass moderately.")
PLAIN_CARD(armor_hev, spr_item_armor_hev, "Heavy Body Armor",
           "Reduces body damage by 78%. Increases mass significantly.")
PLAIN_CARD(sgol_helmet_broken, spr_item_sgol_helmet, "Sniper Gol Helmet", "It's broken.")
PLAIN_CARD(exgol_helmet_broken, spr_item_exgol_helmet, "Gol Executioner Helmet", "It's done beat.")
PLAIN_CARD(wraith_helmet_broken, spr_item_wraith_helmet, "Wraith Helmet", "It's broken")
PLAIN_CARD(mwraith_helmet_broken, spr_item_mwraith_helm, "Wraith Marauder Helmet", "It's broken.")
PLAIN_CARD(rwraith_helmet_broken, spr_item_rwraith_helmet, "Wraith Raider Helmet", "It's broken.")
PLAIN_CARD(cwraith_helmet_broken, spr_item_cwraith_helm, "Wraith Cyclops Helmet", "It's broken.")
PLAIN_CARD(aroach_helmet_broken, spr_item_aroach_helmet, "Armored Roach Helmet", "It's broken.")
PLAIN_CARD(mine_helmet_broken, spr_item_mine_helm, "Miner Helmet", "It's broken.")
PLAIN_CARD(gold_helmet_broken, spr_item_gold_helm, "Gold Helmet", "It's broken.")
PLAIN_CARD(cowboy_helmet, spr_item_cowboy_helm, "Cowboy Hat", "Increases weapon accuracy.")

#undef PLAIN_CARD

HNL_SCRIPT_BODY(scr_research_rifle_shells) {
    // The prefix ends without a space, so 30 rounds read "rifle ammo X30".
    AmmoCount(spr_rifle_shells, "rifle ammo X", "rifle ammunition", "rifle_shells", rifle_ammo, false);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_sniper_shells) {
    AmmoCount(spr_sniper_shells, "sniper ammo X", "sniper ammunition", "sniper_shells", sniper_ammo, false);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_sawedoff_shells) {
    // This prefix ends in a space, so 12 rounds read "Sawedoff Ammo X 12".
    AmmoCount(spr_item_buckshot, "Sawedoff Ammo X ", "Shotgun Pistol Ammunition.", "sawedoff_shells", sawedoff_ammo,
              false);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_gas_shells) {
    // The one ammunition shown in hundreds: a carried gas_ammo of 250 reads "Gas Cartridges X 3".
    AmmoCount(spr_item_gas_shells, "Gas Cartridges X ", "Gas-Powered Weapon Ammunition.", "gas_shells", gas_ammo, true);
    return nothing;
}

// Crossbow bolts show on the weapon card.
HNL_SCRIPT_BODY(scr_research_bow_shells) {
    Anchor();
    // The item card is not filled here. While the weapon card shows, the item card hides itself at
    // each step.
    scr_weapon_profile(self[xpos], self[ypos], spr_item_bow_shells, "Crossbow Bolts", "bow_shells");
    return nothing;
}

HNL_SCRIPT_BODY(scr_research_drop_nade) {
    Anchor();
    // A grenade in the room is titled as one; over the quick bar the title gives no number. Both
    // branches pass "nades", the slot word, which differs from the script's name, so the plain
    // card macro would give the wrong word.
    if (scr_item_mouseover() == 0)
        scr_item_profile(self[xpos], self[ypos], spr_nade, "Grenades X 1", "Frag Grenade.", "nades", -1, -1);
    else
        scr_item_profile(self[xpos], self[ypos], spr_nade, "Grenades", "Frag Grenades.", "nades", -1, -1);
    return nothing;
}

HNL_SCRIPT_BODY(scr_research_katana) {
    // Over the quick bar the card shows the hud's katana_hp and katana_hp_max; elsewhere it shows
    // the calling instance's hp and hp_max. With 30 of 40 left, the fill is drawn at 30 * 0.75 /
    // 40 = 0.5625 of the sprite's width, where 0.75 is a full bar.
    Melee(spr_item_katana, "Katana", "Heads Will Roll", "katana", katana_hp, katana_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_cleaver) {
    Melee(spr_item_cleaver, "Cleaver", "Even the ingredients of Cleaver Brand Jerky are getting edgy these days.",
          "cleaver", cleaver_hp, cleaver_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_knife) {
    Melee(spr_item_knife, "Combat Knife", "Standard Melee Weapon. Sneak up for a Critical Hit.", "knife", knife_hp,
          knife_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_axe) {
    Melee(spr_item_axe, "Executioner Axe", "The oldest and fiercest Gol consider the use of guns to be below them.",
          "axe", axe_hp, axe_hp_max);
    return nothing;
}

HNL_SCRIPT_BODY(scr_research_sgol_helmet) {
    // Over the armour row the card shows helmet_hp against this helmet's own maximum. Elsewhere
    // the helmet in the room supplies both numbers and is linked for its adhesion.
    Helmet(spr_item_sgol_helmet, "Gol Sniper Helmet",
           "Heat Vision for better target recognition. Advanced magnifying optics for long range engagements",
           "sgol_helmet", sgol_helmet_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_exgol_helmet) {
    Helmet(spr_item_exgol_helmet, "Gol Executioner Helmet",
           "As Gol get older, they get larger, and are in turn fitted with heavier armor and helmets.", "exgol_helmet",
           exgol_helmet_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_mine_helmet) {
    Helmet(spr_item_mine_helm, "Miner Helmet", "Lightweight mining helmet with a flashlight", "mine_helmet",
           mine_helmet_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_wraith_helmet) {
    Helmet(spr_item_wraith_helmet, "Wraith Helmet", "The helmet of an old miner. Don't let that fool you.",
           "wraith_helmet", wraith_helmet_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_mwraith_helmet) {
    Helmet(spr_item_mwraith_helm, "Wraith Marauder Helmet",
           "This kind of helmet was worn by mercenaries who once tried to journey into the depths.", "mwraith_helmet",
           mwraith_helmet_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_rwraith_helmet) {
    Helmet(spr_item_rwraith_helmet, "Wraith Raider Helmet",
           "This helmet was once worn by engineers who worked in the mines.", "rwraith_helmet", rwraith_helmet_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_cwraith_helmet) {
    Helmet(spr_item_cwraith_helm, "Night Vision Helmet", "A modern mining helmet.", "cwraith_helmet",
           cwraith_helmet_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_aroach_helmet) {
    Helmet(spr_item_aroach_helmet, "Armored Roach Helmet",
           "Armored Roaches wear armor and helmets made from a compound similar to that which makes up their shells.",
           "aroach_helmet", aroach_helmet_hp_max);
    return nothing;
}
HNL_SCRIPT_BODY(scr_research_gold_helmet) {
    Helmet(spr_item_gold_helm, "Gold Helmet", "Mid-end durability and adhesion... but boundless style points.",
           "gold_helmet", gold_helmet_hp_max);
    return nothing;
}

HNL_SCRIPT_BODY(scr_research_chest) {
    Anchor();
    // Only the text depends on the object: icon, title and the word "chest" are the same for both
    // kinds.
    const char* text = self[object_index] == Value(fake_boobs.index)
                           ? "It MAY contain untold valuables ... may being the operative word."
                           : "It may contain untold valuables.";
    scr_item_profile(self[xpos], self[ypos], spr_item_chest, "Treasure Chest", text, "chest", -1, -1);
    return nothing;
}

HNL_SCRIPT_BODY(scr_research_box) {
    Anchor();
    // Unlike the other cards, this one needs a third argument: the item word, which is kept on the
    // caller as box_name and handed to the card in place of a fixed word.
    self[box_name] = argument(2);
    scr_item_profile(self[xpos], self[ypos], spr_glass, "Box",
                     "Can hold more items. RIGHT-CLICK to pick up. LEFT-CLICK to open/close.", self[box_name], -1, -1);
    return nothing;
}

// The weapons' research scripts only note the anchor: a gun's card is the
// weapon card's.
#define WEAPON_STUB(name)                  \
    HNL_SCRIPT_BODY(scr_research_##name) { \
        Anchor();                          \
        return nothing;                    \
    }

// Each name here has a row in kHeldWeapons that points to its script, so removing one breaks that
// table. The name is only pasted into a longer identifier, which is why long, a C++ keyword, can
// be used.
WEAPON_STUB(pistol)
WEAPON_STUB(hsniper)
WEAPON_STUB(gas)
WEAPON_STUB(blaster)
WEAPON_STUB(hunter)
WEAPON_STUB(tracker)
WEAPON_STUB(rail)
WEAPON_STUB(sniper)
WEAPON_STUB(sub)
WEAPON_STUB(roach_pistol)
WEAPON_STUB(sawedoff)
WEAPON_STUB(long)
WEAPON_STUB(launcher)
WEAPON_STUB(rifle)
WEAPON_STUB(carbine)
WEAPON_STUB(laser)
WEAPON_STUB(assault)
WEAPON_STUB(charge)
WEAPON_STUB(rocket)

#undef WEAPON_STUB

HNL_SCRIPT_BODY(scri_research_bow) {
    // Written out by hand because its name starts with scri_, which the macro cannot build. It has
    // no row in kHeldWeapons, so the held-weapon watch does not call it.
    Anchor();
    return nothing;
}

}  // namespace hnl
