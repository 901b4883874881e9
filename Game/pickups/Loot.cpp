// Confidence loot: glowing tokens that fall, bounce and settle like casings
// and, once older than 30 steps, fly to the player when the player is nearer
// than 500 pixels with no wall or platform in between; a flying token passes
// through everything. Touching the player pays the token into the upgrade
// manager (2 small, 10 large) with a yellow flash and a sound. A token never
// fades, and its glow pulse keeps its own counter through a splash.
#include "HNL_Names.h"

namespace hnl {
namespace {

bool LineClear(const Object& wall) {
    return collision_line(self[x], Value(self[y]) - 5, guy[x], guy[y], wall, true, false) < 0;
}

bool Overlaps(const Object& wall) {
    return collision_rectangle(Value(self[bbox_left]) + 5, Value(self[bbox_top]) + 5, Value(self[bbox_right]) - 5,
                               Value(self[bbox_bottom]) - 5, wall, true, false) >= 0;
}

// The splash's sound pick goes through the caller's index, which is also
// the glow pulse's counter: the counter is kept.
void Splash() {
    Value pulse = self[index];
    scr_play_water("droplet", 1);
    self[index] = pulse;
}

Value Damped(const Value& speed) { return speed > 1 ? speed / (1.25 * sqrt(speed)) : Value(1); }

void LooseMotion() {
    self[sound_counter] += 1;
    if (scr_check_water(self[id])) {
        if (!(self[in_water] > 0.5)) {
            Splash();
            self[vspeed] = Damped(self[vspeed]);
            self[hspeed] = Damped(self[hspeed]);
        }
        self[in_water] = 1;
    } else {
        self[in_water] = 0;
    }
    self[image_angle] = self[fakedirection];
    if (place_meeting(self[x], Value(self[bbox_bottom]) + 1, block) ||
        place_meeting(self[x], Value(self[bbox_bottom]) + 1, block2_top)) {
        self[gravity] = 0;
    } else if (scr_check_water(self[id])) {
        self[gravity] = 0.05;
        if (self[hspeed] != 0)
            self[friction] = 0.23;
        else if (self[counter] > 30)
            self[friction] = 0;
        self[fakedirection] += Value(self[rspeed]) * sign(self[rotation]) / 6;
    } else {
        self[gravity] = 1;
        self[fakedirection] += Value(self[rspeed]) * sign(self[rotation]);
    }
}

// Faster the nearer the player: 3200 / d + 14, held to 20; a token right on
// the player's origin flies at 20.
void Fly() {
    Value d = point_distance(self[x], self[y], guy[x], guy[y]);
    move_towards_point(guy[x], guy[y], d == 0 ? Value(20) : 3200 / d + 14);
}

void Pay(double points) {
    swagger_manager[self_confidence] = Value(swagger_manager[self_confidence]) + points;
    self[ID] = instance_create(guy[x], guy[y], muzzle_flash);
    of(self[ID])[flash_color] = 65535;
    of(self[ID])[image_angle] = self[image_angle];
}

}  // namespace

HNL_EVENT(hnl_Object_loot_small_Create_0) {
    event_inherited();
    self[magnetize] = 0;
    self[magnetize_delay] = 30;
    self[intensity_min] = random_range(0.35, 0.6);
    self[intensity] = random_range(0.5, 1);
    self[intensity_direction] = 1;
    if (random(2) > 1) self[intensity_direction] = -1;
    self[index] = 0;
    self[index2] = 0;
    self[transition_time] = random_range(0.5 * Value(global[room_speed]), 1.5 * Value(global[room_speed]));
    self[pause_time] = random_range(0.1 * Value(global[room_speed]), 0.5 * Value(global[room_speed]));
}

HNL_EVENT(hnl_Object_loot_large_Create_0) {
    event_inherited();
    self[magnetize] = 0;
}

HNL_EVENT(hnl_Object_loot_small_Step_0) {
    self[counter] += 1;
    if (instance_exists(guy)) {
        if (self[counter] > self[magnetize_delay] && point_distance(self[x], self[y], guy[x], guy[y]) < 500 &&
            LineClear(block) && LineClear(block2_top))
            self[magnetize] = 1;
        bool loose = self[magnetize] == 0;
        if (loose && (Overlaps(block) || Overlaps(block2_top))) scr_unstick_topblocks_highres();
        if (loose)
            LooseMotion();
        else
            Fly();
    }
    self[fade] = 0;
    self[image_alpha] = 1;
    if (self[magnetize] == 1 && self[speed] > 20) self[speed] = 20;
    scr_fade_mushroom();
}

// A loose token bounces as a casing does; a flying one passes through.
HNL_EVENT(hnl_Object_loot_small_Collision_156) {
    if (Value(self[magnetize]).Real() == 0) event_inherited();
}

HNL_EVENT(hnl_Object_loot_small_Collision_153) {
    if (Value(self[magnetize]).Real() == 0) event_inherited();
}

HNL_EVENT(hnl_Object_loot_small_Collision_75) {
    Pay(2);
    self[sound_to_play] = floor(random(4));
    const Resource* sounds[] = {&snd_loot1, &snd_loot2, &snd_loot3, &snd_loot4};
    audio_play_sound(*sounds[Value(self[sound_to_play]).Int()], 4, false);
    if (global[room] == Value(rm_down_tutorial.index)) {
        cue_manager[cue_countdown] = 25;
        cue_manager[sprite_index] = cue_confidence;
    }
    instance_destroy();
}

HNL_EVENT(hnl_Object_loot_large_Collision_75) {
    Pay(10);
    audio_play_sound(snd_select_item, 4, false);
    instance_destroy();
}

}  // namespace hnl
