// Buffers: typed writes and reads of every data type, alignment, the four
// kinds at their ends, texts, seeks, peeks and pokes, resizing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Files/Buffer/IBuffer.h"
#include "Platform/MemoryManager.h"

namespace {

ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

ScriptValue Text(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = const_cast<char*>(text);
    return value;
}

std::string Bytes(const IBuffer& buffer, int32_t from = 0, int32_t count = -1) {
    if (count < 0) count = buffer.GetSize() - from;
    return std::string(reinterpret_cast<const char*>(buffer.GetData()) + from, static_cast<size_t>(count));
}

int Write(IBuffer& buffer, int type, double real) {
    ScriptValue value = Real(real);
    return buffer.Write(type, &value);
}

double ReadReal(IBuffer& buffer, int type, int* result = nullptr) {
    ScriptValue value = Real(99);
    int code = buffer.Read(type, &value);
    if (result) *result = code;
    EXPECT_TRUE(Value_IsReal(&value));
    return value.real;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(BufferRules, AlignmentAndTypeSizes) {
    const int32_t alignments[][2] = {{0, 1},   {1, 1},   {2, 2},     {3, 4},  {5, 8},   {100, 128},
                                     {511, 512}, {512, 512}, {513, 1}, {600, 1}, {1024, 1}, {1027, 4}, {-1, 1}};
    for (const auto& a : alignments) EXPECT_EQ(Buffer_Alignment(a[0]), a[1]) << a[0];
    const int sizes[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {6, 4},
                            {7, 2}, {8, 4}, {9, 8}, {10, 1}, {11, 0}, {12, 0}, {-1, 0}};
    for (const auto& s : sizes) EXPECT_EQ(Buffer_DataTypeSize(s[0]), s[1]) << s[0];

    Buffer_Standard aligned(10, BUFFER_FIXED, 512);
    EXPECT_EQ(aligned.GetAlignment(), 512);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned.GetData()) % 512, 0u);
    EXPECT_EQ(Bytes(aligned), std::string(10, '\0'));
}

