// The registration of the resource, misc, multiplayer and Windows 8 families:
// every name in its designed place with its argument count, as one table of
// ids, and the families in their slots of the start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/DPlay/DPlay_Main.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Function/Function_Table.h"
#include "Files/Function/Function_Win8.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Runner/Runner_Header.h"
#include "Files/Runner/Runner_Load.h"

namespace {

// Checks that the resource, misc, multiplayer and Windows 8 families register their built-ins at
// the designed places and with the designed argument counts. The four lists hold the names in
// order; DesignedTable joins them and numbers them from 0, and ExpectTable holds the result
// against the real table. Two more tests go through the start-up, where other families are
// registered as well, and look at order and presence instead of fixed ids. The table, the
// externals option, the command line and the header flags are global, so a test sets them before
// it registers and they are put back afterwards.
struct Entry {
    const char* name;
    // -1 stands for a name without a fixed number of arguments, such as script_execute or
    // external_call.
    int32_t arguments;
};

// The order counts as much as the names, for the position is the id: in an empty table sprite_name
// gets 0, sprite_exists 1 and asset_get_type, the last of 178, gets 177. A name put in or taken
// out shifts the ids of all that follow, in the later lists too, and the size in
// EveryNameHasItsPlaceAndCount must change with it.
const Entry kResource[] = {
    {"sprite_name", 1}, {"sprite_exists", 1}, {"sprite_get_name", 1}, {"sprite_get_number", 1},
    {"sprite_get_width", 1}, {"sprite_get_height", 1}, {"sprite_get_transparent", 1}, {"sprite_get_smooth", 1},
    {"sprite_get_preload", 1}, {"sprite_get_xoffset", 1}, {"sprite_get_yoffset", 1}, {"sprite_get_bbox_mode", 1},
    {"sprite_get_bbox_left", 1}, {"sprite_get_bbox_right", 1}, {"sprite_get_bbox_top", 1},
    {"sprite_get_bbox_bottom", 1}, {"sprite_get_precise", 1}, {"sprite_collision_mask", 9},
    {"sprite_set_cache_size", 2}, {"sprite_set_cache_size_ext", 3}, {"font_set_cache_size", 2},
    {"sprite_get_tpe", 2}, {"sprite_set_offset", 3}, {"sprite_set_bbox_mode", 2}, {"sprite_set_bbox", 5},
    {"sprite_set_precise", 2}, {"sprite_set_alpha_from_sprite", 2}, {"sprite_add", 6},
    {"sprite_create_from_screen", 8}, {"sprite_add_from_screen", 7}, {"sprite_create_from_surface", 9},
    {"sprite_add_from_surface", 8}, {"sprite_replace", 7}, {"sprite_add_sprite", 1}, {"sprite_replace_sprite", 2},
    {"sprite_save_strip", 2}, {"sprite_delete", 1}, {"sprite_duplicate", 1}, {"sprite_assign", 2},
    {"sprite_merge", 2}, {"sprite_save", 3}, {"background_name", 1}, {"background_exists", 1},
    {"background_get_name", 1}, {"background_get_width", 1}, {"background_get_height", 1},
    {"background_get_transparent", 1}, {"background_get_smooth", 1}, {"background_get_preload", 1},
    {"background_set_alpha_from_background", 2}, {"background_create_color", 3}, {"background_replace", 4},
    {"background_create_from_screen", 6}, {"background_create_from_surface", 7}, {"background_create_gradient", 5},
    {"background_add", 3}, {"background_add_background", 1}, {"background_replace_background", 2},
    {"background_delete", 1}, {"background_duplicate", 1}, {"background_assign", 2}, {"background_save", 2},
    {"sound_name", 1}, {"sound_exists", 1}, {"sound_get_name", 1}, {"sound_get_kind", 1}, {"sound_get_preload", 1},
    {"sound_discard", 1}, {"sound_restore", 1}, {"sound_add", 3}, {"sound_replace", 4}, {"sound_delete", 1},
    {"font_name", 1}, {"font_exists", 1}, {"font_get_name", 1}, {"font_get_fontname", 1}, {"font_get_size", 1},
    {"font_get_bold", 1}, {"font_get_italic", 1}, {"font_get_first", 1}, {"font_get_last", 1}, {"font_add", 6},
    {"font_replace", 7}, {"font_add_sprite", 4}, {"font_add_sprite_ext", 4}, {"font_replace_sprite", 5},
    {"font_replace_sprite_ext", 5}, {"font_delete", 1}, {"script_name", 1}, {"script_exists", 1},
    {"script_get_name", 1}, {"script_get_text", 1}, {"script_execute", -1}, {"path_name", 1}, {"path_exists", 1},
    {"path_get_name", 1}, {"path_get_length", 1}, {"path_get_kind", 1}, {"path_get_closed", 1},
    {"path_get_precision", 1}, {"path_get_number", 1}, {"path_get_point_x", 2}, {"path_get_point_y", 2},
    {"path_get_point_speed", 2}, {"path_get_x", 2}, {"path_get_y", 2}, {"path_get_speed", 2}, {"path_set_kind", 2},
    {"path_set_closed", 2}, {"path_set_precision", 2}, {"path_add", 0}, {"path_duplicate", 1}, {"path_assign", 2},
    {"path_append", 2}, {"path_delete", 1}, {"path_add_point", 4}, {"path_insert_point", 5},
    {"path_change_point", 5}, {"path_delete_point", 2}, {"path_clear_points", 1}, {"path_reverse", 1},
    {"path_mirror", 1}, {"path_flip", 1}, {"path_rotate", 2}, {"path_rescale", 3}, {"path_shift", 3},
    {"timeline_name", 1}, {"timeline_exists", 1}, {"timeline_get_name", 1}, {"timeline_add", 0},
    {"timeline_delete", 1}, {"timeline_moment_clear", 2}, {"timeline_moment_add", 3}, {"object_name", 1},
    {"object_exists", 1}, {"object_get_name", 1}, {"object_get_sprite", 1}, {"object_get_solid", 1},
    {"object_get_visible", 1}, {"object_get_depth", 1}, {"object_get_persistent", 1}, {"object_get_mask", 1},
    {"object_get_parent", 1}, {"object_get_physics", 1}, {"object_is_ancestor", 2}, {"object_set_sprite", 2},
    {"object_set_solid", 2}, {"object_set_visible", 2}, {"object_set_depth", 2}, {"object_set_persistent", 2},
    {"object_set_mask", 2}, {"object_set_parent", 2}, {"object_add", 0}, {"object_delete", 1},
    {"object_event_clear", 3}, {"object_event_add", 4}, {"room_name", 1}, {"room_exists", 1}, {"room_get_name", 1},
    {"room_set_width", 2}, {"room_set_height", 2}, {"room_set_caption", 2}, {"room_set_persistent", 2},
    {"room_set_code", 2}, {"room_set_background_color", 3}, {"room_set_background", 12}, {"room_set_view", 16},
    {"room_set_view_enabled", 2}, {"room_add", 0}, {"room_duplicate", 1}, {"room_assign", 2},
    {"room_instance_add", 4}, {"room_instance_clear", 1}, {"room_tile_add", 9}, {"room_tile_add_ext", 12},
    {"room_tile_clear", 1}, {"asset_get_index", 1}, {"asset_get_type", 1},
};
// Follows the 178 resource names, so event_inherited gets id 178 and date_is_today 271. The
// external calls have to stay together at indices 4 to 24, as DesignedTable leaves them out as one
// range. external_call0 to external_call8 take one argument more than their number;
// external_define0 to external_define4 take three more than theirs, but from external_define5 on
// the count is 3 again.
const Entry kMisc[] = {
    {"event_inherited", 0}, {"event_perform", 2}, {"event_user", 1}, {"event_perform_object", 3},
    {"external_define", -1}, {"external_call", -1}, {"external_free", 1}, {"external_define0", 3},
    {"external_call0", 1}, {"external_define1", 4}, {"external_call1", 2}, {"external_define2", 5},
    {"external_call2", 3}, {"external_define3", 6}, {"external_call3", 4}, {"external_define4", 7},
    {"external_call4", 5}, {"external_define5", 3}, {"external_call5", 6}, {"external_define6", 3},
    {"external_call6", 7}, {"external_define7", 3}, {"external_call7", 8}, {"external_define8", 3},
    {"external_call8", 9}, {"window_handle", 0}, {"show_debug_message", 1}, {"show_debug_overlay", 1},
    {"set_program_priority", 1}, {"set_application_title", 1}, {"variable_global_exists", 1},
    {"variable_global_get", 1}, {"variable_global_array_get", 2}, {"variable_global_array2_get", 3},
    {"variable_global_set", 2}, {"variable_global_array_set", 3}, {"variable_global_array2_set", 4},
    {"variable_local_exists", 1}, {"variable_local_get", 1}, {"variable_local_array_get", 2},
    {"variable_local_array2_get", 3}, {"variable_local_set", 2}, {"variable_local_array_set", 3},
    {"variable_local_array2_set", 4}, {"clipboard_has_text", 0}, {"clipboard_set_text", 1},
    {"clipboard_get_text", 0}, {"date_current_datetime", 0}, {"date_current_date", 0}, {"date_current_time", 0},
    {"date_create_datetime", 6}, {"date_create_date", 3}, {"date_create_time", 3}, {"date_valid_datetime", 6},
    {"date_valid_date", 3}, {"date_valid_time", 3}, {"date_inc_year", 2}, {"date_inc_month", 2},
    {"date_inc_week", 2}, {"date_inc_day", 2}, {"date_inc_hour", 2}, {"date_inc_minute", 2},
    {"date_inc_second", 2}, {"date_get_year", 1}, {"date_get_month", 1}, {"date_get_week", 1}, {"date_get_day", 1},
    {"date_get_hour", 1}, {"date_get_minute", 1}, {"date_get_second", 1}, {"date_get_weekday", 1},
    {"date_get_day_of_year", 1}, {"date_get_hour_of_year", 1}, {"date_get_minute_of_year", 1},
    {"date_get_second_of_year", 1}, {"date_year_span", 2}, {"date_month_span", 2}, {"date_week_span", 2},
    {"date_day_span", 2}, {"date_hour_span", 2}, {"date_minute_span", 2}, {"date_second_span", 2},
    {"date_compare_datetime", 2}, {"date_compare_date", 2}, {"date_compare_time", 2}, {"date_date_of", 1},
    {"date_time_of", 1}, {"date_datetime_string", 1}, {"date_date_string", 1}, {"date_time_string", 1},
    {"date_days_in_month", 1}, {"date_days_in_year", 1}, {"date_leap_year", 1}, {"date_is_today", 1},
};
// 29 names with ids from 272 to 300 when the external calls are registered, and 21 lower when they
// are withheld.
const Entry kMPlay[] = {
    {"mplay_init_ipx", 0}, {"mplay_init_tcpip", 1}, {"mplay_init_modem", 2}, {"mplay_init_serial", 5},
    {"mplay_connect_status", 0}, {"mplay_end", 0}, {"mplay_session_mode", 1}, {"mplay_session_create", 3},
    {"mplay_session_find", 0}, {"mplay_session_name", 1}, {"mplay_session_join", 2}, {"mplay_session_status", 0},
    {"mplay_session_end", 0}, {"mplay_player_find", 0}, {"mplay_player_name", 1}, {"mplay_player_id", 1},
    {"mplay_data_write", 2}, {"mplay_data_read", 1}, {"mplay_data_mode", 1}, {"mplay_message_send", 3},
    {"mplay_message_send_guaranteed", 3}, {"mplay_message_receive", 1}, {"mplay_message_id", 0},
    {"mplay_message_value", 0}, {"mplay_message_player", 0}, {"mplay_message_name", 0}, {"mplay_message_count", 1},
    {"mplay_message_clear", 1}, {"mplay_ipaddress", 0},
};
// The last family: its ids run from 301 to 333 in a full table. Its final name,
// win8_livetile_notification_end, must also be the final name of the whole table after the
// start-up, which TheStartUpPlacesEachFamilyInItsSlot checks by comparing its id with the count
// less one.
const Entry kWin8[] = {
    {"win8_livetile_tile_notification", 4}, {"win8_livetile_tile_clear", 0},
    {"win8_livetile_badge_notification", 1}, {"win8_livetile_badge_clear", 0}, {"win8_livetile_queue_enable", 1},
    {"win8_appbar_enable", 1}, {"win8_appbar_add_element", 6}, {"win8_appbar_remove_element", 1},
    {"win8_share_image", 3}, {"win8_share_screenshot", 2}, {"win8_share_file", 3}, {"win8_share_url", 3},
    {"win8_share_text", 3}, {"win8_settingscharm_add_entry", 2}, {"win8_settingscharm_add_html_entry", 3},
    {"win8_settingscharm_add_xaml_entry", 4}, {"win8_settingscharm_set_xaml_property", 4},
    {"win8_settingscharm_get_xaml_property", 3}, {"win8_settingscharm_remove_entry", 1}, {"win8_search_enable", 1},
    {"win8_search_disable", 0}, {"win8_search_add_suggestions", 1}, {"win8_device_touchscreen_available", 0},
    {"win8_secondarytile_pin", 8}, {"win8_secondarytile_delete", 1}, {"win8_secondarytile_badge_notification", 2},
    {"win8_livetile_notification_begin", 1}, {"win8_livetile_notification_secondary_begin", 2},
    {"win8_livetile_notification_expiry", 1}, {"win8_livetile_notification_tag", 1},
    {"win8_livetile_notification_text_add", 1}, {"win8_livetile_notification_image_add", 1},
    {"win8_livetile_notification_end", 0},
};

// The families in their designed order, with the ids they get from an empty
// table.
struct Expected {
    // Held as std::string, so that EXPECT_EQ compares the characters and not two pointers.
    std::string name;
    int32_t arguments;
    int32_t id;
};

// Builds the table that RegisterFamilies should produce, so the appends below have to follow the
// order of its calls. The 21 external calls leave no gap when they are left out:
// event_perform_object keeps 181 either way, while window_handle moves from 203 to 182.
std::vector<Expected> DesignedTable(bool without_externals) {
    std::vector<Expected> table;
    // Entries from skip_from up to but not including skip_to are left out, so equal bounds skip
    // nothing; the misc family passes 4 and 25, or 4 and 4.
    auto append = [&](const Entry* entries, size_t count, size_t skip_from = 0, size_t skip_to = 0) {
        for (size_t i = 0; i < count; i++) {
            if (i >= skip_from && i < skip_to) continue;
            // The size is read before the entry goes in, so it is the index the entry gets,
            // counted across the lists appended so far.
            table.push_back({entries[i].name, entries[i].arguments, static_cast<int32_t>(table.size())});
        }
    };
    append(kResource, std::size(kResource));
    // Names 5 to 25 of the misc family are the external calls.
    append(kMisc, std::size(kMisc), 4, without_externals ? 25 : 4);
    append(kMPlay, std::size(kMPlay));
    append(kWin8, std::size(kWin8));
    return table;
}

class FamilyRegistration : public testing::Test {
protected:
    // Runs also after a test that stopped at a failed ASSERT, so neither the option nor the table
    // reaches the next one. The command line and the header flags aren't covered here; the test
    // that changes them restores them itself.
    void TearDown() override {
        Option_NoExternals = false;
        BuiltinFunction_Free();
    }
    static void RegisterFamilies() {
        // Ids count up from an empty table, so whatever was registered before has to go first. The
        // order of the four calls is part of what is tested.
        BuiltinFunction_Free();
        InitResourceFunctions();
        Misc_RegisterBuiltins();
        MPlay_RegisterBuiltins();
        Win8_RegisterBuiltins();
    }
    static void ExpectTable(const std::vector<Expected>& table) {
        // Comes first, since a table with extra names at the end would pass the loop below, which
        // visits only the expected ids. A failed ASSERT leaves this helper but not the test that
        // called it.
        ASSERT_EQ(BuiltinFunction_Count(), static_cast<int32_t>(table.size()));
        for (const Expected& e : table) {
            const BuiltinFunctionEntry* entry = BuiltinFunction_Get(e.id);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->name, e.name) << e.id;
            EXPECT_EQ(entry->argumentCount, e.arguments) << e.name;
            EXPECT_NE(entry->function, nullptr) << e.name;
            // Looking the name up must lead back to the same id. A name registered twice can't
            // satisfy this, since the lookup answers one id for both places.
            EXPECT_EQ(BuiltinFunction_Find(e.name.c_str()), e.id) << e.name;
        }
    }
};

