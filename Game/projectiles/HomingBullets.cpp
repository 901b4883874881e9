// The energy bullets: never drawn by themselves (the particle and lighting
// controllers show them), some homing on a target, several changing their
// own speed through friction.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

namespace {

// Counts down to the (never reached) visibility the energy bullets share.
void CountDown(Var& variable) {
    self[variable] -= 1;
    if (self[variable] < 1) self[visible] = 0;
}

void PlainCreate() {
    event_inherited();
    self[image_angle] = self[direction];
    self[counter] = 2;
    self[friendly] = 1;
}

}  // namespace

HNL_EVENT(hnl_Object_bullet_smg_Create_0) {
    event_inherited();
    self[homing_gravity] = 6;
    self[homing_distance] = 400;
    self[homing_direction] = 80;
    self[image_angle] = self[direction];
    self[counter] = 1;
    self[friendly] = 1;
}
// Homes every step at a fixed speed.
HNL_EVENT(hnl_Object_bullet_smg_Step_0) {
    scr_homing();
    self[image_angle] = self[direction];
    self[speed] = 35;
    CountDown(counter);
}

HNL_EVENT(hnl_Object_bullet_laser_Create_0) { PlainCreate(); }
HNL_EVENT(hnl_Object_bullet_laser_Step_0) { CountDown(counter); }
HNL_EVENT(hnl_Object_bullet_laser_Draw_0) {}

// The tracker flies straight at 24 for ten steps, then homes.
HNL_EVENT(hnl_Object_bullet_tracker_Create_0) {
    event_inherited();
    self[homing_gravity] = 10;
    self[homing_distance] = 700;
    self[homing_direction] = 80;
    self[image_angle] = self[direction];
    self[homing_counter] = 1;
    self[friendly] = 1;
    self[counter] = 1;
    self[counter_increment] = 0.5;
}
HNL_EVENT(hnl_Object_bullet_tracker_Step_0) {
    self[counter] += self[counter_increment];
    if (self[homing_counter] < -8) scr_homing();
    self[image_angle] = self[direction];
    CountDown(homing_counter);
    if (self[speed] < 24 && self[homing_counter] < -4) {
        self[friction] = -5;
    } else {
        self[friction] = 0;
        self[speed] = 24;
    }
}
HNL_EVENT(hnl_Object_bullet_tracker_Draw_0) {}

// The hunter flies straight for homing_delay steps, then brakes to 20 and
// homes.
HNL_EVENT(hnl_Object_bullet_hunter_Create_0) {
    event_inherited();
    self[homing_gravity] = 2;
    self[homing_distance] = 600;
    self[homing_direction] = 120;
    self[homing_counter] = 1;
    self[image_angle] = self[direction];
    self[counter] = 1;
    self[counter_increment] = 0.5;
    self[friendly] = 1;
    self[homing_delay] = 6;
}
HNL_EVENT(hnl_Object_bullet_hunter_Step_0) {
    self[counter] += self[counter_increment];
    if (self[homing_counter] < 1 - self[homing_delay]) scr_homing();
    self[image_angle] = self[direction];
    CountDown(homing_counter);
    if (self[speed] > 20 && self[homing_counter] < 1 - self[homing_delay])
        self[friction] = 10;
    else
        self[friction] = 0;
}
HNL_EVENT(hnl_Object_bullet_hunter_Draw_0) {}

// The blue bullet crawls for seven steps, then speeds up to 65 or more.
HNL_EVENT(hnl_Object_bullet_blue_Create_0) { PlainCreate(); }
HNL_EVENT(hnl_Object_bullet_blue_Step_0) {
    self[image_angle] = self[direction];
    CountDown(counter);
    self[friction] = (self[speed] < 65 && self[counter] < -5) ? -10 : 0;
}
HNL_EVENT(hnl_Object_bullet_blue_Draw_0) {}

// A fragment brakes to 35 or less and flies on.
HNL_EVENT(hnl_Object_bullet_fragment_Create_0) { PlainCreate(); }
HNL_EVENT(hnl_Object_bullet_fragment_Step_0) {
    self[image_angle] = self[direction];
    CountDown(counter);
    self[friction] = (self[speed] > 35) ? 10 : 0;
}
HNL_EVENT(hnl_Object_bullet_fragment_Draw_0) {}

}  // namespace hnl
