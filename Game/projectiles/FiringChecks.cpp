// The checks a shooter runs as a shot leaves the muzzle: the barrel under
// water, the shot into the floor, the first collision of a projectile born
// inside its target, and the shot that reaches a character through cover.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

// scr_check_barrel_water(swimmer, barrel_length, theta): 1 when the muzzle
// lies below the room's water line. Only heights count.
HNL_SCRIPT_BODY(scr_check_barrel_water) {
    self[swimmer] = argument(0);
    self[barrel_length] = argument(1);
    self[theta] = argument(2);
    if (!instance_exists(water)) return 0;
    Value muzzle_y = of(self[swimmer])[y] - self[barrel_length] * sin(degtorad(mod(self[theta], 360)));
    return (water[y] - muzzle_y < 0) ? 1 : 0;
}

// scr_check_shoot_da_flo(check_distance, xpos, ypos, theta, width, height):
// 1 when a box carried out along the aim line in steps of half its size
// meets a wall or a one-way top. A box of no size steps by one pixel.
HNL_SCRIPT_BODY(scr_check_shoot_da_flo) {
    self[check_distance] = argument(0);
    self[xpos] = argument(1);
    self[ypos] = argument(2);
    self[theta] = argument(3);
    self[width] = argument(4);
    self[height] = argument(5);
    self[resolution] = ceil((self[width] + self[height]) / 2);
    if (self[resolution] < 1) self[resolution] = 1;
    for (self[i] = 0; self[i] <= self[check_distance]; self[i] += self[resolution]) {
        Value dx = scr_trigx2(self[i], self[theta]);
        Value dy = scr_trigy2(self[i], self[theta]);
        Value left = self[xpos] - self[width] * 0.5 + dx;
        Value top = self[ypos] - self[height] * 0.5 + dy;
        Value right = self[xpos] + self[width] * 0.5 + dx;
        Value bottom = self[ypos] + self[height] * 0.5 + dy;
        if (collision_rectangle(left, top, right, bottom, block, true, true) > 0) return 1;
        if (collision_rectangle(left, top, right, bottom, block2_top, true, true) > 0) return 1;
    }
    return 0;
}

// scr_initial_collision_check, run in a new projectile: whatever it was born
// over meets it at once: a vase, a mushroom, a wall or a one-way top, an
// enemy, in that order, one target each.
HNL_SCRIPT_BODY(scr_initial_collision_check) {
    for (const Object* target : {&vase_generic, &mushroom_generic}) {
        Value found = instance_place(self[x], self[y], *target);
        if (found > 0) {
            self[ID] = found;
            with(self[ID]) event_perform(ev_collision, bullet_generic);
        }
    }
    if (place_meeting(self[x], self[y], block) || place_meeting(self[x], self[y], block2_top))
        event_perform(ev_collision, block);
    Value enemy = instance_place(self[x], self[y], enemy_generic);
    if (enemy > 0) {
        self[ID] = enemy;
        of(self[ID])[override_id] = self[object_index];
        with(self[ID]) event_perform(ev_collision, self[override_id]);
    }
    return nothing;
}

// scr_dont_shoot_through_shit, run in the character a bullet (other)
// touched: the bullet is destroyed when all five sight lines from it to the
// character cross walls (bolts pass walls here) or all five cross one-way
// tops.
HNL_SCRIPT_BODY(scr_dont_shoot_through_shit) {
    const Value from_x = other[x], from_y = other[y];
    const Value points[5][2] = {{self[x], self[y]},
                                {self[bbox_left], self[y]},
                                {self[bbox_right], self[y]},
                                {self[x], self[bbox_top]},
                                {self[x], self[bbox_bottom]}};
    auto all_blocked = [&](const Object& wall) {
        for (const auto& point : points)
            if (!Projectile_LineMeets(wall, from_x, from_y, point[0], point[1])) return false;
        return true;
    };
    bool covered = (other[object_index] != bolt && all_blocked(block)) || all_blocked(block2_top);
    if (covered) with(other) instance_destroy();
    return nothing;
}

}  // namespace hnl
