// The operators on values that the folder and the tree interpreter share.
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Operator.h"
#include "Files/Code/Code_ParseTree.h"

namespace {

// The kind keeps its zero value from the braces, which is the one for real numbers.
ScriptValue R(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}
// The text is a duplicate owned by the value, so whoever ends up with the value has to call
// Value_Free on it.
ScriptValue S(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = String_Duplicate(text);
    return value;
}

// The result as a text: a number, a quoted text, or "error: <message>".
std::string Apply(int32_t op, ScriptValue left, ScriptValue right) {
    // The first message is kept until cleared, so without this a failing case would show the error
    // of an earlier one.
    Code_ClearError();
    // The result replaces the left operand. With no code object there is no line or excerpt to
    // quote, so the message is the bare reason.
    bool ok = Code_BinaryOperator(nullptr, 0, op, &left, &right);
    std::string out;
    if (!ok) {
        out = std::string("error: ") + (Code_ErrorText ? Code_ErrorText : "");
    } else if (left.kind == VALUE_STRING) {
        out = "\"" + std::string(Value_Text(&left)) + "\"";
    } else {
        char text[64];
        // %g keeps six significant digits, which is why 2147483648 appears as 2.14748e+09 in the
        // table.
        std::snprintf(text, sizeof text, "%g", left.real);
        out = text;
    }
    // The parameters are copies that share their text pointers with the caller's values, so this
    // frees the caller's texts too. Each table entry can therefore be applied just once.
    Value_Free(&left);
    Value_Free(&right);
    Code_ClearError();
    return out;
}

TEST(Operators, BinaryResultsAndMessages) {
    // Logical operators take 0.5 and above as true. TOKEN_ASSIGN compares, because = inside an
    // expression means equality. Strings compare by bytes, so "B" is less than "a", and a null
    // text equals "". div cuts both operands to whole numbers first: 7.9 div 2.9 is 7 div 2, which
    // is 3, and 0.5 becomes 0 and fails. mod keeps fractions and the sign of the left side. Bit
    // operators round halves to even, and shift counts wrap at 32, so 33 shifts by 1. A string is
    // repeated just when the number stands on the left.
    const struct {
        int32_t op;
        ScriptValue left, right;
        const char* result;
    } cases[] = {
        {TOKEN_LOGICAL_AND, R(0.5), R(0.5), "1"},
        {TOKEN_LOGICAL_OR, R(0.49), R(0.49), "0"},
        {TOKEN_LOGICAL_XOR, R(1), R(0.7), "0"},
        {TOKEN_LOGICAL_XOR, R(1), R(0.2), "1"},
        {TOKEN_EQUAL, R(1), R(1.0000001), "0"},
        {TOKEN_ASSIGN, R(2), R(2), "1"},
        {TOKEN_NOT_EQUAL, R(2), R(3), "1"},
        {TOKEN_LESS_EQUAL, R(3), R(3), "1"},
        {TOKEN_GREATER, R(3), R(3), "0"},
        {TOKEN_GREATER_EQUAL, R(3), R(3), "1"},
        {TOKEN_LESS, S("abc"), S("abd"), "1"},
        {TOKEN_LESS, S("B"), S("a"), "1"},
        {TOKEN_GREATER, S("\xC3\xA9"), S("z"), "1"},
        {TOKEN_EQUAL, S(""), ScriptValue{VALUE_STRING, {nullptr}, 0}, "1"},
        {TOKEN_EQUAL, S("a"), R(1), "error: Cannot compare arguments."},
        {TOKEN_DIV, R(7), R(2), "3"},
        {TOKEN_DIV, R(-7), R(2), "-3"},
        {TOKEN_DIV, R(7.9), R(2.9), "3"},
        {TOKEN_DIV, R(7), R(0.5), "error: Division by 0."},
        {TOKEN_DIV, R(-2147483648.0), R(-1), "2.14748e+09"},
        {TOKEN_MOD, R(7), R(3), "1"},
        {TOKEN_MOD, R(-7), R(3), "-1"},
        {TOKEN_MOD, R(7.5), R(2), "1.5"},
        {TOKEN_MOD, R(1), R(0), "error: Modulo by 0."},
        {TOKEN_SLASH, R(1), R(0), "error: Division by 0."},
        {TOKEN_SLASH, R(1), R(4), "0.25"},
        {TOKEN_BIT_OR, R(2.5), R(0), "2"},
        {TOKEN_BIT_OR, R(3.5), R(0), "4"},
        {TOKEN_BIT_AND, R(6), R(3), "2"},
        {TOKEN_BIT_XOR, R(6), R(3), "5"},
        {TOKEN_SHIFT_LEFT, R(1), R(33), "2"},
        {TOKEN_SHIFT_RIGHT, R(-8), R(1), "-4"},
        {TOKEN_SHIFT_LEFT, R(1), R(31), "-2.14748e+09"},
        {TOKEN_PLUS, S("ab"), S("cd"), "\"abcd\""},
        {TOKEN_PLUS, S("a"), R(1), "error: Wrong type of arguments to +."},
        {TOKEN_MINUS, S("a"), R(1), "error: Wrong type of arguments to -."},
        {TOKEN_TIMES, R(2), S("xy"), "\"xyxy\""},
        {TOKEN_TIMES, R(2.5), S("xy"), "\"xyxy\""},
        {TOKEN_TIMES, R(0), S("xy"), "\"\""},
        {TOKEN_TIMES, R(-3), S("xy"), "\"\""},
        {TOKEN_TIMES, S("xy"), R(2), "error: Wrong type of arguments to *."},
        {TOKEN_TIMES, R(2000000000), S("xy"), "error: String repetition is too long."},
        {TOKEN_LOGICAL_XOR, S("a"), R(1), "error: Wrong type of arguments for ^^."},
        {TOKEN_LOGICAL_AND, S("a"), R(1), "error: Wrong type of arguments for &&."},
        {TOKEN_LOGICAL_OR, R(1), S("a"), "error: Wrong type of arguments for ||."},
        {TOKEN_SLASH, S("a"), R(1), "error: Wrong type of arguments to /."},
        {TOKEN_DIV, S("a"), R(1), "error: Wrong type of arguments to div."},
        {TOKEN_MOD, S("a"), R(1), "error: Wrong type of arguments to mod."},
        {TOKEN_BIT_OR, S("a"), R(1), "error: Wrong type of arguments for |."},
        {TOKEN_BIT_AND, S("a"), R(1), "error: Wrong type of arguments for &."},
        {TOKEN_BIT_XOR, S("a"), R(1), "error: Wrong type of arguments for ^."},
        {TOKEN_SHIFT_LEFT, S("a"), R(1), "error: Wrong type of arguments for <<."},
        {TOKEN_SHIFT_RIGHT, S("a"), R(1), "error: Wrong type of arguments for >>."},
        {TOKEN_NOT, R(1), R(1), "error: Internal error: unknown binary operator."},
    };
    // The index, counted from 0, finds the failing entry, since the operands are not part of the
    // output.
    int line = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c.op, c.left, c.right), c.result) << "case " << line;
        line++;
    }
}

