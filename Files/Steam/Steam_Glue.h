#pragma once
// The routines of the store glue that the built-ins call, and the glue
// objects that the start-up makes and the shutdown frees. Every routine
// here runs only while the link is up (the built-ins ask first).
#include <cstdint>

#include "Files/Steam/Steam_Service.h"

// ---- overlay, user and screenshots
void Steam_InitScreenshots();
void Steam_InitOverlay();
void Steam_ShutdownScreenshots();
void Steam_ShutdownOverlay();
void Steam_OnOverlayActivated(bool active);
void Steam_OnScreenshotRequested();

double Steam_ActivateOverlay(int32_t dialog);
const char* Steam_GetPersonaName();
double Steam_IsOverlayEnabled();
double Steam_IsOverlayActivated();
double Steam_IsScreenshotRequested();
double Steam_SendScreenshot(const char* file, int32_t width, int32_t height);
double Steam_IsUserLoggedOn();
double Steam_GetUserSteamID();

// ---- cloud files and the workshop
void Steam_InitRemoteStorage();
void Steam_ShutdownRemoteStorage();
void Steam_OnFileShareResult(StoreCall call, int32_t result, bool io_failure);
void Steam_OnPublishResult(StoreCall call, int32_t result, bool io_failure);

double Steam_IsCloudEnabledForApp();
double Steam_IsCloudEnabledForAccount();
double Steam_FilePersisted(const char* name);
double Steam_GetQuotaTotal();
double Steam_GetQuotaFree();
double Steam_FileWrite(const char* name, const char* data, int32_t size);
double Steam_FileWriteFile(const char* name, const char* local_name);
// A new tracked zero-terminated block with the file's bytes, or null.
char* Steam_FileRead(const char* name);
double Steam_FileDelete(const char* name);
double Steam_FileExists(const char* name);
double Steam_FileSize(const char* name);
double Steam_FileShare(const char* name);
double Steam_PublishWorkshopFile(const char* file, const char* preview, const char* title, const char* description);

// ---- statistics, achievements and leaderboards
void Steam_InitUserStats();
void Steam_ShutdownUserStats();
void Steam_StoreStatsIfDirty();
void Steam_OnUserStatsReceived(uint64_t game, int32_t result);
void Steam_OnUserStatsStored(uint64_t game, int32_t result);
void Steam_OnAchievementStored(uint64_t game);
void Leaderboard_OnFound(StoreCall call, StoreLeaderboard board, bool found, bool io_failure);
void Leaderboard_OnUploaded(StoreCall call, bool success, StoreLeaderboard board, int32_t score, bool io_failure);
void Leaderboard_OnScoresDownloaded(StoreCall call, StoreLeaderboard board, StoreEntries entries, int32_t count,
                                    bool io_failure);

double Steam_SetAchievement(const char* name);
double Steam_GetAchievement(const char* name);
double Steam_ClearAchievement(const char* name);
double Steam_SetStatInt(const char* name, int32_t value);
double Steam_SetStatFloat(const char* name, float value);
double Steam_SetStatAvgRate(const char* name, float count, double session_length);
double Steam_GetStatInt(const char* name);
double Steam_GetStatFloat(const char* name);
double Steam_GetStatAvgRate(const char* name);
void Steam_ResetAllStats();
void Steam_ResetAllStatsAchievements();
double Steam_StatsReady();
double Steam_CreateLeaderboard(const char* name, int32_t sort_method, int32_t display_type);
double Steam_UploadScore(const char* name, int32_t score);
double Steam_DownloadScoresAroundUser(const char* name, int32_t start, int32_t end);
double Steam_DownloadScores(const char* name, int32_t start, int32_t end);
double Steam_DownloadFriendsScores(const char* name);

// The entries text of a download: the JSON the leaderboard event carries.
// Names escape quotes, backslashes and control characters.
struct LeaderboardTextEntry {
    const char* name;
    int32_t score;
    int32_t rank;
};
std::string Leaderboard_EntriesText(const LeaderboardTextEntry* entries, int32_t count);
// How many leaderboards the table counts (at most 31) and how many
// requests wait in the queue.
int32_t Leaderboard_CountedSlots();
int32_t Leaderboard_QueuedRequests();
