// The mimic chest: a chest that swallows the player who opens it, bites
// and chews for 40 steps, and spits the player out with a roll, or only the
// limbs when the health is gone. A near grenade blast with a clear line
// bursts it into loot and debris.
#include "Game/doors/Chests.h"
#include "Game/doors/Doors.h"
#include "HNL_Names.h"

namespace hnl {
using namespace doors;
using namespace chests;

namespace {

const Resource& SwallowSprite() {
    struct Row {
        const char* armour;
        const Resource* sprite;
    };
    static const Row rows[] = {
        {"armor_light", &spr_guy_chest_eaten_light}, {"armor_roach", &spr_guy_chest_eaten_roach},
        {"armor_med", &spr_guy_chest_eaten_med},     {"armor_hev", &spr_guy_chest_eaten_hev},
        {"armor_leather", &spr_guy_chest_eaten_leather}, {"armor_gold", &spr_guy_chest_eaten_gold},
        {"armor_glow", &spr_guy_chest_eaten_glow},
    };
    // The worn armour's word is compared with each row in turn; a word that matches no row gets
    // the plain sprite.
    Value worn = string(hud[armor]);
    for (const Row& row : rows)
        if (worn == Value(row.armour)) return *row.sprite;
    return spr_guy_chest_eaten;
}

// Throws 30 to 59 drops up and to the left: headings run from 100 to 150 degrees, where 90 is
// straight up and 180 is left.
void BloodBurst() {
    double n = floor(30 + random(30)).Real();
    for (int k = 0; k < n; k++) {
        Value px = Value(self[x]) - 10 + random(20);
        Value py = Value(self[y]) - 5 + random(5);
        Value drop = instance_create(px, py, blood_particle);
        // Heading and pace go into locals one after the other, since C++ does not fix the order in
        // which call arguments are evaluated.
        Value heading = 100 + random(50);
        Value pace = 12 + random(18);
        with(drop) motion_set(heading, pace);
    }
}

// Every limb flies with even odds, each with its own spread of speed.
void Remains() {
    struct Piece {
        const Object* limb;
        double spread;
    };
    // Speeds start at 12, so the chest flies at 12 to 17 and a leg at 12 to 32. The leg is listed
    // twice and each entry gets its own toss, so both, one or neither may appear.
    const Piece pieces[] = {{&guy_limb_chest, 5}, {&guy_limb_arm, 20}, {&guy_limb_leg, 20}, {&guy_limb_leg, 20},
                            {&guy_limb_head, 10}};
    for (const Piece& piece : pieces) {
        if (!(random(1) > 0.5)) continue;
        Value px = Value(self[x]) - 10 + random(20);
        Value py = Value(self[y]) - 5 + random(5);
        Value limb = instance_create(px, py, *piece.limb);
        of(limb)[direction] = 110 + random(20);
        of(limb)[speed] = 12 + random(piece.spread);
    }
}

// Undoes what Press and the swallowing did to the arm. The player's own fields are left to the
// callers, Spit and the blast.
void Release() {
    arm[visible] = 1;
    arm[x_override] = 0;
    arm[y_override] = 0;
}

void Spit() {
    Release();
    self[sprite_index] = spr_fake_boobs;
    self[image_index] = 1;
    self[image_speed] = 0;
    guy[image_xscale] = -1;
    guy[hold] = 0;
    guy[visible] = 1;
    guy[vsp] = -30;
    guy[hsp] = -15;
    guy[x] = self[x];
    guy[y] = Value(self[y]) - 15;
    // The player is placed and given speed before the shift key event runs as the player, so the
    // roll starts from the mimic's mouth.
    with(guy) event_perform(ev_keypress, vk_shift);
    // Health of 0.05 or less counts as gone.
    if (hud[hp] > 0.05) {
        BloodBurst();
        return;
    }
    with(guy) instance_destroy();
    Remains();
}

void Bite() {
    self[sprite_index] = spr_chest_chew;
    self[image_speed] = 0.75 + random(0.5);
    self[chew_counter] = 40;
    guy[hold] = 40;
    guy[visible] = 0;
    hud[can_shoot] = -40;
    hud[hp] -= Value(hud[armor_damage_scaler]) * 20;
    BloodBurst();
}

// With a damage scaler of 1, Bite costs 20 and the 40 chews, at 1 to 5 drops of 0.5 each, cost
// another 20 to 100.
void Chew() {
    double n = ceil(random(5)).Real();
    for (int k = 0; k < n; k++) {
        hud[hp] -= Value(hud[armor_damage_scaler]) * 0.5;
        Value px = Value(self[x]) - 10 + random(20);
        Value py = Value(self[y]) - 5 + random(30);
        Value drop = instance_create(px, py, blood_particle);
        Value heading = random(360);
        Value pace = 2 + random(10);
        with(drop) motion_set(heading, pace);
    }
    self[chew_counter] -= 1;
    if (self[chew_counter] == 0) Spit();
}

void Press() {
    if (!instance_exists(guy) || self[open] == 1) return;
    if (!ChestInReach()) return;
    // Nothing in Spit clears this flag, so a mimic swallows only once.
    self[open] = 1;
    audio_play_sound(snd_chest_eaten, 6, false);
    self[sprite_index] = SwallowSprite();
    self[image_speed] = 1.25;
    guy[x] = Value(self[x]) - 64;
    arm[x] = Value(self[x]) - 64;
    // The frame count is that of the swallow sprite set above. With 30 frames the swallowing lasts
    // 22 steps, in which 1.25 frames a step cover 27.5 frames, so the animation does not wrap.
    self[open_counter] = Value(self[image_number]) - 8;
    guy[hold] = Value(self[image_number]) - 8;
    guy[visible] = 0;
    arm[x_override] = arm[x];
    arm[y_override] = Value(arm[y]) + 3;
}

// The mimic is sheltered only when solids cut all three lines, to its middle, its top and its
// base; one clear line exposes it.
bool Sheltered(const Value& bx, const Value& by) {
    auto cut = [](const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
        return collision_line(x1, y1, x2, y2, block, true, true) > 0.5;
    };
    return cut(bx, by, self[x], self[y]) && cut(bx, Value(by) - 5, self[x], Value(self[y]) - 35) &&
           cut(bx, by, self[x], Value(self[y]) + 25);
}

}  // namespace

// Both counters at zero mean an idle chest; Step acts on the player only while one of them is
// above zero.
HNL_EVENT(hnl_Object_fake_boobs_Create_0) {
    self[open_counter] = 0;
    self[chew_counter] = 0;
    self[open] = 0;
    self[image_index] = 0;
    self[image_speed] = 0;
    event_inherited();
    self[blast_distance] = 0;
    ChestPhysicsStart();
}

HNL_EVENT(hnl_Object_fake_boobs_Step_0) {
    if (self[open_counter] > 0) {
        if (self[image_index] > 21) guy[lose_helmet] = 1;
        self[open_counter] -= 1;
        // From a count of 22 the arm is hidden at 21 down to 11, then slides 0.4 pixels at each of
        // 9 down to 0, 4 pixels in all.
        if (self[open_counter] < 10) arm[x_override] += 0.4;
        if (self[open_counter] > 10) arm[visible] = 0;
        guy[visible] = 0;
        hud[can_shoot] = 1 - Value(self[image_number]);
        if (self[open_counter] == 0) Bite();
    }
    // Bite sets the chew counter just above, so the first of the 40 chews falls in the same step
    // as the bite.
    if (self[chew_counter] > 0) Chew();
    self[image_angle] = 0;
    DoorsHoldStill();
}

HNL_EVENT(hnl_Object_fake_boobs_Mouse_4) { Press(); }
HNL_EVENT(hnl_Object_fake_boobs_Mouse_5) { Press(); }

// A blast that ends the mimic while it holds the player lets the player go.
HNL_EVENT(hnl_Object_fake_boobs_Collision_339) {
    Value bx = other[x], by = other[y];
    if (Sheltered(bx, by)) return;
    self[blast_distance] = point_distance(self[x], self[y], bx, by);
    if (!(self[blast_distance] < 175)) return;
    audio_play_sound_at(snd_gnashed, Value(self[x]) - mister_dj[x], Value(self[y]) - mister_dj[y], 0,
                        global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false, 4);
    for (int k = 0; k < 20; k++) {
        Value piece = instance_create(self[x], self[y], loot_small);
        of(piece)[direction] = random_range(45, 135);
        of(piece)[speed] = random_range(5, 40);
    }
    // This must come before the change of object: afterwards this Step no longer runs, and Spit
    // would never bring the player back.
    if (self[open_counter] > 0 || self[chew_counter] > 0) {
        Release();
        guy[visible] = 1;
        guy[hold] = 0;
    }
    instance_change(chest_splosion, true);
}

}  // namespace hnl
