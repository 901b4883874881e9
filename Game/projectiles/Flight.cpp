// Scripts that shape a projectile's flight: homing on the nearest visible
// target, the surface direction of a wall, the bounce with its after-effects
// and the push out of what a projectile overlaps.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

namespace {

// Whether both lines from self to the target's centre and to the point 20
// pixels below its top meet `wall`; each pair stops at its first clear line.
bool BothLinesMeet(const Value& wall, const Value& target) {
    if (!Projectile_LineMeets(wall, self[x], self[y], of(target)[x], of(target)[y])) return false;
    return Projectile_LineMeets(wall, self[x], self[y], of(target)[x], of(target)[bbox_top] + 20);
}

bool LineClear(const Value& to_x, const Value& to_y) {
    return !Projectile_LineMeets(block, self[x], self[y], to_x, to_y) &&
           !Projectile_LineMeets(block2_top, self[x], self[y], to_x, to_y);
}

}  // namespace

// scr_homing: pulls the bullet toward the nearest target it can see, by
// pointing its gravity at the target. Searched from the bullet, then from
// points scattered further right and down; a target out of range, off the
// course (the angle is compared without wrapping) or hidden changes nothing.
HNL_SCRIPT_BODY(scr_homing) {
    for (self[i] = 0; self[i] < 5; self[i] += 1) {
        self[homing_target] = (self[friendly] == 1) ? Value(enemy_generic) : Value(guy);
        Value from_x = self[x] + self[i] * random(128);
        Value from_y = self[y] + self[i] * random(128);
        self[homing_target] = instance_nearest(from_x, from_y, self[homing_target]);
        if (!(self[homing_target] > 0)) continue;
        Value target = self[homing_target];
        bool hidden = BothLinesMeet(block, target) || BothLinesMeet(block2_top, target);
        if (!hidden) break;
    }
    if (!(self[homing_target] > 0)) return nothing;
    Value target = self[homing_target];
    if (point_distance(self[x], self[y], of(target)[x], of(target)[y]) > self[homing_distance]) return nothing;
    Value toward = point_direction(self[x], self[y], of(target)[x], of(target)[y]);
    if (abs(mod(self[direction], 360) - mod(toward, 360)) > self[homing_direction]) return nothing;
    if (LineClear(of(target)[x], of(target)[y])) {
        self[gravity_direction] = toward;
    } else if (LineClear(of(target)[x], of(target)[bbox_top] + 20)) {
        self[gravity_direction] = point_direction(self[x], self[y], of(target)[x], of(target)[bbox_top] + 20);
    } else {
        return nothing;
    }
    self[gravity] = self[homing_gravity];
    particle_controller[grav_inherited] = self[gravity];
    particle_controller[grav_direction_inherited] = self[gravity_direction];
    return nothing;
}

// scr_normal_detect(x, y, obj, r, res): the direction in which the surface
// of obj faces at (x, y): the sum of the offsets of the free points of a
// disc around it. -1 when obj is not in the disc or the sum cancels out.
HNL_SCRIPT_BODY(scr_normal_detect) {
    self[res] = argument(4);
    const Value px = argument(0), py = argument(1), wall = argument(2);
    double r = argument(3).Real();
    if (r <= 0) r = 4;
    if (self[res] <= 0) self[res] = 1;
    r += 0.5;
    const double step = Value(self[res]).Real();
    if (!(collision_circle(px, py, r, wall, true, true) > 0)) return -1;
    double nx = 0, ny = 0;
    auto free_at = [&](double dx, double dy) { return !(collision_point(px + dx, py + dy, wall, true, true) > 0); };
    for (double i = step; i <= r; i += step) {
        for (double j = 0; j < r; j += step) {
            if (point_distance(0, 0, j, i) > r) continue;
            const double offsets[4][2] = {{j, i}, {i, -j}, {-j, -i}, {-i, j}};
            for (const auto& offset : offsets) {
                if (!free_at(offset[0], offset[1])) continue;
                nx += offset[0];
                ny += offset[1];
            }
        }
    }
    if (nx < 0.00001 && nx > -0.00001 && ny < 0.00001 && ny > -0.00001) return -1;
    return point_direction(0, 0, nx, ny);
}

// scr_move_contact_object(obj, direc, max_dist, resolution): moves self along
// direc by growing steps (1, then 1 + resolution, ... pixels) until it no
// longer overlaps obj: 1 and left there, or 0 and back where it started. A
// resolution below 1 is taken as 1.
HNL_SCRIPT_BODY(scr_move_contact_object) {
    self[obj] = argument(0);
    self[direc] = argument(1);
    self[max_dist] = argument(2);
    self[resolution] = argument(3);
    if (!(self[resolution] >= 1)) self[resolution] = 1;
    self[x_original] = self[x];
    self[y_original] = self[y];
    for (self[i] = 1; self[i] <= self[max_dist]; self[i] += self[resolution]) {
        self[x] += scr_trigx2(self[i], self[direc]);
        self[y] += scr_trigy2(self[i], self[direc]);
        if (!place_meeting(self[x], self[y], self[obj])) return 1;
    }
    self[x] = self[x_original];
    self[y] = self[y_original];
    return 0;
}

// scr_bounce_off_walls(bounce_type, bounce_obj): reflects self off the wall
// it touched about the wall's surface direction, then by the kind of bounce:
// "decay" wears the bullet out, "tossable" slows the thrown item, "fragment"
// splits the bullet into two fragments. Any other kind only bounces.
HNL_SCRIPT_BODY(scr_bounce_off_walls) {
    self[bounce_type] = argument(0);
    self[bounce_obj] = argument(1);
    bool top = instance_exists(self[bounce_obj]) && of(self[bounce_obj])[object_index] == block2_top;
    const Value wall = top ? Value(block2_top) : Value(block);
    scr_move_contact_object(wall, self[direction] + 180, self[speed], 1);
    self[x] += scr_trigx2(1, self[direction]);
    self[y] += scr_trigy2(1, self[direction]);
    self[normal] = scr_normal_detect(self[x], self[y], wall, self[sprite_width] / 1.5, 1);
    self[direction] = self[normal] - (self[direction] + 180) + self[normal];
    self[bounce_counter] += 1;
    scr_move_contact_object(wall, self[direction], self[speed], 1);
    std::string kind = string(self[bounce_type]).ToText();
    if (kind == "decay") {
        if (self[object_index] == bullet_fragment) {
            self[speed] = 40 + random(40);
            if (self[bounce_counter] < 2) self[bounce_counter] = 2;
        }
        Projectile_PlayAtListener(snd_plasma_wall, global[weapon_falloff_ref], global[weapon_falloff_dist]);
        if (self[bounce_counter] > 3) instance_destroy();
    } else if (kind == "tossable") {
        Projectile_PlayAtListener(self[sound_land], global[movement_falloff_ref], global[movement_falloff_dist]);
        self[speed] = self[speed] / 3;
    } else if (kind == "fragment") {
        for (self[i] = -25; self[i] <= 25; self[i] += 50) {
            Projectile_PlayAtListener(snd_plasma_wall, global[weapon_falloff_ref], global[weapon_falloff_dist]);
            self[ID] = instance_create(self[x], self[y], bullet_fragment);
            of(self[ID])[direction] = self[direction] + self[i];
            of(self[ID])[image_angle] = of(self[ID])[direction];
            of(self[ID])[speed] = 40 + random(40);
            of(self[ID])[friendly] = self[friendly];
        }
        instance_destroy();
    }
    return nothing;
}

}  // namespace hnl
