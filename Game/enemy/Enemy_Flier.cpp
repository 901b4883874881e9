// Fliers and the swimmer move along engine paths planned on a grid of their
// own. scr_initialize_motion_planning builds the grid once (walls, and the
// side of the water line the species may not enter); scr_ai_froach is the
// brain: health, sight, facing along the motion, aggression and the replan
// towards the swarm point near the player.
#include "Game/enemy/Enemy_Planning.h"

namespace hnl {

namespace {

bool Is(const Object& object) { return self[object_index] == object; }

double CellSize() {
    if (Is(tfish) || Is(rawbird)) return 16;
    if (Is(bffroach)) return 64;
    return 32;
}

bool Blocked(const Value& x1, const Value& y1, const Value& x2, const Value& y2, const Object& wall) {
    return static_cast<bool>(collision_line(x1, y1, x2, y2, wall, true, true));
}

// All three lines of one set meet the wall kind. The swimmer looks from its
// eye level to the player's middle; the fliers as the ground enemies do.
bool SetBlocked(const Object& wall, bool fish, const Value& gx, const Value& gy) {
    Value sx = self[x];
    Value sy = self[y];
    if (!fish)
        return Blocked(sx, sy, gx, gy, wall) && Blocked(sx, sy - 20, gx, gy - 35, wall) &&
               Blocked(sx, sy + 10, gx, gy + 20, wall);
    if (&wall == &block)
        return Blocked(sx, sy, gx, gy, wall) && Blocked(sx, sy, gx, gy - 5, wall) && Blocked(sx, sy, gx, gy + 5, wall);
    return Blocked(sx, sy, gx, gy, wall) && Blocked(sx, sy - 5, gx, gy - 5, wall) &&
           Blocked(sx, sy + 5, gx, gy + 5, wall);
}

void Sight(bool fish) {
    if (!instance_exists(guy)) {
        self[seeyou] = 0;
        return;
    }
    Value gx = guy[x];
    Value gy = guy[y];
    bool blocked = SetBlocked(block, fish, gx, gy) || SetBlocked(block2_top, fish, gx, gy);
    Value d = point_distance(self[x], self[y], gx, gy);
    bool in_range;
    if (fish) {
        Value range = self[engage_distance];
        range *= hud[swag_vars][3];
        Value water_line = 0;
        if (instance_exists(water)) water_line = water[y];
        in_range = d <= range && !(gy < water_line - 32);
    } else {
        in_range = d <= 550 * hud[swag_vars][3];
    }
    if (blocked || !in_range) return;
    self[seeyou] = scr_is_facing_guy();
    if (self[seeyou] == 1) self[desired_position] = gx > self[x] ? 2 : 1;
}

// Bullets in front and shots within earshot alert every species but the
// swimmer, which makes the same tests to no effect.
void Alarms(bool fish) {
    self[nearest] = instance_nearest(self[x], self[y], bullet_generic);
    if (self[nearest] > 0) {
        Value nx = of(self[nearest])[x];
        Value ny = of(self[nearest])[y];
        if (point_distance(self[x], self[y], nx, ny) < self[engage_distance] &&
            !Blocked(self[x], self[y], nx, ny, block) &&
            ((self[image_xscale] == 1 && nx > self[x]) || (self[image_xscale] == -1 && nx < self[x])) && !fish)
            self[seeyou] = 1;
    }
    self[nearest] = instance_nearest(self[x], self[y], gunshot_generic);
    if (self[nearest] > 0 &&
        point_distance(self[x], self[y], of(self[nearest])[x], of(self[nearest])[y]) < self[hearing_distance] &&
        !fish)
        self[seeyou] = 1;
}

// Out of a wall and off sideways at the path speed.
void UnstickAndKick() {
    if (Is(rawbird)) return;
    scr_unstick_topblocks_highres();
    self[hspeed] = random(1) > 0.5 ? Value(self[myspeed_original]) : -Value(self[myspeed_original]);
}

bool DecideReplan(bool fish) {
    Value r1 = random(10);
    if (r1 > 2 && !fish) return true;
    if (!fish && !Is(rawbird)) return false;
    Value r2 = random(10);
    return r2 > 9 || self[cant_find_path] == 1;
}

void Chase(bool fish) {
    self[myspeed] = self[myspeed_original];
    if (!DecideReplan(fish)) return;
    path_end();
    Enemy_MakePath();
    if (mp_grid_path(self[mygrid], self[mypath], self[x], self[y], self[swarm_x], self[swarm_y], true)) {
        if (self[cant_find_path] == 1 && fish) audio_play_sound(snd_tfish, 4, false);
        self[cant_find_path] = 0;
        path_start(self[mypath], fish ? self[myspeed] * 3 : Value(self[myspeed]), 0, true);
    } else if (self[cant_find_path] == 0) {
        self[cant_find_path] = 1;
        UnstickAndKick();
    }
}

// Without a player a flier keeps planning towards the last swarm point, and
// somewhere near it while that point lies inside a wall.
void Wander() {
    mp_grid_path(self[mygrid], self[mypath], self[x], self[y], self[swarm_x], self[swarm_y], true);
    if (instance_position(self[swarm_x], self[swarm_y], block) != noone.Number() ||
        instance_position(self[swarm_x], self[swarm_y], block2_top) != noone.Number()) {
        Value gx = self[swarm_x] + random_range(-256, 256);
        Value gy = self[swarm_y] + random_range(-256, 256);
        mp_grid_path(self[mygrid], self[mypath], self[x], self[y], gx, gy, true);
    }
}

}  // namespace

HNL_SCRIPT_BODY(scr_initialize_motion_planning) {
    double c = CellSize();
    Enemy_MakeGrid(0, 0, global[room_width] / c, global[room_height] / c, c, c);
    mp_grid_add_instances(self[mygrid], block, true);
    if (!Is(tfish))
        mp_grid_add_instances(self[mygrid], block2_top, true);
    else if (global[room] == room_fish2)
        mp_grid_add_instances(self[mygrid], enemy_marker_permanent, true);
    if (instance_exists(water)) {
        if (Is(tfish))
            mp_grid_add_rectangle(self[mygrid], 0, 0, global[room_width], water[y]);
        else
            mp_grid_add_rectangle(self[mygrid], 0, water[y], global[room_width], global[room_height]);
    }
    return nothing;
}

HNL_SCRIPT_BODY(scr_ai_froach) {
    bool fish = Is(tfish);
    self[was_aggro] = self[aggro];
    if (self[hp] < 0.05 && !(self[die_normal] || self[die_headless] || self[die_splosion])) {
        if (self[headless] == 0)
            self[die_normal] = 1;
        else
            self[die_headless] = 1;
        self[hp] = 0;
    }
    if (self[hp] < self[hp_max]) self[aggro] = 1;
    Sight(fish);
    Alarms(fish);
    Value heading = mod(self[direction], 360);
    self[image_xscale] = heading < 90 || heading > 270 ? 1 : -1;
    if (self[aggro] == 1) self[seeyou] = 1;
    if (self[seeyou] == 1 && self[aggro] == 0) self[aggro] = 1;
    if (instance_exists(guy) && self[seeyou] == 1 && self[headless] == 0)
        Chase(fish);
    else if (!instance_exists(guy) && self[speed] < self[myspeed_original])
        UnstickAndKick();
    if (self[headless] == 1) {
        path_end();
        if (self[cant_find_path] == 0) {
            self[cant_find_path] = 1;
            UnstickAndKick();
        }
    }
    if (!instance_exists(guy) && !fish && path_exists(self[mypath])) Wander();
    return nothing;
}

}  // namespace hnl
