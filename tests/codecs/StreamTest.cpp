// Memory streams: growth, values, texts, hexadecimal text, copies and views,
// files and the byte substitution, with every read at its bounds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {

std::string Bytes(const CStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<size_t>(stream.GetSize()));
}

// A stream whose size is exactly the bytes given.
void Fill(CStream* stream, const std::string& bytes) {
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += "0123456789ABCDEF"[byte >> 4];
        hex += "0123456789ABCDEF"[byte & 15];
    }
    stream->FromHexText(hex.c_str());
}

std::string HexOf(const CStream& stream) {
    char* text = stream.ToHexText();
    std::string result = text ? text : "<null>";
    Memory_Free(text);
    return result;
}

}  // namespace

TEST(Stream, GrowsToTwiceItsSizeOrWhatTheWriteNeeds) {
    CStream stream(0);
    EXPECT_EQ(stream.GetData(), nullptr);
    EXPECT_TRUE(stream.WriteInt32(1));
    EXPECT_EQ(stream.GetSize(), 4);
    EXPECT_TRUE(stream.WriteInt32(2));
    EXPECT_EQ(stream.GetSize(), 8);
    EXPECT_TRUE(stream.WriteDouble(0.5));
    EXPECT_EQ(stream.GetSize(), 16);
    EXPECT_EQ(stream.GetPosition(), 16);
    // A write far past the end grows to exactly what it needs, zeros between.
    stream.SetPosition(40);
    EXPECT_EQ(stream.WriteBytes("xy", 2), 2);
    EXPECT_EQ(stream.GetSize(), 42);
    EXPECT_EQ(Bytes(stream).substr(16), std::string(24, '\0').append("xy"));

    EXPECT_EQ(stream.WriteBytes("xy", 0), 0);
    EXPECT_EQ(stream.WriteBytes(nullptr, 2), 0);
    stream.SetPosition(-1);
    EXPECT_EQ(stream.WriteBytes("xy", 2), 0);  // before the block: refused
    EXPECT_FALSE(stream.WriteInt32(7));
}

TEST(Stream, ValuesAreLittleEndianAndReadBack) {
    CStream stream(0);
    stream.WriteInt32(1);
    EXPECT_EQ(HexOf(stream), "01000000");
    stream.WriteInt32(0xFFFFFFFEu);
    stream.WriteDouble(-2.5);
    stream.WriteString("hi");
    EXPECT_EQ(HexOf(stream), "01000000FEFFFFFF00000000000004C00200000068" "69");
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadInt32(), 1u);
    EXPECT_EQ(stream.ReadInt32(), 0xFFFFFFFEu);
    EXPECT_EQ(stream.ReadDouble(), -2.5);
    char* text = stream.ReadString();
    EXPECT_STREQ(text, "hi");
    EXPECT_TRUE(Memory_IsTracked(text));
    Memory_Free(text);
}

TEST(Stream, ReadsStopAtTheEndWithoutMoving) {
    CStream stream(0);
    stream.WriteBytes("abcdef", 6);
    EXPECT_EQ(stream.GetSize(), 6);
    // At the end.
    char out[8] = {};
    EXPECT_EQ(stream.ReadBytes(out, 4), 0);
    EXPECT_EQ(stream.ReadInt32(), 0u);
    EXPECT_EQ(stream.ReadDouble(), 0.0);
    EXPECT_EQ(stream.ReadString(), nullptr);
    EXPECT_EQ(stream.GetPosition(), 6);
    // Fewer bytes than a value: nothing is read, nothing moves.
    stream.SetPosition(3);
    EXPECT_EQ(stream.ReadInt32(), 0u);
    EXPECT_EQ(stream.ReadDouble(), 0.0);
    EXPECT_EQ(stream.GetPosition(), 3);
    // ReadBytes takes what there is.
    EXPECT_EQ(stream.ReadBytes(out, 8), 3);
    EXPECT_STREQ(out, "def");
    EXPECT_EQ(stream.GetPosition(), 6);
    EXPECT_EQ(stream.Read(nullptr, 2), 0);
    // Outside the data on either side.
    stream.SetPosition(-2);
    EXPECT_EQ(stream.ReadBytes(out, 2), 0);
    EXPECT_EQ(stream.ReadInt32(), 0u);
    stream.SetPosition(100);
    EXPECT_EQ(stream.ReadBytes(out, 2), 0);
    EXPECT_EQ(stream.GetPosition(), 100);
}

