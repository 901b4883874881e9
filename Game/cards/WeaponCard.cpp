// The weapon card: one persistent panel with a gun's name, icon and stat
// bars. scr_weapon_profile fills it (through the scr_profile_<gun> scripts)
// every step the mouse rests on a gun; a filled card starts at image_alpha 1
// and fades at once, so it stays up only while its caller keeps calling.
// Each step the card copies the shown gun's numbers from the hud and turns
// them into bar values against fixed maxima.
#include "Game/cards/Cards.h"
#include "Game/damage/Guns.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace cards;

// A gun's stats in the hud (a stat the hud does not keep reads as 0), its
// special feature and its card, from the one gun table.
const Gun* GunOf(const Value& word) {
    if (!word.IsString()) return nullptr;
    return Gun_Find(Value(word.Text()));
}

Value HudStat(const Var& variable) { return hud[variable]; }

void TakeStats() {
    const Gun* gun = GunOf(string(self[weapon]));
    if (gun == nullptr) return;
    self[accuracy] = Value(self[max_accuracy]) - HudStat(gun->inaccuracy);
    self[damage_head] = HudStat(gun->damageHead);
    self[damage_body] = HudStat(gun->damageBody);
    self[range] = HudStat(gun->range);
    Value timeShot = HudStat(gun->timeShot);
    // No time between shots is the fastest fire there is.
    self[rate_of_fire] = timeShot == 0 ? Value(self[max_rate_of_fire]) : Value(self[max_time_shot]) / timeShot;
    self[reload_speed] = Value(self[max_reload_speed]) - 1.5 * HudStat(gun->reloadTime);
    self[clip_size] = HudStat(gun->clipCap);
    self[special] = gun->special;
}

void Clamp() {
    const std::pair<const Var*, const Var*> capped[] = {
        {&rate_of_fire, &max_rate_of_fire}, {&accuracy, &max_accuracy}, {&damage_head, &max_damage_head},
        {&damage_body, &max_damage_body},   {&range, &max_range},       {&clip_size, &max_clip_size},
        {&reload_speed, &max_reload_speed}};
    for (auto [value, maximum] : capped)
        if (self[*value] > self[*maximum]) self[*value] = self[*maximum];
    for (const Var* value : {&accuracy, &reload_speed, &range, &rate_of_fire})
        if (self[*value] < 3) self[*value] = 3;
}

void WatchQuickBar() {
    if (hud[slot_grabbed] != -1) return;
    for (self[i] = 0; self[i] <= 8; self[i] += 1) {
        Value slot = self[i];
        if (!OverQuickSlot(slot)) continue;
        Value word = string(hud[slots][slot]);
        if (self[item] == word) {
            if (Shows(message)) continue;
            self[item_counter] += 1;
            if (self[item_counter] > self[hover_delay]) {
                const Gun* gun = GunOf(word);
                if (gun != nullptr && gun->profile != nullptr)
                    CallScriptWith(gun->profile, ViewX() + (slot - 1) * 64 + 320, ViewY() + 64);
            }
        } else {
            self[item] = word;
            self[item_counter] = 0;
        }
    }
}

}  // namespace

HNL_EVENT(hnl_Object_weapon_profile_Create_0) {
    self[title] = "Default Message Title";
    self[image] = spr_glass;
    self[weapon] = "pistol";
    self[special] = "none";
    self[jumpx] = 0;
    self[jumpy] = 0;
    self[jumpx_offset] = CardW() / 4;
    self[jumpy_offset] = CardH() / 12;
    self[jumpx_offset_original] = self[jumpx_offset];
    self[jumpy_offset_original] = self[jumpy_offset];
    self[myslotnumber] = 0;
    self[fade] = 0;
    self[fade_decrement] = 0.075;
    self[counter] = 0;
    self[inspecting] = 0;
    self[hover_delay] = 5;
    self[item] = "none";
    self[item_counter] = 0;
    self[accuracy] = 50;
    self[max_accuracy] = 100;
    self[damage_head] = 40;
    self[max_damage_head] = 150;
    self[damage_body] = 50;
    self[max_damage_body] = 150;
    self[rate_of_fire] = 40;
    self[max_rate_of_fire] = 100;
    self[reload_speed] = 50;
    self[max_reload_speed] = 100;
    self[range] = 40;
    self[max_range] = 100;
    self[clip_size] = 5;
    self[max_clip_size] = 40;
    self[max_time_shot] = 200;
    self[image_alpha] = 1.5;
}

