// The bounds-checked reader that every chunk reader uses.
#include <cstring>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"
#include "tests/data/DataTestSupport.h"

namespace {

// A 64-byte image: a text "hello" at 12 (length word at 8), a text without
// its terminator at 24, a counted list at 32 ({2, 40, 0}), two words and a
// second list at 52 ({1, 60}).
std::vector<uint8_t> SampleImage() {
    std::vector<uint8_t> b(64, 0);
    SetU32(b, 0, 0x11223344);
    SetU32(b, 4, 12);
    SetU32(b, 8, 5);
    std::memcpy(&b[12], "hello", 6);
    // The length word says 3, but "abcd" has four characters. The byte where the terminator must
    // stand, 24 + 3 = 27, is therefore 'd', and reading this text has to fail.
    SetU32(b, 20, 3);
    std::memcpy(&b[24], "abcd", 4);
    SetU32(b, 32, 2);
    SetU32(b, 36, 40);
    SetU32(b, 40, 0);
    SetU32(b, 44, 0xFFFFFFFF);
    // This word does two jobs. F32(48) reads it as 1.0f, and TextAt(52) takes it for the length
    // word in front of offset 52, which gives the length 1065353216 in the table of failures.
    SetU32(b, 48, 0x3F800000);  // 1.0f
    SetU32(b, 52, 1);
    SetU32(b, 56, 60);
    return b;
}

TEST(FormReader, ReadsLittleEndianWordsAndTexts) {
    std::vector<uint8_t> bytes = SampleImage();
    FormStatus status;
    FormReader r(ImageOf(bytes), 0, 64, "sample", status);
    EXPECT_EQ(r.U32(0), 0x11223344u);
    EXPECT_EQ(r.U16(0), 0x3344);
    EXPECT_EQ(r.U8(3), 0x11);
    EXPECT_EQ(r.I32(44), -1);
    EXPECT_EQ(r.I16(44), -1);
    EXPECT_EQ(r.F32(48), 1.0f);
    // The low half comes from the word at 44 and the high half from the word at 48.
    EXPECT_EQ(r.U64(44), 0x3F800000FFFFFFFFull);
    // Text(4) takes the word at 4, which is 12, as the offset of the characters. TextAt is given
    // such an offset directly.
    FormText text = r.Text(4);
    EXPECT_TRUE(text.Present());
    EXPECT_EQ(text.View(), "hello");
    EXPECT_STREQ(text.chars, "hello");
    EXPECT_FALSE(r.TextAt(0).Present()) << "offset 0 is none";
    EXPECT_TRUE(r.Ok());
}

TEST(FormReader, EveryReadIsCheckedAndTheFirstFailureIsKept) {
    std::vector<uint8_t> bytes = SampleImage();
    struct Case {
        const char* name;
        void (*read)(const FormReader& r);
        const char* message;
    };
    // The limits are tested at their edges. Four bytes at +62 would end at 66 of 64. Eight bytes
    // from 32 hold the count word and one entry, so a count of 2 is too many. Offset 60 is refused
    // for the range 52 to 60 because the end is exclusive. For the array, 0x40000000 entries of 16
    // bytes come to 2^34, which wraps to 0 in 32 bits, so a check on a 32-bit product would let it
    // through.
    const Case cases[] = {
        {"word past the end", [](const FormReader& r) { r.U32(62); },
         "sample: a read of 4 bytes at +62 runs past its end (64 bytes)"},
        {"text without terminator", [](const FormReader& r) { r.TextAt(24); },
         "sample: the text at offset 24 (length 3) has no terminator"},
        {"text past the file", [](const FormReader& r) { r.TextAt(52); },
         "sample: the text at offset 52 (length 1065353216) runs past the end of the file (64 bytes)"},
        {"text offset outside", [](const FormReader& r) { r.TextAt(2); },
         "sample: the text at offset 2 lies outside the file (64 bytes)"},
        {"record outside", [](const FormReader& r) { r.Sub(32, 16, "list").Record(20, 4, "record"); },
         "list: record at offset 20 (4 bytes) lies outside its range (offsets 32 to 48)"},
        {"count beyond the range", [](const FormReader& r) { r.Sub(32, 8, "list").List(0, "entries"); },
         "list: the count 2 of the list at +0 is larger than it holds (room for 1)"},
        {"entry outside the range", [](const FormReader& r) { r.Sub(52, 8, "list").List(0, "entries"); },
         "entries: entry 0 names offset 60, outside its range (offsets 52 to 60)"},
        {"array too large", [](const FormReader& r) { r.Array(0, 0x40000000u, 16, "pairs"); },
         "sample: pairs: 1073741824 entries of 16 bytes at +0 are more than it holds (64 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failure sticks to its status, so each case needs a new one; otherwise the first
        // message would answer for all the later cases.
        FormStatus status;
        FormReader r(ImageOf(bytes), 0, 64, "sample", status);
        c.read(r);
        EXPECT_EQ(status.Message(), c.message);
        // Once failed, reads answer nothing and the message stays.
        EXPECT_EQ(r.U32(0), 0u);
        EXPECT_FALSE(r.Text(4).Present());
        // A sub-range taken after a failure is empty, so code that goes on with it finds nothing
        // to read.
        EXPECT_EQ(r.Sub(0, 4, "more").Size(), 0u);
        EXPECT_EQ(status.Message(), c.message);
    }
}

TEST(FormReader, ListsAndSubRanges) {
    std::vector<uint8_t> bytes = SampleImage();
    FormStatus status;
    FormReader r(ImageOf(bytes), 0, 64, "sample", status);
    FormReader chunk = r.Sub(32, 16, "chunk");
    EXPECT_EQ(chunk.Start(), 32u);
    EXPECT_EQ(chunk.End(), 48u);
    FormList list = chunk.List(0, "list");
    ASSERT_EQ(list.count, 2u);
    // Entries are offsets in the file, not in the chunk: 40 lies inside 32 to 48. The 0 after it
    // is also outside that range, but it means "none" and is accepted.
    EXPECT_EQ(list.Offset(0), 40u);
    EXPECT_EQ(list.Offset(1), 0u);
    EXPECT_EQ(list.Offset(5), 0u) << "beyond the count is none";
    // From takes an offset in the file and keeps the chunk's end, so the size is 48 - 40 = 8.
    // Reads are then relative to the new start, and U32(4) reads the word at 44.
    FormReader rest = chunk.From(40, "rest");
    EXPECT_EQ(rest.Size(), 8u);
    EXPECT_EQ(rest.U32(4), 0xFFFFFFFFu);
    EXPECT_TRUE(status.Ok()) << status.Message();

    FormStatus outside;
    // The constructor itself checks the range: 60 + 8 = 68 is past 64, so the failure is recorded
    // before anything is read.
    FormReader beyond(ImageOf(bytes), 60, 8, "beyond", outside);
    EXPECT_EQ(outside.Message(), "beyond: 8 bytes at offset 60 run past the end of the file (64 bytes)");
    EXPECT_EQ(beyond.Size(), 0u);
}

TEST(FormReader, FrameOfAContainer) {
    const std::vector<uint8_t>& bytes = FixtureContainer();
    FormStatus status;
    std::vector<FormChunk> chunks;
    ASSERT_TRUE(Form_ReadFrame(ImageOf(bytes), "game data", &chunks, status)) << status.Message();
    std::string tags;
    for (const FormChunk& c : chunks) tags += Form_TagName(c.tag) + " ";
    EXPECT_EQ(tags, "GEN8 OPTN EXTN SOND SPRT BGND PATH SCPT SHDR FONT TMLN OBJT ROOM DAFL TPAG CODE VARI FUNC STRG "
                    "TXTR AUDO ");
    // The last chunk has to end exactly where the file ends, with no bytes left over.
    EXPECT_EQ(chunks.back().offset + chunks.back().size, bytes.size());
    // A tag holds its first character in the lowest byte, so 0x43, 0x42, 0x41 read "CBA". The byte
    // 0x01 cannot be printed and becomes '?'.
    EXPECT_EQ(Form_TagName(0x01414243), "CBA?");
    FormChunk txtr;
    ASSERT_TRUE(Form_FindChunk(ImageOf(bytes), Form_Tag("TXTR"), &txtr));
    EXPECT_EQ(txtr.offset, chunks[19].offset);
    EXPECT_FALSE(Form_FindChunk(ImageOf(bytes), Form_Tag("HELP"), &txtr));
}

}  // namespace
