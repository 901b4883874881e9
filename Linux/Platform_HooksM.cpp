// The platform hooks on Linux: the kernel's version from uname, the user's
// language from LANG, the display's DPI from SDL, the network state from the
// interface list, and URLs through xdg-open. The service hooks do nothing.
#include <SDL2/SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "Files/Base/String_Main.h"
#include "Files/Function/Platform_Hooks.h"
#include "Files/Graphics/Graphics_Dialog.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Platform/MemoryManager.h"

// Passed to posix_spawnp so that the opener inherits this process's environment, such as its PATH
// and desktop session settings.
extern char** environ;

namespace {

// Reported by OS_GuiWidth and OS_GuiHeight as long as the back buffer has no positive size.
constexpr double GUI_WIDTH_BEFORE_DISPLAY = 640;
constexpr double GUI_HEIGHT_BEFORE_DISPLAY = 480;
constexpr float DEFAULT_DPI = 96.0f;

// Where the URL opener runs; tests replace it to see what would be opened.
UrlOpener url_opener = nullptr;

// Starts xdg-open with the URL as its one argument (no shell) and reaps it
// from a detached grandchild so no zombie is left behind.
bool SpawnDesktopOpener(const char* url) {
    // A writable array, since argv takes pointers to non-const char. The const_cast on the URL
    // serves the same end; the child works on its own copy of the arguments.
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns an error number directly, so anything
    // but 0 is a failure. With no shell involved, characters such as & or ; in the URL have no
    // special meaning.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "url_open: xdg-open could not be started\n");
        return false;
    }
    // xdg-open returns quickly once the handler is started; waiting for it
    // keeps the process table clean.
    int status = 0;
    // The exit status is not examined: true means that the program was started, not that a page
    // was opened.
    waitpid(pid, &status, 0);
    return true;
}

// Asks about display 0 only. The default of 96 is used when SDL video is not running, when the
// query fails, or when the axis reports 0 or less, so the result is always positive.
float DisplayDpi(bool horizontal) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return DEFAULT_DPI;
    float diagonal = 0, h = 0, v = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &h, &v) != 0) return DEFAULT_DPI;
    float dpi = horizontal ? h : v;
    return dpi > 0 ? dpi : DEFAULT_DPI;
}

}  // namespace

// Null brings back xdg-open.
void Platform_SetUrlOpener(UrlOpener opener) { url_opener = opener; }

// The dialog preparation runs before either opener. The result is 0 whether or not the URL could
// be opened.
double OS_OpenURL(const char* url) {
    GR_PrepareForDialog();
    if (url_opener) url_opener(url);
    else SpawnDesktopOpener(url);
    return 0;
}

double OS_OSVersion() {
    utsname name{};
    if (uname(&name) != 0) return -1;
    unsigned major = 0, minor = 0;
    // Only the first two numbers are read, packed as major * 65536 + minor: "5.15.0-91-generic"
    // gives 5 * 65536 + 15 = 327695. A release text that does not start with two numbers gives -1.
    if (std::sscanf(name.release, "%u.%u", &major, &minor) != 2) return -1;
    return static_cast<double>(major) * 65536.0 + static_cast<double>(minor);
}

// Read anew on each call, so a change of the back buffer's size shows at once.
double OS_GuiWidth() {
    return GR_Display.backBufferWidth > 0 ? GR_Display.backBufferWidth : GUI_WIDTH_BEFORE_DISPLAY;
}
double OS_GuiHeight() {
    return GR_Display.backBufferHeight > 0 ? GR_Display.backBufferHeight : GUI_HEIGHT_BEFORE_DISPLAY;
}

// getenv gives null when LANG is not set, and that null is passed straight on.
const char* OS_OSLanguage() { return Platform_LanguageForLocaleName(std::getenv("LANG")); }

float OS_DpiX() { return DisplayDpi(true); }
float OS_DpiY() { return DisplayDpi(false); }

bool OS_IsNetworkConnected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next) {
        // getifaddrs can list an interface without an address, so this check must come before the
        // family is read.
        if (!entry->ifa_addr) continue;
        int family = entry->ifa_addr->sa_family;
        unsigned flags = entry->ifa_flags;
        // Loopback is left out because it is normally up even on a machine with no network. An
        // interface that is enabled but has no link lacks IFF_RUNNING and does not count either. A
        // match shows a usable interface, not that the internet can be reached.
        connected = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    // The loop ends by its condition and never returns from inside, so the list is freed on every
    // path.
    freeifaddrs(list);
    return connected;
}

