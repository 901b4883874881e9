// The action family's registration: every name in its order with its
// argument count, and the particle slots it resets.
#include <gtest/gtest.h>

#include <string>

#include "Files/Action/Function_Action.h"
#include "Files/Function/Function_Table.h"

namespace {

// One row per registered action: the exact name it is found by, and the argument count its table
// entry must state.
struct Expected {
    const char* name;
    int32_t count;
};

// The position of a row matters as much as its content, because the test compares row i with the
// i-th action registered. A new action needs its row at the same place as its registration; put
// elsewhere, every row between the two places fails. Both spellings, such as action_color and
// action_colour, are entries of their own and each needs a row.
const Expected ORDER[] = {
    // Motion.
    {"action_move", 2}, {"action_set_motion", 2}, {"action_set_hspeed", 1}, {"action_set_vspeed", 1},
    {"action_set_gravity", 2}, {"action_set_friction", 1}, {"action_move_point", 3}, {"action_move_to", 2},
    {"action_move_start", 0}, {"action_move_random", 2}, {"action_snap", 2}, {"action_wrap", 1},
    {"action_reverse_xdir", 0}, {"action_reverse_ydir", 0}, {"action_move_contact", 3}, {"action_bounce", 2},
    {"action_path", 4}, {"action_path_end", 0}, {"action_path_position", 1}, {"action_path_speed", 1},
    {"action_linear_step", 4}, {"action_potential_step", 4},
    // Instances and their images.
    {"action_create_object", 3}, {"action_create_object_motion", 5}, {"action_create_object_random", 6},
    {"action_change_object", 2}, {"action_kill_object", 0}, {"action_kill_position", 2},
    {"action_set_sprite", 2}, {"action_sprite_set", 3}, {"action_sprite_transform", 4},
    {"action_sprite_color", 2}, {"action_sprite_colour", 2}, {"action_inherited", 0}, {"action_set_alarm", 2},
    // Sound, rooms, game and time lines.
    {"action_sound", 2}, {"action_end_sound", 1}, {"action_if_sound", 1}, {"action_previous_room", 1},
    {"action_next_room", 1}, {"action_current_room", 1}, {"action_another_room", 2},
    {"action_if_previous_room", 0}, {"action_if_next_room", 0}, {"action_end_game", 0},
    {"action_restart_game", 0}, {"action_save_game", 1}, {"action_load_game", 1}, {"action_sleep", 2},
    {"action_set_timeline", 2}, {"action_set_timeline_position", 1}, {"action_set_timeline_speed", 1},
    {"action_timeline_set", 4}, {"action_timeline_start", 0}, {"action_timeline_pause", 0},
    {"action_timeline_stop", 0},
    // Messages, questions and the platform.
    {"action_message", 1}, {"action_if_question", 1}, {"action_show_info", 0}, {"action_show_video", 3},
    {"action_webpage", 1}, {"action_set_cursor", 2}, {"action_fullscreen", 1}, {"action_snapshot", 1},
    {"action_execute_script", 6}, {"action_replace_sprite", 3}, {"action_replace_sound", 2},
    {"action_replace_background", 2}, {"action_set_relative", 1},
    // Tests.
    {"action_if", 1}, {"action_if_variable", 3}, {"action_if_number", 3}, {"action_if_empty", 3},
    {"action_if_collision", 3}, {"action_if_object", 3}, {"action_if_dice", 1}, {"action_if_mouse", 1},
    {"action_if_aligned", 2}, {"action_if_score", 2}, {"action_if_life", 2}, {"action_if_health", 2},
    // Score, lives, health and captions.
    {"action_set_score", 1}, {"action_set_life", 1}, {"action_set_health", 1}, {"action_draw_score", 3},
    {"action_draw_life", 3}, {"action_draw_life_images", 3}, {"action_draw_health", 6},
    {"action_set_caption", 6}, {"action_highscore_show", 11}, {"action_highscore_clear", 0},
    // Particles and effects.
    {"action_partsyst_create", 1}, {"action_partsyst_destroy", 0}, {"action_partsyst_clear", 0},
    {"action_parttype_create_old", 6}, {"action_parttype_create", 6}, {"action_parttype_color", 6},
    {"action_parttype_colour", 6}, {"action_parttype_life", 3}, {"action_parttype_speed", 6},
    {"action_parttype_gravity", 3}, {"action_parttype_secondary", 5}, {"action_partemit_create", 6},
    {"action_partemit_destroy", 1}, {"action_partemit_burst", 3}, {"action_partemit_stream", 3},
    {"action_effect", 6},
    // CD audio.
    {"action_cd_play", 2}, {"action_cd_stop", 0}, {"action_cd_pause", 0}, {"action_cd_resume", 0},
    {"action_cd_present", 0}, {"action_cd_playing", 0},
    // Drawing.
    {"action_draw_sprite", 4}, {"action_draw_background", 4}, {"action_draw_text", 3},
    {"action_draw_text_transformed", 6}, {"action_draw_variable", 3}, {"action_draw_rectangle", 5},
    {"action_draw_gradient_hor", 6}, {"action_draw_gradient_vert", 6}, {"action_draw_ellipse", 5},
    {"action_draw_ellipse_gradient", 6}, {"action_draw_line", 4}, {"action_draw_arrow", 5},
    {"action_color", 1}, {"action_colour", 1}, {"action_font", 2},
    // Registered and empty.
    {"action_path_old", 3}, {"action_draw_font", 1}, {"action_draw_font_old", 6}, {"action_fill_color", 1},
    {"action_fill_colour", 1}, {"action_line_color", 1}, {"action_line_colour", 1}, {"action_highscore", 0},
};

// Walks the table and the rows side by side, so a missing, extra, swapped or miscounted action is
// reported with its place or name.
TEST(ActionRegistration, RegistersEveryActionInOrderWithItsArgumentCount) {
    BuiltinFunction_Free();
    // An entry already in the table takes index 0. The actions must be appended behind it, so a
    // registration that cleared the table first would leave the count one short.
    BuiltinFunction_Add("before", nullptr, 0);
    Action_RegisterBuiltins();
    // Computed from the array, so that adding a row needs no second change here.
    constexpr int32_t expected_count = static_cast<int32_t>(sizeof ORDER / sizeof ORDER[0]);
    // Asserted, not just expected: with a wrong count the loop would ask for entries that are not
    // there or leave some unchecked.
    ASSERT_EQ(BuiltinFunction_Count(), 1 + expected_count);
    for (int32_t i = 0; i < expected_count; i++) {
        // Row 0, action_move, sits at index 1 behind the entry added above; the last row sits at
        // index expected_count.
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(1 + i);
        ASSERT_NE(entry, nullptr);
        // The std::string makes this compare characters; two char pointers would be compared as
        // addresses.
        EXPECT_EQ(std::string(entry->name), ORDER[i].name) << "at " << i;
        EXPECT_EQ(entry->argumentCount, ORDER[i].count) << ORDER[i].name;
        // The names in the last group of the list need a function too, even if it does nothing, so
        // that calling them by name does not go through a null pointer.
        EXPECT_NE(entry->function, nullptr) << ORDER[i].name;
    }
    // Empties the table so that the entry with the null function does not stay for later tests.
    BuiltinFunction_Free();
}

TEST(ActionRegistration, EmptiesTheParticleSlots) {
    // Made-up ids stand in for leftovers of an earlier game; nothing is created, since only the
    // slots are looked at. The first type slot and the last emitter slot are used, so a reset that
    // missed either end of the arrays would leave a 7 or a 2 behind.
    ActionParticleSlots.system = 3;
    ActionParticleSlots.types[0] = 7;
    ActionParticleSlots.emitters[15] = 2;
    // The reset is a side effect of registering, so this is the only call needed; the table it
    // fills is not checked here.
    Action_RegisterBuiltins();
    EXPECT_EQ(ActionParticleSlots.system, -1);
    for (int32_t i = 0; i < ACTION_PARTICLE_SLOTS; i++) {
        EXPECT_EQ(ActionParticleSlots.types[i], -1);
        EXPECT_EQ(ActionParticleSlots.emitters[i], -1);
    }
    BuiltinFunction_Free();
}

}  // namespace
