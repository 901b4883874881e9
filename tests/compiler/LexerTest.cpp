// Tokens, symbols and the first compile error with its line, column and
// excerpt.
#include <gtest/gtest.h>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "tests/compiler/CompilerSupport.h"

namespace {

// A copy of a token that owns its text, so it stays valid after the token list is freed.
struct Lexed {
    int32_t kind;
    std::string text;  // "" for tokens without a text
    int32_t position;
};

// Runs the lexer alone on a code object without a compile, so names come back as written, before
// anything looks up what they stand for.
std::vector<Lexed> Tokens(const std::string& text) {
    std::unique_ptr<CCode> code(CCode_FromText(nullptr, false));
    code->text = text.c_str();
    TokenList tokens{};
    EXPECT_TRUE(Code_Tokenize(code.get(), &tokens)) << text;
    std::vector<Lexed> out;
    for (int32_t i = 0; i < tokens.count; i++) {
        const Token& token = tokens.tokens[i];
        // Tokens such as operators have a null text, and building a std::string from a null
        // pointer is undefined, so null becomes "".
        out.push_back({token.kind, token.text ? token.text : "", token.position});
    }
    // The texts were copied into out above, so the list can go now; freeing it any earlier would
    // leave the loop reading released memory.
    Code_FreeTokens(&tokens);
    return out;
}

// The kinds, with the texts of names, numbers and strings, as "kind:text"
// joined by blanks; the end token last.
std::string Summary(const std::string& text) {
    std::string out;
    for (const Lexed& token : Tokens(text)) {
        if (!out.empty()) out += " ";
        out += std::to_string(token.kind);
        // The range test relies on names, numbers and strings having neighbouring kinds (0, 1 and
        // 2 in the expected texts). "a:=b" becomes "0:a 101 0:b -2".
        if (token.kind >= TOKEN_IDENTIFIER && token.kind <= TOKEN_STRING) out += ":" + token.text;
    }
    return out;
}

using Lexer = CompilerFixture;

TEST_F(Lexer, SplitsTextsIntoTokens) {
    // The kinds are spelled as numbers, so renumbering a token breaks these cases. Different
    // spellings share a kind: := and = are 101, <> and != are 207, % and mod are 215, begin and {
    // are 11. Keywords match in lower case and as whole words, so Begin and globalvars are names.
    // A number takes one point, which splits 1.2.3 into 1.2 and .3. Bytes above ASCII are dropped
    // outside strings and kept inside them. An unclosed string runs into the two blanks appended
    // to the text.
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"a:=b", "0:a 101 0:b -2"},
        {"a<>b", "0:a 207 0:b -2"},
        {"5.x", "1:5. 0:x -2"},
        {".5", "1:.5 -2"},
        {"x.5", "0:x 1:.5 -2"},
        {"x . y", "0:x 112 0:y -2"},
        {"1.2.3", "1:1.2 1:.3 -2"},
        {"Begin IF Var", "0:Begin 0:IF 0:Var -2"},
        {"globalvar globalvars", "30 0:globalvars -2"},
        {"begin end { } var if else while do for then with until repeat exit return break continue",
         "11 12 11 12 29 13 15 16 17 18 14 24 19 20 21 25 22 23 -2"},
        {"switch case default and or not div mod xor", "26 27 28 201 202 203 214 215 216 -2"},
        {"/*/ x", "0:x -2"},
        {"a /* b */ c // d\ne", "0:a 0:c 0:e -2"},
        {"a /* never closed", "0:a -2"},
        {"a\xC3\xA9\x80\xFF" "b", "0:a 0:b -2"},
        {"'\xC3\xA9' \"it's\"", "2:\xC3\xA9 2:it's -2"},
        {"$1F $ $ffz", "1:$1F 1:$ 1:$ff 0:z -2"},
        {"_a1 a_b", "0:_a1 0:a_b -2"},
        {"+= -= *= /= |= &= ^= && || ^^ << >> <= >= == != ^ | & ~ %",
         "102 103 104 105 114 115 116 201 202 216 221 222 205 208 206 207 219 217 218 220 215 -2"},
        {"( ) ; , [ ] : ! < > = + - * /", "106 107 108 109 110 111 113 203 204 209 101 210 211 212 213 -2"},
        {"'no end", "2:no end   -2"},
    };
    for (const auto& c : cases) EXPECT_EQ(Summary(c.text), c.tokens) << c.text;
    // The identifier buffer's size limits nothing: a long name stays whole.
    std::string name(2000, 'n');
    EXPECT_EQ(Summary(name), "0:" + name + " -2");
}

