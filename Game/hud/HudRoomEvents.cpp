// The hud's room and game events: a room's start resets the counters of the
// visit, leaves a visit marker, sets up the bleeder hunt and, at an area's
// entrance, takes over the area's title and sounds; a room's end stops the
// sounds that belong to it; the game's start plays the menu music; the
// game's end frees the heartbeat's emitter.
#include "HNL_Names.h"

namespace hnl {
namespace {

// An area's entrance and the hud's four variables of that area: its title,
// music, chime and boss music.
struct AreaEntrance {
    const Resource& room;
    Var& name;
    Var& music;
    Var& chime;
    Var& boss;
};

const AreaEntrance kAreaEntrances[] = {
    {rm_down_tutorial, area_name_tutorial, area_music_tutorial, area_chime_tutorial, area_boss_tutorial},
    {room_down_swamp, area_name_swamp, area_music_swamp, area_chime_swamp, area_boss_swamp},
    {room_water1, area_name_water, area_music_water, area_chime_water, area_boss_water},
    {room_jungle1_1, area_name_jungle, area_music_jungle, area_chime_jungle, area_boss_jungle},
    {room_regen2, area_name_regen, area_music_regen, area_chime_regen, area_boss_regen},
    {room_dark_down2, area_name_dark, area_music_dark, area_chime_dark, area_boss_dark},
    {room_open6, area_name_ice, area_music_ice, area_chime_ice, area_boss_ice},
    {room_final_down1, area_name_final, area_music_final, area_chime_final, area_boss_final},
};

bool InRoom(const Resource& which) { return global[room] == which; }

void StopIfPlaying(const Value& sound) {
    if (audio_is_playing(sound)) audio_stop_sound(sound);
}

void EnterArea(const AreaEntrance& area) {
    self[area_first] = 1;
    StopIfPlaying(self[swag_vars][23]);
    self[string_vars][0] = self[area.name];
    self[swag_vars][23] = self[area.music];
    self[swag_vars][40] = self[area.chime];
    self[swag_vars][41] = self[area.boss];
}

}  // namespace

HNL_EVENT(hnl_Object_hud_Other_4) {
    self[room_history] = 0;
    if (!InRoom(rm_tutorial)) self[seen_objectives] = 0;
    self[area_alpha] = 0;
    instance_create(self[x], self[y], visit_counter);
    if (InRoom(room_open1) || InRoom(room_open2) || InRoom(room_open3)) audio_play_sound(snd_outside, 4, false);
    if (InRoom(room85_save)) self[remaining_bleeders] = 1;
    if (InRoom(room86_save)) {
        self[remaining_bleeders] = 4;
        self[bleedroom1_clear] = 0;
        self[bleedroom2_clear] = 0;
        self[bleedroom3_clear] = 0;
        self[bleedroom4_clear] = 0;
    }
    for (const AreaEntrance& area : kAreaEntrances) {
        if (InRoom(area.room)) {
            EnterArea(area);
            break;
        }
    }
    if (InRoom(room_open4)) {
        audio_stop_sound(mus_jungle_dungeon);
        audio_stop_sound(mus_hatchling_dungeon);
    }
    if (instance_exists(save_fountain)) audio_stop_sound(mus_vask2);
}

// The room being left is still the current room.
HNL_EVENT(hnl_Object_hud_Other_5) {
    self[area_first] = 0;
    StopIfPlaying(mus_vask2);
    StopIfPlaying(self[swag_vars][41]);
    StopIfPlaying(snd_boss);
    if (InRoom(menu)) audio_stop_sound(mus_menu);
    StopIfPlaying(mus_boss_death);
}

HNL_EVENT(hnl_Object_hud_Other_2) {
    audio_stop_all();
    audio_play_sound(mus_menu, 6, false);
}

// The id is cleared once freed, so the hud's Destroy that follows a game
// end never frees it a second time (a later emitter may have its number).
HNL_EVENT(hnl_Object_hud_Other_3) {
    if (audio_emitter_exists(self[hbeat_emitter])) audio_emitter_free(self[hbeat_emitter]);
    self[hbeat_emitter] = -1;
}

}  // namespace hnl
