// How an enemy notices the player: sight (walls, distance, facing, the water
// line), the alarms of a calm enemy (being hurt, a bullet in front of it, a
// shot within earshot) and the one-time switch to aggression with its cry.
#include "HNL_Names.h"

namespace hnl {

namespace {

bool LineBlocked(const Value& x1, const Value& y1, const Value& x2, const Value& y2, const Value& wall) {
    return static_cast<bool>(collision_line(x1, y1, x2, y2, wall, true, true));
}

// Whether the direction lies within the cone around the facing direction.
bool InCone(int facing, const Value& direction) {
    if (facing == 1) return direction < self[mySight] || direction > 360 - self[mySight];
    return abs(direction - 180) < self[mySight];
}

// One sight pass against the wall kind in check_obj: true when it fails.
bool PassFails() {
    Value gx = guy[x];
    Value gy = guy[y];
    Value wall = self[check_obj];
    bool hidden = LineBlocked(self[x], self[y], gx, gy, wall) &&
                  LineBlocked(self[x], self[y] - 20, gx, gy - 35, wall) &&
                  LineBlocked(self[x], self[y] + 10, gx, gy + 20, wall);
    Value d = point_distance(self[x], self[y], gx, gy);
    Value s = hud[swag_vars][3];
    bool far_pursue = d > self[pursue_distance] * s;
    bool far_engage = d > self[engage_distance] * s;
    bool lost = (self[aggro] == 1 && hidden) || far_pursue || self[aggro] == 0;
    bool out = hidden || far_engage;
    if (lost && out) return true;
    return instance_exists(water) && gy > water[y];
}

}  // namespace

// Whether the enemy faces the player within its sight cone; the four lines'
// directions are kept in pdir_head2head ... pdir_body2toe.
HNL_SCRIPT_BODY(scr_is_facing_guy) {
    self[pdir_head2head] = mod(point_direction(self[x], self[bbox_top] + 10, guy[x], guy[bbox_top] + 10), 360);
    self[pdir_head2toe] = mod(point_direction(self[x], self[bbox_top] + 10, guy[x], guy[bbox_bottom] - 10), 360);
    self[pdir_body2head] = mod(point_direction(self[x], self[y] + 10, guy[x], guy[bbox_top] + 10), 360);
    self[pdir_body2toe] = mod(point_direction(self[x], self[y] + 10, guy[x], guy[bbox_bottom] - 10), 360);
    int facing = Value(self[image_xscale]).Int();
    if (facing == 1 && !(guy[x] > self[x])) return 0;
    if (facing == -1 && !(guy[x] < self[x])) return 0;
    if (facing != 1 && facing != -1) return 0;
    const Var* lines[] = {&pdir_head2head, &pdir_head2toe, &pdir_body2head, &pdir_body2toe};
    for (const Var* line : lines)
        if (InCone(facing, self[*line])) return 1;
    return 0;
}

// The sight test of one step: two passes, against blocks and against
// one-way tops; only when both are clear does facing decide.
HNL_SCRIPT_BODY(scr_compute_seeyou) {
    if (!instance_exists(guy)) {
        self[seeyou] = 0;
        return nothing;
    }
    self[check_obj] = block;
    self[check_count] = 0;
    for (int pass = 0; pass < 2; pass++) {
        if (PassFails())
            self[seeyou] = 0;
        else
            self[check_count] += 1;
        self[check_obj] = block2_top;
    }
    if (self[check_count] > 1) {
        self[seeyou] = scr_is_facing_guy();
        if (self[seeyou] == 1 && (!instance_exists(water) || guy[y] < water[y])) scr_trip_aggro();
        if (self[aggro] == 1) self[seeyou] = 1;
    }
    return nothing;
}

// The alarms of a calm enemy; the detection factor does not apply to them.
HNL_SCRIPT_BODY(scr_check_aggro) {
    if (self[hp] < self[hp_max]) scr_trip_aggro();
    self[nearest] = instance_nearest(self[x], self[y], bullet_generic);
    if (self[nearest] > 0) {
        Value nx = of(self[nearest])[x];
        Value ny = of(self[nearest])[y];
        if (point_distance(self[x], self[y], nx, ny) < self[engage_distance] / 2 &&
            !LineBlocked(self[x], self[y], nx, ny, block) &&
            ((self[image_xscale] == 1 && nx > self[x]) || (self[image_xscale] == -1 && nx < self[x])))
            scr_trip_aggro();
    }
    self[nearest] = instance_nearest(self[x], self[y], gunshot_generic);
    if (self[nearest] > 0 &&
        point_distance(self[x], self[y], of(self[nearest])[x], of(self[nearest])[y]) < self[hearing_distance])
        scr_trip_aggro();
    return nothing;
}

// Turns a calm enemy aggressive for good: its cry, the "aggro" state and a
// higher top speed. Nothing happens to an enemy already aggressive.
HNL_SCRIPT_BODY(scr_trip_aggro) {
    if (self[aggro] != 0) return nothing;
    scr_enemy_sound("aggro", self[species], 1);
    self[aggro] = 1;
    self[animation_type] = "aggro";
    self[animation_timer] = 30;
    self[max_speed] = self[max_speed_original] * 1.6;
    return nothing;
}

}  // namespace hnl
