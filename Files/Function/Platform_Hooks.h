// The platform hooks: the only way the platform-service built-ins reach the
// operating system and online services. This platform answers the few that
// mean something here (URLs, the system's version and language, the display,
// the network); the store, advertising, social and achievement hooks do
// nothing or give a fixed answer, because none of those services exists.
#pragma once

#include <cstdint>

class HTTP_REQ_CONTEXT;
using CloudCompletion = int32_t (*)(HTTP_REQ_CONTEXT* request, void* argument, int32_t* map_index);

// ---- hooks that do real work

// Opens a URL with the desktop's handler; the window leaves full screen
// first. The URL goes to the handler as one argument, never through a shell.
double OS_OpenURL(const char* url);
// major * 65536 + minor of the running kernel; -1 when unknown.
double OS_OSVersion();
// The display's back-buffer size (640 x 480 before the display is made).
double OS_GuiWidth();
double OS_GuiHeight();
// The user's language code ("en", "de", ...), "--" when unknown.
const char* OS_OSLanguage();
// The display's dots per inch; 96 when the display cannot say.
float OS_DpiX();
float OS_DpiY();
// True when a network interface other than the loopback is up with an address.
bool OS_IsNetworkConnected();
void OS_InitServices();
const char* OS_UserPrefix();
// A new tracked text with no characters; the caller takes it over.
char* OS_AcceptChallenge();

// ---- hooks without a service on this platform

int32_t OS_EmptyStub();
void OS_EmptyStub2(bool landscape, bool portrait, bool landscape_flipped, bool portrait_flipped);
void OS_Tick();
void OS_RegisterConstants();
void OS_AchievementLogin();
int32_t OS_AchievementLoginStatus();
bool OS_SendAchievement(int32_t kind, const char* name, int32_t value);
bool OS_SendScore(int32_t kind, const char* name, float value);
void OS_PostAchievement(const char* name, float* value);
void OS_IncrementAchievement(const char* name, float* value);
void OS_PostScore(const char* name, int32_t* score);
void OS_AchievementShow(int32_t kind, const char* text, int32_t value);
void OS_AchievementEvent(const char* text);
void OS_AchievementGetPic(const char* text);
void OS_AchievementGetInfo(const char* text);
void OS_LoadLeaderboard(const char* text, int32_t a, int32_t b, int32_t c);
void OS_ShowChallengeNotifications(int32_t a, int32_t b, int32_t c);
void OS_MapAchievement(const char* a, const char* b);
void OS_MapLeaderboard(const char* a, const char* b, int32_t kind);
void OS_SendChallenge(const char* a, const char* b, const char* c);
void OS_SendSocial(const char* a, const char* b, const char* c);
void OS_SendInvite(const char* text);
void OS_SetSocialURL(const char* text);
void OS_SendChallengeResult(int32_t result, const char* text);
void OS_AdsSetup(const char* text);
void OS_AdsSetRewardCallback(int32_t script);
double OS_AdsEnable(int32_t x, int32_t y, int32_t slot);
double OS_AdsDisable(int32_t slot);
void OS_AdsMove(int32_t x, int32_t y, int32_t slot);
void OS_AdsEvent(const char* text);
void OS_AdsEventPreload(const char* text);
int32_t OS_AdsDisplayWidth(int32_t slot);
int32_t OS_AdsDisplayHeight(int32_t slot);
bool OS_AdsInterstitialAvailable();
bool OS_AdsInterstitialDisplay();
bool OS_AdsEngagementAvailable();
bool OS_AdsEngagementActive();
bool OS_AddNotificationBadge(int32_t a, int32_t b, int32_t c, int32_t d, const char* text);
void OS_PositionNotificationBadge(int32_t a, int32_t b, int32_t c, int32_t d);
double OS_LeaveRating(const char* a, const char* b, const char* c, const char* d);
int32_t OS_OSDevice();
int32_t OS_CPUDetails();
int32_t OS_OSInfo();
int32_t OS_FacebookInit();
int32_t OS_FacebookLogout();
int32_t OS_FacebookLogin(int32_t permissions);
int32_t OS_FacebookGraphRequest(const char* a, const char* b, int32_t c, int32_t d);
int32_t OS_FacebookDialog(const char* a, int32_t b, int32_t c);
int32_t OS_FacebookPostMessage(const char* const texts[7]);
int32_t OS_FacebookSendInvite(const char* a, const char* b, const char* c, const char* d, int32_t e);
const char* OS_FacebookUserId();
const char* OS_FacebookAccessToken();
const char* OS_FacebookStatus();
void OS_PowerSaveEnable(bool enable);
void OS_LockOrientation(bool lock);
void OS_AnalyticsEvent(const char* text);
struct AnalyticsPair {
    const char* key;
    double value;
};
void OS_AnalyticsEventExt(const char* text, int32_t count, const AnalyticsPair* pairs);
void OS_ImmersionPlayEffect(int32_t effect);
void OS_CloudSave(const char* data, const char* description, CloudCompletion completion);
void OS_CloudSynchronise(CloudCompletion completion);

// ---- the language table, searched by the hook

// The code of the first row of the 120-row table whose Windows primary
// language identifier is `locale & 1023`; "--" when none is.
const char* Platform_LanguageForLocale(uint32_t locale);
// The code for a POSIX locale name such as "de_DE.UTF-8": its language part,
// lower-cased, when a row of the table carries it; "--" otherwise ("C",
// "POSIX", empty or null included).
const char* Platform_LanguageForLocaleName(const char* name);
// The table itself (tests walk it).
struct LanguageRow {
    uint32_t primary;
    const char* code;
};
constexpr int PLATFORM_LANGUAGE_ROWS = 120;
extern const LanguageRow Platform_Languages[PLATFORM_LANGUAGE_ROWS];

// ---- the URL check of url_open

// True for a URL that may be handed to the desktop: not beginning with
// "file:/" in any case, not beginning with "-" (it would read as an option)
// and not empty.
bool Platform_UrlAllowed(const char* url);

// ---- seams of this platform

// Replaces what opening a URL runs (null: xdg-open); tests record instead.
using UrlOpener = void (*)(const char* url);
void Platform_SetUrlOpener(UrlOpener opener);

// The achievement service's available flag (the achievement queue reads it).
void Platform_SetAchievementsAvailable(bool available);
bool Platform_AchievementsAvailable();
