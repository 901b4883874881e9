// The overlay, the user and screenshots: the overlay's activation callback,
// opening the overlay on one of its six dialogs, the user's name, log-on
// and id, and the screenshot hook with its request flag.
#include <cstdint>

#include "Files/Base/Console_Class.h"
#include "Files/IO/LoadSave.h"
#include "Files/Steam/Steam_Glue.h"
#include "Files/Steam/Steam_Main.h"

namespace {

struct OverlayCallbacks {
    bool overlayActive = false;
};
struct ScreenshotCallbacks {
    bool screenshotRequested = false;
};
OverlayCallbacks* overlay = nullptr;
ScreenshotCallbacks* screenshots = nullptr;

const char* const OVERLAY_DIALOGS[] = {"Friends",  "Community",         "Players",
                                       "Settings", "OfficialGameGroup", "Achievements"};
constexpr uint32_t OVERLAY_DIALOG_COUNT = 6;

// Looks the service up again on each call, since SteamLoader_Unload deletes it. A link that is off
// and an interface the client lacks both come back as null, so callers need only one test.
StoreService* With(StoreInterface which) {
    StoreService* service = Steam_Service();
    return service && service->Has(which) ? service : nullptr;
}

}  // namespace

void Steam_InitOverlay() { overlay = new OverlayCallbacks(); }

void Steam_InitScreenshots() {
    screenshots = new ScreenshotCallbacks();
    // Steam_Service() already answers here, although Steam_IsInitialised() stays false until the
    // whole start is done. With the hook on, the game handles the screenshot key itself and learns
    // of it through ScreenshotRequested.
    if (StoreService* service = With(StoreInterface::Screenshots)) service->HookScreenshots(true);
}

void Steam_ShutdownScreenshots() {
    delete screenshots;
    // Null is what the callback and the query test for, so either may still be called after
    // shutdown.
    screenshots = nullptr;
}

void Steam_ShutdownOverlay() {
    delete overlay;
    overlay = nullptr;
}

// Reached from RunCallbacks. The flag keeps the last state reported and is false until a first
// notification arrives.
void Steam_OnOverlayActivated(bool active) {
    if (!overlay) return;
    overlay->overlayActive = active;
    Console_Debug->Output(active ? "Steam overlay now active\n" : "Steam overlay now inactive\n");
}

void Steam_OnScreenshotRequested() {
    if (screenshots) screenshots->screenshotRequested = true;
}

double Steam_ActivateOverlay(int32_t dialog) {
    StoreService* friends = With(StoreInterface::Friends);
    // The cast folds both bounds into one test: -1 becomes 4294967295 and fails just as 6 does,
    // while 0 to 5 pass.
    if (!friends || static_cast<uint32_t>(dialog) >= OVERLAY_DIALOG_COUNT) return 0;
    friends->ActivateGameOverlay(OVERLAY_DIALOGS[dialog]);
    return 1;
}

const char* Steam_GetPersonaName() {
    StoreService* friends = With(StoreInterface::Friends);
    if (!friends) return "Unknown";
    return friends->PersonaName();
}

double Steam_IsOverlayEnabled() {
    StoreService* utils = With(StoreInterface::Utils);
    return utils && utils->IsOverlayEnabled() ? 1 : 0;
}

double Steam_IsOverlayActivated() { return overlay && overlay->overlayActive ? 1 : 0; }

// Reading takes the request: the flag is cleared as 1 is returned, so several requests between two
// polls count as one.
double Steam_IsScreenshotRequested() {
    if (!screenshots || !screenshots->screenshotRequested) return 0;
    screenshots->screenshotRequested = false;
    return 1;
}

double Steam_SendScreenshot(const char* file, int32_t width, int32_t height) {
    char path[LOADSAVE_PATH_CAPACITY];
    // A save file hides a bundle file of the same name. The answers differ by cause: -1 when
    // neither exists, 0 without the screenshots interface, otherwise what the service returns for
    // the added picture.
    if (LoadSave_SaveFileExists(file)) {
        LoadSave_SavePath(path, sizeof path, file);
    } else if (LoadSave_BundleFileExists(file)) {
        LoadSave_BundlePath(path, sizeof path, file);
    } else {
        Console_Debug->Output("steam_send_screenshot: failed to find file %s\n", file);
        return -1;
    }
    StoreService* shots = With(StoreInterface::Screenshots);
    if (!shots) return 0;
    return static_cast<double>(shots->AddScreenshotToLibrary(path, nullptr, width, height));
}

double Steam_IsUserLoggedOn() {
    StoreService* user = With(StoreInterface::User);
    return user && user->LoggedOn() ? 1 : 0;
}

double Steam_GetUserSteamID() {
    StoreService* user = With(StoreInterface::User);
    return user ? static_cast<double>(user->SteamId()) : 0;
}
