// What a burst mimic leaves: the chest blast, which scatters four pieces of
// chest and ten drops of blood and then stays without behaviour, and the
// pieces, which spin while airborne, bounce off blocks, come to rest,
// shed dark drops for a while and are knocked up again by blasts, bullets
// and the old arm's strikes.
#include "HNL_Names.h"

namespace hnl {

namespace {

// Runs the body with the action library's relative flag set.
template <typename Body>
void DoorsRelative(Body body) {
    action_set_relative(1);
    body();
    action_set_relative(0);
}

void DoorsDarkDrop(const Value& pace, const Value& heading, double dy) {
    action_create_object_motion(blood_particle_black, 0, dy, pace, heading);
}

// A hit sends the piece up between 70 and 110 degrees with one dark drop.
void DoorsKnockedUp() {
    Value pace = 4 + random(8);
    Value heading = Value(other[direction]) - 10 + random(20);
    DoorsDarkDrop(pace, heading, 0);
    self[y] -= 1;
    if (mod(other[image_angle], 360) > 90)
        self[direction] = 90 + random(20);
    else
        self[direction] = 90 - random(20);
    self[speed] = 4 + random(8);
}

Value DoorsPiece(const Value& px, const Value& py) { return instance_create(px, py, chest_parts); }

void DoorsFling(const Value& made, double base, double spread) {
    of(made)[direction] = random(360);
    of(made)[speed] = base + random(spread);
}

}  // namespace

HNL_EVENT(hnl_Object_chest_splosion_Create_0) {
    Value px = Value(self[x]) - 10 + random(20);
    Value py = Value(self[y]) - 10 + random(15);
    DoorsFling(DoorsPiece(px, py), 3, 3);
    DoorsFling(DoorsPiece(self[x], self[y]), 6, 10);
    for (int k = 0; k < 2; k++) DoorsFling(DoorsPiece(self[x], self[y]), 6, 3);
    for (int k = 0; k < 10; k++) {
        Value drop = instance_create(self[x], self[y], blood_particle);
        of(drop)[direction] = random(360);
        of(drop)[speed] = 4 + random(3);
    }
}

HNL_EVENT(hnl_Object_chest_parts_Create_0) {
    self[image_speed] = 0;
    self[image_index] = random(self[image_number]);
    event_inherited();
}

HNL_EVENT(hnl_Object_chest_parts_Step_0) {
    DoorsRelative([] {
        self[image_angle] = self[fakedirection];
        if (position_meeting(self[x], Value(self[bbox_bottom]) + 1, block) > 0.5) {
            self[gravity] = 0;
            if (self[bleeding] > 0) self[bleeding] -= 1;
        } else {
            self[gravity] = 0.8;
            self[fakedirection] += Value(self[rspeed]) * sign(self[rotation]);
        }
        if (self[bleeding] > 0) DoorsDarkDrop(9 + random(2), self[fakedirection], 0);
    });
}

HNL_EVENT(hnl_Object_chest_parts_Collision_153) {
    DoorsRelative([] {
        if (self[speed] > 3) {
            for (int k = 0; k < 4; k++) {
                Value pace = 4 + random(8);
                Value heading = 250 + random(60);
                DoorsDarkDrop(pace, heading, 5);
            }
            action_bounce(0, 1);
            self[speed] = Value(self[speed]) / 2.5;
        } else {
            action_move_contact(self[direction], 20, 1);
            action_set_relative(0);
            action_set_gravity(270, 0);
            action_set_relative(1);
            self[speed] = 0;
        }
    });
}

HNL_EVENT(hnl_Object_chest_parts_Collision_104) { DoorsRelative([] { DoorsKnockedUp(); }); }
HNL_EVENT(hnl_Object_chest_parts_Collision_339) { DoorsRelative([] { DoorsKnockedUp(); }); }

HNL_EVENT(hnl_Object_chest_parts_Collision_445) {
    DoorsRelative([] {
        if (other[slash] > 0 || other[stab] > 0) DoorsKnockedUp();
    });
}

}  // namespace hnl
