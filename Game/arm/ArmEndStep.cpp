// The arm's end step: the later shots of a running burst, the fixed throw
// power of the launcher and the crossbow, and the release of a throw.
#include "Game/arm/Arm.h"

namespace hnl {

namespace {

void SubBurstShot() {
    Arm_FmjSpend(hud[sub_clip_cap]);
    Arm_Sound(snd_sub);
    self[burst] -= 1;
    hud[view_shake_medium] += 1;
    self[image_index] = 1;
    Arm_Flash(muzzle_flash, hud[sub_length] + hud[flash_offset], &flash_orange);
    Arm_Smoke();
    Value made = instance_create(self[x], self[y], bullet_roach_pistol);
    with(made) Arm_Spread(100);
    Arm_Casing(pistol_casing, 8, 4);
    hud[can_shoot] = -1;
    hud[sub_clip] -= 1;
    hud[inaccuracy] += 3;
    if (self[burst] == 0) {
        hud[inaccuracy] += 3;
        hud[item_hold] = 0;
        hud[can_shoot] = -15;
    }
}

// A pellet born inside a wall or an enemy meets it at once (self is the
// pellet).
void PelletSpawnCollisions() {
    if (place_meeting(self[x], self[y], block)) event_perform(ev_collision, block);
    Value enemy = instance_place(self[x], self[y], enemy_generic);
    if (enemy > 0) {
        self[ID] = enemy;
        of(enemy)[override_id] = self[object_index];
        with(enemy) event_perform(ev_collision, self[override_id]);
    }
}

// Each shot of a charge burst fires two pellets more than the shots still
// to come after it, and a wider fan pellet by pellet.
void ChargeBurstShot() {
    audio_emitter_free(self[em_charge]);
    self[em_charge] = -5;
    Arm_FmjSpend(hud[charge_clip_cap]);
    Arm_Sound(snd_charge);
    self[burst] -= 1;
    self[shooting] = 2;
    hud[view_shake_medium] += 4;
    self[image_index] = 1;
    hud[inaccuracy] = 3;
    hud[item_hold] = 1;
    Arm_Flash(muzzle_flash, hud[charge_length] + hud[flash_offset], &flash_orange);
    const int pellets = Value(self[burst] + 4 - 1).Int();
    for (int pellet = 0; pellet < pellets; pellet++) {
        Value made = instance_create(Arm_AlongX(10), Arm_AlongY(10), bullet_sawedoff);
        with(made) {
            self[direction] = arm[image_angle] - hud[inaccuracy] + random(2 * hud[inaccuracy]);
            self[image_angle] = self[direction];
            self[speed] = 75 + random(65);
            PelletSpawnCollisions();
        }
        hud[inaccuracy] += 2;
        of(made)[decceleration] = 1;
        of(made)[counter_increment] = 0.25;
        of(made)[alpha_decrement] = 0;
        of(made)[alarm][1] = 2;
    }
    Arm_Casing(buckshot_casing, 8, 10);
    hud[can_shoot] = -5;
    hud[charge_clip] -= 1;
    if (self[burst] == 0) {
        hud[inaccuracy] += 10;
        hud[item_hold] = 0;
        hud[can_shoot] = 1 - hud[charge_time_shot];
    }
}

struct Throwable {
    const char* word;
    const Object* object;
    const Var* stack;
};

const Throwable THROWABLES[] = {
    {"torch", &torch, &torch_stack},
    {"nades", &nade, &nade_ammo},
    {"glowstick", &glowstick, &glowstick_stack},
    {"glowstick_blue", &glowstick_blue, &glowstick_blue_stack},
    {"glowstick_purple", &glowstick_purple, &glowstick_purple_stack},
    {"glowstick_orange", &glowstick_orange, &glowstick_orange_stack},
};

// The thrown item leaves the hand: one less in stock, and the hand goes
// back to the item the throw interrupted.
void Throw(const Throwable& item) {
    Value made = instance_create(self[x], self[y], *item.object);
    with(made) motion_set(arm[image_angle], arm[toss_power]);
    Arm_Sound(snd_throw);
    self[toss_power] = 0;
    hud[item_hold] = 0;
    self[image_index] = self[image_number] - 1;
    self[image_speed] = 0;
    Value count = hud[*item.stack];
    if (count.IsReal()) hud[*item.stack] = count - 1;
    // No slot holding the word (-1) leaves every slot's count alone.
    Value slot = scr_quantity_index(item.word);
    if (slot >= 0) hud[quantities][slot] -= 1;
    if (hud[item_interrupted] != "empty") {
        hud[current_item] = hud[item_interrupted];
        hud[current_item_index] = hud[item_interrupted_index];
        hud[item_interrupted_index] = 0;
        hud[item_interrupted] = "empty";
    }
}

}  // namespace

HNL_EVENT(hnl_Object_arm_Step_2) {
    const std::string word = Arm_ItemWord();
    if (word == "sub" || word == "charge") {
        if (!(self[burst] != 0 && hud[can_shoot] == 1)) return;
        if (word == "sub")
            SubBurstShot();
        else
            ChargeBurstShot();
    }

    if (word == "launcher" && hud[launcher_clip] > 0 && hud[can_shoot] == 1) self[toss_power] = 28;
    if (word == "bow" && hud[bow_clip] > 0 && hud[can_shoot] == 1) self[toss_power] = 40;

    if (!(self[toss_counter] >= 1)) return;
    self[toss_counter] -= 1;
    if (self[toss_counter] > 0) return;
    for (const Throwable& item : THROWABLES) {
        if (word == item.word) {
            Throw(item);
            return;
        }
    }
}

}  // namespace hnl