// Each type: what a real is stored as, and what it reads back as.
TEST(BufferTyped, EveryTypeRoundTrips) {
    struct Case {
        int type;
        double written;
        std::string bytes;
        double read;
    };
    const float tenth = 0.1f;
    const Case cases[] = {
        {BUFFER_U8, 200.9, "\xC8", 200},
        {BUFFER_U8, 300, "\x2C", 44},
        {BUFFER_U8, -1, "\xFF", 255},
        {BUFFER_S8, -1.9, "\xFF", -1},
        {BUFFER_S8, 200, "\xC8", -56},
        {BUFFER_U16, 65535, "\xFF\xFF", 65535},
        {BUFFER_U16, -2, "\xFE\xFF", 65534},
        {BUFFER_S16, -2, "\xFE\xFF", -2},
        {BUFFER_S16, 40000, std::string("\x40\x9C", 2), -25536},
        {BUFFER_U32, -1, "\xFF\xFF\xFF\xFF", 4294967295.0},
        {BUFFER_U32, 4294967296.0 + 5, std::string("\x05\x00\x00\x00", 4), 5},
        {BUFFER_S32, -123456, "\xC0\x1D\xFE\xFF", -123456},
        {BUFFER_S32, 3000000000.0, std::string("\x00\x5E\xD0\xB2", 4), -1294967296.0},
        {BUFFER_S32, kNaN, std::string(4, '\0'), 0},
        {BUFFER_U32, kInf, std::string(4, '\0'), 0},
        {BUFFER_U8, 1e300, std::string(1, '\0'), 0},
        {BUFFER_F32, 0.1, "\xCD\xCC\xCC\x3D", tenth},
        {BUFFER_F32, 1e300, std::string("\x00\x00\x80\x7F", 4), kInf},
        {BUFFER_F32, -1e300, std::string("\x00\x00\x80\xFF", 4), -kInf},
        {BUFFER_F64, -2.5, std::string("\x00\x00\x00\x00\x00\x00\x04\xC0", 8), -2.5},
        {BUFFER_BOOL, 0.5, std::string(1, '\0'), 0},
        {BUFFER_BOOL, 0.6, "\x01", 1},
        {BUFFER_BOOL, 7, "\x01", 1},
    };
    for (const Case& c : cases) {
        Buffer_Standard buffer(8, BUFFER_FIXED, 1);
        ASSERT_EQ(Write(buffer, c.type, c.written), BUFFER_OK) << c.type << " " << c.written;
        EXPECT_EQ(buffer.GetPosition(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(Bytes(buffer, 0, static_cast<int32_t>(c.bytes.size())), c.bytes) << c.type << " " << c.written;
        buffer.Seek(0, 0);
        EXPECT_EQ(ReadReal(buffer, c.type), c.read) << c.type << " " << c.written;
    }
    // A boolean reads back the byte as it is.
    Buffer_Standard buffer(4, BUFFER_FIXED, 1);
    ScriptValue seven = Real(7);
    buffer.Poke(0, BUFFER_U8, &seven);
    EXPECT_EQ(ReadReal(buffer, BUFFER_BOOL), 7);
    // A NaN double survives as NaN.
    buffer.Seek(0, 0);
    Buffer_Standard wide(8, BUFFER_FIXED, 1);
    Write(wide, BUFFER_F64, kNaN);
    wide.Seek(0, 0);
    EXPECT_TRUE(std::isnan(ReadReal(wide, BUFFER_F64)));
}

TEST(BufferTyped, UnsupportedTypes) {
    Buffer_Standard buffer(8, BUFFER_FIXED, 1);
    for (int type : {0, 7, 12, -3}) EXPECT_EQ(Write(buffer, type, 1), BUFFER_BAD_TYPE) << type;
    EXPECT_EQ(buffer.GetPosition(), 0);
    // The 16-bit float reads 0 after passing its two bytes.
    int result = 0;
    EXPECT_EQ(ReadReal(buffer, BUFFER_F16, &result), 0);
    EXPECT_EQ(result, BUFFER_BAD_TYPE);
    EXPECT_EQ(buffer.GetPosition(), 2);
    EXPECT_EQ(ReadReal(buffer, 12, &result), 0);
    EXPECT_EQ(result, BUFFER_BAD_TYPE);
    EXPECT_EQ(buffer.GetPosition(), 2);
}

TEST(BufferTyped, WriteU32StoresNegativesModulo2To32) {
    Buffer_Standard buffer(8, BUFFER_GROW, 1);
    EXPECT_EQ(buffer.WriteU32(-1), BUFFER_OK);
    EXPECT_EQ(buffer.WriteU32(0x12345678), BUFFER_OK);
    EXPECT_EQ(Bytes(buffer), "\xFF\xFF\xFF\xFF\x78\x56\x34\x12");
    buffer.Seek(0, 0);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U32), 4294967295.0);
}

TEST(BufferAlignment, WritesAndReadsPadToTheAlignment) {
    Buffer_Standard buffer(16, BUFFER_FIXED, 4);
    EXPECT_EQ(Write(buffer, BUFFER_U8, 0xAA), BUFFER_OK);
    EXPECT_EQ(Write(buffer, BUFFER_U32, 0x01020304), BUFFER_OK);
    EXPECT_EQ(buffer.GetPosition(), 8);
    EXPECT_EQ(Bytes(buffer, 0, 8), std::string("\xAA\x00\x00\x00\x04\x03\x02\x01", 8));
    // Texts pad before them too, not after.
    ScriptValue text = Text("ab");
    EXPECT_EQ(Write(buffer, BUFFER_U8, 1), BUFFER_OK);
    EXPECT_EQ(buffer.Write(BUFFER_STRING, &text), BUFFER_OK);
    EXPECT_EQ(buffer.GetPosition(), 15);
    EXPECT_EQ(Bytes(buffer, 12, 3), std::string("ab\0", 3));

    buffer.Seek(0, 0);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U8), 0xAA);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U32), 0x01020304);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U8), 1);
    char* read = buffer.ReadString();
    EXPECT_STREQ(read, "ab");
    Memory_Free(read);
    // The next aligned place is past the end: a read there is past the end.
    EXPECT_EQ(ReadReal(buffer, BUFFER_U8), BUFFER_PAST_END);
}