HNL_EVENT(hnl_Object_weapon_profile_Alarm_0) { self[visible] = 1; }

HNL_EVENT(hnl_Object_weapon_profile_Step_0) {
    self[counter] += 1;
    if (self[image_alpha] < 0.9) self[inspecting] = 0;
    if (!HangWhileHovered()) self[fade_decrement] = 0.075;
    PlaceCard();
    if (Shows(message)) {
        self[visible] = 0;
    } else if (Shows(item_profile) && self[counter] > 3 && self[counter] > Value(item_profile[counter]) + 1) {
        self[visible] = 0;
    }
    FadeOut();
    TakeStats();
    Clamp();
    WatchQuickBar();
}

HNL_EVENT(hnl_Object_weapon_profile_Other_4) {
    self[counter] = 0;
    self[visible] = 0;
}

// Fills and shows the card: anchor, icon, title and weapon word. Nothing
// opens over the cue panel or the pause menu.
HNL_SCRIPT_BODY(scr_weapon_profile) {
    if (Shows(cue_manager) || Shows(menu_manager)) return nothing;
    weapon_profile[jumpx] = argument(0);
    weapon_profile[jumpy] = argument(1);
    weapon_profile[image] = argument(2);
    weapon_profile[title] = argument(3);
    weapon_profile[weapon] = argument(4);
    weapon_profile[sprite_index] = spr_weapon_profile;
    with(weapon_profile) {
        AnchorAsItOpens();
        PlaceCard();
        self[counter] = 0;
        self[visible] = 1;
        self[fade] = 1;
        self[image_alpha] = 1;
        if (self[inspecting] == 0) {
            self[inspecting] = 1;
            audio_play_sound(snd_inspect, 3, false);
        }
    }
    return nothing;
}

#define GUN_CARD(w, title, icon)                                     \
    HNL_SCRIPT_BODY(scr_profile_##w) {                               \
        self[xpos] = argument(0);                                    \
        self[ypos] = argument(1);                                    \
        scr_weapon_profile(self[xpos], self[ypos], icon, title, #w); \
        return nothing;                                              \
    }

GUN_CARD(pistol, "Revolver", spr_pistol)
GUN_CARD(hsniper, "Sniper Rifle", spr_item_hsniper)
GUN_CARD(sniper, "Hammerhead", spr_item_sniper)
GUN_CARD(rail, "Rail Gun", spr_item_rail)
GUN_CARD(sub, "Burst Pistol", spr_item_sub)
GUN_CARD(roach_pistol, "Roach Pistol", spr_item_roach_pistol)
GUN_CARD(sawedoff, "Sawedoff Shotgun", spr_item_sawedoff)
GUN_CARD(long, "Long-Barrel", spr_item_long)
GUN_CARD(charge, "Charge-Up Shotgun", spr_item_charge)
GUN_CARD(launcher, "Grenade Launcher", spr_item_launcher)
GUN_CARD(rocket, "Rocket Launcher", spr_item_rocket)
GUN_CARD(rifle, "Roach Rifle", spr_item_rifle)
GUN_CARD(carbine, "Gol Carbine", spr_item_carbine)
GUN_CARD(laser, "Wraith Bolt-Action", spr_item_laser)
GUN_CARD(assault, "All-Purpose Assault Rifle", spr_item_assault)
GUN_CARD(gas, "Richochet Pistol", spr_item_gas)
GUN_CARD(blaster, "Homing Rifle", spr_item_blaster)
GUN_CARD(hunter, "Hunter Shotgun", spr_item_hunter)
GUN_CARD(tracker, "Tracker Rifle", spr_item_tracker)
GUN_CARD(bow, "Crossbow", spr_item_bow)

#undef GUN_CARD

}  // namespace hnl
