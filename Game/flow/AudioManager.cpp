// The positional audio manager. The listener stays at the origin; a sound
// from room position (x, y) is played at (mister_dj.x - x, y - mister_dj.y),
// and mister_dj follows the player, so the falloff sees the distance from
// the player. It also keeps the area music going or quiet, plays the torch
// crackle and the access units' hum from the nearest source, and keeps a
// random colour for the light map.
#include "Game/flow/FlowCalls.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

bool RoomWithoutAreaMusic() {
    static const char* const quiet[] = {"rm_txt",     "menu",        "rm_tutorial", "room_vask",      "rm_end",
                                        "room_open4", "room_regen1", "room_open5",  "room_dark_down1"};
    std::string name = room_get_name(global[room]).ToText();
    for (const char* room_name : quiet)
        if (name == room_name) return true;
    return false;
}

bool InTitleRoom() { return room_get_name(global[room]).ToText() == "menu"; }

void NewHue() {
    self[hue] = make_color_hsv(random(250), 240, 186);
    self[hue_counter] = 0;
    self[hue_counter_max] = random_range(2, 8);
}

void FreeEmitters() {
    if (audio_emitter_exists(self[em_torch])) audio_emitter_free(self[em_torch]);
    if (audio_emitter_exists(self[em_mem])) audio_emitter_free(self[em_mem]);
}

void AreaMusic() {
    Value area = hud[swag_vars][23];
    Value boss = hud[swag_vars][41];
    if (audio_is_playing(boss) && audio_is_playing(area)) audio_stop_sound(area);
    if (RoomWithoutAreaMusic() || audio_is_playing(boss) || instance_exists(boss_music)) {
        if (audio_is_playing(area)) audio_stop_sound(area);
    } else if (!audio_is_playing(area)) {
        audio_play_sound(area, 6, true);
    }
}

void TorchCrackle() {
    self[is_a_torch] = 0;
    for (self[i] = 0; self[i] < instance_number(torch); self[i] += 1) {
        self[ID] = instance_find(torch, self[i]);
        if (of(self[ID])[lit] == 1) {
            self[is_a_torch] = 1;
            break;
        }
    }
    bool holding = hud[current_item] == Value("torch");
    if (self[is_a_torch] == 1 && !holding && !InTitleRoom()) {
        self[ID2] = instance_nearest(self[x], self[y], torch);
        if (of(self[ID2])[lit] == 0) self[ID2] = self[ID];
        audio_emitter_position(self[em_torch], self[x] - of(self[ID2])[x], of(self[ID2])[y] - self[y], 0);
        audio_emitter_falloff(self[em_torch], global[movement_falloff_ref], global[movement_falloff_dist], 1);
        if (!audio_is_playing(snd_torch)) audio_play_sound_on(self[em_torch], snd_torch, true, 4);
    } else if (holding) {
        if (!audio_is_playing(snd_torch))
            audio_play_sound_at(snd_torch, 0, 0, 0, global[movement_falloff_ref], global[movement_falloff_dist], 1,
                                false, 4);
    } else if (audio_is_playing(snd_torch)) {
        audio_stop_sound(snd_torch);
    }
}

void AccessUnitHum() {
    bool holding = hud[current_item] == Value("memory");
    if ((instance_exists(memory) || instance_exists(memslot_full)) && !holding && !InTitleRoom()) {
        self[ID] = instance_exists(memory) ? instance_nearest(self[x], self[y], memory)
                                           : instance_nearest(self[x], self[y], memslot_full);
        audio_emitter_position(self[em_mem], self[x] - of(self[ID])[x], of(self[ID])[y] - self[y], 0);
        audio_emitter_falloff(self[em_mem], global[movement_falloff_ref], global[movement_falloff_dist], 1);
        if (!audio_is_playing(snd_memslot_idle)) audio_play_sound_on(self[em_mem], snd_memslot_idle, true, 4);
    } else if (holding) {
        if (!audio_is_playing(snd_memslot_idle))
            audio_play_sound_at(snd_memslot_idle, 0, 0, 0, global[movement_falloff_ref], global[movement_falloff_dist],
                                1, false, 4);
    } else if (audio_is_playing(snd_memslot_idle)) {
        audio_stop_sound(snd_memslot_idle);
    }
}

}  // namespace

HNL_EVENT(hnl_Object_mister_dj_Create_0) {
    global[weapon_falloff_ref] = 350;
    global[weapon_falloff_dist] = 800;
    global[splosion_falloff_ref] = 650;
    global[splosion_falloff_dist] = 1100;
    global[movement_falloff_dist] = 800;
    global[movement_falloff_ref] = 200;
    global[voice_falloff_ref] = 500;
    global[voice_falloff_dist] = 800;
    audio_listener_orientation(0, 0, -1000, 0, -1, 0);
    self[em_torch] = audio_emitter_create();
    NewHue();
}

HNL_EVENT(hnl_Object_mister_dj_Step_0) {
    self[hue_counter] += 1;
    if (self[hue_counter] > self[hue_counter_max]) NewHue();
    AreaMusic();
    if (instance_exists(guy)) {
        self[x] = guy[x];
        self[y] = guy[y];
    }
    TorchCrackle();
    AccessUnitHum();
}

// Every room has emitters of its own, so no positional loop carries over.
// The emitter made at creation is freed here rather than left behind.
HNL_EVENT(hnl_Object_mister_dj_Other_4) {
    FreeEmitters();
    self[em_torch] = audio_emitter_create();
    self[em_mem] = audio_emitter_create();
}

HNL_EVENT(hnl_Object_mister_dj_Other_5) { FreeEmitters(); }
HNL_EVENT(hnl_Object_mister_dj_Other_3) { FreeEmitters(); }

// A random droplet or swimming splash for the calling instance, placed
// relative to the player. Any other kind plays nothing.
HNL_SCRIPT_BODY(scr_play_water) {
    self[type] = argument(0);
    self[probability] = argument(1);
    if (random(1) > self[probability]) return 0;
    std::string kind = string(self[type]).ToText();
    bool droplet = kind == "droplet";
    if (!droplet && kind != "swim") return 0;
    self[index] = random(4);
    Value draw = self[index];
    if (draw > 3)
        self[sound] = droplet ? snd_droplet4 : snd_swim4;
    else if (draw > 2)
        self[sound] = droplet ? snd_droplet3 : snd_swim3;
    else if (draw > 1)
        self[sound] = droplet ? snd_droplet2 : snd_swim2;
    else
        self[sound] = droplet ? snd_droplet1 : snd_swim1;
    audio_play_sound_at(self[sound], mister_dj[x] - self[x], self[y] - mister_dj[y], 0, global[movement_falloff_ref],
                        global[movement_falloff_dist], 1, false, 4);
    return 0;
}

}  // namespace hnl