TEST_F(Lexer, PositionsAndTheEndToken) {
    std::vector<Lexed> empty = Tokens("");
    // The size is asserted first because the next lines index the vector.
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].kind, TOKEN_END);
    EXPECT_EQ(empty[0].position, 3) << "after the appended blanks";

    // Positions are offsets counted from 0, unlike the columns in error messages. The end token
    // lies three past the length of the text: this one has 12 characters, which gives 15, and the
    // empty one above gives 3.
    std::vector<Lexed> tokens = Tokens("ab = \"cd\";  ");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].position, 0);
    EXPECT_EQ(tokens[1].position, 3);
    EXPECT_EQ(tokens[2].position, 6) << "a string starts after its quote";
    EXPECT_EQ(tokens[3].position, 9);
    EXPECT_EQ(tokens[4].position, 15) << "the end lies after the trailing blanks";
}

TEST_F(Lexer, TheFirstErrorIsKeptWithLineColumnAndExcerpt) {
    // The column starts again at 1 on each line, and \r\n counts as one line break. Leading blanks
    // stay in the excerpt and count: in "  x = `" the last character is column 7. An expression
    // has no line number and is quoted whole.
    const struct {
        const char* text;
        bool expression;
        const char* error;
    } cases[] = {
        {"a = 1;\r\nb = ?;", false, "Error in code at line 2:\n   b = ?;\n\nat position 5: Unexpected symbol."},
        {"a = 1 # 2", false, "Error in code at line 1:\n   a = 1 # 2\n\nat position 7: Unexpected symbol."},
        {"\n\n  x = `", false, "Error in code at line 3:\n     x = `\n\nat position 7: Unexpected symbol."},
        {"1 + \\", true, "Error in expression: 1 + \\\n position 5: Unexpected symbol."},
    };
    for (const auto& c : cases) {
        CompiledText compiled = Compile(c.text, c.expression);
        EXPECT_FALSE(compiled.ok) << c.text;
        EXPECT_EQ(compiled.error, c.error) << c.text;
    }

    // A very long line or expression is shown around the position, marked
    // where it is cut; the reason is always whole.
    std::string before, after;
    // Each loop adds 100 pieces of four characters, so before and after are 400 characters each.
    for (int k = 0; k < 100; k++) before += "1 + ";
    for (int k = 0; k < 100; k++) after += " + 1";
    std::string line = "a = " + before + "?" + after;  // the ? at offset 404
    // The excerpt reaches 100 characters back from the position and 100 forward, counting the one
    // at the position. For offset 404 that is substr(304, 200), with dots on both sides. At offset
    // 0 just the end is cut, and with the ? as the last character just the start. The reported
    // column still counts from the start of the full line, not of the excerpt.
    const struct {
        std::string text;
        bool expression;
        std::string error;
    } long_cases[] = {
        {line, false,
         "Error in code at line 1:\n   ..." + line.substr(304, 200) + "...\n\nat position 405: Unexpected symbol."},
        {"b = 1;\n" + line + "\nc = 2;", false,
         "Error in code at line 2:\n   ..." + line.substr(304, 200) + "...\n\nat position 405: Unexpected symbol."},
        {"? " + after + after, false,
         "Error in code at line 1:\n   " + ("? " + after + after).substr(0, 100) + "...\n\nat position 1: Unexpected symbol."},
        {before + "?", true, "Error in expression: ..." + (before + "?").substr(300, 101) + "\n position 401: Unexpected symbol."},
    };
    for (const auto& c : long_cases) {
        CompiledText compiled = Compile(c.text, c.expression);
        EXPECT_FALSE(compiled.ok) << c.text;
        EXPECT_EQ(compiled.error, c.error) << c.text;
    }

    // A second error leaves the first message as it was.
    std::unique_ptr<CCode> code(CCode_FromText("a = 1;\r\nb = ?;", false));
    // A message is kept until it is cleared, so one left from an earlier compile would hide the
    // one expected here.
    Code_ClearError();
    EXPECT_FALSE(code->Compile("first"));
    EXPECT_TRUE(Code_ErrorFlag);
    // The error is already set, so this call must change neither the reason nor the position.
    Error_Compile(code.get(), 0, "Something later.");
    EXPECT_STREQ(Code_ErrorText, "Error in code at line 2:\n   b = ?;\n\nat position 5: Unexpected symbol.");
    // Positions outside the text are clamped to it.
    Code_ClearError();
    // The text ends with its second line, which has six characters, so 9999 is pulled back to
    // column 7, just after the last one.
    Error_Compile(code.get(), 9999, "Late.");
    EXPECT_STREQ(Code_ErrorText, "Error in code at line 2:\n   b = ?;\n\nat position 7: Late.");
}

using Symbols = CompilerFixture;

