// What hurts (and heals) the player by touch: spikes, the health fountain,
// the bosses' melee arms, the enemies that bite, suck, bump or push, and
// the blasts of grenades and missiles. Each acts in every step of overlap.
#include "Game/player/Player_Shared.h"
#include "HNL_Names.h"

namespace hnl {

namespace {

void PlayHitSound(const Value& sound) { PlayerSound(sound, global[splosion_falloff_ref], global[movement_falloff_dist]); }

// A contact sound starts only when none of it plays yet.
void PlayOnce(const Value& sound) {
    if (!audio_is_playing(sound)) audio_play_sound(sound, 3, false);
}

void PlayHitSoundOnce(const Value& sound) {
    if (!audio_is_playing(sound)) PlayHitSound(sound);
}

// Damage scaled by the armour factor read at the start of the event.
void Damage(const Value& amount, const Value& factor) { hud[hp] -= amount * factor; }

// A red blood spray by the player that throws its blood to the right when
// the enemy moves right, else to the left.
void SprayBy(const Value& speed) {
    Value sx = self[x] - 10 + random(20);
    Value sy = self[y] - 10 + random(20);
    with (instance_create(sx, sy, bloodshot)) {
        self[image_angle] = speed > 0 ? random(20) - 10 : random(20) + 170;
        self[direction] = self[image_angle];
    }
}

void Particles(const Value& count) {
    for (int n = 0; n < count.Int(); n++) {
        Value px = self[x] - 10 + random(20);
        Value py = self[y] + 10 + random(20);
        with (instance_create(px, py, blood_particle)) {
            Value heading = random(360);
            motion_set(heading, random(8) + 4);
        }
    }
}

// The enemy's speed as a share of its top speed.
Value SpeedShare(const Value& speed) { return abs(speed / other[max_speed_original]); }

void Push(const Value& power) { scr_knockback(other[id], power); }

// A bosses' melee arm: it strikes while attacking, inside its window of
// frames, and not again until the player's protection has run out.
void MeleeArm(double first_frame, double frames_before_end, double damage, bool covered_counts) {
    if (!(other[shooting] >= 1) || !(other[image_index] >= first_frame) ||
        !(other[image_index] <= other[image_number] - frames_before_end) || !(self[meleeable] >= 1)) {
        return;
    }
    if (covered_counts) {
        auto covered = [](const Object& cover) {
            const Value from_x = other[x], from_y = other[y];
            const Value points[5][2] = {{self[x], self[y]},
                                        {self[bbox_left], self[y]},
                                        {self[bbox_right], self[y]},
                                        {self[x], self[bbox_top]},
                                        {self[x], self[bbox_bottom]}};
            for (const auto& point : points) {
                if (!(collision_line(from_x, from_y, point[0], point[1], cover, true, false) > 0.5)) return false;
            }
            return true;
        };
        if (covered(block) || covered(block2_top)) return;
    }
    self[meleeable] = floor(-(other[image_number] - other[image_index]) - 1);
    PlayHitSoundOnce(snd_melee_slice);
    scr_knockback(other[id], 132);
    hud[hp] -= damage * hud[armor_damage_scaler];
    if (hud[hp] < 0.01) {
        self[die_headless] = 1;
        self[dist_to_head] = self[y] - self[bbox_top];
        self[dist_to_foot] = self[bbox_bottom] - self[y];
        Value hx = self[x] - 10 + random(20);
        with (instance_create(hx, self[y] - self[dist_to_head], guy_limb_head)) {
            self[direction] = random(360);
            self[speed] = 8 + random(12);
        }
    }
    Value drops = floor(random_range(30, 40));
    for (int n = 0; n < drops.Int(); n++) {
        Value bx = self[x] + random_range(-10, 10);
        Value by = self[y] + random_range(-10, 10);
        Value heading = other[image_angle] + 90 * other[image_yscale] + random_range(-15, 15);
        scr_burst_blood_particles(1, self[blood_color], bx, by, heading, random_range(8, 16));
    }
}

}  // namespace

HNL_EVENT(hnl_Object_guy_Collision_277) {
    hud[hp] -= hud[armor_damage_scaler] * 2.5;
    self[hsp] /= 1.2;
    self[vsp] /= 1.2;
    PlayHitSoundOnce(snd_melee_slice);
    Value drops = floor(random(5) + 5);
    // The speed found for an earlier particle stays when a later one finds
    // no player beside it.
    Value player_speed = 0;
    for (int n = 0; n < drops.Int(); n++) {
        Value px = self[x] - 10 + random(20);
        Value py = self[y] - 5 + random(30);
        with (instance_create(px, py, blood_particle)) {
            Value near = collision_rectangle(self[bbox_left] - 10, self[bbox_top] - 10, self[bbox_right] + 19,
                                             self[bbox_bottom] + 10, guy, false, false);
            if (near > 0.5) player_speed = of(near)[hsp];
            motion_set(sign(player_speed) * 90 + 90, 4 + random(8));
        }
    }
}

HNL_EVENT(hnl_Object_guy_Collision_273) {
    if (hud[hp] < 100) hud[hp] += 1;
}

HNL_EVENT(hnl_Object_guy_Collision_406) { MeleeArm(8, 6, 60, false); }
HNL_EVENT(hnl_Object_guy_Collision_431) { MeleeArm(2, 2, 45, true); }

HNL_EVENT(hnl_Object_guy_Collision_433) {  // tfish
    Value factor = hud[armor_damage_scaler];
    Damage(2, factor);
    if (hud[hp] < 0.05) self[die_splosion] = 1;
    PlayOnce(snd_blood_hit1);
    PlayOnce(snd_hunchback_hurt1);
    PlayOnce(snd_melee_slice);
    Push(10 * SpeedShare(other[hspeed]));
    if (factor >= 0.05) {
        SprayBy(other[hspeed]);
        if (random(1) > 0.98) Particles(1);
    }
}

HNL_EVENT(hnl_Object_guy_Collision_408) {  // sucker
    Damage(0.1, hud[armor_damage_scaler]);
    Push(2);
    Particles(random(2) + 1);
}

HNL_EVENT(hnl_Object_guy_Collision_405) {  // exgol: a push only, while it sees the player
    if (other[seeyou] > 0.5) Push(15 + 10 * SpeedShare(other[hsp]));
}

HNL_EVENT(hnl_Object_guy_Collision_388) {  // bot
    Value factor = hud[armor_damage_scaler];
    Damage(0.5, factor);
    Push(2);
    PlayOnce(snd_blood_hit1);
    PlayOnce(snd_melee_slice);
    if (!(factor >= 0.05)) return;
    Particles(random(4) + 1);
    if (!(random(1) > 0.5)) return;
    Value player_x = self[x], player_y = self[y];
    with (instance_create(other[x], other[y], bloodshot)) {
        self[originid] = instance_position(self[x], self[y], rawbird);
        if (self[originid] > 0.5) {
            self[image_angle] = of(self[originid])[direction];
            self[direction] = self[image_angle];
            self[x] = player_x - 10 + random(20);
            self[y] = player_y - 10 + random(20);
        } else {
            instance_destroy();
        }
    }
}

HNL_EVENT(hnl_Object_guy_Collision_371) {  // hunchback
    Value factor = hud[armor_damage_scaler];
    Damage(0.75, factor);
    Push(5 * SpeedShare(other[hsp]));
    PlayOnce(snd_blood_hit1);
    PlayOnce(snd_hunchback_hurt1);
    PlayOnce(snd_melee_slice);
    if (!(factor >= 0.05)) return;
    SprayBy(other[hsp]);
    if (random(10) < 2) {
        Value now = hud[armor_damage_scaler];
        Particles(random(floor(3 * now)) + 1);
    }
}

HNL_EVENT(hnl_Object_guy_Collision_369) {  // ahunchback and its child bhunchback
    Value factor = hud[armor_damage_scaler];
    Damage(2, factor);
    PlayOnce(snd_blood_hit1);
    PlayOnce(snd_hunchback_hurt1);
    PlayOnce(snd_melee_slice);
    Push(10 * SpeedShare(other[hsp]));
    if (!(factor >= 0.05)) return;
    SprayBy(other[hsp]);
    Particles(random(4) + 8);
}

HNL_EVENT(hnl_Object_guy_Collision_367) {  // rawbird
    Value factor = hud[armor_damage_scaler];
    Damage(0.5, factor);
    bool gold = global[room] == PLAYER_ROOM_GOLD;
    if (gold) hud[hp] -= 2;
    Push(2);
    PlayOnce(snd_blood_hit1);
    PlayOnce(snd_roach_hurt2);
    PlayOnce(snd_melee_slice);
    if (factor >= 0.05 || gold) Particles(floor(random(1.25)));
}

// A blast: inside its critical radius the player bursts; out to 350 pixels
// the damage falls with the distance and the helmet loosens. Walls that
// meet all five lines from the blast shelter the player.
HNL_EVENT(hnl_Object_guy_Collision_339) {
    self[armor_damage_scaler_intermediary] = hud[armor_damage_scaler];
    if (self[armor_damage_scaler_intermediary] < 0.2) self[armor_damage_scaler_intermediary] = 0.2;
    if (hud[hp] > 0.05) PlayHitSound(random(2) > 1 ? snd_blood_hit1 : snd_blood_hit2);
    const Value ox = other[x], oy = other[y];
    auto sheltered = [&](const Object& cover) {
        const Value lines[5][4] = {{ox, oy, self[x], self[y]},
                                   {ox, oy - 5, self[x], self[y] - 35},
                                   {ox, oy + 5, self[x], self[y] + 25},
                                   {ox - 20, oy, self[x], self[y]},
                                   {ox + 20, oy, self[x], self[y]}};
        for (const auto& line : lines) {
            if (!(collision_line(line[0], line[1], line[2], line[3], cover, true, false) > 0.5)) return false;
        }
        return true;
    };
    if (sheltered(block) || sheltered(block2_top)) return;
    self[blast_distance] = point_distance(self[x], self[y], ox, oy);
    self[damage_body] = 28.5714285714286;
    self[critical_radius] = self[armor_damage_scaler_intermediary] * 150 * other[image_xscale];
    if (self[blast_distance] < self[critical_radius]) {
        Value bursts = floor(random_range(10, 15));
        for (int n = 0; n < bursts.Int(); n++) {
            Value bx = self[x] + random_range(-10, 10);
            Value by = self[y] + random_range(-10, 10);
            Value heading = random(360);
            scr_burst_blood_particles(3, self[blood_color], bx, by, heading, random_range(8, 16));
        }
        hud[hp] = 0;
        self[die_splosion] = 1;
        audio_play_sound_at(snd_gnashed, self[x], self[y], 0, 350, 800, 1, false, 4);
        return;
    }
    if (!(point_distance(self[x], self[y], ox, oy) < 350)) return;
    Value bursts = floor(random_range(10, 15));
    for (int n = 0; n < bursts.Int(); n++) {
        Value bx = self[x] + random_range(-10, 10);
        Value by = self[y] + random_range(-10, 10);
        scr_burst_blood_particles(2, self[blood_color], bx, by, point_direction(ox, oy, self[x], self[y]),
                                  random_range(8, 16));
    }
    self[damage_body_original] = self[damage_body];
    // Both divisors are held at 1 or more: just beyond the critical radius
    // the damage is the cap, and close to the blast the grip loss stays a
    // loss.
    Value beyond = max(self[blast_distance] - self[critical_radius] - 1, 1);
    self[damage_body] = self[damage_body] / beyond * 35 * hud[armor_damage_scaler];
    if (self[damage_body] > self[damage_body_original]) self[damage_body] = self[damage_body_original];
    hud[hp] -= self[damage_body];
    Value grip_span = max(self[blast_distance] - 174, 1);
    hud[adhesion] -= (other[image_xscale] + 1) * (200 / grip_span * 20) * 0.5;
    hud[adhesion_counter] = hud[adhesion_counter_max];
    if (hud[hp] < 0.05) self[die_normal] = 1;
}

}  // namespace hnl
