// The sniper post: a long gun lying on the ground, a child of the gun
// emplacement. It falls and settles, holds its cartridges, is manned by a
// Sniper Roach lying behind it, and is taken by the player with the right
// button (or its cartridges by touch, once the player has the weapon).
#include "Game/enemyarm/EnemyArm.h"
#include "Game/enemyarm/Emplacement.h"
#include "Game/pickups/Pickups.h"

namespace hnl {

namespace {

bool LineMeets(const Value& x1, const Value& y1, const Value& x2, const Value& y2, const Object& wall) {
    return collision_line(x1, y1, x2, y2, wall, true, true) >= 0;
}

Value ReserveCap() { return hud[sniper_clip_cap] * Value(hud[swag_vars][10]) * hud[sniper_mclip_scaler]; }

// A Sniper Roach mans the post only with its arm bound.
void Mount() {
    if (!Emplacement_Bond(nroach, true)) return;
    Value roach = self[bondid];
    Value arm_ = self[armid];
    of(roach)[sprite_index] = spr_nroach_prone;
    of(roach)[image_index] = 0;
    of(roach)[image_speed] = 1;
    Emplacement_Seat(roach, arm_, 37, 0, spr_arm_nroach);
}

// The post sees the player past the blocks (jump-through tops do not hide
// him) on its facing side, and turns 5 degrees a step.
void Aim() {
    Value gx = guy[x], gy = guy[y];
    bool facing = (self[starting_direction] == 0) ? gx > self[x] : gx < self[x];
    Emplacement_OperatorAims(!LineMeets(self[x], self[y], gx, gy, block) && facing, 5);
}

// At least one of the three lines from the muzzle to the player leaves the
// wall out.
bool OneLineOpen(const Value& mx, const Value& my, const Object& wall) {
    Value gx = guy[x], gy = guy[y];
    return !LineMeets(mx, my, gx, gy, wall) || !LineMeets(mx, my, gx, gy - 45, wall) ||
           !LineMeets(mx, my, gx, gy + 35, wall);
}

void Fire() {
    Value roach = self[bondid];
    Value mx = self[x] + scr_trigx(30), my = self[y] + scr_trigy(30);
    Value gx = guy[x], gy = guy[y];
    bool blind = of(roach)[headless] == 1 && random(10) > 5 && self[can_shoot] == 1;
    bool triggered = blind || abs(mod(self[image_angle], 360) - point_direction(self[x], self[y], gx, gy)) < 10;
    if (!triggered) return;
    if (!(self[can_shoot] == 1) || of(roach)[image_speed] != 0) return;
    if (!OneLineOpen(mx, my, block) || !OneLineOpen(mx, my, block2_top)) return;

    of(roach)[aggro] = 1;
    self[shooting] = 1;
    // Placed as this post's shot has always been heard, with y not mirrored.
    if (instance_exists(mister_dj))
        audio_play_sound_at(snd_sniper, mister_dj[x] - self[x], mister_dj[y] - self[y], 0,
                            global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false, 4);
    self[image_index] = 1;
    Value bullet = instance_create(self[x], self[y], bullet_sniper);
    with(of(bullet)) {
        Value s = instance_place(self[x], self[y], sniper);
        if (!(s >= 0)) {
            instance_destroy();
            break;
        }
        self[friendly] = 0;
        self[direction] = of(s)[image_angle] - of(s)[inaccuracy] + random(2 * of(s)[inaccuracy]);
        self[image_angle] = self[direction];
        self[speed] = 60 + random(25);
        scr_initial_collision_check();
    }
    Value casing = instance_create(self[x] + scr_trigx(40), self[y] + scr_trigy(40), sniper_casing);
    with(of(casing)) {
        Value s = instance_place(self[x], self[y], sniper);
        if (!(s >= 0)) {
            instance_destroy();
            break;
        }
        self[direction] = of(s)[image_angle] + of(s)[image_yscale] * 110 - 10 + random(20);
        self[image_angle] = random(360);
        self[speed] = 12 + random(10);
    }
    self[can_shoot] = -35;
    self[inaccuracy] += 60;
}

// A casing that enters the water drops and is slowed; one in the air or the
// water spins once more for every post in the room.
void CasingPass() {
    if (scr_check_water(self[id]) > 0.5) {
        if (!(self[in_water] > 0.5)) {
            scr_play_water("droplet", 1);
            if (self[vspeed] > 1)
                self[vspeed] = self[vspeed] / (1.25 * sqrt(self[vspeed]));
            else
                self[vspeed] = 1;
            if (self[hspeed] > 1)
                self[hspeed] = self[hspeed] / (1.25 * sqrt(self[hspeed]));
            else
                self[hspeed] = 1;
        }
        self[in_water] = 1;
    } else {
        self[in_water] = 0;
    }
    if (position_meeting(self[x], self[bbox_bottom] + 1, block) ||
        position_meeting(self[x], self[bbox_bottom] + 1, block2_top))
        return;
    if (scr_check_water(self[id]) > 0.5) {
        if (self[hspeed] != 0)
            self[friction] = 0.23;
        else if (self[counter] > 30)
            self[friction] = 0;
        self[fakedirection] += self[rspeed] * sign(self[rotation]) / 6;
    } else {
        self[fakedirection] += self[rspeed] * sign(self[rotation]);
    }
}

}  // namespace

HNL_EVENT(hnl_Object_sniper_Create_0) {
    self[mass] = 0.1;
    self[mass_original] = 0;
    self[alarm][0] = 1;
    event_inherited();
    self[in_water] = (scr_check_water(self[id]) > 0.5) ? 1 : 0;
    self[gravity] = 1;
}

HNL_EVENT(hnl_Object_sniper_Alarm_0) {
    Value clip = hud[sniper_clip_cap];
    self[drop_ammo_amount] = ceil(random_range(5 * clip, 6 * clip));
    if (hud[room_history] > 20 && hud[drop_ammo_amount] != -1) {
        self[drop_ammo_amount] = hud[drop_ammo_amount];
        hud[drop_ammo_amount] = -1;
    }
}

HNL_EVENT(hnl_Object_sniper_Step_1) {
    with(casing_generic) CasingPass();
}

HNL_EVENT(hnl_Object_sniper_Step_0) {
    Emplacement_Recover();
    Emplacement_Upright();
    Emplacement_CheckOperator(nroach);
    if (self[engaged] == 0 && self[bond_roach] == 1) {
        Mount();
        return;
    }
    if (Emplacement_Crewed() && of(self[bondid])[hold] == 0) {
        of(self[bondid])[sprite_index] = spr_nroach_walk;
        Emplacement_LetGo(self[bondid]);
        return;
    }
    bool player = instance_exists(guy) > 0.5;
    if (Emplacement_Crewed() && player) Aim();
    if (Emplacement_Crewed() && player) Fire();
    Emplacement_Glow();
    self[counter] += 1;
}

HNL_EVENT(hnl_Object_sniper_Step_2) { pickups::Inspect(hnl_Script_scr_profile_sniper, true, false); }

HNL_EVENT(hnl_Object_sniper_Collision_153) {
    if (self[speed] > 3) {
        action_bounce(0, 1);
        self[speed] = self[speed] / 5;
    } else {
        action_move_contact(self[direction], 20, 1);
        action_set_gravity(270, 0);
        self[speed] = 0;
    }
}

HNL_EVENT(hnl_Object_sniper_Collision_156) { event_perform(ev_collision, block); }

HNL_EVENT(hnl_Object_sniper_Collision_75) {
    if (scr_item_has("sniper") > 0.5 && self[bonded_roach] == 0 && hud[sniper_ammo] < ReserveCap()) {
        hud[sniper_ammo] += self[drop_ammo_amount];
        audio_play_sound(snd_pick_up_item, 3, false);
        instance_destroy();
    }
}

HNL_EVENT(hnl_Object_sniper_Mouse_5) {
    if (!instance_exists(guy) || self[bonded_roach] == 1) return;
    if (hud[sniper_ammo] >= ReserveCap()) {
        scr_fail_ammo_maxed();
        return;
    }
    if (point_distance(self[x], self[y], guy[x], guy[y]) > 120 ||
        LineMeets(self[x], self[y] - 20, guy[x], guy[y], block)) {
        scr_notification(spr_item_caution, "Notification", "You need to get closer.");
        return;
    }
    if (scr_item_has("sniper") > 0.5) {
        hud[sniper_ammo] += self[drop_ammo_amount];
        instance_destroy();
        return;
    }
    if (scr_assign_item("sniper", 1) > 0.5) {
        if (hud[seen_array][7] == 0) {
            hud[seen_array][7] = 1;
            scr_cue(cue_sniper);
        }
        hud[sniper_ammo] += self[drop_ammo_amount];
        instance_destroy();
    }
}

HNL_EVENT(hnl_Object_sniper_Draw_0) { Emplacement_Draw(); }

}  // namespace hnl
