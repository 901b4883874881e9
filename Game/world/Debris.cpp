// The rock pile that the pick digs away (ten counted strikes, one a swing)
// and the two debris pieces of the casing family: the fragments of broken
// terrain, whose step is the casing family's with a slower spin, a quicker
// fade and a higher crowd limit, and the boss's armour plates.
#include "Game/effects/Effects.h"
#include "Game/world/WorldProps.h"

namespace hnl {

namespace {

// A line from the arm to the point free of `ground`.
bool DebrisOpen(const Value& px, const Value& py, const Object& ground) {
    return collision_line(arm[x], arm[y], px, py, ground, true, true) == -4;
}

}  // namespace

HNL_EVENT(hnl_Object_rock_pile_Create_0) {
    self[hp] = 100;
    self[hp_max] = self[hp];
    self[meleeable] = 1;
    self[image_index] = 0;
    self[image_speed] = 0;
}

HNL_EVENT(hnl_Object_rock_pile_Step_0) {
    if (self[meleeable] < 1) self[meleeable] += 1;
    if (self[hp] < 0.05) instance_destroy();
}

// A pick strike counts from the swing's third frame on, once a swing, when
// one of five lines from the arm to the pile is free of blocks and one is
// free of jump-through tops.
HNL_EVENT(hnl_Object_rock_pile_Collision_76) {
    Value st = other[stab], sl = other[slash];
    Value stw = st > 0 ? floor(st) : ceil(st), slw = sl > 0 ? floor(sl) : ceil(sl);
    if (stw == 0 && slw == 0) return;
    const Value px[5] = {self[x], self[bbox_left], self[bbox_right], self[x], self[x]};
    const Value py[5] = {self[y], self[y], self[y], self[bbox_top], self[bbox_bottom]};
    bool openBlock = false, openTop = false;
    for (int k = 0; k < 5; k++) {
        if (DebrisOpen(px[k], py[k], block)) openBlock = true;
        if (DebrisOpen(px[k], py[k], block2_top)) openTop = true;
    }
    if (!openBlock || !openTop) return;
    if (hud[current_item] == "pick" && self[meleeable] == 1 && other[image_index] >= 3) {
        self[meleeable] = floor(other[image_index] - other[image_number] - 1);
        self[hp] -= 10;
    }
}

HNL_EVENT(hnl_Object_rock_pile_Draw_0) {
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[image_alpha]);
}

HNL_EVENT(hnl_Object_destructable_casing_Create_0) {
    event_inherited();
    self[image_index] = floor(random(self[image_number]));
    self[image_speed] = 0;
}

// A casing's step (every fragment runs its pass over the whole family,
// itself included) with a fifth of its spin and a fade and crowd limit of
// its own.
HNL_EVENT(hnl_Object_destructable_casing_Step_0) { Effects_CasingStep(0.2, 0.03, 31); }

HNL_EVENT(hnl_Object_roach_armor_pieces_Create_0) {
    event_inherited();
    self[image_index] = random(self[image_number]);
    self[image_speed] = 0;
}

}  // namespace hnl
