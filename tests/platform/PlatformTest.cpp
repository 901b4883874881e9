// The platform-service family: its registration, the argument rules of the
// service stubs, virtual keys, digests, system information and URLs, the
// pause event, the store answers and cloud completions, and the language
// table of the platform hooks.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Platform_Hooks.h"
#include "Files/Function/Platform_Pause.h"
#include "Files/Function/Zibbo_Async.h"
#include "Files/Function/Zibbo_Functions.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Linux/SystemM.h"
#include "tests/platform/ScratchAreas.h"
#include "tests/misc/BuiltinCall.h"

namespace {

// RecordUrl is installed as a plain function pointer and can hold no state of its own, so the list
// lives at namespace scope. SetUp empties it, and a test that checks several calls in turn has to
// empty it between them.
std::vector<std::string> opened_urls;
void RecordUrl(const char* url) { opened_urls.emplace_back(url); }

// The last error report carries the message ("" : there was none).
bool Reported(const std::string& message) {
    // An empty message asks the opposite question: it passes when nothing at all was reported.
    if (message.empty()) return LastError().empty();
    // The message has to be the whole report or a complete line within it, with a line break on
    // both sides. A longer line that merely contains the words does not count, so "Illegal
    // argument count" is not found inside a line with more text around it.
    return LastError() == message || LastError().find("\n" + message + "\n") != std::string::npos;
}

// Rebuilds the builtin table for each test and undoes the process-wide state the tests touch:
// virtual keys, GUI size, data structures, the URL opener and the last error. The data structure
// builtins are registered too, because the store, cloud and callback tests look into maps and
// queues through them.
class PlatformFamily : public testing::Test {
protected:
    void SetUp() override {
        BuiltinFunction_Free();
        DS_FreeAll();
        DS_RegisterBuiltins();
        // Taken between the two registrations, so it is the index the first platform builtin will
        // get. Moving it above DS_RegisterBuiltins would make the registration test compare the
        // wrong entries.
        first_id = BuiltinFunction_Count();
        Platform_RegisterBuiltins();
        // Comes after the registrations, so that a test expecting no report sees just what its own
        // calls caused.
        Error_Reset();
        opened_urls.clear();
        // With the recorder in place a call that would open a URL adds to opened_urls instead,
        // which lets the URL test use ordinary addresses.
        Platform_SetUrlOpener(RecordUrl);
    }
    void TearDown() override {
        Platform_SetUrlOpener(nullptr);
        IO_FreeVirtualKeys();
        // A size of -1 by -1 puts the GUI size back to following the back buffer; without it the
        // size set by one test would carry over into the next.
        RoomDraw_SetGuiSize(-1, -1);
        DS_FreeAll();
        BuiltinFunction_Free();
        Error_Reset();
    }
    int32_t first_id = 0;
};

TEST_F(PlatformFamily, RegistersItsBuiltinsInOrderWithTheirCounts) {
    // Order matters as much as content: row i is compared with the entry at first_id + i, so a
    // builtin added in the middle of the registration needs its row at the same place here. A
    // count of -1 marks a builtin that takes a varying number of arguments, such as
    // analytics_event_ext, which is called below with three and with four.
    const std::vector<std::pair<const char*, int>> expected = {
        {"Zibbo_AddVirtualKey", 5}, {"Zibbo_DeleteVirtualKey", 1}, {"Zibbo_ShowVirtualKey", 1},
        {"Zibbo_HideVirtualKey", 1}, {"virtual_key_add", 5}, {"virtual_key_delete", 1}, {"virtual_key_show", 1},
        {"virtual_key_hide", 1}, {"Zibbo_LoginAchievements", 0}, {"Zibbo_LogoutAchievements", 0},
        {"Zibbo_PostAchievement", 2}, {"Zibbo_PostScore", 2}, {"Zibbo_AchievementsAvailable", 0},
        {"achievement_available", 0}, {"achievement_post_score", 2}, {"achievement_post", 2},
        {"achievement_increment", 2}, {"achievement_event", 1}, {"achievement_login", 0}, {"achievement_logout", 0},
        {"achievement_reset", 0}, {"achievement_show_achievements", 0}, {"achievement_show", 2},
        {"achievement_show_leaderboards", 0}, {"achievement_load_friends", 0}, {"achievement_load_leaderboard", 4},
        {"achievement_get_pic", 1}, {"achievement_get_info", 1}, {"achievement_load_progress", 0},
        {"achievement_send_challenge", 5}, {"achievement_get_challenges", 0},
        {"achievement_show_challenge_notifications", 3}, {"cloud_file_save", 2}, {"cloud_string_save", 2},
        {"cloud_synchronise", 0}, {"Zibbo_OpenURL", 1}, {"Zibbo_OpenURL_ext", 2}, {"Zibbo_OpenURL_full", 3},
        {"url_open", 1}, {"url_open_ext", 2}, {"url_open_full", 3}, {"url_get_domain", 1}, {"Zibbo_EnableAds", 5},
        {"Zibbo_DisableAds", 0}, {"Zibbo_LeaveRating", 4}, {"ads_enable", 3}, {"ads_disable", 1}, {"ads_event", 1},
        {"ads_event_preload", 1}, {"ads_get_display_width", 1}, {"ads_get_display_height", 1}, {"ads_move", 3},
        {"ads_interstitial_available", 0}, {"ads_interstitial_display", 0}, {"ads_engagement_available", 1},
        {"ads_engagement_launch", 1}, {"ads_engagement_active", 1}, {"ads_setup", 2}, {"ads_set_reward_callback", 1},
        {"playhaven_add_notification_badge", 5}, {"playhaven_hide_notification_badge", 0},
        {"playhaven_update_notification_badge", 0}, {"playhaven_position_notification_badge", 4},
        {"pocketchange_display_reward", 0}, {"pocketchange_display_shop", 0}, {"clickable_add", 6},
        {"clickable_add_ext", 8}, {"clickable_change", 4}, {"clickable_change_ext", 5}, {"clickable_delete", 1},
        {"clickable_exists", 1}, {"shop_leave_rating", 4}, {"Zibbo_GetTimer", 0}, {"Zibbo_GetPlatform", 0},
        {"Zibbo_GetDevice", 0}, {"Zibbo_GetCPUDetails", 0}, {"Zibbo_GetConfig", 0}, {"Zibbo_GetSessionKey", 0},
        {"get_timer", 0}, {"os_get_config", 0}, {"os_get_info", 0}, {"os_get_language", 0},
        {"display_get_dpi_x", 0}, {"display_get_dpi_y", 0}, {"display_set_gui_size", 2},
        {"display_get_gui_width", 0}, {"display_get_gui_height", 0}, {"code_is_compiled", 0},
        {"Zibbo_SelectPicture", 0}, {"Zibbo_GetPictureSprite", 0}, {"device_ios_get_imagename", 0},
        {"device_ios_get_image", 0}, {"Zibbo_OF_StartDashboard", 0}, {"Zibbo_OF_AddAchievement", 2},
        {"Zibbo_OF_AddLeaderboard", 3}, {"Zibbo_OF_SendChallenge", 3}, {"Zibbo_OF_SendInvite", 1},
        {"Zibbo_OF_SendSocial", 3}, {"Zibbo_OF_SetURL", 1}, {"Zibbo_OF_AcceptChallenge", 0},
        {"Zibbo_OF_IsOnline", 0}, {"Zibbo_OF_SendChallengeResult", 2}, {"openfeint_start", 0},
        {"achievement_map_achievement", 2}, {"achievement_map_leaderboard", 3}, {"openfeint_send_challenge", 3},
        {"openfeint_send_invite", 1}, {"openfeint_send_social", 3}, {"openfeint_set_url", 1},
        {"openfeint_accept_challenge", 0}, {"achievement_login_status", 0}, {"openfeint_send_result", 2},
        {"Zibbo_MouseCheckButton", 2}, {"Zibbo_MouseCheckButtonPressed", 2}, {"Zibbo_MouseCheckButtonReleased", 2},
        {"Zibbo_MouseX", 1}, {"Zibbo_MouseY", 1}, {"Zibbo_MouseXRaw", 1}, {"Zibbo_MouseYRaw", 1},
        {"Zibbo_GetTiltX", 0}, {"Zibbo_GetTiltY", 0}, {"Zibbo_GetTiltZ", 0}, {"Zibbo_IsKeypadOpen", 0},
        {"device_mouse_check_button", 2}, {"device_mouse_check_button_pressed", 2},
        {"device_mouse_check_button_released", 2}, {"device_mouse_x", 1}, {"device_mouse_y", 1},
        {"device_mouse_raw_x", 1}, {"device_mouse_raw_y", 1}, {"device_get_tilt_x", 0}, {"device_get_tilt_y", 0},
        {"device_get_tilt_z", 0}, {"device_is_keypad_open", 0}, {"iap_activate", 1}, {"iap_status", 0},
        {"iap_acquire", 1}, {"iap_consume", 1}, {"iap_is_purchased", 1}, {"iap_is_downloaded", 1},
        {"iap_files_purchased", 0}, {"iap_restore_all", 0}, {"iap_event_queue", 0}, {"iap_store_status", 0},
        {"iap_product_status", 1}, {"iap_product_details", 2}, {"iap_product_files", 2}, {"facebook_init", 0},
        {"facebook_login", 1}, {"facebook_status", 0}, {"facebook_graph_request", 4}, {"facebook_dialog", 3},
        {"facebook_logout", 0}, {"facebook_user_id", 0}, {"facebook_accesstoken", 0},
        {"facebook_launch_offerwall", 1}, {"facebook_post_message", 7}, {"facebook_send_invite", 5},
        {"Zibbo_OSPauseEvent", 0}, {"os_is_paused", 0}, {"window_has_focus", 0}, {"base64_encode", 1},
        {"base64_decode", 1}, {"md5_string_unicode", 1}, {"md5_string_utf8", 1}, {"md5_file", 1},
        {"sha1_string_unicode", 1}, {"sha1_string_utf8", 1}, {"sha1_file", 1}, {"os_is_network_connected", 0},
        {"os_powersave_enable", 1}, {"os_lock_orientation", 1}, {"analytics_event", 1}, {"analytics_event_ext", -1},
        {"winphone_tile_title", 1}, {"winphone_tile_count", 1}, {"winphone_tile_back_title", 1},
        {"winphone_tile_back_content", 1}, {"winphone_tile_back_content_wide", 1}, {"winphone_tile_front_image", 1},
        {"winphone_tile_front_image_small", 1}, {"winphone_tile_front_image_wide", 1},
        {"winphone_tile_back_image", 1}, {"winphone_tile_back_image_wide", 1}, {"winphone_tile_background_color", 1},
        {"winphone_tile_icon_image", 1}, {"winphone_tile_small_icon_image", 1}, {"winphone_tile_wide_content", 2},
        {"winphone_tile_cycle_images", -1}, {"winphone_tile_small_background_image", 1}, {"kelvorLogin", 2},
        {"kelvorSave", 2}, {"kelvorLoad", 1}, {"kelvorIsLoggedIn", 0}, {"kelvorIsLoaded", 0},
        {"immersion_play_effect", 1}, {"immersion_stop", 0},
    };
    // Guards the table itself, while the next check guards the registration. Both are fatal
    // because the loop walks the two side by side, and a difference in length would shift or
    // overrun the comparison. Adding a builtin means changing both numbers.
    ASSERT_EQ(expected.size(), 197u);
    ASSERT_EQ(BuiltinFunction_Count() - first_id, 197);
    for (size_t i = 0; i < expected.size(); i++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(first_id + static_cast<int32_t>(i));
        ASSERT_NE(entry, nullptr);
        // The index is printed on a mismatch because one missing or extra entry makes all later
        // names differ; the first index reported is the place to look.
        EXPECT_STREQ(entry->name, expected[i].first) << i;
        EXPECT_EQ(entry->argumentCount, expected[i].second) << expected[i].first;
    }
}

TEST_F(PlatformFamily, VirtualKeysAreMadeShownAndRefusedByHandle) {
    // A handle is the slot index plus one: the first key lands in slot 0 and comes back as handle
    // 1. That leaves 0 free to mean that no key was made.
    EXPECT_EQ(CallReal("virtual_key_add", {Real(10), Real(20), Real(30), Real(40), Real('A')}), 1);
    ASSERT_NE(IO_VirtualKeys, nullptr);
    // The arguments are a position and a size, but the slot stores edges: right is 10 + 30 = 40
    // and bottom is 20 + 40 = 60.
    EXPECT_EQ(IO_VirtualKeys[0].right, 40);
    EXPECT_EQ(IO_VirtualKeys[0].bottom, 60);
    EXPECT_EQ(IO_VirtualKeys[0].key, 'A');
    EXPECT_EQ(IO_VirtualKeys[0].flags, VIRTUAL_KEY_IN_USE);
    CallReal("virtual_key_show", {Real(1)});
    // Showing adds one bit and hiding takes the same bit away, so the in-use bit has to survive
    // both. The hide goes through the other name of the builtin, which shows that both names work
    // on the same slots.
    EXPECT_EQ(IO_VirtualKeys[0].flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_SHOWN);
    CallReal("Zibbo_HideVirtualKey", {Real(1)});
    EXPECT_EQ(IO_VirtualKeys[0].flags, VIRTUAL_KEY_IN_USE);

    // Slot 0 is taken already, so the loop starts at 1 and fills the rest; the key made in round i
    // goes into slot i and returns i + 1.
    for (int i = 1; i < IO_VIRTUAL_KEY_COUNT; i++) {
        EXPECT_EQ(CallReal("virtual_key_add", {Real(0), Real(0), Real(1), Real(1), Real(32)}), i + 1);
    }
    // A full table is an ordinary outcome: the result is 0 and no error is reported, unlike the
    // bad handles below.
    EXPECT_EQ(CallReal("virtual_key_add", {Real(0), Real(0), Real(1), Real(1), Real(32)}), 0);  // full
    EXPECT_TRUE(Reported(""));

    for (const char* builtin : {"virtual_key_delete", "virtual_key_show", "virtual_key_hide"}) {
        // With 128 slots the valid handles run from 1 to 128, so 0 and 129 are the nearest wrong
        // values on either side, and -3 covers the negative ones.
        for (double handle : {0.0, 129.0, -3.0}) {
            // Reset before each call; otherwise the report of the previous round would satisfy the
            // check for this one.
            Error_Reset();
            EXPECT_EQ(CallReal(builtin, {Real(handle)}), 0);
            EXPECT_TRUE(Reported("Illegal virtual key handle")) << builtin << " " << handle;
        }
    }
    // Handle 129 would be the slot after this one. The flags show that the refused delete, show
    // and hide calls left the last slot alone.
    EXPECT_EQ(IO_VirtualKeys[127].flags, VIRTUAL_KEY_IN_USE);
    CallReal("virtual_key_delete", {Real(128)});
    // Deleting clears all flags, which makes the slot free again. The refused call below relies on
    // this free slot.
    EXPECT_EQ(IO_VirtualKeys[127].flags, 0);

    Error_Reset();
    // Slot 127 is free at this point, so the 0 comes from the text given as the second argument
    // and not from a full table.
    EXPECT_EQ(CallReal("virtual_key_add", {Real(0), Text("x"), Real(1), Real(1), Real(32)}), 0);
    EXPECT_TRUE(Reported("Illegal argument type"));
    // The arguments are checked before a slot is claimed, so a refused call leaves no half-filled
    // key behind.
    EXPECT_EQ(IO_VirtualKeys[127].flags, 0);
    Error_Reset();
    EXPECT_EQ(CallReal("virtual_key_add", {Real(0), Real(0)}), 0);
    EXPECT_TRUE(Reported("Illegal argument count"));
}

TEST_F(PlatformFamily, RawMousePositionsStayInsideTheDeviceTable) {
    // The value 1e12 does not fit a 32-bit integer, so it covers the conversion of the argument as
    // well as the bound; -1, 5 and 6 cover both ends of the range. Each has to give 0 and not
    // whatever lies beside the table.
    for (double device : {-1.0, 5.0, 6.0, 1e12}) EXPECT_EQ(CallReal("device_mouse_raw_x", {Real(device)}), 0);
    // The neutral answers differ by kind: an image query gives -1, because 0 could be a valid
    // index, while a tilt reading gives 0.
    EXPECT_EQ(CallReal("device_ios_get_image", {}), -1);
    EXPECT_EQ(CallReal("device_get_tilt_x", {}), 0);
}

TEST_F(PlatformFamily, Base64AndDigestsOfTexts) {
    struct Case {
        const char* builtin;
        std::string input;
        const char* expected;
    };
    // The fourth row has a character outside the base64 alphabet in the middle: decoding stops
    // there and keeps what it had, so the valid group after it adds nothing. The same "abc" has
    // different digests under the utf8 and unicode names, because these hash different byte forms
    // of one text. The last row sends a two-byte UTF-8 character through the unicode form, where a
    // conversion that went byte by byte would give another digest.
    const Case cases[] = {
        {"base64_encode", "abc", "YWJj"},
        {"base64_encode", "", ""},
        {"base64_decode", "YWJj", "abc"},
        {"base64_decode", "YWJj!aGVsbG8h", "abc"},
        {"md5_string_utf8", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"sha1_string_utf8", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"md5_string_unicode", "abc", "ce1473cf80c6b3fda8e3dfc006adc315"},
        {"sha1_string_unicode", "abc", "9f04f41a848514162050e3d68c1a7abb441dc2b5"},
        {"md5_string_unicode", "\xC3\xA9", "ed71e8ffd3d8c47c1a2e22c53cd384aa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallText(c.builtin, {Text(c.input.c_str())}), c.expected) << c.builtin << "(" << c.input << ")";
    }
    // Refused calls give the empty text and report nothing.
    for (const char* builtin : {"base64_encode", "md5_string_utf8", "sha1_file", "md5_file"}) {
        // A number where a text is wanted is refused, and so is one argument too many in the next
        // line; both must look the same to the script.
        EXPECT_EQ(CallText(builtin, {Real(3)}), "") << builtin;
        EXPECT_EQ(CallText(builtin, {Text("a"), Text("b")}), "") << builtin;
    }
    EXPECT_EQ(CallText("sha1_file", {Text("no such file.bin")}), "");
    // No Error_Reset happens within this test, so this one check covers all the calls above, the
    // missing file included.
    EXPECT_TRUE(Reported(""));
}

TEST_F(PlatformFamily, FileDigestsPreferTheSaveAreaCopy) {
    // Has to be built before the first Put, since it makes the directories the files go into, and
    // it restores the environment when the test ends.
    ScratchAreas area;
    ScratchAreas::Put(area.bundle + "both.txt", "bundle copy");
    // The two copies hold different bytes, so the digest tells which one was read. The file
    // only.txt has no copy in the save area and shows the fallback to the bundle.
    ScratchAreas::Put(area.save + "both.txt", "save copy");
    ScratchAreas::Put(area.bundle + "only.txt", "bundle copy");
    EXPECT_EQ(CallText("md5_file", {Text("both.txt")}), "0a3da00edef4b5059db16c1b0799bbfb");
    EXPECT_EQ(CallText("md5_file", {Text("only.txt")}), "733c32a937c01d85e37301c5df4eb898");
    EXPECT_EQ(CallText("sha1_file", {Text("only.txt")}), "c714f64f917e1149f8d1c7263f131d8214e030be");
    // This path does lead to an existing file when followed from the bundle directory or from the
    // current one, so the empty text shows a refusal and not a failed search.
    EXPECT_EQ(CallText("sha1_file", {Text("../bundle/only.txt")}), "");  // outside both areas
    // Read before the call, because cloud_file_save answers with the id that is next at that
    // moment. A file it cannot find gives 0 instead, so this also shows that the bundle copy was
    // found.
    int32_t next = AsyncRequest_NextId();
    EXPECT_EQ(CallReal("cloud_file_save", {Text("only.txt"), Text("d")}), next);
}

TEST_F(PlatformFamily, UrlsOpenOnlyWhenTheyAreNotFilesOrOptions) {
    struct Case {
        const char* builtin;
        std::vector<const char*> args;
        bool opens;
    };
    // The file scheme is recognised in any mix of upper and lower case, but needs the slash after
    // the colon: "fIlE:/" is refused while "file:x" opens. A leading dash is refused because the
    // text could be taken for an option, and an empty text has nothing to open. The last row shows
    // that the longer forms follow the same rule.
    const Case cases[] = {
        {"url_open", {"https://example.org/"}, true},
        {"url_open", {"FILE:/x"}, false},
        {"url_open", {"file:///etc/passwd"}, false},
        {"url_open", {"fIlE:/"}, false},
        {"url_open", {"--help"}, false},
        {"url_open", {""}, false},
        {"url_open", {"file:x"}, true},  // not the file scheme's form
        {"url_open_ext", {"https://example.org/a", "_blank"}, true},
        {"Zibbo_OpenURL_full", {"FILE:/y", "_blank", "x"}, false},
    };
    for (const Case& c : cases) {
        opened_urls.clear();
        std::vector<ScriptValue> args;
        for (const char* a : c.args) args.push_back(Text(a));
        // The result is 0 whether or not the URL was opened, so the recorded list is what tells
        // the two apart.
        EXPECT_EQ(CallReal(c.builtin, args), 0) << c.args[0];
        EXPECT_EQ(opened_urls.size(), c.opens ? 1u : 0u) << c.args[0];
        // The size check above does not stop the test when it fails, so the list is tested again
        // before its first element is read.
        if (c.opens && !opened_urls.empty()) {
            EXPECT_EQ(opened_urls[0], c.args[0]);
        }
    }
    Error_Reset();
    EXPECT_EQ(CallReal("url_open", {Real(1)}), 0);
    EXPECT_TRUE(Reported("Illegal argument type"));
    Error_Reset();
    EXPECT_EQ(CallReal("url_open_ext", {}), 0);
    EXPECT_TRUE(Reported("Illegal argument count"));
    // The list was last cleared at the start of the final case in the loop, and that case opens
    // nothing. A case that does open a URL, added at the end of the table, would make this check
    // fail unless the list is cleared after the loop.
    EXPECT_TRUE(opened_urls.empty());
}

TEST_F(PlatformFamily, GuiSizeFollowsTheBackBufferUntilSet) {
    // With no size set, the two queries give the size of the back buffer, here 640 by 480.
    EXPECT_EQ(CallReal("display_get_gui_width", {}), 640);
    EXPECT_EQ(CallReal("display_get_gui_height", {}), 480);
    // The fraction is cut off and not rounded: 1024.9 becomes 1024, where rounding would give
    // 1025.
    CallReal("display_set_gui_size", {Real(1024.9), Real(768)});
    EXPECT_EQ(CallReal("display_get_gui_width", {}), 1024);
    EXPECT_EQ(CallReal("display_get_gui_height", {}), 768);
    // Passing -1 for both is the way back to the back buffer's size; TearDown uses the same call.
    CallReal("display_set_gui_size", {Real(-1), Real(-1)});
    EXPECT_EQ(CallReal("display_get_gui_width", {}), 640);
}

TEST_F(PlatformFamily, APauseEventLastsOneFrame) {
    // Runs one frame first, so that an event left pending earlier is used up and the test starts
    // from the unpaused state.
    Platform_FrameHook();
    EXPECT_EQ(CallReal("os_is_paused", {}), 0);
    OS_RaisePauseEvent();
    OS_RaisePauseEvent();  // merges with the first
    // Raising an event just leaves it pending; the next frame hook turns it into the state that
    // os_is_paused reads, and the hook after that ends it. Without this call the queries below
    // would still give 0.
    Platform_FrameHook();
    EXPECT_EQ(CallReal("os_is_paused", {}), 1);
    EXPECT_EQ(CallReal("Zibbo_OSPauseEvent", {}), 1);
    Platform_FrameHook();
    // Two events were raised but one paused frame came out of them. Had they been counted, this
    // frame would be paused as well.
    EXPECT_EQ(CallReal("os_is_paused", {}), 0);
}

TEST_F(PlatformFamily, ArgumentRulesOfTheServiceStubs) {
    struct Case {
        const char* builtin;
        std::vector<ScriptValue> args;
        const char* report;  // "" for none
    };
    // The stubs check their arguments in different ways, so each group of rows fixes the behaviour
    // of one stub, mostly by a call that is refused beside one that passes.
    std::vector<Case> cases;
    cases.push_back({"achievement_post", {Real(1), Real(2)}, "Illegal argument type"});
    cases.push_back({"achievement_post", {Text("a")}, "Illegal argument count"});
    // The second argument has to be a number and the first a text; with both as numbers, as in the
    // first row, the type is reported.
    cases.push_back({"achievement_post", {Text("a"), Real(2)}, ""});
    // The slots run from 0 to 4: 5 and -1 are the nearest wrong values on either side, and 4 is
    // the last one accepted.
    cases.push_back({"ads_move", {Real(0), Real(0), Real(5)}, "Illegal advertising slot number"});
    cases.push_back({"ads_move", {Real(0), Real(0), Real(-1)}, "Illegal advertising slot number"});
    cases.push_back({"ads_move", {Real(0), Real(0), Real(4)}, ""});
    // Registered with a count of 0, yet the stub itself asks for one argument: none is reported
    // and one passes. The registered count therefore does not tell what a stub accepts.
    cases.push_back({"Zibbo_DisableAds", {}, "Illegal argument count"});
    cases.push_back({"Zibbo_DisableAds", {Real(2)}, ""});
    cases.push_back({"get_timer", {Real(1)}, "Illegal argument count"});
    // After the event name come pairs of a text and a number. A last text without its number
    // passes without a report, while a number in the text's place, as in the next row, is
    // reported.
    cases.push_back({"analytics_event_ext", {Text("ev"), Text("k"), Real(1), Text("dangling")}, ""});
    cases.push_back({"analytics_event_ext", {Text("ev"), Real(1), Real(1)},
                     "malformed analytics parameter must be string, number pair"});
    // The registered count of -1 sets no limit, so the refusal of ten arguments comes from a limit
    // in the stub itself.
    cases.push_back({"winphone_tile_cycle_images",
                     {Text("1"), Text("2"), Text("3"), Text("4"), Text("5"), Text("6"), Text("7"), Text("8"),
                      Text("9"), Text("10")},
                     "Illegal argument count"});
    cases.push_back({"winphone_tile_wide_content", {Real(1), Real(1)}, "Illegal argument type"});
    // This stub has a message of its own, whose wording names immersion_play and not the
    // registered name; the text has to match exactly.
    cases.push_back({"immersion_play_effect", {}, "Too few arguments to immersion_play()"});
    cases.push_back({"cloud_string_save", {Real(1), Text("d")}, "Illegal argument type"});
    cases.push_back({"shop_leave_rating", {Text("a"), Text("b"), Real(1), Text("d")}, "Illegal argument type"});
    // A stub without a check reads the arguments it names; a short call
    // reads them as 0.
    cases.push_back({"achievement_show", {}, ""});
    for (Case& c : cases) {
        Error_Reset();
        // The arguments are moved out of the case, which is why the loop takes it by non-const
        // reference. A case cannot be called a second time.
        ScriptValue result = CallBuiltin(c.builtin, std::move(c.args));
        EXPECT_TRUE(Reported(c.report)) << c.builtin << ": " << LastError();
        // Some stubs may answer with a text; just the numeric results are held to 0 here, for
        // refused and accepted calls alike.
        if (Value_IsReal(&result)) {
            EXPECT_EQ(result.real, 0) << c.builtin;
        }
        // The caller owns the result, so it is freed whatever its type.
        Value_Free(&result);
    }
    EXPECT_EQ(CallText("facebook_status", {}), "IDLE");
    EXPECT_EQ(CallText("facebook_user_id", {}), "");
    EXPECT_EQ(CallText("openfeint_accept_challenge", {}), "");
    EXPECT_EQ(CallReal("achievement_available", {}), 0);
    EXPECT_EQ(CallReal("code_is_compiled", {}), 1);
    // Called without the one argument it is registered with, and it still gives its fixed answer.
    EXPECT_EQ(CallText("url_get_domain", {}), "localhost");
}

TEST_F(PlatformFamily, StoreAnswersThatItIsNotAvailable) {
    // These two have to come before the first iap_activate, since -1 here means that no activation
    // has made the structures yet.
    EXPECT_EQ(CallReal("iap_status", {}), -1);
    EXPECT_EQ(CallReal("iap_files_purchased", {}), -1);
    // The result is the handle of the purchases structure, and iap_files_purchased then hands out
    // the same one.
    double purchases = CallReal("iap_activate", {Real(0)});
    EXPECT_EQ(CallReal("iap_files_purchased", {}), purchases);
    // The status is not a plain code but the handle of a map, which the script reads under the key
    // "status".
    double status_map = CallReal("iap_status", {});
    ASSERT_GE(status_map, 0);
    EXPECT_EQ(CallText("ds_map_find_value", {Real(status_map), Text("status")}), "Not Available");
    double second = CallReal("iap_activate", {Real(0)});
    // A second activation makes new structures while the first ones still exist, so the handles
    // grow; reusing the old ones would give equal numbers.
    EXPECT_GT(second, purchases);
    EXPECT_GT(CallReal("iap_status", {}), status_map);  // the newer set
    EXPECT_EQ(CallText("iap_store_status", {}), "Not Available");
    EXPECT_EQ(CallText("iap_product_status", {Text("x")}), "Unavailable");
    // Stays -1 even after two activations, unlike the status and the purchases.
    EXPECT_EQ(CallReal("iap_event_queue", {}), -1);
}

TEST_F(PlatformFamily, CloudRequestsAreAnsweredWithTheNextRequestId) {
    int32_t next = AsyncRequest_NextId();
    EXPECT_EQ(CallReal("cloud_string_save", {Text("data"), Text("desc")}), next);
    // Both calls give the same number, so saving a text has not moved the id counter on.
    EXPECT_EQ(CallReal("cloud_synchronise", {}), next);  // no request is made here
    // A file that cannot be found yields 0 in place of an id, which lets a script tell that no
    // answer will come.
    EXPECT_EQ(CallReal("cloud_file_save", {Text("missing-file.txt"), Text("d")}), 0);
}

TEST_F(PlatformFamily, CloudCompletionsMakeTheirEventMap) {
    struct Case {
        int32_t status;
        std::string data;
        const char* description;  // null: the real 0
        const char* resultString;
        const char* errorString;
    };
    // The status decides how the data is read. At 0 it holds two texts, each ended by a zero byte:
    // the description, then the result. A negative status makes the whole data the error text, and
    // a positive one makes it the result text. Empty data with status 0 still gives two empty
    // texts, not the number 0. The length 4 in the first row is needed because a string built from
    // the bare literal would end at the first zero byte.
    const Case cases[] = {
        {0, std::string("d\0r\0", 4), "d", "r", nullptr},
        {-3, "e", nullptr, nullptr, "e"},
        {1, "all", nullptr, "all", nullptr},
        {0, "", "", "", nullptr},
    };
    for (const Case& c : cases) {
        auto* request = new HTTP_REQ_CONTEXT("", 16, nullptr, nullptr, nullptr);
        request->httpStatus = c.status;
        request->buffer.assign(c.data.begin(), c.data.end());
        request->length = static_cast<int32_t>(c.data.size());
        // Starts at an invalid handle, so a completion that never sets it is caught by the check
        // below.
        int32_t map = -1;
        EXPECT_EQ(Cloud_OnComplete(request, nullptr, &map), 67);
        // The request is finished with here, and the map is read afterwards. Its texts must
        // therefore not depend on the request's buffer.
        AsyncRequest_Remove(request);
        ASSERT_GE(map, 0);
        // Hands back a value that the caller has to free, as check does and as is done for the
        // status below.
        auto value = [&](const char* key) { return CallBuiltin("ds_map_find_value", {Real(map), Text(key)}); };
        auto check = [&](const char* key, const char* text) {
            ScriptValue v = value(key);
            // The type is tested first, so a number is never read as text; it shows up as "<real>"
            // in the failure message.
            if (text) EXPECT_EQ(Value_IsString(&v) ? Value_Text(&v) : "<real>", std::string(text)) << key;
            else EXPECT_TRUE(Value_IsReal(&v) && v.real == 0) << key;
            Value_Free(&v);
        };
        check("description", c.description);
        check("resultString", c.resultString);
        check("errorString", c.errorString);
        ScriptValue status = value("status");
        EXPECT_EQ(status.real, c.status);
        Value_Free(&status);
        DS_MapDestroy(map);
    }
}

// One entry for each script run, in the order they ran, with the numbers the script received. It
// is global because the compiled scripts are plain functions without state.
std::vector<std::pair<std::string, std::vector<double>>> callback_runs;

// Each index makes a separate function, so the recorded name tells which table entry was really
// called, and a mix-up between scripts cannot go unnoticed.
template <int Script>
ScriptValue* RecordCallback(CObjectInstance*, CObjectInstance*, ScriptValue* result, int argc, ScriptValue** args) {
    std::vector<double> seen;
    // Reads the number field without looking at the type, so queued arguments for these scripts
    // have to be numbers.
    for (int i = 0; i < argc; i++) seen.push_back(args[i]->real);
    callback_runs.push_back({"script" + std::to_string(Script), seen});
    return result;
}

// Each name is the name of a script record in the test below with "hnl_Script_" in front, and the
// template index equals the position, so script index 2 should record "script2".
const CompiledFunctionEntry CALLBACK_SCRIPTS[] = {
    {"hnl_Script_first", nullptr, RecordCallback<0>},
    {"hnl_Script_second", nullptr, RecordCallback<1>},
    {"hnl_Script_third", nullptr, RecordCallback<2>},
};

TEST_F(PlatformFamily, QueuedCallbacksRunTheirScripts) {
    Code_SetCompiledFunctions(CALLBACK_SCRIPTS, 3);
    ScriptRecord records[] = {{"first", 0, nullptr}, {"second", 1, nullptr}, {"third", 2, nullptr}};
    Script_Load(records, 3);
    // Fatal, because the queue below calls the scripts by index and needs all three to be ready.
    ASSERT_TRUE(Script_Prepare());
    callback_runs.clear();

    double queue = CallReal("ds_queue_create", {});
    // A run is queued as script index, argument count, then the arguments. The text "x" is no
    // index and is dropped. Then 2, 1, 5 runs script 2 with one argument, 5. The -1 is dropped by
    // itself, so reading goes on at the next value: 0, 2, 7, 8 runs script 0 with 7 and 8.
    // Dropping more than the one bad value would shift everything after it.
    for (ScriptValue v : {Text("x"), Real(2), Real(1), Real(5), Real(-1), Real(0), Real(2), Real(7), Real(8)}) {
        CallBuiltin("ds_queue_enqueue", {Real(queue), v});
    }
    Async_SetCallbackQueue(static_cast<int32_t>(queue));
    Async_RunScriptCallbacks();
    // Detaches the queue, so that a later run of callbacks does not use a handle that TearDown has
    // made invalid.
    Async_SetCallbackQueue(-1);
    ASSERT_EQ(callback_runs.size(), 2u);
    EXPECT_EQ(callback_runs[0].first, "script2");
    EXPECT_EQ(callback_runs[0].second, std::vector<double>{5});
    EXPECT_EQ(callback_runs[1].first, "script0");  // the -1 before it was dropped alone
    EXPECT_EQ(callback_runs[1].second, (std::vector<double>{7, 8}));
    // All nine values are gone, the dropped ones included; none is left over to be read as an
    // index next time.
    EXPECT_EQ(CallReal("ds_queue_size", {Real(queue)}), 0);

    // The scripts go before the table of compiled functions they refer to.
    Script_Free();
    Arguments_Free();
    Code_SetCompiledFunctions(nullptr, 0);
}

TEST(PlatformLanguages, TableRowsAndLookups) {
    EXPECT_EQ(PLATFORM_LANGUAGE_ROWS, 120);
    // The first and last rows pin both ends of the table, so a row lost at one end and made up for
    // elsewhere would show.
    EXPECT_STREQ(Platform_Languages[0].code, "af");
    EXPECT_STREQ(Platform_Languages[119].code, "yo");
    struct Case {
        uint32_t locale;
        const char* code;
    };
    // Different locales may share a code, as 2094 and 1070 do. A number without a row, such as 41
    // or 0, gives "--" and not a null pointer.
    for (const Case& c : {Case{1033, "en"}, Case{3082, "es"}, Case{1030, "da"}, Case{2094, "dsb"},
                          Case{1070, "dsb"}, Case{1027, "ca"}, Case{41, "--"}, Case{0, "--"}}) {
        EXPECT_STREQ(Platform_LanguageForLocale(c.locale), c.code) << c.locale;
    }
    struct Name {
        const char* name;
        const char* code;
    };
    // The language is the part before the underscore, compared without regard to case:
    // "de_DE.UTF-8" gives "de" and "EN_us" gives "en". A bare name of three letters works too.
    // Names that are no language, unknown or overlong ones, the empty text and null all end at
    // "--".
    for (const Name& n : {Name{"de_DE.UTF-8", "de"}, Name{"pt_BR", "pt"}, Name{"EN_us", "en"}, Name{"haw", "haw"},
                          Name{"C", "--"}, Name{"POSIX", "--"}, Name{"", "--"}, Name{nullptr, "--"},
                          Name{"zz_ZZ", "--"}, Name{"verylonglanguage_XX", "--"}}) {
        EXPECT_STREQ(Platform_LanguageForLocaleName(n.name), n.code) << (n.name ? n.name : "(null)");
    }
}

TEST(PlatformHooks, LinuxAnswers) {
    EXPECT_GT(OS_OSVersion(), 65536.0);  // a kernel of version 1 or later
    EXPECT_EQ(OS_DpiX(), 96.0f);         // no display here
    EXPECT_STREQ(OS_UserPrefix(), "player");
    EXPECT_STREQ(OS_FacebookStatus(), "IDLE");
}

// Pages given back to a read-only file mapping read as they did; memory
// that only the process holds (which giving back would lose) is refused and
// kept as it is.
TEST(PlatformMemory, OnlyPagesOfAReadOnlyFileMappingAreGivenBack) {
    // The page size is asked for because it differs between systems. Four pages leave two whole
    // ones in the middle when a range starts and ends inside the outer pages.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE)), size = 4 * page;
    std::vector<uint8_t> bytes(size);
    // The second term tells the pages apart. With pages of 4096 bytes, k * 7 alone repeats every
    // 256 bytes and all pages would be equal; with it, page 0 starts with 0 and page 1 with 1. A
    // page read back from the wrong place is then noticed.
    for (size_t k = 0; k < size; k++) bytes[k] = static_cast<uint8_t>(k * 7 + k / page);
    std::string folder = System_MakeTempDirectory("release-pages");
    ASSERT_FALSE(folder.empty());
    std::string path = folder + "pages.bin";
    int file = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, bytes.data(), size), static_cast<ssize_t>(size));
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    // A mapping stays valid after its descriptor is closed. Closing before the check also covers
    // the case where the mapping failed.
    close(file);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* view = static_cast<const uint8_t*>(mapped);
    EXPECT_EQ(std::memcmp(view, bytes.data(), size), 0);
    // The range begins one byte into the first page and ends one byte before the end of the last,
    // so both are covered in part. With 4096-byte pages, the whole pages inside are those from
    // 4096 up to 12288.
    EXPECT_TRUE(System_ReleaseFilePages(view + 1, size - 2)) << "the whole pages inside go";
    EXPECT_EQ(std::memcmp(view, bytes.data(), size), 0) << "read again from the file";
    // One page more than was mapped: the whole request is refused, although its first four pages
    // would qualify.
    EXPECT_FALSE(System_ReleaseFilePages(view, size + page)) << "past the mapping";
    munmap(mapped, size);
    // The process's own memory mapped where the file was is its own.
    void* reused = mmap(mapped, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    ASSERT_EQ(reused, mapped);
    std::memcpy(reused, bytes.data(), size);
    EXPECT_FALSE(System_ReleaseFilePages(reused, size)) << "memory mapped later at the file's place";
    // Anonymous pages that were given back would read as zeros, so equal bytes show that they were
    // kept.
    EXPECT_EQ(std::memcmp(reused, bytes.data(), size), 0);
    munmap(reused, size);

    // A copy on the heap, which no file backs; comparing it with the original shows that the
    // refusal changed nothing.
    std::vector<uint8_t> own(bytes);
    EXPECT_FALSE(System_ReleaseFilePages(own.data(), own.size()));
    EXPECT_EQ(own, bytes);
    EXPECT_FALSE(System_ReleaseFilePages(nullptr, size));
    // The file goes with its folder, at the end, as the mapping had to be able to read it again.
    EXPECT_TRUE(System_RemoveTree(folder));
}

}  // namespace
