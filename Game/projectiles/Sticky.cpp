// Sticky grenades and crossbow bolts: they fly by their own pixel steps,
// stick to the first wall or target they reach and ride along with it. A
// sticky grenade explodes 19 or 20 steps after sticking; a bolt drops out
// when its host dies. A host that is gone lets its projectile drop, and one
// that falls far below the room is removed.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

namespace {

// How far below the room a falling projectile is kept.
constexpr double FALL_MARGIN = 256;

// Both objects: the state before the launch, which comes one step later.
void StickyCreate() {
    event_inherited();
    self[stuck] = 0;
    self[stuckid] = 0;
    self[xoffset] = 0;
    self[yoffset] = 0;
    self[hsp] = 0;
    self[vsp] = 0;
    self[counter] = 0;
    self[image_angle] = self[direction];
    self[friendly] = 1;
}

// The runner's motion becomes the projectile's own speeds.
void Launch() {
    self[hsp] = self[speed] * cos(degtorad(mod(self[direction], 360)));
    self[vsp] = -self[speed] * sin(degtorad(mod(self[direction], 360)));
    self[speed] = 0;
}

bool IsGrenade() { return self[object_index] == sticky_nade; }

// Lights the grenade's fuse when it sticks; a grenade that came loose and
// sticks again keeps the fuse it has.
void LightOnSticking() {
    if (IsGrenade() && !(self[cooking] > 0)) self[cooking] = 20;
}

// Counting, the heading, and the wall test: within 5 pixels of a wall a
// free projectile stops against it, otherwise it falls faster.
void FlightStart() {
    self[gravity] = 0;
    self[counter] += 1;
    if (self[hsp] != 0) self[image_angle] = point_direction(self[x], self[y], self[x] + self[hsp], self[y] + self[vsp]);
    Value wall = collision_rectangle(self[bbox_left] - 5, self[bbox_top] - 5, self[bbox_right] + 5,
                                     self[bbox_bottom] + 5, block, true, true);
    if (self[stuck] != 0) return;
    if (wall > 0) {
        self[stuck] = 1;
        self[stuckid] = self[id];
        self[speed] = 0;
        self[hsp] = 0;
        self[vsp] = 0;
        self[gravity] = 0;
        LightOnSticking();
    } else {
        self[vsp] += 1;
    }
}

// Whether the host of a stuck projectile still exists (itself, for a wall).
bool HostLives() { return self[stuckid] == self[id] || instance_exists(self[stuckid]); }

void ComeLoose() {
    self[stuck] = 0;
    self[speed] = 0;
    self[hsp] = 0;
    self[vsp] = 0;
    self[direction] = self[image_angle];
}

void StickInto(const Value& host) {
    self[stuckid] = host;
    self[stuck] = 1;
    if (!IsGrenade()) self[stuckid_obj_ind] = of(host)[object_index];
    self[xoffset] = (self[x] - of(host)[x]) * of(host)[image_xscale];
    self[yoffset] = self[y] - of(host)[y];
    LightOnSticking();
    self[speed] = 0;
}

bool MayStick() {
    if (self[stuck] != 0 || !(self[counter] > 1)) return false;
    return IsGrenade() || self[stick_count] == 0;
}

// One axis of the pixel stepping, probing one pixel behind the projectile.
void PixelAxis(Var& along, Var& speed_of) {
    const Value target = (self[friendly] == 1) ? Value(shootable_generic) : Value(guy);
    const double rounds = Value(floor(abs(self[speed_of]))).Real();
    for (double n = 0; n < rounds; n++) {
        Value probe_x = self[x] - sign(self[hsp]);
        Value probe_y = self[y] - sign(self[hsp]);
        if (!(instance_position(probe_x, probe_y, target) > 0)) {
            self[along] += sign(self[speed_of]);
        } else if (MayStick()) {
            StickInto(instance_position(probe_x, probe_y, target));
        }
    }
}

void PixelSteps() {
    PixelAxis(x, hsp);
    PixelAxis(y, vsp);
}

// A free projectile that fell far below the room is removed.
bool FellOut() {
    if (!(self[y] > global[room_height] + FALL_MARGIN)) return false;
    instance_destroy();
    return true;
}

void Explode() {
    self[speed] = 0;
    self[hsp] = 0;
    self[vsp] = 0;
    self[gravity] = 0;
    audio_play_sound_at(snd_detonate, self[x], self[y], 0, global[splosion_falloff_ref], global[splosion_falloff_dist],
                        1, false, 4);
    self[ID] = instance_create(self[x], self[y], sticky_splosion);
    of(self[ID])[friendly] = self[friendly];
    instance_destroy();
}

}  // namespace

HNL_EVENT(hnl_Object_sticky_nade_Create_0) {
    self[cooking] = -1;
    StickyCreate();
    action_set_alarm(1, 0);
}
HNL_EVENT(hnl_Object_sticky_nade_Alarm_0) { Launch(); }
HNL_EVENT(hnl_Object_sticky_nade_Step_0) {
    FlightStart();
    if (self[cooking] > 0) self[cooking] -= 1;
    if (self[cooking] == 0) {
        Explode();
        return;
    }
    if (self[stuck] == 1 && !HostLives()) {
        ComeLoose();
        self[stuckid] = 0;
    }
    if (self[stuck] == 1) {
        self[gravity] = 0;
        self[speed] = 0;
        Value host = self[stuckid];
        self[x] = of(host)[x] + self[xoffset] * of(host)[image_xscale];
        self[y] = of(host)[y] + self[yoffset];
    }
    PixelSteps();
    FellOut();
}
HNL_EVENT(hnl_Object_sticky_nade_Collision_153) {}

HNL_EVENT(hnl_Object_bolt_Create_0) {
    StickyCreate();
    self[stick_count] = 0;
    self[stuckid_obj_ind] = 0;
    action_set_alarm(1, 0);
}
HNL_EVENT(hnl_Object_bolt_Alarm_0) { Launch(); }
HNL_EVENT(hnl_Object_bolt_Step_0) {
    FlightStart();
    if (self[stuck] == 0) PixelSteps();
    FellOut();
}
// Rides its host at a sixth of the host's width on the side it faces, and
// drops out when the host has turned into something else or is gone. One
// stuck against a wall is let go here and stuck again by the next step's
// wall test while the wall is there.
HNL_EVENT(hnl_Object_bolt_Step_2) {
    if (self[stuck] != 1) return;
    self[gravity] = 0;
    self[speed] = 0;
    self[hsp] = 0;
    self[vsp] = 0;
    if (!HostLives()) {
        ComeLoose();
        self[stuckid] = 0;
        return;
    }
    Value host = self[stuckid];
    if (host != self[id]) {
        self[x] = of(host)[x] + (of(host)[bbox_right] - of(host)[bbox_left]) / 6 * of(host)[image_xscale];
        self[y] = of(host)[y] + self[yoffset];
    }
    if (of(host)[object_index] != self[stuckid_obj_ind]) ComeLoose();
}
HNL_EVENT(hnl_Object_bolt_Collision_153) {}

}  // namespace hnl
