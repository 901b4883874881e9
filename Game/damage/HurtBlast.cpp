// Explosions and spikes hurting an enemy.
#include "Game/damage/Hurt.h"

namespace hnl {

namespace {

// Whether every one of the five lines from around the blast to the enemy
// meets an instance of `wall`.
bool AllLinesCut(const Value& ox, const Value& oy, const Object& wall) {
    const Value lines[5][4] = {{ox, oy, self[x], self[y]},
                               {ox, oy - 20, self[x], self[y] - 35},
                               {ox, oy + 20, self[x], self[y] + 25},
                               {ox - 20, oy, self[x], self[y]},
                               {ox + 20, oy, self[x], self[y]}};
    for (const auto& line : lines)
        if (collision_line(line[0], line[1], line[2], line[3], wall, true, false) < 0) return false;
    return true;
}

}  // namespace

// scr_hurt_blast(stuckid, explosion, damage_head, damage_body,
// critical_radius): inside the critical radius the helmet comes off (an
// armoured enemy below half its health loses its armour instead) and half the
// body damage is done; further out the damage falls off with the distance.
// A blast shielded on all five lines by one kind of wall does nothing.
HNL_SCRIPT_BODY(scr_hurt_blast) {
    self[stuckid] = argument(0);
    self[obj_other] = argument(1);
    self[damage_head] = argument(2);
    self[damage_body] = argument(3);
    self[critical_radius] = argument(4);
    Value blast = self[obj_other];
    Value scale = of(blast)[image_xscale];
    self[critical_radius] *= scale;
    self[damage_body] *= (scale + 1 + 1) / 3;
    if (!instance_exists(blast) || of(blast)[friendly] == 0) return nothing;
    Value ox = of(blast)[x], oy = of(blast)[y];
    if (AllLinesCut(ox, oy, block) || AllLinesCut(ox, oy, block2_top)) return nothing;
    if (Hurt_IsObject({&roach2, &froach2})) audio_play_sound(snd_tink, 4, false);
    if (instance_exists(blast)) self[blast_distance] = point_distance(self[x], self[y], ox, oy);

    if (self[blast_distance] < self[critical_radius]) {
        if (self[armor_scalar] > 100 && self[armorless] == 0 && self[hp] < self[hp_max] / 2) {
            self[lose_armor] = 1;
            return 1;
        }
        if (self[helmetless] == 0) self[lose_helmet] = 1;
        Value damage = Hurt_IsObject({&aroach}) ? self[damage_body] / 10 : self[damage_body] * 0.5;
        if (!(self[helmetless] == 1)) damage = damage / self[armor_scalar];
        self[hp] -= damage;
        if (self[hp] < 1) self[die_splosion] = 1;
        int bursts = Value(floor(random_range(5, 10))).Int();
        for (int n = 0; n < bursts; n++) {
            Value bx = self[x] + random_range(-15, 15);
            Value by = self[y] + random_range(-15, 15);
            Value towards = random(360);
            Value speed_drawn = random_range(8, 16);
            scr_burst_blood_particles(2, self[blood_color], bx, by, towards, speed_drawn);
        }
        return nothing;
    }

    if (self[armor_scalar] > 100) {
        self[aggro] = 1;
        return 0;
    }
    self[damage_body_original] = self[damage_body] * 0.5;
    // In plain arithmetic: at exactly one pixel past the critical radius the
    // division gives an infinite value, which the cap turns into the most.
    double half = Value(self[damage_body]).Real() * 0.5;
    double beyond = Value(self[blast_distance]).Real() - Value(self[critical_radius]).Real() - 1;
    double falloff = half / beyond * 35 / Value(self[armor_scalar]).Real();
    Value most = self[damage_body_original];
    if (falloff != falloff) falloff = most.Real();  // 0 / 0: no damage to speak of
    self[damage_body] = falloff;
    if (self[damage_body] > most) self[damage_body] = most;
    if (self[damage_body] < 0) self[damage_body] = 30;
    self[hp] -= self[damage_body];
    if (instance_exists(blast)) {
        int bursts = Value(floor(random_range(3, 5))).Int();
        for (int n = 0; n < bursts; n++) {
            Value away = point_direction(ox, oy, self[x], self[y]) + random_range(-15, 15);
            Value speed_drawn = random_range(8, 16);
            scr_burst_blood_particles(2, self[blood_color], self[x], self[y], away, speed_drawn);
        }
    }
    if (self[hp] < 0.05) self[die_normal] = 1;
    return nothing;
}

// scr_hurt_spikes(stuckid, spikes, damage_head, damage_body), every step of
// contact: brakes the enemy, takes 5 / armor_scalar, cuts and bleeds.
HNL_SCRIPT_BODY(scr_hurt_spikes) {
    self[stuckid] = argument(0);
    self[obj_other] = argument(1);
    self[damage_head] = argument(2);
    self[damage_body] = argument(3);
    if (self[armor_scalar] > 100) return 0;
    self[hsp] /= 1.2;
    self[vsp] /= 1.2;
    self[hspeed] /= 1.2;
    self[vspeed] /= 1.2;
    self[hp] -= 5 / self[armor_scalar];
    if (!audio_is_playing(snd_melee_slice))
        Hurt_PlayAtListener(snd_melee_slice, global[splosion_falloff_ref], global[movement_falloff_dist]);
    if (random(1) > 0.9) scr_enemy_sound("hurt", self[species], self[damage_body] / self[hp_max]);
    Value colour = string(self[blood_color]);
    const Object* particle = colour == "red"     ? &blood_particle
                             : colour == "black" ? &blood_particle_black
                             : colour == "green" ? &blood_particle_green
                                                 : nullptr;
    if (particle) {
        int count = Value(floor(random(3) + 2)).Int();
        for (int n = 0; n < count; n++) {
            Value px = self[x] - 20 + random(40);
            Value py = self[y] - 20 + random(40);
            Value made = instance_create(px, py, *particle);
            Value towards = random(360);
            Value speed_drawn = 4 + random(8);
            with(made) motion_set(towards, speed_drawn);
        }
    }
    if (self[hp] < 0.05) self[die_normal] = 1;
    if (self[hp] < -100) {
        self[die_splosion] = 1;
        self[die_headshot] = 1;
    }
    return nothing;
}

}  // namespace hnl
