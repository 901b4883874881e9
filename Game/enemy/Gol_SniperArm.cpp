// The gol sniper's arm: follows its body, turns towards the player at most
// 10 degrees a step, scans idly while the body stands and has lost him, and
// fires its weapon by the weapon's own rules: the carbine only at a player
// on its line of fire, the burst pistol in five-shot bursts (the end step
// fires the rest), the rail gun after a steady look. It drops its weapon
// and an arm piece when the body dies.
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

enum class Shot { Carbine, FirstSub, LaterSub, Rail };

struct ShotKind {
    Shot shot;
    double shooting;
    bool smoke;
    const Object* projectile;
    double speed;
    const Object* casing;
    double casingSpread;  // casing speed 8 + random(this)
    double clock;         // can_shoot after the shot
    double spread;        // inaccuracy added
};

const ShotKind Shots[] = {
    {Shot::Carbine, 4, true, &bullet_roach_pistol, 100, &pistol_casing, 11, -5, 8},
    {Shot::FirstSub, 1, true, &bullet_roach_pistol, 100, &pistol_casing, 10, -1, 3},
    {Shot::LaterSub, 1, true, &bullet_roach_pistol, 100, &pistol_casing, 4, -1, 3},
    {Shot::Rail, 3, false, &bullet_rail, 150, &sniper_casing, 11, -60, 50},
};

void Fire(Shot which) {
    const ShotKind& kind = Shots[static_cast<int>(which)];
    if (which == Shot::FirstSub) self[burst] = 4;
    if (which == Shot::LaterSub) self[burst] -= 1;
    if (which == Shot::Rail && instance_exists(mister_dj))
        audio_play_sound_at(snd_railgun, self[x] - mister_dj[x], self[y] - mister_dj[y], 0, global[weapon_falloff_ref],
                            global[weapon_falloff_dist], 1, false, 4);
    self[shooting] = kind.shooting;
    if (which == Shot::LaterSub) self[image_index] = 1;
    if (kind.smoke) {
        Value a = degtorad(mod(self[image_angle], 360));
        effect_create_below(ef_smokeup, self[x] + 95 * cos(a), self[y] - 95 * sin(a), 1, c_gray);
    }
    // The shot and the casing take their heading from the arm that fires
    // them. (Looking for an arm under the new instance instead misses when
    // the arm points away from the slug's long thin mask, and no shot would
    // ever leave to the left.)
    Value shot = instance_create(self[x], self[y], *kind.projectile);
    with(of(shot)) {
        self[friendly] = 0;
        self[direction] = other[image_angle] - other[inaccuracy] + random(2 * other[inaccuracy]);
        self[image_angle] = self[direction];
        self[speed] = kind.speed;
    }
    Value casing = instance_create(self[x] + scr_trigx(40), self[y] + scr_trigy(40), *kind.casing);
    with(of(casing)) {
        self[direction] = other[image_yscale] * 110 + other[image_angle] - 10 + random(20);
        self[image_angle] = random(360);
        self[speed] = 8 + random(kind.casingSpread);
    }
    self[can_shoot] = kind.clock;
    self[inaccuracy] += kind.spread;
    if (which == Shot::LaterSub && self[burst] == 0) {
        self[inaccuracy] += 50;
        self[can_shoot] = -20;
    }
}

void Picture(const std::string& word) {
    const Resource* sprite = nullptr;
    if (word == "sub") sprite = &spr_arm_gol_sub;
    if (word == "carbine") sprite = &spr_arm_gol_carbine;
    if (word == "rail") sprite = &spr_arm_sgol_rail;
    if (word == "none") {
        self[sprite_index] = spr_arm_sgol;
        return;
    }
    if (!sprite) return;
    self[sprite_index] = *sprite;
    self[image_speed] = 0;
    self[image_index] = self[shooting] > 0 ? 1 : 0;
}

void DropWeapon(const std::string& word) {
    if (word == "carbine") {
        instance_create(self[x], self[y], carbine);
        hud[drop_ammo_amount] = ceil(random(2 * hud[carbine_clip_cap]));
    }
    if (word == "sub") {
        instance_create(self[x], self[y], sub);
        hud[drop_ammo_amount] = ceil(random(2 * hud[sub_clip_cap]));
    }
    if (word == "rail") {
        instance_create(self[x], self[y], rail);
        hud[drop_ammo_amount] = ceil(random(2 * hud[rail_clip_cap]));
    }
    Value piece = instance_create(self[x], self[y], sgol_pieces);
    of(piece)[image_speed] = 0;
    of(piece)[image_index] = 3;
    instance_destroy();
}

