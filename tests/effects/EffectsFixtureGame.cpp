// The effects fixture's own objects: the hud, the light map and the water
// body, as far as the particle, decal and gore objects read them.
#include "HNL_Names.h"

namespace hnl {

HNL_EVENT(hnl_Test_hud_Create) {
    self[string_vars][0] = "Somewhere";
    self[area_name_water] = "Wet Work";
    self[hp] = 100;
    for (int n = 0; n < 17; n++) self[swag_vars][n] = 0;
    self[current_item] = "pistol";
    global[weapon_falloff_ref] = 350;
    global[weapon_falloff_dist] = 800;
    global[movement_falloff_ref] = 200;
    global[movement_falloff_dist] = 800;
}

HNL_EVENT(hnl_Test_lighting_Create) {
    self[draw_blood] = 1;
    self[regen_surfaces] = 0;
    self[color_smg] = 16729217;
    self[color_tracker] = 16721663;
    self[color_hunter] = 8256808;
    self[color_gas] = 16622376;
    self[color_laser] = 16668384;
    self[color_rail] = 11383294;
    const Var* const slots[] = {&t0, &t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9, &t10, &t11, &t12};
    for (const Var* slot : slots) self[*slot] = -1;
}

HNL_EVENT(hnl_Test_water_Create) {
    self[red_alpha] = 0;
    self[green_alpha] = 0;
    self[black_alpha] = 0;
    self[alpha_increment] = 0.01;
}

}  // namespace hnl
