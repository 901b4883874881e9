// Statistics, achievements and leaderboards. Statistics are usable once
// the store has delivered them and are stored once per step when changed.
// Leaderboards are looked up by name into a small table; uploads and
// downloads wait in a queue (newest first) until their leaderboard is
// known; failed look-ups and uploads are retried; every download ends as
// the leaderboard event (other event 69) with the entries as JSON text.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Steam/Steam_Glue.h"
#include "Files/Steam/Steam_Main.h"

namespace {

constexpr int32_t LEADERBOARD_SLOTS = 32;
constexpr int32_t LEADERBOARD_COUNTED_MAX = 31;  // the 32nd is the spare slot
constexpr int32_t LEADERBOARD_NAME_SIZE = 128;
constexpr int32_t DOWNLOAD_MAX_ENTRIES = 100;
constexpr int32_t EVENT_ASYNC_LEADERBOARD = 69;
constexpr int32_t UPLOAD_KEEP_BEST = 1;

constexpr int32_t DOWNLOAD_GLOBAL = 0;
constexpr int32_t DOWNLOAD_AROUND_USER = 1;
constexpr int32_t DOWNLOAD_FRIENDS = 2;

// ---- statistics

struct UserStatCallbacks {};
UserStatCallbacks* stat_callbacks = nullptr;
bool stats_ready = false;
bool stats_dirty = false;

StoreService* With(StoreInterface which) {
    StoreService* service = Steam_Service();
    return service && service->Has(which) ? service : nullptr;
}

uint64_t ThisGame() {
    StoreService* utils = With(StoreInterface::Utils);
    return utils ? static_cast<uint64_t>(utils->AppId()) : 0;
}

// The statistics interface, when the statistics have arrived.
StoreService* ReadyStats() {
    if (!stats_ready) return nullptr;
    return With(StoreInterface::UserStats);
}

double Changed(bool done) {
    if (done) stats_dirty = true;
    return done ? 1 : 0;
}

// ---- leaderboards

struct LeaderboardSlot {
    StoreLeaderboard handle = 0;
    char name[LEADERBOARD_NAME_SIZE] = {};
    bool valid = false;
    bool createIssued = false;
};
LeaderboardSlot slots[LEADERBOARD_SLOTS];
int32_t slot_count = 0;

struct LeaderboardRequest {
    char name[LEADERBOARD_NAME_SIZE] = {};
    bool isUpload = false;
    int32_t downloadKind = 0;
    int32_t score = 0;
    int32_t rangeStart = 0, rangeEnd = 0;
    int32_t requestId = -1;  // the download's asynchronous request
    LeaderboardRequest* next = nullptr;
};
LeaderboardRequest* queue_head = nullptr;

struct FindHandler {
    char name[LEADERBOARD_NAME_SIZE] = {};
    bool create = false;
    int32_t sortMethod = 0, displayType = 0;
};
std::map<StoreCall, FindHandler> find_handlers;
std::map<StoreCall, bool> upload_handlers;
std::map<StoreCall, int32_t> download_handlers;  // call -> request id

// The result record of one download, kept in its request's buffer.
struct LeaderboardDownload {
    uint64_t handle;
    char name[LEADERBOARD_NAME_SIZE];
    int32_t count;
    int32_t padding;
    StoreLeaderboardEntry entries[DOWNLOAD_MAX_ENTRIES];
};
static_assert(sizeof(StoreLeaderboardEntry) == 32);
static_assert(sizeof(LeaderboardDownload) == 3344);

int32_t Leaderboard_DownloadComplete(HTTP_REQ_CONTEXT* request, void* argument, int32_t* map_index);

class LeaderboardRequestContext : public HTTP_REQ_CONTEXT {
public:
    LeaderboardRequestContext()
        : HTTP_REQ_CONTEXT(nullptr, sizeof(LeaderboardDownload), Leaderboard_DownloadComplete, nullptr, nullptr) {}
    int32_t status = 0;
};

LeaderboardRequestContext* FindContext(int32_t id) {
    for (HTTP_REQ_CONTEXT* r = AsyncRequest_Head(); r; r = r->next) {
        if (r->id != id) continue;
        return dynamic_cast<LeaderboardRequestContext*>(r);
    }
    return nullptr;
}

void CopyName(char* destination, const char* name) {
    std::snprintf(destination, LEADERBOARD_NAME_SIZE, "%s", name ? name : "");
}

const char* Safe(const char* text) { return text ? text : ""; }

int32_t FindSlot(const char* name) {
    for (int32_t i = 0; i < slot_count; i++) {
        if (std::strncmp(slots[i].name, name, LEADERBOARD_NAME_SIZE) == 0) return i;
    }
    return -1;
}

// A new pending slot: after the counted ones, or the spare one when the
// table is full (then it is not counted).
LeaderboardSlot& TakeSlot(const char* name, bool create_issued) {
    LeaderboardSlot& slot = slots[slot_count < LEADERBOARD_COUNTED_MAX ? slot_count : LEADERBOARD_COUNTED_MAX];
    CopyName(slot.name, name);
    slot.valid = false;
    slot.createIssued = create_issued;
    slot.handle = 0;
    if (slot_count < LEADERBOARD_COUNTED_MAX) slot_count++;
    return slot;
}

void BindFind(StoreCall call, const FindHandler& handler) {
    if (call) find_handlers[call] = handler;
}

void SendFind(const char* name) {
    StoreService* stats = With(StoreInterface::UserStats);
    FindHandler handler;
    CopyName(handler.name, name);
    BindFind(stats ? stats->FindLeaderboard(name) : 0, handler);
}

void SendFindOrCreate(const char* name, int32_t sort_method, int32_t display_type) {
    StoreService* stats = With(StoreInterface::UserStats);
    FindHandler handler;
    CopyName(handler.name, name);
    handler.create = true;
    handler.sortMethod = sort_method;
    handler.displayType = display_type;
    BindFind(stats ? stats->FindOrCreateLeaderboard(name, sort_method, display_type) : 0, handler);
}

bool Leaderboard_Find(const char* name, StoreLeaderboard* handle) {
    int32_t i = FindSlot(name);
    if (i >= 0) {
        if (!slots[i].valid) return false;
        *handle = slots[i].handle;
        return true;
    }
    TakeSlot(name, false);
    SendFind(name);
    return false;
}

bool Leaderboard_FindOrCreate(const char* name, StoreLeaderboard* handle, int32_t sort_method, int32_t display_type) {
    int32_t i = FindSlot(name);
    if (i >= 0) {
        if (slots[i].valid) {
            *handle = slots[i].handle;
            return true;
        }
        if (slots[i].createIssued) return false;
        slots[i].createIssued = true;
        SendFindOrCreate(name, sort_method, display_type);
        return false;
    }
    TakeSlot(name, true);
    SendFindOrCreate(name, sort_method, display_type);
    return false;
}

void SendUpload(StoreLeaderboard board, int32_t score) {
    StoreService* stats = With(StoreInterface::UserStats);
    StoreCall call = stats ? stats->UploadLeaderboardScore(board, UPLOAD_KEEP_BEST, score) : 0;
    if (call) upload_handlers[call] = true;
}

void SendDownload(StoreLeaderboard board, int32_t kind, int32_t start, int32_t end, int32_t request_id) {
    StoreService* stats = With(StoreInterface::UserStats);
    StoreCall call = stats ? stats->DownloadLeaderboardEntries(board, kind, start, end) : 0;
    if (call) download_handlers[call] = request_id;
}

const char* BoardName(StoreLeaderboard board) {
    StoreService* stats = With(StoreInterface::UserStats);
    return Safe(stats ? stats->LeaderboardName(board) : nullptr);
}

void Leaderboard_SendRequest(const LeaderboardRequest& request, StoreLeaderboard board) {
    const char* name = BoardName(board);
    if (request.isUpload) {
        Console_Debug->Output("Sending queued LB post: %s, %d \n", name, request.score);
        SendUpload(board, request.score);
    } else {
        Console_Debug->Output("Sending queued LB get: %s, %d, %d, %d, %d \n", name, request.requestId,
                              request.downloadKind, request.rangeStart, request.rangeEnd);
        SendDownload(board, request.downloadKind, request.rangeStart, request.rangeEnd, request.requestId);
    }
}

// Sends (and frees) every queued request whose leaderboard is now known.
void Leaderboard_SendQueued() {
    for (LeaderboardRequest** link = &queue_head; *link;) {
        LeaderboardRequest* request = *link;
        int32_t i = FindSlot(request->name);
        if (i < 0 || !slots[i].valid) {
            link = &request->next;
            continue;
        }
        *link = request->next;
        Leaderboard_SendRequest(*request, slots[i].handle);
        delete request;
    }
}

void FinishFailed(int32_t request_id) {
    if (LeaderboardRequestContext* context = FindContext(request_id)) {
        context->status = -1;
        context->state = HTTP_STATE_FINISHED;
    }
}

// Frees every queued request of a leaderboard; a download's event still
// comes, as a failure.
void Leaderboard_DropRequests(const char* name) {
    for (LeaderboardRequest** link = &queue_head; *link;) {
        LeaderboardRequest* request = *link;
        if (std::strncmp(request->name, name, LEADERBOARD_NAME_SIZE) != 0) {
            link = &request->next;
            continue;
        }
        *link = request->next;
        if (!request->isUpload) FinishFailed(request->requestId);
        delete request;
    }
}

void Enqueue(LeaderboardRequest* request) {
    request->next = queue_head;
    queue_head = request;
}

double Download(int32_t kind, const char* name, int32_t start, int32_t end) {
    StoreService* user = With(StoreInterface::User);
    if (!user || !user->LoggedOn()) {
        Console_Debug->Output("Download scores failed: must be logged on\n");
        return -1;
    }
    auto* context = new LeaderboardRequestContext();
    int32_t id = context->id;
    StoreLeaderboard board = 0;
    if (Leaderboard_Find(name, &board)) {
        SendDownload(board, kind, start, end, id);
    } else {
        auto* request = new LeaderboardRequest();
        CopyName(request->name, name);
        request->downloadKind = kind;
        request->rangeStart = start;
        request->rangeEnd = end;
        request->requestId = id;
        Enqueue(request);
    }
    return id;
}

int32_t Leaderboard_DownloadComplete(HTTP_REQ_CONTEXT* base, void*, int32_t* map_index) {
    auto* request = static_cast<LeaderboardRequestContext*>(base);
    double id = request->id;
    if (request->status < 0) {
        *map_index = DS_MapCreateFromPairs(5, "id", id, nullptr, "status", -1.0, nullptr, "lb_name", 0.0, nullptr,
                                           "num_entries", 0.0, nullptr, "entries", 0.0, nullptr);
        return EVENT_ASYNC_LEADERBOARD;
    }
    LeaderboardDownload record;
    std::memcpy(&record, request->buffer.data(), sizeof record);
    record.name[LEADERBOARD_NAME_SIZE - 1] = 0;
    int32_t count = record.count < 0 ? 0 : record.count > DOWNLOAD_MAX_ENTRIES ? DOWNLOAD_MAX_ENTRIES : record.count;
    StoreService* friends = With(StoreInterface::Friends);
    std::vector<std::string> names(count);
    std::vector<LeaderboardTextEntry> entries(count);
    for (int32_t i = 0; i < count; i++) {
        const StoreLeaderboardEntry& entry = record.entries[i];
        names[i] = Safe(friends ? friends->FriendPersonaName(entry.user) : nullptr);
        entries[i] = {names[i].c_str(), entry.score, entry.globalRank};
    }
    std::string text = Leaderboard_EntriesText(entries.data(), count);
    *map_index =
        DS_MapCreateFromPairs(5, "id", id, nullptr, "status", 0.0, nullptr, "lb_name", 0.0, record.name, "num_entries",
                              static_cast<double>(count), nullptr, "entries", 0.0, text.c_str());
    return EVENT_ASYNC_LEADERBOARD;
}

void Leaderboard_EscapeName(std::string* out, const char* name) {
    for (const char* c = name; *c; c++) {
        auto byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\') {
            out->push_back('\\');
            out->push_back(static_cast<char>(byte));
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out->append(escape);
        } else {
            out->push_back(static_cast<char>(byte));
        }
    }
}

}  // namespace