TEST_F(FamilyRegistration, EveryNameHasItsPlaceAndCount) {
    // These guard the lists themselves: a name dropped from a list and from the registration alike
    // would otherwise go unnoticed.
    ASSERT_EQ(std::size(kResource), 178u);
    ASSERT_EQ(std::size(kMisc), 94u);
    ASSERT_EQ(std::size(kMPlay), 29u);
    ASSERT_EQ(std::size(kWin8), 33u);
    RegisterFamilies();
    ExpectTable(DesignedTable(false));
}

TEST_F(FamilyRegistration, WithoutExternalsTheLaterNamesCloseUpInTheirOrder) {
    Option_NoExternals = true;
    RegisterFamilies();
    std::vector<Expected> table = DesignedTable(true);
    ASSERT_EQ(table.size(), 178u + 73u + 29u + 33u);
    ExpectTable(table);
    EXPECT_EQ(BuiltinFunction_Find("external_call"), -1);
    EXPECT_EQ(BuiltinFunction_Find("external_define8"), -1);
    // These two enclose the external calls in the full table, 22 ids apart; here they are
    // neighbours.
    EXPECT_EQ(BuiltinFunction_Find("window_handle"), BuiltinFunction_Find("event_perform_object") + 1);
}

TEST_F(FamilyRegistration, NameAndGetNameShareOneFunction) {
    RegisterFamilies();
    for (const char* kind : {"sprite", "background", "sound", "font", "script", "path", "timeline", "object", "room"}) {
        std::string a = std::string(kind) + "_name", b = std::string(kind) + "_get_name";
        // Equal function pointers show that the short and the get form are one implementation
        // under two names, so a change to it reaches both.
        EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find(a.c_str()))->function,
                  BuiltinFunction_Get(BuiltinFunction_Find(b.c_str()))->function)
            << kind;
    }
}

