// The store client as the glue sees it: one small interface of our own.
//
// The glue never talks to the store's client library directly. It asks a
// StoreService, which the loader makes: the platform's side
// (Linux/Steam_ClientM.cpp) loads the client library and answers through
// its exports; a test installs a service of its own that answers with
// scripted results. Every method has a neutral answer here (false, 0, no
// text, no call), which is also what an interface the client does not give
// answers.
//
// Asynchronous answers: an operation that the store finishes later returns
// a call handle (0 when no call was made). Inside RunCallbacks the service
// hands every finished call and every notification to the StoreEvents it is
// given, on the main thread; the glue matches results to the handlers it
// bound to their call handles.
#pragma once

#include <cstdint>
#include <string>

using StoreCall = uint64_t;
using StoreLeaderboard = uint64_t;
using StoreEntries = uint64_t;

// The client's interfaces; an absent one answers neutrally.
enum class StoreInterface { Client, Friends, RemoteStorage, Screenshots, User, UserStats, Utils };

// One downloaded leaderboard entry, as the glue keeps it.
struct StoreLeaderboardEntry {
    uint64_t user;
    int32_t globalRank;
    int32_t score;
    int32_t detailCount;
    uint64_t content;
};

// Result codes the glue looks at.
constexpr int32_t STORE_RESULT_OK = 1;
constexpr int32_t STORE_RESULT_INVALID_PARAM = 8;  // stored statistics: some failed to validate

// What the service delivers inside RunCallbacks.
class StoreEvents {
public:
    virtual ~StoreEvents() = default;
    // Notifications.
    virtual void OverlayActivated(bool active) = 0;
    virtual void ScreenshotRequested() = 0;
    virtual void UserStatsReceived(uint64_t game, int32_t result) = 0;
    virtual void UserStatsStored(uint64_t game, int32_t result) = 0;
    virtual void AchievementStored(uint64_t game) = 0;
    // Results of calls.
    virtual void LeaderboardFound(StoreCall call, StoreLeaderboard board, bool found, bool io_failure) = 0;
    virtual void ScoreUploaded(StoreCall call, bool success, StoreLeaderboard board, int32_t score,
                               bool io_failure) = 0;
    virtual void ScoresDownloaded(StoreCall call, StoreLeaderboard board, StoreEntries entries, int32_t count,
                                  bool io_failure) = 0;
    virtual void FileShared(StoreCall call, int32_t result, bool io_failure) = 0;
    virtual void WorkshopPublished(StoreCall call, int32_t result, bool io_failure) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    virtual bool Has(StoreInterface) { return false; }

    // The client connection. Init leaves a failure text on false.
    virtual bool Init(std::string* failure) {
        *failure = "the store client did not start";
        return false;
    }
    virtual void RunCallbacks(StoreEvents&) {}
    virtual void Shutdown() {}
    // The client's warnings go to this hook (severity, text).
    virtual void SetWarningHook(void (*)(int32_t, const char*)) {}

    // Friends.
    virtual const char* PersonaName() { return nullptr; }
    virtual const char* FriendPersonaName(uint64_t) { return nullptr; }
    virtual void ActivateGameOverlay(const char*) {}

    // Utils.
    virtual bool IsOverlayEnabled() { return false; }
    virtual uint32_t AppId() { return 0; }

    // User.
    virtual bool LoggedOn() { return false; }
    virtual uint64_t SteamId() { return 0; }

    // Screenshots.
    virtual void HookScreenshots(bool) {}
    virtual uint32_t AddScreenshotToLibrary(const char*, const char*, int32_t, int32_t) { return 0; }

    // Remote storage.
    virtual bool IsCloudEnabledForApp() { return false; }
    virtual bool IsCloudEnabledForAccount() { return false; }
    virtual bool FilePersisted(const char*) { return false; }
    virtual bool GetQuota(int32_t* total, int32_t* available) {
        *total = *available = 0;
        return false;
    }
    virtual bool FileForget(const char*) { return false; }
    virtual bool FileWrite(const char*, const void*, int32_t) { return false; }
    virtual bool SetSyncPlatforms(const char*, uint32_t) { return false; }
    virtual bool FileExists(const char*) { return false; }
    virtual int32_t GetFileSize(const char*) { return 0; }
    virtual int32_t FileRead(const char*, void*, int32_t) { return 0; }
    virtual bool FileDelete(const char*) { return false; }
    virtual StoreCall FileShare(const char*) { return 0; }
    virtual StoreCall PublishWorkshopFile(const char* /*file*/, const char* /*preview*/, uint32_t /*app*/,
                                          const char* /*title*/, const char* /*description*/, int32_t /*visibility*/,
                                          int32_t /*file_type*/) {
        return 0;
    }

    // User statistics, achievements and leaderboards.
    virtual bool RequestCurrentStats() { return false; }
    virtual bool SetAchievement(const char*) { return false; }
    virtual bool GetAchievement(const char*, bool* achieved) {
        *achieved = false;
        return false;
    }
    virtual bool ClearAchievement(const char*) { return false; }
    virtual bool SetStatInt(const char*, int32_t) { return false; }
    virtual bool SetStatFloat(const char*, float) { return false; }
    virtual bool UpdateAvgRateStat(const char*, float, double) { return false; }
    virtual bool GetStatInt(const char*, int32_t* value) {
        *value = 0;
        return false;
    }
    virtual bool GetStatFloat(const char*, float* value) {
        *value = 0;
        return false;
    }
    virtual bool ResetAllStats(bool /*achievements_too*/) { return false; }
    virtual bool StoreStats() { return false; }
    virtual StoreCall FindLeaderboard(const char*) { return 0; }
    virtual StoreCall FindOrCreateLeaderboard(const char*, int32_t /*sort*/, int32_t /*display*/) { return 0; }
    virtual const char* LeaderboardName(StoreLeaderboard) { return nullptr; }
    // method 1 keeps the user's best score.
    virtual StoreCall UploadLeaderboardScore(StoreLeaderboard, int32_t /*method*/, int32_t /*score*/) { return 0; }
    virtual StoreCall DownloadLeaderboardEntries(StoreLeaderboard, int32_t /*kind*/, int32_t /*start*/,
                                                 int32_t /*end*/) {
        return 0;
    }
    virtual bool GetDownloadedLeaderboardEntry(StoreEntries, int32_t /*index*/, StoreLeaderboardEntry*) {
        return false;
    }
};

// The loader: makes the service, or answers null with the failure text
// ("Error loading steam_api.dll", "Failed to find steam api functions")
// after printing its own lines. The platform's loader is the default; a
// test installs one that hands out its own service (null restores it).
// SteamLoaderM_Load is the platform's (Linux/Steam_ClientM.cpp).
using StoreLoader = StoreService* (*)(const char** failure);
void Steam_SetLoader(StoreLoader loader);
StoreService* SteamLoaderM_Load(const char** failure);
// Where the platform's loader looks for the client library (the program's
// own directory unless a test says otherwise; null restores it).
void SteamLoader_SetLibraryPath(const char* path);