std::string Leaderboard_EntriesText(const LeaderboardTextEntry* entries, int32_t count) {
    std::string text = "{\n\"entries\": [\n";
    for (int32_t i = 0; i < count; i++) {
        text += "{ \"name\":\"";
        Leaderboard_EscapeName(&text, Safe(entries[i].name));
        text += "\" , \"score\":" + std::to_string(entries[i].score) +
                " , \"rank\":" + std::to_string(entries[i].rank) + " }";
        text += i + 1 < count ? ",\n" : "\n";
    }
    text += "]}";
    return text;
}

int32_t Leaderboard_CountedSlots() { return slot_count; }
int32_t Leaderboard_QueuedRequests() {
    int32_t n = 0;
    for (LeaderboardRequest* r = queue_head; r; r = r->next) n++;
    return n;
}

// ---- the glue object's life

void Steam_InitUserStats() {
    stat_callbacks = new UserStatCallbacks();
    stats_ready = false;
    stats_dirty = false;
    slot_count = 0;
    for (LeaderboardSlot& slot : slots) slot = LeaderboardSlot{};
    if (StoreService* stats = With(StoreInterface::UserStats)) stats->RequestCurrentStats();
}

void Steam_ShutdownUserStats() {
    delete stat_callbacks;
    stat_callbacks = nullptr;
    while (LeaderboardRequest* request = queue_head) {
        queue_head = request->next;
        delete request;
    }
    find_handlers.clear();
    upload_handlers.clear();
    download_handlers.clear();
    stats_ready = false;
}