TEST(BufferKinds, FixedBuffersRefuseWhatDoesNotFit) {
    Buffer_Standard buffer(4, BUFFER_FIXED, 1);
    EXPECT_EQ(Write(buffer, BUFFER_U32, 1), BUFFER_OK);
    EXPECT_EQ(Write(buffer, BUFFER_U8, 1), BUFFER_NO_ROOM);
    EXPECT_EQ(Write(buffer, 99, 1), BUFFER_NO_ROOM);  // the end is seen before the type
    buffer.Seek(0, 0);
    EXPECT_EQ(Write(buffer, BUFFER_U16, 1), BUFFER_OK);
    EXPECT_EQ(Write(buffer, BUFFER_U32, 1), BUFFER_NO_ROOM);  // half of it would fit: nothing is written
    EXPECT_EQ(Bytes(buffer), std::string("\x01\x00\x00\x00", 4));
    ScriptValue text = Text("abc");
    EXPECT_EQ(buffer.Write(BUFFER_STRING, &text), BUFFER_NO_ROOM);

    // An unknown kind word behaves as fixed.
    Buffer_Standard odd(2, 9, 1);
    EXPECT_EQ(Write(odd, BUFFER_U16, 1), BUFFER_OK);
    EXPECT_EQ(Write(odd, BUFFER_U8, 1), BUFFER_NO_ROOM);
    EXPECT_EQ(odd.GetSize(), 2);
}

TEST(BufferKinds, ReadsPastTheEndGiveMinusThree) {
    Buffer_Standard buffer(6, BUFFER_FIXED, 1);
    int result = 1;
    buffer.Seek(0, 3);
    EXPECT_EQ(buffer.GetPosition(), 3);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U32, &result), BUFFER_PAST_END);  // 3 of 4 bytes there
    EXPECT_EQ(result, BUFFER_OK);
    EXPECT_EQ(buffer.GetPosition(), 3);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U16), 0);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U8), 0);
    EXPECT_EQ(buffer.GetPosition(), 6);
    for (int type : {int{BUFFER_U8}, int{BUFFER_F64}, int{BUFFER_STRING}, 99}) {
        ScriptValue value = Real(5);
        EXPECT_EQ(buffer.Read(type, &value), BUFFER_OK);
        EXPECT_TRUE(Value_IsReal(&value));
        EXPECT_EQ(value.real, BUFFER_PAST_END) << type;
    }
    EXPECT_EQ(buffer.BytesRemaining(), 0);
}

TEST(BufferKinds, GrowBuffersDoubleUntilTheWriteFits) {
    Buffer_Standard buffer(10, BUFFER_GROW, 1);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(Write(buffer, BUFFER_U8, i), BUFFER_OK);
    EXPECT_EQ(buffer.GetSize(), 20);  // full after the tenth byte: doubled at once
    EXPECT_EQ(Bytes(buffer, 0, 10), std::string("\0\1\2\3\4\5\6\7\x08\x09", 10));
    EXPECT_EQ(Bytes(buffer, 10), std::string(10, '\0'));

    // Doubled as often as needed: 20 -> 40 -> 80 for 50 more bytes.
    std::string long_text(49, 'x');
    ScriptValue text = Text(long_text.c_str());
    EXPECT_EQ(buffer.Write(BUFFER_STRING, &text), BUFFER_OK);
    EXPECT_EQ(buffer.GetSize(), 80);
    EXPECT_EQ(buffer.GetPosition(), 60);
    EXPECT_EQ(Bytes(buffer, 10, 50), long_text + '\0');
}

TEST(BufferKinds, AnEmptyGrowBufferGrowsToWhatIsNeeded) {
    Buffer_Standard buffer;
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetKind(), BUFFER_GROW);
    EXPECT_EQ(Write(buffer, BUFFER_U32, 7), BUFFER_OK);
    EXPECT_EQ(buffer.GetSize(), 4);
    EXPECT_EQ(Write(buffer, BUFFER_F64, 1.5), BUFFER_OK);  // 12 needed: 4 -> 8 -> 16
    EXPECT_EQ(buffer.GetSize(), 16);

    Buffer_Standard bytes;
    EXPECT_EQ(Write(bytes, BUFFER_U8, 1), BUFFER_OK);  // 1, then full: doubled to 2
    EXPECT_EQ(bytes.GetSize(), 2);
    EXPECT_EQ(Write(bytes, BUFFER_U8, 2), BUFFER_OK);
    EXPECT_EQ(bytes.GetSize(), 4);

    // Reads of an empty buffer are past its end.
    Buffer_Standard empty;
    EXPECT_EQ(ReadReal(empty, BUFFER_U8), BUFFER_PAST_END);
    EXPECT_EQ(empty.ReadString(), nullptr);
}

