// CRC-32, Base64, MD5 and SHA-1 against published test vectors, against the
// outputs of md5sum, sha1sum and base64 recorded for fixed texts, and against
// those tools run on generated data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_Crc32.h"
#include "Files/Support/Support_Digest.h"

namespace {

// Checks the checksum, digest and Base64 functions against known answers, against themselves with
// split input, and against the system's command-line tools. Small helpers run a whole computation
// over a byte range and return its text, so that most checks are plain string comparisons. Both
// digests need the same order of calls: start the context, feed it zero or more pieces, finish it,
// and only then ask for the text.
std::string Md5Of(const void* bytes, size_t count) {
    MD5Context context;
    MD5_Init(&context);
    MD5_Update(&context, bytes, static_cast<uint32_t>(count));
    MD5_Final(&context);
    char text[MD5_TEXT_SIZE];
    MD5_DigestText(&context, text);
    return text;
}

std::string Sha1Of(const void* bytes, size_t count) {
    SHA1Context context;
    SHA1_Reset(&context);
    SHA1_Input(&context, bytes, static_cast<int32_t>(count));
    // A non-fatal check, because the fatal form cannot be used in a function that returns a value.
    EXPECT_TRUE(SHA1_Result(&context));
    char text[SHA1_TEXT_SIZE];
    SHA1_DigestText(&context, text);
    return text;
}

std::string Base64Of(const void* bytes, size_t count) {
    // The capacity has to count the terminator too, since the result is read back as a C string;
    // even empty input needs room for that one character.
    std::vector<char> text(static_cast<size_t>(Base64_EncodedCapacity(static_cast<int64_t>(count))), '\0');
    Base64_Encode(bytes, static_cast<int32_t>(count), text.data());
    return text.data();
}

// These forms pass the string's own size, so zero bytes inside it are part of the input.
std::string Md5Of(const std::string& text) { return Md5Of(text.data(), text.size()); }
std::string Sha1Of(const std::string& text) { return Sha1Of(text.data(), text.size()); }
std::string Base64Of(const std::string& text) { return Base64Of(text.data(), text.size()); }

// Bytes that reach every value, without a pattern that lines up with blocks.
std::vector<uint8_t> GeneratedBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    for (auto& byte : bytes) {
        // The arithmetic wraps at 32 bits, so one seed gives the same bytes on every run. The top
        // byte is taken because the low bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

}  // namespace

TEST(Crc32, TableHoldsTheReflectedRemainders) {
    CRC32_InitTable();
    EXPECT_EQ(CRC32_Table[0], 0x00000000u);
    EXPECT_EQ(CRC32_Table[1], 0x77073096u);
    // Index 128 has only its highest bit set: seven shifts bring it down to 1, and the eighth
    // shifts it out and leaves the reflected polynomial itself.
    EXPECT_EQ(CRC32_Table[128], 0xEDB88320u);
    EXPECT_EQ(CRC32_Table[255], 0x2D02EF8Du);
}

TEST(Crc32, GivesTheRegisterWithoutTheFinalInversion) {
    // The register starts with all bits set, and no input leaves it so. A null text and a zero or
    // negative count behave like empty input.
    EXPECT_EQ(CRC32_OfText(""), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_OfText(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_OfBytes("abc", 0), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_OfBytes("abc", -5), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_OfText("abc"), 0xCADBBE3Du);
    EXPECT_EQ(CRC32_OfBytes("abc", 3), 0xCADBBE3Du);
    // The complements of the common checksums: 0xCBF43926 for the check
    // string, 0x414FA339 for the fox.
    EXPECT_EQ(CRC32_OfText("123456789"), ~0xCBF43926u);
    EXPECT_EQ(CRC32_OfText("The quick brown fox jumps over the lazy dog"), ~0x414FA339u);
    // Bytes past a zero count for the byte form only.
    EXPECT_EQ(CRC32_OfBytes("ab\0c", 4), ~0x3D3660D6u);
    // The text form stops at the zero, so only "ab" is counted.
    EXPECT_EQ(CRC32_OfText("ab\0c"), CRC32_OfBytes("ab", 2));
}

TEST(Base64, EncodesTheStandardVectors) {
    // In "f", 0x66, the bits split into 011001 and 10 filled up with zeros: 25 is Z and 32 is g,
    // and two = signs complete the group of four.
    const char* const cases[][2] = {
        {"", ""},           {"f", "Zg=="},          {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"a", "YQ=="},
        {"ab", "YWI="},     {"abc", "YWJj"},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Of(std::string(c[0])), c[1]) << c[0];
    // Every sextet value of the alphabet once, from bytes that set them.
    const uint8_t all[] = {0x00, 0x10, 0x83, 0x10, 0x51, 0x87, 0x20, 0x92, 0x8B, 0x30, 0xD3, 0x8F,
                           0x41, 0x14, 0x93, 0x51, 0x55, 0x97, 0x61, 0x96, 0x9B, 0x71, 0xD7, 0x9F,
                           0x82, 0x18, 0xA3, 0x92, 0x59, 0xA7, 0xA2, 0x9A, 0xAB, 0xB2, 0xDB, 0xAF,
                           0xC3, 0x1C, 0xB3, 0xD3, 0x5D, 0xB7, 0xE3, 0x9E, 0xBB, 0xF3, 0xDF, 0xBF};
    EXPECT_EQ(Base64Of(all, sizeof all), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

TEST(Base64, DecodesUpToTheFirstCharacterOutsideTheAlphabet) {
    struct Case {
        const char* text;
        // A std::string and not a C string, because the last case decodes to bytes that include a
        // zero.
        std::string bytes;
    };
    // An incomplete last group still yields its whole bytes: two characters carry 12 bits and give
    // one byte, three carry 18 and give two, a single one gives none. So "YW Jj" stops at the
    // space with "a".
    const Case cases[] = {
        {"YWJj", "abc"},   {"YW Jj", "a"},    {"YQ==", "a"},          {"YWI=", "ab"},
        {"Zm9vYmFy", "foobar"}, {"Y", ""},     {"YW", "a"},            {"YWJ", "ab"},
        {"YWJj-YWJj", "abc"}, {"YWJj_", "abc"}, {"YWJj\nYWJj", "abc"}, {"=YWJj", ""},
        {"", ""},
        {"AAEC/w", std::string("\x00\x01\x02\xFF", 4)},
    };
    for (const Case& c : cases) {
        char out[32];
        // The buffer is filled with a nonzero byte so that a zero after the result must come from
        // the decoder.
        std::memset(out, 0x55, sizeof out);
        int32_t written = Base64_Decode(c.text, sizeof out, out, true);
        EXPECT_EQ(std::string(out, static_cast<size_t>(written)), c.bytes) << c.text;
        EXPECT_EQ(out[written], 0) << c.text;  // the terminator
    }
}

TEST(Base64, DecodingKeepsWithinTheCapacity) {
    char out[4] = {'x', 'x', 'x', 'x'};
    // Capacity 3 leaves room for two bytes and, with the flag, no terminator.
    EXPECT_EQ(Base64_Decode("YWJj", 3, out, true), 2);
    // The third place stays x: the flag holds one place back, but nothing is written there when
    // the capacity cuts the output short.
    EXPECT_EQ(std::string(out, 4), "abxx");
    // With a capacity of 1 the reserved place is all there is, so no byte is decoded and the
    // buffer stays as it was.
    EXPECT_EQ(Base64_Decode("YWJj", 1, out, true), 0);
    EXPECT_EQ(Base64_Decode("YWJj", 0, out, true), 0);
    EXPECT_EQ(std::string(out, 4), "abxx");
    // Without the flag nothing follows the bytes.
    char wide[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(Base64_Decode("YWJj", 8, wide, false), 3);
    EXPECT_EQ(std::string(wide, 8), "abcxxxxx");
}

TEST(Md5, MatchesTheRfcSuite) {
    // RFC 1321's test suite; the same values as md5sum gives.
    const char* const cases[][2] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    // The 62-character text fills one block too far for the padding, which needs 9 bytes, and the
    // 80-digit one is longer than a 64-byte block, so both take a second block.
    for (const auto& c : cases) EXPECT_EQ(Md5Of(std::string(c[0])), c[1]) << c[0];
}

TEST(Sha1, MatchesTheStandardVectors) {
    // FIPS 180-1's examples and fixed texts as sha1sum gives them.
    const char* const cases[][2] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"a", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8"},
        {"message digest", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sha1Of(std::string(c[0])), c[1]) << c[0];
    // Covers many blocks given in a single call, for both digests.
    std::string million(1000000, 'a');
    EXPECT_EQ(Sha1Of(million), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(Md5Of(million), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(Digests, PiecesGiveTheSameDigestAsOneInput) {
    std::vector<uint8_t> bytes = GeneratedBytes(1000, 7);
    MD5Context md5;
    SHA1Context sha1;
    MD5_Init(&md5);
    SHA1_Reset(&sha1);
    // The sizes lie below, at and above the 64-byte block, so bytes are held over between calls
    // and blocks are completed midway. The 0 must change nothing.
    const size_t pieces[] = {1, 7, 63, 64, 65, 0, 127, 200};
    size_t at = 0;
    for (size_t i = 0; at < bytes.size(); ++i) {
        // The sizes repeat until the data runs out. One round is 527 bytes and the second reaches
        // 854, so the last piece is cut from 200 to 146.
        size_t piece = std::min(pieces[i % std::size(pieces)], bytes.size() - at);
        MD5_Update(&md5, bytes.data() + at, static_cast<uint32_t>(piece));
        SHA1_Input(&sha1, bytes.data() + at, static_cast<int32_t>(piece));
        at += piece;
    }
    MD5_Final(&md5);
    ASSERT_TRUE(SHA1_Result(&sha1));
    char md5_text[MD5_TEXT_SIZE];
    char sha1_text[SHA1_TEXT_SIZE];
    MD5_DigestText(&md5, md5_text);
    SHA1_DigestText(&sha1, sha1_text);
    EXPECT_EQ(md5_text, Md5Of(bytes.data(), bytes.size()));
    EXPECT_EQ(sha1_text, Sha1Of(bytes.data(), bytes.size()));
}

TEST(Sha1, InputAfterTheResultCorruptsTheContext) {
    SHA1Context context;
    SHA1_Reset(&context);
    SHA1_Input(&context, "abc", 3);
    ASSERT_TRUE(SHA1_Result(&context));
    ASSERT_TRUE(SHA1_Result(&context));  // a second call does not pad again
    char text[SHA1_TEXT_SIZE];
    SHA1_DigestText(&context, text);
    EXPECT_STREQ(text, "a9993e364706816aba3e25717850c26c9cd0d89d");

    SHA1_Input(&context, "abc", 0);  // nothing to add: no harm
    EXPECT_TRUE(SHA1_Result(&context));
    // Once the result has been taken, the padding is part of the state and a further byte cannot
    // be added, so the context is marked and gives no more results.
    SHA1_Input(&context, "d", 1);
    EXPECT_EQ(context.corrupted, 1);
    EXPECT_FALSE(SHA1_Result(&context));

    // A message of 2^64 bits or more cannot be digested.
    SHA1_Reset(&context);
    // The bit count is set by hand, as real input of that length is out of reach. Two bytes add 16
    // bits and reach 2^64 - 8, which still fits; the third byte would make it 2^64, and the count
    // would wrap to 0.
    context.lengthHigh = 0xFFFFFFFFu;
    context.lengthLow = 0xFFFFFFE8u;  // 2^64 - 24 bits so far
    SHA1_Input(&context, "ab", 2);
    EXPECT_EQ(context.corrupted, 0);
    SHA1_Input(&context, "c", 1);
    EXPECT_EQ(context.corrupted, 1);
    EXPECT_FALSE(SHA1_Result(&context));
}

TEST(Digests, FilePositionKeepsItsLow32Bits) {
    EXPECT_EQ(FilePos_ToInt(1234), 1234);
    EXPECT_EQ(FilePos_ToInt(0x100000005LL), 5);
    // The low 32 bits are all set, which reads as -1 in a signed integer.
    EXPECT_EQ(FilePos_ToInt(0xFFFFFFFFLL), -1);
}

// The system's own tools on the same bytes, over lengths around the block
// and group boundaries.
TEST(Digests, AgreeWithTheSystemTools) {
    if (std::system("command -v md5sum >/dev/null && command -v sha1sum >/dev/null && "
                    "command -v base64 >/dev/null") != 0)
        GTEST_SKIP() << "md5sum, sha1sum or base64 is missing";
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char directory[] = "/tmp/hollin-digests-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string path = std::string(directory) + "/bytes";
    auto run = [&](const char* tool) {
        std::string command = std::string(tool) + " '" + path + "'";
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char chunk[4096];
        size_t got;
        while (pipe && (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
        if (pipe) pclose(pipe);
        return output;
    };
    // Lengths 0 to 3 cover the Base64 groups. 55 bytes are the most that fit in one block with the
    // 9 bytes of padding, and 119 the most for two, so 56 and 120 each need one more.
    for (size_t length : {0, 1, 2, 3, 55, 56, 57, 63, 64, 65, 119, 120, 1000, 65537}) {
        std::vector<uint8_t> bytes = GeneratedBytes(length, static_cast<uint32_t>(length) + 1);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Empty data is not written, but the file is still created for the tools to read.
        if (length) {
            ASSERT_EQ(std::fwrite(bytes.data(), 1, length, file), length);
        }
        // Closing the file flushes it; the tools would otherwise read incomplete data.
        std::fclose(file);
        // The tool prints the file name after the digest, so only the 32 hex digits are compared,
        // and 40 for SHA-1.
        EXPECT_EQ(run("md5sum").substr(0, 32), Md5Of(bytes.data(), length)) << length;
        EXPECT_EQ(run("sha1sum").substr(0, 40), Sha1Of(bytes.data(), length)) << length;
        // With -w0 the tool neither wraps its output nor ends it with a newline, so the whole text
        // can be compared.
        std::string encoded = run("base64 -w0");
        EXPECT_EQ(encoded, Base64Of(bytes.data(), length)) << length;
        // And back: the decoder takes the tool's text to the same bytes.
        std::vector<uint8_t> decoded(length + 2, 0xAA);
        int32_t written = Base64_Decode(encoded.c_str(), static_cast<int32_t>(length + 2), decoded.data(), false);
        // Fatal, because the comparison below is over the full length.
        ASSERT_EQ(written, static_cast<int32_t>(length));
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), decoded.begin())) << length;
    }
    // The file goes first, since rmdir removes only an empty directory.
    std::remove(path.c_str());
    rmdir(directory);
}
