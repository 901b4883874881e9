// The harness's fixture game, written only in the game-code interface: the
// hero fires a bullet with each press of the space bar while the global
// ammunition lasts; every shot scores ten, counts in the hero's shots and
// plays snd_shot. At the end of the game the hero writes what it has to the
// save area's "result.txt".
#include "HNL_Names.h"

namespace hnl {

// scr_fire(): one shot if there is ammunition; true when it fired.
HNL_SCRIPT_BODY(scr_fire) {
    if (global[ammo] <= 0) return false;
    global[ammo] -= 1;
    global[score] += 10;
    self[shots] += 1;
    instance_create(self[x] + 8, self[y] + 3, obj_bullet);
    audio_play_sound(snd_shot, 1, false);
    return true;
}

HNL_EVENT(hnl_Object_obj_hero_Create_0) {
    self[hp] = 3;
    self[shots] = 0;
    global[ammo] = 3;
    global[score] = 0;
}

HNL_EVENT(hnl_Object_obj_hero_Step_0) {
    if (keyboard_check_pressed(vk_space)) scr_fire();
}

HNL_EVENT(hnl_Object_obj_hero_Draw_0) { draw_sprite(spr_hero, 0, self[x], self[y]); }

HNL_EVENT(hnl_Object_obj_hero_Other_3) {
    Value file = file_text_open_write("result.txt");
    file_text_write_string(
        file, "score " + string(global[score]) + " ammo " + string(global[ammo]) + " shots " + string(self[shots]));
    file_text_close(file);
}

HNL_EVENT(hnl_Object_obj_bullet_Create_0) { self[hspeed] = 4; }

// Written, but no event of the game data runs it: the start-up report names
// it as surplus.
HNL_EVENT(hnl_Object_obj_hero_Alarm_0) { self[hp] -= 1; }

}  // namespace hnl
