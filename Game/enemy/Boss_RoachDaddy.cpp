// Roach Daddy: an armoured roach with a helmet and two weapon arms, walking
// under the ground brain. Its helmet, body armour and head are lost in
// stages, each dropping things into the room; headless it bleeds to death.
// It dies in its Begin Step, without waiting for a guy.
#include "Game/enemy/Boss_Shared.h"

namespace hnl {

namespace {

// Wears the boss down through flags: lose_helmet, lose_armor and lose_head are requests, set to -1
// once handled, while helmetless, armorless and headless record the lasting result. Begin Step
// carries out requests and deaths, Step does physics, picture, bleeding and the walking brain, and
// the End Step only handles research. A die_headless raised by bleeding in Step therefore waits
// for the next Begin Step. The arms are created in Create and bound in Alarm 0, and each death
// releases them.
const BossMarker AroachMarkers[] = {
    {&roach_pistol_marker, 700, &weapon2, "roach_pistol"},
    {&roach_rifle_marker, 650, &weapon2, "roach_rifle"},
    {&roach_long_marker, 600, &weapon, "long"},
};

void Aroach_ReleaseArms() {
    Boss_ReleaseArm(stuckid);
    Boss_ReleaseArm(stuckid2);
}

// Used when the boss dies with its helmet still on, so the durability depends on the helmet points
// it has left.
void Aroach_DeathHelmet(BossThrow how) {
    Boss_DropHelmet(aroach_helmet, Boss_HelmetShare(hud[aroach_helmet_hp_max]), how);
}

void Aroach_LoseArmor() {
    Boss_LossSound();
    // Set before this step's death test, so a headless death in the same Begin Step picks the
    // corpse without armour.
    self[armorless] = 1;
    self[ID] = instance_create(self[x], self[bbox_top] + 20, armor_roach);
    with (of(self[ID])) {
        self[vsp] = -8 - random(12);
        self[image_angle] = 45 + random(90);
    }
    self[lose_armor] = -1;
    // The four pieces start at offsets -10, 10, 30 and 50 from the boss's y, spreading them down
    // its body.
    self[piece_yspawn] = -10;
    for (int i = 0; i < 4; ++i) {
        Value px = self[x] + random_range(-20, 20);
        Value made = instance_create(px, self[y] + self[piece_yspawn], roach_armor_pieces);
        with (of(made)) {
            self[direction] = 45 + random(90);
            self[image_angle] = random(360);
            self[speed] = 10 + random(11);
        }
        self[piece_yspawn] += 20;
    }
}

void Aroach_LoseHead() {
    self[lose_head] = -1;
    self[headless] = 1;
    // 625 / 6 is about 104 hp, which at one sixth per step lasts about 625 steps unless further
    // damage shortens it.
    self[hp] = self[hp_max] / 6;
    // Cancels a headless death already requested, as Begin Step tests die_headless right after
    // this call and would end the boss before it could walk on headless.
    self[die_headless] = 0;
    Value head = instance_create(self[x], self[y] - 40, aroach_pieces);
    with (of(head)) {
        Value dir = 85 + random(10);
        motion_set(dir, 4 + random(8));
        self[image_speed] = 0;
        self[image_index] = 0;
    }
}

// The walking sprite by what the boss has lost; other combinations keep it.
void Aroach_WalkSprite() {
    Value helm = self[helmetless], head = self[headless], armour = self[armorless];
    if (head == 1) {
        self[sprite_index] = (armour == 1) ? spr_aroach_walk_headless_noarmor : spr_aroach_walk_headless;
    } else if (head == 0 && helm == 0) {
        // A boss without armour gets the same sprite whether or not it still wears the helmet.
        self[sprite_index] = (armour == 0) ? spr_aroach_walk : spr_aroach_walk_noarmor;
    } else if (head == 0 && helm == 1) {
        self[sprite_index] = (armour == 1) ? spr_aroach_walk_noarmor : spr_aroach_walk_nohelm;
    }
}

}  // namespace

HNL_EVENT(hnl_Object_aroach_Create_0) {
    event_inherited();
    self[myName] = "Roach Daddy";
    self[hp_bar_xscaler] = 1.5;
    self[mass] = 2.5;
    self[desired_position] = 1;
    self[max_speed] = 2 + random(1);
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 0;
    self[pursue_distance] = 800;
    self[hearing_distance] = 400;
    self[armorless] = 0;
    self[arm_idle_offset_angle] = random_range(35, 45);
    self[hp] = 625;
    self[hp_max] = self[hp];
    self[blood_color] = "green";
    self[arm_rot_speed_max] = 6;
    self[direction_counter_max] = 20;
    self[helmet_hp] = 250;
    self[helmet_hp_max] = self[helmet_hp];
    self[armor_scalar] = 101;
    self[lose_armor] = 0;
    // Inheriting objects take the stats above but get no weapons, arms or binding alarm from here.
    if (self[object_index] != aroach) return;
    // "none" has to be in place before the markers are read, since a slot without a matching
    // marker keeps its value.
    self[weapon] = "none";
    self[weapon2] = "none";
    Boss_ReadMarkers(AroachMarkers);
    instance_create(self[x], self[y], aroach_arm_big);
    instance_create(self[x], self[y], aroach_arm_small);
    self[alarm][0] = 1;
}

HNL_EVENT(hnl_Object_aroach_Alarm_0) {
    // The arms are found by overlap with the boss, where Create put them. A boss that cannot find
    // both is removed rather than left half armed.
    if (!Boss_BindArm(stuckid, aroach_arm_big)) {
        instance_destroy();
        return;
    }
    if (!Boss_BindArm(stuckid2, aroach_arm_small)) instance_destroy();
}

HNL_EVENT(hnl_Object_aroach_Step_1) {
    // A normal death returns at once, so pending losses of helmet, armour or head are not played
    // out.
    if (self[die_normal] == 1) {
        Aroach_ReleaseArms();
        if (self[helmetless] == 0) Aroach_DeathHelmet(BossThrow::Falling);
        scr_die_normal(spr_aroach_die, 25, 0, 0, aroach_pieces);
        return;
    }
    if (self[lose_helmet] == 1 && self[helmetless] == 0) {
        Boss_LossSound();
        self[helmetless] = 1;
        // Two thirds of the full durability, rounded up: a full value of 100 drops a helmet with
        // 67. Boss_HelmetShare gives the same for a boss with no helmet points left.
        Boss_DropHelmet(aroach_helmet, ceil(2 * hud[aroach_helmet_hp_max] / 3), BossThrow::Falling);
        self[lose_helmet] = -1;
    }
    if (self[lose_armor] == 1) Aroach_LoseArmor();
    // Losses come before the death tests because Aroach_LoseHead can still withdraw die_headless.
    if (self[lose_head] == 1) Aroach_LoseHead();
    if (self[die_headless] == 1) {
        Aroach_ReleaseArms();
        Value corpse = (self[armorless] == 0) ? spr_aroach_die_headless : spr_aroach_die_headless_noarmor;
        scr_die_headless(corpse, 25, 0, 0, aroach_pieces);
    } else if (self[die_splosion] == 1) {
        if (self[helmetless] == 0) Aroach_DeathHelmet(BossThrow::FlungLast);
        Aroach_ReleaseArms();
        scr_die_splosion(aroach_pieces);
    }
}

HNL_EVENT(hnl_Object_aroach_Step_0) {
    event_inherited();
    if (self[object_index] != aroach) return;
    scr_basic_physics();
    if (self[hsp] > 0) self[image_xscale] = 1;
    if (self[hsp] < 0) self[image_xscale] = -1;
    // These keys are read before the brain and keyboard handler run below, so the animation
    // follows the keys as the previous step left them.
    bool walking = Value(self[keyboard_right]).Int() != 0 || Value(self[keyboard_left]).Int() != 0;
    self[image_speed] = walking ? 1 : 0;
    Aroach_WalkSprite();
    if (self[headless] == 1) {
        self[seeyou] = 1;
        // Bleeding is skipped while hp does not hold a number.
        if (Value(self[hp]).IsReal()) self[hp] -= 0.166666666666667;
        if (self[hp] < 0.05) {
            self[hsp] = 0;
            self[vsp] = 0;
            self[die_headless] = 1;
        }
        if (random(100) > 10) {
            // Gives zero or one droplet, so roughly half of these steps show no blood.
            int n = Value(floor(random(2))).Int();
            for (int i = 0; i < n; ++i) {
                Value drop = instance_create(self[x], self[y] - 30, blood_particle_green);
                with (of(drop)) {
                    Value dir = 85 + random(10);
                    motion_set(dir, 6 + random(12));
                }
            }
        }
    }
    if (self[hold] != 1) {
        scr_ai_roach();
        // Runs after the brain, so it works on the keys as the brain leaves them.
        scr_keyboard_handler();
    } else {
        self[hsp] = 0;
        self[vsp] = 0;
    }
}

HNL_EVENT(hnl_Object_aroach_Step_2) {
    // Boss_ResearchOnHover measures the distance to the guy, so one must exist.
    if (!instance_exists(guy)) return;
    Boss_ResearchOnHover(true);
}

// An empty event still replaces a parent's handler for this collision, as it does not call
// event_inherited.
HNL_EVENT(hnl_Object_aroach_Collision_173) {}

HNL_EVENT(hnl_Object_aroach_Other_0) {
    // Outside the room the boss is put back where it stood before this step's move.
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

HNL_EVENT(hnl_Object_aroach_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "green";
}

}  // namespace hnl
