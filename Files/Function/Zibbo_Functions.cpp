// The platform-service family: registration of its 197 built-ins in their
// order, the per-frame hook, and the service families that only check their
// arguments and forward to the platform hooks (achievements, social
// challenges, advertising, the social network, analytics, live tiles).
#include "Files/Function/Zibbo_Functions.h"

#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Platform_Hooks.h"
#include "Files/Function/Platform_Pause.h"
#include "Files/Function/Zibbo_Achievements.h"
#include "Files/Function/Zibbo_Builtins.h"
#include "Linux/ThreadM.h"

namespace {

// Starts false and changes only through Platform_SetAchievementsAvailable. F_AchievementPost drops
// its posts while this is false, but the login, show and leaderboard built-ins do not consult it
// and call their hooks either way.
bool achievements_available = false;

// Valid slots run from 0 to 4; SlotOk turns away slot 5 and negative numbers.
constexpr int ADS_SLOT_COUNT = 5;

// Reports a mismatch and returns false, so a caller can put its hook call behind the test. The
// caller must still write a result of its own, because nothing is written here.
bool CountIs(int argc, int expected) {
    if (argc == expected) return true;
    Error_ShowReport("Illegal argument count", false);
    return false;
}

// Looks at the argc arguments the script gave, not at padded ones, and returns true when argc is
// 0. That is why callers test the count first: on its own this does not prove that a given index
// was supplied.
bool AllReals(int argc, const ScriptValue* args) {
    for (int i = 0; i < argc; i++) {
        if (args[i].kind != VALUE_REAL) {
            Error_ShowReport("Illegal argument type", false);
            return false;
        }
    }
    return true;
}

// The string counterpart of AllReals, with the same true answer for an empty list. Once it passes,
// a caller may read the text field of the first argc values directly, as F_ShopLeaveRating does.
bool AllTexts(int argc, const ScriptValue* args) {
    for (int i = 0; i < argc; i++) {
        if (args[i].kind != VALUE_STRING) {
            Error_ShowReport("Illegal argument type", false);
            return false;
        }
    }
    return true;
}

// Tests both ends of the range, since the slot comes from a script number and may be negative. One
// report covers either case.
bool SlotOk(int32_t slot) {
    if (slot >= 0 && slot < ADS_SLOT_COUNT) return true;
    Error_ShowReport("Illegal advertising slot number", false);
    return false;
}

// A hook may return null for "no text"; the script then gets an empty string, so Result_Text is
// not handed a null pointer from here.
void GiveHookText(ScriptValue* result, const char* text) { Result_Text(result, text ? text : ""); }

// ---- achievements and leaderboards

ZIBBO_BUILTIN(F_AchievementLogin) {
    // A wrong count skips the hook but not the result below, so the script gets the real 0 in both
    // cases.
    if (CountIs(argc, 0)) OS_AchievementLogin();
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_Count0Nothing) {
    // The return value is dropped on purpose: the call is made for its report, and the result is 0
    // whatever the count. Both logout names and both social start names share this body.
    CountIs(argc, 0);
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AchievementAvailable) {
    // The && binds tighter than the ?:, so this reads as (count right and available) ? 1 : 0.
    // CountIs stands first so that a wrong count is reported even while the service is
    // unavailable.
    Result_Real(result, CountIs(argc, 0) && achievements_available ? 1 : 0);
}

// Chosen at compile time as the template argument of F_AchievementPost, so that three built-ins
// share one argument check and one availability test. A new kind needs its own branch there,
// because anything other than Score and Post falls through to the increment hook.
enum class PostKind { Post, Increment, Score };
template <PostKind K>
ZIBBO_BUILTIN(F_AchievementPost) {
    // Written before the checks so that each early return below leaves a real 0 behind.
    Result_Real(result, 0);
    if (!BuiltinFunction_CheckArgs(argc, args, 2, VALUE_STRING, VALUE_REAL)) return;
    // Comes after the argument check, so wrong arguments are still reported while the service is
    // unavailable. A well-formed post is then dropped without a message and is not queued here.
    if (!achievements_available) return;
    if (K == PostKind::Score) {
        // Narrows in steps and keeps the low 32 bits, because converting an out-of-range double
        // straight to int32_t is undefined in C++. A whole value of 4294967301 (2^32 + 5) becomes
        // 5, and 3000000000 becomes -1294967296.
        auto score = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Math_Trunc64(args[1].real))));
        // The hook gets the address of a local, which is gone once this function returns, so it
        // must read the score during the call. The same holds for the float passed below.
        OS_PostScore(args[0].text, &score);
        return;
    }
    // A float holds whole numbers exactly up to 16777216, so 16777217 arrives at the hook as
    // 16777216. Scores take the integer path above and do not lose digits this way.
    auto value = static_cast<float>(args[1].real);
    if (K == PostKind::Post) OS_PostAchievement(args[0].text, &value);
    else OS_IncrementAchievement(args[0].text, &value);
}
// Makes no count check of its own. It leans on the padding set up by the R macro, which guarantees
// that index 0 can be read even when the script passes nothing; the other unchecked built-ins in
// this family do the same.
ZIBBO_BUILTIN(F_AchievementEvent) {
    Console_Output->Output("Calling F_Zibbo_AchievementEvent\n");
    OS_AchievementEvent(Zibbo_Text(args, 0));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AchievementShow) {
    // Index 2 is optional in practice: a call with two arguments reads the padded real 0 there.
    OS_AchievementShow(Zibbo_Number(args, 0), Zibbo_Text(args, 1), Zibbo_Number(args, 2));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AchievementLoadLeaderboard) {
    OS_LoadLeaderboard(Zibbo_Text(args, 0), Zibbo_Number(args, 1), Zibbo_Number(args, 2), Zibbo_Number(args, 3));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AchievementGetPic) {
    OS_AchievementGetPic(Zibbo_Text(args, 0));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AchievementGetInfo) {
    OS_AchievementGetInfo(Zibbo_Text(args, 0));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AchievementShowChallengeNotifications) {
    OS_ShowChallengeNotifications(Zibbo_Number(args, 0), Zibbo_Number(args, 1), Zibbo_Number(args, 2));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AchievementMapAchievement) {
    // CountIs guards the reads as well as the hook, so a short call is reported instead of mapping
    // a name to a padded value.
    if (CountIs(argc, 2)) OS_MapAchievement(Zibbo_Text(args, 0), Zibbo_Text(args, 1));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AchievementMapLeaderboard) {
    Result_Real(result, 0);
    // Two counts are legal here, so CountIs cannot be used and the report is made by hand. The
    // result is already 0 at this point.
    if (argc != 2 && argc != 3) {
        Error_ShowReport("Illegal argument count", false);
        return;
    }
    // The default has to be chosen from argc, because a padded argument would read as 0 and look
    // the same as an explicit 0. Two arguments give 1; a third argument of 0 is passed on as 0.
    OS_MapLeaderboard(Zibbo_Text(args, 0), Zibbo_Text(args, 1), argc == 3 ? Zibbo_Number(args, 2) : 1);
}
ZIBBO_BUILTIN(F_AchievementLoginStatus) {
    // The conditional keeps the hook from running when the count is wrong, and 0 is then the
    // answer. Zibbo_OF_IsOnline shares this body, so a change to the result affects both names.
    Result_Real(result, CountIs(argc, 0) ? OS_AchievementLoginStatus() : 0);
}
// Stands behind names that are registered but do no work here. It checks neither count nor kinds,
// so a script that calls them with any arguments gets 0 without a report.
ZIBBO_BUILTIN(F_Nothing) { Result_Real(result, 0); }

