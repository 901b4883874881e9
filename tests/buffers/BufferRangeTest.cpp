// Buffers over ranges of their bytes: copies, fills, Base64, digests, and
// saving and loading files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Platform/MemoryManager.h"

namespace {

ScriptValue RealValue(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

std::string Contents(const IBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(buffer.GetSize()));
}

void Put(IBuffer& buffer, const std::string& bytes) {
    ASSERT_LE(bytes.size(), static_cast<size_t>(buffer.GetSize()));
    std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
}

// The text a range operation leaves in a value, which is then freed.
std::string TakeText(ScriptValue* value) {
    if (!Value_IsString(value)) return "<real>";
    std::string text = value->text ? value->text : "";
    Memory_Free(value->text);
    *value = RealValue(0);
    return text;
}

class TempDirectory {
public:
    TempDirectory() {
        char pattern[] = "/tmp/hollin-buffers-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "";
    }
    ~TempDirectory() {
        for (const std::string& file : files) std::remove(file.c_str());
        rmdir(path.c_str());
    }
    std::string File(const std::string& name) {
        files.push_back(path + "/" + name);
        return files.back();
    }
    std::string path;
    std::vector<std::string> files;
};

std::string ReadFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return "<missing>";
    std::string bytes;
    char chunk[256];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

TEST(BufferCopy, IntoFixedGrowAndWrapDestinations) {
    Buffer_Standard source(6, BUFFER_FIXED, 1);
    Put(source, "abcdef");

    // A fixed destination takes what fits from the offset.
    Buffer_Standard fixed(4, BUFFER_FIXED, 1);
    EXPECT_TRUE(source.Copy(1, -1, &fixed, 1));
    EXPECT_EQ(Contents(fixed), std::string("\0bcd", 4));
    // An offset past the end takes a single byte at the last place.
    EXPECT_TRUE(source.Copy(0, 3, &fixed, 10));
    EXPECT_EQ(Contents(fixed), std::string("\0bca", 4));

    // A grow destination is resized to exactly the end of the copy.
    Buffer_Standard grow(2, BUFFER_GROW, 1);
    EXPECT_TRUE(source.Copy(2, 3, &grow, 4));
    EXPECT_EQ(Contents(grow), std::string("\0\0\0\0cde", 7));
    // The source range is clamped to the source.
    EXPECT_TRUE(source.Copy(-5, 100, &grow, 0));
    EXPECT_EQ(Contents(grow), "abcdefe");
    EXPECT_TRUE(source.Copy(50, 2, &grow, 0));
    EXPECT_EQ(Contents(grow), "fbcdefe");

    // An empty destination grows whatever its kind.
    Buffer_Standard empty(0, BUFFER_FIXED, 1);
    EXPECT_TRUE(source.Copy(0, 2, &empty, 0));
    EXPECT_EQ(Contents(empty), "ab");
    // A wrap destination runs round from its offset: a at 3, then bcde, then f.
    Buffer_Standard ring(4, BUFFER_WRAP, 1);
    EXPECT_TRUE(source.Copy(0, 6, &ring, 7));
    EXPECT_EQ(Contents(ring), "fcde");
    // A fast destination takes the bytes as a fixed one does.
    Buffer_Fast fast(3, BUFFER_FAST, 1);
    EXPECT_TRUE(source.Copy(3, -1, &fast, 0));
    EXPECT_EQ(Contents(fast), "def");
}

TEST(BufferCopy, WrapSourcesAndCopiesWithinOneBuffer) {
    Buffer_Standard ring(4, BUFFER_WRAP, 1);
    Put(ring, "wxyz");
    Buffer_Standard grow(0, BUFFER_GROW, 1);
    // From offset 3 round the end, and round again: the count is not limited.
    EXPECT_TRUE(ring.Copy(-1, 6, &grow, 0));
    EXPECT_EQ(Contents(grow), "zwxyzw");
    // A range that fits before the end needs no wrapping.
    EXPECT_TRUE(ring.Copy(5, 2, &grow, 0));
    EXPECT_EQ(Contents(grow), "xyxyzw");

    // Copying within one buffer that grows in the middle of it.
    Buffer_Standard self(4, BUFFER_GROW, 1);
    Put(self, "abcd");
    EXPECT_TRUE(self.Copy(0, 4, &self, 2));
    EXPECT_EQ(Contents(self), "ababcd");

    Buffer_Standard empty(0, BUFFER_FIXED, 1);
    EXPECT_FALSE(empty.Copy(0, -1, &grow, 0));   // no source bytes
    EXPECT_FALSE(ring.Copy(0, -1, nullptr, 0));  // no destination
    EXPECT_FALSE(Buffer_CopyBytesInto(&grow, nullptr, 4, 0, 4, 0, true, false, false));
    EXPECT_FALSE(Buffer_CopyBytesInto(&empty, "ab", 2, 0, 2, 0, false, false, false));  // nowhere to put them
}

TEST(BufferFill, ValuesAtAlignedOffsetsWithGaps) {
    ScriptValue byte = RealValue(0xAB);
    Buffer_Standard aligned(10, BUFFER_FIXED, 4);
    Put(aligned, "xxxxxxxxxx");
    aligned.Fill(1, -1, BUFFER_U8, &byte, -1, true);
    EXPECT_EQ(Contents(aligned), std::string("x\0\0\0\xAB\0\0\0\xAB\0", 10));
    // Without zero gaps only the values are stored.
    Put(aligned, "xxxxxxxxxx");
    aligned.Fill(0, 6, BUFFER_U8, &byte, -1, false);
    EXPECT_EQ(Contents(aligned), "\xABxxx\xABxxxxx");
    EXPECT_EQ(aligned.GetPosition(), 0);

    // Values follow each other at alignment 1; a tail too short is left alone.
    ScriptValue word = RealValue(0x0201);
    Buffer_Standard packed(5, BUFFER_FIXED, 1);
    Put(packed, "xxxxx");
    packed.Fill(0, -1, BUFFER_U16, &word, -1, true);
    EXPECT_EQ(Contents(packed), "\x01\x02\x01\x02x");
    Buffer_Standard wide(10, BUFFER_FIXED, 4);
    Put(wide, "xxxxxxxxxx");
    ScriptValue big = RealValue(0x04030201);
    wide.Fill(0, 10, BUFFER_U32, &big, -1, true);
    EXPECT_EQ(Contents(wide), "\x01\x02\x03\x04\x01\x02\x03\x04xx");

    // A fill that starts past the end, of no bytes or of an unsupported type
    // changes nothing.
    Put(packed, "xxxxx");
    packed.Fill(5, -1, BUFFER_U8, &byte, -1, true);
    packed.Fill(-1, -1, BUFFER_U8, &byte, -1, true);
    packed.Fill(0, -1, BUFFER_F16, &byte, -1, true);
    packed.Fill(0, -1, 12, &byte, -1, true);
    packed.Fill(0, 0, BUFFER_U8, &byte, -1, true);
    EXPECT_EQ(Contents(packed), "xxxxx");
    Buffer_Standard none;
    none.Fill(0, -1, BUFFER_U8, &byte, -1, true);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(BufferFill, StridesWrapsAndTexts) {
    ScriptValue word = RealValue(0x0201);
    Buffer_Standard strided(10, BUFFER_FIXED, 4);
    Put(strided, "xxxxxxxxxx");
    strided.Fill(0, -1, BUFFER_U16, &word, 3, true);
    EXPECT_EQ(Contents(strided), std::string("\x01\x02\0\x01\x02\0\x01\x02\0x", 10));
    // A value longer than the stride is cut to it.
    Put(strided, "xxxxxxxxxx");
    ScriptValue big = RealValue(0x04030201);
    strided.Fill(1, 6, BUFFER_U32, &big, 2, false);
    EXPECT_EQ(Contents(strided), "x\x01\x02\x01\x02\x01\x02xxx");

    // A wrap buffer fills round its end for the whole count.
    ScriptValue seven = RealValue(7);
    Buffer_Standard ring(4, BUFFER_WRAP, 1);
    ring.Fill(6, 3, BUFFER_U8, &seven, -1, true);
    EXPECT_EQ(Contents(ring), std::string("\x07\0\x07\x07", 4));
    ScriptValue text{};
    text.kind = VALUE_STRING;
    text.text = const_cast<char*>("ab");
    Buffer_Standard texts(7, BUFFER_FIXED, 1);
    Put(texts, "xxxxxxx");
    texts.Fill(0, -1, BUFFER_STRING, &text, -1, true);
    EXPECT_EQ(Contents(texts), std::string("ab\0ab\0x", 7));
}

TEST(BufferBase64, EncodesRangesAndDecodesIntoTheBuffer) {
    Buffer_Standard buffer(5, BUFFER_FIXED, 1);
    Put(buffer, "abcde");
    ScriptValue out = RealValue(0);
    buffer.Base64Encode(&out, 0, 3);
    EXPECT_EQ(TakeText(&out), "YWJj");
    buffer.Base64Encode(&out, 3, -1);
    EXPECT_EQ(TakeText(&out), "ZGU=");
    buffer.Base64Encode(&out, -2, 100);  // clamped to the whole buffer
    EXPECT_EQ(TakeText(&out), "YWJjZGU=");
    buffer.Base64Encode(&out, 9, 9);  // an offset past the end is the last byte
    EXPECT_EQ(TakeText(&out), "ZQ==");
    buffer.Base64Encode(&out, 0, 0);
    EXPECT_EQ(TakeText(&out), "");
    Buffer_Standard empty;
    empty.Base64Encode(&out, 0, -1);
    EXPECT_EQ(TakeText(&out), "");
    buffer.Base64Encode(nullptr, 0, -1);

    // A new grow buffer takes the whole decoding block: the bytes and zeros.
    Buffer_Standard decoded;
    EXPECT_TRUE(decoded.Base64Decode("YWJj", 0, -1));
    EXPECT_EQ(Contents(decoded), std::string("abc\0\0\0\0", 7));
    // Into an existing buffer at an offset, as many bytes as asked.
    Buffer_Standard fixed(6, BUFFER_FIXED, 1);
    Put(fixed, "......");
    EXPECT_TRUE(fixed.Base64Decode("Zm9vYmFy", 1, 4));
    EXPECT_EQ(Contents(fixed), ".foob.");
    EXPECT_TRUE(fixed.Base64Decode("Zm9vYmFy", 2, -1));  // limited to the buffer
    EXPECT_EQ(Contents(fixed), ".ffoob");
    EXPECT_FALSE(fixed.Base64Decode(nullptr, 0, -1));
}

TEST(BufferDigests, RangesAndWrapping) {
    Buffer_Standard buffer(3, BUFFER_FIXED, 1);
    Put(buffer, "abc");
    ScriptValue out = RealValue(0);
    // Values checked with md5sum and sha1sum on the same bytes.
    buffer.MD5(&out, 0, -1);
    EXPECT_EQ(TakeText(&out), "900150983cd24fb0d6963f7d28e17f72");
    buffer.SHA1(&out, -4, 50);
    EXPECT_EQ(TakeText(&out), "a9993e364706816aba3e25717850c26c9cd0d89d");
    buffer.MD5(&out, 1, 1);
    EXPECT_EQ(TakeText(&out), "92eb5ffee6ae2fec3ad71c777531578f");
    buffer.SHA1(&out, 1, 1);
    EXPECT_EQ(TakeText(&out), "e9d71f5ee7c92d6dc9e92ffdad17b8bd49418f98");
    buffer.MD5(&out, 1, 0);
    EXPECT_EQ(TakeText(&out), "d41d8cd98f00b204e9800998ecf8427e");

    // A wrap buffer goes round as often as the count asks: "bcabcab".
    Buffer_Standard ring(3, BUFFER_WRAP, 1);
    Put(ring, "abc");
    ring.MD5(&out, 4, 7);
    EXPECT_EQ(TakeText(&out), "34cf53991735fb9236029f2213367935");
    ring.SHA1(&out, -2, 7);
    EXPECT_EQ(TakeText(&out), "e2ad6ac87ad889a4caa58159e689111ad2ad2dc1");

    // An empty buffer: MD5 leaves the value, SHA-1 gives the digest of nothing.
    Buffer_Standard empty;
    ScriptValue untouched = RealValue(5);
    empty.MD5(&untouched, 0, -1);
    EXPECT_TRUE(Value_IsReal(&untouched));
    EXPECT_EQ(untouched.real, 5);
    empty.SHA1(&out, 0, -1);
    EXPECT_EQ(TakeText(&out), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    Buffer_Standard empty_ring(0, BUFFER_WRAP, 1);
    empty_ring.SHA1(&out, 3, 3);
    EXPECT_EQ(TakeText(&out), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    empty.SHA1(nullptr, 0, -1);
}

TEST(BufferFiles, SaveWritesOnlyTheRangeAtThePathGiven) {
    TempDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    Buffer_Standard buffer(11, BUFFER_FIXED, 1);
    Put(buffer, "hello world");
    std::string path = directory.File("range.bin");
    EXPECT_TRUE(buffer.Save(path.c_str(), 6, -1));
    EXPECT_EQ(ReadFile(path), "world");
    EXPECT_TRUE(buffer.Save(path.c_str(), -3, 5));
    EXPECT_EQ(ReadFile(path), "hello");
    EXPECT_TRUE(buffer.Save(path.c_str(), 100, 5));
    EXPECT_EQ(ReadFile(path), "d");
    Buffer_Standard empty;
    EXPECT_TRUE(empty.Save(path.c_str(), 0, -1));
    EXPECT_EQ(ReadFile(path), "");
    // No directories are made on the way.
    EXPECT_FALSE(buffer.Save((directory.path + "/missing/range.bin").c_str(), 0, -1));
    EXPECT_FALSE(buffer.Save(directory.path.c_str(), 0, -1));
    EXPECT_FALSE(buffer.Save(nullptr, 0, -1));
    // A file that is created but cannot take the bytes is no success.
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(buffer.Save("/dev/full", 0, -1));
    }
}

TEST(BufferFiles, LoadTakesBytesFromTheFile) {
    TempDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    std::string path = directory.File("world.bin");
    WriteFile(path, "world");

    Buffer_Standard grow;
    EXPECT_TRUE(grow.Load(path.c_str(), 0, -1, 0));
    EXPECT_EQ(Contents(grow), "world");
    Buffer_Standard part;
    EXPECT_TRUE(part.Load(path.c_str(), 1, 3, 2));
    EXPECT_EQ(Contents(part), std::string("\0\0orl", 5));
    // A fixed buffer takes what fits; a wrap buffer runs round.
    Buffer_Standard fixed(3, BUFFER_FIXED, 1);
    EXPECT_TRUE(fixed.Load(path.c_str(), 0, -1, 1));
    EXPECT_EQ(Contents(fixed), std::string("\0wo", 3));
    Buffer_Standard ring(3, BUFFER_WRAP, 1);
    EXPECT_TRUE(ring.Load(path.c_str(), 0, -1, 2));
    EXPECT_EQ(Contents(ring), "drl");  // w at 2, then orl, then d

    std::string empty_path = directory.File("empty.bin");
    WriteFile(empty_path, "");
    EXPECT_FALSE(grow.Load(empty_path.c_str(), 0, -1, 0));
    EXPECT_FALSE(grow.Load((directory.path + "/missing.bin").c_str(), 0, -1, 0));
    EXPECT_FALSE(grow.Load(directory.path.c_str(), 0, -1, 0));
    EXPECT_FALSE(grow.Load("http://example.invalid/x", 0, -1, 0));
    EXPECT_FALSE(grow.Load("https://example.invalid/x", 0, -1, 0));
    EXPECT_FALSE(grow.Load(nullptr, 0, -1, 0));
    EXPECT_EQ(Contents(grow), "world");
}
