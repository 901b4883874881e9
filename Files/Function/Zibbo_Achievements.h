#pragma once
// Achievement and score posts for an online achievement service wait in a
// queue that survives between runs in a cache file in the save area
// ("<user prefix>achievementcache.dat": per post the kind as 4 bytes
// little-endian, the name with its zero byte, the 32 value bits
// little-endian; no header). Once per frame the sender hands the oldest
// post to the platform layer and waits for its outcome; a refused post
// goes to the back of the queue after a pause. The sender runs only while
// the platform says the service is available (never on this platform).
#include <cstdint>
#include <string>

constexpr int32_t ACHIEVEMENT_QUEUE_LIMIT = 2048;  // adds beyond this many posts are ignored (2049 held at most)
constexpr int32_t ACHIEVEMENT_RETRY_PAUSE = 600;   // frames

// Sender states; a platform layer reports an outcome with
// Achievement_ReportOutcome while the state is Waiting.
enum AchievementSenderState : int32_t {
    ACHIEVEMENT_IDLE = 0,
    ACHIEVEMENT_WAITING = 1,
    ACHIEVEMENT_SENT = 2,
    ACHIEVEMENT_REFUSED = 3,
    ACHIEVEMENT_PAUSE = 4,
};

struct AchievementPost;

// Appends a post (kinds 1 and 4 carry a whole number, 2, 3 and 5 a float;
// the value's 32 bits are kept as they are) and rewrites the cache file.
void Achievement_QueueAdd(int32_t kind, const char* name, const void* value_bits);
void Achievement_QueueUnlink(AchievementPost* post);
void Achievement_QueueAppend(AchievementPost* post);
void Achievement_QueueRemove(AchievementPost* post);
// Writes the whole queue as the cache file; the write's result.
[[nodiscard]] bool Achievement_WriteCacheFile();
// Fills an empty queue from the cache file: complete records in order; a
// record cut short by the end of the file ends the reading.
void Achievement_LoadCache();
// The per-frame sender.
void Achievement_Tick();
// Writes the cache file after the queue changed and at shutdown. A write
// that fails leaves the queue in memory and the file as it was; the next
// change writes it again.
void Achievement_SaveCache();
void Achievement_SetAvailable(bool available);
void Achievement_ReportOutcome(bool sent);

// The cache file's name ("" without a user prefix), the queue's length,
// the sender's state, and each post as (kind, name, value bits) in order.
std::string Achievement_CacheFileName();
int32_t Achievement_QueueCount();
int32_t Achievement_SenderState();
struct AchievementPostView {
    int32_t kind;
    std::string name;
    uint32_t valueBits;
};
AchievementPostView Achievement_PostAt(int32_t index);
// Frees every post and idles the sender (tests, shutdown of a test world).
void Achievement_Clear();