// ---- social challenges

ZIBBO_BUILTIN(F_OpenfeintSendChallenge) {
    if (CountIs(argc, 3)) OS_SendChallenge(Zibbo_Text(args, 0), Zibbo_Text(args, 1), Zibbo_Text(args, 2));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_OpenfeintSendInvite) {
    if (CountIs(argc, 1)) OS_SendInvite(Zibbo_Text(args, 0));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_OpenfeintSendSocial) {
    if (CountIs(argc, 3)) OS_SendSocial(Zibbo_Text(args, 0), Zibbo_Text(args, 1), Zibbo_Text(args, 2));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_OpenfeintSetUrl) {
    if (CountIs(argc, 1)) OS_SetSocialURL(Zibbo_Text(args, 0));
    Result_Real(result, 0);
}
// Can return two kinds of value: the real 0 after a wrong count, and a text otherwise. A null from
// the hook counts as no challenge text and becomes an empty string.
ZIBBO_BUILTIN(F_OpenfeintAcceptChallenge) {
    Result_Real(result, 0);
    if (!CountIs(argc, 0)) return;
    char* text = OS_AcceptChallenge();
    // The hook's text is a non-const char* and goes through Result_TakeText, while the literal
    // must use Result_Text. Do not merge the branches: a string literal is not a buffer that can
    // be handed over.
    if (text) Result_TakeText(result, text);
    else Result_Text(result, "");
}
ZIBBO_BUILTIN(F_OpenfeintSendResult) {
    if (CountIs(argc, 2)) OS_SendChallengeResult(Arg_Round(args, 0), Zibbo_Text(args, 1));
    Result_Real(result, 0);
}

// ---- advertising, badges, rating

