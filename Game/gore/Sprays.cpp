// Gore at a point: a projectile that hit turned into a blood spray inside
// the victim's box, bursts of blood particles and of severed parts, and the
// head-band test.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

void Spray(const Object& spray) {
    self[xspawn] = argument(0);
    self[yspawn] = argument(1);
    self[spawnid] = argument(2);
    if (self[yspawn] < self[bbox_top]) self[yspawn] = self[bbox_top];
    if (self[yspawn] > self[bbox_bottom]) self[yspawn] = self[bbox_bottom];
    if (self[xspawn] < self[bbox_left]) self[xspawn] = self[bbox_left];
    if (self[xspawn] > self[bbox_right]) self[xspawn] = self[bbox_right];
    if (!instance_exists(self[spawnid])) return;
    of(self[spawnid])[x] = self[xspawn];
    of(self[spawnid])[y] = self[yspawn];
    with(self[spawnid]) instance_change(spray, true);
}

}  // namespace

HNL_SCRIPT_BODY(scr_bloodshot) {
    Spray(bloodshot);
    return nothing;
}
HNL_SCRIPT_BODY(scr_bloodshot_green) {
    Spray(bloodshot_green);
    return nothing;
}
HNL_SCRIPT_BODY(scr_bloodshot_black) {
    Spray(bloodshot_black);
    return nothing;
}

HNL_SCRIPT_BODY(scr_burst_blood_particles) {
    self[quantity] = argument(0);
    self[color] = argument(1);
    self[xcor] = argument(2);
    self[ycor] = argument(3);
    self[fakedirection] = argument(4);
    self[fakespeed] = argument(5);
    const double count = Effects_Whole(self[quantity]);
    for (double k = 0; k < count; k++) {
        const double object = Effects_BloodObject(self[color]);
        if (object < 0) continue;
        self[ID] = instance_create(self[xcor], self[ycor], object);
        of(self[ID])[direction] = self[fakedirection];
        of(self[ID])[speed] = self[fakespeed];
    }
    return nothing;
}

HNL_SCRIPT_BODY(scr_burst_limb) {
    self[obj] = argument(0);
    self[subimage] = argument(1);
    self[quantity] = argument(2);
    self[xcor] = argument(3);
    self[ycor] = argument(4);
    self[fakedirection] = argument(5);
    self[fakespeed] = argument(6);
    const double count = Effects_Whole(self[quantity]);
    for (double k = 0; k < count; k++) {
        self[ID] = instance_create(self[xcor], self[ycor], self[obj]);
        of(self[ID])[image_index] = self[subimage];
        of(self[ID])[direction] = self[fakedirection];
        of(self[ID])[speed] = self[fakespeed];
    }
    return nothing;
}

// Whether a bullet touches the top quarter of the caller's box (from two
// pixels above it). No object names the bullet kind this asks about, so it
// takes every bullet.
HNL_SCRIPT_BODY(scr_headshot) {
    return collision_rectangle(self[bbox_left], self[bbox_top] - 2, self[bbox_right],
                               self[bbox_top] + (self[bbox_bottom] - self[bbox_top]) / 4, bullet_generic, false,
                               false) >= 0
               ? 1
               : 0;
}

}  // namespace hnl
