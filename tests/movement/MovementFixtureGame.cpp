// The movement fixture's own actors, written in the game-code interface: a
// player that runs the physics in its Step and the movement keys in its End
// Step, an enemy that runs its virtual keys and the physics in its Step, and
// the controller that sets the blood colours the water draws.
#include "HNL_Names.h"

namespace hnl {

static constexpr int KEY_W = 87, KEY_A = 65, KEY_S = 83, KEY_D = 68;

// The physics state every walking actor starts with.
static void ActorCreate() {
    self[hsp] = 0;
    self[vsp] = 0;
    self[grav] = 0;
    self[gfric] = 0;
    self[gfric_max] = 2;
    self[wfric] = 0;
    self[standing_2way] = 0;
    self[floating_2way] = 0;
}

HNL_EVENT(hnl_Test_guy_Create) {
    ActorCreate();
    self[mass] = 1;
    self[mass_original] = 1;
    self[in_water] = 0;
    self[in_water_delay] = 10;
    self[in_water_counter] = 0;
    self[slide_left] = 0;
    self[slide_right] = 0;
    self[crawling] = 0;
    self[rolling] = 0;
    self[redirect_counter] = 0;
    self[hold] = 0;
    self[myPress_w] = 0;
    self[myPress_a] = 0;
    self[myPress_d] = 0;
    self[myPress_s] = 0;
}

HNL_EVENT(hnl_Test_guy_Step) { scr_basic_physics(); }

HNL_EVENT(hnl_Test_guy_EndStep) {
    if (keyboard_check(KEY_W)) scr_keyboard_w();
    if (keyboard_check(KEY_A)) scr_keyboard_a();
    if (keyboard_check(KEY_D)) scr_keyboard_d();
    if (keyboard_check(KEY_S)) scr_keyboard_s();
}

HNL_EVENT(hnl_Test_roach_Create) {
    ActorCreate();
    self[mass] = 1;
    self[mass_original] = 0.99;
    self[keyboard_left] = 0;
    self[keyboard_right] = 0;
    self[keyboard_up] = 0;
    self[jump_speed] = 25;
    self[max_speed] = 5;
}

HNL_EVENT(hnl_Test_roach_Step) {
    scr_keyboard_handler();
    scr_basic_physics();
}

HNL_EVENT(hnl_Test_particle_controller_Create) {
    global[c_blood_red2] = 128;
    global[c_blood_green2] = 32768;
    global[c_blood_black2] = 0;
}

}  // namespace hnl