ZIBBO_BUILTIN(F_ZibboEnableAds) {
    // All five arguments must be reals, yet just the first two are forwarded. The slot is the
    // constant 0, which lies in range, so SlotOk is not needed.
    if (CountIs(argc, 5) && AllReals(argc, args)) OS_AdsEnable(Zibbo_Number(args, 0), Zibbo_Number(args, 1), 0);
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AdsEnable) {
    // The order of the tests matters: the count proves that index 2 was given, the kinds prove
    // that it is a number, and only then is it read as a slot. Short-circuiting also means that
    // one bad call gives one report.
    if (CountIs(argc, 3) && AllReals(argc, args) && SlotOk(Zibbo_Number(args, 2))) {
        OS_AdsEnable(Zibbo_Number(args, 0), Zibbo_Number(args, 1), Zibbo_Number(args, 2));
    }
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AdsDisable) {
    // Uses the same order of tests as F_AdsEnable, with the slot as the sole argument.
    if (CountIs(argc, 1) && AllReals(argc, args) && SlotOk(Zibbo_Number(args, 0))) OS_AdsDisable(Zibbo_Number(args, 0));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AdsMove) {
    if (CountIs(argc, 3) && AllReals(argc, args) && SlotOk(Zibbo_Number(args, 2))) {
        OS_AdsMove(Zibbo_Number(args, 0), Zibbo_Number(args, 1), Zibbo_Number(args, 2));
    }
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AdsEvent) {
    if (CountIs(argc, 1)) OS_AdsEvent(Zibbo_Text(args, 0));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AdsEventPreload) {
    if (CountIs(argc, 1)) OS_AdsEventPreload(Zibbo_Text(args, 0));
    Result_Real(result, 0);
}
// Width picks the hook at compile time: true asks for the width and false for the height, so both
// built-ins share one set of checks.
template <bool Width>
ZIBBO_BUILTIN(F_AdsDisplaySize) {
    // Stays as the answer when a check fails; the last line overwrites it with the hook's size.
    Result_Real(result, 0);
    if (!CountIs(argc, 1) || !AllReals(argc, args) || !SlotOk(Zibbo_Number(args, 0))) return;
    int32_t slot = Zibbo_Number(args, 0);
    Result_Real(result, Width ? OS_AdsDisplayWidth(slot) : OS_AdsDisplayHeight(slot));
}
// The hook is a template argument, so each query becomes its own plain function that fits the
// registration table. Arguments are neither checked nor passed on, which is why names registered
// with one argument can share it with names that take none.
template <bool (*Hook)()>
ZIBBO_BUILTIN(F_AdsQuery) {
    Result_Real(result, Hook() ? 1 : 0);
}
ZIBBO_BUILTIN(F_AdsSetup) {
    // Forwards the first argument; any further ones are not read here.
    OS_AdsSetup(Zibbo_Text(args, 0));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_AdsSetRewardCallback) {
    OS_AdsSetRewardCallback(Zibbo_Number(args, 0));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_PlayhavenAddBadge) {
    // Five values are read with no count check, so a short call sends padded values to the hook.
    // The hook's bool becomes 1 or 0, since scripts receive reals.
    bool added = OS_AddNotificationBadge(Zibbo_Number(args, 0), Zibbo_Number(args, 1), Zibbo_Number(args, 2),
                                         Zibbo_Number(args, 3), Zibbo_Text(args, 4));
    Result_Real(result, added ? 1 : 0);
}
ZIBBO_BUILTIN(F_PlayhavenPositionBadge) {
    OS_PositionNotificationBadge(Zibbo_Number(args, 0), Zibbo_Number(args, 1), Zibbo_Number(args, 2),
                                 Zibbo_Number(args, 3));
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_ShopLeaveRating) {
    // Both tests are needed before the raw text fields are used: the count proves that four values
    // exist, and AllTexts that each of them holds a string.
    if (CountIs(argc, 4) && AllTexts(argc, args)) {
        OS_LeaveRating(args[0].text, args[1].text, args[2].text, args[3].text);
    }
    Result_Real(result, 0);
}

// ---- the social network

ZIBBO_BUILTIN(F_FacebookInit) { Result_Real(result, OS_FacebookInit()); }
// Zibbo_Number is evaluated only in the matching branch, so with a wrong count neither the
// argument nor the hook is touched.
ZIBBO_BUILTIN(F_FacebookLogin) { Result_Real(result, CountIs(argc, 1) ? OS_FacebookLogin(Zibbo_Number(args, 0)) : 0); }
// Has no count check; GiveHookText turns a null status into an empty string.
ZIBBO_BUILTIN(F_FacebookStatus) { GiveHookText(result, OS_FacebookStatus()); }
ZIBBO_BUILTIN(F_FacebookGraphRequest) {
    // A 0 from here can mean a wrong count or be the hook's own answer; the report is what tells
    // them apart.
    Result_Real(result, CountIs(argc, 4) ? OS_FacebookGraphRequest(Zibbo_Text(args, 0), Zibbo_Text(args, 1),
                                                                   Zibbo_Number(args, 2), Zibbo_Number(args, 3))
                                         : 0);
}
ZIBBO_BUILTIN(F_FacebookDialog) {
    Result_Real(result,
                CountIs(argc, 3) ? OS_FacebookDialog(Zibbo_Text(args, 0), Zibbo_Number(args, 1), Zibbo_Number(args, 2))
                                 : 0);
}
ZIBBO_BUILTIN(F_FacebookPostMessage) {
    Result_Real(result, 0);
    if (!CountIs(argc, 7)) return;
    // The size, the count test above and the loop bound must change together. The array lives on
    // the stack, so the hook may use it only during the call. All seven pointers are held at once,
    // so the texts from Zibbo_Text have to stay valid side by side.
    const char* texts[7];
    for (int i = 0; i < 7; i++) texts[i] = Zibbo_Text(args, i);
    Result_Real(result, OS_FacebookPostMessage(texts));
}
ZIBBO_BUILTIN(F_FacebookSendInvite) {
    Result_Real(result, CountIs(argc, 5) ? OS_FacebookSendInvite(Zibbo_Text(args, 0), Zibbo_Text(args, 1),
                                                                 Zibbo_Text(args, 2), Zibbo_Text(args, 3),
                                                                 Zibbo_Number(args, 4))
                                         : 0);
}
ZIBBO_BUILTIN(F_FacebookLogout) { Result_Real(result, CountIs(argc, 0) ? OS_FacebookLogout() : 0); }
// Takes the text hook as a template argument, as F_AdsQuery does with its bool hooks. A wrong
// count leaves the real 0, while a right one always gives a text, empty if the hook returned null.
template <const char* (*Hook)()>
ZIBBO_BUILTIN(F_FacebookText) {
    Result_Real(result, 0);
    if (CountIs(argc, 0)) GiveHookText(result, Hook());
}