TEST(BufferKinds, WrapBuffersContinueAtByteZeroWithThePhase) {
    Buffer_Standard buffer(6, BUFFER_WRAP, 4);
    EXPECT_EQ(Write(buffer, BUFFER_U32, 0x11111111), BUFFER_OK);
    EXPECT_EQ(Write(buffer, BUFFER_U32, 0x04030201), BUFFER_OK);
    EXPECT_EQ(Bytes(buffer), std::string("\x03\x04\x11\x11\x01\x02", 6));
    EXPECT_EQ(buffer.GetPosition(), 2);
    EXPECT_EQ(buffer.GetPhase(), 2);
    // The third value starts at offset 2: aligned in the stream, not the block.
    EXPECT_EQ(Write(buffer, BUFFER_U32, 0x08070605), BUFFER_OK);
    EXPECT_EQ(Bytes(buffer), std::string("\x03\x04\x05\x06\x07\x08", 6));
    EXPECT_EQ(buffer.GetPosition(), 0);
    EXPECT_EQ(buffer.GetPhase(), 0);

    // Reads wrap the same way.
    Buffer_Standard reader(6, BUFFER_WRAP, 4);
    std::memcpy(reader.GetData(), "\x03\x04\x11\x11\x01\x02", 6);
    reader.Seek(0, 4);
    EXPECT_EQ(ReadReal(reader, BUFFER_U32), 0x04030201);
    EXPECT_EQ(reader.GetPosition(), 2);
    EXPECT_EQ(reader.GetPhase(), 2);
    EXPECT_EQ(ReadReal(reader, BUFFER_U32), 0x02011111);
    EXPECT_EQ(reader.GetPosition(), 0);
    // A text does not wrap: it stops at the end of the data.
    Buffer_Standard texts(4, BUFFER_WRAP, 1);
    ScriptValue abcdef = Text("abcdef");
    EXPECT_EQ(texts.Write(BUFFER_STRING, &abcdef), BUFFER_OK);
    EXPECT_EQ(Bytes(texts), std::string("e" "f\0d", 4));
    texts.Seek(0, 3);
    char* read = texts.ReadString();
    EXPECT_STREQ(read, "d");
    Memory_Free(read);

    // A wrap buffer without bytes takes nothing and reads nothing.
    Buffer_Standard none(0, BUFFER_WRAP, 4);
    EXPECT_EQ(Write(none, BUFFER_U8, 1), BUFFER_NO_ROOM);
    EXPECT_EQ(ReadReal(none, BUFFER_U8), BUFFER_PAST_END);
    EXPECT_EQ(none.Seek(1, 5), 0);
}

TEST(BufferKinds, FastBuffersTakeOnlyBytes) {
    Buffer_Fast buffer(2, BUFFER_FAST, 8);
    EXPECT_EQ(Write(buffer, BUFFER_U32, 1), BUFFER_FAST_ONLY_BYTES);
    EXPECT_EQ(Write(buffer, BUFFER_U8, 258), BUFFER_OK);  // no alignment, low byte
    EXPECT_EQ(Write(buffer, BUFFER_U8, 3), BUFFER_OK);
    EXPECT_EQ(Write(buffer, BUFFER_U8, 4), BUFFER_NO_ROOM);
    EXPECT_EQ(buffer.GetSize(), 2);
    EXPECT_EQ(Bytes(buffer), "\x02\x03");
    EXPECT_EQ(buffer.WriteString("a"), BUFFER_FAST_ONLY_BYTES);

    buffer.Seek(0, 0);
    int result = 0;
    EXPECT_EQ(ReadReal(buffer, BUFFER_S8, &result), 0);
    EXPECT_EQ(result, BUFFER_FAST_ONLY_BYTES);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U8), 2);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U8), 3);
    EXPECT_EQ(ReadReal(buffer, BUFFER_U8, &result), 0);  // 0 at the end, not -3
    EXPECT_EQ(result, BUFFER_NO_ROOM);

    ScriptValue value = Real(9);
    ScriptValue nine = Real(9);
    buffer.Poke(1, BUFFER_U8, &nine);
    buffer.Poke(2, BUFFER_U8, &nine);
    buffer.Poke(0, BUFFER_U16, &nine);
    EXPECT_EQ(Bytes(buffer), "\x02\x09");
    buffer.Peek(1, BUFFER_U8, &value);
    EXPECT_EQ(value.real, 9);
    buffer.Peek(0, BUFFER_U16, &value);
    EXPECT_EQ(value.real, 0);
    buffer.Peek(-1, BUFFER_U8, &value);
    EXPECT_EQ(value.real, 0);
}

