// Severed limbs and body pieces: every child of limb_generic tumbles,
// bleeds while it has blood, bounces off blocks with a thud and a spray,
// rests on floors and platforms, sinks in water, is kicked up again by
// blasts and bullets, fades (half of them), and the generator boss's pieces
// are pulled back to it.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

bool LimbInWater() { return scr_check_water(self[id]) > 0.5; }

double LiveBlood() { return Value(instance_number(blood_particle)).Real(); }

// `count` blood particles of the piece's colour at the piece, each with
// its own speed and heading (the speed drawn first).
void Shed(double count, double spread_base, double spread, const Value& heading_base, double heading_spread) {
    const double object = Effects_BloodObject(self[color]);
    if (object < 0) return;
    for (double k = 0; k < count; k++) {
        Value pace = spread_base + random(spread);
        Value heading = heading_base - heading_spread / 2 + random(heading_spread);
        action_create_object_motion(object, 0, 0, pace, heading);
    }
}

// A blast or a bullet: blood, and the piece flung up between 70 and 110
// degrees.
void Kicked(double particles, bool lifts) {
    if (LiveBlood() < 200) Shed(particles, 4, 8, other[direction], 20);
    self[y] -= 1;
    if (mod(other[image_angle], 360) > 90)
        self[direction] = 90 + random(20);
    else
        self[direction] = 90 - random(20);
    self[speed] = 4 + random(8);
    if (lifts) self[standing_2way] = 0;
}

template <typename Body>
void Relative(Body body) {
    action_set_relative(1);
    body();
    action_set_relative(0);
}

}  // namespace

HNL_EVENT(hnl_Object_limb_generic_Create_0) {
    scr_unstick_from_block();
    self[depth] = -25;
    self[fakedirection] = random(20) - 10;
    self[rotation] = sign(self[fakedirection]);
    self[rspeed] = 1 + random(14);
    self[bleeding] = 10 + random(40);
    self[color] = "red";
    self[standing_2way] = 0;
    self[fade] = 0;
    self[in_water] = LimbInWater() ? 1 : 0;
    self[mass] = 0.005;
    self[mass_original] = 0;
    self[sound_land] = snd_land_nade;
    self[counter] = 0;
    self[regenable] = 0;
    self[alarm][0] = Effects_Whole(450 + random(100));
    self[alarm][1] = 1;
}

HNL_EVENT(hnl_Object_limb_generic_Alarm_0) {
    if (random(100) > 50) self[fade] = 1;
}

HNL_EVENT(hnl_Object_limb_generic_Alarm_1) { scr_pull_up(64); }

HNL_EVENT(hnl_Object_limb_generic_Step_0) {
    Relative([] {
        self[counter] += 1;
        if (!position_meeting(self[x], self[y], block2_top)) self[standing_2way] = 0;
        if (LimbInWater() && self[in_water] == 0) {
            scr_play_water("droplet", 1);
            self[in_water] = 1;
            Effects_WaterBrake(1.25);
        }
        self[image_angle] = self[fakedirection];
        if (position_meeting(self[x], self[bbox_bottom] + 1, block) || self[standing_2way] != 0) {
            self[gravity] = 0;
            if (self[bleeding] > 0) self[bleeding] -= 1;
        } else if (LimbInWater()) {
            self[gravity] = 0.12;
            self[friction] = abs(self[hspeed]) > 0 ? 0.23 : 0;
            self[fakedirection] += self[rspeed] * sign(self[rotation]) / 6;
        } else {
            self[gravity] = 1;
            self[fakedirection] += self[rspeed] * sign(self[rotation]);
        }
        if (LiveBlood() > 100) self[bleeding] = 0;
        if (Value(self[bleeding]).Real() > 0 && LiveBlood() < 100) {
            const double object = Effects_BloodObject(self[color]);
            if (object >= 0) action_create_object_motion(object, 0, 0, 9 + random(2), self[fakedirection]);
        }
        if (self[fade] == 1 && self[regenable] == 0) self[image_alpha] -= 0.05;
        if (self[image_alpha] < 0.05) instance_destroy();
        self[voffset] = 320;
        if (self[regenable] == 1 && instance_exists(boss_gen)) {
            scr_unstick_topblocks_highres();
            if (boss_gen[state] == "generate") {
                Value tx = boss_gen[x], ty = boss_gen[y] + self[voffset];
                Value distance = point_distance(self[x], self[y], tx, ty);
                // At the gathering point (under a pixel away) the piece stays.
                if (distance >= 1) move_towards_point(tx, ty, 3200 / distance + 14);
                else self[speed] = 0;
            }
        }
    });
}

HNL_EVENT(hnl_Object_limb_generic_Collision_153) {
    Relative([] {
        if (Value(self[speed]).Real() > 3) {
            if (LiveBlood() < 200) Shed(5, 4, 8, other[direction], 20);
            Effects_PlayAtListener(self[sound_land], global[movement_falloff_ref], global[movement_falloff_dist]);
            action_bounce(0, 1);
            self[speed] /= 2.5;
        } else {
            action_move_contact(self[direction], 20, 1);
            self[standing_2way] = 1;
            action_set_relative(0);
            action_set_gravity(270, 0);
            action_set_relative(1);
            self[speed] = 0;
        }
    });
}

HNL_EVENT(hnl_Object_limb_generic_Collision_156) { event_perform(ev_collision, block); }
HNL_EVENT(hnl_Object_limb_generic_Collision_339) { Relative([] { Kicked(1, true); }); }
HNL_EVENT(hnl_Object_limb_generic_Collision_318) { Relative([] { Kicked(1, true); }); }
HNL_EVENT(hnl_Object_limb_generic_Collision_104) { Relative([] { Kicked(2, false); }); }
HNL_EVENT(hnl_Object_limb_generic_Collision_445) {
    Relative([] {
        if (other[slash] > 0 || other[stab] > 0) Kicked(1, true);
    });
}
HNL_EVENT(hnl_Object_limb_generic_Collision_92) {}

}  // namespace hnl
