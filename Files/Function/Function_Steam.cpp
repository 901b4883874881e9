/*
 * Exposes the Steam glue to scripts as built-in functions. Registration starts the link and then
 * adds every row of one table, giving the script name, the wrapper and its argument count. All
 * wrappers but F_Initialised run through the same frame: store a default result, check the
 * arguments, leave if the check fails or the link is down, and only then call the glue. Because
 * the default is stored first, leaving early still gives the script a valid value. F_Initialised
 * skips the frame, since it has to answer while the link is down.
 */
#include "Files/Function/Function_Steam.h"

#include <cstdint>

#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Steam/Steam_Glue.h"
#include "Files/Steam/Steam_Main.h"

namespace {

// Short names for the value kinds, so that the argument list of each READY line reads as a
// signature: 2, S, R means two arguments, a string and then a real.
constexpr uint32_t R = VALUE_REAL;
constexpr uint32_t S = VALUE_STRING;

// Has the same shape as NoText, so READY can be given either one by name as the default result.
void DefaultReal(ScriptValue* result) { Result_Real(result, -1); }

// A string with no text.
void NoText(ScriptValue* result) {
    // The old value is released before it is overwritten; otherwise a text already held by the
    // result would be lost.
    Value_Free(result);
    *result = ScriptValue{};
    result->kind = VALUE_STRING;
}

// Keeps a null pointer from the glue away from Result_Text and turns it into a string without
// text.
void GiveText(ScriptValue* result, const char* text) {
    if (text)
        Result_Text(result, text);
    else
        NoText(result);
}

const char* Text(const ScriptValue* args, int i) { return Value_Text(&args[i]); }
int32_t Round(const ScriptValue* args, int i) { return Arg_Round(args, i); }
// Narrows the script's double to a float, which holds about seven digits: 16777217 becomes
// 16777216.
float Float(const ScriptValue* args, int i) { return static_cast<float>(args[i].real); }

// The common frame: default result, argument check, link up.
#define STEAM_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
// The return belongs to the function that uses the macro, and the semicolon after READY(...)
// completes it. As it expands to several statements, it must stand on its own line in the body and
// not under an unbraced if. The arguments are checked before the link, and the number before the
// kinds is the expected count.
#define READY(default_result, ...) \
    default_result(result);        \
    if (!BuiltinFunction_CheckArgs(argc, args, __VA_ARGS__) || !Steam_IsInitialised()) return

// Defines a whole built-in without arguments around a glue function whose answer converts to a
// real.
#define REAL0(fn, glue)              \
    STEAM_BUILTIN(fn) {              \
        READY(DefaultReal, 0);       \
        Result_Real(result, glue()); \
    }
// The same for a glue function that takes one text, with its kind checked before the text is read.
#define REAL_S(fn, glue)                          \
    STEAM_BUILTIN(fn) {                           \
        READY(DefaultReal, 1, S);                 \
        Result_Real(result, glue(Text(args, 0))); \
    }

// Each line here is a complete function definition, so no semicolon follows. A glue function with
// other parameters needs a body of its own, as further below.
REAL0(F_IsOverlayEnabled, Steam_IsOverlayEnabled)
REAL0(F_IsOverlayActivated, Steam_IsOverlayActivated)
REAL0(F_IsCloudEnabledForApp, Steam_IsCloudEnabledForApp)
REAL0(F_IsCloudEnabledForAccount, Steam_IsCloudEnabledForAccount)
REAL0(F_GetQuotaTotal, Steam_GetQuotaTotal)
REAL0(F_GetQuotaFree, Steam_GetQuotaFree)
REAL0(F_IsScreenshotRequested, Steam_IsScreenshotRequested)
REAL0(F_IsUserLoggedOn, Steam_IsUserLoggedOn)
REAL0(F_GetUserSteamId, Steam_GetUserSteamID)
REAL0(F_StatsReady, Steam_StatsReady)
REAL_S(F_FilePersisted, Steam_FilePersisted)
REAL_S(F_FileDelete, Steam_FileDelete)
REAL_S(F_FileExists, Steam_FileExists)
REAL_S(F_FileSize, Steam_FileSize)
REAL_S(F_FileShare, Steam_FileShare)
REAL_S(F_SetAchievement, Steam_SetAchievement)
REAL_S(F_GetAchievement, Steam_GetAchievement)
REAL_S(F_ClearAchievement, Steam_ClearAchievement)
REAL_S(F_GetStatInt, Steam_GetStatInt)
REAL_S(F_GetStatFloat, Steam_GetStatFloat)
REAL_S(F_GetStatAvgRate, Steam_GetStatAvgRate)
REAL_S(F_DownloadFriendsScores, Steam_DownloadFriendsScores)

STEAM_BUILTIN(F_ActivateOverlay) {
    READY(DefaultReal, 1, R);
    // The dialog number is truncated toward zero, not rounded.
    Result_Real(result, Steam_ActivateOverlay(Arg_Trunc(args, 0)));
}

STEAM_BUILTIN(F_GetPersonaName) {
    READY(NoText, 0);
    // The name may be null even while the link is up, and GiveText handles that case.
    GiveText(result, Steam_GetPersonaName());
}

// No argument check: any arguments are accepted and ignored.
void F_Initialised(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Real(result, Steam_IsInitialised() ? 1 : 0);
}

STEAM_BUILTIN(F_FileWrite) {
    READY(DefaultReal, 3, S, S, R);
    // The third argument is rounded to a whole number and passed beside the text; the wrapper does
    // not compare it with the text's length.
    Result_Real(result, Steam_FileWrite(Text(args, 0), Text(args, 1), Round(args, 2)));
}

STEAM_BUILTIN(F_FileWriteFile) {
    READY(DefaultReal, 2, S, S);
    Result_Real(result, Steam_FileWriteFile(Text(args, 0), Text(args, 1)));
}

STEAM_BUILTIN(F_FileRead) {
    READY(NoText, 1, S);
    // When the glue gives null, the string without text stored by READY stays as the answer.
    // Otherwise the result takes over the buffer, so it must not be freed here.
    if (char* bytes = Steam_FileRead(Text(args, 0))) Result_TakeText(result, bytes);
}

STEAM_BUILTIN(F_PublishWorkshopFile) {
    READY(DefaultReal, 4, S, S, S, S);
    Result_Real(result, Steam_PublishWorkshopFile(Text(args, 0), Text(args, 1), Text(args, 2), Text(args, 3)));
}

STEAM_BUILTIN(F_SendScreenshot) {
    READY(DefaultReal, 3, S, R, R);
    Result_Real(result, Steam_SendScreenshot(Text(args, 0), Round(args, 1), Round(args, 2)));
}

STEAM_BUILTIN(F_SetStatInt) {
    READY(DefaultReal, 2, S, R);
    Result_Real(result, Steam_SetStatInt(Text(args, 0), Round(args, 1)));
}

STEAM_BUILTIN(F_SetStatFloat) {
    READY(DefaultReal, 2, S, R);
    Result_Real(result, Steam_SetStatFloat(Text(args, 0), Float(args, 1)));
}

STEAM_BUILTIN(F_SetStatAvgRate) {
    READY(DefaultReal, 3, S, R, R);
    // Only the second argument is narrowed to a float; the third is passed on as the full double.
    Result_Real(result, Steam_SetStatAvgRate(Text(args, 0), Float(args, 1), args[2].real));
}

// The resets answer -1 whether or not they were made.
STEAM_BUILTIN(F_ResetAllStats) {
    READY(DefaultReal, 0);
    // READY still matters although no result is set afterwards: its early return keeps the glue
    // from being called without a link.
    Steam_ResetAllStats();
}

STEAM_BUILTIN(F_ResetAllStatsAchievements) {
    READY(DefaultReal, 0);
    Steam_ResetAllStatsAchievements();
}

STEAM_BUILTIN(F_CreateLeaderboard) {
    READY(DefaultReal, 3, S, R, R);
    Result_Real(result, Steam_CreateLeaderboard(Text(args, 0), Round(args, 1), Round(args, 2)));
}

STEAM_BUILTIN(F_UploadScore) {
    READY(DefaultReal, 2, S, R);
    Result_Real(result, Steam_UploadScore(Text(args, 0), Round(args, 1)));
}

STEAM_BUILTIN(F_DownloadScoresAroundUser) {
    READY(DefaultReal, 3, S, R, R);
    Result_Real(result, Steam_DownloadScoresAroundUser(Text(args, 0), Round(args, 1), Round(args, 2)));
}

STEAM_BUILTIN(F_DownloadScores) {
    READY(DefaultReal, 3, S, R, R);
    Result_Real(result, Steam_DownloadScores(Text(args, 0), Round(args, 1), Round(args, 2)));
}

#undef REAL0
#undef REAL_S
#undef READY
#undef STEAM_BUILTIN

struct SteamBuiltin {
    const char* name;
    BuiltinFunction function;
    // This count goes to the function table, while the count in READY is checked at the call. The
    // two are written separately and have to agree, as with the 2 in both places for
    // steam_set_stat_int.
    int32_t argumentCount;
};

// Rows are registered from top to bottom. A new built-in needs a row here and a higher
// STEAM_BUILTIN_COUNT in the header.
const SteamBuiltin STEAM_BUILTINS[] = {
    {"steam_activate_overlay", F_ActivateOverlay, 1},
    {"steam_is_overlay_enabled", F_IsOverlayEnabled, 0},
    {"steam_is_overlay_activated", F_IsOverlayActivated, 0},
    {"steam_get_persona_name", F_GetPersonaName, 0},
    {"steam_initialised", F_Initialised, 0},
    {"steam_is_cloud_enabled_for_app", F_IsCloudEnabledForApp, 0},
    {"steam_is_cloud_enabled_for_account", F_IsCloudEnabledForAccount, 0},
    {"steam_file_persisted", F_FilePersisted, 1},
    {"steam_get_quota_total", F_GetQuotaTotal, 0},
    {"steam_get_quota_free", F_GetQuotaFree, 0},
    {"steam_file_write", F_FileWrite, 3},
    {"steam_file_write_file", F_FileWriteFile, 2},
    {"steam_file_read", F_FileRead, 1},
    {"steam_file_delete", F_FileDelete, 1},
    {"steam_file_exists", F_FileExists, 1},
    {"steam_file_size", F_FileSize, 1},
    {"steam_file_share", F_FileShare, 1},
    {"steam_publish_workshop_file", F_PublishWorkshopFile, 4},
    {"steam_is_screenshot_requested", F_IsScreenshotRequested, 0},
    {"steam_send_screenshot", F_SendScreenshot, 3},
    {"steam_is_user_logged_on", F_IsUserLoggedOn, 0},
    {"steam_get_user_steam_id", F_GetUserSteamId, 0},
    {"steam_set_achievement", F_SetAchievement, 1},
    {"steam_get_achievement", F_GetAchievement, 1},
    {"steam_clear_achievement", F_ClearAchievement, 1},
    {"steam_set_stat_int", F_SetStatInt, 2},
    {"steam_set_stat_float", F_SetStatFloat, 2},
    {"steam_set_stat_avg_rate", F_SetStatAvgRate, 3},
    {"steam_get_stat_int", F_GetStatInt, 1},
    {"steam_get_stat_float", F_GetStatFloat, 1},
    {"steam_get_stat_avg_rate", F_GetStatAvgRate, 1},
    {"steam_reset_all_stats", F_ResetAllStats, 0},
    {"steam_reset_all_stats_achievements", F_ResetAllStatsAchievements, 0},
    {"steam_stats_ready", F_StatsReady, 0},
    {"steam_create_leaderboard", F_CreateLeaderboard, 3},
    {"steam_upload_score", F_UploadScore, 2},
    {"steam_download_scores_around_user", F_DownloadScoresAroundUser, 3},
    {"steam_download_scores", F_DownloadScores, 3},
    {"steam_download_friends_scores", F_DownloadFriendsScores, 1},
};
// Dividing the table's size by the size of one row gives the number of rows, so the build stops
// when the table and the header's constant differ.
static_assert(sizeof STEAM_BUILTINS / sizeof STEAM_BUILTINS[0] == STEAM_BUILTIN_COUNT);

}  // namespace

void Steam_RegisterBuiltins() {
    // Whether the link came up is not tested here. The names are registered either way, so scripts
    // that use them still find the functions and get the default answers.
    Steam_Init();
    for (const SteamBuiltin& builtin : STEAM_BUILTINS) {
        BuiltinFunction_Add(builtin.name, builtin.function, builtin.argumentCount);
    }
}
