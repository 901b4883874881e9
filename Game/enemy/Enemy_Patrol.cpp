// The two movement scripts of the ground enemies. Neither moves the enemy:
// each writes its virtual keys, which the key handler turns into speed and
// jumps later in the same step. scr_patrol walks between walls and markers
// with a pause at each end; scr_attack steers towards the player after a
// reaction delay and now and then jumps at a player higher up.
#include "Game/enemy/Enemy_Brain.h"

namespace hnl {

namespace {

bool BoxAheadMeets(double ahead, double bottomInset, const Object& what) {
    Value f = self[image_xscale];
    return static_cast<bool>(collision_rectangle(self[bbox_left] + ahead * f, self[bbox_top] + 1,
                                                 self[bbox_right] + ahead * f, self[bbox_bottom] - bottomInset, what,
                                                 true, true));
}

void Keys(int left, int right) {
    self[keyboard_left] = left;
    self[keyboard_right] = right;
}

}  // namespace

bool Enemy_WayAheadClosed() {
    if (BoxAheadMeets(64, 1, block) && BoxAheadMeets(32, 50, block)) return true;
    return BoxAheadMeets(64, 1, enemy_marker);
}

// Phases by the whole part of desired_position: 0 pause, 1 walk left,
// 2 pause, 3 walk right; alarm 5 ends a pause.
HNL_SCRIPT_BODY(scr_patrol) {
    if ((self[desired_position] == 1 || self[desired_position] == 3) && self[switch_delay] == 0 &&
        Enemy_WayAheadClosed()) {
        self[desired_position] += 1;
        self[switch_delay] = 5;
    }
    if (self[switch_delay] > 0) self[switch_delay] -= 1;
    switch (Value(self[desired_position]).Int()) {
        case 0:
        case 2:
            Keys(0, 0);
            if (self[alarm][5] < 1 && self[switch_delay] == 0) self[alarm][5] = 40;
            if (Value(self[aggro]).Int() != 0 && self[alarm][5] > 10 && self[switch_delay] == 0)
                self[alarm][5] = 2;
            break;
        case 1:
            if (self[x] > 0) Keys(1, 0);
            break;
        case 3:
            if (self[x] < global[room_width]) Keys(0, 1);
            break;
        default:
            if (self[desired_position] > 3) self[desired_position] = 0;
            if (self[desired_position] < 0) self[desired_position] = 3;
            break;
    }
    return nothing;
}

// The counter between 0 and direction_counter_max gives the reaction delay:
// no key is written between its two thresholds.
HNL_SCRIPT_BODY(scr_attack) {
    if (self[direction_counter] > self[direction_counter_max]) self[direction_counter] = self[direction_counter_max];
    if (self[direction_counter] < 0) self[direction_counter] = 0;
    if (guy[x] > self[x]) {
        self[direction_counter] += 1;
        if (self[direction_counter] > self[direction_counter_max] - 1) {
            Keys(0, 1);
            self[desired_position] = 3;
        }
    }
    if (guy[x] < self[x]) {
        self[direction_counter] -= 1;
        if (self[direction_counter] < 1) {
            Keys(1, 0);
            self[desired_position] = 1;
        }
    }
    if (self[y] - guy[y] > 64 && random(10) > 8 &&
        point_distance(self[x], self[y], guy[x], guy[y]) < self[engage_distance] * hud[swag_vars][3] &&
        scr_is_facing_guy() > 0.5)
        self[keyboard_up] = 1;
    if (self[object_index] == dwraith) {
        bool ground = instance_place(self[x], self[bbox_bottom] + 5, block) != noone.Number() ||
                      instance_place(self[x], self[bbox_bottom] + 5, block2_top) != noone.Number();
        if (ground && scr_is_facing_guy() > 0.5 && random(100) > 98) self[keyboard_up] = 1;
    }
    return nothing;
}

}  // namespace hnl
