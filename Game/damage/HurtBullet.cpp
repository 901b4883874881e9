// One bullet, pellet or hunter shot hitting an enemy: head or body, helmet
// and armour, the hit's sounds and blood, and the flags through which the
// enemy's own step later drops its helmet or head and dies. Run in the
// struck enemy's collision event with the bullet; the caller does the
// knockback around it.
#include "Game/damage/Hurt.h"

namespace hnl {

namespace {

// Destroys the hitter (when it still exists).
void DestroyHitter() { with(self[obj_other]) instance_destroy(); }

void StoreArguments() {
    self[stuckid] = argument(0);
    self[obj_other] = argument(1);
    self[damage_head] = argument(2);
    self[damage_body] = argument(3);
}

// The voice, the clinks of an armoured roach and the hit noise, common to
// bullets and pellets.
void HitSounds() {
    scr_enemy_sound("hurt", self[species], 0.3);
    Hurt_ArmourClink();
    if (self[hp] > 0.05) {
        const Resource& noise = random(2) > 1 ? snd_blood_hit1 : snd_blood_hit2;
        Hurt_PlayAtListener(noise, global[splosion_falloff_ref], global[movement_falloff_dist]);
    }
}

// After a bullet's head hit: a badly hurt enemy may lose its head, a roach
// even while it lives, any other only when the hit kills it.
void HeadCheck() {
    if (!(self[hp] < self[hp_max] - 40)) return;
    if (self[headless] == 1) {
        if (self[hp] < 0.05) self[die_headless] = 1;
        return;
    }
    if (!(self[headless] == 0 && self[lose_head] == 0)) return;
    if (Hurt_IsObject({&aroach, &bffroach}) && !(self[hp] < 60)) return;
    bool roach = Hurt_IsRoach();
    if (!(self[hp] < 0.05) && !roach) return;
    self[lose_head] = 1;
    if (self[hp] < 0.05) self[die_headless] = 1;
    if (roach && self[hp] > 0.05)
        Hurt_PlayAtListener(snd_headshot, global[weapon_falloff_ref], global[weapon_falloff_dist]);
}

// A pellet close to the muzzle: it no longer exists, or it is younger than
// `ages` steps' growth.
bool Close(const Value& pellet, double ages) {
    if (!instance_exists(pellet)) return true;
    return of(pellet)[counter] < of(pellet)[counter_increment] * ages + 1;
}

}  // namespace

// scr_hurt_bullet(stuckid, bullet, damage_head, damage_body).
HNL_SCRIPT_BODY(scr_hurt_bullet) {
    StoreArguments();
    Value bullet = self[obj_other];
    if (!instance_exists(bullet) || of(bullet)[friendly] == 0 || !instance_exists(arm)) return nothing;
    self[damage_head] *= hud[swag_vars][6];
    self[damage_body] *= hud[swag_vars][6];
    scr_dont_shoot_through_shit();
    HitSounds();
    if (Hurt_StandardHeadZone()) {
        if (Hurt_HelmetTakes())
            DestroyHitter();
        else
            Hurt_BloodByColour();
        HeadCheck();
        return nothing;
    }
    if (self[armor_scalar] > 100) {
        self[aggro] = 1;
        DestroyHitter();
        return 0;
    }
    self[hp] -= self[damage_body] / self[armor_scalar];
    Hurt_BloodByColour();
    if (self[hp] < 0.05) {
        if (hud[swag_vars][6] == 1)
            self[die_normal] = 1;
        else
            self[die_splosion] = 1;
    }
    return nothing;
}

// scr_hurt_bullet_sawedoff(stuckid, pellet, damage_head, damage_body): the
// damage falls off with the pellet's age (its `counter`), and a kill close to
// the muzzle bursts the enemy. The pellet is used up by the hit.
HNL_SCRIPT_BODY(scr_hurt_bullet_sawedoff) {
    StoreArguments();
    Value pellet = self[obj_other];
    if (!instance_exists(pellet) || of(pellet)[friendly] == 0) return nothing;
    // The age is the pellet's as it hit, even when the walls take the pellet.
    Value age = abs(of(pellet)[counter]);
    scr_dont_shoot_through_shit();
    HitSounds();
    if (Hurt_NarrowHeadZone(true)) {
        if (!Hurt_HelmetTakes(age)) Hurt_BloodByColour();
        if (self[hp] < 0.05) {
            if (random(1) > 0.5)
                self[die_headless] = 1;
            else if (Close(pellet, 4) || (string(hud[current_item]) == "long" && Close(pellet, 10)))
                self[die_splosion] = 1;
            else
                self[die_normal] = 1;
        }
    } else {
        if (self[armor_scalar] > 100) {
            self[aggro] = 1;
            DestroyHitter();
            return 0;
        }
        self[hp] -= self[damage_body] / age / self[armor_scalar];
        Hurt_BloodByColour();
        if (self[hp] < 0.05) {
            if (Close(pellet, 4))
                self[die_splosion] = 1;
            else if (hud[swag_vars][6] == 1)
                self[die_normal] = 1;
            else
                self[die_splosion] = 1;
        }
    }
    DestroyHitter();
    return nothing;
}

}  // namespace hnl
