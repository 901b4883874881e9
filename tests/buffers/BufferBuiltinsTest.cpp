/*
 * Drives the buffer built-ins mostly as a script would: looked up by name, given real or text
 * values, with failures read back as a result number plus a reported message. Two pieces of global
 * state carry through each test, the table of built-in functions and the table of buffers, and the
 * fixture rebuilds or empties them around each test. A buffer is known by its slot index, so
 * expected indices depend on the order in which buffers were created and deleted. The tests go
 * from slot handling and misuse to value conversion, alignment, behaviour at the end of each kind,
 * and finally encodings and files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_Buffer.h"
#include "tests/files/FileTestArea.h"

namespace {

class BufferBuiltins : public testing::Test {
protected:
    // Freeing the function table before registering makes the indices start at 0, which
    // RegistrationOrder depends on.
    void SetUp() override {
        Error_Reset();
        BuiltinFunction_Free();
        Buffer_RegisterBuiltins();
    }
    // Tests leave their buffers open. Freeing them here lets the next test start with slot 0 free,
    // as the slot test expects of its first Create.
    void TearDown() override {
        Buffer_FreeAll();
        BuiltinFunction_Free();
        Error_Reset();
    }

    // Goes through the script call, so the result is the slot index as a real, or -1 when the
    // arguments are refused.
    static double Create(double size, double kind, double alignment) {
        return CallReal("buffer_create", {Real(size), Real(kind), Real(alignment)});
    }

    // Returns the status of the write: 0 for success and a negative number for a refusal, with
    // different numbers for different causes.
    static double Write(double buffer, int type, double value) {
        return CallReal("buffer_write", {Real(buffer), Real(type), Real(value)});
    }

    // The buffer's bytes as text, read with buffer_peek.
    static std::string Bytes(double buffer) {
        std::string bytes;
        double size = CallReal("buffer_get_size", {Real(buffer)});
        // Runs over the whole size and not just up to the write position, so unwritten and padding
        // bytes show up in the text as zeros.
        for (int i = 0; i < size; i++)
            bytes += static_cast<char>(CallReal("buffer_peek", {Real(buffer), Real(i), Real(BUFFER_U8)}));
        return bytes;
    }

    // Built before SetUp and destroyed after TearDown, once per test, because gtest makes a new
    // fixture object for each test.
    FileTestArea area;
};

}  // namespace

TEST_F(BufferBuiltins, RegistrationOrder) {
    // Indices run from 0 to 23 in the order of registration, so inserting a built-in anywhere but
    // at the end shifts those after it and fails here.
    EXPECT_EQ(BuiltinFunction_Count(), 24);
    EXPECT_EQ(BuiltinFunction_Find("buffer_create"), 0);
    EXPECT_EQ(BuiltinFunction_Find("buffer_load"), 9);
    EXPECT_EQ(BuiltinFunction_Find("buffer_sizeof"), 21);
    EXPECT_EQ(BuiltinFunction_Find("buffer_set_surface"), 23);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("buffer_copy"))->argumentCount, 5);
}

TEST_F(BufferBuiltins, TheTableReusesTheLowestFreeSlotAndGrowsByDoubling) {
    EXPECT_EQ(Create(4, BUFFER_FIXED, 1), 0);
    EXPECT_EQ(Buffer_TableCapacity(), 32);
    // Create took slot 0 and this loop takes 1 to 31. The table of 32 is then full, so the next
    // buffer gets index 32 and the capacity becomes 64.
    for (int i = 1; i < 32; i++) Buffer_Create(1, BUFFER_FIXED, 1);
    EXPECT_EQ(Buffer_Create(1, BUFFER_FAST, 1), 32);
    EXPECT_EQ(Buffer_TableCapacity(), 64);
    EXPECT_NE(dynamic_cast<Buffer_Fast*>(Buffer_Get(32)), nullptr);
    Call("buffer_delete", {Real(5)});
    // The second delete meets an already empty slot and the third a negative index; both must pass
    // silently.
    Call("buffer_delete", {Real(5)});
    Call("buffer_delete", {Real(-3)});
    EXPECT_EQ(TakeReport(), "") << "deleting a free slot reports nothing";
    EXPECT_EQ(Buffer_Get(5), nullptr);
    // With a capacity of 64 the last valid index is 63, so this probes one past the end.
    EXPECT_EQ(Buffer_Get(64), nullptr);
    EXPECT_EQ(Buffer_Get(-1), nullptr);
    auto* block = static_cast<uint8_t*>(MEMORY_ALLOC(3));
    block[1] = 9;
    // Slots 33 to 63 are free as well; getting 5 shows that the search starts from the bottom and
    // does not append.
    EXPECT_EQ(Buffer_CreateFromMemory(block, 3, true), 5);
    EXPECT_EQ(Buffer_Get(5)->GetKind(), BUFFER_FIXED);
    EXPECT_EQ(CallReal("buffer_peek", {Real(5), Real(1), Real(BUFFER_U8)}), 9);
}

TEST_F(BufferBuiltins, ASerialNumberTellsABufferFromTheOneThatTookItsSlot) {
    // Whoever keeps a buffer's index for later keeps its serial number too:
    // a buffer made in the freed slot may sit at the same address.
    int32_t index = Buffer_Create(8, BUFFER_GROW, 1);
    uint64_t serial = Buffer_Serial(index);
    EXPECT_NE(serial, 0u);
    Buffer_Delete(index);
    EXPECT_EQ(Buffer_Serial(index), 0u) << "a free slot";
    // An assertion that stops the test, since comparing serials says something only if the new
    // buffer really took the same slot.
    ASSERT_EQ(Buffer_Create(8, BUFFER_GROW, 1), index);
    EXPECT_NE(Buffer_Serial(index), serial);
    EXPECT_NE(Buffer_Serial(index), 0u);
    EXPECT_EQ(Buffer_Serial(-1), 0u);
    // The capacity is the first index outside the table; it gives 0 just like a free slot, so
    // callers need no range check of their own.
    EXPECT_EQ(Buffer_Serial(Buffer_TableCapacity()), 0u);
}

// Each case must both report its message and leave the right failure value in the result, which
// differs between functions: -1, 0 or an empty text.
TEST_F(BufferBuiltins, MisuseIsReportedWithTheInitialResult) {
    struct Case {
        const char* name;
        std::vector<ScriptValue> arguments;
        const char* message;
        // An empty string here also means that the result must be a string value, which the
        // Value_IsString check below relies on.
        std::string result;  // the text form of the result
    };
    // The table is empty at this point, so this buffer gets slot 0 and the indices 7, 40 and 99
    // used below name no buffer.
    double buffer = Create(8, BUFFER_GROW, 1);
    std::vector<Case> cases;
    cases.push_back({"buffer_create", {Real(0), Real(0), Real(1)}, "buffer_create: Illegal size", "-1"});
    // Together with the next case this fixes the accepted alignments at 1 to 1024: 1025 and 0 are
    // both refused.
    cases.push_back({"buffer_create", {Real(8), Real(0), Real(1025)}, "buffer_create: Illegal alignment size", "-1"});
    cases.push_back({"buffer_create", {Real(8), Real(0), Real(0)}, "buffer_create: Illegal alignment size", "-1"});
    cases.push_back({"buffer_create", {Real(8), Real(0)}, "buffer_create: Illegal argument count", "-1"});
    cases.push_back({"buffer_create", {Real(8), Text("0"), Real(1)}, "buffer_create: Illegal argument type", "-1"});
    cases.push_back({"buffer_write", {Real(buffer), Real(1), Text("a")}, "Wrong hnl type for buffer type", "-1"});
    cases.push_back({"buffer_write", {Real(buffer), Real(11), Real(1)}, "Wrong hnl type for buffer type", "-1"});
    cases.push_back({"buffer_write", {Real(7), Real(1), Real(1)}, "Illegal Buffer Index", "-1"});
    cases.push_back({"buffer_read", {Real(buffer)}, "Illegal argument count", "0"});
    cases.push_back({"buffer_seek", {Real(-1), Real(0), Real(0)}, "Illegal Buffer Index", "-1"});
    cases.push_back({"buffer_md5", {Real(99), Real(0), Real(-1)}, "Illegal Buffer Index", ""});
    cases.push_back({"buffer_sha1", {Real(buffer), Text("0"), Real(-1)}, "Illegal argument type", ""});
    cases.push_back({"buffer_save", {Real(buffer), Real(3)}, "Illegal argument type", "0"});
    cases.push_back({"buffer_copy", {Real(buffer), Real(0), Real(1), Real(buffer), Real(0)},
                     "Source and Destination buffers can't be the same", "0"});
    cases.push_back({"buffer_copy", {Real(buffer), Real(0), Real(1), Real(40), Real(0)},
                     "Illegal Source Buffer Index", "0"});
    cases.push_back({"buffer_resize", {Real(buffer), Real(0)}, "buffer_resize: Illegal size", "0"});
    cases.push_back({"buffer_load", {Text("missing.bin")}, "Cannot load buffer file", "-1"});
    cases.push_back({"buffer_base64_decode", {Real(1)}, "Illegal argument type", "-1"});
    cases.push_back({"buffer_get_surface", {Real(0), Real(0), Real(0), Real(0), Real(0)},
                     "Error in buffer_get_surface(): Not yet implemented.", "-1"});
    cases.push_back({"buffer_set_surface", {Real(0), Real(0), Real(0), Real(0), Real(0)},
                     "Error in buffer_set_surface(): Not yet implemented.", "-1"});
    for (Case& c : cases) {
        std::vector<ScriptValue*> pointers;
        // The pointers refer to the values inside the case itself, so its argument vector must not
        // be resized before the call is done.
        for (ScriptValue& value : c.arguments) pointers.push_back(&value);
        ScriptValue result{};
        Function_CallBuiltin(BuiltinFunction_Find(c.name), nullptr, nullptr, &result,
                             static_cast<int>(pointers.size()), pointers.data());
        EXPECT_TRUE(Reported(c.message)) << c.name << ": " << c.message;
        GrowingText text{nullptr, 0, 0};
        Value_AppendText(&text, &result);
        // The text starts with a null base and may still have one if nothing was appended;
        // building a std::string from null is undefined, hence the fallback.
        EXPECT_EQ(std::string(text.base ? text.base : ""), c.result) << c.name;
        EXPECT_EQ(Value_IsString(&result), c.result.empty()) << c.name;
        Memory_Free(text.base);
        Value_Free(&result);
        for (ScriptValue& value : c.arguments) Value_Free(&value);
    }
    EXPECT_EQ(CallReal("buffer_get_size", {Real(buffer)}), 8) << "nothing changed the buffer";
    EXPECT_EQ(CallReal("buffer_sizeof", {Real(11)}), 0);
    // 9.9 becomes type 9, whose size is 8 bytes.
    EXPECT_EQ(CallReal("buffer_sizeof", {Real(9.9)}), 8) << "types are truncated";
}

TEST_F(BufferBuiltins, EveryTypeRoundTrips) {
    struct Case {
        int type;
        double written, read;
        int bytes;
    } cases[] = {
        {BUFFER_U8, 257.9, 1, 1},           {BUFFER_S8, -129, 127, 1},        {BUFFER_U16, 70000, 4464, 2},
        {BUFFER_S16, 40000, -25536, 2},     {BUFFER_U32, -1, 4294967295.0, 4}, {BUFFER_S32, -2147483648.0, -2147483648.0, 4},
        {BUFFER_F32, 0.1, 0.100000001490116, 4}, {BUFFER_F64, 0.1, 0.1, 8},  {BUFFER_BOOL, 0.6, 1, 1},
    };
    for (const Case& c : cases) {
        double buffer = Create(1, BUFFER_GROW, 1);
        EXPECT_EQ(Write(buffer, c.type, c.written), 0) << c.type;
        EXPECT_EQ(CallReal("buffer_tell", {Real(buffer)}), c.bytes) << c.type;
        EXPECT_EQ(CallReal("buffer_seek", {Real(buffer), Real(0), Real(0)}), 0);
        // The tolerance absorbs the rounded F32 literal but still tells it from 0.1, which is
        // about 1.5e-9 away.
        EXPECT_NEAR(CallReal("buffer_read", {Real(buffer), Real(c.type)}), c.read, 1e-12) << c.type;
        Call("buffer_delete", {Real(buffer)});
    }
    double buffer = Create(1, BUFFER_GROW, 1);
    EXPECT_EQ(CallReal("buffer_write", {Real(buffer), Real(BUFFER_STRING), Text("héllo")}), 0);
    EXPECT_EQ(CallReal("buffer_write", {Real(buffer), Real(BUFFER_F16), Real(1)}), -1);
    EXPECT_EQ(CallReal("buffer_write", {Real(buffer), Real(12), Real(1)}), -1);
    Call("buffer_seek", {Real(buffer), Real(0), Real(0)});
    EXPECT_EQ(CallText("buffer_read", {Real(buffer), Real(BUFFER_STRING)}), "héllo");
    // The é takes two bytes in UTF-8, so the text is 6 bytes, and the terminating zero makes 7.
    EXPECT_EQ(CallReal("buffer_tell", {Real(buffer)}), 7);
    EXPECT_EQ(CallReal("buffer_peek", {Real(buffer), Real(0), Real(BUFFER_STRING)}), 0) << "texts are not peeked";
    Call("buffer_poke", {Real(buffer), Real(0), Real(BUFFER_S16), Real(-2)});
    EXPECT_EQ(CallReal("buffer_peek", {Real(buffer), Real(0), Real(BUFFER_S16)}), -2);
    Call("buffer_poke", {Real(buffer), Real(0), Real(BUFFER_STRING), Real(5)});
    EXPECT_EQ(CallReal("buffer_peek", {Real(buffer), Real(0), Real(BUFFER_S16)}), -2) << "no text to poke";

    double fixed = Create(3, BUFFER_FIXED, 1);
    for (char c : std::string("abc")) Write(fixed, BUFFER_U8, c);
    Call("buffer_seek", {Real(fixed), Real(0), Real(0)});
    EXPECT_EQ(CallText("buffer_read", {Real(fixed), Real(BUFFER_STRING)}), "abc") << "an unterminated text stops at the end";
    // The text read consumed all three bytes, so a further read is at the end and returns -3 where
    // failed writes return other codes.
    EXPECT_EQ(CallReal("buffer_read", {Real(fixed), Real(BUFFER_U8)}), -3);
}

// The first byte goes to offset 0 and the second to the next multiple of the alignment, so the
// position ends at alignment + 1. Asking for 3 gives 5, which shows it rounded up to 4, while 1024
// is accepted but gives 2, meaning no padding.
TEST_F(BufferBuiltins, AlignmentPadsWritesAndReads) {
    struct Case {
        double asked;
        double tell_after_two_bytes;
    } cases[] = {{1, 2}, {3, 5}, {4, 5}, {512, 513}, {1024, 2}};
    for (const Case& c : cases) {
        double buffer = Create(1, BUFFER_GROW, c.asked);
        Write(buffer, BUFFER_U8, 1);
        Write(buffer, BUFFER_U8, 2);
        EXPECT_EQ(CallReal("buffer_tell", {Real(buffer)}), c.tell_after_two_bytes) << c.asked;
    }
    double buffer = Create(16, BUFFER_FIXED, 4);
    Write(buffer, BUFFER_U8, 7);
    Write(buffer, BUFFER_U32, 0x01020304);
    EXPECT_EQ(CallReal("buffer_tell", {Real(buffer)}), 8);
    // The explicit length is needed because the literal contains zero bytes, at which a plain
    // conversion would stop. The U32 is stored low byte first, from offset 4.
    EXPECT_EQ(Bytes(buffer), std::string("\x07\0\0\0\x04\x03\x02\x01\0\0\0\0\0\0\0\0", 16));
    Call("buffer_seek", {Real(buffer), Real(0), Real(1)});
    EXPECT_EQ(CallReal("buffer_read", {Real(buffer), Real(BUFFER_U8)}), 4) << "reads pad from 1 to 4 as well";
    Call("buffer_seek", {Real(buffer), Real(0), Real(1)});
    EXPECT_EQ(CallReal("buffer_read", {Real(buffer), Real(BUFFER_U32)}), 0x01020304);

    double fill = Create(10, BUFFER_FIXED, 4);
    // Only offsets 0, 4 and 8 can receive a byte; the next aligned offset, 12, lies past the end.
    for (int i = 0; i < 10; i++) Write(fill, BUFFER_U8, 0xEE);
    Call("buffer_fill", {Real(fill), Real(1), Real(BUFFER_U16), Real(0x0102), Real(-1)});
    // Offset 1 is moved up to 4, so byte 0 keeps its old value. The U16 lands at 4 and 8, low byte
    // first, and a size of -1 fills to the end.
    EXPECT_EQ(Bytes(fill), std::string("\xEE\0\0\0\x02\x01\0\0\x02\x01", 10)) << "values at aligned offsets, gaps zeroed";
    Call("buffer_fill", {Real(fill), Real(0), Real(BUFFER_STRING), Real(1), Real(-1)});
    EXPECT_EQ(Bytes(fill)[0], '\xEE') << "no text to fill with";
}

TEST_F(BufferBuiltins, KindsAtTheEndAndTheWrapPhase) {
    double grow = Create(10, BUFFER_GROW, 1);
    for (int i = 0; i < 10; i++) Write(grow, BUFFER_U8, i);
    // The buffer grows as soon as the position reaches its end: the tenth byte fills it and
    // already doubles the size from 10 to 20.
    EXPECT_EQ(CallReal("buffer_get_size", {Real(grow)}), 20);
    double fixed = Create(4, BUFFER_FIXED, 1);
    EXPECT_EQ(Write(fixed, BUFFER_U32, 1), 0);
    EXPECT_EQ(Write(fixed, BUFFER_U8, 1), -2);
    // The alignment of 8 has no effect on a fast buffer. Otherwise the second byte would belong at
    // offset 8, beyond the 2 bytes there are, and its write could not return 0.
    double fast = Create(2, BUFFER_FAST, 8);
    EXPECT_EQ(Write(fast, BUFFER_U16, 1), -4);
    EXPECT_EQ(Write(fast, BUFFER_U8, 1), 0);
    EXPECT_EQ(Write(fast, BUFFER_U8, 2), 0);
    EXPECT_EQ(Write(fast, BUFFER_U8, 3), -2);

    // Wrap buffers: where each write ends, with the phase that byte 0 takes
    // on once a value runs over the end.
    struct Case {
        int size, alignment, type;
        // Alignment counts from the start of the stream of writes, not from byte 0 of each round.
        // With size 5 and alignment 2, the third U16 fills bytes 4 and 0 and leaves the position
        // at 1. That is stream offset 6, already even, so the fourth value goes to bytes 1 and 2
        // and ends at 3; padding by the raw position would have ended at 4.
        std::vector<double> tells;
        std::string bytes;
    } cases[] = {
        {6, 4, BUFFER_U32, {4, 2, 0, 4}, std::string("\x04\0\0\0\0\0", 6)},
        {5, 2, BUFFER_U16, {2, 4, 1, 3}, std::string("\0\x04\0\0\x03", 5)},
        {4, 1, BUFFER_U8, {1, 2, 3, 0}, std::string("\x01\x02\x03\x04", 4)},
        {3, 2, BUFFER_U16, {2, 1, 0, 2}, std::string("\x04\0\0", 3)},
    };
    for (const Case& c : cases) {
        double wrap = Create(c.size, BUFFER_WRAP, c.alignment);
        for (size_t i = 0; i < c.tells.size(); i++) {
            // The values count up from 1, so the final bytes show which write last touched each
            // place.
            EXPECT_EQ(Write(wrap, c.type, static_cast<double>(i + 1)), 0);
            EXPECT_EQ(CallReal("buffer_tell", {Real(wrap)}), c.tells[i]) << c.size << "/" << c.alignment << " #" << i;
        }
        EXPECT_EQ(Bytes(wrap), c.bytes) << c.size << "/" << c.alignment;
    }
}

TEST_F(BufferBuiltins, Base64AndDigestsOfRanges) {
    double buffer = Create(12, BUFFER_FIXED, 1);
    CallReal("buffer_write", {Real(buffer), Real(BUFFER_STRING), Text("hello world")});
    EXPECT_EQ(CallText("buffer_base64_encode", {Real(buffer), Real(0), Real(5)}), "aGVsbG8=");
    // From offset 6 only 6 of the 100 bytes exist, "world" and its terminating zero, which encode
    // to 8 characters without padding.
    EXPECT_EQ(CallText("buffer_base64_encode", {Real(buffer), Real(6), Real(100)}), "d29ybGQA") << "clamped to the end";
    EXPECT_EQ(CallText("buffer_md5", {Real(buffer), Real(0), Real(5)}), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(CallText("buffer_sha1", {Real(buffer), Real(0), Real(5)}), "aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d");

    double decoded = CallReal("buffer_base64_decode", {Text("YWJj")});
    ASSERT_GE(decoded, 0);
    EXPECT_EQ(Buffer_Get(static_cast<int32_t>(decoded))->GetKind(), BUFFER_GROW);
    EXPECT_EQ(Bytes(decoded), std::string("abc\0\0\0\0", 7));
    Call("buffer_base64_decode_ext", {Real(decoded), Text("eHk="), Real(5)});
    // Four base64 characters decode into a block of 7 bytes, as the 7-byte buffer above shows,
    // zeros included. Written at offset 5 it reaches 5 + 7 = 12, and the buffer grows to exactly
    // that.
    EXPECT_EQ(Bytes(decoded), std::string("abc\0\0xy\0\0\0\0\0", 12)) << "the grow buffer takes the whole block";
}

TEST_F(BufferBuiltins, FilesAreSavedAndLoadedThroughTheSaveArea) {
    double buffer = Create(1, BUFFER_GROW, 1);
    for (char c : std::string("0123456789")) Write(buffer, BUFFER_U8, c);
    // The backslash acts as a directory separator: the file is found under saves/ below.
    Call("buffer_save", {Real(buffer), Text("saves\\all.bin")});
    Call("buffer_save_ext", {Real(buffer), Text("part.bin"), Real(3), Real(4)});
    Call("buffer_save", {Real(buffer), Text("../escape.bin")});
    // Growing from 1 byte, the size doubles to 2, 4, 8 and 16 as each end is reached, and saving
    // takes the size, not the position.
    EXPECT_EQ(area.Get(area.save + "saves/all.bin"), "0123456789" + std::string(6, '\0')) << "the whole buffer, grown to 16";
    EXPECT_EQ(area.Get(area.save + "part.bin"), "3456");
    EXPECT_FALSE(area.Exists(area.data + "/escape.bin"));

    double loaded = CallReal("buffer_load", {Text("saves/all.bin")});
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(CallReal("buffer_get_size", {Real(loaded)}), 16);
    EXPECT_EQ(Bytes(loaded).substr(0, 10), "0123456789");

    area.Put(area.bundle + "level.bin", "BUNDLE");
    double from_bundle = CallReal("buffer_load", {Text("level.bin")});
    EXPECT_EQ(Bytes(from_bundle), "BUNDLE") << "a file missing in the save area comes from the bundle";
    double fixed = Create(4, BUFFER_FIXED, 1);
    Call("buffer_load_ext", {Real(fixed), Text("part.bin"), Real(2)});
    // The literal is split because "\034" would be read as a single octal escape. Loading at
    // offset 2 leaves room for two of the four bytes of part.bin.
    EXPECT_EQ(Bytes(fixed), std::string("\0\0" "34", 4)) << "as much as fits";

    // This file exists but has no content, so its refusal below is due to its size and not to a
    // missing file.
    area.Put(area.save + "empty.bin", "");
    for (const char* refused : {"../cwd/x.bin", "http://example.com/x.bin", "empty.bin", "/etc/hostname"}) {
        EXPECT_EQ(CallReal("buffer_load", {Text(refused)}), -1) << refused;
        EXPECT_TRUE(Reported("Cannot load buffer file")) << refused;
    }
    // New buffers take the lowest free slot, so one left behind by a failed load would sit right
    // after this one.
    EXPECT_EQ(Buffer_Get(static_cast<int32_t>(fixed) + 1), nullptr) << "failed loads keep no buffer";

    double copy = Create(3, BUFFER_FIXED, 1);
    // Five bytes are asked for but the destination holds three: '8', '9' and the first zero after
    // the digits.
    Call("buffer_copy", {Real(buffer), Real(8), Real(5), Real(copy), Real(0)});
    EXPECT_EQ(Bytes(copy), std::string("89\0", 3));
}