// ---- analytics, settings, haptics and device stubs

ZIBBO_BUILTIN(F_AnalyticsEvent) {
    // Wrong arguments are ignored without a report. The result is an empty text in either case,
    // unlike the real 0 that most of the family gives.
    if (argc == 1 && args[0].kind == VALUE_STRING) OS_AnalyticsEvent(args[0].text);
    Result_Text(result, "");
}
// Takes an event name followed by string and number pairs. The arguments "win", "level", 3,
// "score", 70 give argc 5, so i takes 1 and 3 and two pairs are sent.
ZIBBO_BUILTIN(F_AnalyticsEventExt) {
    Result_Text(result, "");
    if (argc < 1 || args[0].kind != VALUE_STRING) return;
    std::vector<AnalyticsPair> pairs;
    // Testing i + 1 keeps the read of the pair's second half within argc. A lone last argument is
    // therefore left out without a message: with argc 4 the loop handles i = 1 and stops at i = 3.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (args[i].kind != VALUE_STRING || args[i + 1].kind != VALUE_REAL) {
            // One bad pair drops the whole event, including the good pairs gathered before it. The
            // problem goes to the log, not to a report.
            Error_Log("malformed analytics parameter must be string, number pair", false);
            return;
        }
        pairs.push_back({args[i].text, args[i + 1].real});
    }
    // With no complete pair the plain event hook is used, so a name on its own behaves as in
    // F_AnalyticsEvent. Otherwise the hook gets a pointer into the local vector, which is freed on
    // return, so it must be done with the pairs by then.
    if (pairs.empty()) OS_AnalyticsEvent(args[0].text);
    else OS_AnalyticsEventExt(args[0].text, static_cast<int32_t>(pairs.size()), pairs.data());
}
template <void (*Hook)(bool)>
ZIBBO_BUILTIN(F_SettingFlag) {
    // The threshold is strict: 0.5 counts as off and 0.51 as on. A wrong count or kind leaves the
    // setting as it was, without a report.
    if (argc == 1 && args[0].kind == VALUE_REAL) Hook(args[0].real > 0.5);
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_ImmersionPlayEffect) {
    // Extra arguments are ignored, and a missing one goes to the log instead of a report. Testing
    // argc keeps a padded 0 from being played as an effect.
    if (argc >= 1) OS_ImmersionPlayEffect(Arg_Round(args, 0));
    else Error_Log("Too few arguments to immersion_play()", false);
    Result_Real(result, 0);
}
// Answers with an empty text for the names whose scripts expect a string back, where F_Nothing
// would give a real.
ZIBBO_BUILTIN(F_EmptyText) { Result_Text(result, ""); }
ZIBBO_BUILTIN(F_GetPlatform) {
    // Called for its report alone; the answer is 0 with or without the right count.
    CountIs(argc, 0);
    Result_Real(result, 0);
}
ZIBBO_BUILTIN(F_GetDevice) { Result_Real(result, CountIs(argc, 0) ? OS_OSDevice() : 0); }
ZIBBO_BUILTIN(F_GetCpuDetails) { Result_Real(result, CountIs(argc, 0) ? OS_CPUDetails() : 0); }

// ---- live tiles

enum class TileArgs { Text, Real, TextAndReal, Images };

// Tiles have no effect here, so even a correct call ends in a debug line. The usage line is
// printed through "%s" so that a percent sign in it could not be taken as a format.
void TileLine(bool right, const char* wrong_line) {
    if (right) Console_Debug->Output("Windows Phone functionality not supported on this platform\n");
    else Console_Debug->Output("%s", wrong_line);
}

