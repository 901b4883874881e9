/*
 * Runs the link to the store from start to shutdown and owns the one StoreService that the glue
 * reaches through Steam_Service(). Steam_Init finds the application id, writes it to a file, loads
 * the service, connects it and only then makes the glue objects, which need a live service.
 * Steam_Update then lets the service deliver its events through glue_events, which forwards them
 * to the glue functions. Steam_Shutdown undoes the start, glue objects first and the service last.
 */
#include "Files/Steam/Steam_Main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Runner/Runner_Container.h"
#include "Files/Steam/Steam_Glue.h"

namespace {

bool initialised = false;
// Set only by a failed start and cleared only by Steam_ResetForTests, so it blocks another attempt
// while initialised is false.
bool init_attempted = false;
// Borrowed text: it points either at what the loader supplied or into start_failure, which is why
// that string lives at file level.
const char* failure_text = nullptr;
std::string start_failure;  // the text a failed client start leaves
StoreService* service = nullptr;
StoreLoader loader = nullptr;

// A flag of its own, because 0 is a meaningful test id: it means no store.
bool app_id_override = false;
int32_t app_id_for_tests = 0;
std::string app_id_directory;

constexpr int APP_ID_PATH_CAPACITY = 1024;

// Every notification and call result goes to the glue object it belongs to.
class GlueEvents : public StoreEvents {
public:
    void OverlayActivated(bool active) override { Steam_OnOverlayActivated(active); }
    void ScreenshotRequested() override { Steam_OnScreenshotRequested(); }
    void UserStatsReceived(uint64_t game, int32_t result) override { Steam_OnUserStatsReceived(game, result); }
    void UserStatsStored(uint64_t game, int32_t result) override { Steam_OnUserStatsStored(game, result); }
    void AchievementStored(uint64_t game) override { Steam_OnAchievementStored(game); }
    void LeaderboardFound(StoreCall call, StoreLeaderboard board, bool found, bool io_failure) override {
        Leaderboard_OnFound(call, board, found, io_failure);
    }
    void ScoreUploaded(StoreCall call, bool success, StoreLeaderboard board, int32_t score, bool io_failure) override {
        Leaderboard_OnUploaded(call, success, board, score, io_failure);
    }
    void ScoresDownloaded(StoreCall call, StoreLeaderboard board, StoreEntries entries, int32_t count,
                          bool io_failure) override {
        Leaderboard_OnScoresDownloaded(call, board, entries, count, io_failure);
    }
    void FileShared(StoreCall call, int32_t result, bool io_failure) override {
        Steam_OnFileShareResult(call, result, io_failure);
    }
    void WorkshopPublished(StoreCall call, int32_t result, bool io_failure) override {
        Steam_OnPublishResult(call, result, io_failure);
    }
};
// Holds no state, so the same object serves each RunCallbacks call.
GlueEvents glue_events;

int32_t AppId() {
    if (app_id_override) return app_id_for_tests;
    return static_cast<int32_t>(Game_Header.steamAppId);
}

std::string ProgramDirectory() {
    if (!app_id_directory.empty()) return app_id_directory;
    std::string program = OS_ModuleFileName();
    // "/opt/game/runner" gives "/opt/game"; a name without a slash gives ".", the current
    // directory.
    size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

// The client library reads the application id from this file beside the
// program: the id in decimal, no line end.
void WriteAppIdFile(int32_t app_id) {
    char path[APP_ID_PATH_CAPACITY];
    // snprintf returns the length the whole path needs, not what it stored, so 1024 or more means
    // the path was cut; 1023 characters is the longest that fits with its terminator.
    int length = std::snprintf(path, sizeof path, "%s/steam_appid.txt", ProgramDirectory().c_str());
    Console_Debug->Output("steamfile:%s\n", path);
    // A path cut to the buffer would name some other file: not opened.
    bool fits = length >= 0 && length < APP_ID_PATH_CAPACITY;
    FILE* file = fits ? std::fopen(path, "wb") : nullptr;
    // Covers both a path that was too long and a failed open. Neither stops the start: Steam_Init
    // carries on without the file.
    if (!file) {
        Console_Debug->Output("Failed to open %s\n", path);
        return;
    }
    std::fprintf(file, "%d", app_id);
    std::fclose(file);
}

// On false the service may still be loaded, when Init was what failed; Steam_Init unloads it in
// either case.
bool StartClient() {
    if (!SteamLoader_Load()) return false;
    // Emptied first so that the check after Init sees only text left by this attempt.
    start_failure.clear();
    if (!service->Init(&start_failure)) {
        if (start_failure.empty()) start_failure = "the store client did not start";
        failure_text = start_failure.c_str();
        return false;
    }
    service->SetWarningHook(Steam_WarningHook);
    Steam_InitUserStats();
    Steam_InitRemoteStorage();
    Steam_InitScreenshots();
    Steam_InitOverlay();
    return true;
}

}  // namespace

void Steam_Init() {
    if (initialised || init_attempted) {
        Console_Debug->Output("Steam already initialised\n");
        return;
    }
    int32_t app_id = AppId();
    // Leaves init_attempted unset: having no store is not a failed start, and a later call simply
    // checks the id again.
    if (app_id == 0) return;
    // Must come before StartClient, because the client library reads the file. A negative id still
    // starts the client but writes no file.
    if (app_id > 0) WriteAppIdFile(app_id);
    Console_Debug->Output("Steam_Init\n");
    failure_text = nullptr;
    if (StartClient()) {
        initialised = true;
        return;
    }
    init_attempted = true;
    if (failure_text) Console_Debug->Output("SteamInit failed: %s\n", failure_text);
    SteamLoader_Unload();
}

void Steam_Update() {
    if (!initialised) return;
    // Events are delivered before the deferred store, so the statistics handlers have already run
    // when Steam_StoreStatsIfDirty decides.
    service->RunCallbacks(glue_events);
    Steam_StoreStatsIfDirty();
}

void Steam_Shutdown() {
    if (!initialised) return;
    Console_Debug->Output("Steam_Shutdown\n");
    // The glue objects go while the service is still connected; service->Shutdown() follows, and
    // the unload that deletes the service comes last, as Shutdown is called on it.
    Steam_ShutdownUserStats();
    Steam_ShutdownRemoteStorage();
    Steam_ShutdownScreenshots();
    Steam_ShutdownOverlay();
    service->Shutdown();
    initialised = false;
    SteamLoader_Unload();
}

bool Steam_IsInitialised() { return initialised; }

void Steam_WarningHook(int32_t, const char* text) {
    // Passed as an argument and not as the format, so a percent sign in the text prints as it is.
    if (text) Console_Debug->Output("%s", text);
}

const char* Steam_FailureText() { return failure_text; }
StoreService* Steam_Service() { return service; }

bool SteamLoader_Load() {
    // An installed loader wins over the platform's. On failure the loader writes its reason
    // straight into failure_text.
    StoreLoader load = loader ? loader : SteamLoaderM_Load;
    service = load(&failure_text);
    return service != nullptr;
}

void SteamLoader_Unload() {
    // Deleting null does nothing, so this also serves a start whose loader returned no service.
    delete service;
    service = nullptr;
}

void Steam_SetLoader(StoreLoader load) { loader = load; }

void Steam_SetAppIdForTests(int32_t app_id) {
    app_id_override = true;
    app_id_for_tests = app_id;
}
void Steam_SetAppIdDirectory(const char* directory) {
    // The path adds its own slash, so trailing ones are cut: "/tmp/x//" becomes "/tmp/x". A lone
    // "/" is kept, because an empty string selects the program's own directory.
    app_id_directory = directory ? directory : "";
    while (app_id_directory.size() > 1 && app_id_directory.back() == '/') app_id_directory.pop_back();
}

// The loader and the id directory stay as they were set; only the link, the failure state and the
// id override are reset.
void Steam_ResetForTests() {
    Steam_Shutdown();
    init_attempted = false;
    failure_text = nullptr;
    app_id_override = false;
    app_id_for_tests = 0;
}
