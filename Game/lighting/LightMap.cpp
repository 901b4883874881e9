// The light-map object: its defaults, and the life of its surface and its
// motion-planning grid from room to room.
#include "HNL_Names.h"

namespace hnl {

namespace {
constexpr int STORED_SURFACES = 13;

Ref StoredSurface(int slot) {
    static const Var* const SLOTS[STORED_SURFACES] = {&t0, &t1, &t2, &t3, &t4,  &t5, &t6,
                                                      &t7, &t8, &t9, &t10, &t11, &t12};
    return self[*SLOTS[slot]];
}

// Makes the room-sized map; a room larger than the device's largest texture
// gets no map (the id stays -1) and the pass draws nothing in it.
Value MakeMap() { return surface_create(global[room_width], global[room_height]); }

// Frees the grid once; the id is set to -1 so that a later grid that reuses
// the number is never destroyed by mistake.
void FreeGrid() {
    if (self[mygrid] > -1) mp_grid_destroy(self[mygrid]);
    self[mygrid] = -1;
}
}  // namespace

HNL_EVENT(hnl_Object_foreground_lighting_Create_0) {
    instance_create(self[x], self[y], background_lighting);
    instance_create(self[x], self[y], background_drawer);
    self[regen_surfaces] = 0;
    self[mygrid] = -1;
    self[mypath] = -1;
    self[show_waypoints] = 0;
    self[grading] = "normal";
    self[draw_surfaces] = 1;
    self[draw_blood] = 1;
    self[industrial_lights_on] = 1;
    self[foreground_darkness] = -1;
    self[depth] = -99;
    self[guyglowx] = 0;
    self[guyglowy] = 0;
    self[color_lantern] = 9824511;
    self[color_torch] = 2988797;
    self[color_red] = 3233279;
    self[color_flashlight] = 3974143;
    self[color_sun_ray] = 9824511;
    self[color_smg] = 16729217;
    self[color_gas] = 16622376;
    self[color_laser] = 16668384;
    self[color_rail] = 11383294;
    self[color_tracker] = 16721663;
    self[color_hunter] = 8256808;
    self[index1] = 9;
    self[index2] = 1;
    for (int slot = 0; slot < STORED_SURFACES; slot++) StoredSurface(slot) = -1;
}

// Room start: the blood store, the map and the grid of the room's walls with
// its doors and breakable blocks opened again.
HNL_EVENT(hnl_Object_foreground_lighting_Other_4) {
    if (!instance_exists(blood_and_rubble)) instance_create(self[x], self[y], blood_and_rubble);
    // A map left by a room whose end never ran is freed before the new one.
    if (surface_exists(self[foreground_darkness])) surface_free(self[foreground_darkness]);
    self[foreground_darkness] = MakeMap();
    FreeGrid();
    self[mygrid] = mp_grid_create(0, 0, global[room_width] / 32, global[room_height] / 32, 32, 32);
    mp_grid_add_instances(self[mygrid], block, 1);
    for (const Object* doorway : {&door_haven, &door_low, &door}) {
        self[i] = 0;
        while (self[i] < instance_number(*doorway)) {
            self[ID] = instance_find(*doorway, self[i]);
            mp_grid_clear_rectangle(self[mygrid], of(self[ID])[x], of(self[ID])[y], of(self[ID])[x] + 64,
                                    of(self[ID])[y] + 128);
            self[i] += 1;
        }
    }
    self[i] = 0;
    while (self[i] < instance_number(block_destructable)) {
        self[ID] = instance_find(block_destructable, self[i]);
        mp_grid_clear_rectangle(self[mygrid], of(self[ID])[x], of(self[ID])[y], of(self[ID])[x] + 64,
                                of(self[ID])[y] + 64);
        self[i] += 1;
    }
    if (global[room] == room_save || global[room] == room_savex || global[room] == room_save3)
        self[industrial_lights_on] = 0;
}

// End step: a map that was lost (or never made, or freed) is made again,
// cleared to black; the next step paints it.
HNL_EVENT(hnl_Object_foreground_lighting_Step_2) {
    if (self[foreground_darkness] != -1 && surface_exists(self[foreground_darkness])) return;
    self[foreground_darkness] = MakeMap();
    if (!surface_exists(self[foreground_darkness])) return;
    surface_set_target(self[foreground_darkness]);
    draw_clear_alpha(0, 0);
    surface_reset_target();
}

HNL_EVENT(hnl_Object_foreground_lighting_Other_5) {
    // Only a map this object still holds is freed; the id is then forgotten,
    // so a surface made later under the same number is left alone.
    if (self[foreground_darkness] != -1) surface_free(self[foreground_darkness]);
    self[foreground_darkness] = -1;
    if (global[room] == menu) self[industrial_lights_on] = 0;
    FreeGrid();
}

HNL_EVENT(hnl_Object_foreground_lighting_Other_3) {
    if (self[foreground_darkness] != -1 && surface_exists(self[foreground_darkness]))
        surface_free(self[foreground_darkness]);
    self[foreground_darkness] = -1;
    for (int slot = 0; slot < STORED_SURFACES; slot++) {
        Value stored = StoredSurface(slot);
        if (stored != -1 && surface_exists(stored)) surface_free(stored);
        StoredSurface(slot) = -1;
    }
    FreeGrid();
}

}  // namespace hnl