// In the start-up the families sit in their slots among the others: each is
// one unbroken run of ids, in the designed order, and Windows 8 ends the
// table.
TEST_F(FamilyRegistration, TheStartUpPlacesEachFamilyInItsSlot) {
    BuiltinFunction_Free();
    testing::internal::CaptureStdout();
    Startup_RegisterBuiltins();
    testing::internal::GetCapturedStdout();
    // Other families come before these at the start-up, so the ids can't be compared with fixed
    // numbers. The run is found by its first name and then followed id by id: one foreign name in
    // the middle would shift the rest and fail. Argument counts aren't compared here.
    auto expect_run = [](const Entry* entries, size_t count) {
        int32_t first = BuiltinFunction_Find(entries[0].name);
        ASSERT_GE(first, 0) << entries[0].name;
        for (size_t i = 0; i < count; i++) {
            EXPECT_STREQ(BuiltinFunction_Get(first + static_cast<int32_t>(i))->name, entries[i].name);
        }
    };
    expect_run(kResource, std::size(kResource));
    expect_run(kMisc, std::size(kMisc));
    expect_run(kMPlay, std::size(kMPlay));
    expect_run(kWin8, std::size(kWin8));
    int32_t resource = BuiltinFunction_Find("sprite_name"), misc = BuiltinFunction_Find("event_inherited");
    int32_t mplay = BuiltinFunction_Find("mplay_init_ipx"), win8 = BuiltinFunction_Find("win8_livetile_tile_notification");
    // Only the relative order matters: file_exists, resources, misc, sound_play, multiplayer,
    // Windows 8. Other names may lie between these families.
    EXPECT_LT(BuiltinFunction_Find("file_exists"), resource);
    EXPECT_LT(resource, misc);
    EXPECT_LT(misc, BuiltinFunction_Find("sound_play"));
    EXPECT_LT(BuiltinFunction_Find("sound_play"), mplay);
    EXPECT_LT(mplay, win8);
    EXPECT_EQ(BuiltinFunction_Find("win8_livetile_notification_end"), BuiltinFunction_Count() - 1);
}

