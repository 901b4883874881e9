// Moving platforms: a platform swings back and forth around where the room
// put it, horizontally or (on a platform_up_marker) vertically, braking and
// turning at the ends of its range; every Begin Step it lays a fresh
// self-destroying one-way top at its surface and carries what stands on it.
// A platform with a one-way platform 15 pixels to its left at create
// follows that one, 64 pixels to its right.
#include "HNL_Names.h"

namespace hnl {

HNL_SCRIPT_BODY(scr_move_create) {
    self[image_speed] = 0;
    self[image_index] = 0;
    self[state] = "top";
    self[self_destruct] = 0;
    self[counter] = 0;
    self[x_origin] = self[x];
    self[y_origin] = self[y];
    self[direction] = 0;
    self[acceleration] = 0.3;

    // The range: the first marker under the platform wins.
    if (instance_place(self[x], self[y], swing2))
        self[swing] = 128;
    else if (instance_place(self[x], self[y], swing3))
        self[swing] = 192;
    else if (instance_place(self[x], self[y], swing4))
        self[swing] = 256;
    else if (instance_place(self[x], self[y], swing8))
        self[swing] = 512;
    else
        self[swing] = 256;

    self[ID] = instance_place(self[x] - 15, self[y], block2);
    self[bondid] = self[ID] ? Value(self[ID]) : Value(0);

    self[up] = instance_place(self[x], self[y], platform_up_marker) ? 1 : 0;
    self[max_speed] = 4;
    self[hsp] = 0;
    self[vsp] = 0;
    self[direc_init] = instance_place(self[x], self[y], turret_left_marker) ? -1 : 1;
    if (self[up] == 0)
        self[hsp] = self[max_speed] * self[direc_init];
    else
        self[vsp] = self[max_speed] * self[direc_init];
    self[moving] = 1;
    return nothing;
}

namespace {

// The swing of an unbonded platform on its axis: speed s, offset d from the
// origin. Past the range at full speed the push reverses; the push acts
// while below full speed or against the motion; the speed is held to
// max_speed.
Value Swing(Value s, const Value& d) {
    if (abs(d) > self[swing] - 64 && abs(s) == self[max_speed]) {
        self[acceleration] *= -1;
        s += self[acceleration];
    }
    if (abs(s) < self[max_speed] || sign(s) != sign(self[acceleration])) s += self[acceleration];
    if (abs(s) > self[max_speed]) s = self[max_speed] * sign(s);
    return s;
}

}  // namespace

HNL_SCRIPT_BODY(scr_move_begin_step) {
    if (room_get_name(global[room]) == "room8_1" && instance_exists(foreground_lighting) &&
        foreground_lighting[industrial_lights_on] == 1)
        self[swing] = 768;

    if (self[bondid] == 0) {
        if (self[up] == 0)
            self[hsp] = Swing(self[hsp], self[x] - self[x_origin]);
        else
            self[vsp] = Swing(self[vsp], self[y] - self[y_origin]);
        self[x] += self[hsp];
        self[y] += self[vsp];
    }
    self[state] = "top";

    // The top's landing surface comes a step after the top, so the top is
    // laid for where the platform will then be: 4 pixels lower on a
    // vertical platform going down at full speed; on one going up, a step's
    // rise higher, less a pixel, so that the surface lies just under the
    // feet of the riders it seats on its top line (laid lower, the surfaces
    // of a rising platform trail under its top line, out of their reach;
    // on the line itself, the rows of their feet would meet it and every
    // sideways step would climb it).
    Value top_y = self[y] + self[up] * self[max_speed];
    if (self[up] == 1 && self[vsp] < 0) top_y = self[y] + self[vsp] + 1;
    self[ID] = instance_create(self[x], top_y, block2_top);
    of(self[ID])[self_destruct] = 1;
    of(self[ID])[state] = "top";

    scr_move_things();
    synch_with_bondid();
    return nothing;
}

HNL_SCRIPT_BODY(scr_move_step) {
    synch_with_bondid();
    if (self[up] == 1) scr_move_things();
    return nothing;
}

HNL_SCRIPT_BODY(scr_move_end_step) {
    synch_with_bondid();
    if (self[up] == 1) scr_move_things();
    return nothing;
}

HNL_SCRIPT_BODY(synch_with_bondid) {
    if (self[bondid] != 0) {
        Target bond = of(self[bondid]);
        self[up] = bond[up];
        self[direction] = bond[direction];
        self[vsp] = bond[vsp];
        self[hsp] = bond[hsp];
        self[x] = bond[x] + 64;
        self[y] = bond[y];
    }
    return nothing;
}

// One rider of each kind, the first instance the strip over the platform's
// top meets (the lights: its whole body).
HNL_SCRIPT_BODY(scr_move_things) {
    struct Rider {
        const Object& object;
        bool whole_body;
    };
    const Rider riders[] = {
        {guy, false},          {enemy_generic, false},     {tossable_generic, false}, {casing_generic, false},
        {limb_generic, false}, {droppable_generic, false}, {mushroom_generic, false}, {light_bulb, true},
        {light_bulb2, true},   {industrial_light, true},   {die_generic, false}};
    for (const Rider& rider : riders) {
        Value bottom = rider.whole_body ? Value(self[bbox_bottom]) : Value(self[bbox_top] + 4);
        self[ID] = collision_rectangle(self[bbox_left], self[bbox_top] - 4, self[bbox_right], bottom, rider.object,
                                       false, true);
        if (self[ID]) scr_move_it();
    }
    return nothing;
}

// Whether the rider in ID is one this vertical platform seated on its top
// line in this step's Begin Step and whose own step has not moved it since:
// its feet are still on the top line and it has moved just as the platform
// has since the step began. Its own physics clears its standing_2way (a
// seated rider makes no vertical move, so it never lands), and on a
// platform going down the surfaces left over the top line hide the one
// under its feet; the platform then keeps it. A rider that rose or fell by
// itself has moved otherwise and is let go.
static bool SeatedThisStep(Target rider) {
    if (self[up] != 1) return false;
    Value moved = (rider[y] - rider[yprevious]) - (self[y] - self[yprevious]);
    return abs(rider[bbox_bottom] - self[y]) <= 1 && abs(moved) <= 2;
}

// Carries the rider in ID: along with a horizontal platform, or seated on a
// vertical one's top line, where it then stands. A bonded platform leaves
// riders of the platform it follows to that one.
HNL_SCRIPT_BODY(scr_move_it) {
    if (self[bondid] != 0) {
        Target bond = of(self[bondid]);
        if (collision_rectangle(bond[bbox_left], bond[bbox_top] - 4, bond[bbox_right], bond[bbox_top] + 4, self[ID],
                                false, true))
            return nothing;
    }
    Target rider = of(self[ID]);
    // The corpse test first: a corpse need not have standing_2way at all.
    bool kept = false;
    if (!(rider[object_index] == die_generic || rider[standing_2way] == 1)) {
        if (!SeatedThisStep(rider)) return nothing;
        kept = true;
    }
    if (self[up] == 0) {
        rider[x] += self[hsp];
    } else {
        rider[y] = self[y] - (rider[bbox_bottom] - rider[y]);
        // Going up, the rider keeps its own fall speed, so that its physics
        // looks for the surface under its feet and stands it there (with the
        // ground's friction); going down it is stopped.
        if (!(self[vsp] < 0)) rider[vsp] = 0;
        rider[grav] = 0;
        if (kept) rider[standing_2way] = 1;
    }
    return nothing;
}

HNL_EVENT(hnl_Object_moving_platform_generic_Create_0) { scr_move_create(); }
HNL_EVENT(hnl_Object_moving_platform_generic_Step_1) { scr_move_begin_step(); }
HNL_EVENT(hnl_Object_moving_platform_generic_Step_0) { scr_move_step(); }
HNL_EVENT(hnl_Object_moving_platform_generic_Step_2) { scr_move_end_step(); }

}  // namespace hnl
