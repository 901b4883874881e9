// Whatever the text, a compile gives code or an error and never crashes:
// random bytes, random token soups, deep nesting and very long texts.
#include <gtest/gtest.h>

#include <random>

#include "tests/compiler/CompilerSupport.h"

namespace {

using Fuzz = CompilerFixture;

// A compile either succeeds without an error or fails with one.
void ExpectCodeOrError(const CompiledText& compiled) {
    // Both directions matter: a message left behind by a successful compile is as wrong as a
    // failure that says nothing.
    if (compiled.ok) {
        EXPECT_TRUE(compiled.error.empty()) << compiled.text;
    } else {
        EXPECT_FALSE(compiled.error.empty()) << compiled.text;
    }
}

TEST_F(Fuzz, RandomBytes) {
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    std::mt19937 random(55);
    for (int round = 0; round < 3000; round++) {
        std::string text(random() % 200, ' ');
        // Values run from 1 to 255; a 0 byte would end the text early wherever it is read as a C
        // string.
        for (char& c : text) c = static_cast<char>(1 + random() % 255);
        ExpectCodeOrError(Compile(text, round % 3 == 0));
    }
}

TEST_F(Fuzz, RandomTokenSoups) {
    // Real words of the language get past the lexer far more often than random bytes do, so these
    // rounds exercise the parser and the later passes.
    const char* vocabulary[] = {
        "x", "a", "b", "k", "i", "1", "2.5", "0", "'s'", "\"t\"", "$ff", "(", ")", "[", "]", "{", "}", ";", ",",
        ".", ":", "=", "+=", "-=", "*=", "/=", "|=", "&=", "^=", "+", "-", "*", "/", "div", "mod", "&&", "||", "^^",
        "!", "~", "<", ">", "<=", "==", "!=", "|", "&", "^", "<<", ">>", "if", "else", "while", "do", "until", "for",
        "repeat", "with", "switch", "case", "default", "break", "continue", "exit", "return", "var", "globalvar",
        "scr_first", "scr_second", "choose", "instance_create", "obj_player", "other", "global", "begin", "end",
    };
    const size_t words = sizeof vocabulary / sizeof vocabulary[0];
    std::mt19937 random(5555);
    int compiled_ok = 0;
    for (int round = 0; round < 5000; round++) {
        std::string text;
        size_t count = 1 + random() % 40;
        // The blank after each word keeps neighbours apart; without it "if" and "x" would join
        // into the name ifx.
        for (size_t i = 0; i < count; i++) text += std::string(vocabulary[random() % words]) + " ";
        CompiledText compiled = Compile(text, round % 4 == 0);
        ExpectCodeOrError(compiled);
        compiled_ok += compiled.ok;
    }
    // Without this check the test would still pass if every soup were rejected, and the successful
    // path would go untested.
    EXPECT_GT(compiled_ok, 0) << "some soups are programs";
}

std::string Repeated(const std::string& piece, int count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (int i = 0; i < count; i++) out += piece;
    return out;
}

TEST_F(Fuzz, DeepNestingIsAnErrorNotAStackOverflow) {
    const std::string too_deep = "Code is nested too deeply.";
    // Several texts never close what they open, yet the depth message is expected, so the depth
    // must be noticed before the end of the text is. Chains such as a.a.a and a + a + a look flat
    // but nest to the left in the tree, one level for each link.
    const struct {
        std::string text;
        bool expression;
    } cases[] = {
        {"x = " + Repeated("(", 100000) + "1" + Repeated(")", 100000), false},
        {Repeated("(", 100000), true},
        {Repeated("{", 100000), false},
        {Repeated("if a ", 100000) + "b = 1", false},
        {"x = " + Repeated("-", 100000) + "1", false},
        {"x = a" + Repeated(".a", 50000), false},
        {"x = a" + Repeated(" + a", 50000), false},
        {"x = " + Repeated("scr_first(", 50000), false},
        {"x = " + Repeated("a[", 50000), false},
    };
    for (const auto& c : cases) {
        CompiledText compiled = Compile(c.text, c.expression);
        EXPECT_FALSE(compiled.ok);
        // The message also carries an excerpt of the text, so the reason is searched for instead
        // of comparing the whole; the failure output shows just the first 40 characters.
        EXPECT_NE(compiled.error.find(too_deep), std::string::npos) << c.text.substr(0, 40) << "\n" << compiled.error;
    }
    // Deep code within the limits compiles.
    EXPECT_TRUE(Compile("x = " + Repeated("(", 190) + "a" + Repeated(")", 190)).ok);
    // Operator chains have a far higher limit than brackets or nested statements: 3900 links pass
    // here, against 190 levels in the lines around it.
    EXPECT_TRUE(Compile("x = a" + Repeated(" + a", 3900)).ok);
    EXPECT_TRUE(Compile(Repeated("if a ", 190) + "b = 1").ok);
}

TEST_F(Fuzz, LongTextsCompile) {
    // 100,000 tokens and more of flat code.
    CompiledText statements = Compile(Repeated("a = b + 1; ", 20000));
    ASSERT_TRUE(statements.ok) << statements.error;
    // Each assignment takes exactly six words and nothing is added around them, so 20000
    // statements give 120000 words.
    EXPECT_EQ(statements.Words().size(), 20000u * 6);
    CompiledText sum = Compile("x = " + Repeated("1 + ", 3000) + "1");
    ASSERT_TRUE(sum.ok) << sum.error;
    // The declaration holds v and then local_0 to local_29999, separated by blanks alone, which
    // var accepts as well as commas.
    CompiledText declarations = Compile("var " + Repeated("v, ", 1) + [] {
        std::string names;
        for (int i = 0; i < 30000; i++) names += "local_" + std::to_string(i) + " ";
        return names;
    }() + "; local_29999 = 1");
    ASSERT_TRUE(declarations.ok) << "more than 10,000 var names";
    // 0xFFF9 is -7 in 16 bits, the number that marks a local variable; a name that had dropped out
    // of the list of locals would not carry it.
    EXPECT_EQ(declarations.Words()[1] & 0xFFFF, 0xFFF9u) << "the last one is still local";
}

}  // namespace
