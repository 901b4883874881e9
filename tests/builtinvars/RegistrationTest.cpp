// The table of built-in variables as engine start fills it: every name in
// its place (the place is the id compiled code uses) and which are read-only.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinInit.h"

namespace {

// Pins down which id each built-in variable gets and whether scripts may write it. One list holds
// the names in table order, a second one the names without a setter; the test fills the table,
// walks it by id and compares every entry with both. It then fills the table a second time to show
// that the entries do not pile up.
const std::vector<std::string>& ExpectedOrder() {
    // The position in this list is the expected id: "x" is 0, "y" is 1 and "direction" is 8. A
    // name put in the middle shifts the ids of all names after it, so the list and the table have
    // to change together. The list is built on the first call and lives until the program ends,
    // which makes the returned reference good to keep.
    static const std::vector<std::string> names = {
        // instance variables
        "x", "y", "xprevious", "yprevious", "xstart", "ystart", "hspeed", "vspeed", "direction", "speed", "friction",
        "gravity", "gravity_direction", "object_index", "id", "alarm", "solid", "visible", "persistent", "depth",
        "bbox_left", "bbox_right", "bbox_top", "bbox_bottom", "sprite_index", "image_index", "image_single",
        "image_number", "sprite_width", "sprite_height", "sprite_xoffset", "sprite_yoffset", "image_xscale",
        "image_yscale", "image_angle", "image_alpha", "image_blend", "image_speed", "mask_index", "path_index",
        "path_position", "path_positionprevious", "path_speed", "path_scale", "path_orientation", "path_endaction",
        "timeline_index", "timeline_position", "timeline_speed", "timeline_running", "timeline_loop", "async_load",
        "phy_rotation", "phy_position_x", "phy_position_y", "phy_angular_velocity", "phy_linear_velocity_x",
        "phy_linear_velocity_y", "phy_speed_x", "phy_speed_y", "phy_angular_damping", "phy_linear_damping",
        "phy_bullet", "phy_fixed_rotation", "phy_active", "phy_mass", "phy_inertia", "phy_com_x", "phy_com_y",
        "phy_speed", "phy_dynamic", "phy_kinematic", "phy_sleeping", "phy_position_xprevious",
        "phy_position_yprevious", "phy_collision_points", "phy_collision_x", "phy_collision_y", "phy_col_normal_x",
        "phy_col_normal_y", "display_aa", "delta_time", "webgl_enabled",
        // script arguments, room, game and directories
        "argument_relative", "argument", "argument0", "argument1", "argument2", "argument3", "argument4",
        "argument5", "argument6", "argument7", "argument8", "argument9", "argument10", "argument11", "argument12",
        "argument13", "argument14", "argument15", "argument_count", "debug_mode", "room", "room_first", "room_last",
        "transition_kind", "transition_steps", "score", "lives", "health", "game_id", "game_guid",
        "working_directory", "temp_directory", "program_directory", "instance_count", "instance_id", "room_width",
        "room_height", "room_caption", "room_speed", "room_persistent",
        // backgrounds and views
        "background_color", "background_showcolor", "background_visible", "background_foreground",
        "background_index", "background_x", "background_y", "background_width", "background_height",
        "background_htiled", "background_vtiled", "background_xscale", "background_yscale", "background_hspeed",
        "background_vspeed", "background_blend", "background_alpha", "view_enabled", "view_current", "view_visible",
        "view_xview", "view_yview", "view_wview", "view_hview", "view_xport", "view_yport", "view_wport",
        "view_hport", "view_angle", "view_hborder", "view_vborder", "view_hspeed", "view_vspeed", "view_object",
        "view_surface_id",
        // input, display, time, events and errors
        "mouse_x", "mouse_y", "mouse_button", "mouse_lastbutton", "keyboard_key", "keyboard_lastkey",
        "keyboard_lastchar", "keyboard_string", "cursor_sprite", "show_score", "show_lives", "show_health",
        "caption_score", "caption_lives", "caption_health", "fps", "fps_real", "current_time", "current_year",
        "current_month", "current_day", "current_weekday", "current_hour", "current_minute", "current_second",
        "event_type", "event_number", "event_object", "event_action", "secure_mode", "error_occurred", "error_last",
        // the platform's
        "os_type", "os_device", "os_version", "os_browser", "browser_width", "browser_height",
    };
    return names;
}

const std::set<std::string>& ReadOnly() {
    // Order means nothing here, as names are only looked up. They must be spelled exactly as in
    // the ordered list, because a name that is not found counts as settable. Related names can
    // differ: "room" may be written while "room_first" may not, and "path_position" may while
    // "path_index" may not.
    static const std::set<std::string> names = {
        "object_index", "id", "bbox_left", "bbox_right", "bbox_top", "bbox_bottom", "image_number", "sprite_width",
        "sprite_height", "sprite_xoffset", "sprite_yoffset", "path_index", "async_load", "phy_mass", "phy_inertia",
        "phy_com_x", "phy_com_y", "phy_speed", "phy_dynamic", "phy_kinematic", "phy_sleeping",
        "phy_position_xprevious", "phy_position_yprevious", "phy_collision_points", "phy_collision_x",
        "phy_collision_y", "phy_col_normal_x", "phy_col_normal_y", "display_aa", "delta_time", "webgl_enabled",
        "argument_relative", "argument_count", "debug_mode", "room_first", "room_last", "game_id", "game_guid",
        "working_directory", "temp_directory", "program_directory", "instance_count", "instance_id", "room_width",
        "room_height", "background_width", "background_height", "view_current", "mouse_x", "mouse_y", "fps",
        "fps_real", "current_time", "current_year", "current_month", "current_day", "current_weekday",
        "current_hour", "current_minute", "current_second", "event_type", "event_number", "event_object",
        "event_action", "secure_mode", "os_type", "os_device", "os_version", "os_browser", "browser_width",
        "browser_height",
    };
    return names;
}

TEST(BuiltinVariableTable, EveryVariableHasItsIdAndOnlyTheReadOnlyOnesLackASetter) {
    // An entry that does not belong to the table. If the start did not remove it, the count would
    // be too high and the names after it would sit at shifted ids.
    BuiltinVariable_Add("left over", nullptr, nullptr);  // the table is emptied first
    BuiltinVariable_Init();
    const std::vector<std::string>& names = ExpectedOrder();
    // Fatal on a mismatch, since the loop below uses the list's size to walk the table.
    ASSERT_EQ(BuiltinVariable_Count(), static_cast<int32_t>(names.size()));
    for (size_t id = 0; id < names.size(); id++) {
        // The entry is checked for null before its fields are read; a missing id ends the test
        // here instead of crashing it.
        const BuiltinVariableEntry* entry = BuiltinVariable_Get(static_cast<int32_t>(id));
        ASSERT_NE(entry, nullptr);
        // The list holds std::string, so this compares the characters and not the addresses.
        EXPECT_EQ(BuiltinVariable_Name(static_cast<int32_t>(id)), names[id]) << "id " << id;
        // Even a read-only variable needs a getter; only the setter may be absent.
        EXPECT_NE(entry->getter, nullptr) << names[id];
        // The count is 1 for a listed name and 0 otherwise. For "id" it is 1, so the entry must
        // not be settable; for "x" it is 0, so it must be.
        EXPECT_EQ(entry->settable, ReadOnly().count(names[id]) == 0) << names[id];
    }
    // A second start fills the same table again.
    BuiltinVariable_Init();
    EXPECT_EQ(BuiltinVariable_Count(), static_cast<int32_t>(names.size()));
    // The two ends of the table: the first name has id 0 and the last one the count minus 1.
    EXPECT_EQ(BuiltinVariable_Find("x"), 0);
    EXPECT_EQ(BuiltinVariable_Find("browser_height"), static_cast<int32_t>(names.size()) - 1);
    // The table is shared by the whole process and outlives this test, so it is cleared at the
    // end.
    BuiltinVariable_Clear();
}

}  // namespace
