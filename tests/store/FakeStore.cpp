/*
 * Replaces the store client in tests with one that writes down its calls as text and answers from
 * maps and flags that a test fills in. Calls with a later result return a number, and the test
 * puts the matching event into pending for RunCallbacks to deliver. StoreFixture installs the fake
 * through the loader hook and catches console output, so a test can compare both what was asked of
 * the store and what was printed.
 */
#include "tests/store/FakeStore.h"

#include <cstring>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_Steam.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Steam/Steam_Main.h"
#include "Linux/SystemM.h"

// The loader creates the fake, not the test, so this is how a test reaches the live one.
FakeStore* FakeStore::current = nullptr;
// Static because it must be set before the object it governs exists.
bool FakeStore::startSucceeds = true;
int FakeStore::made = 0;

FakeStore::FakeStore() {
    current = this;
    made++;
}
FakeStore::~FakeStore() {
    // A newer fake may already have taken the place of this one, and its pointer must stay.
    if (current == this) current = nullptr;
}

// Obeys startSucceeds and not the answer flag; the failure text is filled in only on refusal.
bool FakeStore::Init(std::string* failure) {
    Call("Init");
    if (startSucceeds) return true;
    *failure = "the fake client refused to start";
    return false;
}

void FakeStore::RunCallbacks(StoreEvents& events) {
    std::vector<std::function<void(StoreEvents&)>> now;
    // Taking the list out first lets an event queue further events. Those wait for the next run,
    // and the loop never walks a vector that is growing.
    now.swap(pending);
    for (auto& deliver : now) deliver(events);
}

const char* FakeStore::FriendPersonaName(uint64_t user) {
    auto at = personas.find(user);
    // The pointer leads into the map, so it is good only while that entry is left alone.
    return at == personas.end() ? "" : at->second.c_str();
}

uint32_t FakeStore::AddScreenshotToLibrary(const char* path, const char*, int32_t w, int32_t h) {
    Call("AddScreenshotToLibrary " + std::string(path) + " " + std::to_string(w) + "x" + std::to_string(h));
    // Larger than the int32_t maximum of 2147483647, so a handle squeezed through a signed 32-bit
    // value would come out negative.
    return 4000000000u;
}

bool FakeStore::GetQuota(int32_t* total, int32_t* available) {
    *total = 1000;
    *available = 600;
    return true;
}

bool FakeStore::FileForget(const char* name) { return Call(std::string("FileForget ") + name); }

bool FakeStore::FileWrite(const char* name, const void* data, int32_t size) {
    // Logged before the answer is looked at, so refused writes show up in the calls too, while the
    // stored file stays as it was.
    Call(std::string("FileWrite ") + name + " " + std::to_string(size));
    if (!answer) return false;
    files[name] = std::string(static_cast<const char*>(data), static_cast<size_t>(size));
    return true;
}

bool FakeStore::SetSyncPlatforms(const char* name, uint32_t mask) {
    return Call(std::string("SetSyncPlatforms ") + name + " " + std::to_string(mask));
}

int32_t FakeStore::GetFileSize(const char* name) {
    auto at = files.find(name);
    // A missing file and an empty one both give 0.
    return at == files.end() ? 0 : static_cast<int32_t>(at->second.size());
}

int32_t FakeStore::FileRead(const char* name, void* data, int32_t size) {
    auto at = files.find(name);
    if (at == files.end()) return 0;
    // shortRead imitates a read that stops early: 10 bytes asked of a 10-byte file with shortRead
    // 3 yields 7. The result is held at 0 or above, because a negative count would become a huge
    // size_t in the copy.
    int32_t n = std::min<int32_t>(size, static_cast<int32_t>(at->second.size())) - shortRead;
    if (n < 0) n = 0;
    std::memcpy(data, at->second.data(), static_cast<size_t>(n));
    return n;
}

StoreCall FakeStore::FileShare(const char* name) { return NewCall(std::string("FileShare ") + name); }

StoreCall FakeStore::PublishWorkshopFile(const char* file, const char* preview, uint32_t app, const char* title,
                                         const char* description, int32_t visibility, int32_t file_type) {
    return NewCall(std::string("PublishWorkshopFile ") + file + " [" + preview + "] " + std::to_string(app) + " " +
                   title + " / " + description + " " + std::to_string(visibility) + " " + std::to_string(file_type));
}

bool FakeStore::SetStatInt(const char* name, int32_t value) {
    Call(std::string("SetStatInt ") + name + " " + std::to_string(value));
    // A refused change leaves the old number in place.
    if (answer) intStats[name] = value;
    return answer;
}