void Steam_StoreStatsIfDirty() {
    if (!stats_ready || !stats_dirty) return;
    Console_Debug->Output("StoreStats called\n");
    StoreService* stats = With(StoreInterface::UserStats);
    stats_dirty = !(stats && stats->StoreStats());
}

// ---- statistics callbacks

void Steam_OnUserStatsReceived(uint64_t game, int32_t result) {
    if (!stat_callbacks || game != ThisGame()) return;
    if (result == STORE_RESULT_OK) {
        Console_Debug->Output("Received stats and achievements from Steam\n");
        stats_ready = true;
    } else {
        Console_Debug->Output("RequestStats - failed: %d\n", result);
    }
}

void Steam_OnUserStatsStored(uint64_t game, int32_t result) {
    if (!stat_callbacks || game != ThisGame()) return;
    if (result == STORE_RESULT_OK)
        Console_Debug->Output("StoreStats - success\n");
    else if (result == STORE_RESULT_INVALID_PARAM)
        Console_Debug->Output("StoreStats - some failed to validate\n");
    else
        Console_Debug->Output("Error storing stats\n");
}

void Steam_OnAchievementStored(uint64_t game) {
    if (!stat_callbacks || game != ThisGame()) return;
    Console_Debug->Output("achievement store SUCCESS\n");
}

