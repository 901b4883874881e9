// The bosses' shared routines (Boss_Shared.h).
#include "Game/enemy/Boss_Shared.h"

#include "Game/enemyarm/EnemyArm.h"

namespace hnl {

// Gives the bosses common routines that act on self, the boss whose event is running, and leave
// their results in its fields. Several reuse ID for the last instance they made, so a caller that
// needs the dropped helmet has to read ID before spilling blood. Inside a with block self is the
// new instance instead, which is why values taken from the boss are set or passed in beforehand.
void Boss_ResearchOnHover(bool waitForWeaponCard) {
    bool hovered = place_meeting(self[x], self[y], cursor) &&
                   point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance];
    if (!hovered) {
        // Leaving the boss restarts the count, so the hover has to be unbroken.
        self[hover_counter] = 0;
        return;
    }
    self[hover_counter] += 1;
    // With a delay of 30 the award is due on the 31st step. The count runs on while a card blocks
    // it, so the award follows as soon as the card closes.
    if (!(self[hover_counter] > item_profile[hover_delay])) return;
    if (message[visible] != 0) return;
    if (waitForWeaponCard && weapon_profile[visible] != 0) return;
    if (self[already_researched] != 0) return;
    hud[research] += self[research_value];
    self[already_researched] = 1;
}

void Boss_WraithWalkPicture(const Resource& helmeted, const Resource& bare, double pace) {
    std::string state = string(self[animation_type]).ToText();
    // Other animation states keep the sprite, facing and speed they set themselves.
    if (state != "default" && state != "aggro") return;
    self[sprite_index] = (self[helmetless] == 0) ? helmeted : bare;
    if (self[hsp] > 0)
        self[image_xscale] = 1;
    else if (self[hsp] < 0)
        self[image_xscale] = -1;
    bool walking = Value(self[keyboard_right]).Int() != 0 || Value(self[keyboard_left]).Int() != 0;
    self[image_speed] = walking ? pace : 0;
}

bool Boss_HeldStill() {
    if (self[hold] != 1) return false;
    self[hsp] = 0;
    self[vsp] = 0;
    return true;
}

void Boss_LossSound() {
    if (!instance_exists(mister_dj)) return;
    // The position is an offset from mister_dj, not a place in the room.
    audio_play_sound_at(snd_lose_helmet, mister_dj[x] - self[x], self[y] - mister_dj[y], 0,
                        global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false, 4);
}

bool Boss_HelmetFree(const Object& helmet, const char* word) {
    return !instance_exists(helmet) && !(scr_armor_item_has(word) > 0.5);
}

Value Boss_HelmetShare(const Value& full) {
    // With full at 100 and 125 of 250 helmet points left, 16.67 + 66.67 rounds up to 84.
    // helmet_hp_max must not be 0.
    return ceil(full / 3 * self[helmet_hp] / self[helmet_hp_max] + 2 * full / 3);
}

void Boss_DropHelmet(const Object& helmet, const Value& durability, BossThrow how) {
    self[ID] = instance_create(self[x], self[bbox_top] + 20, helmet);
    of(self[ID])[hp] = durability;
    with (of(self[ID])) {
        self[vsp] = -8 - random(12);
        // The two flung modes differ only in the order of the random draws, which changes the
        // values drawn from the same seed.
        if (how == BossThrow::FlungFirst) self[hsp] = random_range(-12, 12);
        self[image_angle] = random(90) + 45;
        if (how == BossThrow::FlungLast) self[hsp] = random_range(-12, 12);
    }
}

void Boss_ReleaseArm(const Var& slot) {
    if (IsLiveInstance(self[slot])) of(self[slot])[destroy] = 1;
}

bool Boss_BindArm(const Var& slot, const Object& arm) {
    // The slot is overwritten even when no arm is found.
    self[slot] = instance_place(self[x], self[y], arm);
    return IsLiveInstance(self[slot]);
}

void Boss_BlackBlood(int n, const Value& spread, const Value& speedLow, const Value& speedHigh) {
    for (int i = 0; i < n; ++i) {
        // spread is a half width: 15 places droplets up to 15 pixels either side.
        Value bx = self[x] + random_range(-spread, spread);
        Value by = self[y] + random_range(-spread, spread);
        self[ID] = instance_create(bx, by, blood_particle_black);
        of(self[ID])[speed] = random_range(speedLow, speedHigh);
        of(self[ID])[direction] = random_range(0, 360);
    }
}

}  // namespace hnl
