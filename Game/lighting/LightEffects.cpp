// The light sources that live as instances: the glow pulse they share,
// glow motes, the short-lived flashes, sun rays, doorway lights, the
// darkness pulse and the shaman's healing auras. None draws light itself;
// the light map reads their variables every step.
#include "HNL_Names.h"

namespace hnl {

// The glow pulse: `intensity` ramps between `intensity_min` and 1 over
// `transition_time` steps, holds for `pause_time` steps, and ramps back.
HNL_SCRIPT_BODY(scr_fade_mushroom) {
    if (self[index2] == 0 && self[index] < self[transition_time] && self[index] >= 0) {
        self[index] += 1;
        self[intensity] += (1 - self[intensity_min]) * self[intensity_direction] / self[transition_time];
    }
    if (self[index] < 1 && self[index2] < self[pause_time]) {
        if (self[index] == -1) self[index] = 0;
        self[index2] += 1;
    }
    if (self[index] > self[transition_time]) {
        self[index] = -1;
        self[intensity_direction] = -self[intensity_direction];
    }
    if (self[index2] > self[pause_time]) self[index2] = 0;
    if (self[intensity] < self[intensity_min]) self[intensity] = self[intensity_min];
    if (self[intensity] > 1) self[intensity] = 1;
    return nothing;
}

// ------------------------------------------------------------ glow motes

HNL_EVENT(hnl_Object_glow_particle_Create_0) {
    self[life] = random_range(50, 70);
    self[life_counter] = 0;
    self[opacity] = 1;
    self[direction] = random_range(87, 93);
    self[speed] = random_range(5, 6);
    self[color] = global[c_mushroom_green];
    self[intensity] = random_range(0.5, 1);
    self[intensity_min] = random_range(0.4, 0.75);
    self[intensity_direction] = 1;
    if (random(2) > 1) self[intensity_direction] = -1;
    self[transition_time] = random_range(0.3 * global[room_speed], 2 * global[room_speed]);
    self[pause_time] = random_range(0.25 * global[room_speed], 0.75 * global[room_speed]);
}

HNL_EVENT(hnl_Object_glow_particle_Step_0) {
    scr_fade_mushroom();
    self[life_counter] += 1;
    self[opacity] = 1 - self[life_counter] / self[life];
    if (self[life_counter] > self[life]) instance_destroy();
    if (!instance_exists(health_fountain)) return;
    // Red while the player stands in the fountain being healed; the colour
    // reaches every mote at once.
    bool healing = false;
    with (health_fountain) {
        if (place_meeting(self[x], self[y], guy) && hud[hp] < 100) healing = true;
    }
    glow_particle[color] = healing ? Value(global[c_mushroom_red]) : Value(global[c_mushroom_green]);
}

// ---------------------------------------------------------------- flashes

namespace {

// Every flash carries the same palette for its creator to pick from.
void FlashPalette(double colour, double fade) {
    self[flash_color] = colour;
    self[flash_yellow] = 9699319;
    self[flash_green] = 9699273;
    self[flash_red] = 12434943;
    self[flash_orange] = 3770623;
    self[flash_purple] = 16744649;
    self[image_alpha] = 1;
    self[alpha_decrement] = fade;
}

// A flash or an aura fades by its decrement and goes once it is fainter
// than one more step.
void Fade() {
    self[image_alpha] -= self[alpha_decrement];
    if (self[image_alpha] < self[alpha_decrement]) instance_destroy();
}

}  // namespace

HNL_EVENT(hnl_Object_muzzle_flash_Create_0) { FlashPalette(9699319, 0.15); }
HNL_EVENT(hnl_Object_muzzle_flash_Step_0) { Fade(); }
HNL_EVENT(hnl_Object_nade_flash_Create_0) {
    FlashPalette(9699319, 0.05);
    self[scale] = 1;
}
HNL_EVENT(hnl_Object_health_flash_Create_0) { FlashPalette(32768, 0.06); }
HNL_EVENT(hnl_Object_health_flash_Step_0) { Fade(); }
HNL_EVENT(hnl_Object_nade_bounce_flash_Create_0) { FlashPalette(9699319, 0.15); }
HNL_EVENT(hnl_Object_nade_bounce_flash_Step_0) { Fade(); }
HNL_EVENT(hnl_Object_shotgun_flash_Create_0) { FlashPalette(9699319, 0.075); }
HNL_EVENT(hnl_Object_shotgun_flash_Step_0) { Fade(); }
HNL_EVENT(hnl_Object_nade_flash_small_Create_0) {
    FlashPalette(9699319, 0.1);
    self[color] = foreground_lighting[color_smg];
}
HNL_EVENT(hnl_Object_nade_flash_small_Step_0) { Fade(); }

// --------------------------------------------------------------- sun rays

HNL_EVENT(hnl_Object_obj_sun_ray_Create_0) {
    self[image_angle] = 0;
    self[rspeed] = random_range(0.025, 0.1);
    self[rdirection] = sign(random_range(-1, 1));
    self[image_alpha] = random_range(0.1, 0.6);
    self[image_xscale] = random_range(0.5, 1.25);
    self[image_yscale] = self[image_xscale];
    self[x_original] = self[x];
    self[alpha_direction] = sign(random_range(-1, 1));
    self[alpha_speed] = random_range(0.005, 0.025);
}

// A ray drifts within 16 pixels of its place and its strength ramps by
// `alpha_speed` a step, turning at the bounds its creation drew from.
HNL_EVENT(hnl_Object_obj_sun_ray_Step_0) {
    if (!(abs(self[x] - self[x_original]) < 16)) self[rdirection] = -self[rdirection];
    self[x] += self[rspeed] * self[rdirection];
    if ((self[alpha_direction] > 0 && self[image_alpha] >= 0.6) ||
        (self[alpha_direction] < 0 && self[image_alpha] <= 0.1))
        self[alpha_direction] = -self[alpha_direction];
    self[image_alpha] += self[alpha_speed] * self[alpha_direction];
}

// ---------------------------------------------------------- doorway lights

// The cone turns to shine into the room from the edge it stands beyond, a
// later edge winning at a corner. It is kept at alpha 0.
HNL_EVENT(hnl_Object_obj_doorway_light_Create_0) {
    if (self[x] < 0) self[image_angle] = 0;
    if (self[x] > global[room_width]) self[image_angle] = 180;
    if (self[y] < 0) self[image_angle] = 270;
    if (self[y] > global[room_height]) self[image_angle] = 90;
    self[image_xscale] = 0.5;
    self[image_yscale] = 1.25;
    self[image_alpha] = 0;
}

HNL_EVENT(hnl_Object_obj_doorway_light_Step_0) {}

// ---------------------------------------------------------- darkness pulse

HNL_EVENT(hnl_Object_obj_darkness_pulse_Create_0) {
    Value relative = global[argument_relative];
    global[argument_relative] = 1;
    action_effect(ef_flare, 0, 0, 1, c_white, 1);
    global[argument_relative] = relative;
}

// ------------------------------------------------------------ buff glows

HNL_EVENT(hnl_Object_shawroach_buff_Create_0) {
    self[image_alpha] = 1;
    self[alpha_decrement] = 0.3;
}
HNL_EVENT(hnl_Object_shawroach_buff_Step_0) { Fade(); }
HNL_EVENT(hnl_Object_being_buffed_Create_0) {
    self[image_alpha] = 1;
    self[alpha_decrement] = 0.3;
}
HNL_EVENT(hnl_Object_being_buffed_Step_0) { Fade(); }

}  // namespace hnl