// ---- statistics and achievements

double Steam_SetAchievement(const char* name) {
    StoreService* stats = ReadyStats();
    return stats ? Changed(stats->SetAchievement(name)) : 0;
}

double Steam_GetAchievement(const char* name) {
    StoreService* stats = ReadyStats();
    bool achieved = false;
    return stats && stats->GetAchievement(name, &achieved) && achieved ? 1 : 0;
}

double Steam_ClearAchievement(const char* name) {
    StoreService* stats = ReadyStats();
    return stats ? Changed(stats->ClearAchievement(name)) : 0;
}

double Steam_SetStatInt(const char* name, int32_t value) {
    StoreService* stats = ReadyStats();
    return stats ? Changed(stats->SetStatInt(name, value)) : 0;
}

double Steam_SetStatFloat(const char* name, float value) {
    StoreService* stats = ReadyStats();
    return stats ? Changed(stats->SetStatFloat(name, value)) : 0;
}

double Steam_SetStatAvgRate(const char* name, float count, double session_length) {
    StoreService* stats = ReadyStats();
    return stats ? Changed(stats->UpdateAvgRateStat(name, count, session_length)) : 0;
}

double Steam_GetStatInt(const char* name) {
    StoreService* stats = ReadyStats();
    int32_t value = 0;
    return stats && stats->GetStatInt(name, &value) ? value : 0;
}

double Steam_GetStatFloat(const char* name) {
    StoreService* stats = ReadyStats();
    float value = 0;
    return stats && stats->GetStatFloat(name, &value) ? value : 0;
}

double Steam_GetStatAvgRate(const char* name) { return Steam_GetStatFloat(name); }

void Steam_ResetAllStats() {
    if (StoreService* stats = ReadyStats()) {
        stats->ResetAllStats(false);
        stats_dirty = true;
    }
}

void Steam_ResetAllStatsAchievements() {
    if (StoreService* stats = ReadyStats()) {
        stats->ResetAllStats(true);
        stats_dirty = true;
    }
}

double Steam_StatsReady() { return stats_ready ? 1 : 0; }

// ---- leaderboards

double Steam_CreateLeaderboard(const char* name, int32_t sort_method, int32_t display_type) {
    StoreService* user = With(StoreInterface::User);
    if (!user || !user->LoggedOn()) {
        Console_Debug->Output("Create leaderboard failed: must be logged on\n");
        return 0;
    }
    StoreLeaderboard board = 0;
    Leaderboard_FindOrCreate(name, &board, sort_method, display_type);
    return 1;
}

