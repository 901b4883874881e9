// Glowing mushrooms, their pieces and the vases. A mushroom takes its
// colour from the marker under it and pulses; a shot, a blast in sight or a
// bladed strike bursts it into six pieces and six flashes. The pieces fly,
// spin, bounce, sink, keep pulsing and can be knocked up again; a crowded
// room thins them one by one. A vase breaks into four shards and pays out
// its confidence loot.
#include "Game/effects/Effects.h"
#include "Game/world/WorldProps.h"

namespace hnl {

namespace {

// Vases and mushrooms share the weapon falloff pair, so both fade with distance as gunfire does.
void ShroomPlay(const Resource& sound) {
    Effects_PlayAtListener(sound, global[weapon_falloff_ref], global[weapon_falloff_dist]);
}

// Needs the three hue fields set beforehand, which ShroomNewHue does in the Create events. The
// limit is fractional and must be passed: with 4.3 the hue changes on the fifth step.
void ShroomHueFlicker() {
    self[hue_counter] += 1;
    if (self[hue_counter] > self[hue_counter_max]) {
        self[hue] = make_color_hsv(random(250), 240, 186);
        self[hue_counter] = 0;
        self[hue_counter_max] = random_range(2, 8);
    }
}

void ShroomNewHue() {
    self[hue] = make_color_hsv(random(250), 240, 186);
    self[hue_counter] = 0;
    self[hue_counter_max] = random_range(2, 8);
}

bool ShroomOn(const Object& marker) { return static_cast<bool>(place_meeting(self[x], self[y], marker)); }

bool ShroomInWater() { return scr_check_water(self[id]) > 0.5; }

// The rooms whose teal markers glow white.
bool ShroomWhiteTealRoom() {
    for (const Resource* r : {&room_save, &test1, &room5_1bottom, &test1_alt_left, &room5_switch, &room5_1dungeon,
                              &room5_2, &test2})
        if (global[room] == *r) return true;
    return false;
}

// Flings a piece upward, off any platform.
void ShroomFling(double base, double spread) {
    // Heading 90 is straight up, so 45 to 135 always has an upward part. The speed lies between
    // base and base + spread.
    self[direction] = 45 + random(90);
    self[speed] = base + random(spread);
    self[standing_2way] = 0;
}

// The loop counter and the new ids live in instance variables, so anything that runs on this vase
// during the loop must leave i and ID alone.
void VaseBreak() {
    for (self[i] = 0; self[i] < 4; self[i] += 1) {
        self[ID] = instance_create(self[x] + random_range(-10, 10), self[y] + random_range(-10, 0), casing_generic);
        Target shard = of(self[ID]);
        shard[sprite_index] = self[pieces_spr];
        // The frame count read here belongs to the sprite assigned just above, so the sprite has
        // to be set first.
        shard[image_index] = floor(random(shard[image_number]));
        shard[direction] = random_range(20, 160);
        shard[speed] = random_range(2, 25);
        shard[image_speed] = 0;
        shard[color] = self[color];
        self[ID2] = instance_create(self[x], self[y], muzzle_flash);
        of(self[ID2])[flash_color] = self[color];
        of(self[ID2])[image_angle] = self[image_angle] + 90;
        ShroomPlay(snd_shatter2);
        // The loop pays while any part of a unit remains: 17.3 pays 18.
        if (string(self[myContents]) == "loot") {
            // The first pass drains the loot, so the three later passes find none left and pay
            // nothing.
            while (self[myLoot] > 0) {
                self[myLoot] -= 1;
                self[ID] = instance_create(self[x], self[y], loot_small);
                of(self[ID])[direction] = random_range(70, 135);
                of(self[ID])[speed] = random_range(8, 20);
                // Tested after the small unit is taken off. More than 5 must remain, so a large
                // drop can't push the count below zero: 12.3 becomes 11.3, then 6.3 if the
                // one-in-twenty chance comes up.
                if (self[myLoot] > 5 && random(1) > 0.95) {
                    self[ID] = instance_create(self[x], self[y], loot_large);
                    of(self[ID])[direction] = random_range(70, 135);
                    of(self[ID])[speed] = random_range(8, 20);
                    self[myLoot] -= 5;
                }
            }
        }
        // Destroying the instance doesn't end the running event. The remaining passes still read
        // the vase's position, colour and sprite.
        if (self[i] == 0) instance_destroy();
    }
}

// Call it after event_inherited so that these values replace inherited ones. The loot range also
// decides the drops: from 2 to 4 the remainder never exceeds 5, so the small vase pays no large
// piece, and 2.4 gives three small ones.
void VaseValues(double colour, double lootLow, double lootHigh, const Resource& pieces) {
    self[color] = colour;
    World_DrawPulse(0.35, 0.6);
    self[myContents] = "loot";
    self[myLoot] = random_range(lootLow, lootHigh);
    self[pieces_spr] = pieces;
}

}  // namespace

// ---------------------------------------------------------------- mushrooms

HNL_EVENT(hnl_Object_mushroom_generic_Create_0) {
    self[image_index] = 0;
    self[image_speed] = 0;
    self[color] = global[c_mushroom_green];
    // Has to be set before the techno marker is tested below, since that test copies it into the
    // colour.
    self[c_techno] = 0;
    self[standing_2way] = 1;
    // A later marker wins.
    if (ShroomOn(mushmark_green)) self[color] = global[c_mushroom_green];
    if (ShroomOn(mushmark_red)) self[color] = global[c_mushroom_red];
    if (ShroomOn(mushmark_purple)) self[color] = global[c_mushroom_purple];
    if (ShroomOn(mushmark_yellow)) self[color] = global[c_mushroom_yellow];
    if (ShroomOn(mushmark_teal)) self[color] = ShroomWhiteTealRoom() ? Value(c_white) : Value(global[c_mushroom_teal]);
    if (ShroomOn(mushmark_lagoon)) self[color] = global[c_mushroom_lagoon];
    if (ShroomOn(mushmark_techno)) self[color] = self[c_techno];
    World_DrawPulse(0.35, 0.6);
    ShroomNewHue();
}

HNL_EVENT(hnl_Object_mushroom_generic_Step_0) {
    scr_fade_mushroom();
    ShroomHueFlicker();
}

// Blast and blade both hand over to the shot's event, so the burst is written once.
HNL_EVENT(hnl_Object_mushroom_generic_Collision_339) {
    if (World_BlastReaches(400)) event_perform(ev_collision, bullet_generic);
}

HNL_EVENT(hnl_Object_mushroom_generic_Collision_76) {
    if (World_StruckByArm()) event_perform(ev_collision, bullet_generic);
}

// The burst: six pieces of the mushroom's sprite and colour, six flashes,
// the sound each time.
HNL_EVENT(hnl_Object_mushroom_generic_Collision_104) {
    for (self[i] = 0; self[i] < 6; self[i] += 1) {
        self[ID] = instance_create(self[x] + random_range(-10, 10), self[y] + random_range(-10, 10),
                                   shroompieces_generic);
        Target piece = of(self[ID]);
        // The piece's own Create has already run and made it green, so sprite and colour must be
        // given after creation.
        piece[sprite_index] = self[sprite_index];
        piece[direction] = random(360);
        piece[speed] = 6 + random(22);
        piece[color] = self[color];
        self[ID2] = instance_create(self[x], self[y], muzzle_flash);
        of(self[ID2])[flash_color] = self[color];
        of(self[ID2])[image_angle] = self[image_angle] + 90;
        ShroomPlay(snd_mushroom);
        // As with the vase, the event runs on after this, and the other five passes still use the
        // mushroom's fields.
        if (self[i] == 0) instance_destroy();
    }
}

// ---------------------------------------------------------------- pieces

HNL_EVENT(hnl_Object_shroompieces_generic_Create_0) {
    self[depth] = -25;
    self[fakedirection] = random(20) - 10;
    // The sign gives the spin its direction; a draw of exactly zero would leave the piece without
    // spin.
    self[rotation] = sign(self[fakedirection]);
    self[rspeed] = 1 + random(14);
    self[fade] = 0;
    self[c_techno] = 0;
    self[counter] = 0;
    // Starting from the real state keeps a piece born under water from counting as having just
    // fallen in.
    self[in_water] = ShroomInWater() ? 1 : 0;
    self[color] = global[c_mushroom_green];
    self[intensity] = random_range(0.5, 1);
    self[intensity_direction] = 1;
    if (random(2) > 1) self[intensity_direction] = -1;
    self[standing_2way] = 1;
    self[index] = 0;
    self[index2] = 0;
    self[intensity_min] = random_range(0.25, 0.75);
    // Both times are in steps: one to five seconds here, a quarter to two seconds for the pause.
    self[transition_time] = random_range(global[room_speed], 5 * global[room_speed]);
    self[pause_time] = random_range(0.25 * global[room_speed], 2 * global[room_speed]);
    self[image_speed] = 0;
    // Gives a whole frame from 1 to 4; frame 0 is the one the standing mushroom shows.
    self[image_index] = floor(random_range(1, 4.95));
    ShroomNewHue();
}

HNL_EVENT(hnl_Object_shroompieces_generic_Step_0) {
    event_inherited();
    if (ShroomInWater()) {
        // The old flag is compared before it is updated, so the droplet and the brake come once
        // per entry.
        if (self[in_water] == 0) {
            scr_play_water("droplet", 1);
            Effects_WaterBrake(1.25);
        }
        self[in_water] = 1;
    } else {
        self[in_water] = 0;
    }
    // The drawn angle is kept apart from direction, so spinning doesn't steer the flight.
    self[image_angle] = self[fakedirection];
    // With support within 10 pixels below, gravity and spin both stop.
    if (position_meeting(self[x], self[y] + 10, block) || position_meeting(self[x], self[y] + 10, block2_top)) {
        self[gravity] = 0;
    } else if (!ShroomInWater()) {
        self[gravity] = 1;
        self[fakedirection] += self[rspeed] * sign(self[rotation]);
    } else {
        self[gravity] = 0.05;
        // Friction of 0.23 outweighs the 0.05 gravity and would hold the piece still. Once
        // sideways motion has ended and the piece is over 30 steps old, friction is dropped so
        // that it sinks.
        if (!(self[hspeed] == 0))
            self[friction] = 0.23;
        else if (self[counter] > 30)
            self[friction] = 0;
        self[fakedirection] += self[rspeed] * sign(self[rotation]) / 6;
    }
    // The piece's age in steps, which the shot event reads too.
    self[counter] += 1;
    // From full alpha, a fading piece takes 127 steps to drop below 0.05 and vanish.
    if (self[fade] == 1) self[image_alpha] -= 0.0075;
    if (self[image_alpha] < 0.05) instance_destroy();
    // A crowded room thins its pieces by chance, one now and then.
    if (instance_number(shroompieces_generic) >= 51 && random(500) > 499) self[fade] = 1;
    ShroomHueFlicker();
}

HNL_EVENT(hnl_Object_shroompieces_generic_Collision_153) {
    // A hit at speed 20 bounces off at 4, the next at 0.8, and the one after that brings the piece
    // to rest.
    if (self[speed] > 3) {
        action_bounce(0, 1);
        self[speed] /= 5;
    } else {
        action_move_contact(self[direction], 20, 1);
        action_set_gravity(270, 0);
        self[speed] = 0;
    }
}

// Runs the block event above, so both surfaces bounce or stop a piece alike.
HNL_EVENT(hnl_Object_shroompieces_generic_Collision_156) { event_perform(ev_collision, block); }

// Unlike shots, a blast moves a piece of any age, and harder: 8 to 28 against 6 to 16.
HNL_EVENT(hnl_Object_shroompieces_generic_Collision_339) {
    if (World_BlastReaches(400)) ShroomFling(8, 20);
}

// A piece in its first fifteen steps is not moved by shots.
HNL_EVENT(hnl_Object_shroompieces_generic_Collision_104) {
    if (!(self[counter] > 15)) return;
    // Lifts a piece stuck in a block before the fling.
    if (place_meeting(self[x], self[y], block)) self[y] -= 20;
    // Many pieces hit together share one sound instead of stacking it.
    if (!audio_is_playing(snd_mushroom)) ShroomPlay(snd_mushroom);
    ShroomFling(6, 10);
}

// Going through the shot's event applies its age limit to blades as well.
HNL_EVENT(hnl_Object_shroompieces_generic_Collision_76) {
    if (World_StruckByArm()) event_perform(ev_collision, bullet_generic);
}

// ---------------------------------------------------------------- vases

HNL_EVENT(hnl_Object_vase_generic_Create_0) {
    event_inherited();
    VaseValues(65535, 15, 20, spr_vase_pieces);
}

HNL_EVENT(hnl_Object_vase_small_Create_0) {
    event_inherited();
    VaseValues(c_white, 2, 4, spr_vase_small_pieces);
}

HNL_EVENT(hnl_Object_vase_generic_Collision_339) {
    if (World_BlastReaches(400)) VaseBreak();
}
HNL_EVENT(hnl_Object_vase_generic_Collision_104) { VaseBreak(); }
HNL_EVENT(hnl_Object_vase_generic_Collision_76) {
    if (World_StruckByArm()) VaseBreak();
}

}  // namespace hnl
