// The sprays at a hit point (red, green and black, the black one bursting
// all round near a bleeder), the brain matter they throw, and the splat a
// chunk turns into when the player brushes it.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

// One particle of the spray's fan: within 15 degrees of its axis (narrow)
// or 45 (wide); the speed is drawn before the heading.
void Narrow(const Object& object) {
    Value pace = random(8) + 8;
    Value heading = self[direction] - 15 + random(30);
    action_create_object_motion(object, 0, 0, pace, heading);
}

void Wide(const Object& object) {
    Value pace = random(4);
    Value heading = self[direction] - 45 + random(90);
    action_create_object_motion(object, 0, 0, pace, heading);
}

// Sixteen narrow particles and a chunk, then the spray is gone.
void Fan(const Object& object) {
    for (int k = 0; k < 16; k++) Narrow(object);
    Narrow(brain_matter);
    action_kill_object();
}

}  // namespace

HNL_EVENT(hnl_Object_bloodshot_bullet_Create_0) {
    self[alarm][0] = 1;
    self[image_alpha] = random(0.4) + 0.6;
    self[image_xscale] = random(0.4) + 0.5;
    self[image_yscale] = self[image_xscale];
    self[image_index] = 0;
    self[image_speed] = 1.5;
    self[image_angle] = self[direction];
    self[speed] = 0;
}

HNL_EVENT(hnl_Object_bloodshot_bullet_Alarm_0) {
    action_set_relative(1);
    for (int k = 0; k < 4; k++) Wide(blood_particle);
    for (int k = 0; k < 15; k++) Narrow(blood_particle);
    Narrow(brain_matter);
    Narrow(blood_particle);
    action_kill_object();
    action_set_relative(0);
}

HNL_EVENT(hnl_Object_bloodshot_green_Create_0) {
    action_set_relative(1);
    Fan(blood_particle_green);
    action_set_relative(0);
}

HNL_EVENT(hnl_Object_bloodshot_black_Create_0) {
    action_set_relative(1);
    if (instance_exists(bleeder)) {
        Value near = instance_nearest(self[x], self[y], bleeder);
        if (point_distance(self[x], self[y], of(near)[x], of(near)[y]) < 200) {
            const double count = Effects_Whole(random_range(20, 30));
            for (double k = 0; k < count; k++) {
                Value bx = self[x] + random_range(-40, 40);
                Value by = self[y] + random_range(-40, 40);
                self[ID] = instance_create(bx, by, blood_particle_black);
                of(self[ID])[speed] = random_range(20, 40);
                of(self[ID])[direction] = random(360);
            }
            instance_destroy();
            action_set_relative(0);
            return;
        }
    }
    Fan(blood_particle_black);
    action_set_relative(0);
}

HNL_EVENT(hnl_Object_brain_matter_Create_0) {
    self[image_speed] = 0;
    self[image_index] = floor(random(self[image_number]));
    self[image_alpha] = random(0.4) + 0.75;
    self[image_xscale] = random(0.2) + 0.025;
    self[image_yscale] = self[image_xscale];
    self[counter] = 0;
    self[depth] -= random(20);
    self[fade] = 0;
}

HNL_EVENT(hnl_Object_brain_matter_Step_0) {
    if (position_meeting(self[x], self[y], block)) {
        self[speed] = 0;
        self[gravity] = 0;
        self[vspeed] = 0;
        self[hspeed] = 0;
        if (self[image_yscale] == self[image_xscale]) self[image_xscale] = self[image_yscale] + 0.01;
    } else {
        self[gravity] = 1;
    }
    self[counter] += 1;
    if (self[counter] > 400) self[fade] = 1;
    if (self[fade] == 1) self[image_alpha] -= 0.05;
    if (self[image_alpha] < 0.05) instance_destroy();
}

HNL_EVENT(hnl_Object_brain_matter_Collision_75) {
    if (random(50) > 40 && self[y] < other[y] + 30) instance_change(bloodsplat_stick, true);
}

HNL_EVENT(hnl_Object_brain_matter_Other_0) { action_kill_object(); }

HNL_EVENT(hnl_Object_bloodsplat_stick_Create_0) { action_kill_object(); }

}  // namespace hnl