bool LineClear(const Object& wall) {
    return !collision_line(self[x], self[y], guy[x], guy[y], wall, false, false);
}

void Aim(const Value& body) {
    if (LineClear(block) && Value(self[seeyou]).Int() != 0) {
        self[image_angle] = scr_rotate_towards_point(self[image_angle], self[x], self[y], guy[x], guy[y], 10);
        self[xhold] = guy[x];
        self[yhold] = guy[y];
        return;
    }
    if (of(body)[x] != of(body)[xprevious]) return;
    self[rotation_direction] += random(0.4) - 0.2;
    if (self[rotation_direction] < -1) self[rotation_direction] = -1;
    if (self[rotation_direction] > 1) self[rotation_direction] = 1;
    if (self[image_yscale] != of(body)[image_xscale]) self[rotation_direction] = 1;
    self[image_angle] += self[rotation_direction] * random(5);
    if (self[image_angle] < 0) self[image_angle] += 360;
}

void Decide(const std::string& word) {
    Value d = point_distance(self[x], self[y], guy[x], guy[y]);
    bool seen = Value(self[seeyou]).Int() != 0;
    if (word == "carbine") {
        Value reach = self[engage_distance];
        if (self[can_shoot] == 1 && seen &&
            collision_line(self[x], self[y], self[x] + scr_trigx(reach), self[y] + scr_trigy(reach), guy, false,
                           false) &&
            LineClear(block) && d < self[engage_distance] && random(100) > 70 + d * 10 / 700)
            Fire(Shot::Carbine);
    } else if (word == "sub") {
        if (self[can_shoot] == 1 && seen && LineClear(block) && d < self[engage_distance] &&
            random(100) > 70 + d * 10 / 550 && self[burst] == 0)
            Fire(Shot::FirstSub);
    } else if (word == "rail") {
        if (self[can_shoot] == 1 && seen && self[seeyou_counter] > global[room_speed] * 2 / 3 &&
            LineClear(block2_top) && LineClear(block) && random(100) > 95)
            Fire(Shot::Rail);
    }
}

std::string Word() {
    Value word = self[weapon];
    return word.IsString() ? std::string(word.Text()) : std::string();
}

}  // namespace

HNL_EVENT(hnl_Object_sgol_arm_Create_0) {
    self[weapon] = "none";
    self[stuckid] = instance_place(self[x], self[y], sgol);
    self[destroy] = 0;
    self[xhold] = 0;
    self[seeyou] = 0;
    self[image_angle] = random(360);
    self[seeyou_counter] = 0;
    if (self[stuckid] == noone.Number()) {
        instance_destroy();
        return;
    }
    self[weapon] = string(of(self[stuckid])[weapon]);
    self[engage_distance] = of(self[stuckid])[engage_distance];
    self[shooting] = 0;
    self[can_shoot] = 1;
    self[inaccuracy] = 0;
    self[burst] = 0;
}

HNL_EVENT(hnl_Object_sgol_arm_Step_0) {
    const std::string word = Word();
    Picture(word);
    if (self[shooting] > 0) self[shooting] -= 1;
    if (self[can_shoot] < 1) self[can_shoot] += 1;
    Value a = mod(self[image_angle], 360);
    self[image_yscale] = (a > 90 && a < 270) ? -1 : 1;
    if (self[destroy] == 1) {
        DropWeapon(word);
        return;
    }
    // A body that is gone altogether (not turned into a corpse) leaves no
    // one to follow: the arm goes too, as every gol arm does.
    Value body = self[stuckid];
    if (!Gol_IsLive(body)) {
        instance_destroy();
        return;
    }
    if (of(body)[hold] == 1) return;
    self[x] = of(body)[x];
    self[y] = of(body)[y];
    self[seeyou] = of(body)[seeyou];
    if (!Gol_GuyExists()) {
        self[image_angle] = point_direction(self[x], self[y], self[xhold], self[yhold]);
        return;
    }
    Aim(body);
    if (self[inaccuracy] > 0) self[inaccuracy] /= 1.25;
    if (self[inaccuracy] > 45) self[inaccuracy] = 45;
    if (self[seeyou] == 1)
        self[seeyou_counter] += 1;
    else
        self[seeyou_counter] = 0;
    Decide(word);
}

// The rest of a burst, every second step, wherever the arm then points.
HNL_EVENT(hnl_Object_sgol_arm_Step_2) {
    if (Word() == "sub" && self[burst] != 0 && self[can_shoot] == 1) Fire(Shot::LaterSub);
}

}  // namespace hnl