TEST(Stream, StringLengthsThatPassTheEndAreRefused) {
    struct Case {
        uint32_t length;
        const char* bytes;  // after the length
        const char* expected;
    };
    const Case cases[] = {
        {0, "", nullptr},       // the empty text reads as null
        {3, "abc", "abc"},
        {4, "abc", nullptr},    // one byte short
        {0x7FFFFFFF, "abc", nullptr},
        {0xFFFFFFFF, "abc", nullptr},  // negative as a 32-bit length
    };
    for (const Case& c : cases) {
        std::string bytes;
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(c.length >> (8 * i));
        CStream stream(0);
        Fill(&stream, bytes + c.bytes);
        ASSERT_EQ(stream.GetSize(), static_cast<int32_t>(bytes.size() + std::strlen(c.bytes)));
        char* text = stream.ReadString();
        if (c.expected) {
            EXPECT_STREQ(text, c.expected);
            EXPECT_EQ(stream.GetPosition(), stream.GetSize());
        } else {
            EXPECT_EQ(text, nullptr) << c.length;
            EXPECT_EQ(stream.GetPosition(), c.length == 0 ? 4 : 0) << c.length;
        }
        Memory_Free(text);
    }
    // A null text is stored as the length 0 alone.
    CStream stream(0);
    EXPECT_TRUE(stream.WriteString(nullptr));
    EXPECT_EQ(stream.GetPosition(), 4);
    EXPECT_EQ(Bytes(stream), std::string(4, '\0'));
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadString(), nullptr);
}

TEST(Stream, SeekSetsThePositionWithoutClamping) {
    CStream stream(16);
    EXPECT_EQ(stream.Seek(-4, 2), 12);
    EXPECT_EQ(stream.Seek(3, 1), 15);
    EXPECT_EQ(stream.Seek(5, 0), 5);
    EXPECT_EQ(stream.Seek(-20, 1), -15);
    EXPECT_EQ(stream.Seek(9, 7), -15);  // an unknown origin leaves it
    EXPECT_EQ(stream.Seek(100, 2), 116);
    EXPECT_EQ(stream.GetSize(), 16);
}

TEST(Stream, HexTextCoversTheBytesUpToThePosition) {
    CStream stream(32);
    EXPECT_EQ(HexOf(stream), "<null>");  // position 0, whatever the size
    stream.WriteBytes("\x0A\xFF\x00", 3);
    EXPECT_EQ(HexOf(stream), "0AFF00");
    // A position moved past the data covers only the bytes really there.
    CStream small(2);
    small.SetPosition(50);
    EXPECT_EQ(HexOf(small), "0000");

    const char* const cases[][2] = {
        {"0A0b", "0A0B"},   // either case
        {"0A0", "0A"},      // a lone last character is not counted
        {"0A0B\r\n", "0A0B"},
        {"0AZZ0B", "0A0B"},  // a pair that is not two digits is skipped
        {"ZZ", "<null>"},
    };
    for (const auto& c : cases) {
        CStream decoded(0);
        decoded.FromHexText(c[0]);
        EXPECT_EQ(decoded.GetPosition(), 0);
        decoded.SetPosition(decoded.GetSize());
        EXPECT_EQ(HexOf(decoded), c[1]) << c[0];
    }
    CStream decoded(0);
    decoded.FromHexText("0A0b");
    EXPECT_EQ(decoded.GetSize(), 2);
    EXPECT_EQ(decoded.GetData()[0], 10);
    EXPECT_EQ(decoded.GetData()[1], 11);
    decoded.FromHexText("");  // nothing happens
    EXPECT_EQ(decoded.GetSize(), 2);

    // A text written by ToHexText reads back into the same bytes.
    CStream source(0);
    for (uint32_t i = 0; i < 256; ++i) source.WriteInt32(i * 0x01030507u);
    char* text = source.ToHexText();
    CStream back(0);
    back.FromHexText(text);
    Memory_Free(text);
    ASSERT_EQ(back.GetSize(), 1024);
    EXPECT_EQ(std::memcmp(back.GetData(), source.GetData(), 1024), 0);
}