double Steam_UploadScore(const char* name, int32_t score) {
    StoreService* user = With(StoreInterface::User);
    if (!user || !user->LoggedOn()) {
        Console_Debug->Output("Upload score failed: must be logged on\n");
        return 0;
    }
    StoreLeaderboard board = 0;
    if (Leaderboard_Find(name, &board)) {
        SendUpload(board, score);
    } else {
        auto* request = new LeaderboardRequest();
        CopyName(request->name, name);
        request->isUpload = true;
        request->score = score;
        Enqueue(request);
    }
    return 1;
}

double Steam_DownloadScoresAroundUser(const char* name, int32_t start, int32_t end) {
    return Download(DOWNLOAD_AROUND_USER, name, start, end);
}
double Steam_DownloadScores(const char* name, int32_t start, int32_t end) {
    return Download(DOWNLOAD_GLOBAL, name, start, end);
}
double Steam_DownloadFriendsScores(const char* name) { return Download(DOWNLOAD_FRIENDS, name, 0, 0); }

// ---- call results

void Leaderboard_OnFound(StoreCall call, StoreLeaderboard board, bool found, bool io_failure) {
    auto bound = find_handlers.find(call);
    if (bound == find_handlers.end()) return;
    FindHandler handler = bound->second;
    find_handlers.erase(bound);
    int32_t i = FindSlot(handler.name);
    if (i < 0) {
        Console_Debug->Output("ERROR: failed to find entry for leaderboard: %s\n", handler.name);
        return;
    }
    if (io_failure) {
        Console_Debug->Output("IO Error finding leaderboard \"%s\" - retrying\n", handler.name);
        StoreService* stats = With(StoreInterface::UserStats);
        StoreCall again = 0;
        if (stats) {
            again = handler.create
                        ? stats->FindOrCreateLeaderboard(handler.name, handler.sortMethod, handler.displayType)
                        : stats->FindLeaderboard(handler.name);
        }
        BindFind(again, handler);
        return;
    }
    if (!found) {
        Console_Debug->Output("Failed to find leaderboard \"%s\"\n", handler.name);
        Leaderboard_DropRequests(handler.name);
        if (slot_count > 1) slots[i] = slots[slot_count - 1];
        slot_count--;
        return;
    }
    Console_Debug->Output("found leaderboard: %s\n", handler.name);
    slots[i].handle = board;
    slots[i].valid = true;
    Leaderboard_SendQueued();
}

void Leaderboard_OnUploaded(StoreCall call, bool success, StoreLeaderboard board, int32_t score, bool io_failure) {
    auto bound = upload_handlers.find(call);
    if (bound == upload_handlers.end()) return;
    upload_handlers.erase(bound);
    const char* name = BoardName(board);
    if (io_failure || !success) {
        if (io_failure)
            Console_Debug->Output("IO Error uploading score %d to \"%s\"\n", score, name);
        else
            Console_Debug->Output("Failed to upload score %d to \"%s\"\n", score, name);
        Console_Debug->Output("Retrying upload...\n");
        SendUpload(board, score);
        return;
    }
    Console_Debug->Output("uploaded score %d to lb %s\n", score, name);
}

void Leaderboard_OnScoresDownloaded(StoreCall call, StoreLeaderboard board, StoreEntries entries, int32_t count,
                                    bool io_failure) {
    auto bound = download_handlers.find(call);
    if (bound == download_handlers.end()) return;
    int32_t id = bound->second;
    download_handlers.erase(bound);
    LeaderboardRequestContext* context = FindContext(id);
    if (!context || context->state != HTTP_STATE_RUNNING) {
        Console_Debug->Output("ERROR: failed to identify context for leaderboard download result\n");
        return;
    }
    context->state = HTTP_STATE_FINISHED;
    context->status = 1;
    if (io_failure) {
        context->status = -1;
        Console_Debug->Output("Download leaderboard scores: IO Failure\n");
        return;
    }
    LeaderboardDownload record;
    std::memcpy(&record, context->buffer.data(), sizeof record);
    record.count = count < 0 ? 0 : count > DOWNLOAD_MAX_ENTRIES ? DOWNLOAD_MAX_ENTRIES : count;
    record.handle = board;
    CopyName(record.name, BoardName(board));
    Console_Debug->Output("got scores for lb:%s %d entries\n", record.name, record.count);
    StoreService* stats = With(StoreInterface::UserStats);
    for (int32_t i = 0; i < record.count; i++) {
        if (stats) stats->GetDownloadedLeaderboardEntry(entries, i, &record.entries[i]);
    }
    std::memcpy(context->buffer.data(), &record, sizeof record);
}
