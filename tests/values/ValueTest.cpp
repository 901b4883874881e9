/*
 * Exercises ScriptValue memory handling, array sharing, element access, text building and mixed
 * arithmetic. The fixture compares the memory total before and after each test, so a test body has
 * to release the texts and arrays it creates. Arrays are reference counted and carry an owner, and
 * the tests pin when a write goes in place and when it copies first. Failed element accesses are
 * reported through the global ArrayErrorInfo and trapped type errors through Code_ErrorFlag, so
 * both are cleared before a check that depends on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Files/Base/Error_Main.h"
#include "ValueTestSupport.h"

namespace {

// A failing ASSERT leaves the test body early and skips the Value_Free calls after it, so a leak
// report can be a mere consequence of an earlier failure.
class Values : public testing::Test {
protected:
    void SetUp() override { bytes = Memory_Total(); }
    void TearDown() override { EXPECT_EQ(Memory_Total(), bytes) << "a value leaked or was freed twice"; }
    uint64_t bytes = 0;
};

// Packs row and column into the one index the element calls take. A plain index below the stride
// addresses row 0, so 5 means row 0, column 5.
int32_t Index(int32_t i, int32_t j) { return i * ARRAY_ROW_STRIDE + j; }

}  // namespace

TEST_F(Values, FreedValuesKeepTheirDesignedShape) {
    ScriptValue text = MakeString("abc");
    // Freeing a string keeps its kind and only nulls the pointer, so a string with a null text is
    // a valid state that reads as empty.
    Value_Free(&text);
    EXPECT_EQ(text.kind, VALUE_STRING);
    EXPECT_EQ(text.text, nullptr);
    EXPECT_STREQ(Value_Text(&text), "");

    ScriptValue array{};
    Value_SetElement(&array, &text, 0);
    array.real = 7;
    Value_Free(&array);
    // An array's kind goes back to 0, unlike a string's, which survives the free.
    EXPECT_EQ(array.kind, 0u);
    EXPECT_EQ(array.pointer, nullptr);
    EXPECT_EQ(array.real, 7);  // the real field is left as it was
}

TEST_F(Values, CopyDuplicatesTextsAndReusesTheBlock) {
    ScriptValue source = MakeString("hello"), destination = MakeString("a longer text");
    // The 13 characters held here leave ample room for the 5 of "hello", so the copy needs no new
    // block.
    char* block = destination.text;
    Value_Copy(&destination, &source);
    EXPECT_EQ(destination.text, block);  // big enough: reused
    EXPECT_STREQ(destination.text, "hello");
    EXPECT_NE(destination.text, source.text);

    ScriptValue flagged = MakeReal(3);
    flagged.kind = VALUE_FLAG_MAP;
    Value_Copy(&destination, &flagged);  // the whole kind word travels, flags included
    EXPECT_EQ(destination.kind, VALUE_FLAG_MAP);
    EXPECT_EQ(destination.real, 3);
    // Only source is freed: copying flagged over destination already released the text block it
    // held, or the byte count would be off.
    Value_Free(&source);
}

TEST_F(Values, WritingAnIndexTurnsARealIntoAnArray) {
    ScriptValue value = MakeReal(9), item = MakeReal(1);
    // Writing column 3 makes a row of 4 and fills columns 0 to 2 with real 0; the old 9 does not
    // move into column 0.
    Value_SetElement(&value, &item, 3);
    ASSERT_TRUE(Value_IsArray(&value));
    ASSERT_EQ(value.array->rowCount, 1);
    EXPECT_EQ(value.array->rows[0].length, 4);
    for (int k = 0; k < 3; k++) EXPECT_EQ(value.array->rows[0].items[k].real, 0);
    // The owner is the address of the variable holding the array, and it decides whether a plain
    // element write has to copy a shared array.
    EXPECT_EQ(value.array->owner, &value);
    Value_Free(&value);

    // Row 2, column 5 of an empty array: three rows, the first two empty.
    Value_SetElement(&value, &item, Index(2, 5));
    ASSERT_EQ(value.array->rowCount, 3);
    EXPECT_EQ(value.array->rows[0].length, 0);
    EXPECT_EQ(value.array->rows[1].length, 0);
    EXPECT_EQ(value.array->rows[2].length, 6);
    Value_Free(&value);
}

TEST_F(Values, CopyOnWriteBetweenSharers) {
    ScriptValue a{}, b{}, one = MakeReal(1), two = MakeReal(2), read{};
    Value_SetElement(&a, &one, 0);
    Value_Copy(&b, &a);  // b = a: shared
    EXPECT_EQ(a.array->refCount, 2);

    // b is not the owner: its write copies the array first.
    Value_SetElement(&b, &two, 0);
    EXPECT_NE(a.array, b.array);
    ASSERT_TRUE(Value_GetElement(&read, &a, 0));
    EXPECT_EQ(read.real, 1);
    // Dropping b's private copy lets the next Value_Copy share a's array again.
    Value_Free(&b);

    // a owns the array: it writes in place and a sharer sees the change...
    Value_Copy(&b, &a);
    Value_SetElement(&a, &two, 0);
    EXPECT_EQ(a.array, b.array);
    ASSERT_TRUE(Value_GetElement(&read, &b, 0));
    EXPECT_EQ(read.real, 2);

    // ...while a write prepared through Value_ElementForWrite copies first.
    ScriptValue* slot = Value_ElementForWrite(&a, 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(a.array, b.array);
    // The slot is overwritten by plain assignment, which releases nothing, so its old content is
    // freed first.
    Value_Free(slot);
    *slot = MakeReal(5);
    ASSERT_TRUE(Value_GetElement(&read, &b, 0));
    EXPECT_EQ(read.real, 2);
    Value_Free(&a);
    Value_Free(&b);
}

TEST_F(Values, OutOfRangeReadsFillTheErrorRecord) {
    // out starts at 99 so that the 0 seen after the failed read shows that the call overwrote it.
    ScriptValue array{}, item = MakeReal(4), out = MakeReal(99);
    Value_SetElement(&array, &item, 2);  // one row of three
    ArrayErrorInfo = {};
    EXPECT_FALSE(Value_GetElement(&out, &array, 5));
    EXPECT_EQ(out.real, 0);
    EXPECT_TRUE(ArrayErrorInfo.flag);
    EXPECT_EQ(ArrayErrorInfo.i, 0);
    EXPECT_EQ(ArrayErrorInfo.j, 5);
    EXPECT_EQ(ArrayErrorInfo.rowCount, 1);
    EXPECT_EQ(ArrayErrorInfo.rowLength, 3);

    // This adds a second row. Row 7 still does not exist, so the record gives -1 as its length,
    // where the existing row 0 gave 3.
    Value_SetElement(&array, &item, Index(1, 0));
    EXPECT_FALSE(Value_GetElement(&out, &array, Index(7, 0)));
    EXPECT_EQ(ArrayErrorInfo.rowLength, -1);

    // Row -1, column 0 writes nothing and reports the missing row.
    ArrayErrorInfo = {};
    Value_SetElement(&array, &item, -32000);
    EXPECT_TRUE(ArrayErrorInfo.flag);
    EXPECT_EQ(ArrayErrorInfo.i, -1);
    EXPECT_EQ(ArrayErrorInfo.j, 0);
    EXPECT_EQ(ArrayErrorInfo.rowLength, -1);
    EXPECT_EQ(array.array->rowCount, 2);
    // A negative index yields no slot, so callers have to check for null before writing through
    // the result.
    EXPECT_EQ(Value_ElementForWrite(&array, -5), nullptr);
    Value_Free(&array);
}

TEST_F(Values, DeepCopyOwnsItsOwnArray) {
    ScriptValue a{}, shared{}, deep{}, text = MakeString("t");
    Value_SetElement(&a, &text, 1);
    Value_Copy(&shared, &a);
    Value_CopyDeep(&deep, &a);
    // Only shared adds a reference; the deep copy has its own array and leaves this count at 2.
    EXPECT_EQ(a.array->refCount, 2);
    EXPECT_EQ(deep.array->owner, &deep);
    // Freeing the owner drops one reference, and the array must stay readable through shared.
    Value_Free(&a);
    ScriptValue read{};
    ASSERT_TRUE(Value_GetElement(&read, &shared, 1));
    EXPECT_STREQ(read.text, "t");
    Value_Free(&read);
    ASSERT_TRUE(Value_GetElement(&read, &deep, 1));
    EXPECT_STREQ(read.text, "t");
    Value_Free(&read);
    Value_Free(&shared);
    Value_Free(&deep);
    Value_Free(&text);
}

TEST_F(Values, AssignmentsThatAliasStaySound) {
    ScriptValue a{}, text = MakeString("keep");
    Value_SetElement(&a, &text, 0);
    // ARRAY_WHOLE_VALUE replaces the value itself instead of an element. Releasing the target
    // before taking hold of the source would lose the array here.
    Value_SetElement(&a, &a, ARRAY_WHOLE_VALUE);  // a = a
    ASSERT_TRUE(Value_IsArray(&a));
    EXPECT_STREQ(a.array->rows[0].items[0].text, "keep");

    // a[0][40] = a[0][0]: the row grows (and may move) before the item lands.
    Value_SetElement(&a, &a.array->rows[0].items[0], 40);
    EXPECT_STREQ(a.array->rows[0].items[40].text, "keep");

    // a = a[0] where the item is the array's only reference holder.
    ScriptValue inner{}, outer{};
    Value_SetElement(&inner, &text, 0);
    Value_SetElement(&outer, &inner, 0);
    // From here outer's element 0 holds the last reference to the inner array, so releasing
    // outer's old array too early would destroy the new value.
    Value_Free(&inner);
    Value_SetElement(&outer, &outer.array->rows[0].items[0], ARRAY_WHOLE_VALUE);
    ASSERT_TRUE(Value_IsArray(&outer));
    EXPECT_STREQ(outer.array->rows[0].items[0].text, "keep");
    Value_Free(&outer);
    Value_Free(&a);
    Value_Free(&text);
}

TEST_F(Values, StringBuilderGrowsByHalfAgain) {
    StringBuilder builder{nullptr, 0, 0};
    StringBuilder_Append(&builder, "0123456789");
    EXPECT_EQ(builder.capacity, 16);
    EXPECT_EQ(builder.length, 10);
    StringBuilder_Append(&builder, nullptr);
    StringBuilder_Append(&builder, "abcd");  // 16 - 1 - 10 leaves room for 4 and the terminator
    EXPECT_EQ(builder.capacity, 16);
    // With 14 characters held, 16 - 1 - 14 leaves 1, too little for the letter and the terminator,
    // so the capacity becomes 16 + 8 = 24.
    StringBuilder_Append(&builder, "e");
    EXPECT_EQ(builder.capacity, 24);
    EXPECT_STREQ(builder.text, "0123456789abcde");
    StringBuilder_Free(builder.text);
}

TEST_F(Values, MixedOperators) {
    struct Case {
        const char* name;
        ScriptValue (*run)(const ScriptValue*);
        ScriptValue operand;
        uint32_t kind;
        double real;
        const char* text;
    };
    // For + and -, text on the left comes back as a copy and the number is dropped. Text on the
    // right counts as 0: 5 + "abc" is 5, 7 - "x" is 7 and 3 * "x" is 0.
    const Case cases[] = {
        {"real + 2", [](const ScriptValue* v) { ScriptValue r; Value_AddInt(&r, v, 2); return r; }, MakeReal(1.5), VALUE_REAL, 3.5, nullptr},
        {"text + 5", [](const ScriptValue* v) { ScriptValue r; Value_AddInt(&r, v, 5); return r; }, MakeString("abc"), VALUE_STRING, 0, "abc"},
        {"5 + text", [](const ScriptValue* v) { ScriptValue r; Value_IntAdd(&r, 5, v); return r; }, MakeString("abc"), VALUE_REAL, 5, nullptr},
        {"2.5 + real", [](const ScriptValue* v) { ScriptValue r; Value_RealAdd(&r, 2.5, v); return r; }, MakeReal(1), VALUE_REAL, 3.5, nullptr},
        {"real - 0.5", [](const ScriptValue* v) { ScriptValue r; Value_SubReal(&r, v, 0.5); return r; }, MakeReal(2), VALUE_REAL, 1.5, nullptr},
        {"text - 1", [](const ScriptValue* v) { ScriptValue r; Value_SubInt(&r, v, 1); return r; }, MakeString("x"), VALUE_STRING, 0, "x"},
        {"7 - real", [](const ScriptValue* v) { ScriptValue r; Value_IntSub(&r, 7, v); return r; }, MakeReal(2), VALUE_REAL, 5, nullptr},
        {"7 - text", [](const ScriptValue* v) { ScriptValue r; Value_IntSub(&r, 7, v); return r; }, MakeString("x"), VALUE_REAL, 7, nullptr},
        {"real * 3", [](const ScriptValue* v) { ScriptValue r; Value_MulInt(&r, v, 3); return r; }, MakeReal(2), VALUE_REAL, 6, nullptr},
        {"3 * text", [](const ScriptValue* v) { ScriptValue r; Value_IntMul(&r, 3, v); return r; }, MakeString("x"), VALUE_REAL, 0, nullptr},
        {"real / 4", [](const ScriptValue* v) { ScriptValue r; Value_DivReal(&r, v, 4); return r; }, MakeReal(1), VALUE_REAL, 0.25, nullptr},
        {"1 / real", [](const ScriptValue* v) { ScriptValue r; Value_RealDiv(&r, 1, v); return r; }, MakeReal(8), VALUE_REAL, 0.125, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This struct copy shares its text block with the table entry, so the Value_Free below
        // ends the life of both and an entry can run only once.
        ScriptValue operand = c.operand;
        ScriptValue result = c.run(&operand);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.real, c.real);
        if (c.text) {
            EXPECT_STREQ(result.text, c.text);
            EXPECT_NE(result.text, operand.text);
        }
        Value_Free(&result);
        Value_Free(&operand);
    }
    // zero only receives the quotient; the divisor is the literal 0.
    ScriptValue one = MakeReal(1), zero{};
    Value_DivReal(&zero, &one, 0);
    EXPECT_TRUE(std::isinf(zero.real));  // IEEE division, no error

    // The result may be the operand itself.
    ScriptValue x = MakeReal(2);
    Value_MulReal(&x, &x, 1.5);
    EXPECT_EQ(x.real, 3);
}

TEST_F(Values, TypeErrorsOfMultiplyAndDivide) {
    Error_Reset();
    // With the trap on, a type error sets Code_ErrorFlag and the call returns; untrapped, it ends
    // the process.
    Error_Trap = true;
    ScriptValue text = MakeString("abc"), result{};
    Value_MulInt(&result, &text, 2);
    EXPECT_TRUE(Code_ErrorFlag);  // "invalid type for *=", trapped
    // Even after the error the result holds the left text, which has to be freed before result is
    // used again.
    EXPECT_STREQ(result.text, "abc");
    Value_Free(&result);
    // Cleared so that the next check can only pass on the division's own error.
    Code_ErrorFlag = false;
    Value_DivReal(&result, &text, 2);
    EXPECT_TRUE(Code_ErrorFlag);
    Value_Free(&result);
    Value_Free(&text);
    Error_Reset();
}

namespace {
// Runs in the death test's child process, which ends inside the multiplication, so nothing is
// freed afterwards.
void MultiplyText() {
    ScriptValue text = MakeString("abc"), result{};
    Value_MulReal(&result, &text, 2);
}
void DivideText() {
    ScriptValue text = MakeString("abc"), result{};
    Value_DivReal(&result, &text, 2);
}
}  // namespace

// The DeathTest suffix makes GoogleTest run this suite ahead of the others, before a Values test
// turns the trap on.
TEST(ValuesDeathTest, UntrappedTypeErrorEndsTheProgram) {
    EXPECT_EXIT(MultiplyText(), testing::ExitedWithCode(255), "");
    EXPECT_EXIT(DivideText(), testing::ExitedWithCode(255), "");
}
