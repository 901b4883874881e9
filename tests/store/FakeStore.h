// A store service that answers from a script: the tests set its answers,
// read the calls it received, and queue the notifications and call results
// that it hands over at the next step. StoreFixture starts the store link
// on it (or with no client at all) and captures the console.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Steam/Steam_Service.h"
#include "tests/misc/BuiltinCall.h"

class FakeStore : public StoreService {
public:
    FakeStore();
    ~FakeStore() override;

    // The one made by the last start (null once the link has unloaded it).
    static FakeStore* current;
    // How the next one starts; how many were made.
    static bool startSucceeds;
    static int made;

    bool Has(StoreInterface which) override { return !absent.count(which); }
    bool Init(std::string* failure) override;
    void RunCallbacks(StoreEvents& events) override;
    void Shutdown() override { Call("Shutdown"); }

    const char* PersonaName() override { return persona.c_str(); }
    const char* FriendPersonaName(uint64_t user) override;
    void ActivateGameOverlay(const char* dialog) override { Call(std::string("ActivateGameOverlay ") + dialog); }
    bool IsOverlayEnabled() override { return overlayEnabled; }
    uint32_t AppId() override { return appId; }
    bool LoggedOn() override { return loggedOn; }
    uint64_t SteamId() override { return steamId; }
    void HookScreenshots(bool hook) override { Call(hook ? "HookScreenshots 1" : "HookScreenshots 0"); }
    uint32_t AddScreenshotToLibrary(const char* path, const char*, int32_t w, int32_t h) override;

    bool IsCloudEnabledForApp() override { return true; }
    bool GetQuota(int32_t* total, int32_t* available) override;
    bool FileForget(const char* name) override;
    bool FileWrite(const char* name, const void* data, int32_t size) override;
    bool SetSyncPlatforms(const char* name, uint32_t mask) override;
    bool FileExists(const char* name) override { return files.count(name) != 0; }
    int32_t GetFileSize(const char* name) override;
    int32_t FileRead(const char* name, void* data, int32_t size) override;
    StoreCall FileShare(const char* name) override;
    StoreCall PublishWorkshopFile(const char* file, const char* preview, uint32_t app, const char* title,
                                  const char* description, int32_t visibility, int32_t file_type) override;

    bool RequestCurrentStats() override {
        Call("RequestCurrentStats");
        return true;
    }
    bool SetAchievement(const char* name) override { return Call(std::string("SetAchievement ") + name); }
    bool SetStatInt(const char* name, int32_t value) override;
    bool GetStatInt(const char* name, int32_t* value) override;
    bool ResetAllStats(bool all) override { return Call(all ? "ResetAllStats 1" : "ResetAllStats 0"); }
    bool StoreStats() override { return Call("StoreStats"); }
    StoreCall FindLeaderboard(const char* name) override;
    StoreCall FindOrCreateLeaderboard(const char* name, int32_t sort, int32_t display) override;
    const char* LeaderboardName(StoreLeaderboard board) override;
    StoreCall UploadLeaderboardScore(StoreLeaderboard board, int32_t method, int32_t score) override;
    StoreCall DownloadLeaderboardEntries(StoreLeaderboard board, int32_t kind, int32_t start, int32_t end) override;
    bool GetDownloadedLeaderboardEntry(StoreEntries entries, int32_t index, StoreLeaderboardEntry* entry) override;

    // Records a call and answers `answer`.
    bool Call(const std::string& call);
    StoreCall NewCall(const std::string& call);
    // The calls received since the last look, and forgets them.
    std::vector<std::string> TakeCalls();

    std::set<StoreInterface> absent;
    bool answer = true;  // what the recorded calls answer
    bool loggedOn = true;
    bool overlayEnabled = true;
    uint32_t appId = 480;
    uint64_t steamId = 0;
    std::string persona = "Player One";
    std::map<uint64_t, std::string> personas;
    std::map<std::string, std::string> files;
    int32_t shortRead = 0;  // FileRead gives this many bytes fewer
    std::map<std::string, int32_t> intStats;
    std::map<StoreLeaderboard, std::string> boardNames;
    std::map<StoreEntries, std::vector<StoreLeaderboardEntry>> entries;
    std::set<int32_t> unfilledEntries;  // indexes GetDownloadedLeaderboardEntry leaves alone
    StoreCall lastCall = 0;
    // Delivered at the next RunCallbacks, in order.
    std::vector<std::function<void(StoreEvents&)>> pending;

private:
    std::vector<std::string> calls_;
    StoreCall nextCall_ = 1000;
};

class StoreFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the link for this application id (0: no store).
    void Start(int32_t app_id);
    // One step of the link: the fake's deliveries, the deferred store.
    void Step();
    // The console text since the last look, and forgets it.
    std::string TakeConsole();
    FakeStore& Fake() { return *FakeStore::current; }

    TErrStreamConsole* capture = nullptr;
    tagIConsole* savedConsole = nullptr;
    std::string appIdDirectory;
};
