// System information, the GUI size, the display's DPI, URLs, the network
// state and the pause event, with the platform's named constants.
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Function/Platform_Hooks.h"
#include "Files/Function/Platform_Pause.h"
#include "Files/Function/Zibbo_Builtins.h"
#include "Files/Function/Zibbo_Functions.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Run/Run_Timer.h"
#include "Files/Runner/Runner_Load.h"

namespace {

// Lives in an unnamed namespace, so it does not clash at link time with the helper of the same
// name beside the other built-ins.
bool CountIs(int argc, int expected) {
    if (argc == expected) return true;
    Error_ShowReport("Illegal argument count", false);
    return false;
}

// The one path from both URL built-ins to OS_OpenURL, so the Platform_UrlAllowed test cannot be
// skipped by either. A refused URL gives 0 without a report.
void OpenUrl(ScriptValue* result, const char* url) {
    Result_Real(result, Platform_UrlAllowed(url) ? OS_OpenURL(url) : 0);
}

}  // namespace

ZIBBO_BUILTIN(F_UrlOpen) {
    Result_Real(result, 0);
    if (!BuiltinFunction_CheckArgs(argc, args, 1, VALUE_STRING)) return;
    OpenUrl(result, args[0].text);
}

ZIBBO_BUILTIN(F_UrlOpenExt) {
    Result_Real(result, 0);
    // Any count from one upwards is accepted, because the ext and full names share this function;
    // arguments after the first are not read. The count is tested before the kind, so an empty
    // call is reported as a wrong count.
    if (argc < 1) {
        Error_ShowReport("Illegal argument count", false);
        return;
    }
    if (args[0].kind != VALUE_STRING) {
        Error_ShowReport("Illegal argument type", false);
        return;
    }
    OpenUrl(result, args[0].text);
}

ZIBBO_BUILTIN(F_UrlGetDomain) { Result_Text(result, "localhost"); }

ZIBBO_BUILTIN(F_GetTimer) { Result_Real(result, CountIs(argc, 0) ? static_cast<double>(Timer_Now()) : 0); }

ZIBBO_BUILTIN(F_OsGetConfig) {
    // A wrong count leaves this real 0; a right one replaces it with a text, so the kind of the
    // result differs between the two.
    Result_Real(result, 0);
    if (CountIs(argc, 0)) Result_Text(result, Game_Header.configName.c_str());
}

ZIBBO_BUILTIN(F_OsGetInfo) { Result_Real(result, OS_OSInfo()); }
ZIBBO_BUILTIN(F_OsGetLanguage) { Result_Text(result, OS_OSLanguage()); }
ZIBBO_BUILTIN(F_DisplayGetDpiX) { Result_Real(result, OS_DpiX()); }
ZIBBO_BUILTIN(F_DisplayGetDpiY) { Result_Real(result, OS_DpiY()); }

ZIBBO_BUILTIN(F_DisplaySetGuiSize) {
    // No count check is made: a call with one argument takes the padded 0 as its height.
    RoomDraw_SetGuiSize(Arg_Trunc(args, 0), Arg_Trunc(args, 1));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_DisplayGetGuiWidth) {
    int32_t width = RoomDraw_GetGuiWidth();
    // A negative stored width means that none is in force, and the platform's own width is used. A
    // stored 0 is returned as 0, since the test is >= 0. The height below follows the same rule.
    Result_Real(result, width >= 0 ? width : OS_GuiWidth());
}
ZIBBO_BUILTIN(F_DisplayGetGuiHeight) {
    int32_t height = RoomDraw_GetGuiHeight();
    Result_Real(result, height >= 0 ? height : OS_GuiHeight());
}

ZIBBO_BUILTIN(F_CodeIsCompiled) { Result_Real(result, CountIs(argc, 0) ? 1 : 0); }
ZIBBO_BUILTIN(F_WindowHasFocus) { Result_Real(result, 1); }
// CountIs runs first, so a wrong count is reported even when the game is not paused. Reading the
// flag does not clear it, so a second call before the next update gives the same answer.
ZIBBO_BUILTIN(F_OsIsPaused) { Result_Real(result, CountIs(argc, 0) && OS_PausedThisFrame ? 1 : 0); }
ZIBBO_BUILTIN(F_OsIsNetworkConnected) { Result_Real(result, OS_IsNetworkConnected() ? 1 : 0); }

