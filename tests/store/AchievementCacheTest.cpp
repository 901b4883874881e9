// The achievement post queue and its cache file in the save area.
#include <gtest/gtest.h>

#include <cstring>

#include "Files/Function/Zibbo_Achievements.h"
#include "Linux/ThreadM.h"
#include "tests/platform/ScratchAreas.h"

namespace {

// Four bytes, lowest first, whatever the byte order of the machine: 100 becomes 64 00 00 00 in
// hex.
std::string Word(uint32_t w) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; i++) bytes[static_cast<size_t>(i)] = static_cast<char>(w >> (8 * i));
    return bytes;
}

// Copies the bits without converting the number, so 1.5f gives 0x3FC00000 and not 1.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// One post as the cache file stores it: kind, name, a zero byte, value. "ach_a" takes 4 + 5 + 1 +
// 4 = 14 bytes. The zero is added as a string of length one because appending the literal "\0"
// would add nothing.
std::string Record(int32_t kind, const std::string& name, uint32_t bits) {
    return Word(static_cast<uint32_t>(kind)) + name + std::string(1, '\0') + Word(bits);
}

// The queue is global, so it is cleared on both sides of a test, and the service is switched off
// again for the next one. The scratch areas are a member and exist before SetUp runs.
class AchievementCache : public testing::Test {
protected:
    void SetUp() override { Achievement_Clear(); }
    void TearDown() override {
        Achievement_SetAvailable(false);
        Achievement_Clear();
    }
    std::string CachePath() const { return areas.save + "playerachievementcache.dat"; }
    std::string Cache() const { return ScratchAreas::Get(CachePath()); }

    ScratchAreas areas;
};

TEST_F(AchievementCache, NoFileGivesAnEmptyQueueAndAnEmptyFileAtShutdown) {
    EXPECT_EQ(Achievement_CacheFileName(), "playerachievementcache.dat");
    Achievement_LoadCache();
    EXPECT_EQ(Achievement_QueueCount(), 0);
    Achievement_SaveCache();
    // Opening the file shows that it exists; the comparison after it shows that it is empty.
    std::ifstream written(CachePath(), std::ios::binary);
    ASSERT_TRUE(written.good());
    EXPECT_EQ(Cache(), "");
}

TEST_F(AchievementCache, RecordsLoadInOrderAndAreWrittenBackByteForByte) {
    const std::string two = Record(1, "ach_a", 100) + Record(2, "score_b", FloatBits(1.5f));
    ScratchAreas::Put(CachePath(), two);
    Achievement_LoadCache();
    ASSERT_EQ(Achievement_QueueCount(), 2);
    EXPECT_EQ(Achievement_PostAt(0).kind, 1);
    EXPECT_EQ(Achievement_PostAt(0).name, "ach_a");
    EXPECT_EQ(Achievement_PostAt(0).valueBits, 100u);
    EXPECT_EQ(Achievement_PostAt(1).name, "score_b");
    EXPECT_EQ(Achievement_PostAt(1).valueBits, FloatBits(1.5f));
    // Blanks the file first, so the bytes found afterwards must come from Achievement_SaveCache.
    ScratchAreas::Put(CachePath(), "");
    Achievement_SaveCache();
    EXPECT_EQ(Cache(), two);

    // A queue that is not empty is not loaded into again.
    Achievement_LoadCache();
    // A second load that appended would make this 4.
    EXPECT_EQ(Achievement_QueueCount(), 2);
}

TEST_F(AchievementCache, ACutRecordEndsTheReadingAndOnlyCompleteOnesLoad) {
    const std::string whole = Record(1, "ach_a", 7) + Record(4, "ach_b", 8);
    // All four files begin with the same two complete records and differ in where the third breaks
    // off.
    const std::string cuts[] = {
        whole + Word(1) + "ach_c",                                      // inside the name
        whole + Word(1) + "ach_c" + '\0',                               // before the value
        whole + Word(1) + "ach_c" + std::string(1, '\0') + "\x01\x02",  // inside the value
        whole + "\x05\x00",                                             // inside the kind
    };
    for (const std::string& file : cuts) {
        // Needed in every round, since a load into a queue that still holds posts does nothing.
        Achievement_Clear();
        ScratchAreas::Put(CachePath(), file);
        Achievement_LoadCache();
        EXPECT_EQ(Achievement_QueueCount(), 2) << file.size();
        EXPECT_EQ(Achievement_PostAt(1).name, "ach_b");
        // The loaded queue is written back whole.
        EXPECT_EQ(Cache(), whole) << file.size();
    }
}

