// The bot generator: a stationary enemy that hatches bots at its side while
// the room holds fewer bots than twice its generators; once its health is
// gone it becomes a wreck that sprays black blood once and stays.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

void SprayWreck() {
    action_set_relative(1);
    Value count = floor(10 + random(20));
    for (double k = 0; k < count.Real(); k++) {
        Value drop = instance_create(self[x], self[y], blood_particle_black);
        with(of(drop)) {
            self[direction] = random(360);
            self[speed] = 4 + random(3);
        }
    }
    for (int k = 0; k < 4; k++) {
        Value dx = -20 + random(40);
        Value dy = -20 + random(40);
        action_create_object_motion(bloodshot_black, dx, dy, 0, random(360));
    }
    action_set_relative(0);
}

}  // namespace

// The retired arm's stab and slash, shared by the generator and the bleeder;
// no room places that arm, so this never runs in play.
void Bot_ArmOldHit() {
    if (Value(other[stab]).Int() == 0 && Value(other[slash]).Int() == 0) return;
    self[hp] -= 10;
    Value count = floor(2 + random(3));
    for (double k = 0; k < count.Real(); k++) {
        Value drop = instance_create(self[x] - 20 + random(40), self[y] - 20 + random(40), blood_particle_black);
        with(of(drop)) {
            Value wreck = collision_rectangle(self[bbox_left] - 10, self[bbox_top] - 10, self[bbox_right] + 19,
                                              self[bbox_bottom] + 10, bot_gen_splosion, false, false);
            Value push = Gol_IsLive(wreck) ? Value(of(wreck)[hsp]) : Value(0);
            motion_set(sign(push) * 90 + 90, 4 + random(8));
        }
    }
    if (self[hp] < 0.05) instance_change(bot_gen_splosion, true);
}

HNL_EVENT(hnl_Object_bot_gen_Create_0) {
    event_inherited();
    self[pieces_obj] = bot_pieces;
    self[blood_color] = "black";
    self[melee_multiplier] = 3;
    self[fakedirection] = random(360);
    Enemy_StartAtRest(10, 8);
    self[image_index] = floor(random(self[image_number]));
    self[hp] = 100;
    self[hp_max] = self[hp];
    self[can_raw] = 50;
    self[gen_counter] = 0;
}

// The hatching cycle. The cap is tested only when a hatching starts: one
// under way always ends with a bot at frame 11 of the hatching animation.
HNL_EVENT(hnl_Object_bot_gen_Step_0) {
    self[gen_counter] += 1;
    if (self[gen_counter] > 100 && instance_number(bot) < 2 * instance_number(bot_gen) &&
        self[sprite_index] == spr_bot_gen_idle && random(120) > 119)
        self[sprite_index] = spr_bot_gen;
    if (self[sprite_index] == spr_bot_gen && self[image_index] == self[image_number] - 5) {
        instance_create(self[x] + 40 * self[image_xscale], self[y], bot);
        self[gen_counter] = 0;
        self[sprite_index] = spr_bot_gen_idle;
    }
}

HNL_EVENT(hnl_Object_bot_gen_Step_2) {
    if (!Gol_GuyExists()) return;
    Gol_ResearchHover();
    if (self[hp] < 1) self[die_normal] = 1;
    if (self[die_normal] == 1 || self[die_headless] == 1 || self[die_splosion] == 1)
        instance_change(bot_gen_splosion, true);
}

HNL_EVENT(hnl_Object_bot_gen_Collision_445) { Bot_ArmOldHit(); }

HNL_EVENT(hnl_Object_bot_gen_splosion_Create_0) { SprayWreck(); }

}  // namespace hnl
