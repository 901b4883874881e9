/*
 * Posts wait in a doubly linked list, oldest first, and adding, removing or requeueing one
 * rewrites the whole cache file. The per-frame tick is a state machine working on the head of that
 * list: it hands a post to the platform hook and waits until Achievement_ReportOutcome changes the
 * state. A later tick then removes the sent post, or moves the refused one to the back and counts
 * down a pause. The list, the state and the pointer to the post being sent are shared by all these
 * functions, so they have to change together.
 */
#include "Files/Function/Zibbo_Achievements.h"

#include <cstring>
#include <vector>

#include "Files/Function/Platform_Hooks.h"
#include "Files/Function/Zibbo_Builtins.h"
#include "Files/IO/LoadSave.h"
#include "Linux/ThreadM.h"
#include "Platform/MemoryManager.h"

// Head and name come from one allocation, so one Memory_Free releases both and the name must not
// be freed by itself.
struct AchievementPost {
    AchievementPost* next;
    AchievementPost* previous;
    int32_t kind;
    char* name;  // the text right behind the head, in the same block
    uint32_t valueBits;
};

namespace {

AchievementPost* first_post = nullptr;
AchievementPost* last_post = nullptr;
int32_t post_count = 0;
int32_t sender_state = ACHIEVEMENT_IDLE;
// The post whose outcome is awaited. The list still links it; whoever frees the post has to reset
// this pointer too.
AchievementPost* sending = nullptr;
int32_t pause_countdown = 0;

constexpr const char* CACHE_SUFFIX = "achievementcache.dat";
// The smallest record, one with an empty name: 4 + 4 + 1 bytes.
constexpr size_t RECORD_FIXED_BYTES = 9;  // kind, value, the name's zero byte

bool IsAchievementKind(int32_t kind) { return kind == 1 || kind == 4; }
bool IsScoreKind(int32_t kind) { return kind == 2 || kind == 3 || kind == 5; }

// Shifting instead of copying memory keeps the file the same on any host byte order: 0x00000102 is
// stored as 02 01 00 00.
void PutWord(std::vector<uint8_t>* bytes, uint32_t word) {
    for (int i = 0; i < 4; i++) bytes->push_back(static_cast<uint8_t>(word >> (8 * i)));
}

uint32_t GetWord(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// Appends without touching the file (loading writes once at its end).
bool Add(int32_t kind, const char* name, uint32_t bits) {
    if (post_count > ACHIEVEMENT_QUEUE_LIMIT) return false;
    size_t length = std::strlen(name);
    auto* post = static_cast<AchievementPost*>(MEMORY_ALLOC(sizeof(AchievementPost) + length + 1));
    post->name = reinterpret_cast<char*>(post + 1);
    std::memcpy(post->name, name, length + 1);
    post->kind = kind;
    post->valueBits = bits;
    post->next = nullptr;
    Achievement_QueueAppend(post);
    return true;
}

CMutex* QueueMutex() { return Platform_AchievementMutex(); }

}  // namespace

std::string Achievement_CacheFileName() {
    const char* prefix = OS_UserPrefix();
    if (!prefix) return "";
    return std::string(prefix) + CACHE_SUFFIX;
}

// Links a post without allocating or saving, so it serves new posts as well as one just unlinked;
// the caller writes the cache.
void Achievement_QueueAppend(AchievementPost* post) {
    post->next = nullptr;
    post->previous = last_post;
    if (last_post)
        last_post->next = post;
    else
        first_post = post;
    last_post = post;
    post_count++;
}

// Takes the post out without freeing it. The post must be in the list: one without neighbours
// would be taken for the sole entry, and both list ends would be set to null.
void Achievement_QueueUnlink(AchievementPost* post) {
    if (post->previous)
        post->previous->next = post->next;
    else
        first_post = post->next;
    if (post->next)
        post->next->previous = post->previous;
    else
        last_post = post->previous;
    post->next = post->previous = nullptr;
    post_count--;
}

// Frees the post, so the caller's pointer is dead afterwards; a pointer in the sending slot is
// cleared for the same reason.
void Achievement_QueueRemove(AchievementPost* post) {
    Achievement_QueueUnlink(post);
    if (sending == post) sending = nullptr;
    Memory_Free(post);
    Achievement_SaveCache();
}

void Achievement_QueueAdd(int32_t kind, const char* name, const void* value_bits) {
    uint32_t bits = 0;
    // Copies the raw bits with no conversion, so value_bits must point to four readable bytes. The
    // float 1.0 is kept as 0x3F800000.
    std::memcpy(&bits, value_bits, sizeof bits);
    if (Add(kind, name ? name : "", bits)) Achievement_SaveCache();
}

bool Achievement_WriteCacheFile() {
    std::string file = Achievement_CacheFileName();
    if (file.empty()) return false;
    std::vector<uint8_t> bytes;
    for (AchievementPost* post = first_post; post; post = post->next) {
        PutWord(&bytes, static_cast<uint32_t>(post->kind));
        bytes.insert(bytes.end(), post->name, post->name + std::strlen(post->name) + 1);
        PutWord(&bytes, post->valueBits);
    }
    return LoadSave_WriteSaveFile(file.c_str(), bytes.data(), static_cast<int32_t>(bytes.size()));
}

void Achievement_LoadCache() {
    // A second load into a filled queue would add the cached posts again.
    if (first_post) return;
    std::string file = Achievement_CacheFileName();
    if (file.empty()) return;
    int32_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(file.c_str(), &size);
    if (!data) return;
    size_t end = size > 0 ? static_cast<size_t>(size) : 0;
    size_t at = 0;
    bool added = false;
    // A record named "ab" at offset 0 has its kind in bytes 0 to 3, the name with its zero in 4 to
    // 6 and the value in 7 to 10, so the next one starts at 11.
    while (at < end) {
        // This also keeps the unsigned length given to memchr below from wrapping around.
        if (end - at < RECORD_FIXED_BYTES) break;
        auto kind = static_cast<int32_t>(GetWord(data + at));
        const auto* name = reinterpret_cast<const char*>(data + at + 4);
        const void* zero = std::memchr(name, 0, end - at - 4);
        if (!zero) break;
        size_t name_length = static_cast<const char*>(zero) - name;
        size_t value_at = at + 4 + name_length + 1;
        // The zero byte was found before the end, so value_at is at most end and the subtraction
        // can't wrap.
        if (end - value_at < 4) break;
        // Add stands left of the || so that it runs for each record; the other way round, the
        // first success would skip the rest.
        added = Add(kind, name, GetWord(data + value_at)) || added;
        at = value_at + 4;
    }
    Memory_Free(data);
    if (added) Achievement_SaveCache();
}

void Achievement_SaveCache() { (void)Achievement_WriteCacheFile(); }

void Achievement_SetAvailable(bool available) { Platform_SetAchievementsAvailable(available); }

void Achievement_ReportOutcome(bool sent) {
    // An outcome outside Waiting is dropped. Only the state changes here; the next tick does the
    // work on the list.
    if (sender_state == ACHIEVEMENT_WAITING) sender_state = sent ? ACHIEVEMENT_SENT : ACHIEVEMENT_REFUSED;
}

void Achievement_Tick() {
    if (!Platform_AchievementsAvailable() || !first_post) return;
    CMutex* mutex = QueueMutex();
    // Remembers whether the lock was really taken, so the unlock at the end is left out otherwise.
    bool locked = mutex && mutex->created && Mutex_Lock(mutex);
    switch (sender_state) {
        case ACHIEVEMENT_IDLE: {
            AchievementPost* post = first_post;
            if (IsAchievementKind(post->kind)) {
                sending = post;
                // Set before the hook is called, so an outcome reported from inside the hook
                // already finds Waiting and counts.
                sender_state = ACHIEVEMENT_WAITING;
                OS_SendAchievement(post->kind, post->name, static_cast<int32_t>(post->valueBits));
            } else if (IsScoreKind(post->kind)) {
                sending = post;
                sender_state = ACHIEVEMENT_WAITING;
                float value = 0;
                // The stored bits are read back as a float; a cast would turn 0x3F800000 into
                // 1065353216 instead of 1.0.
                std::memcpy(&value, &post->valueBits, sizeof value);
                OS_SendScore(post->kind, post->name, value);
            } else {
                // A kind that is neither sort, such as 7, is dropped, since it would otherwise
                // block the head of the queue for good.
                Achievement_QueueRemove(post);
                pause_countdown = ACHIEVEMENT_RETRY_PAUSE;
                sender_state = ACHIEVEMENT_PAUSE;
            }
            break;
        }
        case ACHIEVEMENT_SENT:
            // Null when the post was removed from the queue while its outcome was awaited.
            if (sending) Achievement_QueueRemove(sending);
            sending = nullptr;
            sender_state = ACHIEVEMENT_IDLE;
            break;
        case ACHIEVEMENT_REFUSED:
            pause_countdown = ACHIEVEMENT_RETRY_PAUSE;
            sender_state = ACHIEVEMENT_PAUSE;
            if (sending) {
                // Moving the refused post behind the others lets them have their turn first; the
                // save keeps the new order in the file.
                Achievement_QueueUnlink(sending);
                Achievement_QueueAppend(sending);
                Achievement_SaveCache();
            }
            sending = nullptr;
            break;
        case ACHIEVEMENT_PAUSE:
            // The countdown starts at 600: 600 ticks bring it to 0, the next one returns to Idle
            // and the one after that sends. Ticks that leave early, without service or posts,
            // don't count.
            if (pause_countdown > 0)
                pause_countdown--;
            else
                sender_state = ACHIEVEMENT_IDLE;
            break;
        default: break;
    }
    if (locked) Mutex_Unlock(mutex);
}

int32_t Achievement_QueueCount() { return post_count; }
int32_t Achievement_SenderState() { return sender_state; }

// An index past the end gives kind 0 with an empty name; a negative one gives the first post.
AchievementPostView Achievement_PostAt(int32_t index) {
    AchievementPost* post = first_post;
    for (int32_t i = 0; post && i < index; i++) post = post->next;
    if (!post) return {0, "", 0};
    return {post->kind, post->name, post->valueBits};
}

// Leaves the cache file alone, so a following Achievement_LoadCache can fill the queue from it
// again.
void Achievement_Clear() {
    while (AchievementPost* post = first_post) {
        first_post = post->next;
        Memory_Free(post);
    }
    last_post = nullptr;
    post_count = 0;
    sending = nullptr;
    sender_state = ACHIEVEMENT_IDLE;
    pause_countdown = 0;
}
