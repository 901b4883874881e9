// The hud's step: the table of its stages, and the small stages of its own:
// the heartbeat of low health, the notices' countdown, the save clearing on
// a seven-key chord, the health vials of "Life Support", the overlay
// counter, the release of a stuck item lock and the periodic ammunition cap.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

constexpr double WHITE = c_white, BEAT_TINT = c_purple;
constexpr double RED = 255, GREEN = 32768;

// The first instance's visible, 0 while there is none.
bool Shown(const Object& panel) { return instance_exists(panel) && panel[visible] == 1; }

}  // namespace

bool Hud_IsSaveSlotName(const Value& name) {
    if (!name.IsString()) return false;
    const std::string text = name.ToText();
    const std::string prefix = "save_slot";
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t k = prefix.size(); k < text.size(); k++)
        if (text[k] < '0' || text[k] > '9') return false;
    return true;
}

namespace {

// One vial drunk by the upgrade: the sound, a medal over the player, a flash
// of the vial's colour, the health and one less in its stack.
void UseVialBelow(const char* word, Var& stack, double below, double gain, double colour) {
    if (!(self[hp] < below && scr_item_has(word))) return;
    if (!audio_is_playing(snd_health)) audio_play_sound_at(snd_health, 0, 0, 0, 350, 800, 1, false, 4);
    scr_medal_advanced(guy[x], guy[y] - 120, spr_life_support, 3, 20, 5, 15);
    self[ID] = instance_create(guy[x], guy[y], health_flash);
    of(self[ID])[flash_color] = colour;
    self[hp] += gain;
    if (self[hp] > 100) self[hp] = 100;
    self[stack] -= 1;
    self[quantities][scr_quantity_index(word)] -= 1;
}

using Stage = void (*)();

const Stage kStages[] = {
    HudStep_Heartbeat,          // 1
    HudStep_NoticeCountdown,    // 2
    HudStep_SaveClearing,       // 3
    HudStep_LifeSupport,        // 4
    HudStep_OverlayCounter,     // 5
    HudStep_ItemHoldRelease,    // 6
    HudStep_AmmunitionCap,      // 7
    HudStep_StressTest,         // 8
    HudStep_StackCounts,        // 9
    HudStep_Upkeep,             // 10
    HudStep_SpreadReloadShake,  // 11
    HudStep_UpgradesAndCueCards,  // 12
    HudStep_FirstSightOfVask,   // 13
    HudStep_RoomObjectives,     // 14
};

}  // namespace

HNL_EVENT(hnl_Object_hud_Step_0) {
    HudStep_TrustLoadedState();
    for (Stage stage : kStages) stage();
}

// Beats come in pairs: a long interval and a short one, a beat at the end of
// each. Only at low health does a beat sound, flash and shorten the long
// interval; the timer runs at every health.
void HudStep_Heartbeat() {
    self[heartbeat_counter] += 1;
    if (!(self[heartbeat_counter] > self[heartbeat_counter_maxes][self[heartbeat_stage]])) {
        self[healthbar_blend] = WHITE;
        return;
    }
    self[heartbeat_counter] = 0;
    self[heartbeat_stage] += 1;
    if (self[heartbeat_stage] >= array_length_1d(self[heartbeat_counter_maxes])) self[heartbeat_stage] = 0;
    if (!(self[hp] <= 45 && self[hp] > 0 && instance_exists(guy))) return;

    self[heartbeat_counter_maxes][0] = global[room_speed] * self[hp] / 45;
    if (self[heartbeat_counter_maxes][0] < Value(self[heartbeat_counter_maxes][1]) * 1.5)
        self[heartbeat_counter_maxes][0] = Value(self[heartbeat_counter_maxes][1]) * 1.5;
    if (self[hp] < 25) {
        if (self[heartbeat_stage] == 0) {
            self[healthbar_blend] = WHITE;
        } else if (self[heartbeat_stage] == 1) {
            self[healthbar_blend] = BEAT_TINT;
        }
    }
    if (audio_emitter_exists(self[hbeat_emitter])) {
        audio_emitter_gain(self[hbeat_emitter], 1 - self[hp] / 45);
        audio_play_sound_on(self[hbeat_emitter], snd_beat, false, 4);
    }
    self[ID] = instance_create(global[view_xview][0] + 96, global[view_yview][0] + 32, health_flash);
    of(self[ID])[image_alpha] = 1 - self[hp] * 0.8 / 45;
    of(self[ID])[flash_color] = RED;
    of(self[ID])[image_xscale] = 0.75 - self[hp] * 0.75 / 45;
    of(self[ID])[image_yscale] = 0.75 - self[hp] * 0.75 / 45;
    of(self[ID])[alpha_decrement] = 0.08;
}

void HudStep_NoticeCountdown() {
    if (self[draw_underwater_counter] > 0) self[draw_underwater_counter] -= 1;
    if (self[draw_ammo_maxed_counter] > 0) self[draw_ammo_maxed_counter] -= 1;
}

// P, L, M, Enter, Control, Alt and Shift held together remove the section
// "save" of the current save slot's file; the game goes on with what it
// holds. Only a save slot's own file is opened.
void HudStep_SaveClearing() {
    static const int chord[] = {80, 76, 77, 13, 17, 18, 16};
    for (int key : chord)
        if (!keyboard_check(key)) return;
    if (!instance_exists(persistent_control)) return;
    Value name = persistent_control[savename];
    if (!Hud_IsSaveSlotName(name)) return;
    ini_open(name + ".ini");
    if (ini_section_exists("save")) {
        ini_section_delete("save");
        script_execute(asset_get_index("scr_notification"), spr_item_caution, "CLEARING SAVE DATA",
                       "You could only have done this by button-mashing. You have brought this on yourself.");
    }
    ini_close();
}

// The red vial first; the green one sees the health the red one left.
void HudStep_LifeSupport() {
    if (!(self[swag_vars][13] == 1 && instance_exists(guy))) return;
    UseVialBelow("health_red", health_red_stack, 71, 45, RED);
    UseVialBelow("health_green", health_green_stack, 91, 15, GREEN);
}

void HudStep_OverlayCounter() {
    if (!Shown(cue_manager) && !Shown(swagger_manager) && !Shown(menu_manager) && !instance_exists(intro_manager)) {
        self[theyre_gone] += 1;
    } else {
        self[theyre_gone] = 0;
    }
}

void HudStep_ItemHoldRelease() {
    if (self[item_hold] == 0) {
        self[hold_counter] = 0;
    } else {
        self[hold_counter] += 1;
    }
    if (self[hold_counter] > 100) self[item_hold] = 0;
}

// Adding nothing, the gain only brings reserves above their cap down to it:
// in the 1st, 5th, 9th... step of every room.
void HudStep_AmmunitionCap() {
    if (mod(self[room_history], 4) == 0) scr_add_ammo(0);
}

}  // namespace hnl
