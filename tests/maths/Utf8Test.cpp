/*
 * Tests the UTF-8 helpers directly, below the level of the script built-ins. Encoding and decoding
 * both move a caller's pointer along the text, so the tests check where it stops as well as the
 * code. Malformed text is decoded from exactly sized heap blocks. The editing helpers hand back
 * heap texts through a pointer, which the tests release with Memory_Free, often by way of
 * TakeText.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Base/String_Main.h"
#include "Files/Function/Function_String.h"
#include "Platform/MemoryManager.h"

namespace {

// Takes the length from how far Utf8_Encode moved the pointer, so no terminator is needed. A
// 16-bit code fills at most three of the four bytes.
std::string Encoded(uint16_t code) {
    char bytes[4] = {};
    char* end = bytes;
    Utf8_Encode(&end, code);
    return std::string(bytes, static_cast<size_t>(end - bytes));
}

// Copies the text before freeing it, so the pointer is dead afterwards. Pass only heap texts or
// null, never a literal.
std::string TakeText(char* text) {
    std::string result = text ? text : "<null>";
    Memory_Free(text);
    return result;
}

}  // namespace

TEST(Utf8, CodesRoundTripAtEveryBoundary) {
    struct Case {
        uint16_t code;
        const char* bytes;
    };
    // The codes sit on both sides of each change in length: 0x7F and 0x80 for one to two bytes,
    // 0x7FF and 0x800 for two to three.
    const Case cases[] = {
        {0x41, "A"},           {0x7F, "\x7F"},          {0x80, "\xC2\x80"},       {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"}, {0x20AC, "\xE2\x82\xAC"}, {0xFFFF, "\xEF\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Encoded(c.code), c.bytes);
        const char* cursor = c.bytes;
        EXPECT_EQ(Utf8_Decode(&cursor), c.code);
        EXPECT_EQ(cursor, c.bytes + std::strlen(c.bytes));
    }
}

TEST(Utf8, MalformedTextIsReadByItsLeadBytesAndNeverPastItsEnd) {
    // Continuation bytes are not tested: 0xC3 'A' is one two-byte character.
    const char* cursor = "\xC3" "A";
    // 3 * 64 + 1 = 193: the 'A' gives its low six bits and is consumed with the lead byte.
    EXPECT_EQ(Utf8_Decode(&cursor), ((0xC3 & 0x1F) << 6) + ('A' & 0x3F));
    EXPECT_EQ(*cursor, '\0');
    // A four-byte sequence: a three-byte character, then a stray byte read as
    // a two-byte lead.
    EXPECT_EQ(Utf8_Length("\xF0\x9F\x98\x80"), 2);
    // Sequences cut short by the end stop there (tight blocks, so that a read
    // past the terminator would be caught).
    for (const char* text : {"\xC3", "\xE2", "\xE2\x82", "ab\xE2\x82"}) {
        size_t size = std::strlen(text) + 1;
        char* block = static_cast<char*>(MEMORY_ALLOC(size));
        std::memcpy(block, text, size);
        const char* at = block;
        int characters = 0;
        while (*at) {
            Utf8_Decode(&at);
            characters++;
        }
        // The cursor must rest on the terminator itself; a decoder that trusted the lead byte's
        // length would step beyond it.
        EXPECT_EQ(at, block + size - 1);
        EXPECT_EQ(Utf8_Length(block), characters);
        const char* start = block;
        EXPECT_EQ(Utf8_Decode(&at), 0) << "decoding at the end stays there";
        EXPECT_EQ(at, start + size - 1);
        // Re-encoding a cut-short character may take more bytes than it had.
        char* part = nullptr;
        Utf8_Substring(&part, block, 0, 10);
        EXPECT_EQ(Utf8_Length(part), characters);
        Memory_Free(part);
        char* stripped = Utf8_StripNonAscii(block);
        Memory_Free(stripped);
        Memory_Free(block);
    }
}

TEST(Utf8, LengthsComparisonsAndPositions) {
    EXPECT_EQ(Utf8_Length(nullptr), 0);
    EXPECT_EQ(Utf8_Length(""), 0);
    EXPECT_EQ(Utf8_Length("a\xC3\xA9\xE2\x82\xAC"), 3);
    EXPECT_STREQ(Utf8_Skip("a\xC3\xA9z", 2), "z");
    EXPECT_STREQ(Utf8_Skip("ab", 9), "");

    EXPECT_EQ(Utf8_CompareN("abc", "abd", 2), 0);
    EXPECT_EQ(Utf8_CompareN("abc", "abd", 3), 'c' - 'd');
    EXPECT_EQ(Utf8_CompareN("ab", "abc", 3), -'c');  // the end counts as 0
    // The result is the difference of the decoded codes, 8364 - 233 = 8131, not of the lead bytes.
    EXPECT_EQ(Utf8_CompareN("\xE2\x82\xAC", "\xC3\xA9", 1), 0x20AC - 0xE9);
    EXPECT_EQ(Utf8_CompareN("ab", "ab", 10), 0);

    // Counts from 0 with -1 for no match, where the built-in string_pos gives 4 for the same
    // texts.
    EXPECT_EQ(String_Pos("lo", "hello"), 3);
    EXPECT_EQ(String_Pos("x", "\xC3\xA9\xE2\x82\xACx"), 2);
    EXPECT_EQ(String_Pos("", "hello"), -1);
    EXPECT_EQ(String_Pos("a", nullptr), -1);
    EXPECT_EQ(String_Pos(nullptr, "a"), -1);
    EXPECT_EQ(String_Pos("hello", "lo"), -1);

    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // \xA9 escape.
    EXPECT_EQ(TakeText(Utf8_StripNonAscii("a\xC3\xA9" "b")), "ab");
    EXPECT_EQ(TakeText(Utf8_StripNonAscii("")), "<null>");
    EXPECT_EQ(TakeText(Utf8_StripNonAscii(nullptr)), "<null>");
}

TEST(Utf8, EditingInPlaceAndIntoNewTexts) {
    struct Delete {
        const char* text;
        int32_t p, n;
        const char* expected;
    };
    const Delete deletes[] = {
        {"hello", 2, 2, "hlo"}, {"hello", 6, 1, "hello"}, {"hello", 0, 1, "hello"},
        {"hello", 5, 9, "hell"}, {"hello", 1, -2, "hello"}, {"a\xC3\xA9\xE2\x82\xAC" "b", 2, 2, "ab"},
    };
    for (const Delete& d : deletes) {
        SCOPED_TRACE(d.text);
        char* text = String_Duplicate(d.text);
        Utf8_DeleteChars(&text, d.p, d.n);
        EXPECT_EQ(TakeText(text), d.expected);
    }

    char* part = String_Duplicate("old");
    // The start counts from 0 here but from 1 in Utf8_DeleteChars: 1, 2 selects the same two
    // characters that 2, 2 deletes above.
    Utf8_Substring(&part, "a\xC3\xA9\xE2\x82\xAC" "b", 1, 2);
    EXPECT_EQ(std::string(part), "\xC3\xA9\xE2\x82\xAC");
    Utf8_Substring(&part, "abc", 5, 2);
    EXPECT_EQ(TakeText(part), "");

    char* replaced = nullptr;
    String_Replace(&replaced, nullptr, "a", "b", true);
    EXPECT_EQ(replaced, nullptr) << "a null text leaves the result untouched";
    String_Replace(&replaced, "", "a", "b", true);
    EXPECT_EQ(replaced, nullptr);
    String_Replace(&replaced, "xax", "a", nullptr, true);
    // Compared without TakeText, because the next call appends to this same text.
    EXPECT_EQ(std::string(replaced), "xx");
    String_Replace(&replaced, "-a-a", "a", "b", false);  // appends
    EXPECT_EQ(TakeText(replaced), "xx-b-a");
}