TEST_F(AchievementCache, AtMost2049PostsAreHeld) {
    std::string file;
    for (int i = 0; i < 3000; i++) file += Record(1, "a" + std::to_string(i), static_cast<uint32_t>(i));
    ScratchAreas::Put(CachePath(), file);
    Achievement_LoadCache();
    // Of the 3000 records the first 2049 are kept, so index 2048 is the last and "a2049" onwards
    // is lost.
    ASSERT_EQ(Achievement_QueueCount(), 2049);
    EXPECT_EQ(Achievement_PostAt(2048).name, "a2048");
    std::string kept;
    for (int i = 0; i < 2049; i++) kept += Record(1, "a" + std::to_string(i), static_cast<uint32_t>(i));
    // No save is asked for here: loading has already rewritten the file without the surplus.
    EXPECT_EQ(Cache(), kept);
    int32_t one = 1;
    // A full queue turns the new post away and pushes no older one out.
    Achievement_QueueAdd(1, "late", &one);
    EXPECT_EQ(Achievement_QueueCount(), 2049);
}

TEST_F(AchievementCache, TheSenderIdlesUntilTheServiceIsAvailable) {
    int32_t value = 5;
    // The value is passed by pointer and kept as its raw four bytes.
    Achievement_QueueAdd(1, "first", &value);
    Achievement_QueueAdd(2, "second", &value);
    // Adding a post writes the file at once, so queued posts survive an exit without a clean
    // shutdown.
    EXPECT_EQ(Cache(), Record(1, "first", 5) + Record(2, "second", 5));
    for (int i = 0; i < 10; i++) Achievement_Tick();
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_IDLE);

    Achievement_SetAvailable(true);
    // One tick takes the sender from idle to waiting on the post at the front; it stays there
    // until an outcome is reported.
    Achievement_Tick();
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_WAITING);
    Achievement_Tick();  // still waiting
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_WAITING);
    // Refused: moved behind the others, then a pause of 600 frames.
    Achievement_ReportOutcome(false);
    Achievement_Tick();
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_PAUSE);
    EXPECT_EQ(Achievement_PostAt(0).name, "second");
    EXPECT_EQ(Achievement_PostAt(1).name, "first");
    EXPECT_EQ(Cache(), Record(2, "second", 5) + Record(1, "first", 5));
    // The pause outlasts all 600 ticks. Tick 601 returns the sender to idle, and tick 602 starts
    // on the next post.
    for (int i = 0; i < 600; i++) Achievement_Tick();
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_PAUSE);
    Achievement_Tick();
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_IDLE);
    Achievement_Tick();
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_WAITING);
    // Sent: the post leaves the queue and its file.
    Achievement_ReportOutcome(true);
    Achievement_Tick();
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_IDLE);
    EXPECT_EQ(Achievement_QueueCount(), 1);
    EXPECT_EQ(Cache(), Record(1, "first", 5));
}

TEST_F(AchievementCache, AnUnknownKindIsDroppedAndPauses) {
    int32_t value = 1;
    // The queue accepts any kind; it is the sender that rejects 9 when its turn comes. Unlike a
    // refused post, it is thrown away and not moved to the back, and the sender pauses without
    // having waited.
    Achievement_QueueAdd(9, "odd", &value);
    Achievement_QueueAdd(1, "ok", &value);
    Achievement_SetAvailable(true);
    Achievement_Tick();
    EXPECT_EQ(Achievement_SenderState(), ACHIEVEMENT_PAUSE);
    EXPECT_EQ(Achievement_QueueCount(), 1);
    EXPECT_EQ(Cache(), Record(1, "ok", 1));
}

}  // namespace