void OS_InitServices() { Platform_SetAchievementsAvailable(false); }
const char* OS_UserPrefix() { return "player"; }

// Gives an empty string in a new one-byte allocation on each call and keeps no pointer to it. A
// literal would not do for a caller that writes to the result or releases it.
char* OS_AcceptChallenge() {
    auto* text = static_cast<char*>(MEMORY_ALLOC(1));
    text[0] = 0;
    return text;
}

int32_t OS_EmptyStub() { return 0; }
void OS_EmptyStub2(bool, bool, bool, bool) {}
void OS_Tick() {}
void OS_RegisterConstants() {}
void OS_AchievementLogin() {}
int32_t OS_AchievementLoginStatus() { return 0; }
bool OS_SendAchievement(int32_t, const char*, int32_t) { return false; }
bool OS_SendScore(int32_t, const char*, float) { return false; }
void OS_PostAchievement(const char*, float*) {}
void OS_IncrementAchievement(const char*, float*) {}
void OS_PostScore(const char*, int32_t*) {}
void OS_AchievementShow(int32_t, const char*, int32_t) {}
void OS_AchievementEvent(const char*) {}
void OS_AchievementGetPic(const char*) {}
void OS_AchievementGetInfo(const char*) {}
void OS_LoadLeaderboard(const char*, int32_t, int32_t, int32_t) {}
void OS_ShowChallengeNotifications(int32_t, int32_t, int32_t) {}
void OS_MapAchievement(const char*, const char*) {}
void OS_MapLeaderboard(const char*, const char*, int32_t) {}
void OS_SendChallenge(const char*, const char*, const char*) {}
void OS_SendSocial(const char*, const char*, const char*) {}
void OS_SendInvite(const char*) {}
void OS_SetSocialURL(const char*) {}
void OS_SendChallengeResult(int32_t, const char*) {}
void OS_AdsSetup(const char*) {}
// The callback number is dropped, so no reward is ever reported.
void OS_AdsSetRewardCallback(int32_t) {}
double OS_AdsEnable(int32_t, int32_t, int32_t) { return 0; }
double OS_AdsDisable(int32_t) { return 0; }
void OS_AdsMove(int32_t, int32_t, int32_t) {}
void OS_AdsEvent(const char*) {}
void OS_AdsEventPreload(const char*) {}
int32_t OS_AdsDisplayWidth(int32_t) { return 0; }
int32_t OS_AdsDisplayHeight(int32_t) { return 0; }
bool OS_AdsInterstitialAvailable() { return false; }
bool OS_AdsInterstitialDisplay() { return false; }
bool OS_AdsEngagementAvailable() { return false; }
bool OS_AdsEngagementActive() { return false; }
bool OS_AddNotificationBadge(int32_t, int32_t, int32_t, int32_t, const char*) { return false; }
void OS_PositionNotificationBadge(int32_t, int32_t, int32_t, int32_t) {}
double OS_LeaveRating(const char*, const char*, const char*, const char*) { return 0; }
int32_t OS_OSDevice() { return -1; }
int32_t OS_CPUDetails() { return 0; }
int32_t OS_OSInfo() { return -1; }
int32_t OS_FacebookInit() { return 0; }
int32_t OS_FacebookLogout() { return 0; }
int32_t OS_FacebookLogin(int32_t) { return 0; }
int32_t OS_FacebookGraphRequest(const char*, const char*, int32_t, int32_t) { return 0; }
int32_t OS_FacebookDialog(const char*, int32_t, int32_t) { return 0; }
int32_t OS_FacebookPostMessage(const char* const*) { return 0; }
int32_t OS_FacebookSendInvite(const char*, const char*, const char*, const char*, int32_t) { return 0; }
// These return empty literals and not null, so callers can read them without a check; they must
// not be freed.
const char* OS_FacebookUserId() { return ""; }
const char* OS_FacebookAccessToken() { return ""; }
const char* OS_FacebookStatus() { return "IDLE"; }
void OS_PowerSaveEnable(bool) {}
void OS_LockOrientation(bool) {}
void OS_AnalyticsEvent(const char*) {}
void OS_AnalyticsEventExt(const char*, int32_t, const AnalyticsPair*) {}
void OS_ImmersionPlayEffect(int32_t) {}
// Neither cloud call runs or stores its completion, so code that waits for one will not hear back.
void OS_CloudSave(const char*, const char*, CloudCompletion) {}
void OS_CloudSynchronise(CloudCompletion) {}
