#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Base/Pixels_Main.h"
#include "Files/Base/String_Main.h"
#include "Platform/MemoryManager.h"

TEST(StringJoin, SkipsEmptyTextsAndGrowsTheDestination) {
    char* joined = String_Join(nullptr, "a", nullptr, "", "b");
    ASSERT_NE(joined, nullptr);
    EXPECT_STREQ(joined, "ab");
    EXPECT_TRUE(Memory_IsTracked(joined));

    // Appending to the destination itself.
    joined = String_Join(joined, joined, "cd", "e");
    EXPECT_STREQ(joined, "abcde");

    // Nothing to join: null, and the destination stays as it was.
    EXPECT_EQ(String_Join(joined, nullptr, "", nullptr), nullptr);
    EXPECT_STREQ(joined, "abcde");
    Memory_Free(joined);

    char* ten = String_Join(nullptr, "0", "1", "2", "3", "4", "5", "6", "7", "8", "9");
    EXPECT_STREQ(ten, "0123456789");
    Memory_Free(ten);
}

TEST(StringWide, ConvertsUtf8BothWays) {
    char16_t* wide = String_ToWide("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // A é € 😀
    ASSERT_NE(wide, nullptr);
    const char16_t expected[] = {u'A', 0x00E9, 0x20AC, 0xD83D, 0xDE00, 0};
    EXPECT_EQ(std::memcmp(wide, expected, sizeof expected), 0);
    char* back = String_FromWide(wide);
    EXPECT_STREQ(back, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    Memory_Free(wide);
    Memory_Free(back);

    // A lone byte that is not UTF-8 becomes the replacement character, not a
    // sign-extended 0xFFE9; so does a truncated sequence.
    wide = String_ToWide("\xE9x\xE2\x82");
    const char16_t replaced[] = {0xFFFD, u'x', 0xFFFD, 0xFFFD, 0};
    EXPECT_EQ(std::memcmp(wide, replaced, sizeof replaced), 0);
    Memory_Free(wide);

    const char16_t euro[] = {0x20AC, 0xDC00, 0};  // the second is an unpaired surrogate
    back = String_FromWide(euro);
    EXPECT_STREQ(back, "\xE2\x82\xAC\xEF\xBF\xBD");
    Memory_Free(back);

    EXPECT_EQ(String_ToWide(nullptr), nullptr);
    EXPECT_EQ(String_FromWide(nullptr), nullptr);
}

TEST(Pixels, SwapRedAndBlue) {
    uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    Pixels_SwapRedBlue(pixels, 2, 1);
    const uint8_t expected[] = {3, 2, 1, 4, 7, 6, 5, 8};
    EXPECT_EQ(std::memcmp(pixels, expected, sizeof expected), 0);
    Pixels_SwapRedBlue(pixels, 0, 1);
    Pixels_SwapRedBlue(pixels, 2, 0);
    EXPECT_EQ(std::memcmp(pixels, expected, sizeof expected), 0);
}