// Checks the arguments against one of four shapes and prints the matching debug line. Text and
// Real stop there, while TextAndReal and Images also show a report. It writes no result; the TILE
// macro does that afterwards.
template <TileArgs A>
void Tile(int argc, const ScriptValue* args, const char* wrong_line) {
    switch (A) {
        case TileArgs::Text: TileLine(argc == 1 && args[0].kind == VALUE_STRING, wrong_line); break;
        case TileArgs::Real: TileLine(argc == 1 && args[0].kind == VALUE_REAL, wrong_line); break;
        case TileArgs::TextAndReal: {
            bool count_ok = argc == 2;
            // Starts with count_ok so that the kinds are judged only when both arguments were
            // given.
            bool kinds_ok = count_ok && args[0].kind == VALUE_STRING && args[1].kind == VALUE_REAL;
            TileLine(kinds_ok, wrong_line);
            // The count goes first: a single argument is reported as a wrong count, not as a wrong
            // type, although kinds_ok is false as well.
            if (!count_ok) Error_ShowReport("Illegal argument count", false);
            else if (!kinds_ok) Error_ShowReport("Illegal argument type", false);
            break;
        }
        case TileArgs::Images: {
            // Accepts one to nine arguments and checks the kind of the first one alone; the others
            // are not looked at.
            bool ok = argc >= 1 && argc <= 9 && args[0].kind == VALUE_STRING;
            TileLine(ok, wrong_line);
            if (!ok) Error_ShowReport("Illegal argument count", false);
            break;
        }
    }
}

// Defines one complete built-in per use. The shape can be a template argument, but the usage line
// is passed at run time because C++ does not accept a string literal as a template argument.
#define TILE(function, kind, line)              \
    ZIBBO_BUILTIN(function) {                   \
        Tile<TileArgs::kind>(argc, args, line); \
        Result_Real(result, 0);                 \
    }
TILE(F_TileTitle, Text, "incorrect arguments to winphone_tile_title( title )\n")
TILE(F_TileCount, Real, "incorrect arguments to winphone_tile_count( count )\n")
TILE(F_TileBackTitle, Text, "incorrect arguments to winphone_tile_back_title( title )\n")
TILE(F_TileBackContent, Text, "incorrect arguments to winphone_tile_back_content( content )\n")
TILE(F_TileBackContentWide, Text, "incorrect arguments to winphone_tile_back_content_wide( content )\n")
TILE(F_TileFrontImage, Text, "incorrect arguments to winphone_tile_front_image( filename )\n")
TILE(F_TileFrontImageSmall, Text, "incorrect arguments to winphone_tile_front_image_small( filename )\n")
TILE(F_TileFrontImageWide, Text, "incorrect arguments to winphone_tile_front_image_wide( filename )\n")
TILE(F_TileBackImage, Text, "incorrect arguments to winphone_tile_back_image( filename )\n")
TILE(F_TileBackImageWide, Text, "incorrect arguments to winphone_tile_back_image_wide( filename )\n")
TILE(F_TileBackgroundColor, Real, "incorrect arguments to winphone_tile_background_color( color )\n")
TILE(F_TileIconImage, Text, "incorrect arguments to winphone_tile_icon_image( filename )\n")
TILE(F_TileSmallIconImage, Text, "incorrect arguments to winphone_tile_small_icon_image( filename )\n")
TILE(F_TileSmallBackgroundImage, Text,
     "incorrect arguments to winphone_tile_small_background_image( filename )\n")
TILE(F_TileWideContent, TextAndReal, "incorrect arguments to winphone_tile_wide_content( content, index )\n")
TILE(F_TileCycleImages, Images,
     "incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to filename9 )\n")
#undef TILE

// Every built-in of the family reads at most nine arguments; a call that
// gives fewer reads the missing ones as the real 0.
constexpr int PADDED_ARGUMENTS = 9;
// Wraps each function so that reads up to index 8 are valid. The handlers compare argc with exact
// counts, so the padding has to leave argc as the script gave it. A function that reads a fixed
// index above 8 needs a larger PADDED_ARGUMENTS. The count is -1 for the two entries that take a
// variable number.
#define R(name, function, count) {name, Builtin_Padded<function, PADDED_ARGUMENTS>, count}

