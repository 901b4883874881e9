// Hand grenades, launched grenades and rockets: fuses counted in end steps,
// the contact and remote detonations, the rocket's wobbling, accelerating
// flight. None of them hurts: each ends as a blast (nadesplosion) whose
// size and flags the detonation table gives.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

namespace {

// Marks a blast flag the detonation leaves as the blast's Create set it.
constexpr double KEPT = -1;

struct Detonation {
    bool stops;               // speed and gravity to 0 first
    const Resource* sound;    // the explosion sound
    bool stops_rocket_sound;  // snd_rocket_fly stopped as well
    bool sound_first;         // played before the blast is made
    double scale;             // the blast's image_xscale and image_yscale
    double blast_friendly;    // or KEPT
    double blast_from_rocket;
};

const Detonation NADE_FUSE{true, &snd_frag, false, true, 0.8, KEPT, KEPT};
const Detonation GRENADE_FUSE{true, &snd_detonate, false, true, 0.5, KEPT, KEPT};
const Detonation GRENADE_REMOTE{false, &snd_detonate, false, false, 0.5, KEPT, KEPT};
const Detonation GRENADE_ON_ENEMY{true, &snd_detonate, false, false, 0.4, KEPT, KEPT};
const Detonation MISSILE_ON_ENEMY{true, &snd_detonate, true, false, 1.375, KEPT, KEPT};
const Detonation GRENADE_ON_PLAYER{true, &snd_detonate, false, false, 0.4, 0, KEPT};
const Detonation MISSILE_ON_WALL{false, &snd_detonate, true, false, 1.25, KEPT, 1};

void ExplosionSound(const Detonation& row) {
    Projectile_PlayAtListener(*row.sound, global[splosion_falloff_ref], global[splosion_falloff_dist]);
    if (row.stops_rocket_sound && audio_is_playing(snd_rocket_fly)) audio_stop_sound(snd_rocket_fly);
}

void Detonate(const Detonation& row) {
    if (row.stops) {
        self[speed] = 0;
        self[gravity] = 0;
    }
    if (row.sound_first) ExplosionSound(row);
    self[ID] = instance_create(self[x], self[y], nadesplosion);
    if (!row.sound_first) ExplosionSound(row);
    of(self[ID])[image_xscale] = row.scale;
    of(self[ID])[image_yscale] = of(self[ID])[image_xscale];
    if (row.blast_friendly != KEPT) of(self[ID])[friendly] = row.blast_friendly;
    if (row.blast_from_rocket != KEPT) of(self[ID])[fromRocket] = row.blast_from_rocket;
    instance_destroy();
}

void LightFuse() {
    if (self[cooking] == -1) self[cooking] = 25;
}

// The end step's fuse: lit once the item rests on a block, counted down,
// and the detonation when it reaches 0.
void BurnFuse(const Detonation& row) {
    if (self[standing_2way] == 1) LightFuse();
    if (self[cooking] > 0) self[cooking] -= 1;
    if (self[cooking] == 0) Detonate(row);
}

// The speed kept on entering water: v / (sqrt(v) × 1.25) above 1, else 1.
Value WaterBrake(const Value& speed_now) {
    if (speed_now > 1) return speed_now / (sqrt(speed_now) * 1.25);
    return 1;
}

}  // namespace

HNL_EVENT(hnl_Object_nade_Create_0) {
    event_inherited();
    self[cooking] = -1;
    self[image_speed] = 0;
    self[image_index] = 0;
    self[friendly] = 1;
    self[sound_land] = snd_land_nade2;
}
HNL_EVENT(hnl_Object_nade_Collision_153) {
    LightFuse();
    event_inherited();
}
HNL_EVENT(hnl_Object_nade_Step_2) { BurnFuse(NADE_FUSE); }

HNL_EVENT(hnl_Object_grenade_Create_0) {
    event_inherited();
    self[cooking] = 60;
    self[image_speed] = 0;
    self[image_index] = 0;
    self[friendly] = 1;
}
HNL_EVENT(hnl_Object_grenade_Collision_153) {
    LightFuse();
    event_inherited();
}
HNL_EVENT(hnl_Object_grenade_Step_2) {
    self[hsp] = lengthdir_x(self[speed], self[direction]);
    self[vsp] = lengthdir_y(self[speed], self[direction]);
    self[image_angle] = point_direction(self[x], self[y], self[x] + self[hsp], self[y] + self[vsp]);
    BurnFuse(GRENADE_FUSE);
}
// Any enemy sets off the player's grenades and rockets.
HNL_EVENT(hnl_Object_grenade_Collision_99) {
    if (self[friendly] == 1) Detonate(self[object_index] == missile ? MISSILE_ON_ENEMY : GRENADE_ON_ENEMY);
}
// The player sets off the enemies' grenades, in a blast the enemies ignore.
HNL_EVENT(hnl_Object_grenade_Collision_75) {
    if (self[friendly] == 0) Detonate(GRENADE_ON_PLAYER);
}
// A right press with the launcher in hand sets off all the player's grenades.
HNL_EVENT(hnl_Object_grenade_Mouse_54) {
    if (!instance_exists(hud)) return;
    if (string(hud[current_item]) == "launcher" && self[friendly] == 1) Detonate(GRENADE_REMOTE);
}

HNL_EVENT(hnl_Object_missile_Create_0) {
    event_inherited();
    self[cooking] = 60;
    self[image_speed] = 0;
    self[image_index] = 0;
    self[rdirection] = sign(random_range(-1, 1));
    self[rspeed] = random_range(0.1, 0.3);
    self[friendly] = 1;
}
// In the air the rocket gains 4 a step without gravity and wobbles the more
// the faster it goes; in water it sinks and slows.
HNL_EVENT(hnl_Object_missile_Step_0) {
    if (scr_check_water(self[id]) == 1 && !(self[in_water] > 0.5)) {
        self[lit] = 0;
        self[in_water] = 1;
        self[vspeed] = WaterBrake(self[vspeed]);
        self[hspeed] = WaterBrake(self[hspeed]);
    }
    self[image_angle] = self[direction];
    if (position_meeting(self[x], self[bbox_bottom] + 1, block)) {
        self[gravity] = 0;
    } else if (scr_check_water(self[id]) == 1) {
        self[gravity] = 0.12;
        self[friction] = (abs(self[hspeed]) > 0) ? 0.23 : 0;
        self[fakedirection] += self[rspeed] * sign(self[rotation]) / 6;
    } else {
        self[gravity] = 0;
        self[friction] = -4;
        self[direction] += (self[speed] / 10) * self[rspeed] * self[rdirection];
        if (random(10) - 7 > 0) self[rdirection] = -self[rdirection];
    }
}
// A rocket that hits nothing becomes a silent blast of its own size.
HNL_EVENT(hnl_Object_missile_Step_2) {
    if (self[cooking] > 0) self[cooking] -= 1;
    if (self[cooking] == 1) {
        self[speed] = 0;
        self[gravity] = 0;
        instance_change(nadesplosion, true);
    }
}
HNL_EVENT(hnl_Object_missile_Collision_153) { Detonate(MISSILE_ON_WALL); }
HNL_EVENT(hnl_Object_missile_Collision_156) { event_perform(ev_collision, block); }
HNL_EVENT(hnl_Object_missile_Collision_275) { event_perform(ev_collision, block); }
// Rockets never go off on the right press.
HNL_EVENT(hnl_Object_missile_Mouse_54) {}

}  // namespace hnl