namespace {

struct NamedReal {
    const char* name;
    double value;
};

// Values are unique neither across groups nor within them: os_win32 and os_windows are both 0, and
// device_tablet shares 2 with device_ios_ipad. Each os_llvm_ value is its plain counterpart plus
// 65536, so os_android 4 gives os_llvm_android 65540. Scripts compare against these numbers, so
// keep existing ones unchanged.
const NamedReal PLATFORM_CONSTANTS[] = {
    {"os_unknown", -1}, {"os_win32", 0}, {"os_windows", 0}, {"os_macosx", 1}, {"os_psp", 2}, {"os_ios", 3},
    {"os_android", 4}, {"os_symbian", 5}, {"os_linux", 6}, {"os_winphone", 7}, {"os_tizen", 8},
    {"os_win8native", 9}, {"os_llvm_win32", 65536}, {"os_llvm_macosx", 65537}, {"os_llvm_psp", 65538},
    {"os_llvm_ios", 65539}, {"os_llvm_android", 65540}, {"os_llvm_symbian", 65541}, {"os_llvm_linux", 65542},
    {"os_llvm_winphone", 65543}, {"device_ios_unknown", -1}, {"device_ios_iphone", 0},
    {"device_ios_iphone_retina", 1}, {"device_ios_ipad", 2}, {"device_ios_ipad_retina", 3},
    {"device_ios_iphone5", 4}, {"device_emulator", 256}, {"device_tablet", 2}, {"browser_not_a_browser", -1},
    {"browser_unknown", 0}, {"browser_ie", 1}, {"browser_firefox", 2}, {"browser_chrome", 3},
    {"browser_safari", 4}, {"browser_safari_mobile", 5}, {"browser_opera", 6}, {"browser_android_default", 7},
    {"browser_windows_store", 8}, {"browser_tizen", 9}, {"browser_ie_mobile", 10}, {"of_challenge_win", 0},
    {"of_challenge_lose", 1}, {"of_challenge_tie", 2}, {"leaderboard_type_number", 0},
    {"leaderboard_type_time_mins_secs", 1}, {"achievement_our_info", 1002}, {"achievement_friends_info", 1003},
    {"achievement_leaderboard_info", 1004}, {"achievement_achievement_info", 1005},
    {"achievement_pic_loaded", 1006}, {"achievement_challenge_completed", 1007},
    {"achievement_challenge_completed_by_remote", 1008}, {"achievement_challenge_received", 1009},
    {"achievement_challenge_list_received", 1010}, {"achievement_challenge_launched", 1011},
    {"achievement_filter_all_players", 0}, {"achievement_filter_friends_only", 1},
    {"achievement_type_achievement_challenge", 0}, {"achievement_type_achievement_score", 1},
    {"asset_unknown", -1}, {"asset_object", 0}, {"asset_sprite", 1}, {"asset_sound", 2}, {"asset_room", 3},
    {"asset_background", 4}, {"asset_path", 5}, {"asset_script", 6}, {"asset_font", 7}, {"asset_timeline", 8},
    {"ds_type_map", 1}, {"ds_type_list", 2}, {"ds_type_stack", 3}, {"ds_type_queue", 4},
};
// Fails the build when an entry is added or lost by accident; change the number together with the
// table.
static_assert(sizeof PLATFORM_CONSTANTS / sizeof PLATFORM_CONSTANTS[0] == 73);

}  // namespace

void Platform_RegisterConstants() {
    // Runs before the loop, so the hook's own constants are added ahead of this table, which then
    // follows in array order.
    OS_RegisterConstants();
    for (const NamedReal& constant : PLATFORM_CONSTANTS) Constant_AddReal(constant.name, constant.value);
}
