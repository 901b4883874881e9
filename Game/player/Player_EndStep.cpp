// The player's end step: where the requests that the collision events and
// the held Delete key raised take effect (the deaths, the helmet coming
// off), and where the player is freed from blocks, held by a freeze, let
// out over the room's edges, kept in or out of the water, moved by the held
// movement keys and given its double jump.
#include "Game/player/Player_Exits.h"
#include "Game/player/Player_Shared.h"
#include "HNL_Names.h"

namespace hnl {

namespace {

// The helmets that can be thrown off, by their word in hud.helmet, which is
// also the name of the helmet's pickup object.
struct ThrownHelmet {
    const char* word;
    Object& pickup;
};
const ThrownHelmet THROWN_HELMETS[] = {
    {"sgol_helmet", sgol_helmet},     {"exgol_helmet", exgol_helmet},   {"mine_helmet", mine_helmet},
    {"wraith_helmet", wraith_helmet}, {"mwraith_helmet", mwraith_helmet}, {"rwraith_helmet", rwraith_helmet},
    {"aroach_helmet", aroach_helmet}, {"cwraith_helmet", cwraith_helmet}, {"gold_helmet", gold_helmet},
    {"cowboy_helmet", cowboy_helmet},
};

void PlayWeaponSound(const Value& sound) {
    audio_play_sound_at(sound, 0, 0, 0, global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false, 4);
}

bool SwimSoundPlaying() {
    return audio_is_playing(snd_swim1) || audio_is_playing(snd_swim2) || audio_is_playing(snd_swim3) ||
           audio_is_playing(snd_swim4);
}

void Unstick() {
    bool upper = collision_rectangle(self[bbox_left] + 10, self[bbox_top] + 2, self[bbox_right] - 10,
                                     self[bbox_bottom] - 60, block, false, false) > 0.5;
    if (!upper) return;
    bool lower = collision_rectangle(self[bbox_left], self[y] + 10, self[bbox_right], self[bbox_bottom], block,
                                     false, false) > 0.5;
    if (!lower) scr_unstick_guy();
}

void ThrowHelmet() {
    Value word = string(hud[helmet]);
    if (word != "none") PlayWeaponSound(snd_lose_helmet);
    for (const ThrownHelmet& thrown : THROWN_HELMETS) {
        if (word != thrown.word) continue;
        self[ID] = instance_create(self[x], self[bbox_top] + 20, thrown.pickup);
        of(self[ID])[hp] = hud[helmet_hp];
        with (self[ID]) {
            self[vsp] = -8 - random(12);
            self[image_angle] = 45 + random(90);
        }
        // Only an armour slot that holds the helmet is cleared; a lookup
        // that finds it in neither leaves the inventory alone.
        Value slot = scr_armor_item_index(word);
        if (slot == 9 || slot == 10) hud[slots][slot] = "empty";
        break;
    }
    hud[helmet_hp] = 0;
    hud[helmet] = "none";
    self[lose_helmet] = 0;
}

void HealthRunOut() {
    if (hud[hp] > 0 || self[hold] != 0) return;
    if (self[sprite_index] == spr_guy_crawlr) self[y] -= 30;
    if (self[sprite_index] == spr_guy_rollr) self[y] -= 40;
    if (self[die_splosion] == 0) self[die_normal] = 1;
    if (global[room] == PLAYER_ROOM_GOLD) self[die_splosion] = 1;
}

void Freeze() {
    if (!(self[hold] > 0)) return;
    self[hold] -= 1;
    self[y] = self[yprevious];
    self[vsp] = 0;
    self[hsp] = 0;
    self[grav] = 0;
    if (self[hold] == 0) self[visible] = 1;
}

// Entering the water damps the speeds once, with a splash.
void WaterEntry() {
    if (!scr_check_water(self[id]) || self[in_water] > 0.5) return;
    if (!SwimSoundPlaying()) scr_play_water("swim", 1);
    if (self[vsp] > 1) {
        self[vsp] = self[vsp] / (sqrt(abs(self[vsp])) * 1.25);
    } else {
        self[vsp] = 1;
    }
    if (abs(self[hsp]) > 1) {
        self[hsp] = self[hsp] / (sqrt(abs(self[hsp])) * 1.25);
    } else {
        self[hsp] = sign(self[hsp]);
    }
}

// A crawl or a roll deep in the water ends at the water line; in shallow
// water it goes on and is no swim.
void EndInDeepWater(const Var& state) {
    if (self[state] != 1) return;
    if (self[y] - water[y] > 20) {
        self[state] = 0;
        self[y] = water[y] + 1;
    } else {
        self[go_swimming] = 0;
    }
}

void Swimming() {
    if (scr_check_water(self[id])) {
        self[go_swimming] = 1;
        EndInDeepWater(crawling);
        EndInDeepWater(rolling);
        if (self[go_swimming] == 1) {
            self[in_water_counter] += 1;
            self[in_water] = 1;
            self[in_water_delay] = 10 * self[mass] * self[mass];
            if (self[sprite_index] != spr_guy_swim) self[sprite_index] = spr_guy_swim;
            bool moving = keyboard_check(65) || keyboard_check(83) || keyboard_check(87) || keyboard_check(68);
            self[image_speed] = moving ? 1 : 0.25;
        }
        return;
    }
    self[in_water_counter] = 0;
    self[in_water] = 0;
    if (self[sprite_index] == spr_guy_swim &&
        !(collision_rectangle(self[bbox_left], self[bbox_top] - 20, self[bbox_right], self[bbox_bottom], block,
                              true, true) > 0.5)) {
        self[y] -= 10;
    }
}

void HeldKeys() {
    if (hud[room_history] < 1 || PlayerShown(swagger_manager) || PlayerShown(menu_manager)) return;
    struct HeldKey {
        int key;
        const Var& carried;
        Value (*script)();
    };
    const HeldKey keys[] = {
        {87, myPress_w, [] { return scr_keyboard_w(); }},
        {65, myPress_a, [] { return scr_keyboard_a(); }},
        {68, myPress_d, [] { return scr_keyboard_d(); }},
        {83, myPress_s, [] { return scr_keyboard_s(); }},
    };
    for (const HeldKey& held : keys) {
        if (!keyboard_check(held.key) && self[held.carried] != 1) continue;
        if (self[in_water] != 0 && !SwimSoundPlaying()) scr_play_water("swim", 1 / global[room_speed]);
        held.script();
    }
}

void DoubleJump() {
    if (hud[swag_vars][0] != 1) return;
    bool grounded = collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 5,
                                        block, true, true) > 0.5 ||
                    self[standing_2way] == 1 || self[slide_right] == 1 || self[slide_left] == 1 ||
                    self[in_water] == 1;
    if (grounded) self[can_djump] = 1;
}

}  // namespace

