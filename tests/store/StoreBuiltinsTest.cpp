// The 39 store built-ins: their registration, their answers with no store
// client, argument checking, the conversions of their arguments, and the
// overlay, user, screenshot and statistics routines behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Steam.h"
#include "Files/Function/Function_Table.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Variable/Value.h"
#include "tests/platform/ScratchAreas.h"
#include "tests/store/FakeStore.h"

namespace {

// Calls the registered store built-ins by name and compares three things: the answers, the calls
// the fake client recorded and the console text. Each test starts the link itself: Start(0) leaves
// no client, so Fake() has nothing to refer to there, while Start(480) runs on a FakeStore.
// Notifications put in pending take effect only at the next Step. TakeCalls and TakeConsole forget
// what they return, so a take whose result is dropped clears earlier output, and moving one
// changes what the next expectation covers.
class StoreBuiltins : public StoreFixture {};

// Arguments of the right kinds for a built-in's count and kinds ("ssr").
std::vector<ScriptValue> Arguments(const std::string& kinds) {
    // Any letter other than 's' gives the number 1, so "ssr" becomes "x", "x", 1.
    std::vector<ScriptValue> args;
    for (char k : kinds) args.push_back(k == 's' ? Text("x") : Real(1));
    return args;
}

// The length of kinds is also the expected argument count: "srr" means three, "" means none.
struct Designed {
    const char* name;
    const char* kinds;
};
// The order counts: row i is compared with the i-th built-in that the link registers, so a new row
// belongs at its registration position.
const Designed BUILTINS[] = {
    {"steam_activate_overlay", "r"},
    {"steam_is_overlay_enabled", ""},
    {"steam_is_overlay_activated", ""},
    {"steam_get_persona_name", ""},
    {"steam_initialised", ""},
    {"steam_is_cloud_enabled_for_app", ""},
    {"steam_is_cloud_enabled_for_account", ""},
    {"steam_file_persisted", "s"},
    {"steam_get_quota_total", ""},
    {"steam_get_quota_free", ""},
    {"steam_file_write", "ssr"},
    {"steam_file_write_file", "ss"},
    {"steam_file_read", "s"},
    {"steam_file_delete", "s"},
    {"steam_file_exists", "s"},
    {"steam_file_size", "s"},
    {"steam_file_share", "s"},
    {"steam_publish_workshop_file", "ssss"},
    {"steam_is_screenshot_requested", ""},
    {"steam_send_screenshot", "srr"},
    {"steam_is_user_logged_on", ""},
    {"steam_get_user_steam_id", ""},
    {"steam_set_achievement", "s"},
    {"steam_get_achievement", "s"},
    {"steam_clear_achievement", "s"},
    {"steam_set_stat_int", "sr"},
    {"steam_set_stat_float", "sr"},
    {"steam_set_stat_avg_rate", "srr"},
    {"steam_get_stat_int", "s"},
    {"steam_get_stat_float", "s"},
    {"steam_get_stat_avg_rate", "s"},
    {"steam_reset_all_stats", ""},
    {"steam_reset_all_stats_achievements", ""},
    {"steam_stats_ready", ""},
    {"steam_create_leaderboard", "srr"},
    {"steam_upload_score", "sr"},
    {"steam_download_scores_around_user", "srr"},
    {"steam_download_scores", "srr"},
    {"steam_download_friends_scores", "s"},
};
// The first test indexes this table up to STEAM_BUILTIN_COUNT, so a shorter table would be read
// past its end.
static_assert(sizeof BUILTINS / sizeof BUILTINS[0] == STEAM_BUILTIN_COUNT);

TEST_F(StoreBuiltins, RegisteredInOrderAndGiveTheirDesignedAnswersWithoutAClient) {
    // Taken before Start, which registers the store built-ins; their entries begin at this index,
    // after those already in the table.
    int32_t first = BuiltinFunction_Count();
    Start(0);
    // An ASSERT, because the loop below fetches entries by index and must not run when some were
    // not registered.
    ASSERT_EQ(BuiltinFunction_Count() - first, STEAM_BUILTIN_COUNT);
    for (int i = 0; i < STEAM_BUILTIN_COUNT; i++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(first + i);
        EXPECT_STREQ(entry->name, BUILTINS[i].name);
        EXPECT_EQ(entry->argumentCount, static_cast<int32_t>(std::strlen(BUILTINS[i].kinds))) << entry->name;
    }
    for (const Designed& b : BUILTINS) {
        ScriptValue result = CallBuiltin(b.name, Arguments(b.kinds));
        std::string name = b.name;
        // These two answer with a string value whose text is null, so a script gets the string
        // kind even without a client.
        if (name == "steam_get_persona_name" || name == "steam_file_read") {
            EXPECT_TRUE(Value_IsString(&result)) << name;
            EXPECT_EQ(result.text, nullptr) << name;
        } else {
            EXPECT_TRUE(Value_IsReal(&result)) << name;
            // Being not initialised is a real answer, 0; the other numeric built-ins give -1.
            EXPECT_EQ(result.real, name == "steam_initialised" ? 0 : -1) << name;
        }
        Value_Free(&result);
    }
    // Correct arguments without a client must stay silent: neither a script error nor console
    // text.
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(TakeConsole(), "");
}

// Without a client the answer is -1 for good arguments too, so only the error text shows that the
// check ran, and that it ran before the link was looked at.
TEST_F(StoreBuiltins, ArgumentsAreCheckedBeforeTheLinkAndReportedOnce) {
    Start(0);
    struct Case {
        const char* name;
        std::vector<ScriptValue> args;
        const char* error;
    };
    ScriptValue flagged = Text("x");
    // The value still holds its text, but the extra flag in kind means it no longer passes as a
    // plain string.
    flagged.kind |= VALUE_FLAG_LIST;
    std::vector<Case> cases;
    cases.push_back({"steam_file_exists", {Real(3)}, "Illegal argument type"});
    cases.push_back({"steam_file_exists", {Text("a"), Text("b")}, "Illegal argument count"});
    cases.push_back({"steam_file_exists", {flagged}, "Illegal argument type"});
    cases.push_back({"steam_file_write", {Real(1), Real(2), Text("c")}, "Illegal argument type"});
    cases.push_back({"steam_is_overlay_enabled", {Real(1)}, "Illegal argument count"});
    for (Case& c : cases) {
        // Clears the previous case's error, which would otherwise satisfy the search below.
        Error_Reset();
        ScriptValue result = CallBuiltin(c.name, std::move(c.args));
        EXPECT_EQ(result.real, -1) << c.name;
        // Looks for a part of the message, so the text around it may differ between built-ins.
        EXPECT_NE(LastError().find(c.error), std::string::npos) << c.name << ": " << LastError();
        Value_Free(&result);
    }
    // steam_initialised takes anything without a report.
    Error_Reset();
    // Three arguments, although the table lists none for it.
    EXPECT_EQ(CallReal("steam_initialised", {Real(1), Text("a"), Real(2)}), 0);
    EXPECT_EQ(LastError(), "");
}

TEST_F(StoreBuiltins, OverlayDialogsAreTruncatedAndBounded) {
    Start(480);
    Fake().TakeCalls();
    struct Case {
        double dialog;
        double answer;
        const char* opened;
    };
    // The fraction is dropped before the range check: 5.9 becomes 5 and -0.5 becomes 0, both
    // valid, while 6 and -1 lie outside 0 to 5, answer 0 and reach no client call.
    const Case cases[] = {{5.9, 1, "Achievements"}, {-0.5, 1, "Friends"}, {2, 1, "Players"},
                          {6, 0, nullptr},          {-1, 0, nullptr},     {4.5, 1, "OfficialGameGroup"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CallReal("steam_activate_overlay", {Real(c.dialog)}), c.answer) << c.dialog;
        std::vector<std::string> expected;
        // A null name leaves the list empty, which demands that the client was not called at all.
        if (c.opened) expected.push_back(std::string("ActivateGameOverlay ") + c.opened);
        EXPECT_EQ(Fake().TakeCalls(), expected) << c.dialog;
    }
    // The interface is looked up at each call and not remembered from the start: taking Friends
    // away changes the answers at once, and clearing the set brings the name back.
    Fake().absent.insert(StoreInterface::Friends);
    EXPECT_EQ(CallReal("steam_activate_overlay", {Real(1)}), 0);
    EXPECT_EQ(CallText("steam_get_persona_name", {}), "Unknown");
    Fake().absent.clear();
    EXPECT_EQ(CallText("steam_get_persona_name", {}), "Player One");
}

TEST_F(StoreBuiltins, OverlayAndScreenshotNotificationsArriveInTheStep) {
    Start(480);
    Fake().pending.push_back([](StoreEvents& e) { e.OverlayActivated(true); });
    Fake().pending.push_back([](StoreEvents& e) { e.ScreenshotRequested(); });
    Fake().pending.push_back([](StoreEvents& e) { e.ScreenshotRequested(); });
    TakeConsole();
    // Queued but not yet delivered, so the state is still the old one.
    EXPECT_EQ(CallReal("steam_is_overlay_activated", {}), 0);
    Step();
    EXPECT_EQ(CallReal("steam_is_overlay_activated", {}), 1);
    // Two requests before a query count as one.
    EXPECT_EQ(CallReal("steam_is_screenshot_requested", {}), 1);
    // The query above used up the request, so asking again gives 0 until another arrives.
    EXPECT_EQ(CallReal("steam_is_screenshot_requested", {}), 0);
    Fake().pending.push_back([](StoreEvents& e) { e.OverlayActivated(false); });
    Step();
    EXPECT_EQ(CallReal("steam_is_overlay_activated", {}), 0);
    // The overlay changes are printed; the screenshot requests leave no line.
    EXPECT_EQ(TakeConsole(), "Steam overlay now active\nSteam overlay now inactive\n");
}

TEST_F(StoreBuiltins, UserIdAndScreenshotsPassWhatTheClientGives) {
    Start(480);
    Fake().steamId = (1ull << 60) + 1;  // beyond a double's exact range
    // A double holds 53 significant bits, so 2^60 + 1 arrives as 2^60 and the script cannot see
    // the last digit.
    EXPECT_EQ(CallReal("steam_get_user_steam_id", {}), std::ldexp(1.0, 60));
    EXPECT_EQ(CallReal("steam_is_user_logged_on", {}), 1);
    Fake().loggedOn = false;
    EXPECT_EQ(CallReal("steam_is_user_logged_on", {}), 0);

    TakeConsole();
    // Neither area holds the file yet, so the client is not given a path and the answer is -1.
    EXPECT_EQ(CallReal("steam_send_screenshot", {Text("shot.png"), Real(640), Real(480)}), -1);
    EXPECT_EQ(TakeConsole(), "steam_send_screenshot: failed to find file shot.png\n");

    // A file in both places is sent from the save area; the handle is an
    // unsigned 32-bit number.
    ScratchAreas areas;
    // The two copies share a name, so the path in the recorded call shows which one was chosen.
    ScratchAreas::Put(areas.save + "shot.png", "s");
    ScratchAreas::Put(areas.bundle + "shot.png", "b");
    Fake().TakeCalls();
    // Sizes round halves to even: 640.5 gives 640 and 479.5 gives 480. The handle is above
    // 2147483647, so passing it through a signed 32-bit number would turn it negative.
    EXPECT_EQ(CallReal("steam_send_screenshot", {Text("shot.png"), Real(640.5), Real(479.5)}), 4000000000.0);
    EXPECT_EQ(Fake().TakeCalls(),
              (std::vector<std::string>{"AddScreenshotToLibrary " + areas.save + "shot.png 640x480"}));
}

TEST_F(StoreBuiltins, StatisticsWaitForTheirArrivalAndAreStoredOncePerStep) {
    Start(480);
    Fake().TakeCalls();
    // Before the statistics arrive every routine answers 0 and calls nothing.
    EXPECT_EQ(CallReal("steam_stats_ready", {}), 0);
    EXPECT_EQ(CallReal("steam_set_stat_int", {Text("kills"), Real(3)}), 0);
    EXPECT_EQ(CallReal("steam_get_stat_int", {Text("kills")}), 0);
    EXPECT_TRUE(Fake().TakeCalls().empty());

    // A callback of another game is ignored; a failed one is logged.
    Fake().pending.push_back([](StoreEvents& e) { e.UserStatsReceived(999, 1); });
    Fake().pending.push_back([](StoreEvents& e) { e.UserStatsReceived(480, 2); });
    TakeConsole();
    Step();
    EXPECT_EQ(CallReal("steam_stats_ready", {}), 0);
    EXPECT_EQ(TakeConsole(), "RequestStats - failed: 2\n");
    Fake().pending.push_back([](StoreEvents& e) { e.UserStatsReceived(480, 1); });
    Step();
    EXPECT_EQ(CallReal("steam_stats_ready", {}), 1);
    EXPECT_EQ(TakeConsole(), "Received stats and achievements from Steam\n");

    // Whole-number values round halves to even.
    EXPECT_EQ(CallReal("steam_set_stat_int", {Text("a"), Real(2.5)}), 1);
    EXPECT_EQ(CallReal("steam_set_stat_int", {Text("b"), Real(3.5)}), 1);
    EXPECT_EQ(CallReal("steam_get_stat_int", {Text("a")}), 2);
    EXPECT_EQ(CallReal("steam_get_stat_int", {Text("b")}), 4);
    EXPECT_EQ(CallReal("steam_get_stat_int", {Text("never")}), 0);
    // Drops the recorded set calls, so that only what the steps do is compared below.
    Fake().TakeCalls();
    Step();
    Step();  // stored: nothing more to store
    // Two changed statistics and two steps give a single store: the first step sends it and clears
    // the need for another.
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"StoreStats"}));
    EXPECT_EQ(TakeConsole(), "StoreStats called\n");

    // A store that does not start is tried again next step.
    EXPECT_EQ(CallReal("steam_set_achievement", {Text("first_blood")}), 1);
    // Set after the achievement was accepted, so that only the store itself fails.
    Fake().answer = false;
    Step();
    Fake().answer = true;
    Step();
    // The first StoreStats was refused and the second accepted, both for the one achievement.
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"SetAchievement first_blood", "StoreStats", "StoreStats"}));

    // The resets answer -1 even when made, and lead to a store.
    EXPECT_EQ(CallReal("steam_reset_all_stats", {}), -1);
    EXPECT_EQ(CallReal("steam_reset_all_stats_achievements", {}), -1);
    Step();
    // The plain reset passes false and the achievements reset true; one store covers both.
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"ResetAllStats 0", "ResetAllStats 1", "StoreStats"}));

    const std::pair<int32_t, const char*> stored[] = {
        {1, "StoreStats - success\n"}, {8, "StoreStats - some failed to validate\n"}, {5, "Error storing stats\n"}};
    TakeConsole();
    for (const auto& [code, line] : stored) {
        // A plain copy, because before C++20 a lambda may not capture a structured binding.
        int32_t result = code;
        Fake().pending.push_back([result](StoreEvents& e) { e.UserStatsStored(480, result); });
        Step();
        // The result line stands alone, so even a failed result does not start another store in
        // that step.
        EXPECT_EQ(TakeConsole(), line);
    }
}

}  // namespace
