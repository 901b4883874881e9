// The hatchling bot: hatched by a generator, it homes on the player along
// paths on its own grid, faster near him, circles on when no path is found,
// leaves a fading after-image every step, is unharmed by spikes and always
// bursts into bot pieces. It owns one path at a time, replaced at each
// re-path.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Enemy_Planning.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

void Chase() {
    Value d = point_distance(self[x], self[y], guy[x], guy[y]);
    self[myspeed] = d < 275 ? self[myspeed_original] * 1.75 : Value(self[myspeed_original]);
    if (!(random(10) > 2)) return;
    path_end();
    Enemy_MakePath();
    if (mp_grid_path(self[mygrid], self[mypath], self[x], self[y], guy[x], guy[y], true)) {
        path_start(self[mypath], self[myspeed], 0, true);
    } else {
        self[speed] = self[myspeed] * 1.75;
        self[direction] = self[direction] + 10;
    }
}

}  // namespace

HNL_EVENT(hnl_Object_bot_Create_0) {
    event_inherited();
    self[pieces_obj] = bot_pieces;
    self[blood_color] = "black";
    self[melee_multiplier] = 3;
    self[mass] = 0.5;
    self[fakedirection] = random(360);
    Enemy_StartAtRest(10, 8);
    self[hp] = 10;
    self[hp_max] = self[hp];
    self[can_raw] = 50;
    scr_initialize_motion_planning();
    self[myspeed] = 4 + random(2);
    self[myspeed_original] = self[myspeed];
    self[counter] = 0;
    self[myName] = "Hatchling";
    self[hp_bar_xscaler] = 0.3;
}

HNL_EVENT(hnl_Object_bot_Step_0) {
    event_inherited();
    Value d = mod(self[direction], 360);
    self[image_yscale] = (d < 90 || d > 270) ? 1 : -1;
    self[image_angle] = self[direction];
    Value trail = instance_create(self[x], self[y], bot_trail);
    with(of(trail)) {
        self[originid] = instance_place(self[x], self[y], bot);
        // Under overlapping bots the trail may copy another one; with none
        // under it, it keeps its own first frame.
        if (Gol_IsLive(self[originid])) {
            self[image_index] = of(self[originid])[image_index];
            self[image_angle] = of(self[originid])[image_angle];
            self[image_xscale] = of(self[originid])[image_xscale];
            self[image_yscale] = of(self[originid])[image_yscale];
        }
        self[image_alpha] = 0.3;
        self[visible] = 1;
    }
    if (Gol_GuyExists()) Chase();
}

HNL_EVENT(hnl_Object_bot_Step_2) {
    if (!Gol_GuyExists()) return;
    Gol_ResearchHover();
    if (self[die_normal] == 1) {
        scr_die_splosion(bot_pieces);
        return;
    }
    if (self[lose_head] == 1) {
        self[lose_head] = -1;
        if (self[hp] < 0.05) self[die_headless] = 1;
    }
    if (self[die_headless] == 1 || self[die_splosion] == 1) scr_die_splosion(bot_pieces);
}

// Spikes do not hurt a bot: this takes the place of the parent's spike hit.
HNL_EVENT(hnl_Object_bot_Collision_277) {}

HNL_EVENT(hnl_Object_bot_trail_Step_0) {
    self[image_alpha] -= 0.02;
    if (self[image_alpha] < 0.1) instance_destroy();
}

}  // namespace hnl