// The start-up withholds the external calls for the -steam switch and for a
// game header that asks for it.
TEST_F(FamilyRegistration, TheSwitchOrTheHeaderWithholdTheExternalCalls) {
    // Goes through a whole start-up registration and answers whether external_call ended up in the
    // table. Both inputs are set on each call, so that a case doesn't inherit the switch or the
    // flags of the one before. They must be in place before Startup_RegisterBuiltins, which acts
    // on them.
    auto registered_after = [](const char* command_line, uint32_t info_flags) {
        BuiltinFunction_Free();
        Startup_ParseCommandLine(command_line);
        Game_Header.infoFlags = info_flags;
        testing::internal::CaptureStdout();
        Startup_RegisterBuiltins();
        testing::internal::GetCapturedStdout();
        return BuiltinFunction_Find("external_call") >= 0;
    };
    EXPECT_TRUE(registered_after("hollin", 0));
    EXPECT_FALSE(registered_after("hollin -steam", 0));
    EXPECT_FALSE(registered_after("hollin", GAME_INFO_NO_EXTERNAL_CALLS));
    // The first case again: neither the switch nor the header flag of the calls in between may
    // leave a trace.
    EXPECT_TRUE(registered_after("hollin", 0));
    Game_Header.infoFlags = 0;
    Startup_ParseCommandLine("hollin");
}

}  // namespace
