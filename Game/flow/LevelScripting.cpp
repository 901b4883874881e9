// Objects that rooms place to script single moments: the bird spitters of
// the last arena, the hovering story figure, the boss rooms' music and the
// progress points of the save rooms.
#include "Game/flow/FlowCalls.h"
#include "HNL_Names.h"

namespace hnl {

HNL_EVENT(hnl_Object_bird_spitter_Create_0) { self[go_forth_my_children] = 0; }

// Once the arena doors have opened, about three steps in ten make a bird,
// as long as fewer than 200 are alive.
HNL_EVENT(hnl_Object_bird_spitter_Step_0) {
    if (!(self[go_forth_my_children] == 1) || instance_number(rawbird) > 199) return;
    if (!(random(1) > 0.7)) return;
    hud[view_shake_long] = 15;
    self[ID] = instance_create(self[x], self[y], rawbird);
}

HNL_EVENT(hnl_Object_vask_Create_0) {
    self[move_distance] = 10;
    self[yst] = self[y];
    self[move_direction] = 90;
    self[speed] = 0.25;
    self[scale] = 1;
    self[scale_min] = 0.9;
    self[scale_max] = 1.1;
    self[scale_direction] = 1;
    self[scale_increment] = 0.0005;
    self[shoo] = 0;
    self[image_alpha] = 0.8;
    hud[swag_vars][22] = 0;
}

// Hovers 20 pixels up and down, breathes between 0.9 and 1.1 times its
// size, and once sent away fades out and leaves a vase behind.
HNL_EVENT(hnl_Object_vask_Step_0) {
    self[direction] = self[move_direction];
    if (self[y] < self[yst] - self[move_distance]) self[move_direction] = 270;
    if (self[y] > self[yst] + self[move_distance]) self[move_direction] = 90;
    self[scale] += self[scale_increment] * self[scale_direction];
    if (self[scale] > self[scale_max] || self[scale] < self[scale_min]) self[scale_direction] = -self[scale_direction];
    self[image_xscale] = self[scale];
    self[image_yscale] = self[image_xscale];
    if (self[shoo] == 1) {
        self[image_alpha] -= 0.07;
        if (self[image_alpha] < 0.05) {
            instance_create(self[x], self[y] + 35, vase_generic);
            instance_destroy();
        }
    }
}

// A boss room that still holds an enemy starts the area's boss music and
// shows the boss-battle splash in the middle of the view.
HNL_EVENT(hnl_Object_boss_music_Other_4) {
    if (!instance_exists(enemy_generic)) return;
    audio_play_sound(hud[swag_vars][41], 6, true);
    RunScriptNamed("scr_splashspr", global[view_xview][0] + global[view_wview][0] * 0.5,
                   global[view_yview][0] + global[view_hview][0] * 0.5, spr_boss_battle);
}

HNL_EVENT(hnl_Object_boss_music_Other_5) { audio_stop_sound(hud[swag_vars][41]); }

// Counts one progress point, except the first one after a load, which only
// clears the flag that the load set.
HNL_EVENT(hnl_Object_progress_point_Create_0) {
    if (hud[kill_progress_points] == 0)
        hud[swag_vars][36] += 1;
    else
        hud[kill_progress_points] = 0;
    instance_destroy();
}

}  // namespace hnl
