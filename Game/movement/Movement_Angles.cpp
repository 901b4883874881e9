// Angles and facing: a length split along an angle into its x and y parts
// (y grows downwards, so the y part is the negated sine part), turning an
// angle towards a point by at most a step, and whether an instance faces
// another along x.
#include "HNL_Names.h"

namespace hnl {

static Value Radians(const Value& angle) { return degtorad(mod(angle, 360)); }

// scr_trigx(length): along the caller's image_angle.
HNL_SCRIPT_BODY(scr_trigx) { return argument(0) * cos(Radians(self[image_angle])); }

HNL_SCRIPT_BODY(scr_trigy) { return -argument(0) * sin(Radians(self[image_angle])); }

// scr_trigx2(length, angle)
HNL_SCRIPT_BODY(scr_trigx2) { return argument(0) * cos(Radians(argument(1))); }

HNL_SCRIPT_BODY(scr_trigy2) { return -argument(0) * sin(Radians(argument(1))); }

HNL_SCRIPT_BODY(scr_trigx_input) { return argument(0) * cos(Radians(argument(1))); }

// The sine part not negated, unlike scr_trigy2.
HNL_SCRIPT_BODY(scr_trigy_input) { return argument(0) * sin(Radians(argument(1))); }

// scr_rotate_towards_point(angle, x1, y1, x2, y2, largest turn): the angle
// turned the shorter way towards the direction from (x1, y1) to (x2, y2).
// A negative angle is reflected, and a result past 360 is left for the next
// call to reduce.
HNL_SCRIPT_BODY(scr_rotate_towards_point) {
    self[angle_i] = abs(mod(argument(0), 360));
    self[x1] = argument(1);
    self[y1] = argument(2);
    self[x2] = argument(3);
    self[y2] = argument(4);
    self[rot_speed] = argument(5);
    self[angle_f] = abs(mod(point_direction(self[x1], self[y1], self[x2], self[y2]), 360));

    if (self[angle_i] == self[angle_f]) return self[angle_i];
    if (abs(self[angle_i] - self[angle_f]) <= self[rot_speed]) return self[angle_f];

    Value delta = self[angle_f] - self[angle_i];
    Value way = sign(delta);
    if (way == 1) self[rot_direction] = (delta < self[angle_i] + 360 - self[angle_f]) ? 1 : -1;
    if (way == -1) self[rot_direction] = (-delta < self[angle_f] + 360 - self[angle_i]) ? -1 : 1;

    self[potential_return] = self[angle_i] + self[rot_direction] * self[rot_speed];
    if (self[potential_return] < 0) self[potential_return] += 360;
    return self[potential_return];
}

// scr_is_facing(instance or object): 1 when the caller, facing left or right
// by its whole x scale, has the other's x on that side.
HNL_SCRIPT_BODY(scr_is_facing) {
    self[obj] = argument(0);
    int32_t facing = Value(self[image_xscale]).Int();
    if (facing == -1) return (of(self[obj])[x] < self[x]) ? 1 : 0;
    if (facing == 1) return (of(self[obj])[x] > self[x]) ? 1 : 0;
    return 0;
}

}  // namespace hnl
