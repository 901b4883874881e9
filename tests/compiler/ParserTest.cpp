// The parse trees of the statement and expression grammar, and every
// parser message.
#include <gtest/gtest.h>

#include "tests/compiler/CompilerSupport.h"

namespace {

using Parser = CompilerFixture;

// A source text and the tree expected for it, in the notation of Show.
struct TreeCase {
    const char* text;
    const char* tree;
};

TEST_F(Parser, ExpressionsBindByPrecedence) {
    // There are few levels and each groups from the left. The loosest holds and, or and xor
    // together, so a || b && c is (a || b) && c. Then come the comparisons, among them = and :=,
    // then the bit operators, which bind tighter than < does, and + and - bind tighter than
    // shifts. *, /, div and mod share a level. Unary operators bind tighter still, but a dot goes
    // first: -a.b negates a.b. Empty brackets are dropped, and a comma may follow the last
    // argument.
    const TreeCase cases[] = {
        {"x = 1 + 2 * 3", "{(= x (+ 1 (* 2 3)))}"},
        {"x = a || b && c", "{(= x (&& (|| a b) c))}"},
        {"x = 1 < 2 < 3", "{(= x (< (< 1 2) 3))}"},
        {"x = a | b & c ^ d", "{(= x (^ (& (| a b) c) d))}"},
        {"x = a xor b and not c or d", "{(= x (|| (&& (^^ a b) (! c)) d))}"},
        {"x = 1 << 2 + 3 >> 4", "{(= x (>> (<< 1 (+ 2 3)) 4))}"},
        {"x = a - b - c", "{(= x (- (- a b) c))}"},
        {"x = a mod b div c % d / e", "{(= x (/ (mod (div (mod a b) c) d) e))}"},
        {"x = a = b == c := d <> e != f <= g >= h", "{(= x (>= (<= (!= (!= (= (== (= a b) c) d) e) f) g) h))}"},
        {"x = a < b | c", "{(= x (< a (| b c)))}"},
        {"x = (1 + 2) * 3", "{(= x (* (+ 1 2) 3))}"},
        {"x = -a.b + ~c * !d", "{(= x (+ (- (var b a)) (* (~ c) (! d))))}"},
        {"x = - - +1", "{(= x (- (- (+ 1))))}"},
        {"x = a.b.c", "{(= x (var c (var b a)))}"},
        {"x = (a + 1).b", "{(= x (var b (+ a 1)))}"},
        {"x = scr_first().b", "{(= x (var b (scr_first)))}"},
        {"x = a[1] + a[i, j + 1] + a[]", "{(= x (+ (+ (var a -6 1) (var a -6 i (+ j 1))) a))}"},
        {"x = other.a[2]", "{(= x (var a -2 2))}"},
        {"x = \"it's\" + 'say \"hi\"'", "{(= x (+ \"it's\" \"say \"hi\"\"))}"},
        {"x = scr_first(1, 'two', scr_second(3),)", "{(= x (scr_first 1 \"two\" (scr_second 3)))}"},
    };
    for (const TreeCase& c : cases) {
        CompiledText parsed = Parse(c.text);
        // Stops at the first text that fails to parse, as there would be no proper tree to show.
        ASSERT_TRUE(parsed.ok) << c.text << "\n" << parsed.error;
        EXPECT_EQ(Show(parsed.Tree()), c.tree) << c.text;
    }
}

TEST_F(Parser, EveryStatementKindParses) {
    // Semicolons are optional and extra ones after a statement vanish, but a lone one leaves a (;)
    // node. A block that makes up the whole text becomes the program itself, so "{ a = 1 }" and "a
    // = 1" give the same tree. The body of a switch is a flat list in which labels stand between
    // statements, and the parser accepts labels outside a switch too. A var list ends at the next
    // keyword, even after a comma.
    const TreeCase cases[] = {
        {"", "(empty-program)"},
        {"a = 1 b = 2", "{(= a 1) (= b 2)}"},
        {"a = 1;;;", "{(= a 1)}"},
        {";", "{(;)}"},
        {"a = 1 { b = 2 }", "{(= a 1) {(= b 2)}}"},
        {"{ a = 1 }", "{(= a 1)}"},
        {"begin end", "{}"},
        {"a += 1 a -= 2 a *= 3 a /= 4 a |= 5 a &= 6 a ^= 7 a := 8",
         "{(+= a 1) (-= a 2) (*= a 3) (/= a 4) (|= a 5) (&= a 6) (^= a 7) (= a 8)}"},
        {"(a) = 3", "{(= a 3)}"},
        {"a[] = 0", "{(= a 0)}"},
        {"a.b[1, 2] = 0", "{(= (var b a 1 2) 0)}"},
        {"if a then b = 1 else b = 2", "{(if a (= b 1) (= b 2))}"},
        {"if (a) b = 1 else b = 2", "{(if a (= b 1) (= b 2))}"},
        {"if a {b = 1}", "{(if a {(= b 1)})}"},
        {"while a < 3 do a += 1", "{(while (< a 3) (+= a 1))}"},
        {"while (a) {}", "{(while a {})}"},
        {"do a += 1 until a > 3", "{(do (+= a 1) (> a 3))}"},
        {"for (i = 0; i < 3; i += 1) s += i", "{(for (= i 0) (< i 3) (+= i 1) (+= s i))}"},
        {"for (i = 0 i < 3 i += 1;) {}", "{(for (= i 0) (< i 3) (+= i 1) {})}"},
        {"repeat 3 a += 1", "{(repeat 3 (+= a 1))}"},
        {"with obj_player do x = 1", "{(with 0 (= x 1))}"},
        {"with (other) {exit}", "{(with -2 {(exit)})}"},
        {"while 1 { break continue }", "{(while 1 {(break) (continue)})}"},
        {"return a + 1", "{(return (+ a 1))}"},
        {"switch (x) begin case 1: y = 2; break; default: y = 3 end",
         "{(switch x (case 1) (= y 2) (break) (default) (= y 3))}"},
        {"switch x { case 'a': case 1 + 1: }", "{(switch x (case \"a\") (case (+ 1 1)))}"},
        {"var a b, c", "{(var a b c)}"},
        {"var", "{(var)}"},
        {"var a, globalvar g", "{(var a) (globalvar g)}"},
        {"scr_first() scr_second(1, 2)", "{(scr_first) (scr_second 1 2)}"},
        {"case 3: default:", "{(case 3) (default)}"},
    };
    for (const TreeCase& c : cases) {
        CompiledText parsed = Parse(c.text);
        ASSERT_TRUE(parsed.ok) << c.text << "\n" << parsed.error;
        EXPECT_EQ(Show(parsed.Tree()), c.tree) << c.text;
    }
}

TEST_F(Parser, TreesCopyDeeply) {
    // The text mixes a string, a call with arguments, an indexed variable and an else branch, so
    // the copy has to follow values as well as several levels of children.
    CompiledText parsed = Parse("if a { s = 'text' + scr_first(1, b[2]) } else exit");
    ASSERT_TRUE(parsed.ok);
    ParseNode copy{};
    ParseNode_Copy(&copy, parsed.Tree());
    EXPECT_EQ(Show(&copy), Show(parsed.Tree()));
    ParseNode_Init(parsed.code->parseTree, 0);  // the copy owns its own values and children
    // The expected tree is written out because the source has just been reset and can no longer be
    // compared with.
    EXPECT_EQ(Show(&copy), "{(if a {(= s (+ \"text\" (scr_first 1 (var b -6 2))))} (exit))}");
    // Copying a node onto itself must not release the children it is about to read; the free that
    // follows would then run over released memory.
    ParseNode_Copy(&copy, &copy);
    ParseTree_Free(&copy, false);
}

TEST_F(Parser, ExpressionCodes) {
    // An empty expression is the number 0, whereas an empty program has a node of its own,
    // (empty-program).
    EXPECT_EQ(Show(Parse("", true).Tree()), "0");
    CompiledText leftover = Parse("1 2", true);
    EXPECT_TRUE(leftover.ok) << "symbols after the expression are not looked at";
    EXPECT_EQ(Show(leftover.Tree()), "1");
    // In an expression code = is the comparison, and the tree has no braces around it because
    // there is no statement list.
    EXPECT_EQ(Show(Parse("a = b", true).Tree()), "(= a b)");
}

TEST_F(Parser, EveryMessageAtItsSymbol) {
    // The position is the symbol at which the parser gives up, often the one after the mistake:
    // "obj_player = 1" is reported at the =, column 12, once the name proves to be no variable. A
    // wrong number of arguments is reported at the closing bracket. When the text runs out, the
    // column is one past its end: "{ a = 1" has seven characters and gives 8. A text that starts
    // with a block has to end with it, so even a semicolon after the } is an error.
    const struct {
        const char* text;
        int position;  // column on the first line
        const char* message;
    } cases[] = {
        {"a = 1; if a", 12, "Unexpected end of code reached."},
        {"{ a = 1 } b = 2", 11, "Program ends before end of the code."},
        {"{ a = 1 };", 10, "Program ends before end of the code."},
        {"{ a = 1", 8, "Symbol  } expected."},
        {"switch (x) { case 1: a = 1", 27, "Symbol  } expected."},
        {"switch (x) a = 1", 12, "Symbol {  expected."},
        {"switch (x) { case 1 a = 1 }", 21, "Symbol : expected."},
        {"switch (x) { default a = 1 }", 22, "Symbol : expected."},
        {"do a += 1 b = 2", 11, "Keyword until expected."},
        {"for i = 0", 5, "Symbol ( expected."},
        {"for (i = 0; i < 1; i += 1 a = 1", 27, "Symbol ) expected."},
        {"x = (1 + 2", 11, "Symbol ) expected."},
        {"scr_first(1 2)", 13, "Symbol , or ) expected."},
        {"scr_first(1,", 13, "Symbol ) expected."},
        {"x = a[1 2]", 9, "Symbol , or ] expected."},
        {"x = a[1,", 9, "Symbol ] expected."},
        {"a[1, 2, 3] = 0", 12, "Only 1- and 2-dimensional arrays are supported."},
        {"obj_player = 1", 12, "Variable name expected."},
        {"c_red = 1", 7, "Variable name expected."},
        {"x = a. 5", 8, "Variable name expected."},
        {"a b", 3, "Assignment operator expected."},
        {"a == 1", 3, "Assignment operator expected."},
        {"var a, x", 8, "Cannot redeclare a builtin variable."},
        {"globalvar speed", 11, "Cannot redeclare a builtin variable."},
        {"x = )", 5, "Unexpected symbol in expression."},
        {"x = 1 + ;", 9, "Unexpected symbol in expression."},
        {"instance_create(1, 2)", 21, "Wrong number of arguments to function or script."},
        {"x = instance_destroy(1)", 23, "Wrong number of arguments to function or script."},
        {"scr_first(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)", 52,
         "Wrong number of arguments to function or script."},
        {"x = choose(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)", 53,
         "Wrong number of arguments to function or script."},
    };
    for (const auto& c : cases) {
        CompiledText parsed = Parse(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        // Each text is a single line, so the line number and the excerpt are fixed and just the
        // column and the reason vary.
        EXPECT_EQ(parsed.error, std::string("Error in code at line 1:\n   ") + c.text + "\n\nat position " +
                                    std::to_string(c.position) + ": " + c.message)
            << c.text;
    }
    // Sixteen arguments are the most a script takes.
    EXPECT_TRUE(Parse("scr_first(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16)").ok);
    // choose takes any number of arguments, yet the limit of sixteen holds for it as well; the
    // seventeenth fails in the table above.
    EXPECT_TRUE(Parse("x = choose(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16)").ok);
    // An expression code reports with its whole text.
    EXPECT_EQ(Parse("1 + (2", true).error, "Error in expression: 1 + (2\n position 7: Symbol ) expected.");
}

}  // namespace
