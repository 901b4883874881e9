// One swing of the player's melee weapon striking an enemy: the swing's
// sound, the blade's wear, the helmet and armour, blood at the weapon's tip
// and the enemy's fate when the blow is hard enough.
#include "Game/damage/Hurt.h"

namespace hnl {

namespace {

// A blood spray at the weapon's tip, 75 pixels along the arm, turned as the
// arm is; none for a colour without blood.
void SprayAtTip() {
    Value colour = string(self[blood_color]);
    const Object* spray = colour == "red"     ? &bloodshot
                          : colour == "green" ? &bloodshot_green
                          : colour == "black" ? &bloodshot_black
                                              : nullptr;
    if (!spray) return;
    Value attacker = self[obj_other];
    Value angle = of(attacker)[image_angle];
    Value at_x = of(attacker)[x] + scr_trigx_input(75, angle);
    Value at_y = of(attacker)[y] - scr_trigy_input(75, angle);
    Value made = instance_create(at_x, at_y, *spray);
    of(made)[image_angle] = arm[image_angle];
}

// The head flies off: one of the enemy's pieces, thrown upwards.
void DecapitationBurst() {
    Value direction_drawn = random_range(80, 100);
    Value speed_drawn = random(6) + 10;
    scr_burst_limb(self[pieces_obj], 0, 1, self[x], self[bbox_top] + (self[y] - self[bbox_top]) / 1.33, direction_drawn,
                   speed_drawn);
}

bool SwingIs(const Value& swing, std::initializer_list<const Resource*> sprites) {
    for (const Resource* sprite : sprites)
        if (swing == *sprite) return true;
    return false;
}

void HeadFinish(const Value& swing) {
    if (!(self[hp] < 60 && self[helmet_hp] < 0.05)) return;
    if (self[headless] == 1 && self[hp] < 0.05) {
        self[die_headless] = 1;
        if (Hurt_IsObject({&hunchback, &ahunchback, &bhunchback})) DecapitationBurst();
        return;
    }
    bool wraith = Hurt_IsObject({&hnl::wraith, &rwraith, &mwraith, &cwraith});
    if (!((self[headless] == 0 && self[lose_head] == 0) || wraith)) return;
    if (SwingIs(swing, {&spr_arm_axe_swing, &spr_arm_knife_stab, &spr_arm_rifle, &spr_arm_pick_swing})) {
        if (swing == spr_arm_axe_swing)
            self[die_splosion] = 1;
        else
            self[die_normal] = 1;
        return;
    }
    self[lose_head] = 1;
    if (self[hp] < 0.05 && !Hurt_IsObject({&aroach})) DecapitationBurst();
}

void BodyFinish(const Value& swing) {
    if (!(self[hp] < 0.05)) return;
    if (SwingIs(swing, {&spr_arm_axe_swing, &spr_arm_cleaver_swing})) {
        self[die_splosion] = 1;
    } else if (swing == spr_arm_katana_swing && !Hurt_IsObject({&exgol, &sgol})) {
        self[die_headless] = 1;
        DecapitationBurst();
    } else {
        self[die_normal] = 1;
    }
}

}  // namespace

// scr_hurt_knife(stuckid, attacker, damage_head, damage_body), the attacker
// being the player's arm.
HNL_SCRIPT_BODY(scr_hurt_knife) {
    self[stuckid] = argument(0);
    self[obj_other] = argument(1);
    self[damage_head] = argument(2);
    self[damage_body] = argument(3);
    if (!sound_isplaying(snd_melee_slice))
        Hurt_PlayAtListener(snd_melee_slice, global[weapon_falloff_ref], global[weapon_falloff_dist]);

    Value item = string(hud[current_item]);
    Var* wear = item == "katana"    ? &katana_hp
                : item == "knife"   ? &knife_hp
                : item == "cleaver" ? &cleaver_hp
                : item == "axe"     ? &axe_hp
                                    : nullptr;
    if (wear) {
        Value factor = hud[swag_vars][2];
        hud[*wear] -= factor * random_range(4, 11);
    }
    scr_enemy_sound("hurt", self[species], 0.3);
    Hurt_ArmourClink();

    Value attacker = self[obj_other];
    Value swing = of(attacker)[sprite_index];
    bool head =
        collision_rectangle(self[bbox_left], self[bbox_top] + 1, self[bbox_right],
                            self[bbox_top] + (self[bbox_bottom] - self[bbox_top]) / 4, attacker, true, false) >= 0;
    if (head) {
        Hurt_HelmetTakes();
        if (random(10) > 0) SprayAtTip();  // above the epsilon
        HeadFinish(swing);
        return nothing;
    }
    if (self[armor_scalar] > 100) {
        self[aggro] = 1;
        return 0;
    }
    self[hp] -= self[damage_body] / self[armor_scalar];
    if (random(10) > 0) SprayAtTip();  // above the epsilon
    BodyFinish(swing);
    return nothing;
}

}  // namespace hnl