// Many functions stand behind two or more names, such as F_AdsDisable or F_UrlOpenExt, so changing
// one changes each name that uses it. Keep the position of existing entries, as registration
// follows the array, and raise PLATFORM_BUILTIN_COUNT when adding one.
const BuiltinRegistration PLATFORM_BUILTINS[] = {
    R("Zibbo_AddVirtualKey", F_VirtualKeyAdd, 5),
    R("Zibbo_DeleteVirtualKey", F_VirtualKeyDelete, 1),
    R("Zibbo_ShowVirtualKey", F_VirtualKeyShow, 1),
    R("Zibbo_HideVirtualKey", F_VirtualKeyHide, 1),
    R("virtual_key_add", F_VirtualKeyAdd, 5),
    R("virtual_key_delete", F_VirtualKeyDelete, 1),
    R("virtual_key_show", F_VirtualKeyShow, 1),
    R("virtual_key_hide", F_VirtualKeyHide, 1),
    R("Zibbo_LoginAchievements", F_AchievementLogin, 0),
    R("Zibbo_LogoutAchievements", F_Count0Nothing, 0),
    R("Zibbo_PostAchievement", F_AchievementPost<PostKind::Post>, 2),
    R("Zibbo_PostScore", F_AchievementPost<PostKind::Score>, 2),
    R("Zibbo_AchievementsAvailable", F_AchievementAvailable, 0),
    R("achievement_available", F_AchievementAvailable, 0),
    R("achievement_post_score", F_AchievementPost<PostKind::Score>, 2),
    R("achievement_post", F_AchievementPost<PostKind::Post>, 2),
    R("achievement_increment", F_AchievementPost<PostKind::Increment>, 2),
    R("achievement_event", F_AchievementEvent, 1),
    R("achievement_login", F_AchievementLogin, 0),
    R("achievement_logout", F_Count0Nothing, 0),
    R("achievement_reset", F_Nothing, 0),
    R("achievement_show_achievements", F_Nothing, 0),
    R("achievement_show", F_AchievementShow, 2),
    R("achievement_show_leaderboards", F_Nothing, 0),
    R("achievement_load_friends", F_Nothing, 0),
    R("achievement_load_leaderboard", F_AchievementLoadLeaderboard, 4),
    R("achievement_get_pic", F_AchievementGetPic, 1),
    R("achievement_get_info", F_AchievementGetInfo, 1),
    R("achievement_load_progress", F_Nothing, 0),
    R("achievement_send_challenge", F_Nothing, 5),
    R("achievement_get_challenges", F_Nothing, 0),
    R("achievement_show_challenge_notifications", F_AchievementShowChallengeNotifications, 3),
    R("cloud_file_save", F_CloudFileSave, 2),
    R("cloud_string_save", F_CloudStringSave, 2),
    R("cloud_synchronise", F_CloudSynchronise, 0),
    R("Zibbo_OpenURL", F_UrlOpen, 1),
    R("Zibbo_OpenURL_ext", F_UrlOpenExt, 2),
    R("Zibbo_OpenURL_full", F_UrlOpenExt, 3),
    R("url_open", F_UrlOpen, 1),
    R("url_open_ext", F_UrlOpenExt, 2),
    R("url_open_full", F_UrlOpenExt, 3),
    R("url_get_domain", F_UrlGetDomain, 1),
    R("Zibbo_EnableAds", F_ZibboEnableAds, 5),
    R("Zibbo_DisableAds", F_AdsDisable, 0),
    R("Zibbo_LeaveRating", F_ShopLeaveRating, 4),
    R("ads_enable", F_AdsEnable, 3),
    R("ads_disable", F_AdsDisable, 1),
    R("ads_event", F_AdsEvent, 1),
    R("ads_event_preload", F_AdsEventPreload, 1),
    R("ads_get_display_width", F_AdsDisplaySize<true>, 1),
    R("ads_get_display_height", F_AdsDisplaySize<false>, 1),
    R("ads_move", F_AdsMove, 3),
    R("ads_interstitial_available", F_AdsQuery<OS_AdsInterstitialAvailable>, 0),
    R("ads_interstitial_display", F_AdsQuery<OS_AdsInterstitialDisplay>, 0),
    R("ads_engagement_available", F_AdsQuery<OS_AdsEngagementAvailable>, 1),
    R("ads_engagement_launch", F_Nothing, 1),
    R("ads_engagement_active", F_AdsQuery<OS_AdsEngagementActive>, 1),
    R("ads_setup", F_AdsSetup, 2),
    R("ads_set_reward_callback", F_AdsSetRewardCallback, 1),
    R("playhaven_add_notification_badge", F_PlayhavenAddBadge, 5),
    R("playhaven_hide_notification_badge", F_Nothing, 0),
    R("playhaven_update_notification_badge", F_Nothing, 0),
    R("playhaven_position_notification_badge", F_PlayhavenPositionBadge, 4),
    R("pocketchange_display_reward", F_Nothing, 0),
    R("pocketchange_display_shop", F_Nothing, 0),
    R("clickable_add", F_Nothing, 6),
    R("clickable_add_ext", F_Nothing, 8),
    R("clickable_change", F_Nothing, 4),
    R("clickable_change_ext", F_Nothing, 5),
    R("clickable_delete", F_Nothing, 1),
    R("clickable_exists", F_Nothing, 1),
    R("shop_leave_rating", F_ShopLeaveRating, 4),
    R("Zibbo_GetTimer", F_GetTimer, 0),
    R("Zibbo_GetPlatform", F_GetPlatform, 0),
    R("Zibbo_GetDevice", F_GetDevice, 0),
    R("Zibbo_GetCPUDetails", F_GetCpuDetails, 0),
    R("Zibbo_GetConfig", F_OsGetConfig, 0),
    R("Zibbo_GetSessionKey", F_Nothing, 0),
    R("get_timer", F_GetTimer, 0),
    R("os_get_config", F_OsGetConfig, 0),
    R("os_get_info", F_OsGetInfo, 0),
    R("os_get_language", F_OsGetLanguage, 0),
    R("display_get_dpi_x", F_DisplayGetDpiX, 0),
    R("display_get_dpi_y", F_DisplayGetDpiY, 0),
    R("display_set_gui_size", F_DisplaySetGuiSize, 2),
    R("display_get_gui_width", F_DisplayGetGuiWidth, 0),
    R("display_get_gui_height", F_DisplayGetGuiHeight, 0),
    R("code_is_compiled", F_CodeIsCompiled, 0),
    R("Zibbo_SelectPicture", F_DeviceNoPicture, 0),
    R("Zibbo_GetPictureSprite", F_DeviceNoPicture, 0),
    R("device_ios_get_imagename", F_DeviceNoPicture, 0),
    R("device_ios_get_image", F_DeviceNoPicture, 0),
    R("Zibbo_OF_StartDashboard", F_Count0Nothing, 0),
    R("Zibbo_OF_AddAchievement", F_AchievementMapAchievement, 2),
    R("Zibbo_OF_AddLeaderboard", F_AchievementMapLeaderboard, 3),
    R("Zibbo_OF_SendChallenge", F_OpenfeintSendChallenge, 3),
    R("Zibbo_OF_SendInvite", F_OpenfeintSendInvite, 1),
    R("Zibbo_OF_SendSocial", F_OpenfeintSendSocial, 3),
    R("Zibbo_OF_SetURL", F_OpenfeintSetUrl, 1),
    R("Zibbo_OF_AcceptChallenge", F_OpenfeintAcceptChallenge, 0),
    R("Zibbo_OF_IsOnline", F_AchievementLoginStatus, 0),
    R("Zibbo_OF_SendChallengeResult", F_OpenfeintSendResult, 2),
    R("openfeint_start", F_Count0Nothing, 0),
    R("achievement_map_achievement", F_AchievementMapAchievement, 2),
    R("achievement_map_leaderboard", F_AchievementMapLeaderboard, 3),
    R("openfeint_send_challenge", F_OpenfeintSendChallenge, 3),
    R("openfeint_send_invite", F_OpenfeintSendInvite, 1),
    R("openfeint_send_social", F_OpenfeintSendSocial, 3),
    R("openfeint_set_url", F_OpenfeintSetUrl, 1),
    R("openfeint_accept_challenge", F_OpenfeintAcceptChallenge, 0),
    R("achievement_login_status", F_AchievementLoginStatus, 0),
    R("openfeint_send_result", F_OpenfeintSendResult, 2),
    R("Zibbo_MouseCheckButton", F_DeviceMouseCheckButton, 2),
    R("Zibbo_MouseCheckButtonPressed", F_DeviceMouseCheckButtonPressed, 2),
    R("Zibbo_MouseCheckButtonReleased", F_DeviceMouseCheckButtonReleased, 2),
    R("Zibbo_MouseX", F_DeviceMouseX, 1),
    R("Zibbo_MouseY", F_DeviceMouseY, 1),
    R("Zibbo_MouseXRaw", F_DeviceMouseRawX, 1),
    R("Zibbo_MouseYRaw", F_DeviceMouseRawY, 1),
    R("Zibbo_GetTiltX", F_DeviceTiltX, 0),
    R("Zibbo_GetTiltY", F_DeviceTiltY, 0),
    R("Zibbo_GetTiltZ", F_DeviceTiltZ, 0),
    R("Zibbo_IsKeypadOpen", F_DeviceIsKeypadOpen, 0),
    R("device_mouse_check_button", F_DeviceMouseCheckButton, 2),
    R("device_mouse_check_button_pressed", F_DeviceMouseCheckButtonPressed, 2),
    R("device_mouse_check_button_released", F_DeviceMouseCheckButtonReleased, 2),
    R("device_mouse_x", F_DeviceMouseX, 1),
    R("device_mouse_y", F_DeviceMouseY, 1),
    R("device_mouse_raw_x", F_DeviceMouseRawX, 1),
    R("device_mouse_raw_y", F_DeviceMouseRawY, 1),
    R("device_get_tilt_x", F_DeviceTiltX, 0),
    R("device_get_tilt_y", F_DeviceTiltY, 0),
    R("device_get_tilt_z", F_DeviceTiltZ, 0),
    R("device_is_keypad_open", F_DeviceIsKeypadOpen, 0),
    R("iap_activate", F_IapActivate, 1),
    R("iap_status", F_IapStatus, 0),
    R("iap_acquire", F_IapNothing, 1),
    R("iap_consume", F_IapNothing, 1),
    R("iap_is_purchased", F_IapNothing, 1),
    R("iap_is_downloaded", F_IapNothing, 1),
    R("iap_files_purchased", F_IapFilesPurchased, 0),
    R("iap_restore_all", F_IapRestoreAll, 0),
    R("iap_event_queue", F_IapEventQueue, 0),
    R("iap_store_status", F_IapStoreStatus, 0),
    R("iap_product_status", F_IapProductStatus, 1),
    R("iap_product_details", F_IapNothing, 2),
    R("iap_product_files", F_IapNothing, 2),
    R("facebook_init", F_FacebookInit, 0),
    R("facebook_login", F_FacebookLogin, 1),
    R("facebook_status", F_FacebookStatus, 0),
    R("facebook_graph_request", F_FacebookGraphRequest, 4),
    R("facebook_dialog", F_FacebookDialog, 3),
    R("facebook_logout", F_FacebookLogout, 0),
    R("facebook_user_id", F_FacebookText<OS_FacebookUserId>, 0),
    R("facebook_accesstoken", F_FacebookText<OS_FacebookAccessToken>, 0),
    R("facebook_launch_offerwall", F_Nothing, 1),
    R("facebook_post_message", F_FacebookPostMessage, 7),
    R("facebook_send_invite", F_FacebookSendInvite, 5),
    R("Zibbo_OSPauseEvent", F_OsIsPaused, 0),
    R("os_is_paused", F_OsIsPaused, 0),
    R("window_has_focus", F_WindowHasFocus, 0),
    R("base64_encode", F_Base64Encode, 1),
    R("base64_decode", F_Base64Decode, 1),
    R("md5_string_unicode", F_Md5StringUnicode, 1),
    R("md5_string_utf8", F_Md5StringUtf8, 1),
    R("md5_file", F_Md5File, 1),
    R("sha1_string_unicode", F_Sha1StringUnicode, 1),
    R("sha1_string_utf8", F_Sha1StringUtf8, 1),
    R("sha1_file", F_Sha1File, 1),
    R("os_is_network_connected", F_OsIsNetworkConnected, 0),
    R("os_powersave_enable", F_SettingFlag<OS_PowerSaveEnable>, 1),
    R("os_lock_orientation", F_SettingFlag<OS_LockOrientation>, 1),
    R("analytics_event", F_AnalyticsEvent, 1),
    R("analytics_event_ext", F_AnalyticsEventExt, -1),
    R("winphone_tile_title", F_TileTitle, 1),
    R("winphone_tile_count", F_TileCount, 1),
    R("winphone_tile_back_title", F_TileBackTitle, 1),
    R("winphone_tile_back_content", F_TileBackContent, 1),
    R("winphone_tile_back_content_wide", F_TileBackContentWide, 1),
    R("winphone_tile_front_image", F_TileFrontImage, 1),
    R("winphone_tile_front_image_small", F_TileFrontImageSmall, 1),
    R("winphone_tile_front_image_wide", F_TileFrontImageWide, 1),
    R("winphone_tile_back_image", F_TileBackImage, 1),
    R("winphone_tile_back_image_wide", F_TileBackImageWide, 1),
    R("winphone_tile_background_color", F_TileBackgroundColor, 1),
    R("winphone_tile_icon_image", F_TileIconImage, 1),
    R("winphone_tile_small_icon_image", F_TileSmallIconImage, 1),
    R("winphone_tile_wide_content", F_TileWideContent, 2),
    R("winphone_tile_cycle_images", F_TileCycleImages, -1),
    R("winphone_tile_small_background_image", F_TileSmallBackgroundImage, 1),
    R("kelvorLogin", F_EmptyText, 2),
    R("kelvorSave", F_EmptyText, 2),
    R("kelvorLoad", F_EmptyText, 1),
    R("kelvorIsLoggedIn", F_EmptyText, 0),
    R("kelvorIsLoaded", F_EmptyText, 0),
    R("immersion_play_effect", F_ImmersionPlayEffect, 1),
    R("immersion_stop", F_Nothing, 0),
};
#undef R

// Ties the table to the count in the header at compile time. If the count were larger than the
// table, registration would read past its end; if smaller, the last names would be left out. It
// does not notice a changed order.
static_assert(sizeof PLATFORM_BUILTINS / sizeof PLATFORM_BUILTINS[0] == PLATFORM_BUILTIN_COUNT);

}  // namespace

// The flag is private to this unit, so this setter and the getter below are the way in for other
// code.
void Platform_SetAchievementsAvailable(bool available) { achievements_available = available; }
bool Platform_AchievementsAvailable() { return achievements_available; }

// The locks come first, so that the steps after them can rely on them. The clear precedes the
// cache load so that loaded entries are not wiped again. The built-ins are registered last, when
// the services they call have been set up.
void Platform_RegisterBuiltins() {
    Platform_CreateMutexes();
    Achievement_Clear();
    Achievement_LoadCache();
    OS_InitServices();
    Builtin_RegisterAll(PLATFORM_BUILTINS, PLATFORM_BUILTIN_COUNT);
}

// The pause event is updated after both ticks, so that whatever they change in this frame is
// already in place.
void Platform_FrameHook() {
    OS_Tick();
    Achievement_Tick();
    OS_UpdatePauseEvent();
}
