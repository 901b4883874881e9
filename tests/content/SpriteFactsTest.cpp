// The game's sprites against what its design states of them: every stated
// size, origin, frame count and box; the pickups' rule of two frames, plain
// and highlighted; and animations whose frames move.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/GameContent.h"

namespace {

// One row per sprite: name, width, height, x origin, y origin, frame count and, where one is
// stated, the box as left, top, right, bottom. Right and bottom name the last column and row
// inside, so a door 64 by 128 has the box 0, 0, 63, 127. The origin is the point of the picture
// that lands where the sprite is drawn, and it may lie outside: with x origin -45 the picture
// starts 45 pixels right of the drawing point. Rows that look alike can differ on purpose of the
// data, as the stomp's 23 frames with the helmet and 22 without.
const SpriteFact FACTS[] = {
    {"spr_loadprof", 122, 101, 61, 50, 3},
    {"spr_newprof", 175, 79, 87, 39, 3},
    {"spr_exit", 122, 101, 61, 50, 3},
    {"spr_back_button", 122, 101, 61, 50, 3},
    {"spr_controls", 116, 65, 58, 32, 3},
    {"spr_slot1", 102, 81, 51, 40, 2},
    {"spr_slot2", 102, 81, 51, 40, 2},
    {"spr_slot3", 102, 81, 51, 40, 2},
    {"spr_title", 334, 79, 167, 39, 1},
    {"spr_slot_clear", 82, 61, 41, 30, 1},
    {"spr_slot_fill", 74, 53, 0, 26, 2},
    {"spr_swagger_box", 148, 84, 74, 42, 5, {4, 4, 143, 79}},
    {"spr_bigconf_scaler", 256, 32, 0, 16, 2},
    {"spr_conf_box", 64, 64, 0, 0, 2},
    {"spr_message_box", 256, 288, 0, 0, 1, {0, 0, 255, 287}},
    {"spr_message_page", 256, 288, 0, 0, 1, {0, 0, 253, 287}},
    {"spr_weapon_profile", 256, 288, 0, 0, N, {0, 0, 255, 287}},
    {"spr_yes", 36, 30, 0, 0, 2},
    {"spr_no", 36, 30, 0, 0, 2},
    {"spr_okay", 36, 30, 18, 0, 2},
    {"spr_on", 82, 40, 5, 5, 2},
    {"spr_off", 82, 40, 5, 5, 2},
    {"spr_hp_scaler", 128, 24, 0, 12, 5},
    {"spr_weapon_scaler", 128, 24, 0, 12, N},
    {"spr_aggro", 70, 70, 35, 35, 13},
    {"spr_heart", 48, 68, N, N, 24},
    {"spr_weak_backing", 64, 64, 0, 0, 1},
    {"spr_weak_backing_small", 64, 48, 0, 0, 1},
    {"spr_health", 174, 33, 0, 0, 3},
    {"spr_health_backing", 174, 33, 0, 0, 1},
    {"spr_item_pistol_round", 24, 24, 12, 0, 2},
    {"spr_item_clip_barrier", 196, 48, 0, 0, 1},
    {"spr_item_rifle_round", 12, 29, 6, 5, 2},
    {"spr_item_tracker_round", 5, 29, 2, 14, 2},
    {"spr_long_round", 40, 30, 20, 4, 2},
    {"spr_sawedoff_round", 51, 23, 25, 15, 2},
    {"spr_launcher_round", 51, 23, 25, 15, 2},
    {"spr_rail_round", 51, 23, 25, 11, 2},
    {"spr_sniper_round", 51, 23, 25, 11, 2},
    {"spr_glass", 64, 64, 0, 0, 1},
    {"spr_trowel", 64, 64, 0, 0, 1},
    {"spr_pistol", 64, 64, 0, 0, 1},
    {"spr_nade", 64, 64, 0, 0, 1},
    {"spr_sniper_shells", 64, 64, 0, 0, 1},
    {"spr_item_axe", 64, 64, 0, 0, 1},
    {"spr_pistol_shells", 64, 64, 0, 4, 1},
    {"spr_rifle_shells", 64, 64, 0, 4, 1},
    {"spr_item_buckshot", 64, 64, 0, 4, 1},
    {"spr_item_gas_shells", 64, 64, 0, 4, 1},
    {"spr_item_launcher_shells", 64, 64, 0, 4, 1},
    {"spr_item_bow_shells", 64, 64, 0, 4, 1},
    {"spr_item_mine_helm", 64, 64, -5, -5, 1},
    {"spr_item_armor_hev", 55, 64, 0, 0, 1},
    {"spr_item_caution", 64, 64, 0, 0, 1},
    {"spr_item_torch", 64, 64, 0, 0, 1},
    {"spr_visor", 1024, 768, 0, 0, 1},
    {"spr_visor_exgol", 1024, 768, 0, 0, 1},
    {"swag_djump", 160, 96, 80, 48, 4},
    {"swag_blades", 160, 96, 80, 48, 4},
    {"swag_radar", 160, 96, 80, 48, 4},
    {"swag_accuracy", 160, 96, 80, 48, 4},
    {"swag_strong_like_bull", 160, 96, 80, 48, 4},
    {"swag_life_support", 160, 96, 80, 48, 4},
    {"swag_fmj", 161, 96, 81, 48, 4},
    {"swag_sleight", 160, 96, 80, 48, 5},
    {"swag_bling", 148, 84, 74, 42, 4},
    {"swag_pimp", 140, 76, 70, 38, 4},
    {"swag_ram", 140, 76, 70, 38, 4},
    {"swag_techno", 140, 76, 70, 38, 4},
    {"spr_price_box", 33, 33, 16, 16, N},
    {"spr_check_mark", 47, 64, 23, 32, 1},
    {"spr_swagger_up", 560, 134, 280, 67, 1},
    {"spr_swagger_unlocked", 560, 134, 280, 67, 1},
    {"spr_boss_battle", 560, 134, 280, 67, 1},
    {"spr_confidence_up", 724, 132, 362, 66, 1},
    {"spr_headshot", 91, 27, 45, 13, 1},
    {"spr_boom", 65, 28, 32, 14, 1},
    {"spr_backstab", 97, 33, 48, 16, 1},
    {"spr_life_support", 112, 94, 56, 47, 1, {20, 20, 91, 73}},
    {"spr_life_support_glow", 112, 94, 56, 47, 24},
    {"spr_item_life_support", 64, 64, 0, 0, 1},
    {"cue_life_support", 1024, 768, 512, 384, 1},
    {"cue_destructables", 1024, 768, 512, 384, 1},
    {"spr_swagger", 74, 74, 37, 37, 1},
    {"spr_game_by", 1024, 768, 512, 384, 1},
    {"spr_marsh", 1024, 768, 512, 384, 1},
    {"spr_made_with", 1024, 768, 512, 384, 1},
    {"spr_cursor_tri", 19, 15, 9, 7, 1},
    {"spr_rail_dot", 11, 11, 5, 5, 1},
    {"spr_sniper_zoom", 360, 365, 180, 182, 2},
    {"spr_arm_trowel_slash", N, N, N, N, 11},
    {"spr_arm_trowel_stab", N, N, N, N, 8},
    {"spr_arm_nade", N, N, N, N, 14},
    {"spr_arm_key", N, N, N, N, 2},
    {"spr_arm_key_low", N, N, N, N, 2},
    {"spr_arm_key_haven", N, N, N, N, 2},
    {"spr_bullet_roach_pistol", 100, 2, 0, 1, N},
    {"spr_bullet_hsniper", 100, 2, 0, 1, N},
    {"spr_bullet_sawedoff", 100, 2, 0, 1, N},
    {"spr_bullet_thin", 100, 2, 0, 0, N},
    {"spr_bullet_assault", 100, 2, 0, 0, N},
    {"spr_bullet_sniper", 100, 5, 0, 1, N},
    {"spr_bullet_rail", 150, 6, 0, 3, N},
    {"spr_bullet_laser", 100, 2, 0, 1, N},
    {"spr_bullet_blue", 33, 14, 16, 7, N},
    {"spr_sticky_nade", 41, 22, 20, 11, 1, {4, 4, 36, 17}},
    {"spr_nade_tossable", 39, 45, 19, 22, 2, {10, 10, 28, 30}},
    {"spr_bolt", 47, 19, 23, 9, N},
    {"spr_nade_splosion", 750, 750, 375, 375, 1},
    {"spr_sticky_splosion", 250, 250, 125, 125, 1},
    {"spr_shrapnel_sticky", 48, 45, -45, 22, 4},
    {"spr_motion_tracker", 2, 2, 1, 1, 1},
    {"spr_motion_tracker_red", 2, 2, 1, 1, 1},
    {"spr_motion_tracker_yellow", 2, 2, 1, 1, 1},
    {"spr_motion_tracker_blue", 3, 3, 1, 1, 1},
    {"spr_motion_highlight", 26, 26, 13, 13, 1},
    {"spr_splosion_glow", 750, 750, 375, 375, N},
    {"spr_torch_glow", 714, 714, 357, 357, 1},
    {"spr_mine_helmet_glow", 744, 376, 0, 188, 1},
    {"spr_guy_glow", 272, 272, 136, 136, 2},
    {"spr_muzzle_flash", 382, 286, 150, 143, N},
    {"spr_torch_small_glow", 204, 204, 102, 102, 1},
    {"spr_doorway_light", 400, 196, 0, 98, N},
    {"spr_fmj_bullet_header", 200, 52, 0, 26, 1},
    {"spr_targeted", 50, 50, 25, 25, 12},
    {"spr_lightbulb", N, N, N, N, 2},
    {"spr_lightbulb2", N, N, N, N, 2},
    {"spr_industrial_light", N, N, N, N, 2},
    {"spr_block_red", 64, 64, 0, 0, N, {0, 0, 63, 63}},
    {"spr_block_enemy", 64, 64, 0, 0, N, {0, 0, 63, 63}},
    {"spr_block", 70, 70, 3, 3, 2, {0, 0, 69, 69}},
    {"spr_block2", 70, 70, 3, 3, 2, {0, 0, 69, 69}},
    {"spr_wedge_right", 70, 70, 3, 3, 2, {0, 0, 69, 69}},
    {"spr_wedge_left2_mirrored", 70, 70, 3, 3, 2, {0, 0, 69, 69}},
    {"spr_block_ice", 64, 64, 0, 0, 1, {0, 0, 63, 63}},
    {"spr_block_green", 64, 64, 0, 0, 1, {0, 0, 63, 63}},
    {"spr_wedge_right_ice", 64, 64, 0, 0, 2, {0, 0, 63, 63}},
    {"spr_wedge_left_mirrored_ice", 64, 64, 0, 0, 2, {0, 0, 63, 63}},
    {"spr_destructable", 84, 84, 10, 10, 2, {0, 0, 83, 83}},
    {"spr_rubble", 209, 178, 104, 89, 1},
    {"spr_water_line", 64, 64, 32, 32, N, {0, 30, 63, 32}},
    {"spr_water", N, N, N, N, 1},
    {"spr_door", 64, 128, 0, 0, 14, {0, 0, 63, 127}},
    {"spr_door_low", 64, 128, 0, 0, 14, {0, 0, 63, 127}},
    {"spr_door_haven", 64, 128, 0, 0, 14, {0, 0, 63, 127}},
    {"spr_bloodshot", 192, 64, N, N, 5},
    {"spr_bloodshot_green", 192, 64, 0, 32, 5},
    {"spr_bloodshot_black", 192, 64, 0, 32, 5},
    {"spr_roach_pieces", N, N, N, N, 6},
    {"spr_cwraith_pieces", N, N, N, N, 6},
    {"spr_hunch_pieces", N, N, N, N, 6},
    {"spr_gol_pieces", N, N, N, N, 6},
    {"spr_raw_bird_pieces", N, N, N, N, 6},
    {"spr_exgol_pieces", N, N, N, N, 6},
    {"spr_ahunch_pieces", N, N, N, N, 4},
    {"spr_bot_pieces", 27, 37, 13, 19, 2},
    {"spr_bleeder_pieces", 77, 86, 38, 43, 3},
    {"spr_armor_roach_pieces", N, N, N, N, 4},
    {"spr_chest_parts", 94, 51, 42, 23, 3},
    {"spr_vase_pieces", N, N, N, N, 9},
    {"spr_vase_small_pieces", N, N, N, N, 5},
    {"spr_bot", 47, 56, 23, 32, 17},
    {"spr_bot_gen_idle", N, N, N, N, 20},
    {"spr_bot_gen_dead", N, N, N, N, 1},
    {"spr_bot_gen", N, N, N, N, 16},
    {"spr_ahunch", N, N, N, N, 20},
    {"spr_exgol_walk_helm", N, N, N, N, 25},
    {"spr_exgol_walk", N, N, N, N, 25},
    {"spr_exgol_swing_helm", N, N, N, N, 24},
    {"spr_exgol_swing", N, N, N, N, 24},
    {"spr_exgol_stomp_helm", N, N, N, N, 23},
    {"spr_exgol_stomp", N, N, N, N, 22},
    {"spr_exgol_die", N, N, N, N, 12},
    {"spr_exgol_headshot", N, N, N, N, 10},
    {"spr_aroach_walk", N, N, 60, 80, 25, {30, 30, 90, 185}},
    {"spr_aroach_walk_nohelm", N, N, N, N, 25},
    {"spr_aroach_walk_noarmor", N, N, N, N, 25},
    {"spr_aroach_walk_headless", N, N, N, N, 25},
    {"spr_aroach_walk_headless_noarmor", N, N, N, N, 25},
    {"spr_aroach_die", N, N, N, N, 16},
    {"spr_aroach_die_headless", N, N, N, N, 16},
    {"spr_aroach_die_headless_noarmor", N, N, N, N, 16},
    {"spr_shawroach_dance", N, N, N, N, 42},
    {"spr_turret_base", N, N, N, N, 1},
    {"spr_gold_helm", 61, 65, 26, 32, 2, {0, 0, 60, 64}},
    {"spr_mine_helm", 71, 70, 32, 42, 2, {4, 4, 66, 65}},
    {"spr_cwraith_helm", 69, 75, 32, 42, 2, {4, 4, 64, 70}},
    {"spr_rwraith_helm", 71, 62, 35, 31, 2, {1, 1, 69, 60}},
    {"spr_aroach_helm", 77, 73, 33, 36, 2, {3, 0, 70, 48}},
    {"spr_exgol_helm", 74, 94, 36, 48, 2, {21, 26, 50, 58}},
    {"spr_cowboy_helm", 110, 75, 54, 50, 2, {15, 15, 94, 59}},
    {"spr_sgol_helm", 83, 84, 34, 49, 2, {23, 30, 53, 59}},
    {"spr_mwraith_helm", 74, 70, 33, 35, 2, {10, 4, 67, 46}},
    {"spr_wraith_helm", 83, 84, 37, 48, 2, {23, 30, 53, 59}},
    {"spr_cwraith_helm_broken", N, N, N, N, 2},
    {"spr_torch_accent", 94, 130, 47, 80, 3},
    {"spr_torch_unlit", 94, 130, 47, 80, 2},
    {"spr_glowstick_orange", N, N, N, N, 2},
    {"spr_lock_low", 34, 47, 17, 23, 2},
    {"spr_lock_haven", 71, 84, 35, 42, 2},
    {"spr_lock_open", 124, 135, 62, 67, 2},
    {"spr_lock_low_open", 51, 47, 25, 23, 2},
    {"spr_lock_haven_open", 71, 84, 39, 53, 2},
    {"spr_memslot", N, N, 34, 37, 2},
    {"spr_memslot_full", N, N, 0, 36, 2},
    {"spr_memory", N, N, N, N, 2},
    {"spr_fake_boobs", N, N, N, N, 3},
    {"spr_chest_chew", N, N, N, N, 22},
    {"spr_guy_chest_eaten", N, N, N, N, 36},
    {"spr_guy_chest_eaten_glow", N, N, N, N, 36},
    {"spr_guy_chest_eaten_gold", N, N, N, N, 36},
    {"spr_guy_chest_eaten_hev", N, N, N, N, 36},
    {"spr_guy_chest_eaten_leather", N, N, N, N, 36},
    {"spr_guy_chest_eaten_light", N, N, N, N, 36},
    {"spr_guy_chest_eaten_med", N, N, N, N, 36},
    {"spr_guy_chest_eaten_roach", N, N, N, N, 36},
    {"spr_loot_small", 14, 23, 7, 11, 1, {0, 4, 14, 18}},
    {"spr_loot_large", 22, 35, 11, 17, 1, {0, 6, 21, 28}},
    {"spr_mushroom1", N, N, N, N, 5},
    {"spr_mushroom2", N, N, N, N, 5},
    {"spr_mushroom3", N, N, N, N, 5},
    {"spr_vase", N, N, N, N, 1},
    {"spr_vase_small", N, N, N, N, 1},
    {"spr_lever", N, N, N, N, 2},
    {"spr_barrel", N, N, N, N, 5},
    {"spr_spikes", N, N, N, N, 2},
    {"spr_rock_pile", N, N, N, N, 4},
    {"spr_destructable_fragments", N, N, N, N, 3},
    {"spr_save_fountain", N, N, N, N, 30},
    {"spr_save_fountain_highlight", N, N, N, N, 29},
    {"spr_health_fountain", N, N, N, N, 2},
};

// Runs against the loaded sprites that the fixture offers, whereas the frame comparison at the end
// of the file works on the content tree's definitions. A sprite without a row is not looked at
// here, so a new sprite passes unnoticed until its facts are added to the table.
TEST_F(GameContent, SpritesHaveEveryStatedFact) {
    // The loop has no stop of its own between rows. A row's order in the table carries no meaning,
    // so rows can be added or moved freely.
    for (const SpriteFact& fact : FACTS) ExpectSpriteFact(fact);
}

// A pickup's sprite holds two frames, the plain item and the item
// highlighted; the stated exceptions hold one, three or thirty.
TEST_F(GameContent, PickupSpritesHoldThePlainAndTheHighlightedItem) {
    // These twelve names are tied to the totals below: 82 sprites less 12 exceptions leaves the 70
    // with two frames. A new pickup sprite of two frames raises both totals by one; a new
    // exception needs an entry here and raises only the 82. The fountain's 30 is also stated in
    // its row of the table above, so the two must change together.
    const std::map<std::string, int32_t> exceptions = {
        {"spr_aroach_helm_broken", 1}, {"spr_exgol_helm_broken", 1}, {"spr_gold_helm_broken", 1},
        {"spr_mine_helm_broken", 1},   {"spr_mwraith_helm_broken", 1}, {"spr_rwraith_helm_broken", 1},
        {"spr_sgol_helm_broken", 1},   {"spr_wraith_helm_broken", 1}, {"spr_ammo_bow", 1},
        {"spr_gas_ground", 1},         {"spr_box", 3},                {"spr_save_fountain", 30},
    };
    int32_t generic = Object_Find("droppable_generic");
    // Stops the test when the common ancestor is not found. A negative index could never equal a
    // parent inside the walk below, which visits only indices from 0 up, so no pickup would be
    // gathered and the count of 82 would fail without telling why.
    ASSERT_GE(generic, 0);
    std::set<std::string> sprites;
    for (int32_t i = 0; i < Object_Count; i++) {
        // The index range may have gaps, so each index is checked before its object is read.
        if (!Object_Exists(i)) continue;
        bool item = false;
        // Climbs the chain of parents, starting at the object's parent and not at the object, so
        // the common ancestor does not count as a pickup of its own. With a chain of object,
        // helmet kind, ancestor, the first step sees the helmet kind and the second sets the flag.
        // The limit of 64 steps ends the walk even if the parents form a ring.
        for (int32_t at = Object_Get(i)->parentIndex, steps = 0; at >= 0 && steps < 64; steps++) {
            // The walk goes on to the root after a match; the flag is never cleared again for this
            // object, so ancestors further up cannot undo it.
            if (at == generic) item = true;
            // A parent index that names no object becomes -1, which ends the loop instead of
            // reading a missing object.
            at = Object_Exists(at) ? Object_Get(at)->parentIndex : -1;
        }
        // Objects without a sprite have a negative index and are left out. The set keeps names, so
        // several objects that share one sprite add a single entry.
        if (item && Object_Get(i)->spriteIndex >= 0) sprites.insert(SpriteName(Object_Get(i)->spriteIndex));
    }
    // Counts distinct sprites, not objects. It also keeps the loop below from passing with nothing
    // to check, should the walk over the parents find no pickups.
    EXPECT_EQ(sprites.size(), 82u);
    int32_t two = 0;
    for (const std::string& name : sprites) {
        SCOPED_TRACE(name);
        auto e = exceptions.find(name);
        int32_t frames = Sprite_Get(Sprite_Find(name.c_str()))->frameCount;
        // A name outside the map must have 2 frames, a name in it exactly its own number: the box
        // sprite passes with 3 and fails with 2.
        EXPECT_EQ(frames, e == exceptions.end() ? 2 : e->second);
        // Adds one for a true comparison. It tallies the frames found, not those expected.
        two += frames == 2;
    }
    // Catches an exception that no pickup uses any more. The loop visits only gathered sprites and
    // would pass over such a stale entry, but with 82 sprites of which 11 are exceptions, 71 would
    // have two frames.
    EXPECT_EQ(two, 70);
}

// A fixture class of its own gives this test its own suite name; GoogleTest wants all tests of one
// suite to share one fixture class, and the tests above already use another.
class GameContentFiles : public ContentTree {};

// An animation moves: no frame of a sprite, as the builder draws it from its
// picture strip or its steps, repeats the one before it. (The ice slopes'
// two frames are stated to be one shape.)
TEST_F(GameContentFiles, NoFrameRepeatsTheOneBeforeIt) {
    // Matched by the whole name, so a renamed slope has to be renamed here too, or its equal
    // frames fail the test.
    const std::set<std::string> same = {
        "spr_wedge_right_ice", "spr_wedge_left_ice", "spr_wedge_right_mirrored_ice", "spr_wedge_left_mirrored_ice"};
    int32_t animated = 0;
    for (const SpriteDef& s : content_->sprites) {
        // A definition with fewer than two frames has no pair to compare, and skipping it before
        // the count keeps it out of the total checked at the end.
        if (s.name.empty() || s.frames.size() < 2 || same.count(s.name)) continue;
        animated++;
        // Draws the sprite's frames once, so each picture serves in both of its comparisons.
        std::vector<Image> frames = Frames(s);
        // Compares neighbours only: three frames give the pairs 0 with 1 and 1 with 2. A picture
        // that returns later, as in A, B, A, is allowed, and the last frame is not held against
        // the first.
        for (size_t f = 1; f < frames.size(); f++) {
            // Equality covers the whole pixel data, alpha included, so a single differing byte is
            // enough for two frames to count as different. The number reported is that of the
            // later frame of the pair.
            EXPECT_FALSE(frames[f].rgba == frames[f - 1].rgba) << s.name << " frame " << f;
        }
    }
    // Guards against a pass over too little: if the tree held few sprites or the filter skipped
    // too many, the loop would find no repeats and still succeed. At least 251 sprites must have
    // been compared.
    EXPECT_GT(animated, 250);
}

}  // namespace
