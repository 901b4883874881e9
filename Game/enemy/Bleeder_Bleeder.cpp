// The bleeder: a large stationary black-blooded target that plays its
// bleeding animation once on every hit and, with its health gone, bursts
// into loot, sounds, black blood and three or four pieces, then keeps
// bleeding drops for one to three seconds where it stood.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

void Burst() {
    self[dist_to_head] = self[y] - self[bbox_top];
    self[dist_to_foot] = self[bbox_bottom] - self[y];
    scr_burst_loot(self[myLoot], self[x], self[y]);
    if (instance_exists(mister_dj))
        audio_play_sound_at(snd_gnashed, mister_dj[x] - self[x], self[y] - mister_dj[y], 0, global[weapon_falloff_ref],
                            global[weapon_falloff_dist], 1, false, 4);
    audio_play_sound(snd_backstab, 4, false);
    Value count = floor(20 + random(20));
    for (double k = 0; k < count.Real(); k++) {
        Value drop = instance_create(self[x], self[y], blood_particle_black);
        with(of(drop)) {
            self[direction] = random(360);
            self[speed] = 7 + random(13);
        }
    }
    self[bleeding] = random_range(global[room_speed], 3 * global[room_speed]);
    audio_play_sound(snd_wraith_hurt2, 4, false);
    Value pieces = floor(random_range(3, 5));
    for (double k = 0; k < pieces.Real(); k++) {
        Value px = self[x] - 10 + random(20);
        Value py = self[y] + random_range(-20, 20);
        Value piece = instance_create(px, py, bleeder_pieces);
        with(of(piece)) {
            self[extra_speed] = 0;
            self[direction] = random(360);
            self[speed] = 2 + random(4) + self[extra_speed];
            self[image_speed] = 0;
            self[image_index] = random(self[image_number]);
        }
    }
}

}  // namespace

HNL_EVENT(hnl_Object_bleeder_Create_0) {
    event_inherited();
    self[pieces_obj] = bleeder_pieces;
    self[blood_color] = "black";
    self[melee_multiplier] = 3;
    self[fakedirection] = random(360);
    self[species] = "wraith";
    Enemy_StartAtRest(10, 8);
    self[image_index] = floor(random(self[image_number]));
    self[hp] = 600;
    self[hp_max] = self[hp];
    self[can_raw] = 50;
    self[gen_counter] = 0;
    self[myName] = "Bleeder";
    self[myColor] = 16711935;
    self[image_speed] = 0;
    self[myLoot] = random_range(10, 15);
    self[hp_was] = self[hp];
    self[mass] = 2000;
}

HNL_EVENT(hnl_Object_bleeder_Step_1) {
    self[hp_was] = self[hp];
    event_inherited();
}

// Damage lands between the begin step and this, so every hit of the step
// restarts the animation; it is stopped on its last frame before that frame
// is drawn.
HNL_EVENT(hnl_Object_bleeder_Step_2) {
    if (self[hp] < 1) self[die_normal] = 1;
    if (self[die_normal] == 1 || self[die_headless] == 1 || self[die_splosion] == 1) {
        instance_change(bleeder_splosion, true);
        return;
    }
    if (self[image_index] == self[image_number] - 1) {
        self[image_speed] = 0;
        self[image_index] = 0;
    }
    if (self[hp] < self[hp_was]) {
        self[image_index] = 0;
        self[image_speed] = 1;
    }
}

HNL_EVENT(hnl_Object_bleeder_Collision_445) { Bot_ArmOldHit(); }

HNL_EVENT(hnl_Object_bleeder_splosion_Create_0) { Burst(); }

HNL_EVENT(hnl_Object_bleeder_splosion_Step_0) {
    self[bleeding] -= 1;
    if (!(self[bleeding] > 0)) return;
    Value count = floor(random_range(5, 10));
    for (double k = 0; k < count.Real(); k++) {
        self[ID] = instance_create(self[x], self[y], blood_particle_black);
        of(self[ID])[direction] = random(360);
        of(self[ID])[speed] = random(15);
    }
}

}  // namespace hnl
