// The motion family's registrations: every name in its place with its
// argument count, reachable through the built-in table, and the family in
// the start-up's "Game.." step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Function/Function_Table.h"
#include "Files/Motion/Motion_Functions.h"
#include "Files/Run/Run_Startup.h"

namespace {

// A row's position counts as much as its fields: the loop below compares row i with table entry i.
struct Expected {
    const char* name;
    int32_t arguments;
};

// The order is the registration order, so a name's position here is also its index in the built-in
// table: move_random is 0, move_bounce 12 and sleep 82. A name put in the middle moves those after
// it, and the fixed indexes in both tests have to follow.
const Expected kFamily[] = {
    {"move_random", 2}, {"place_free", 2}, {"place_empty", 2}, {"place_meeting", 3}, {"place_snapped", 2},
    {"move_snap", 2}, {"move_towards_point", 3}, {"move_contact", 1}, {"move_contact_solid", 2},
    {"move_contact_all", 2}, {"move_outside_solid", 2}, {"move_outside_all", 2}, {"move_bounce", 1},
    {"move_bounce_solid", 1}, {"move_bounce_all", 1}, {"move_wrap", 3}, {"motion_set", 2}, {"motion_add", 2},
    {"distance_to_point", 2}, {"distance_to_object", 1}, {"path_start", 4}, {"path_end", 0},
    {"mp_linear_step", 4}, {"mp_linear_path", 5}, {"mp_linear_step_object", 4}, {"mp_linear_path_object", 5},
    {"mp_potential_settings", 4}, {"mp_potential_step", 4}, {"mp_potential_path", 6},
    {"mp_potential_step_object", 4}, {"mp_potential_path_object", 6}, {"mp_grid_create", 6},
    {"mp_grid_destroy", 1}, {"mp_grid_clear_all", 1}, {"mp_grid_clear_cell", 3}, {"mp_grid_clear_rectangle", 5},
    {"mp_grid_add_cell", 3}, {"mp_grid_add_rectangle", 5}, {"mp_grid_add_instances", 3}, {"mp_grid_path", 7},
    {"mp_grid_draw", 1}, {"collision_point", 5}, {"collision_rectangle", 7}, {"collision_circle", 6},
    {"collision_ellipse", 7}, {"collision_line", 7}, {"instance_find", 2}, {"instance_exists", 1},
    {"instance_number", 1}, {"instance_position", 3}, {"instance_nearest", 3}, {"instance_furthest", 3},
    {"instance_place", 3}, {"instance_create", 3}, {"instance_copy", 1}, {"instance_change", 2},
    {"instance_destroy", 0}, {"instance_sprite", 1}, {"position_empty", 2}, {"position_meeting", 3},
    {"position_destroy", 2}, {"position_change", 4}, {"instance_deactivate_all", 1},
    {"instance_deactivate_object", 1}, {"instance_deactivate_region", 6}, {"instance_activate_all", 0},
    {"instance_activate_object", 1}, {"instance_activate_region", 5}, {"room_goto", 1}, {"room_goto_previous", 0},
    {"room_goto_next", 0}, {"room_previous", 1}, {"room_next", 1}, {"room_restart", 0}, {"game_end", 0},
    {"game_restart", 0}, {"game_load", 1}, {"game_save", 1}, {"game_save_buffer", 1}, {"game_load_buffer", 1},
    {"transition_define", 2}, {"transition_exists", 1}, {"sleep", 1},
};

// Freeing the table first makes the family start at index 0, whatever ran before, so that entry i
// and row i can be compared directly.
TEST(MotionRegistration, EightyThreeNamesInTheirOrderWithTheirCounts) {
    BuiltinFunction_Free();
    Motion_RegisterBuiltins();
    // Both counts are asserted before the loop, which reads 83 rows of kFamily and would run past
    // a shorter array.
    ASSERT_EQ(BuiltinFunction_Count(), 83);
    ASSERT_EQ(sizeof kFamily / sizeof kFamily[0], 83u);
    for (int32_t i = 0; i < 83; i++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(i);
        // An assertion, since the lines below dereference the entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, kFamily[i].name) << i;
        EXPECT_EQ(entry->argumentCount, kFamily[i].arguments) << entry->name;
        EXPECT_NE(entry->function, nullptr) << entry->name;
        // The name must lead back to the same index, so a lookup that ends at another entry fails
        // even when the order is right.
        EXPECT_EQ(BuiltinFunction_Find(kFamily[i].name), i);
    }
    // move_bounce and move_bounce_solid are one built-in under two names.
    EXPECT_EQ(BuiltinFunction_Get(12)->function, BuiltinFunction_Get(13)->function);
    // move_bounce_all needs a function of its own, as it also bounces off instances that are not
    // solid.
    EXPECT_NE(BuiltinFunction_Get(13)->function, BuiltinFunction_Get(14)->function);
    BuiltinFunction_Free();
}

TEST(MotionRegistration, TheStartUpRegistersTheFamilyAsItsGameStep) {
    BuiltinFunction_Free();
    // The start-up's output is captured only to keep it out of the test log; its text is not
    // checked.
    testing::internal::CaptureStdout();
    Startup_RegisterBuiltins();
    testing::internal::GetCapturedStdout();
    // The high-score step before it registers nothing: the family comes first.
    EXPECT_EQ(BuiltinFunction_Find("move_random"), 0);
    // The last of 83 names counted from 0. The total is larger, because other steps of the
    // start-up register built-ins too.
    EXPECT_EQ(BuiltinFunction_Find("sleep"), 82);
    EXPECT_GT(BuiltinFunction_Count(), 83);
    BuiltinFunction_Free();
}

}  // namespace