TEST(Operators, FailuresLeaveTheLeftOperandAlone) {
    ScriptValue left = S("keep");
    ScriptValue right = R(1);
    Code_ClearError();
    EXPECT_FALSE(Code_BinaryOperator(nullptr, 0, TOKEN_MINUS, &left, &right));
    // On failure the operand must be neither freed nor overwritten, as the caller still owns it.
    // Apply depends on this too: it frees both operands whatever the result was.
    EXPECT_STREQ(left.text, "keep");
    Value_Free(&left);
    Code_ClearError();
}

TEST(Operators, UnaryResultsAndMessages) {
    // NOT treats values below 0.5 as false, and NaN as well, so both give 1. BIT_NOT rounds first:
    // 2.5 becomes 2, and ~2 is -3.
    const struct {
        int32_t op;
        double value;
        double result;
    } cases[] = {
        {TOKEN_NOT, 0.5, 0}, {TOKEN_NOT, 0.4, 1}, {TOKEN_NOT, NAN, 1}, {TOKEN_PLUS, 2.5, 2.5},
        {TOKEN_MINUS, 3, -3}, {TOKEN_BIT_NOT, 0, -1},  {TOKEN_BIT_NOT, 2.5, -3},
    };
    for (const auto& c : cases) {
        ScriptValue value = R(c.value);
        EXPECT_TRUE(Code_UnaryOperator(nullptr, 0, c.op, &value));
        EXPECT_EQ(value.real, c.result) << c.op << " " << c.value;
    }
    ScriptValue zero = R(0);
    ASSERT_TRUE(Code_UnaryOperator(nullptr, 0, TOKEN_MINUS, &zero));
    // -0.0 == 0.0 is true, so an equality check could not tell them apart; the sign bit does.
    // Computing 0 - x instead of negating would fail here.
    EXPECT_TRUE(std::signbit(zero.real)) << "-0 is -0.0";

    ScriptValue text = S("a");
    Code_ClearError();
    EXPECT_FALSE(Code_UnaryOperator(nullptr, 0, TOKEN_MINUS, &text));
    EXPECT_STREQ(Code_ErrorText, "Wrong type of arguments to unary operator.");
    // Needed before the next failure, whose message would otherwise be dropped in favour of the
    // one above.
    Code_ClearError();
    ScriptValue real = R(1);
    EXPECT_FALSE(Code_UnaryOperator(nullptr, 0, TOKEN_TIMES, &real));
    EXPECT_STREQ(Code_ErrorText, "Internal error: unknown unary operator.");
    Code_ClearError();
    Value_Free(&text);
}

TEST(Operators, WholeNumbers) {
    // Halves go to the even neighbour, so 2.5 and 3.5 move in different directions. Values outside
    // the 32-bit range and NaN give INT32_MIN instead of the nearest limit.
    EXPECT_EQ(Code_WholeNumber(2.5), 2);
    EXPECT_EQ(Code_WholeNumber(3.5), 4);
    EXPECT_EQ(Code_WholeNumber(-2.5), -2);
    EXPECT_EQ(Code_WholeNumber(2147483647.0), 2147483647);
    EXPECT_EQ(Code_WholeNumber(1e12), INT32_MIN) << "no whole number fits";
    EXPECT_EQ(Code_WholeNumber(NAN), INT32_MIN);
}

}  // namespace
