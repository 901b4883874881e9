/*
 * Checks that script values and global variables survive being written to a byte buffer and read
 * back. Two helpers turn a value into a byte vector and back, so tests can compare exact bytes,
 * cut them short or forge them. The last test works on a buffer directly, because it alters a
 * saved flag and loads the same bytes twice. It also uses the global tables of names and
 * variables, which it therefore empties before and after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Main.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "ValueTestSupport.h"

namespace {

// Copies only up to the write position, which is the length of what was saved, and does so before
// the buffer goes out of scope.
std::vector<uint8_t> Saved(const ScriptValue& value) {
    Buffer_Standard buffer(0, BUFFER_GROW, 1);
    Value_Save(&value, &buffer);
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
}

// The buffer is fixed at exactly the given length, so a load that needs more bytes has to fail.
bool Loaded(std::vector<uint8_t> bytes, ScriptValue* value) {
    Buffer_Standard buffer(bytes.data(), static_cast<int32_t>(bytes.size()), BUFFER_FIXED, 1, false);
    return Value_Load(value, &buffer);
}

}  // namespace

TEST(ValueSave, RealsAndTextsByteForByte) {
    std::vector<uint8_t> real = Saved(MakeReal(2.5));
    // 2.5 is 1.25 * 2, the double 0x4004000000000000, stored lowest byte first. With the kind word
    // and the two bytes of the null text that makes 14 bytes.
    const std::vector<uint8_t> expected = {0, 0, 0, 0,                               // kind word 0
                                           0, 0, 0, 0, 0, 0, 0x04, 0x40,            // 2.5
                                           0x04, 0};                                // the null text
    EXPECT_EQ(real, expected);
    ScriptValue back{};
    ASSERT_TRUE(Loaded(real, &back));
    EXPECT_EQ(back.kind, VALUE_REAL);
    EXPECT_EQ(back.real, 2.5);
    EXPECT_EQ(back.text, nullptr);

    ScriptValue text = MakeString("hi");
    std::vector<uint8_t> bytes = Saved(text);
    // Kind word, the real, which is written for a text too, and "hi" with its terminating zero.
    EXPECT_EQ(bytes.size(), 4u + 8u + 3u);
    ASSERT_TRUE(Loaded(bytes, &back));
    EXPECT_STREQ(back.text, "hi");
    Value_Free(&back);
    Value_Free(&text);
}

TEST(ValueSave, ArraysRoundTripWithTheirRowLengths) {
    ScriptValue array{}, word = MakeString("w"), number = MakeReal(7);
    Value_SetElement(&array, &word, 2);
    // Indices are row * stride + column, so this is row 2, column 0. Row 1 is never written but
    // still exists, with length 0.
    Value_SetElement(&array, &number, 2 * ARRAY_ROW_STRIDE);
    ScriptValue back{};
    ASSERT_TRUE(Loaded(Saved(array), &back));
    ASSERT_EQ(back.array->rowCount, 3);
    // The owner has to be the loaded value, not the one that was saved.
    EXPECT_EQ(back.array->owner, &back);
    EXPECT_EQ(back.array->rows[0].length, 3);
    EXPECT_EQ(back.array->rows[1].length, 0);
    EXPECT_STREQ(back.array->rows[0].items[2].text, "w");
    EXPECT_EQ(back.array->rows[2].items[0].real, 7);
    Value_Free(&back);

    // An array value without an array reads back as an empty array rather
    // than swallowing the bytes that follow it.
    ScriptValue empty{};
    empty.kind = VALUE_ARRAY;
    ASSERT_TRUE(Loaded(Saved(empty), &back));
    EXPECT_EQ(back.kind, VALUE_ARRAY);
    EXPECT_EQ(back.array->rowCount, 0);
    Value_Free(&back);
    Value_Free(&array);
    Value_Free(&word);
}

TEST(ValueSave, DamagedStreamsAreRefused) {
    ScriptValue array{}, item = MakeReal(1);
    Value_SetElement(&array, &item, 5);
    std::vector<uint8_t> bytes = Saved(array);
    uint64_t before = Memory_Total();
    // Tries every prefix from no bytes to one short of the whole.
    for (size_t cut = 0; cut < bytes.size(); cut++) {
        // Starts at 9 so that the zeros below prove a failed load resets the value.
        ScriptValue back = MakeReal(9);
        EXPECT_FALSE(Loaded(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut), &back)) << cut;
        EXPECT_EQ(back.kind, 0u);
        EXPECT_EQ(back.real, 0);
    }
    EXPECT_EQ(Memory_Total(), before) << "nothing of a refused load stays";

    // A row count far beyond the bytes there.
    std::vector<uint8_t> huge = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    ScriptValue back{};
    EXPECT_FALSE(Loaded(huge, &back));
    // The count here is -1 as a signed 32-bit number; the one before is 2147483647, the largest.
    std::vector<uint8_t> negative = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(Loaded(negative, &back));
    Value_Free(&array);
}

TEST(VariableSave, GlobalsAndFlagsRoundTrip) {
    Code_FreeVariableNames();
    int32_t hp = Code_AddVariable("hp");
    int32_t name = Code_AddVariable("name");
    Variable_InitGlobals();
    ScriptValue ten = MakeReal(10), text = MakeString("Tarn");
    Variable_SetGlobal(hp, -1, &ten);
    Variable_SetGlobal(name, -1, &text);
    Variable_DeclaredGlobals.bytes[0] = 1;
    Variable_DeclaredGlobals.bytes[7] = 1;

    Buffer_Standard buffer(0, BUFFER_GROW, 1);
    Variable_SaveGlobals(&buffer);
    // A flag stored as 5 still reads back as set.
    ScriptValue five = MakeReal(5);
    // The flags are the last 10000 words of the save, four bytes each, so flag 7 starts 4 * 9993 =
    // 39972 bytes before the end.
    buffer.Poke(buffer.GetPosition() - 4 * (10000 - 7), BUFFER_S32, &five);

    // Emptied so that what is read below must come from the buffer, which is then rewound from its
    // end.
    Variable_InitGlobals();
    buffer.Seek(0, 0);
    ASSERT_TRUE(Variable_LoadGlobals(&buffer));
    ScriptValue out{};
    ASSERT_TRUE(Variable_GetGlobal(hp, -1, &out));
    EXPECT_EQ(out.real, 10);
    ASSERT_TRUE(Variable_GetGlobal(name, -1, &out));
    EXPECT_STREQ(out.text, "Tarn");
    Value_Free(&out);
    EXPECT_EQ(Variable_DeclaredGlobals.length, 10000);
    EXPECT_EQ(Variable_DeclaredGlobals.bytes[0], 1);
    EXPECT_EQ(Variable_DeclaredGlobals.bytes[7], 1);
    EXPECT_EQ(Variable_DeclaredGlobals.bytes[1], 0);

    // A name the game no longer has is skipped with a warning.
    Code_FreeVariableNames();
    // Only "hp" is registered again, so the saved "name" finds no match. The load still succeeds
    // and one global remains.
    Code_AddVariable("hp");
    Variable_InitGlobals();
    buffer.Seek(0, 0);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Variable_LoadGlobals(&buffer));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: Load game failed to find variable \"name\"\n");
    EXPECT_EQ(Variable_GlobalList->count, 1);

    Value_Free(&text);
    Variable_FreeAll();
    Code_FreeVariableNames();
}
