// The words the generator writes for each construct, compared as numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Instruction.h"
#include "tests/compiler/CompilerSupport.h"

namespace {

// Each word holds its operation in the top byte, then two type nibbles, then a 16-bit value; a
// branch uses all 24 lower bits as its distance. Nibbles 0, 2, 3, 4, 5 and 6 mean double, int32,
// long, bool, variable and string, and F a constant inside the word itself. So 0x4125FFFA stores
// (41) an int32 (2) into a variable (5) with the target 0xFFFA, which is -6.
class CodeGen : public CompilerFixture {
protected:
    // A self variable's reference in the one-word form.
    static uint32_t Self(const char* name) { return static_cast<uint32_t>(Var(name)) | 0xA0000000u; }

    std::vector<uint32_t> Emit(const std::string& text, bool expression = false) {
        CompiledText compiled = Compile(text, expression);
        // EXPECT, because gtest's ASSERT macros need a function that returns void. A failed
        // compile is recorded with its message and the caller still gets a vector, so callers that
        // index it have to expect a short one.
        EXPECT_TRUE(compiled.ok) << text << "\n" << compiled.error;
        return compiled.Words();
    }
};

using Words = std::vector<uint32_t>;

TEST_F(CodeGen, ConstantsAndStores) {
    EXPECT_EQ(Emit("x = 5"), (Words{0xC00F0005, 0x4125FFFA, Self("x")}));
    // The smallest constant that fits the signed 16 bits of the word; 70000 and -40000 do not fit
    // and take a second word.
    EXPECT_EQ(Emit("x = -32768"), (Words{0xC00F8000, 0x4125FFFA, Self("x")}));
    EXPECT_EQ(Emit("x = 70000"), (Words{0xC0020000, 70000, 0x4125FFFA, Self("x")}));
    EXPECT_EQ(Emit("x = -40000"), (Words{0xC0020000, static_cast<uint32_t>(-40000), 0x4125FFFA, Self("x")}));
    // A double follows as two words, low half first: 2.5 is 0x4004000000000000, hence 0 and then
    // 0x40040000.
    EXPECT_EQ(Emit("x = 2.5"), (Words{0xC0000000, 0, 0x40040000, 0x4105FFFA, Self("x")}));
    // 5000000000 is 0x12A05F200, so the low word is 0x2A05F200 and the high word 1.
    EXPECT_EQ(Emit("x = 5000000000"), (Words{0xC0030000, 0x2A05F200, 1, 0x4135FFFA, Self("x")}));
    EXPECT_EQ(Emit("x = 10000000000000000000000")[0], 0xC0000000u) << "beyond a long: a double";

    // Compiled directly rather than through Emit, since the string table is needed too. The
    // operand of a string push is an index into that table: 'one' is 0 and "two" is 1.
    CompiledText text = Compile("x = 'one' y = \"two\"");
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(text.Words(), (Words{0xC0060000, 0, 0x4165FFFA, Self("x"), 0xC0060000, 1, 0x4165FFFA, Self("y")}));
    ASSERT_EQ(text.code->vmCode->stringCount, 2u);
    EXPECT_STREQ(text.code->vmCode->strings[0], "one");
    EXPECT_STREQ(text.code->vmCode->strings[1], "two");
}

TEST_F(CodeGen, VariablesByTargetAndIndex) {
    // Kept without flag bits because the reference form depends on the target: 0xA0000000 when the
    // target is in the instruction, 0xE0000000 when that field holds an instance number less
    // 100000, 0x80000000 when the target is on the stack.
    const uint32_t x = static_cast<uint32_t>(Var("x"));
    // The value is pushed first, then the target -6, then the index. Two indexes fold into one as
    // i * 32000 + j (0x7D00 is 32000), each converted to int32 first. An array reference carries
    // none of the flag bits.
    EXPECT_EQ(Emit("a[i, j] = 0"),
              (Words{0xC00F0000, 0xC00FFFFA, 0xC005FFFA, Self("i"), 0x03250000, 0xC00F7D00, 0x04220000, 0xC005FFFA,
                     Self("j"), 0x03250000, 0x08220000, 0x41250000, static_cast<uint32_t>(Var("a"))}));
    EXPECT_EQ(Emit("y = a[2]"), (Words{0xC00FFFFA, 0xC00F0002, 0xC0050000, static_cast<uint32_t>(Var("a")),
                                        0x4155FFFA, Self("y")}));
    EXPECT_EQ(Emit("other.x = 1"), (Words{0xC00F0001, 0x4125FFFE, x | 0xA0000000}));
    EXPECT_EQ(Emit("var t; t = 1"), (Words{0xC00F0001, 0x4125FFF9, static_cast<uint32_t>(Var("t")) | 0xA0000000}));
    EXPECT_EQ(Emit("(100005).x = 1"), (Words{0xC00F0001, 0x41250005, x | 0xE0000000}));
    // The last instance number that fits: 132767 - 100000 is 32767, or 0x7FFF. One more would turn
    // negative in a signed 16-bit field.
    EXPECT_EQ(Emit("(132767).x = 1"), (Words{0xC00F0001, 0x41257FFF, x | 0xE0000000}));
    // Targets that do not fit 16 bits go on the stack, never cut short.
    EXPECT_EQ(Emit("(132768).x = 1"), (Words{0xC00F0001, 0xC0020000, 132768, 0x41250000, x | 0x80000000}));
    // Below 100000 nothing is subtracted, and 40000 itself is too large for 16 signed bits.
    EXPECT_EQ(Emit("(40000).x = 1"), (Words{0xC00F0001, 0xC0020000, 40000, 0x41250000, x | 0x80000000}));
    EXPECT_EQ(Emit("y = (200000).x"),
              (Words{0xC0020000, 200000, 0xC0050000, x | 0x80000000, 0x4155FFFA, Self("y")}));
    // A target known just at run time is pushed after the value and converted to int32.
    EXPECT_EQ(Emit("(k).x = 1"), (Words{0xC00F0001, 0xC005FFFA, Self("k"), 0x03250000, 0x41250000, x | 0x80000000}));
}

TEST_F(CodeGen, CallsAndOperators) {
    // Arguments are pushed last to first, so b comes before a. The call word holds the argument
    // count and the next word the script's number plus 100000. As a statement the call has no use
    // for its result, so 0x9F050000 drops it from the stack.
    EXPECT_EQ(Emit("scr_first(a, b)"), (Words{0xC005FFFA, Self("b"), 0xC005FFFA, Self("a"), 0xDA020002,
                                               100000 + SCR_FIRST, 0x9F050000}));
    EXPECT_EQ(Emit("x = scr_second(2)"),
              (Words{0xC00F0002, 0x03520000, 0xDA020001, 100000 + SCR_SECOND, 0x4155FFFA, Self("x")}));
    EXPECT_EQ(Emit("x = a && b"), (Words{0xC005FFFA, Self("a"), 0x03450000, 0xC005FFFA, Self("b"), 0x03450000,
                                          0x0A440000, 0x4145FFFA, Self("x")}));
    // Bitwise operators work on int32, so both sides are converted, and the 2.5 is converted
    // straight after its push while it is on top of the stack.
    EXPECT_EQ(Emit("x = a | 2.5"), (Words{0xC005FFFA, Self("a"), 0x03250000, 0xC0000000, 0, 0x40040000, 0x03200000,
                                           0x0B220000, 0x4125FFFA, Self("x")}));
    // A comparison leaves a bool, which becomes an int32 before arithmetic. The sum of int32 and
    // double is a double, so the store is 0x4105.
    EXPECT_EQ(Emit("x = (a < 2) + 1.5"), (Words{0xC005FFFA, Self("a"), 0xC00F0002, 0x11520000, 0x03240000, 0xC0000000,
                                                 0, 0x3FF80000, 0x08200000, 0x4105FFFA, Self("x")}));
    // In a binary operation the high nibble is the left type and the low one the right: 0x0865
    // adds a variable to a string.
    EXPECT_EQ(Emit("x = 'a' + k"), (Words{0xC0060000, 0, 0xC005FFFA, Self("k"), 0x08650000, 0x4155FFFA, Self("x")}));
    EXPECT_EQ(Emit("x = -k"), (Words{0xC005FFFA, Self("k"), 0x0D050000, 0x4155FFFA, Self("x")}));
    EXPECT_EQ(Emit("x = ~k"), (Words{0xC005FFFA, Self("k"), 0x03250000, 0x0E020000, 0x4125FFFA, Self("x")}));
    EXPECT_EQ(Emit("x = !k"), (Words{0xC005FFFA, Self("k"), 0x03450000, 0x0E040000, 0x4145FFFA, Self("x")}));
    EXPECT_EQ(Emit("x = +k"), (Words{0xC005FFFA, Self("k"), 0x4155FFFA, Self("x")}));
    // Unlike a | 2.5 above, the left side of a compound assignment stays a variable; the right
    // side alone becomes an int32, giving 0x0B52 and a variable to store.
    EXPECT_EQ(Emit("k |= 2.5"), (Words{0xC005FFFA, Self("k"), 0xC0000000, 0, 0x40040000, 0x03200000, 0x0B520000,
                                        0x4155FFFA, Self("k")}));
    EXPECT_EQ(Emit("k += (a > 1)"), (Words{0xC005FFFA, Self("k"), 0xC005FFFA, Self("a"), 0xC00F0001, 0x16520000,
                                            0x03240000, 0x08520000, 0x4155FFFA, Self("k")}));
    // With two variables as operands, arithmetic and comparisons run on them unconverted (55),
    // bitwise operators on int32 (22) and logical ones on bool (44). That is how ^ and ^^ can
    // share the operation 0x0C. Inside an expression = compares, with the same word as ==.
    const struct {
        const char* op;
        uint32_t word;
    } operators[] = {
        {"==", 0x13550000}, {"=", 0x13550000}, {"<", 0x11550000}, {"<=", 0x12550000}, {"!=", 0x14550000},
        {">=", 0x15550000}, {">", 0x16550000}, {"-", 0x09550000}, {"*", 0x04550000}, {"/", 0x05550000},
        {"div", 0x06550000}, {"mod", 0x07550000}, {"<<", 0x0F220000}, {">>", 0x10220000}, {"^", 0x0C220000},
        {"&", 0x0A220000}, {"^^", 0x0C440000}, {"||", 0x0B440000},
    };
    for (const auto& o : operators) {
        std::vector<uint32_t> words = Emit(std::string("x = a ") + o.op + " b");
        ASSERT_GE(words.size(), 5u) << o.op;
        // The store takes the last two words, its instruction and the reference to x, so the
        // operator is the third from the end.
        EXPECT_EQ(words[words.size() - 3], o.word) << o.op;
    }
}

TEST_F(CodeGen, ExpressionCodesEndWithOneVariable) {
    // The comparison leaves a bool, so a conversion to variable is added; k + 1 below already
    // leaves a variable and needs none.
    EXPECT_EQ(Emit("k < 1", true), (Words{0xC005FFFA, Self("k"), 0xC00F0001, 0x11520000, 0x03540000}));
    EXPECT_EQ(Emit("k + 1", true), (Words{0xC005FFFA, Self("k"), 0xC00F0001, 0x08520000}));
}

TEST_F(CodeGen, ProgramsWithoutCodeHaveNone) {
    // Declarations, empty statements, labels outside a switch and a break or continue with nothing
    // to leave all compile without error and write no words.
    for (const char* text : {"", ";", "var a, b", "{}", "case 1: default:", "break continue"}) {
        CompiledText compiled = Compile(text);
        ASSERT_TRUE(compiled.ok) << text;
        EXPECT_EQ(compiled.code->vmCode, nullptr) << text;
    }
    EXPECT_EQ(Emit("exit"), (Words{0x9E020000}));
    EXPECT_EQ(Emit("return 1"), (Words{0xC00F0001, 0x03520000, 0x9D050000}));
}

TEST_F(CodeGen, TheTreeInterpreterGetsNoBytecode) {
    // The flag is global. If an ASSERT below ends the test early, the last line does not run, but
    // the fixture's SetUp turns the flag on again for the next test.
    Code_UseVM = false;  // -oldexec
    CompiledText compiled = Compile("x = 5");
    ASSERT_TRUE(compiled.ok);
    EXPECT_EQ(compiled.code->vmCode, nullptr);
    EXPECT_EQ(Show(compiled.Tree()), "{(= (slot x -6) 5)}");
    Code_UseVM = true;
}

TEST_F(CodeGen, Conditionals) {
    // Distances count words from the branch itself: the one at index 2 jumps 4, to index 6, just
    // past the end.
    EXPECT_EQ(Emit("if 3 y = 1"), (Words{0xC00F0003, 0x03420000, 0xB9000004, 0xC00F0001, 0x4125FFFA, Self("y")}));
    // The false branch at index 3 jumps 5 to the else part at 8, past the jump at 7 that takes the
    // first part over the else to 11.
    EXPECT_EQ(Emit("if a y = 1 else y = 2"),
              (Words{0xC005FFFA, Self("a"), 0x03450000, 0xB9000005, 0xC00F0001, 0x4125FFFA, Self("y"), 0xB7000004,
                     0xC00F0002, 0x4125FFFA, Self("y")}));
    // The default label at the end: when k is not 1 the code goes straight
    // to the removal of the switch value.
    EXPECT_EQ(Emit("switch (k) { case 1: a = 1; default: }"),
              (Words{0xC005FFFA, Self("k"), 0x82050000, 0xC00F0001, 0x13520000, 0xB8000003, 0xB7000005, 0xB7000004,
                     0xC00F0001, 0x4125FFFA, Self("a"), 0x9F050000}));
    // break leaves the switch through its end, which removes the value.
    EXPECT_EQ(Emit("switch 2 { case 2: break; case 'x': }"),
              (Words{0xC00F0002, 0x82020000, 0xC00F0002, 0x13220000, 0xB8000007, 0x82020000, 0xC0060000, 0,
                     0x13260000, 0xB8000003, 0xB7000002, 0xB7000001, 0x9F020000}));
}

// A repeat keeps its counter on the stack. It is tested for <= 0 once on entry, so a negative
// count skips the body; after each pass it is reduced by one, duplicated and tested as a bool.
// Every exit lands on the word that removes the counter.
TEST_F(CodeGen, Loops) {
    // Backward distances are negative: 0xFFFFF5 is -11, from the last word at index 11 back to the
    // condition at 0.
    EXPECT_EQ(Emit("while a < 3 a += 1"),
              (Words{0xC005FFFA, Self("a"), 0xC00F0003, 0x11520000, 0xB9000008, 0xC005FFFA, Self("a"), 0xC00F0001,
                     0x08520000, 0x4155FFFA, Self("a"), 0xB7FFFFF5}));
    // The body runs before the test, and the branch back is taken while the condition is false.
    EXPECT_EQ(Emit("do k += 1 until k > 2"),
              (Words{0xC005FFFA, Self("k"), 0xC00F0001, 0x08520000, 0x4155FFFA, Self("k"), 0xC005FFFA, Self("k"),
                     0xC00F0002, 0x16520000, 0xB9FFFFF6}));
    EXPECT_EQ(Emit("for (i = 0; i < 2; i += 1) {}"),
              (Words{0xC00F0000, 0x4125FFFA, Self("i"), 0xC005FFFA, Self("i"), 0xC00F0002, 0x11520000, 0xB9000008,
                     0xC005FFFA, Self("i"), 0xC00F0001, 0x08520000, 0x4155FFFA, Self("i"), 0xB7FFFFF5}));
    // continue in a repeat still counts down.
    EXPECT_EQ(Emit("repeat (n) { if (c) continue; s += 1 }"),
              (Words{0xC005FFFA, Self("n"), 0x03250000, 0x82020000, 0xC00F0000, 0x12220000, 0xB8000011,
                     0xC005FFFA, Self("c"), 0x03450000, 0xB9000002, 0xB7000007, 0xC005FFFA, Self("s"), 0xC00F0001,
                     0x08520000, 0x4155FFFA, Self("s"), 0xC00F0001, 0x09220000, 0x82020000, 0x03420000, 0xB8FFFFF1,
                     0x9F020000}));
    // continue inside a switch takes the switch value off the stack first,
    // so the counter beneath is what the loop finds.
    EXPECT_EQ(Emit("repeat 2 switch k { case 1: continue }"),
              (Words{0xC00F0002, 0x82020000, 0xC00F0000, 0x12220000, 0xB8000010, 0xC005FFFA, Self("k"), 0x82050000,
                     0xC00F0001, 0x13520000, 0xB8000002, 0xB7000003, 0x9F050000, 0xB7000002, 0x9F050000, 0xC00F0001,
                     0x09220000, 0x82020000, 0x03420000, 0xB8FFFFF2, 0x9F020000}));
    // A continue in a with inside a switch stays with the with: nothing to remove.
    std::vector<uint32_t> nested = Emit("switch k { case 1: with (all) continue }");
    // The one removal is the switch's own at its end; a second would mean that continue had
    // wrongly dropped the switch value.
    EXPECT_EQ(std::count(nested.begin(), nested.end(), 0x9F050000u), 1);
}

TEST_F(CodeGen, WithStatements) {
    // The opening word jumps to the closing one at index 5, which goes back 3 to the first word of
    // the body for the next instance.
    EXPECT_EQ(Emit("with (obj_player) x = 1"),
              (Words{0xC00F0000, 0xBB000004, 0xC00F0001, 0x4125FFFA, Self("x"), 0xBCFFFFFD}));
    // break jumps past the closing word to the leave word, and the normal end skips that word with
    // a jump of 2. Without a break neither is written.
    EXPECT_EQ(Emit("with (obj_player) break"),
              (Words{0xC00F0000, 0xBB000002, 0xB7000003, 0xBCFFFFFF, 0xB7000002, VM_LEAVE_ENV_WORD}));
    EXPECT_EQ(Emit("with (k) continue"), (Words{0xC005FFFA, Self("k"), 0x03250000, 0xBB000002, 0xB7000001,
                                                 0xBCFFFFFF}));
}

TEST_F(CodeGen, TheFormatHelpers) {
    // Operand sizes count bytes after the instruction, stack sizes bytes while running: a variable
    // is a 4-byte reference in code but takes 16 on the stack. An immediate has no operand, and an
    // unknown type such as 9 gives 0.
    EXPECT_EQ(VM_OperandSize(VM_TYPE_DOUBLE), 8);
    EXPECT_EQ(VM_OperandSize(VM_TYPE_VARIABLE), 4);
    EXPECT_EQ(VM_OperandSize(VM_TYPE_IMMEDIATE), 0);
    EXPECT_EQ(VM_OperandSize(9), 0);
    EXPECT_EQ(VM_StackItemSize(VM_TYPE_VARIABLE), 16);
    EXPECT_EQ(VM_StackItemSize(VM_TYPE_LONG), 8);
    EXPECT_EQ(VM_StackItemSize(VM_TYPE_IMMEDIATE), 0);
    EXPECT_EQ(VM_WordImmediate(0xC00FFFFF), -1);
    EXPECT_EQ(VM_WordBranchOffset(0xB7FFFFF5), -11);
    EXPECT_EQ(VM_WordBranchOffset(0xB9000008), 8);
}

}  // namespace