HNL_EVENT(hnl_Object_guy_Step_2) {
    Unstick();
    if (self[die_splosion] == 1) {
        PlayWeaponSound(snd_gnashed);
        // A burst is a death: the held Delete key bursts a player who still
        // has health, and the hud ends the game (the tips, the restart) only
        // on a health run out.
        if (!(hud[hp] < 0.05)) hud[hp] = 0;
        instance_change(guysplosion, true);
        return;
    }
    Value helmet_left = hud[helmet_hp];
    if ((self[die_normal] == 1 || self[die_headless] == 1 || self[die_splosion] == 1) && helmet_left > 0) {
        self[lose_helmet] = 1;
    }
    if (self[lose_helmet] == 1) ThrowHelmet();
    if (self[die_normal] == 1 && self[die_splosion] == 0) {
        if (self[crawling] == 1 || self[rolling] == 1) self[y] -= 37;
        scr_die_normal(self[sprite_die], 25, 0, 0, guy_limb_leg);
        return;
    }
    if (self[die_headless] == 1) {
        scr_die_headless(self[sprite_headshot], 25, 0, 0, guy_limb_leg);
        return;
    }
    HealthRunOut();
    PlayerExit_Check();
    Freeze();
    WaterEntry();
    Swimming();
    HeldKeys();
    DoubleJump();
}

}  // namespace hnl