bool FakeStore::GetStatInt(const char* name, int32_t* value) {
    auto at = intStats.find(name);
    // For an unknown stat the caller's value is not touched.
    if (at == intStats.end()) return false;
    *value = at->second;
    return true;
}

StoreCall FakeStore::FindLeaderboard(const char* name) { return NewCall(std::string("FindLeaderboard ") + name); }

StoreCall FakeStore::FindOrCreateLeaderboard(const char* name, int32_t sort, int32_t display) {
    return NewCall(std::string("FindOrCreateLeaderboard ") + name + " " + std::to_string(sort) + " " +
                   std::to_string(display));
}

const char* FakeStore::LeaderboardName(StoreLeaderboard board) {
    auto at = boardNames.find(board);
    // An unknown board gives null, where an unknown user gives an empty string.
    return at == boardNames.end() ? nullptr : at->second.c_str();
}

StoreCall FakeStore::UploadLeaderboardScore(StoreLeaderboard board, int32_t method, int32_t score) {
    return NewCall("UploadLeaderboardScore " + std::to_string(board) + " " + std::to_string(method) + " " +
                   std::to_string(score));
}

StoreCall FakeStore::DownloadLeaderboardEntries(StoreLeaderboard board, int32_t kind, int32_t start, int32_t end) {
    return NewCall("DownloadLeaderboardEntries " + std::to_string(board) + " " + std::to_string(kind) + " " +
                   std::to_string(start) + " " + std::to_string(end));
}

bool FakeStore::GetDownloadedLeaderboardEntry(StoreEntries handle, int32_t index, StoreLeaderboardEntry* entry) {
    auto at = entries.find(handle);
    if (at == entries.end() || index >= static_cast<int32_t>(at->second.size())) return false;
    // Makes a hole inside the list: the index is within range and its entry still cannot be had.
    if (unfilledEntries.count(index)) return false;
    *entry = at->second[static_cast<size_t>(index)];
    return true;
}

// Returns the answer flag so that simple methods can log and reply in one line.
bool FakeStore::Call(const std::string& call) {
    calls_.push_back(call);
    return answer;
}

StoreCall FakeStore::NewCall(const std::string& call) {
    calls_.push_back(call);
    // Counted up before use, so no two calls share a number; lastCall lets a test address its
    // event to the newest one.
    lastCall = ++nextCall_;
    return lastCall;
}

std::vector<std::string> FakeStore::TakeCalls() {
    std::vector<std::string> taken;
    // The swap empties the log, so the next take starts with the calls made after this one.
    taken.swap(calls_);
    return taken;
}

namespace {
// Makes a new fake for every load, which lets FakeStore::made count the loads.
StoreService* LoadFake(const char**) { return new FakeStore(); }
}  // namespace

void StoreFixture::SetUp() {
    capture = new TErrStreamConsole();
    // Kept so that TearDown can put the real console back.
    savedConsole = Console_Debug;
    Console_Debug = capture;
    BuiltinFunction_Free();
    DS_FreeAll();
    DS_RegisterBuiltins();
    Error_Reset();
    Steam_ResetForTests();
    Steam_SetLoader(LoadFake);
    // These are static and would otherwise carry over from the test before.
    FakeStore::startSucceeds = true;
    FakeStore::made = 0;
    appIdDirectory = System_MakeTempDirectory("hollin-store-test");
    Steam_SetAppIdDirectory(appIdDirectory.c_str());
}

void StoreFixture::TearDown() {
    Steam_ResetForTests();
    Steam_SetLoader(nullptr);
    Steam_SetAppIdDirectory(nullptr);
    SteamLoader_SetLibraryPath(nullptr);
    LoadSave_HttpShutdown();
    DS_FreeAll();
    BuiltinFunction_Free();
    Error_Reset();
    System_RemoveTree(appIdDirectory);
    // Restored before the capture is deleted, so the global never points to a freed console.
    Console_Debug = savedConsole;
    delete capture;
}

void StoreFixture::Start(int32_t app_id) {
    Steam_SetAppIdForTests(app_id);
    Steam_RegisterBuiltins();
}

void StoreFixture::Step() { Steam_Update(); }

std::string StoreFixture::TakeConsole() {
    // Copied out before the console that holds it goes. The new console starts empty, so the next
    // call returns just what was printed in between.
    std::string text = capture->text;
    delete capture;
    capture = new TErrStreamConsole();
    Console_Debug = capture;
    return text;
}
