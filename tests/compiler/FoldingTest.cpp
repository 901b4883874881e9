// Constant folding: constant operations, constant case labels, local
// variables, slots of constant targets, and the errors found while folding.
#include <gtest/gtest.h>

#include "Files/Code/Code_Main.h"
#include "tests/compiler/CompilerSupport.h"

namespace {

using Folding = CompilerFixture;

TEST_F(Folding, FoldsConstantsAndMarksSlotsAndLocals) {
    Code_UseVM = false;  // trees only
    // The number after the name in a slot tells whose variable it is: -6 for a plain name, -7 for
    // one declared with var, -2 for other, -5 for global, 1 for obj_wall. A var declaration counts
    // from where it stands, so "i = 0; var i" still gives -6, and it outlives its block, as k
    // shows. A fractional target goes to the nearest whole number, halves to the even one: 2.5
    // gives 2, 3.5 gives 4.
    const struct {
        const char* text;
        const char* tree;
    } cases[] = {
        {"x = 2 * (3 + 4)", "{(= (slot x -6) 14)}"},
        {"x = -(1)", "{(= (slot x -6) -1)}"},
        {"x = \"a\" + \"b\"", "{(= (slot x -6) \"ab\")}"},
        {"x = 3 * \"ab\" + 0 * \"xy\"", "{(= (slot x -6) \"ababab\")}"},
        {"x = y / 0", "{(= (slot x -6) (/ (slot y -6) 0))}"},
        {"x = 1 + 2 + y", "{(= (slot x -6) (+ 3 (slot y -6)))}"},
        {"x = y + 1 + 2", "{(= (slot x -6) (+ (+ (slot y -6) 1) 2))}"},
        {"var i; i = 0", "{(var i) (= (slot i -7) 0)}"},
        {"i = 0; var i", "{(= (slot i -6) 0) (var i)}"},
        {"if a { var k } k = 1", "{(if (slot a -6) {(var k)}) (= (slot k -7) 1)}"},
        {"var n; n[2] = 1", "{(var n) (= (var n -7 2) 1)}"},
        {"other.x = 1", "{(= (slot x -2) 1)}"},
        {"global.g = obj_wall.x", "{(= (slot g -5) (slot x 1))}"},
        {"a[2] = 1", "{(= (var a -6 2) 1)}"},
        {"(100005).x = 1; (2.5).y = 1; (3.5).z = 1", "{(= (slot x 100005) 1) (= (slot y 2) 1) (= (slot z 4) 1)}"},
        {"switch k { case 1 + 1: case k: }", "{(switch (slot k -6) (case= 2 2) (case (slot k -6)))}"},
        {"x = !0.4 + ~0 + (5 > 3)", "{(= (slot x -6) 1)}"},
    };
    // Folding follows the left-leaning tree and needs constant operands: 1 + 2 + y is (1 + 2) + y
    // and becomes 3 + y, while y + 1 + 2 has no constant pair and stays. For the same reason y / 0
    // compiles here.
    for (const auto& c : cases) {
        CompiledText compiled = Compile(c.text);
        ASSERT_TRUE(compiled.ok) << c.text << "\n" << compiled.error;
        EXPECT_EQ(Show(compiled.Tree()), c.tree) << c.text;
    }
}

TEST_F(Folding, ConstantExpressionCodesKeepOnlyTheirValue) {
    // A text that folds down to one value keeps it in constant and has no VM code; k + 1 below
    // depends on a variable, so it stays an expression with code.
    CompiledText five = Compile("2 + 3", true);
    ASSERT_TRUE(five.ok) << five.error;
    EXPECT_EQ(five.code->kind, CODE_CONSTANT);
    EXPECT_EQ(five.code->constant.real, 5);
    EXPECT_EQ(five.code->vmCode, nullptr);

    CompiledText text = Compile("'a' + 'b'", true);
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(text.code->kind, CODE_CONSTANT);
    EXPECT_STREQ(text.code->constant.text, "ab");

    CompiledText variable = Compile("k + 1", true);
    ASSERT_TRUE(variable.ok);
    EXPECT_EQ(variable.code->kind, CODE_EXPRESSION);
    EXPECT_NE(variable.code->vmCode, nullptr);
}

TEST_F(Folding, ErrorsBetweenConstantsAreCompileErrors) {
    // Positions are columns counted from 1. A failing binary operation is reported at its right
    // operand, so the 0 of "x = 3 div 0" gives 11, and a string's position is the character after
    // its quote.
    const struct {
        const char* text;
        int position;
        const char* message;
    } cases[] = {
        {"x = 3 div 0", 11, "Division by 0."},
        {"x = 1 / 0", 9, "Division by 0."},
        {"x = 1 mod 0", 11, "Modulo by 0."},
        {"x = \"a\" - 1", 11, "Wrong type of arguments to -."},
        {"x = \"a\" == 1", 12, "Cannot compare arguments."},
        {"x = -\"a\"", 7, "Wrong type of arguments to unary operator."},
        {"\"abc\".x = 1", 2, "Left hand side must be a real value."},
        {"y = 1 + ('a'.z)", 11, "Left hand side must be a real value."},
        {"x = \"xy\" * 2", 12, "Wrong type of arguments to *."},
    };
    for (const auto& c : cases) {
        CompiledText compiled = Compile(c.text);
        EXPECT_FALSE(compiled.ok) << c.text;
        EXPECT_EQ(compiled.error, std::string("Error in code at line 1:\n   ") + c.text + "\n\nat position " +
                                      std::to_string(c.position) + ": " + c.message)
            << c.text;
    }
}

}  // namespace
