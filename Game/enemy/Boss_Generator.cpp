// The generator: an invisible, motionless enemy that holds a shield until no
// bull hunchback has been alive for five seconds, then opens for two seconds
// and sends a wave of bulls below itself (more as its health falls). It
// bursts into black blood in its End Step, whether or not a guy exists.
#include "Game/enemy/Enemy_Create.h"
#include "HNL_Names.h"

namespace hnl {

// Runs the boss as a two-state machine kept in state, with counter timing the closed phase and
// generate_counter the open one. Create starts it closed; Step moves it between shield and
// generate and sets cant_touch_this to match, which both collision events read before they spill
// blood. Damage ends up as low hp or a die_ flag, and the End Step turns either into the burst and
// the removal of the instance.
HNL_EVENT(hnl_Object_boss_gen_Create_0) {
    event_inherited();
    self[myName] = "Generator";
    self[hp_bar_xscaler] = 2;
    self[blood_color] = "black";
    self[melee_multiplier] = 1;
    self[fakedirection] = random(360);
    Enemy_StartAtRest(10, 8);
    self[desired_direction] = 0;
    self[image_index] = floor(random(self[image_number]));
    self[hp] = 1650;
    self[hp_max] = self[hp];
    self[raw] = 0;
    self[can_raw] = 50;
    self[counter] = 0;
    self[generate_counter] = 0;
    self[generate_counter_max] = 2 * global[room_speed];
    self[cant_touch_this] = 1;
    self[state] = "shield";
    self[myColor] = c_white;
}

HNL_EVENT(hnl_Object_boss_gen_Step_0) {
    // A living bull pauses this count but does not reset it; a finished wave sets it back to 0.
    if (!instance_exists(bhunchback)) self[counter] += 1;
    if (string(self[state]) == "shield") {
        self[cant_touch_this] = 1;
        self[myColor] = 255;
        // At a room speed of 30 the shield opens when counter reaches 151. There is no return
        // here, so the open phase begins in the same step and generate_counter goes from 60 to 59
        // at once.
        if (self[counter] > 5 * global[room_speed]) {
            self[state] = "generate";
            self[generate_counter] = self[generate_counter_max];
        }
    }
    if (string(self[state]) != "generate") return;
    self[cant_touch_this] = 0;
    self[myColor] = 8388736;
    if (self[generate_counter] > 0) self[generate_counter] -= 1;
    if (!(self[generate_counter] < 1)) return;
    instance_create(self[x], self[y] + 320, bhunchback);
    // The health tests add to the first bull: at 800 of 1650 hp two appear, at 400 three.
    if (self[hp] < 0.5 * self[hp_max]) instance_create(self[x] - 20, self[y] + 320, bhunchback);
    if (self[hp] < 0.25 * self[hp_max]) instance_create(self[x], self[y] + 320, bhunchback);
    self[ID] = instance_create(self[x], self[y] + 320, muzzle_flash);
    of(self[ID])[image_xscale] = 5;
    of(self[ID])[image_yscale] = 5;
    of(self[ID])[flash_color] = 8388736;
    // cant_touch_this stays 0 until the next Step enters the shield branch, so collisions later in
    // this step still count.
    self[state] = "shield";
    self[counter] = 0;
    with (bhunchback_pieces) instance_destroy();
}

HNL_EVENT(hnl_Object_boss_gen_Step_2) {
    if (self[hp] < 1) self[die_normal] = 1;
    if (self[die_normal] != 1 && self[die_headless] != 1 && self[die_splosion] != 1) return;
    for (int i = 0; i < 40; ++i) {
        self[ID] = instance_create(self[x], self[y], blood_particle_black);
        of(self[ID])[direction] = random(360);
        of(self[ID])[speed] = random_range(2, 30);
    }
    instance_destroy();
}

HNL_EVENT(hnl_Object_boss_gen_Collision_104) {
    event_inherited();
    // The inherited hit above runs even behind the shield; this test holds back just the extra
    // blood.
    if (self[cant_touch_this] != 0) return;
    for (int i = 0; i < 10; ++i) {
        Value bx = self[x] + random_range(-15, 15);
        Value by = self[y] + random_range(-15, 15);
        self[ID] = instance_create(bx, by, blood_particle_black);
        // One draw serves both axes, so a droplet is resized without being stretched.
        Value scale = random_range(0.5, 3);
        of(self[ID])[image_xscale] = scale;
        of(self[ID])[image_yscale] = scale;
        of(self[ID])[direction] = random(360);
        of(self[ID])[speed] = random_range(20, 50);
    }
}

// The retired player arm's strike; nothing places that arm in play.
HNL_EVENT(hnl_Object_boss_gen_Collision_445) {
    if (self[cant_touch_this] > 0.5) return;
    if (Value(other[stab]).Int() == 0 && Value(other[slash]).Int() == 0) return;
    self[hp] -= 10;
    int n = Value(random(3) + 2).Int();
    for (int i = 0; i < n; ++i) {
        Value bx = self[x] - 20 + random(40);
        Value by = self[y] - 20 + random(40);
        Value drop = instance_create(bx, by, blood_particle_black);
        with (of(drop)) {
            Value near = collision_rectangle(self[bbox_left] - 10, self[bbox_top] - 10, self[bbox_right] + 19,
                                             self[bbox_bottom] + 10, bot_gen_splosion, false, false);
            Value side = (near > 0 && instance_exists(near)) ? sign(of(near)[hsp]) : Value(0);
            // side is -1, 0 or 1, giving 0, 90 or 180 degrees: the droplet flies against the
            // horizontal motion of the instance found, or straight up when there is none or it has
            // no hsp.
            motion_set(90 + 90 * side, random(8) + 4);
        }
    }
    if (self[hp] < 0.05) self[die_normal] = 1;
}

}  // namespace hnl
