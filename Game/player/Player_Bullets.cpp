// Enemy bullets hitting the player. Thirteen kinds share one procedure and
// differ in their head damage, body damage and knockback power (the table
// of members below) and, for two of them, in the death a killing body hit
// brings. The rail slug deals a fixed damage of its own. The player's own
// bullets never hurt it.
#include "Game/player/Player_Shared.h"
#include "HNL_Names.h"

namespace hnl {

namespace {

// What a killing body hit requests.
enum class BodyDeath { Normal, ByAge, PointBlank };

struct BulletMember {
    // Computed in this order at the start of the hit.
    Value (*head)();
    Value (*body)();
    Value (*power)();
    BodyDeath body_death;
};

Value HeadFactor() { return hud[swag_vars][14]; }
Value BodyFactor() { return hud[armor_damage_scaler]; }

const BulletMember RIFLE{[] { return HeadFactor() * 8; }, [] { return BodyFactor() * 4; },
                         [] { return Value(hud[rifle_power]); }, BodyDeath::Normal};
const BulletMember CARBINE{[] { return HeadFactor() * 12; }, [] { return BodyFactor() * 6; },
                           [] { return Value(hud[carbine_power]); }, BodyDeath::Normal};
// A roach pistol's shot at full power (amSub 0) hurts twice as much.
const BulletMember ROACH_PISTOL{[] { return HeadFactor() * (other[amSub] == 0 ? 12 : 6); },
                                [] { return BodyFactor() * (other[amSub] == 0 ? 6 : 3); },
                                [] { return Value(hud[roach_pistol_power]); }, BodyDeath::Normal};
// The plain bullet and the turret's.
const BulletMember PISTOL{[] { return HeadFactor() * 20; }, [] { return BodyFactor() * 10; },
                          [] { return Value(hud[pistol_power]); }, BodyDeath::Normal};
const BulletMember SMG{[] { return hud[blaster_damage_head] / 5 * HeadFactor(); },
                       [] { return hud[blaster_damage_body] / 5 * BodyFactor(); },
                       [] { return Value(hud[blaster_power]); }, BodyDeath::Normal};
const BulletMember FRAGMENT{[] { return hud[gas_damage_head] / 5 / 1.3 * HeadFactor(); },
                            [] { return hud[gas_damage_body] / 5 / 1.3 * BodyFactor(); },
                            [] { return hud[gas_power] / 3; }, BodyDeath::Normal};
const BulletMember BLUE{[] { return hud[gas_damage_head] / 5 * HeadFactor(); },
                        [] { return hud[gas_damage_body] / 5 * BodyFactor(); },
                        [] { return Value(hud[gas_power]); }, BodyDeath::Normal};
// The hunter's bullet weakens as it ages.
const BulletMember HUNTER{[] { return 13 / abs(other[counter]) * HeadFactor(); },
                          [] { return 11 / abs(other[counter]) * BodyFactor(); },
                          [] { return hud[hunter_power] / abs(other[counter]); }, BodyDeath::ByAge};
// The tracker's body damage is not divided by 5 as its head damage is.
const BulletMember TRACKER{[] { return hud[tracker_damage_head] / 5 * HeadFactor(); },
                           [] {
                               Value damage = hud[tracker_damage_body];
                               damage *= hud[armor_damage_scaler];
                               return damage;
                           },
                           [] { return Value(hud[tracker_power]); }, BodyDeath::Normal};
const BulletMember LASER{[] { return hud[laser_damage_head] / 5 * HeadFactor(); },
                         [] { return hud[laser_damage_body] / 5 * BodyFactor(); },
                         [] { return Value(hud[laser_power]); }, BodyDeath::Normal};
const BulletMember SNIPER{[] { return HeadFactor() * 175; }, [] { return BodyFactor() * 80; },
                          [] { return Value(hud[sniper_power]); }, BodyDeath::Normal};
// A shotgun pellet weakens as it ages; its power does not.
const BulletMember SAWEDOFF{[] { return 20 / abs(other[counter]) * 2 / 3 * HeadFactor(); },
                            [] { return 10 / abs(other[counter]) * BodyFactor() * 2 / 3; },
                            [] { return Value(hud[sawedoff_power]); }, BodyDeath::PointBlank};

void PlayBloodHit() {
    if (hud[hp] > 0.05) {
        PlayerSound(random(2) > 1 ? snd_blood_hit1 : snd_blood_hit2, global[splosion_falloff_ref],
                    global[movement_falloff_dist]);
    }
}

void PlayAtPlayer(const Value& sound) { audio_play_sound_at(sound, self[x], self[y], 0, 350, 800, 1, false, 4); }

// Any bullet in the zone makes the hit a head hit.
bool BulletIn(const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    return collision_rectangle(x1, y1, x2, y2, bullet_generic, false, false) > 0.5;
}

void ShootBlood() { scr_bloodshot(other[x], other[y], other[id]); }

void HeadHit() {
    // Every head hit counts towards the "Hard-Headed" upgrade.
    Value upgrade = scr_swagger_name_number("Hard-Headed");
    if (upgrade >= 0) swagger_manager[unlock_progress][upgrade] += 1;
    bool protects = hud[helmet_hp] != 0 && hud[helmet] != "cowboy_helmet";
    if (protects && hud[helmet_hp] > self[damage_head]) {
        hud[helmet_hp] -= self[damage_head];
        hud[adhesion] -= 2 * self[damage_head];
        hud[adhesion_counter] = hud[adhesion_counter_max];
        with (other) instance_destroy();
    } else if (protects) {
        self[damage_head] -= hud[helmet_hp];
        hud[helmet_hp] = 0;
        hud[adhesion] = 0;
        self[lose_helmet] = 1;
        hud[hp] -= self[damage_head];
        ShootBlood();
    } else {
        hud[hp] -= self[damage_head];
        ShootBlood();
    }
    if (hud[hp] < 0.05) {
        self[die_headless] = 1;
        PlayAtPlayer(snd_headshot);
    }
}

void BodyHit(BodyDeath death) {
    hud[hp] -= self[damage_body];
    if (hud[armor] != "armor_roach") ShootBlood();
    if (!(hud[hp] < 0.05)) return;
    switch (death) {
        case BodyDeath::Normal: self[die_normal] = 1; break;
        case BodyDeath::ByAge:
            if (other[counter] < other[counter_increment] * 4 + 1) {
                self[die_splosion] = 1;
            } else {
                self[die_normal] = 1;
            }
            break;
        case BodyDeath::PointBlank:
            // Point-blank the pellets take the head off; an older pellet
            // leaves the death to the end step's own test.
            if (other[counter] < other[counter_increment] * 4 + 2) {
                self[die_headless] = 1;
                PlayAtPlayer(snd_gnashed);
            } else {
                self[die_splosion] = 0;
            }
            break;
    }
}

void BulletHit(const BulletMember& member) {
    if (other[friendly] == 1) return;
    scr_dont_shoot_through_shit();
    self[damage_head] = member.head();
    self[damage_body] = member.body();
    scr_store_knockback(other[id], member.power());
    PlayBloodHit();
    if (BulletIn(self[bbox_left] + self[headshot_var_left], self[bbox_top] + 1,
                 self[bbox_right] - self[headshot_var_left], self[bbox_top] + self[headshot_var_top])) {
        HeadHit();
    } else {
        BodyHit(member.body_death);
    }
    scr_knockback(self[knock_ID], of(self[knock_ID])[powah]);
    with (self[knock_ID]) instance_destroy();
}

}  // namespace

HNL_EVENT(hnl_Object_guy_Collision_332) { BulletHit(RIFLE); }
HNL_EVENT(hnl_Object_guy_Collision_331) { BulletHit(CARBINE); }
HNL_EVENT(hnl_Object_guy_Collision_330) { BulletHit(ROACH_PISTOL); }
HNL_EVENT(hnl_Object_guy_Collision_329) { BulletHit(PISTOL); }  // bullet_turret
HNL_EVENT(hnl_Object_guy_Collision_328) { BulletHit(SMG); }
HNL_EVENT(hnl_Object_guy_Collision_327) { BulletHit(FRAGMENT); }
HNL_EVENT(hnl_Object_guy_Collision_326) { BulletHit(BLUE); }
HNL_EVENT(hnl_Object_guy_Collision_325) { BulletHit(HUNTER); }
HNL_EVENT(hnl_Object_guy_Collision_324) { BulletHit(TRACKER); }
HNL_EVENT(hnl_Object_guy_Collision_323) { BulletHit(LASER); }
HNL_EVENT(hnl_Object_guy_Collision_321) { BulletHit(SNIPER); }
HNL_EVENT(hnl_Object_guy_Collision_320) { BulletHit(SAWEDOFF); }
HNL_EVENT(hnl_Object_guy_Collision_318) { BulletHit(PISTOL); }  // bullet, and bullet_assault

// The rail slug: a fixed 100 points, on the head whatever the helmet, on
// the body unless the armour is "armor_roach"; a kill bursts the player. It
// pushes the player nowhere: its knockback carrier is made and destroyed.
HNL_EVENT(hnl_Object_guy_Collision_319) {
    if (other[friendly] == 1) return;
    scr_dont_shoot_through_shit();
    scr_store_knockback(other[id], hud[rail_power]);
    PlayBloodHit();
    Value width = self[bbox_right] - self[bbox_left], height = self[bbox_bottom] - self[bbox_top];
    bool head = BulletIn(self[bbox_left] + width / 2.5, self[bbox_top] + 1, self[bbox_right] - width / 2.5,
                         self[bbox_top] + height / 8);
    if (head || hud[armor] != "armor_roach") {
        hud[hp] -= 100;
        ShootBlood();
        if (hud[hp] < 0.05) self[die_splosion] = 1;
    }
    with (self[knock_ID]) instance_destroy();
}

}  // namespace hnl
