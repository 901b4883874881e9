// Casings and thrown things: the two parents of small loose objects. They
// have no solid collision of their own: each step they test the point under
// their box against the blocks and set their own gravity, and the runner's
// motion moves them.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

// Tests a single point one pixel under the box, at the instance's own x, so a box that overhangs
// an edge counts as grounded only while its x is over the block.
bool OnGround(const Object& ground) { return static_cast<bool>(position_meeting(self[x], self[bbox_bottom] + 1, ground)); }

bool InWater() { return scr_check_water(self[id]) > 0.5; }

// The shared start: drawn in front, tilted by up to ten degrees, a spin.
void Tumble() {
    self[depth] = -25;
    // The tilt lies between -10 and 10, and its sign becomes the lasting turning direction: a
    // start of -4 gives rotation -1, and the angle then keeps falling by up to 15 degrees a pass.
    self[fakedirection] = random(20) - 10;
    self[rotation] = sign(self[fakedirection]);
    self[rspeed] = random(14) + 1;
}

}  // namespace

// Runs with self bound to one casing. Since each casing's step passes over the family, three
// casings give every member three passes a step: an rspeed of 6 turns it 18 degrees, and
// sound_counter rises by 3.
void Effects_CasingMember(double spin) {
    self[sound_counter] += 1;
    if (InWater()) {
        // The flag marks the moment of entry: later passes find it at 1 and skip droplet and
        // brake. Leaving the water clears it, so a second plunge splashes again.
        if (!(self[in_water] > 0.5)) {
            scr_play_water("droplet", 1);
            Effects_WaterBrake(1.25);
        }
        self[in_water] = 1;
    } else {
        self[in_water] = 0;
    }
    self[image_angle] = self[fakedirection];
    if (OnGround(block) || OnGround(block2_top)) {
        self[gravity] = 0;
    } else if (InWater()) {
        if (self[counter] > 60) self[fade] = 1;
        self[gravity] = 0.05;
        // Friction takes off 0.23 a step, more than the 0.05 that gravity adds, so it has to go
        // back to 0 once sideways motion has ended, or the casing could not gather speed as it
        // sinks.
        if (abs(self[hspeed]) > 0)
            self[friction] = 0.23;
        else if (self[counter] > 30)
            self[friction] = 0;
        self[fakedirection] += self[rspeed] * spin * sign(self[rotation]) / 6;
    } else {
        self[gravity] = 1;
        self[fakedirection] += self[rspeed] * spin * sign(self[rotation]);
    }
}

HNL_EVENT(hnl_Object_casing_generic_Create_0) {
    Tumble();
    self[fade] = 0;
    self[counter] = 0;
    self[in_water] = InWater() ? 1 : 0;
    self[mass] = 0.1;
    self[mass_original] = self[mass];
    self[sound_land] = snd_casing;
    self[sound_land_water] = snd_blood_land;
    self[time_between_sounds] = 5;
    self[sound_counter] = 0;
    self[standing_2way] = 0;
}

// Unlike the family pass, the count and the fading belong to the running casing alone and advance
// once a step. With fading 0.05 a full alpha lasts about 20 steps.
void Effects_CasingStep(double spin, double fading, double crowd) {
    with(casing_generic) Effects_CasingMember(spin);
    self[counter] += 1;
    if (self[fade] == 1) self[image_alpha] -= fading;
    if (self[image_alpha] < fading) instance_destroy();
    // Each casing that steps while the crowd is reached marks itself, and the mark stays when the
    // number drops again.
    if (instance_number(casing_generic) >= crowd) self[fade] = 1;
}

HNL_EVENT(hnl_Object_casing_generic_Step_0) { Effects_CasingStep(1, 0.05, 21); }

// A one-way top acts as a block for loose things, from any side.
HNL_EVENT(hnl_Object_casing_generic_Collision_156) { event_perform(ev_collision, block); }

HNL_EVENT(hnl_Object_casing_generic_Collision_153) {
    self[fade] = 1;
    if (Value(self[speed]).Real() > 3) {
        action_bounce(1, 1);
        // A fifth of the speed is kept, so an impact at 10 leaves at 2, and a next touch at 3 or
        // less takes the resting branch below.
        self[speed] /= 5;
        if (self[sound_counter] > self[time_between_sounds]) {
            self[val] = random(3);
            // The draw from 0 to 3 splits into equal thirds: above 2 the casing's own landing
            // sound, above 1 snd_casing2, otherwise snd_casing3.
            Value sound = self[val] > 2 ? Value(self[sound_land]) : self[val] > 1 ? Value(snd_casing2) : Value(snd_casing3);
            Effects_PlayAtListener(sound, global[movement_falloff_ref], global[movement_falloff_dist]);
            self[sound_counter] = 0;
        }
    } else {
        action_move_contact(self[direction], 20, 1);
        action_set_gravity(270, 0);
        self[speed] = 0;
    }
}

HNL_EVENT(hnl_Object_tossable_generic_Create_0) {
    Tumble();
    self[in_water] = InWater() ? 1 : 0;
    self[lit] = 1;
    self[bounce_counter] = 0;
    self[standing_2way] = 0;
    self[mass] = 0.05;
    self[mass_original] = 0;
    self[sound_land] = snd_land_nade;
    self[sound_land_water] = snd_blood_land;
    self[counter] = 0;
}

HNL_EVENT(hnl_Object_tossable_generic_Step_0) {
    self[counter] += 1;
    // Nothing in this step sets in_water back to 0, so the plunge happens once and lit stays 0
    // afterwards, even out of the water.
    if (InWater() && !(self[in_water] > 0.5)) {
        scr_play_water("droplet", 1);
        self[lit] = 0;
        self[in_water] = 1;
        Effects_WaterBrake(1.25);
    }
    self[image_angle] = self[fakedirection];
    // standing_2way is set when the object comes to rest in the collision below. It keeps gravity
    // off where the point test finds no block underfoot.
    if (!OnGround(block) && self[standing_2way] == 0) {
        if (InWater()) {
            self[gravity] = 0.12;
            self[friction] = abs(self[hspeed]) > 0 ? 0.23 : 0;
            self[fakedirection] += self[rspeed] * sign(self[rotation]) / 6;
        } else {
            self[gravity] = 1;
            if (self[object_index] == torch && place_meeting(self[x], self[y], torch_marker)) {
                // A torch over its marker lands upright, leaning 30 degrees at most.
                if (place_meeting(self[x], self[bbox_bottom] + 20, block) && abs(self[fakedirection]) > 30)
                    self[fakedirection] = sign(self[fakedirection]) * 30;
            } else {
                self[fakedirection] += self[rspeed] * sign(self[rotation]);
            }
        }
    } else {
        self[gravity] = 0;
    }
}

HNL_EVENT(hnl_Object_tossable_generic_Collision_156) { event_perform(ev_collision, block); }

HNL_EVENT(hnl_Object_tossable_generic_Collision_153) {
    // A slow touch ends the motion: the object is moved up to 20 pixels along its direction until
    // contact, then both speeds are cleared. From 3 upward it bounces instead.
    if (self[speed] < 3) {
        move_contact_all(self[direction], 20);
        self[vspeed] = 0;
        self[hspeed] = 0;
        self[standing_2way] = 1;
    } else {
        if (self[object_index] == nade) instance_create(self[x], self[y], nade_bounce_flash);
        scr_bounce_off_walls("tossable", other[id]);
    }
}

}  // namespace hnl