TEST(BufferStrings, NullEmptyAndUnterminatedTexts) {
    Buffer_Standard buffer(0, BUFFER_GROW, 1);
    EXPECT_EQ(buffer.WriteString(nullptr), BUFFER_OK);
    EXPECT_EQ(buffer.WriteString(""), BUFFER_OK);
    EXPECT_EQ(buffer.WriteString("name"), BUFFER_OK);
    EXPECT_EQ(Bytes(buffer, 0, 8), std::string("\x04\0\0name\0", 8));
    EXPECT_EQ(buffer.GetPosition(), 8);
    EXPECT_FALSE(Value_IsString(&buffer.scratch));

    buffer.Seek(0, 0);
    EXPECT_EQ(buffer.BytesRemaining(), buffer.GetSize());
    EXPECT_EQ(buffer.ReadString(), nullptr);  // the 0x04 of a null text
    char* empty = buffer.ReadString();
    ASSERT_NE(empty, nullptr);  // the empty text is not null
    EXPECT_STREQ(empty, "");
    char* name = buffer.ReadString();
    EXPECT_STREQ(name, "name");
    EXPECT_TRUE(Memory_IsTracked(name));
    Memory_Free(empty);
    Memory_Free(name);
    EXPECT_EQ(buffer.GetPosition(), 8);
    EXPECT_FALSE(Value_IsString(&buffer.scratch));

    // A text without a terminator before the end stops at the end.
    Buffer_Standard fixed(5, BUFFER_FIXED, 1);
    std::memcpy(fixed.GetData(), "ab\0cd", 5);
    fixed.Seek(0, 3);
    char* tail = fixed.ReadString();
    EXPECT_STREQ(tail, "cd");
    Memory_Free(tail);
    EXPECT_EQ(fixed.GetPosition(), 5);
    EXPECT_EQ(fixed.ReadString(), nullptr);

    // A text value read as such holds a new tracked text.
    fixed.Seek(0, 0);
    ScriptValue value = Real(1);
    EXPECT_EQ(fixed.Read(BUFFER_STRING, &value), BUFFER_OK);
    ASSERT_TRUE(Value_IsString(&value));
    EXPECT_STREQ(value.text, "ab");
    EXPECT_EQ(fixed.GetPosition(), 3);
    Memory_Free(value.text);

    // A value that holds no text writes the empty text.
    Buffer_Standard other(2, BUFFER_FIXED, 1);
    ScriptValue number = Real(65);
    EXPECT_EQ(other.Write(BUFFER_STRING, &number), BUFFER_OK);
    EXPECT_EQ(other.GetPosition(), 1);
}

