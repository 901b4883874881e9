// The room's decal store: the kept stains (surf_blood), the blood in the
// air this step (surf_blood_temp), the profile of the room's solids
// (surf_blocks) and its inverse, each a surface the size of the room lying
// over it at the origin.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

const Var* const WORKING[] = {&surf_blood_temp, &surf_blocks, &surf_blocks_inverse};

Value RoomSurface() { return surface_create(global[room_width], global[room_height]); }

bool Exists(const Var& surface) { return self[surface] != -1 && surface_exists(self[surface]); }

void FreeSurface(const Var& surface) {
    if (Exists(surface)) surface_free(self[surface]);
    self[surface] = -1;
}

// A surface the device refuses is reported once; the end step tries again
// once a second, and nothing is drawn into it meanwhile.
void CheckMade() {
    bool made = true;
    for (const Var* surface : {&surf_blood, &surf_blood_temp, &surf_blocks, &surf_blocks_inverse}) {
        if (!Exists(*surface)) {
            self[*surface] = -1;
            made = false;
        }
    }
    if (made) {
        self[surf_retry] = 0;
        return;
    }
    self[surf_retry] = global[room_speed];
    if (self[surf_reported] == 0)
        show_debug_message("blood_and_rubble: no surface of " + string(global[room_width]) + " x " +
                           string(global[room_height]) + " can be made; stains are not drawn");
    self[surf_reported] = 1;
}

void ClearTarget(const Var& surface) {
    if (!Exists(surface)) return;
    surface_set_target(self[surface]);
    draw_clear_alpha(0, 0);
    surface_reset_target();
}

// The solid profile and its inverse: opaque white wherever no solid is.
void MaskBuild() {
    ClearTarget(surf_blocks);
    scr_solid_profile_add(self[surf_blocks]);
    if (!Exists(surf_blocks_inverse)) return;
    surface_set_target(self[surf_blocks_inverse]);
    draw_set_colour(c_white);
    draw_set_alpha(1);
    draw_rectangle(0, 0, global[room_width], global[room_height], false);
    draw_set_blend_mode(bm_subtract);
    if (Exists(surf_blocks)) draw_surface(self[surf_blocks], 0, 0);
    draw_set_blend_mode(bm_normal);
    surface_reset_target();
}

void MakeWorking() {
    for (const Var* surface : WORKING) self[*surface] = RoomSurface();
}

void MakeAll() {
    self[surf_blood] = RoomSurface();
    self[staap] = 1;
    MakeWorking();
    self[depth] = 10;
    ClearTarget(surf_blood);
    MaskBuild();
    CheckMade();
}

void DrawUnderView(const Var& surface) {
    if (!Exists(surface)) return;
    Value vx = global[view_xview][0], vy = global[view_yview][0];
    draw_surface_part_ext(self[surface], vx, vy, global[view_wview][0], global[view_hview][0], vx, vy, 1, 1,
                          c_white, 1);
}

}  // namespace

HNL_EVENT(hnl_Object_blood_and_rubble_Create_0) {
    self[regenerated] = 0;
    self[counter] = 0;
    self[index1] = 5;
    self[index2] = 6;
    self[surf_reported] = 0;
    self[surf_retry] = 0;
    MakeAll();
}

// The blood in the air: every drop not lying on a wall, three times over
// with additive blending.
HNL_EVENT(hnl_Object_blood_and_rubble_Step_0) {
    self[counter] += 1;
    if (!(Exists(surf_blood_temp) && foreground_lighting[draw_blood] != 0)) return;
    surface_set_target(self[surf_blood_temp]);
    draw_clear_alpha(0, 0);
    draw_set_blend_mode(bm_add);
    self[i] = 0;
    while (self[i] < instance_number(blood_particle)) {
        self[ID] = instance_find(blood_particle, self[i]);
        Target drop = of(self[ID]);
        if (collision_rectangle(drop[bbox_left], drop[bbox_top], drop[bbox_right], drop[bbox_bottom], block, true,
                                true) < 0) {
            const double times = Effects_Whole(3 + random(1));
            for (double k = 0; k < times; k++)
                draw_sprite_ext(drop[sprite_index], drop[image_index], drop[x], drop[y], drop[image_xscale],
                                drop[image_yscale], drop[image_angle], drop[image_blend], drop[image_alpha]);
        }
        self[i] += 1;
    }
    draw_set_blend_mode(bm_normal);
    surface_reset_target();
}

// A lost surface (a device reset, a save) or a requested regeneration
// rebuilds all four; the stains are lost.
HNL_EVENT(hnl_Object_blood_and_rubble_Step_2) {
    const bool regen = foreground_lighting[regen_surfaces] > 0 && self[regenerated] == 0;
    if (!(!Exists(surf_blood_temp) || !Exists(surf_blood) || !Exists(surf_blocks) || regen)) return;
    if (self[surf_retry] > 0 && !regen) {
        self[surf_retry] -= 1;
        if (self[surf_retry] > 0) return;
    }
    if (foreground_lighting[regen_surfaces] > 0) {
        self[regenerated] = 1;
        foreground_lighting[regen_surfaces] -= 1;
    }
    // A stain surface lost under us may already carry another owner's
    // number: its slot is forgotten, and only what still is ours is freed.
    Effects_ForgetStored(self[surf_blood]);
    for (const Var* surface : {&surf_blood, &surf_blood_temp, &surf_blocks, &surf_blocks_inverse}) FreeSurface(*surface);
    MakeAll();
}

HNL_EVENT(hnl_Object_blood_and_rubble_Other_4) {
    self[counter] = 0;
    self[index1] = 5;
    self[index2] = 6;
    if (foreground_lighting[regen_surfaces] > 0) self[regenerated] = 0;
    if (self[staap] == 0) {
        MakeWorking();
        self[depth] = 10;
        MaskBuild();
        CheckMade();
    }
}

// Leaving the room: the working surfaces go; the stains stay with a kept
// room (recorded in the store) and go with a room that is not kept.
HNL_EVENT(hnl_Object_blood_and_rubble_Other_5) {
    for (const Var* surface : WORKING) FreeSurface(*surface);
    if (Exists(surf_blood)) {
        if (!global[room_persistent]) {
            Effects_ForgetStored(self[surf_blood]);
            FreeSurface(surf_blood);
        } else if (!scr_surface_held(self[surf_blood])) {
            scr_surface_store(self[surf_blood]);
        }
    }
    self[staap] = 0;
}

HNL_EVENT(hnl_Object_blood_and_rubble_Other_3) {
    for (const Var* surface : WORKING) FreeSurface(*surface);
    if (Exists(surf_blood)) Effects_ForgetStored(self[surf_blood]);
    FreeSurface(surf_blood);
}

HNL_EVENT(hnl_Object_blood_and_rubble_Draw_0) {
    if (foreground_lighting[draw_blood] == 0) return;
    draw_set_blend_mode_ext(self[index1], self[index2]);
    DrawUnderView(surf_blood);
    DrawUnderView(surf_blood_temp);
    draw_set_blend_mode(bm_normal);
}

}  // namespace hnl