TEST(Stream, CopiesAndViewsOfAnotherStream) {
    CStream source(0);
    source.WriteBytes("0123456789", 10);

    // Count 0: the whole source is copied and owned, whatever the flag.
    CStream whole(0);
    EXPECT_EQ(whole.CopyFrom(&source, 0, true), 10);
    EXPECT_FALSE(whole.IsBorrowed());
    EXPECT_EQ(source.GetPosition(), 10);
    EXPECT_EQ(whole.GetPosition(), 10);
    EXPECT_EQ(Bytes(whole), "0123456789");
    whole.Free();
    EXPECT_EQ(whole.GetData(), nullptr);
    EXPECT_EQ(whole.GetSize(), 0);

    // A view: no copy, size and position the count, the source moves on.
    source.SetPosition(2);
    CStream view(8);
    EXPECT_EQ(view.CopyFrom(&source, 3, true), 3);
    EXPECT_TRUE(view.IsBorrowed());
    EXPECT_EQ(view.GetData(), source.GetData() + 2);
    EXPECT_EQ(view.GetPosition(), 3);
    EXPECT_EQ(source.GetPosition(), 5);
    EXPECT_EQ(Bytes(view), "234");
    // A view takes no writes and never frees the bytes it sees.
    view.SetPosition(0);
    EXPECT_EQ(view.WriteBytes("x", 1), 0);
    EXPECT_EQ(Bytes(source), "0123456789");
    // A view asked for more than the source holds sees only what is there.
    source.SetPosition(8);
    EXPECT_EQ(view.CopyFrom(&source, 50, true), 2);
    EXPECT_EQ(Bytes(view), "89");
    EXPECT_EQ(source.GetPosition(), 10);
    view.Free();
    EXPECT_EQ(Bytes(source), "0123456789");

    // A copy of part of the source.
    source.SetPosition(7);
    CStream part(0);
    EXPECT_EQ(part.CopyFrom(&source, 5, false), 3);
    EXPECT_EQ(Bytes(part), "789");
    EXPECT_EQ(source.GetPosition(), 10);
    EXPECT_EQ(part.CopyFrom(&source, 5, false), 0);  // nothing left
    EXPECT_EQ(part.CopyFrom(&part, 0, false), 0);   // not from itself
    EXPECT_EQ(part.CopyFrom(nullptr, 0, false), 0);

    CStream* heap = new CStream(4);
    heap->WriteInt32(5);
    CStream::Delete(heap);
    CStream::Delete(nullptr);
}

TEST(Stream, LoadsAFileFromAnOffset) {
    char directory[] = "/tmp/hollin-stream-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string path = std::string(directory) + "/data.bin";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite("HEADbody", 1, 8, file);
    std::fclose(file);

    CStream stream(0);
    stream.LoadFile(path.c_str(), 4);
    EXPECT_EQ(Bytes(stream), "body");
    EXPECT_EQ(stream.GetPosition(), 0);
    stream.LoadFile(path.c_str(), 0);
    EXPECT_EQ(Bytes(stream), "HEADbody");
    stream.LoadFile(path.c_str(), 9);  // past the file: empty
    EXPECT_EQ(stream.GetSize(), 0);
    stream.LoadFile(path.c_str(), -3);
    EXPECT_EQ(Bytes(stream), "HEADbody");
    stream.LoadFile((std::string(directory) + "/missing").c_str(), 0);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetData(), nullptr);
    stream.LoadFile(directory, 0);  // a directory is no file
    EXPECT_EQ(stream.GetSize(), 0);
    // Nor is a pipe, and reading one does not wait for a writer.
    std::string pipe = std::string(directory) + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    stream.LoadFile(pipe.c_str(), 0);
    EXPECT_EQ(stream.GetSize(), 0);
    std::remove(pipe.c_str());

    std::remove(path.c_str());
    rmdir(directory);
}

TEST(Stream, SubstitutionRestoresScrambledText) {
    Stream_BuildSubstitution(STREAM_SCRIPT_TEXT_SEED);
    bool seen[256] = {};
    for (int i = 0; i < 256; ++i) {
        seen[Stream_Substitution[i]] = true;
        EXPECT_EQ(Stream_SubstitutionInverse[Stream_Substitution[i]], i);
    }
    for (bool value_seen : seen) EXPECT_TRUE(value_seen);
    uint8_t first_table[256];
    std::memcpy(first_table, Stream_Substitution, 256);
    Stream_BuildSubstitution(STREAM_SCRIPT_TEXT_SEED + 1);
    EXPECT_NE(std::memcmp(first_table, Stream_Substitution, 256), 0);

    const std::string text = "show_debug_message(\"hello\");";
    Stream_BuildSubstitution(STREAM_SCRIPT_TEXT_SEED);
    CStream stream(0);
    for (char character : text) {
        uint8_t scrambled = Stream_Substitution[static_cast<uint8_t>(character)];
        stream.WriteBytes(&scrambled, 1);
    }
    const auto written = static_cast<size_t>(stream.GetPosition());
    EXPECT_NE(Bytes(stream).substr(0, written), text);
    stream.ApplySubstitution(STREAM_SCRIPT_TEXT_SEED, 0, 0);
    EXPECT_EQ(Bytes(stream).substr(0, written), text);

    // Only the given range changes; ranges outside the data change nothing.
    CStream range(0);
    range.WriteBytes("abcd", 4);
    range.ApplySubstitution(5, 1, 2);
    Stream_BuildSubstitution(5);
    EXPECT_EQ(range.GetData()[0], 'a');
    EXPECT_EQ(range.GetData()[1], Stream_SubstitutionInverse['b']);
    EXPECT_EQ(range.GetData()[3], 'd');
    range.ApplySubstitution(5, 4, 10);
    range.ApplySubstitution(5, -1, 10);
    EXPECT_EQ(range.GetData()[0], 'a');
    EXPECT_EQ(range.GetData()[3], 'd');
}
