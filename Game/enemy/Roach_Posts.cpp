// The support and sniper roaches at the gun emplacements: a roach on the
// ground that touches a free post within 90 pixels of its origin asks it to
// bind it (`bond_roach`), unless the player, in sight and in range, stands
// behind the post; a manning roach that is aggressive lets go now and then
// once the player is behind the post. The post itself binds and releases
// (`hold`). `other` is the post.
#include "Game/enemy/Roach_Shared.h"

namespace hnl {

namespace {

bool PlayerInSight() {
    const Value gx = guy[x], gy = guy[y];
    return !collision_line(self[x], self[y], gx, gy, block, true, true) ||
           !collision_line(self[x], self[y] - 40, gx, gy, block, true, true) ||
           !collision_line(self[x], self[y], gx, gy + 20, block, true, true);
}

bool PlayerInRange() { return point_distance(self[x], self[y], guy[x], guy[y]) < self[engage_distance]; }

bool OnTheGround() {
    return collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 5, block, true,
                               true) != noone.Number() ||
           collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 5, block2_top,
                               true, true) != noone.Number();
}

// `chance`: random(100) must exceed it for a roach that does not see the
// player to ask.
void ManThePost(double chance) {
    if (other[engaged] == 0 && (random(100) > chance || self[seeyou] == 1) && OnTheGround() &&
        point_distance(self[x], self[y], other[x], other[y]) < 90 && instance_exists(guy)) {
        other[bond_roach] = 1;
        if (PlayerInSight() && PlayerInRange()) {
            if (other[starting_direction] == 0 && guy[x] < other[x]) {
                self[hold] = 0;
                other[bond_roach] = 0;
            }
            if (other[starting_direction] == 180 && guy[x] > other[x]) {
                self[hold] = 0;
                other[bond_roach] = 0;
            }
        }
    }
    if (other[engaged] == 1 && other[bondid] == self[id] && self[hold] == 1 && self[aggro] == 1 &&
        instance_exists(guy) && PlayerInSight() && PlayerInRange()) {
        if (other[starting_direction] == 0 && guy[x] < other[x] && random(30) > 29) self[hold] = 0;
        if (other[starting_direction] == 180 && guy[x] > other[x] && random(30) > 29) self[hold] = 0;
    }
}

}  // namespace

HNL_EVENT(hnl_Object_sroach_Collision_173) { ManThePost(60); }
HNL_EVENT(hnl_Object_sroach_Collision_174) {}
HNL_EVENT(hnl_Object_nroach_Collision_174) { ManThePost(2); }

}  // namespace hnl