TEST(BufferSeek, BasesAndTheirLimits) {
    Buffer_Standard buffer(10, BUFFER_FIXED, 1);
    struct Case {
        int32_t base, offset, expected;
    };
    const Case cases[] = {
        {0, 4, 4},  {1, 3, 7},  {1, -20, 0}, {1, 30, 9},  // relative: clamped
        {0, 10, 9}, {0, 50, 9}, {0, -3, 0},               // from the start: never the size itself
        {2, 0, 9},  {2, 3, 6},  {2, 8, 1},  {2, 9, 1}, {2, 100, 1}, {2, -5, 9},  // from the end
        {5, 3, 9},                                       // unknown base: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(buffer.Seek(c.base, c.offset), c.expected) << c.base << " " << c.offset;

    // One byte: from the end it is byte 0 whatever the offset.
    Buffer_Standard one(1, BUFFER_FIXED, 1);
    EXPECT_EQ(one.Seek(2, 0), 0);
    EXPECT_EQ(one.Seek(2, 5), 0);
    Buffer_Standard empty;
    EXPECT_EQ(empty.Seek(0, 5), 0);
    EXPECT_EQ(empty.Seek(1, -5), 0);
    EXPECT_EQ(empty.Seek(2, 0), 0);

    // Relative seeks round a wrap buffer, moving the phase with each pass.
    Buffer_Standard ring(6, BUFFER_WRAP, 4);
    EXPECT_EQ(ring.Seek(1, 8), 2);
    EXPECT_EQ(ring.GetPhase(), 2);
    EXPECT_EQ(ring.Seek(1, -4), 4);  // back over the start undoes the pass
    EXPECT_EQ(ring.GetPhase(), 0);
    EXPECT_EQ(ring.Seek(1, 6 * 5 + 1), 5);
    EXPECT_EQ(ring.GetPhase(), (5 * 6) % 4);
    EXPECT_EQ(ring.Seek(0, 3), 3);
    EXPECT_EQ(ring.GetPhase(), 0);
}

TEST(BufferPeekPoke, AbsoluteOffsetsLeaveThePosition) {
    Buffer_Standard buffer(6, BUFFER_FIXED, 4);
    buffer.Seek(0, 1);
    ScriptValue value = Real(0x0201);
    buffer.Poke(1, BUFFER_U16, &value);  // no alignment
    buffer.Poke(5, BUFFER_U16, &value);  // would pass the end: nothing
    buffer.Poke(-1, BUFFER_U8, &value);
    buffer.Poke(0, BUFFER_F16, &value);
    EXPECT_EQ(Bytes(buffer), std::string("\x00\x01\x02\x00\x00\x00", 6));
    EXPECT_EQ(buffer.GetPosition(), 1);

    ScriptValue out = Real(5);
    buffer.Peek(1, BUFFER_U16, &out);
    EXPECT_EQ(out.real, 0x0201);
    buffer.Peek(5, BUFFER_U16, &out);
    EXPECT_EQ(out.real, 0);
    buffer.Peek(0, BUFFER_STRING, &out);  // texts are not peeked
    EXPECT_TRUE(Value_IsReal(&out));
    EXPECT_EQ(out.real, 0);
    EXPECT_EQ(buffer.GetPosition(), 1);

    // A text is poked with its terminator, and only when both fit.
    ScriptValue text = Text("hey");
    buffer.Poke(2, BUFFER_STRING, &text);
    EXPECT_EQ(Bytes(buffer), std::string("\x00\x01hey\0", 6));
    ScriptValue longer = Text("hello");
    buffer.Poke(2, BUFFER_STRING, &longer);
    EXPECT_EQ(Bytes(buffer), std::string("\x00\x01hey\0", 6));

    // In a wrap buffer the offset is taken modulo the size and runs round.
    Buffer_Standard ring(4, BUFFER_WRAP, 1);
    ScriptValue word = Real(0x04030201);
    ring.Poke(7, BUFFER_U32, &word);
    EXPECT_EQ(Bytes(ring), std::string("\x02\x03\x04\x01", 4));
    ring.Peek(3, BUFFER_U32, &out);
    EXPECT_EQ(out.real, 0x04030201);
    ring.Poke(2, BUFFER_STRING, &longer);
    EXPECT_EQ(Bytes(ring), std::string("llo\0", 4));
}

TEST(BufferResize, KeepsBytesAndRefusesSizesBelowOne) {
    Buffer_Standard buffer(4, BUFFER_FIXED, 8);
    std::memcpy(buffer.GetData(), "abcd", 4);
    buffer.Seek(0, 3);
    EXPECT_TRUE(buffer.Resize(6));
    EXPECT_EQ(Bytes(buffer), std::string("abcd\0\0", 6));
    EXPECT_EQ(buffer.GetPosition(), 3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.GetData()) % 8, 0u);
    EXPECT_TRUE(buffer.Resize(2));
    EXPECT_EQ(Bytes(buffer), "ab");
    EXPECT_EQ(buffer.GetPosition(), 0);  // cut off
    EXPECT_FALSE(buffer.Resize(0));
    EXPECT_FALSE(buffer.Resize(-4));
    EXPECT_EQ(Bytes(buffer), "ab");

    // An outside block: owned or not, a resize gives the buffer its own.
    auto* block = static_cast<uint8_t*>(MEMORY_ALLOC(3));
    std::memcpy(block, "xyz", 3);
    {
        Buffer_Standard over(block, 3, BUFFER_FIXED, 1, false);
        EXPECT_EQ(over.GetData(), block);
        EXPECT_FALSE(over.OwnsBlock());
        EXPECT_TRUE(over.Resize(4));
        EXPECT_TRUE(over.OwnsBlock());
        EXPECT_EQ(Bytes(over), std::string("xyz\0", 4));
    }
    EXPECT_TRUE(Memory_IsTracked(block));  // not freed by a buffer that did not own it
    Buffer_Standard owner(block, 3, BUFFER_GROW, 1, true);
    EXPECT_EQ(Bytes(owner), "xyz");
}
