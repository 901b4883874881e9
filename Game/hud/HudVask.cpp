// The hud's thirteenth stage: the first time the player comes within 200
// pixels of vask with no wall between, the story scene starts: a slide show
// with the room's own slides, the area's sounds silenced and vask's music.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// The slides of each room's scene, first slide first; looked up by name, so
// a slide the game lacks shows nothing.
struct VaskScene {
    const Resource& room;
    const char* slides[4];  // the unused ones are null
};

const VaskScene kVaskScenes[] = {
    {room_open1, {"cue_vask1_1", "cue_vask1_2", "cue_vask1_3", "cue_vask1_4"}},
    {room_open2, {"cue_vask2_1", "cue_vask2_2"}},
    {room_open3, {"cue_vask3_1", "cue_vask3_2", "cue_vask3_3"}},
    {room_regen1, {"cue_vask4_1", "cue_vask4_2"}},
    {room_dark_down1, {"cue_vask5_1", "cue_vask5_2"}},
    {room_ice_up2, {"cue_vask6_1"}},
    {room_open7, {"cue_vask7_1", "cue_vask7_2", "cue_vask7_3"}},
    {room_vask, {"cue_vask2", "cue_vask3", "cue_vask4", "cue_vask5"}},
};

bool VaskInSight() {
    if (!(instance_exists(vask) && instance_exists(guy))) return false;
    if (!(point_distance(guy[x], guy[y], vask[x], vask[y]) < 200)) return false;
    if (collision_line(guy[x], guy[y], vask[x], vask[y], block, true, false) > 0.5) return false;
    return self[swag_vars][22] == 0;
}

void StopIfPlaying(const Value& sound) {
    if (audio_is_playing(sound)) audio_stop_sound(sound);
}

void WriteSlides() {
    for (const VaskScene& scene : kVaskScenes) {
        if (!(global[room] == scene.room)) continue;
        for (int k = 0; k < 4 && scene.slides[k] != nullptr; k++)
            of(self[ID])[sprites][k] = asset_get_index(scene.slides[k]);
        return;
    }
}

}  // namespace

void HudStep_FirstSightOfVask() {
    if (!VaskInSight()) return;
    self[swag_vars][22] = 1;
    self[ID] = instance_create(self[x], self[y], intro_manager);
    StopIfPlaying(self[swag_vars][23]);
    StopIfPlaying(self[swag_vars][41]);
    StopIfPlaying(self[swag_vars][40]);
    if (global[room] == room_vask) audio_stop_all();
    audio_play_sound(mus_vask2, 4, false);
    WriteSlides();
}

}  // namespace hnl