TEST_F(Symbols, UnknownFunctionsAreReportedAtTheirName) {
    // The blank before the bracket must not matter: both spellings are taken as a call and
    // reported at the f of foo, column 8 after the seven characters of "x = 1; ".
    for (const char* text : {"foo(1)", "foo (1)"}) {
        CompiledText compiled = Compile(std::string("x = 1; ") + text);
        EXPECT_EQ(compiled.error, std::string("Error in code at line 1:\n   x = 1; ") + text +
                                      "\n\nat position 8: Unknown function or script: foo");
    }
}

TEST_F(Symbols, NamesBecomeFunctionsConstantsAndVariables) {
    // Parse does not fold, so each number stays visible in the tree. Hex digits work in either
    // case, and leading zeros do not mean octal: 007 is 7.
    EXPECT_EQ(Show(Parse("x = $ff + $FF + 1.25 + 007 + 0.5").Tree()), "{(= x (+ (+ (+ (+ 255 255) 1.25) 7) 0.5))}");
    // Script, object and colour names turn into plain numbers while parsing: SCR_SECOND and
    // OBJ_WALL are both 1, and c_red is 255.
    EXPECT_EQ(Show(Parse("x = scr_second + obj_wall + c_red").Tree()), "{(= x (+ (+ 1 1) 255))}");
    EXPECT_EQ(Show(Parse("scr_first(1) x = instance_number(obj_player)").Tree()),
              "{(scr_first 1) (= x (instance_number 0))}");
    // A new name is a user variable from its first mention, even in a text
    // that fails.
    EXPECT_LT(Code_FindVariable("brand_new_name"), 0);
    // The compile fails at the bracket, after the name has been read, so the name is registered
    // all the same and has a user id below.
    EXPECT_FALSE(Compile("brand_new_name = )").ok);
    EXPECT_GE(Code_FindVariable("brand_new_name"), VARIABLE_ID_USER_BASE);
    EXPECT_EQ(Var("x"), BuiltinVariable_Find("x"));
}

TEST_F(Symbols, ArgumentCountsOfFunctionIds) {
    int32_t instance_create = BuiltinFunction_Find("instance_create");
    // A failed lookup gives a negative id, which would make the count check below meaningless.
    ASSERT_GE(instance_create, 0);
    EXPECT_EQ(BuiltinFunction_ArgCount(instance_create), 3);
    EXPECT_EQ(BuiltinFunction_ArgCount(BuiltinFunction_Find("choose")), BUILTIN_ANY_ARGUMENTS);
    // The count is the first id past the table, so it stands for an unknown function and gives
    // -100. A script gives -1, as its number of arguments is not fixed.
    EXPECT_EQ(BuiltinFunction_ArgCount(BuiltinFunction_Count()), -100);
    EXPECT_EQ(BuiltinFunction_ArgCount(FUNCTION_ID_SCRIPT_BASE + SCR_SECOND), -1);
    EXPECT_EQ(BuiltinFunction_ArgCount(FUNCTION_ID_EXTENSION_BASE), -100);
}

TEST_F(Symbols, GlobalDeclarations) {
    const int32_t id = VARIABLE_ID_USER_BASE + 5000;
    EXPECT_FALSE(Variable_IsGlobal(id));
    EXPECT_FALSE(Variable_IsGlobal(Var("x")));
    // Emptying the flags first makes the declaration below grow the array from nothing.
    ByteArray_SetLength(&Variable_DeclaredGlobals, 0);
    Variable_DeclareGlobal(id);
    EXPECT_TRUE(Variable_IsGlobal(id));
    // Index 5000 needs at least 5001 flags, and the length grows in whole thousands, so it must be
    // 6000 or more.
    EXPECT_GE(Variable_DeclaredGlobals.length, 5001);
    EXPECT_EQ(Variable_DeclaredGlobals.length % 1000, 0);
    EXPECT_NE(Variable_GlobalList->Find(id), nullptr);
    // This neighbour lies inside the grown array and must still be clear; the next id lies far
    // outside it and must give false without a read past the end.
    EXPECT_FALSE(Variable_IsGlobal(id + 1));
    EXPECT_FALSE(Variable_IsGlobal(id + 100000)) << "beyond the flags";
    Variable_DeclareGlobal(Var("x"));
    EXPECT_FALSE(Variable_IsGlobal(Var("x"))) << "built-in variables are never declared";

    // globalvar declares while it compiles, and writes no code.
    CompiledText compiled = Compile("globalvar score_total, lives_left");
    ASSERT_TRUE(compiled.ok) << compiled.error;
    EXPECT_TRUE(Variable_IsGlobal(Var("score_total")));
    EXPECT_TRUE(Variable_IsGlobal(Var("lives_left")));
    // The declaration takes effect during the compile itself, so the names are global although the
    // code has not run and has no words.
    EXPECT_TRUE(compiled.Words().empty());
}

}  // namespace
