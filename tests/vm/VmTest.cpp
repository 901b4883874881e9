// Script text compiled to bytecode and run by the interpreter.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Interpreter.h"
#include "Files/Code/Code_Library.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Code/VM_Instruction.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "tests/compiler/CompilerSupport.h"
#include "tests/vm/VmFixture.h"

namespace {

TEST_F(Vm, ArithmeticLoopsAndStrings) {
    EXPECT_EQ(Run("global.s = 0; for (global.i = 0; global.i < 10; global.i += 1) global.s += global.i"), "");
    EXPECT_EQ(Global("s"), 45);
    EXPECT_EQ(Run("global.n = 0; repeat (3) global.n += 2; global.t = 'ab' + 'cd'; global.u = 3 * global.t"), "");
    EXPECT_EQ(Global("n"), 6);
    EXPECT_EQ(GlobalText("t"), "abcd");
    EXPECT_EQ(GlobalText("u"), "abcdabcdabcd");
    EXPECT_EQ(Run("global.a = 7; global.q = global.a div 2; global.m = -global.a mod 3; global.b = 1 << 33"), "");
    EXPECT_EQ(Global("q"), 3);
    EXPECT_EQ(Global("m"), -1);
    EXPECT_EQ(Run("var k; k = 5; global.k2 = k * 2; switch (global.k2) { case 10: global.w = 1; break; default: "
                  "global.w = 2 }"),
              "");
    EXPECT_EQ(Global("k2"), 10);
    EXPECT_EQ(Global("w"), 1);
}

TEST_F(Vm, DivisionByZeroAndEpsilon) {
    EXPECT_EQ(Run("global.a = 7.5; global.b = 0.5; global.r = global.a div global.b"), "DoRem :: Divide by zero");
    EXPECT_EQ(Run("global.a = 1; global.b = 0; global.r = global.a / global.b"), "DoDiv :: Divide by zero");
    EXPECT_EQ(Run("global.a = 0.0; global.b = 0.00001; global.e = global.a == global.b; "
                  "global.ne = global.a != global.b; global.near = 1.0 == global.a + 1.000001"),
              "");
    EXPECT_EQ(Global("e"), 0);
    EXPECT_EQ(Global("ne"), 0);
    EXPECT_EQ(Global("near"), 1);
    EXPECT_EQ(Run("global.t = 'a'; global.x = -global.t"),
              "DoNeg :: Execution Engine - Cannot operate on string type");
}

// A text repeated by a count worked out while the code runs: counts of zero
// or less and empty texts give the empty text at once; a text longer than
// the longest is an error, not a process out of memory or a size that wraps.
TEST_F(Vm, RepeatingATextPastTheLongestIsAnError) {
    struct Case {
        const char* text;
        const char* error;
        const char* r;  // global.r afterwards, when no error
    } cases[] = {
        {"global.n = 3; global.r = global.n * 'ab'", "", "\"ababab\""},
        {"global.n = -2; global.r = global.n * 'ab'", "", "\"\""},
        {"global.n = 1000000000000000000; global.r = global.n * ''", "", "\"\""},
        {"global.n = 10000000000; global.r = global.n * 'none'", "DoMul :: String repetition is too long.", nullptr},
        {"global.n = 4611686018427387904; global.r = global.n * 'abcd'", "DoMul :: String repetition is too long.",
         nullptr},
        {"var n, t; n = 2147483647; t = 'x'; global.r = n * t", "DoMul :: String repetition is too long.", nullptr},
    };
    for (const Case& c : cases) {
        ScriptValue cleared{};
        Variable_SetGlobal(Var("r"), -1, &cleared);
        EXPECT_EQ(Run(c.text), c.error) << c.text;
        if (c.r) {
            EXPECT_EQ(Shown("r"), c.r) << c.text;
        }
    }
}

TEST_F(Vm, WithVisitsInstancesAndBreakRestoresSelf) {
    std::vector<CObjectInstance*> made;
    for (int k = 0; k < 2; k++) made.push_back(Instance_Create(OBJ_PLAYER, 0, 0));
    EXPECT_EQ(Run("global.order = ''; with (all) global.order += string(id - 100000) + ','"), "");
    std::string two = std::to_string(made[0]->id - 100000) + "," + std::to_string(made[1]->id - 100000) + ",";
    EXPECT_EQ(GlobalText("order"), two);
    for (int k = 0; k < 3; k++) made.push_back(Instance_Create(OBJ_PLAYER, 0, 0));
    EXPECT_EQ(Run("global.order = ''; with (all) global.order += string(id - 100000) + ','"), "");
    std::string five;
    for (int k = 4; k >= 0; k--) five += std::to_string(made[k]->id - 100000) + ",";
    EXPECT_EQ(GlobalText("order"), five);
    EXPECT_EQ(Run("global.c = 0; with (all) { global.c += 1; if (global.c == 2) break } global.me = id", made[0]), "");
    EXPECT_EQ(Global("c"), 2);
    EXPECT_EQ(Global("me"), made[0]->id);
    EXPECT_EQ(Run("global.z = 0; with (noone) global.z = 1"), "");
    EXPECT_EQ(Global("z"), 0);
}

// What exit and an error leave on the stack is released (the sanitizer's
// leak check fails the program otherwise): a switch value held as text, a
// repeat counter, a text operand beneath a failing division.
TEST_F(Vm, ItemsLeftByExitOrAnErrorAreReleased) {
    struct Case {
        const char* text;
        const char* error;
        double done;  // global.done afterwards
    } cases[] = {
        {"global.done = 1; switch ('abc' + 'def') { case 'abcdef': repeat (3) { exit } } global.done = 2", "", 1},
        {"global.done = 1; with (all) { global.s = 'x'; exit } global.done = 2", "", 1},
        {"global.done = 3; global.t = 'left ' + string(1 / global.zero)", "DoDiv :: Divide by zero", 3},
        {"global.done = 4; global.c = 'c'; global.t = 'a' + ('b' + -global.c)", "DoNeg :: Execution Engine - Cannot operate on string type", 4},
    };
    Instance_Create(OBJ_PLAYER, 0, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.text), c.error) << c.text;
        EXPECT_EQ(Global("done"), c.done) << c.text;
    }
}

// Locals and reals: the usual loop arithmetic, with texts, arrays, unset
// locals and zero divisors mixed in where they change what must happen.
TEST_F(Vm, LocalsHoldRealsTextsAndArrays) {
    struct Case {
        const char* text;
        const char* error;
        const char* r;  // global.r afterwards, as a string or a real
    } cases[] = {
        {"var a, b; a = 7; b = 0; global.r = a / b", "DoDiv :: Divide by zero", nullptr},
        {"var a, b; a = 7; b = 0.00000000001; global.r = a mod b", "DoMod :: Divide by zero", nullptr},
        {"var a, b; a = 7.5; b = 2; global.r = a * b - a / b + a mod b", "", "12.750000"},
        {"var a, b; a = 0.0; b = 0.00001; global.r = (a == b) + (a != b) * 10 + (a < b) * 100 + (a <= b) * 1000", "",
         "1000"},
        {"var s, t; s = 'ab'; t = s; s = s + 'c'; global.r = t + s", "", "\"ababc\""},
        {"var s; s = 'a'; global.r = s - 1", "DoSub :: Execution Engine - Cannot operate on string type", nullptr},
        {"var a; a[2] = 5; a[0] = a[2] + 1; global.r = a[0] + a[2]", "", "11"},
        {"var a; a[1] = 4; a = 3; global.r = a", "", "3"},
        {"var a, b; a[0] = 1; b = a; b[0] = 5; a[0] = 2; global.r = b[0] * 10 + a[0]", "", "52"},
        {"var a; a[3] = 1; a[5] = 2; a[0] = 'x'; a[0] = 3; global.r = a[4] + a[5] + a[0]", "", "5"},
        {"var a, i; i = 3.7; a[i] = 9; global.r = a[3]", "", "9"},
        {"var a; global.r = a + 1", "", "1"},
        {"var i; for (i = 0; i < 5; i += 1) {} i -= 0.5; global.r = i", "", "4.500000"},
    };
    for (const Case& c : cases) {
        ScriptValue cleared{};
        Variable_SetGlobal(Var("r"), -1, &cleared);
        EXPECT_EQ(Run(c.text), c.error) << c.text;
        if (c.r) {
            EXPECT_EQ(Shown("r"), c.r) << c.text;
        }
    }
}

// Common sequences of words run as combined steps, which must leave what
// the words one at a time leave: the same results, the same errors. Each
// case runs twice, the second time with a breakpoint armed in a block that
// never runs, which makes every word run on its own.
TEST_F(Vm, CombinedStepsLeaveWhatTheirWordsLeave) {
    const BothWaysCase cases[] = {
        {"var s; s = 'ab'; s = s + 'c'; s = s + ''; s = s + 'de'; global.r = s", "\"abcde\""},
        {"var s, t, i; s = ''; for (i = 0; i < 100; i += 1) s = s + 'xy'; t = s; s = s + 'z'; "
         "global.r = string_length(t) * 1000 + string_length(s)",
         "200201"},
        {"var s; s = 5; s = s + 'x'; global.r = s", nullptr},
        {"var s; s = s + 'x'; global.r = s", nullptr},
        {"var a; a[0] = 'q'; a = a + 'x'; global.r = a", nullptr},
        {"var i, n; n = 0; for (i = 0; i < 10; i += 1) if (i mod 3 == 0) n += i; global.r = n", "18"},
        // An operator's result tested by the compare after it: against a
        // constant, a local, a text, and an operator that declines.
        {"var i, n, k; n = 0; k = 2; for (i = 0; i < 12; i += 1) if (i mod 5 < k) n += 1; global.r = n", "6"},
        {"var i, n; n = 0; for (i = 0; i < 8; i += 1) if (i * 0.5 >= 2 - 0.0000000001) n += 1; global.r = n", "4"},
        {"var i, n, k; n = 0; k = 'a'; for (i = 0; i < 3; i += 1) if (i - 1 != k) n += 1; global.r = n", nullptr,
         true},
        {"var i, n; n = 0; i = 'x'; if (i + 1 == 0) n = 1; global.r = n", nullptr, true},
        {"var i, n; n = 0; i = 3; if (i mod 0 == 0) n = 1; global.r = n", nullptr, true},
        {"var a; a = 0.00001; global.r = (a == 0) + (a > 0) * 10 + (a >= 0) * 100 + (a < 1) * 1000", "1100"},
        {"var a, b; a = 1; b = 0; a = a / b; global.r = a", nullptr},
        {"var a, b; a = 1; b = 0.00000000001; a = a mod b; global.r = a", nullptr},
        {"var a, i; i = 7; a[i mod 4] = 1; global.r = a[3]", "1"},
        {"var a, i; i = 7; a[i * 10000000000] = 1; global.r = 1", nullptr},
        {"var a, i; i = -7; a[i mod 4] = 1; global.r = 1", nullptr},
        {"var t; t = 'b'; global.r = (t < 'c') + (t == 'b') * 10", "11"},
        {"var a; a[0] = 1; global.r = a + 1", nullptr},
        {"var q; q = 3; q = 10 - q * 2; global.r = q", "4"},
        {"var q; q = 2; global.r = q / 4 - 1 / q", "0"},
        {"var i; i = 0; while (i < 3.5) i += 1.25; global.r = i", "3.750000"},
        {"var s; s = 'a'; if (s < 2) global.r = 1", nullptr},
        {"var q; q = 'a'; q = q - 1; global.r = q", nullptr},
        {"var q; q = 2.5; q = q * q; global.r = q", "6.250000"},
        {"var f, i; f = 1; i = 3; f += 0.5 * i; f = f - i / 2; global.r = f", "1"},
        {"var f, i; f = 1; i = 0; f += 1 / i; global.r = f", nullptr},
        {"var i; i = 3; global.r = 0; if (i < i * 2) global.r = (i > i - 0.000001) + 10", "10"},
        {"var f, i; f = 'a'; i = 3; f += 0.5 * i; global.r = f", nullptr},
        {"var a, b; a = -7; b = 3; global.r = string(a mod b) + ',' + string(a mod -b) + ',' + string(-a mod b) + "
         "',' + string(a mod 0.5) + ',' + string((a * 2) mod 7) + ',' + string(a mod 2.5) + ',' + string(a mod 100000000000000000000)",
         ""},
        {"var a, i; for (i = 0; i < 10; i += 1) a[i] = 0; for (i = 0; i < 25; i += 1) a[i mod 10] = i; "
         "global.r = a[0] + a[9] * 100",
         "1920"},
        {"var a, i; a[0] = 0; i = 5; a[i mod 7] = i; a[6 - i] = i + 1; global.r = a[5] * 10 + a[1]", "56"},
        {"var a, i; a[0] = 0; i = -3; a[i mod 7] = i; global.r = a[0]", nullptr},
        {"var a, s, i; a[0] = 0; s = 'x'; i = 0; a[i mod 1] = s; global.r = a[0]", "\"x\""},
        {"var a, b, i; a[1] = 0; b = a; i = 1; a[i mod 2] = i; global.r = b[1] * 10 + a[1]", "11"},
        {"var a, i; a[3] = 0; i = 4; a[3] = i; a[i * 0.5] = i; global.r = a[3] * 10 + a[2]", "44"},
        {"var a, i; a = 2; i = 1; a[i mod 2] = i; global.r = a[1]", "1"},
        // Element stores at `local mod constant`: grown by the step, past the
        // first row, at remainders of either sign, at whole numbers beyond
        // the int range, fractions and non-finite numbers, by moduli the
        // integer remainder does not take, into arrays shared or not yet
        // made, and with values that are not reals.
        {"var a, i; a[0] = 0; for (i = 0; i < 50; i += 1) a[i mod 40] = i; "
         "global.r = a[39] * 100 + a[0] + array_length_1d(a) * 10000",
         "403940"},
        {"var a, i, j; a[0] = 1; i = 35000; j = 2; a[i mod 40000] = i; a[i mod 32000] = j; "
         "global.r = a[35000] + a[3000] * 100000 + array_height_2d(a) * 1000000",
         "2235000"},
        {"var a, i, j; a[0] = 0; for (i = 0; i < 6; i += 1) { j = i * 2; a[i mod 4] = j } "
         "global.r = a[0] * 1000 + a[1] * 100 + a[2] * 10 + a[3]",
         "9046"},
        {"var a, i; a[0] = 5; i = -14; a[i mod 7] = i; global.r = a[0]", "-14"},
        {"var a, i; a[0] = 5; i = -2147483648; a[i mod 4] = i; global.r = a[0]", "-2147483648"},
        {"var a, i; a[0] = 5; i = -2147483648; a[i mod 3] = i; global.r = a[0]", nullptr},
        {"var a, i; a[0] = 0; i = 7.5; a[i mod 4] = i; global.r = a[3]", "7.500000"},
        {"var a, i; a[0] = 0; i = -7.5; a[i mod 4] = i; global.r = a[0]", nullptr},
        {"var a, i; a[0] = 5; i = -0.5; a[i mod 4] = i; global.r = a[0]", "-0.500000"},
        {"var a, i; a[0] = 0; i = 2147483647.5; a[i mod 4] = i; global.r = a[3] - 2147483647", "0.500000"},
        {"var a, i; a[0] = 0; i = -2147483648.5; a[i mod 4] = i; global.r = a[0] + 2147483648", "-0.500000"},
        {"var a, i; a[0] = 0; i = 3000000000; a[i mod 7] = i; global.r = a[4] / 1000000", "3000"},
        {"var a, i, j; a[0] = 0; i = 10000000000; i = i * i * i * i; i = i * i * i * i * i * i * i * i * i * i; j = 1; "
         "a[i mod 7] = j; global.r = a[0]",
         nullptr},
        {"var a, i, j; a[0] = 0; i = 10000000000; i = i * i * i * i; i = i * i * i * i * i * i * i * i * i * i; "
         "i = i - i; j = 1; a[i mod 7] = j; global.r = a[0]",
         nullptr},
        {"var a, i; a[0] = 0; i = 7; a[i mod -4] = i; global.r = a[3]", "7"},
        {"var a, i; a[0] = 5; i = 7; a[i mod 1] = i; global.r = a[0]", "7"},
        {"var a, i; a[0] = 0; i = 7; a[i mod 2.5] = i; global.r = a[2]", "7"},
        {"var a, b, i; a[1] = 0; b = a; i = 1; b[i mod 2] = i; global.r = a[1] * 10 + b[1]", "1"},
        {"var a, i; i = 3; a[i mod 2] = i; global.r = a[1] * 10 + a[0]", "30"},
        {"var a, s, i; a[0] = 0; s = 'x'; i = 4; a[i mod 3] = s; global.r = a[1]", "\"x\""},
        {"var a, i; a[0] = 0; i = 'x'; a[i mod 3] = i; global.r = a[0]", nullptr},
        {"var a, i; a[1] = 'old'; i = 5; a[i mod 4] = i; global.r = a[1]", "5"},
        {"var a, i; a[0] = 0; i = 33000; a[i] = i; a[i mod 32000] = i; global.r = a[1000] + a[33000]", "66000"},
        {"global.r = scr_first(5) * 10 + scr_first(1) + scr_first(0.25)", "41.250000"},
        {"global.r = scr_second('x') + scr_second('y')", "\"xy\""},
        {"global.r = scr_first('a')", nullptr},
        // A local changed by an operator on itself, by a constant, a local
        // or the product of two; one that is unset, a text or an array, or
        // a divisor of zero, runs word by word.
        {"var i; i = 1; i += 2; i -= 0.5; i *= 4; i /= 4; i = i mod 2; global.r = i", "0.500000"},
        {"var i, j; i = 2; j = 3; i += j; i *= j; i -= i; global.r = i + j", "3"},
        {"var f, i, j; f = 1; i = 3; j = 2; f += i * j; f -= 0.5 * i; f += i / j; f *= j - i; global.r = f", "-7"},
        {"var i; i += 1; i += 1; global.r = i", "2"},
        {"var f, i; i = 2; f += i * i; f += i * i; global.r = f", "8"},
        {"var a; a[0] = 1; a += 1; global.r = a", nullptr},
        {"var i, s; i = 1; s = 'x'; i += s; global.r = i", nullptr},
        {"var i; i = 1; i /= 0; global.r = i", nullptr},
        {"var f, i; f = 1; i = 0; f -= 2 mod i; global.r = f", nullptr},
        // Loops whose counter step runs on into their test, by every
        // compare, against a constant or a local, within the epsilon; long
        // enough to hand over to the message pump at either branch of the
        // step; a test of another local; a bound that becomes a text.
        {"var i, n; n = 0; for (i = 0; i < 10; i += 1) n += 1; for (i = 10; i > 0; i -= 2) n += 10; "
         "for (i = 0; i <= 3; i += 1) n += 100; for (i = 3; i >= 0; i -= 1) n += 1000; "
         "for (i = 0; i != 4; i += 1) n += 10000; for (i = 0; i == 0; i += 1) n += 100000; global.r = n",
         "144460"},
        {"var i, n, k; n = 0; k = 5; for (i = 0; i < k; i += 0.5) n += 1; global.r = n * 10 + i", "105"},
        {"var i, n, s; n = 0; s = 3; for (i = 0; i <= 10; i += s) n += 1; for (i = 1; i < 100; i *= 2) n += 10; "
         "for (i = 20; i > 0; i = i - s) n += 100; global.r = n",
         "774"},
        {"var i, n; n = 0; for (i = 0; i < 3.0000000001; i += 1) n += 1; global.r = n", "3"},
        {"var i, n; n = 0; for (i = 0; i < 5000; i += 1) n += i; if (n > 0) n += 1; "
         "for (i = 0; i < 5000; i += 1) n -= 1; global.r = n",
         "12492501"},
        {"var i, j; j = 0; for (i = 0; j < 5; i += 1) j += 2; global.r = i * 10 + j", "36"},
        {"var i, n; i = 0; n = 0; while (i < 7) { n += i; i += 2 } global.r = n * 10 + i", "128"},
        {"var i, n; n = 3; for (i = 0; i < n; i += 1) if (i == 1) n = 'a'; global.r = i", nullptr},
    };
    LoadScripts("if (argument0 < 2) return argument0; var a; a = argument0 - 1; return a", "var t; t = argument0; return t");
    RunBothWays(cases, sizeof cases / sizeof cases[0]);
}

// Locals in register slots, the steps of each operand place and script calls
// entered by the fast loop, against the same code run word by word.
TEST_F(Vm, RegisterStepsAndScriptCallsLeaveWhatTheirWordsLeave) {
    // Forty locals, more than a block numbers: l39 ends as 40.
    std::string many = "var l0";
    for (int k = 1; k < 40; k++) many += ", l" + std::to_string(k);
    many += "; l0 = 1;";
    for (int k = 1; k < 40; k++) many += " l" + std::to_string(k) + " = l" + std::to_string(k - 1) + " + 1;";
    many += " global.r = l39 * 100 + l31 + l32";
    const BothWaysCase cases[] = {
        {"var i, j; i = 2; j = 3; global.r = 0; if (i < j) global.r += 1; if (3 < i) global.r += 10; "
         "if (j >= i) global.r += 100; if (i == 2.0000000001) global.r += 1000",
         "1101"},
        {many.c_str(), "4065"},
        {"var i, f; f = i + 1; global.r = f", "1"},
        {"var i; i = 'a'; i = 2; i += 1; global.r = i", "3"},
        {"var i, f; i = 'a'; f = 0; f += 2 * i; global.r = f", nullptr},
        {"var i, n; n = 0; for (i = 0; i < 20; i += 1) { if (i == 10) i = 'x'; n += 1 } global.r = n", nullptr},
        {"var i; i = 4; with (self) i = i * 2.5; global.r = i", "10"},
        {"global.r = scr_first(12)", "144"},
        {"global.r = scr_first(3, 4) * 10 + scr_first()", "140"},
        {"global.r = scr_first(1, 2, 3)", "2005"},
        {"var a; a[1] = 7; global.r = scr_first(a)", "70801"},
        {"global.r = scr_second(1, 2, 3, 4)", "4"},
        {"global.r = scr_second(1, 2, 3, 4) + scr_second()", "4"},
        {"global.r = scr_second(0)", ""},
        {"global.r = scr_second('a')", nullptr},
        {"global.r = scr_first('a')", nullptr},
        {"global.r = scr_second(2, 0)", nullptr},
        {"global.r = scr_second(5, 1, 7)", "10.500000"},
        {"var i, j; i = 2; j = 3; global.r = 0; if (i <= j) global.r += 1; if (i != j) global.r += 10; "
         "if (i > j) global.r += 100; if (j > i) global.r += 1000; if (i <= 2) global.r += 10000; "
         "if (2 != i) global.r += 100000; if (i == j - 1) global.r += 1000000",
         "1011011"},
        {"global.r = scr_second(3, 0.5, 2, 4, 1)", "12013"},
        {"global.r = scr_second(3, 0.5, 'a', 4, 1)", nullptr},
        {"global.r = scr_second('a', 1, 1, 1, 1)", nullptr},
        {"global.r = scr_second(3, 0, 1, 1, 1)", nullptr},
    };
    LoadScripts(
        // Fibonacci numbers; a set argument5 that the next call must not
        // see; the caller's arguments after a call; an array argument.
        "if (argument_count == 0) return argument5; "
        "if (is_array(argument0)) { var r; r = scr_first(2, 3); return argument0[1] * 10000 + r * 100 + argument_count; } "
        "if (argument_count == 2) { argument5 = 'set'; return argument0 * argument1 + string_length(argument5) - 1; } "
        "if (argument_count == 3) { var t; t = scr_first(argument2); return t * 1000 + argument0 + argument1 + argument2 + "
        "argument_count - 2 - argument[2] + argument[0] - 1 + argument1 - 2 + 1; } "
        "if (argument0 < 2) return argument0; "
        "return scr_first(argument0 - 1) + scr_first(argument0 - 2)",
        // The depth limit; a text argument; a divisor of zero; the inner and
        // element steps on arguments; a loop whose counter steps and bound
        // are arguments.
        "if (argument_count == 5) { var i, n, g; n = 0; g = 1; for (i = 0; i < argument0; i += argument1) { "
        "n += argument2; g += argument3 * argument4; g -= argument4 / argument1 } return n * 1000 + g } "
        "if (argument_count == 1) return 1 + scr_second(argument0 + 1); "
        "if (argument_count == 0) return argument6; "
        "if (argument_count == 4) { argument[6] = 'x'; return argument3 + argument_count - argument[3]; } "
        "var f, a; f = 1; a[2] = 0; "
        "if (argument_count == 2) { f += argument0 / argument1; return f } "
        "f += argument0 * argument1 / 2; a[argument0 mod 3] = argument2; a[1] = f; return a[2] + a[1]");
    RunBothWays(cases, sizeof cases / sizeof cases[0]);

    // An argument worked out by one operator and handed straight to the
    // call, and the sum of two calls' results returned at once; each with
    // the operands they must leave to the words (texts, an unset local, a
    // text operand, inside a with).
    const BothWaysCase handed[] = {
        {"global.r = scr_first(15)", "610"},
        {"var k; k = 7; global.r = scr_first(k - 1)", "8"},
        {"var k; global.r = scr_first(k + 3)", "2"},
        {"global.r = scr_first('x')", "\"abab\""},
        {"global.r = scr_second(3)", "8"},
        {"global.r = scr_second(5, 2)", "2"},
        {"global.r = scr_second('a', 1)", nullptr},
        {"global.r = scr_second(2, 'a')", nullptr},
        {"var k; k = 'a'; global.r = scr_first(k - 1)", nullptr},
        // Results returned with more left on the stack (a repeat's count)
        // or from inside a with.
        {"global.r = scr_second(4, 0, 0)", "5"},
        {"global.r = scr_second(4, 0, 0) * 10 + scr_second(2, 0, 0, 0)", "56"},
        {"with (self) global.r = scr_second(3, 0, 0, 0) + scr_first(7)", "22"},
    };
    LoadScripts(
        "if (argument_count == 0) return 'ab'; if (is_string(argument0)) return scr_first() + scr_first(); "
        "if (argument0 < 2) return argument0; return scr_first(argument0 - 1) + scr_first(argument0 - 2)",
        "if (argument_count == 2) return scr_first(argument0 - argument1); "
        "if (argument_count == 3) repeat (2) return argument0 + 1; "
        "if (argument_count == 4) with (self) return argument0 * 3; "
        "var i; i = argument0; with (self) i = scr_first(i * 2); return i");
    RunBothWays(handed, sizeof handed / sizeof handed[0]);
    // Traced calls are left to the general call, which prints them.
    VM_TraceCalls = true;
    EXPECT_EQ(Run("global.r = scr_first(6)", Instance_Create(OBJ_PLAYER, 0, 0)), "");
    VM_TraceCalls = false;
    EXPECT_EQ(Global("r"), 8);
}

// Loops whose body is one update of a local or one element store run on by
// themselves from their counter step: every operand place and operator, the
// counter's steps and tests, the body's declines midway, the message pump
// and the loop's end leave what the words leave one at a time.
TEST_F(Vm, LoopsOfOneStepLeaveWhatTheirWordsLeave) {
    const BothWaysCase cases[] = {
        // x = x op (X op Y), with the counter, constants, other locals and
        // the updated local itself among X and Y.
        {"var f, i; f = 0; for (i = 0; i < 100; i += 1) f += 0.5 * i; global.r = f * 10 + i", "24850"},
        {"var f, i; f = 1; for (i = 0; i < 10; i += 1) f += i * 0.25; global.r = f", "12.250000"},
        {"var f, i; f = 0; for (i = 0; i < 10; i += 1) f -= i * i; global.r = f", "-285"},
        {"var f, i, k; f = 2; k = 3; for (i = 5; i > 0; i -= 1) f += k * i; global.r = f", "47"},
        {"var f, i; f = 1; for (i = 0; i < 4; i += 1) f += f * i; global.r = f", "24"},
        {"var f, i, k; f = 0; k = 2; for (i = 1; i <= 8; i += 1) f += i / k; global.r = f", "18"},
        {"var f, i; f = 0; for (i = -3; i < 3; i += 1) f += 6 / i; global.r = f", nullptr},
        {"var f, i, k; f = 0; k = 'x'; for (i = 0; i < 3; i += 1) f += k * i; global.r = f", nullptr},
        {"var f, i; for (i = 0; i < 3; i += 1) f += 2 * i; global.r = f", "6"},
        {"var f, i; f = 'a'; for (i = 0; i < 3; i += 1) f += 2 * i; global.r = f", nullptr},
        // x = x op B.
        {"var f, i; f = 0; for (i = 0; i < 10; i += 1) f += i; global.r = f", "45"},
        {"var f, i; f = 100; for (i = 0; i < 10; i += 2) f -= 3; global.r = f * 100 + i", "8510"},
        {"var f, i; f = 1; for (i = 0; i < 10; i += 1) f *= 1.5; global.r = f", ""},
        {"var f, i; f = 1000; for (i = 1; i < 5; i += 1) f /= i; global.r = f", ""},
        {"var f, i; f = 17; for (i = 1; i < 5; i += 1) f = f mod (8 - i); global.r = f", ""},
        {"var n, i; n = 10; for (i = 0; i < n; i += 1) n -= 0.5; global.r = n * 100 + i", "657"},
        {"var f, i, k; k = 0; f = 5; for (i = 0; i < 3; i += 1) f /= k; global.r = f", nullptr},
        // Counters: down, by fractions, to a local or unequal bound, by an
        // operator of their own, by a local step.
        {"var f, i; f = 0; for (i = 10; i >= 0.5; i -= 0.5) f += i; global.r = f * 100 + i", "10500"},
        {"var f, i, n; f = 0; n = 7; for (i = 0; i != n; i += 1) f += i * 2; global.r = f", "42"},
        {"var f, i; f = 0; for (i = 1; i < 1000; i *= 2) f += i; global.r = f * 10000 + i", "10231024"},
        {"var f, i, s; f = 0; s = 3; for (i = 0; i <= 20; i = i + s) f += i; global.r = f * 100 + i", "6321"},
        {"var f, i; f = 0; for (i = 0; i < 3.0000000001; i += 1) f += 1; global.r = f", "3"},
        {"var f, i; f = 0; i = 0; while (i < 12) { f += 3 * i; i += 2 } global.r = f * 100 + i", "9012"},
        // Long enough for the message pump at each of its places.
        {"var f, i; f = 0; for (i = 0; i < 9000; i += 1) f += 0.5 * i; global.r = f", ""},
        {"var f, i; f = 0; for (i = 0; i < 9001; i += 1) f -= i; global.r = f", ""},
        {"var a, i; for (i = 0; i < 9002; i += 1) a[i mod 300] = i; global.r = a[299] + array_length_1d(a)", ""},
        // a[x mod K] = V: the counter or another operand, grown from nothing
        // or past the first row, over texts, at negative remainders, into a
        // shared array.
        {"var a, i; for (i = 0; i < 25; i += 1) a[i mod 10] = i; global.r = a[0] * 100 + a[9] + array_length_1d(a) * 10000",
         "102019"},
        {"var a, i, v; v = 7; a[0] = 0; for (i = 0; i < 6; i += 1) a[i mod 4] = v; global.r = a[3] * 10 + a[0]", "77"},
        {"var a, i; a[1] = 'x'; a[2] = 'y'; for (i = 0; i < 5; i += 1) a[i mod 3] = i; global.r = a[1] + a[2]", "6"},
        {"var a, i; a[0] = 0; for (i = -2; i < 3; i += 1) a[i mod 4] = i; global.r = a", nullptr},
        {"var a, i; a[0] = 9; for (i = -1; i < 3; i += 1) a[i mod 4] = i; global.r = a", ""},
        {"var a, b, i; a[0] = 5; b = a; for (i = 0; i < 4; i += 1) a[i mod 2] = i; global.r = b[0] * 10 + a[1]", "23"},
        {"var a, i; a[0] = 0; for (i = 33000; i < 33005; i += 1) a[i mod 40000] = i; global.r = a[33004] + array_height_2d(a)",
         "33006"},
        {"var a, i; a = 3; for (i = 0; i < 3; i += 1) a[i mod 2] = i; global.r = a[1]", "1"},
        {"var a, i; for (i = 5; i >= -1; i -= 1) a[i mod 3] = i; global.r = a", "-1"},
        {"var a, i; for (i = 0; i < 20; i += 0.5) a[i mod 6] = i; global.r = a[5] * 10 + a[0]", "193.500000"},
        {"var a, i; a[0] = 0; for (i = 2147483645; i < 2147483652; i += 2) a[i mod 7] = i - 2147483640; "
         "global.r = a[0] * 1000 + a[1] * 100 + a[2] * 10 + a[3] + a[4] * 0.1 + a[5] * 0.01 + a[6] * 0.001",
         ""},
        {"var a, i; for (i = 3; i < 40; i += 7) a[i mod -5] = i; global.r = a[3] * 100 + a[0]", "3810"},
        // In script calls: arguments as operands, bound and step.
        {"global.r = scr_first(10, 0.5) * 10 + scr_second(6, 2)", ""},
        {"global.r = scr_first(4000.5, 3)", ""},
    };
    LoadScripts("var f, i; f = 0; for (i = 0; i < argument0; i += 1) f += argument1 * i; return f",
                "var a, i; for (i = 0; i < argument0; i += argument1) a[i mod 3] = argument1; return a[2] + array_length_1d(a)");
    RunBothWays(cases, sizeof cases / sizeof cases[0]);
}

// A script's code is found again after it changes: a block put in place of
// the one a call ran before runs at the next call.
TEST_F(Vm, AScriptCallRunsTheCodeTheScriptHoldsNow) {
    CObjectInstance* me = Instance_Create(OBJ_PLAYER, 0, 0);
    LoadScripts("return 1", "return scr_first(argument0 - 1) * 10");
    EXPECT_EQ(Run("global.r = scr_second(3)", me), "");
    EXPECT_EQ(Global("r"), 10);
    static uint32_t seven[] = {VM_Word(VM_OP_PUSH, VM_TYPE_INT, 0), 7,
                               VM_Word(VM_OP_CONV, VM_TypeByte(VM_TYPE_VARIABLE, VM_TYPE_INT), 0),
                               VM_Word(VM_OP_RET, VM_TYPE_VARIABLE, 0)};
    CCode* first = Script_Get(SCR_FIRST)->GetCode();
    ASSERT_NE(first, nullptr);
    delete first->vmCode;
    first->vmCode = new VMBuffer(sizeof seven, seven, true);
    EXPECT_EQ(Run("global.r = scr_second(3)", me), "");
    EXPECT_EQ(Global("r"), 70);
    LoadScripts("return 2", "return scr_first(argument0 - 1) * 100");
    EXPECT_EQ(Run("global.r = scr_second(3)", me), "");
    EXPECT_EQ(Global("r"), 200);
}

// Element stores at `argument mod constant` inside script calls, storing
// the index's own argument or another one, against the same code run word
// by word.
TEST_F(Vm, ArgumentElementStoresLeaveWhatTheirWordsLeave) {
    const BothWaysCase cases[] = {
        {"global.r = scr_first(7) * 100 + scr_first(-8)", "6912"},
        {"global.r = scr_first(5.5) + scr_first(4)", "99"},
        {"global.r = scr_first(-7)", nullptr},
        {"global.r = scr_first('a')", nullptr},
        {"global.r = scr_second(6, 2.5) + scr_second(-4, 1)", "3.500000"},
        {"global.r = scr_second(6, 'x')", "\"x\""},
        {"global.r = scr_second(-5, 1)", "1"},  // a[-1] is the whole value
        {"global.r = scr_second(-6, 1)", nullptr},
    };
    LoadScripts("var a; a[0] = 0; a[argument0 mod 4] = argument0; return a[argument0 mod 4] * 10 + a[0]",
                "var a; a[0] = 0; a[argument0 mod 4] = argument1; return a[argument0 mod 4]");
    RunBothWays(cases, sizeof cases / sizeof cases[0]);
}

// The element steps grow a local's array as the general store grows a
// global's: the same blocks of the same sizes once filled the same way.
TEST_F(Vm, ArraysGrownByTheElementStepsTakeWhatTheGeneralStoreTakes) {
    struct Case {
        const char* local;
        const char* global;
    } cases[] = {
        {"var a, i; a[0] = 0; for (i = 0; i < 1000; i += 1) a[i mod 700] = i; global.g = a",
         "var i; global.g[0] = 0; for (i = 0; i < 1000; i += 1) global.g[i mod 700] = i"},
        {"var a, i; a[0] = 0; for (i = 0; i < 70000; i += 1500) a[i] = i; global.g = a",
         "var i; global.g[0] = 0; for (i = 0; i < 70000; i += 1500) global.g[i] = i"},
    };
    for (const Case& c : cases) {
        uint64_t taken[2], blocks[2];
        double sums[2];
        for (int way = 0; way < 2; way++) {
            // A first run names the program's variables for good.
            EXPECT_EQ(Run(way == 0 ? c.local : c.global), "") << c.local;
            ScriptValue cleared{};
            Variable_SetGlobal(Var("g"), -1, &cleared);
            uint64_t before = Memory_Total(), before_blocks = Memory_BlockCount();
            EXPECT_EQ(Run(way == 0 ? c.local : c.global), "") << c.local;
            taken[way] = Memory_Total() - before;
            blocks[way] = Memory_BlockCount() - before_blocks;
            EXPECT_EQ(Run("var i, s; s = 0; for (i = 0; i < array_length_1d(global.g); i += 1) "
                          "s += global.g[i] * (i + 1); global.s = s + array_height_2d(global.g) * 0.5"),
                      "");
            sums[way] = Global("s");
        }
        EXPECT_EQ(taken[0], taken[1]) << c.local;
        EXPECT_EQ(blocks[0], blocks[1]) << c.local;
        EXPECT_EQ(sums[0], sums[1]) << c.local;
        EXPECT_GT(blocks[0], 1u) << c.local;
    }
    ScriptValue cleared{};
    Variable_SetGlobal(Var("g"), -1, &cleared);
}

// A branch may only land on an instruction word of its code or its end.
TEST_F(Vm, AJumpOffTheInstructionsIsAnError) {
    struct Case {
        int32_t offset;  // in words, from the branch
        const char* error;
    } cases[] = {
        {-1, "VM :: Execution Error - Jump outside the code (4)"},  // the push's operand
        {100, "VM :: Execution Error - Jump outside the code (408)"},
        {-3, "VM :: Execution Error - Jump outside the code (-4)"},
        {1, ""},  // the end of the code
    };
    for (const Case& c : cases) {
        uint32_t words[] = {VM_Word(VM_OP_PUSH, VM_TYPE_INT, 0), 7,
                            (VM_OP_B << 24) | (static_cast<uint32_t>(c.offset) & 0xFFFFFFu)};
        VMBuffer code(sizeof words, words, true);
        for (int run = 0; run < 2; run++) {  // the second run finds the block's table made
            Code_ClearError();
            Error_Trap = true;
            ScriptValue result{};
            VM_Execute("jump", nullptr, nullptr, &code, &result, nullptr, "");
            Value_Free(&result);
            Error_Trap = false;
            EXPECT_EQ(Code_ErrorFlag && Code_ErrorText ? Code_ErrorText : "", std::string(c.error)) << c.offset;
        }
    }
}

// Blocks laid out to end where a page that cannot be read begins, so that
// a word read past its block stops the test at once, sanitizer or not.
class GuardedPage {
public:
    GuardedPage() {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        map_ = static_cast<uint8_t*>(mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        EXPECT_NE(map_, MAP_FAILED);
        EXPECT_EQ(mprotect(map_ + page_, page_, PROT_NONE), 0);
    }
    ~GuardedPage() { munmap(map_, 2 * page_); }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;
    // Runs a block of the first `bytes` of the words (fewer than they hold,
    // for a block that ends inside a word), errors trapped; the error, ""
    // when none.
    std::string Run(const std::vector<uint32_t>& words, size_t bytes) {
        auto* at = reinterpret_cast<uint32_t*>(map_ + page_ - words.size() * 4);
        std::memcpy(at, words.data(), words.size() * 4);
        VMBuffer code(static_cast<uint32_t>(bytes), at, true);
        Code_ClearError();
        Error_Trap = true;
        ScriptValue result{};
        VM_Execute("guarded", nullptr, nullptr, &code, &result, nullptr, "");
        Value_Free(&result);
        Error_Trap = false;
        std::string error = Code_ErrorFlag && Code_ErrorText ? Code_ErrorText : "";
        Code_ClearError();
        return error;
    }
    std::string Run(const std::vector<uint32_t>& words) { return Run(words, words.size() * 4); }

private:
    size_t page_ = 0;
    uint8_t* map_ = nullptr;
};

// Stored code is outside input: no word reads past its block whatever it
// says, and a block that ends inside a word is refused.
TEST_F(Vm, NoWordReadsPastItsBlock) {
    GuardedPage page;
    // push.i 7; a pop of the form without an operand, as the last word of
    // a block of 12 bytes.
    EXPECT_EQ(page.Run({VM_Word(VM_OP_PUSH, VM_TYPE_INT, 0), 7, VM_Word(VM_OP_POP, VM_TYPE_IMMEDIATE, 0)}), "");
    struct Ending {
        uint32_t bytes;
        const char* error;
    } endings[] = {
        {12, ""},
        {13, "VM :: Execution Error - Operand runs past the end of guarded"},
        {10, "VM :: Execution Error - Operand runs past the end of guarded"},
        {7, "VM :: Execution Error - Operand runs past the end of guarded"},
        {2, "VM :: Execution Error - Operand runs past the end of guarded"},
        {0, ""},
    };
    for (const Ending& e : endings) {
        EXPECT_EQ(page.Run({VM_Word(VM_OP_PUSH, VM_TYPE_INT, 0), 7, VM_Word(VM_OP_POPZ, VM_TYPE_INT, 0), 0}, e.bytes),
                  e.error)
            << e.bytes << " bytes";
    }
    // Every opcode and type byte as the only word, on an empty stack: it
    // runs or reports, and reads nothing past the block's end.
    int refused = 0;
    for (uint32_t opcode = 0; opcode < 256; opcode++) {
        for (uint32_t first = 0; first < 16; first++) {
            for (uint32_t second : {0u, 2u, 5u, 6u, 15u}) {
                for (uint32_t immediate : {0u, 1u, 0xFFFFu}) {
                    uint32_t word = VM_Word(opcode, VM_TypeByte(second, first), immediate);
                    if (opcode == VM_OP_B && VM_WordBranchOffset(word) == 0) continue;  // a loop without end
                    refused += page.Run({word}) != "";
                }
            }
        }
    }
    EXPECT_GT(refused, 0);
}

// A text grown a piece at a time keeps the memory manager's figures right:
// once the local is gone, what it held is given back.
TEST_F(Vm, GrowingALocalTextGivesItsBlockBack) {
    const char* text = "var s, i; s = 'a'; for (i = 0; i < 500; i += 1) s = s + 'bc'; global.r = string_length(s)";
    EXPECT_EQ(Run(text), "");
    uint64_t before = Memory_Total(), blocks = Memory_BlockCount();
    EXPECT_EQ(Run(text), "");
    EXPECT_EQ(Global("r"), 1001);
    EXPECT_EQ(Memory_Total(), before);
    EXPECT_EQ(Memory_BlockCount(), blocks);
}

// Words that take more items than lie on the stack are refused, inside a
// called script too, where the caller's items lie beneath.
TEST_F(Vm, TakingMoreItemsThanTheStackHoldsIsAnError) {
    for (uint32_t type : {VM_TYPE_STRING, VM_TYPE_VARIABLE}) {
        uint32_t words[] = {VM_Word(VM_OP_DUP, type, 0)};
        VMBuffer code(sizeof words, words, true);
        Code_ClearError();
        Error_Trap = true;
        ScriptValue result{};
        VM_Execute("dup", nullptr, nullptr, &code, &result, nullptr, "");
        Error_Trap = false;
        EXPECT_TRUE(Code_ErrorFlag) << type;
        EXPECT_STREQ(Code_ErrorText, "VM :: Execution Error - Stack underflow") << type;
    }
    CObjectInstance* me = Instance_Create(OBJ_PLAYER, 0, 0);
    LoadScripts("return 1", "");
    static uint32_t popped[] = {VM_Word(VM_OP_POPZ, VM_TYPE_VARIABLE, 0)};
    CCode* second = Script_Get(SCR_SECOND)->GetCode();
    ASSERT_NE(second, nullptr);
    delete second->vmCode;
    second->vmCode = new VMBuffer(sizeof popped, popped, true);
    EXPECT_EQ(Run("global.a = 1; global.r = global.a + scr_second()", me), "VM :: Execution Error - Stack underflow");
}

// A script call hands over its arguments in order and their count, and the
// script's result is the call's value.
TEST_F(Vm, ScriptCallsAndArguments) {
    LoadScripts("return argument0 * 100 + argument1 * 10 + argument_count", "return argument0 + argument1");
    const struct {
        const char* text;
        const char* r;
    } cases[] = {
        {"global.r = scr_first(2, 3)", "232"},
        {"global.r = scr_first(3, 2) - scr_first(2, 3)", "90"},
        {"global.r = scr_first(1)", "101"},
        {"global.r = scr_second('a', 'b')", "\"ab\""},
        {"global.r = scr_first(scr_second(1, 2), 4)", "342"},
    };
    CObjectInstance* me = Instance_Create(OBJ_PLAYER, 0, 0);
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.text, me), "") << c.text;
        EXPECT_EQ(Shown("r"), c.r) << c.text;
    }
}

// What the message pump may show of the script calls under way (the frames
// the debugger reads, the running call's arguments and locals) while calls
// the fast loop entered itself and loops it runs by itself run is what it
// shows of the same code run word by word: deep in a recursion, inside a
// with, below a call that set one of its arguments (which must still be
// cleared when it ends), in the middle of loops of one step.
TEST_F(Vm, ThePumpSeesTheCallsUnderWayAsTheyRunWordByWord) {
    LoadScripts("if (argument0 < 2) return argument0; return scr_first(argument0 - 1) + scr_first(argument0 - 2)",
                "if (argument_count == 0) return argument5; argument5 = 'set'; "
                "return scr_first(argument0) * 10 + string_length(argument5)");
    const char* programs[] = {
        "global.r = scr_first(20)",
        "with (obj_wall) global.r = scr_first(18) + scr_second(17)",
        "global.r = scr_second(19) * 10 + is_string(scr_second())",
        "var f, i, a; f = 0; for (i = 0; i < 9000; i += 1) f += 0.5 * i; for (i = 5; i < 12000; i += 2) f -= i; "
        "for (i = 0; i < 20000; i += 1) a[i mod 300] = i; global.r = f + a[299]",
    };
    CObjectInstance* me = Instance_Create(OBJ_PLAYER, 0, 0);
    Instance_Create(OBJ_WALL, 0, 0);
    static std::vector<std::string>* seen = nullptr;
    std::vector<std::string> ways[2];
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    MessagePumpHooks saved = OS_PumpHooks;
    // Each frame's code, depth and self, where each caller goes on, and the
    // running call's arguments (the running frame's own position is the
    // step the pump came between, which the two ways name differently).
    OS_PumpHooks.present = [] {
        // Appended piece by piece (GCC 12 warns of the sums of texts).
        std::string shown;
        auto add = [&shown](const std::string& piece) { shown.append(" ").append(piece); };
        for (const VMFrame* frame = VM_CurrentFrame; frame; frame = frame->parent) {
            add(frame->codeName ? frame->codeName : "-");
            add(std::to_string(frame->depth));
            add(std::to_string(frame->self ? frame->self->id : 0));
            add(frame == VM_CurrentFrame ? "running" : std::to_string(frame->codePosition));
            add(frame->parent == nullptr || frame->parent->depth == frame->depth - 1 ? ";" : "(a gap);");
        }
        add("locals");
        for (const VariableEntry* local = VM_CurrentFrame ? VM_CurrentFrame->locals->all : nullptr; local;
             local = local->nextInList) {
            const ScriptValue& value = local->value;
            add(std::to_string(local->id));
            add(Value_IsArray(&value)    ? "array"
                : Value_IsString(&value) ? Value_Text(&value)
                                         : std::to_string(value.real));
        }
        add("; arguments");
        add(std::to_string(ScriptArguments_Count));
        for (int32_t k = 0; k < SCRIPT_ARGUMENT_COUNT; k++) {
            const ScriptValue& argument = ScriptArguments[k];
            add(Value_IsString(&argument) ? Value_Text(&argument) : std::to_string(argument.real));
        }
        seen->push_back(shown);
    };
    CompiledText idle = Compile("global.idle = 1");
    for (int way = 0; way < 2; way++) {
        if (way == 1) {
            ASSERT_GE(Breakpoint_Add(VMCode_Handle(idle.code->vmCode), 0), 0);
            Breakpoint_ArmAll();
        }
        seen = &ways[way];
        for (const char* program : programs) {
            VM_BranchCount = 0;
            seen->push_back(program);
            EXPECT_EQ(Run(program, me), "") << program;
            seen->push_back(std::string("r = ").append(Shown("r")));
        }
    }
    Breakpoint_ClearAll();
    OS_PumpHooks = saved;
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_GT(ways[0].size(), 25u) << "the message pump ran";
    EXPECT_EQ(ways[0], ways[1]);
}

// Scripts of text call each other inside one run: each call has its own
// locals and arguments, gives its caller's back when it returns, ends at
// exit or ret, stops the whole run on an error, and stops at the depth limit.
TEST_F(Vm, ScriptsOfTextCallEachOther) {
    struct Case {
        const char* first;   // scr_first's text
        const char* second;  // scr_second's text
        const char* program;
        const char* error;
        const char* r;  // global.r afterwards
    } cases[] = {
        {"if (argument0 < 2) return argument0; return scr_first(argument0 - 1) + scr_first(argument0 - 2)", "",
         "global.r = scr_first(15)", "", "610"},
        {"var a; a = scr_second(argument1); return a + argument0 + argument_count * 1000",
         "return argument0 * 10 + argument_count", "global.r = scr_first(1, 2)", "", "2022"},
        {"var a; a = 5; scr_second(7); return a + argument0", "var a; a = argument0; return a",
         "global.r = scr_first(1)", "", "6"},
        {"", "global.r = 1; exit; global.r = 2; return 3", "global.q = scr_second() + 10; global.r += global.q", "",
         "11"},
        {"return 'a' + scr_second('b') + argument0", "return argument0 + 'c'", "global.r = scr_first('d')", "",
         "\"abcd\""},
        {"var a; a[1] = argument0; return scr_second(a)", "return argument0[1] + 1", "global.r = scr_first(8)", "",
         "9"},
        {"global.r = 1; var z; z = 0; return scr_second(1 / z)", "global.r = 2",
         "global.r = 0; global.r = scr_first() + 100", "DoDiv :: Divide by zero", "1"},
        {"return scr_second(argument0 + 1)", "global.r = argument0; return scr_first(argument0)",
         "global.r = 0; global.s = scr_first(0); global.r += 1000", "", "1511"},
    };
    CObjectInstance* me = Instance_Create(OBJ_PLAYER, 0, 0);
    for (const Case& c : cases) {
        LoadScripts(c.first, c.second);
        Memory_Free(Error_Last);
        Error_Last = nullptr;
        EXPECT_EQ(Run(c.program, me), c.error) << c.program;
        EXPECT_EQ(Shown("r"), c.r) << c.program;
    }
    // The last case ran into the depth limit, which reported the script.
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::string(Error_Last).find("Stack overflow...\nScript.scr_second"), std::string::npos) << Error_Last;
}

// Inside a with, a script runs for the visited instance; its caller's self
// and other come back.
TEST_F(Vm, AScriptCalledInsideAWithRunsForTheVisitedInstance) {
    LoadScripts("return id", "with (other) return id");
    CObjectInstance* me = Instance_Create(OBJ_PLAYER, 0, 0);
    CObjectInstance* it = Instance_Create(OBJ_WALL, 0, 0);
    EXPECT_EQ(Run("with (obj_wall) { global.a = scr_first(); global.b = scr_second() } global.c = id; "
                  "global.d = scr_second()",
                  me),
              "");
    EXPECT_EQ(Global("a"), it->id);
    EXPECT_EQ(Global("b"), me->id);
    EXPECT_EQ(Global("c"), me->id);
    EXPECT_EQ(Global("d"), me->id);
}

// The report a compile error shows keeps its reason whole however long the
// text: a script that does not compile, code compiled on its first run, and
// an error of the tree interpreter in a script, shown with its name.
TEST_F(Vm, ShownCompileReportsKeepTheirReason) {
    std::string nested = "x = " + std::string(20000, '(') + "1" + std::string(20000, ')');
    std::string sum = "global.zero = 0; x = 1";
    for (int k = 0; k < 3000; k++) sum += " + 1";
    sum += " + 1 / global.zero";
    CObjectInstance* me = Instance_Create(OBJ_PLAYER, 0, 0);
    auto shown = []() { return std::string(Error_Last ? Error_Last : ""); };
    const struct {
        const char* way;
        const char* heading;
        const char* reason;
    } ways[] = {
        {"script", "COMPILATION ERROR in Script: scr_first\n", "Code is nested too deeply."},
        {"first run", "COMPILATION ERROR in code action\n", "Code is nested too deeply."},
        {"tree interpreter", "In script scr_first:\n", "Division by 0."},
    };
    for (const auto& w : ways) {
        Error_Reset();
        std::string way = w.way;
        if (way == "script") {
            LoadScripts("return 1", "return 2");
            const ScriptRecord records[] = {{"scr_first", -1, nested.c_str()}, {"scr_second", -1, "return 2"}};
            Script_Load(records, 2);
            testing::internal::CaptureStdout();
            EXPECT_FALSE(Script_Prepare());
            testing::internal::GetCapturedStdout();
        } else if (way == "first run") {
            std::unique_ptr<CCode> code(CCode_FromText(nested.c_str(), false));
            code->pendingCompile = true;
            ScriptValue result{};
            testing::internal::CaptureStdout();
            Code_Execute(me, me, code.get(), &result);
            testing::internal::GetCapturedStdout();
            Value_Free(&result);
        } else {
            Code_UseVM = false;
            LoadScripts(sum.c_str(), "return 2");
            CompiledText call = Compile("scr_first()");
            ScriptValue result{};
            testing::internal::CaptureStdout();
            EXPECT_FALSE(Code_ExecuteShowError(me, me, call.code.get(), &result));
            testing::internal::GetCapturedStdout();
            Value_Free(&result);
            Code_UseVM = true;
        }
        std::string report = shown();
        EXPECT_NE(report.find(w.heading), std::string::npos) << w.way << "\n" << report.substr(0, 300);
        EXPECT_NE(report.find(w.reason), std::string::npos) << w.way << "\n" << report.substr(0, 300);
        EXPECT_LT(report.size(), 4000u) << w.way << ": the long line is shown in part";
    }
    Error_Reset();
}

TEST_F(Vm, LibraryInitialisationCodeRunsOnceOnATemporaryInstance) {
    EXPECT_FALSE(Library_RunInitCode()) << "no list";
    Library_AddInitCode("global.lib = 1; global.libx = x");
    Library_AddInitCode("");
    Library_AddInitCode("global.lib += 1; global.libobj = object_index");
    int32_t before = InstanceHash_Count();
    EXPECT_TRUE(Library_RunInitCode());
    EXPECT_EQ(Global("lib"), 2);
    EXPECT_EQ(Global("libx"), 0);
    EXPECT_EQ(Global("libobj"), 0);
    EXPECT_EQ(InstanceHash_Count(), before) << "the temporary instance is gone";
    Library_FreeInitCode();
    EXPECT_EQ(Library_InitCodeCount(), 0);
}

}  // namespace

namespace {

class Interp : public Vm {
protected:
    void SetUp() override {
        Vm::SetUp();
        Code_UseVM = false;
    }
    void TearDown() override {
        Code_UseVM = true;
        Vm::TearDown();
    }
    std::string RunTree(const std::string& text) {
        CompiledText compiled = Compile(text);
        EXPECT_TRUE(compiled.ok) << text << "\n" << compiled.error;
        EXPECT_EQ(compiled.code->vmCode, nullptr);
        Code_ClearError();
        CObjectInstance* self = Instance_Create(OBJ_PLAYER, 0, 0);
        ScriptValue result{};
        bool ok = Code_Execute(self, self, compiled.code.get(), &result);
        Value_Free(&result);
        return ok ? "" : (Code_ErrorText ? Code_ErrorText : "?");
    }
};

TEST_F(Interp, TruthAndEqualityOfTheTreeInterpreter) {
    EXPECT_EQ(RunTree("global.a = 1; global.e = global.a == 1.0000001"), "");
    EXPECT_EQ(Global("e"), 0);
    EXPECT_EQ(RunTree("global.h = 0.5; if (global.h) global.x = 1 else global.x = 2"), "");
    EXPECT_EQ(Global("x"), 2);
    EXPECT_EQ(RunTree("global.h = 0.5; global.w = 0; while (global.h) { global.w += 1; global.h = 0 }"), "");
    EXPECT_EQ(Global("w"), 1);
    EXPECT_EQ(RunTree("global.n = 0; repeat (2.5) global.n += 1; repeat (-1) global.n += 10"), "");
    EXPECT_EQ(Global("n"), 2);
    EXPECT_EQ(RunTree("global.s = 0; for (global.i = 0; global.i < 3; global.i += 1) { if (global.i == 1) continue; "
                      "global.s += global.i }"),
              "");
    EXPECT_EQ(Global("s"), 2);
    EXPECT_EQ(RunTree("switch (5) { default: global.a = 0; case 5: global.a = 5 }"), "");
    EXPECT_EQ(Global("a"), 5);
    EXPECT_EQ(RunTree("globalvar gv; gv = 7"), "");
    EXPECT_EQ(Global("gv"), 7);
    EXPECT_NE(RunTree("global.q = 1 / global.zero").find("Division by 0."), std::string::npos);
}

TEST_F(Interp, WithVisitsTheRoomsInstancesInTheirOrder) {
    std::vector<CObjectInstance*> made;
    for (int k = 0; k < 5; k++) made.push_back(Instance_Create(OBJ_PLAYER, 0, 0));
    std::string order;
    for (CObjectInstance* i : made) order += std::to_string(i->id - 100000) + ",";
    // RunTree makes one more instance to run the code: it is last.
    const char* text = "global.order = ''; with (all) if (id != other.id) global.order += string(id - 100000) + ','";
    EXPECT_EQ(RunTree(text), "");
    EXPECT_EQ(GlobalText("order"), order);
    // Over an object, in its list's order; break ends the with statement.
    EXPECT_EQ(RunTree("global.order = ''; global.c = 0; with (0) { global.order += string(id - 100000) + ','; "
                      "global.c += 1; if (global.c == 5) break }"),
              "");
    EXPECT_EQ(GlobalText("order"), order);
    // break in a with over one instance leaves the loop around it too.
    EXPECT_EQ(RunTree("global.n = 0; while (global.n < 5) { global.n += 1; with (other) break }"), "");
    EXPECT_EQ(Global("n"), 1);
}

}  // namespace

#include "Files/Code/VM_Listing.h"

namespace {

TEST(VmListing, LinesOfInstructions) {
    uint32_t words[] = {0xC0020000, 7, 0x03200000, 0x41050000, 0, 0x01000000};
    VMBuffer code(sizeof words, words, true);
    std::string out;
    EXPECT_EQ(VM_ListInstruction(&code, 0, &out), 8u);
    EXPECT_EQ(out, "00000000 : 000002c007000000" + std::string(9, ' ') + "push.i" + std::string(4, ' ') + "7\n");
    EXPECT_NE(VM_ListCode(&code).find("conv.d.i"), std::string::npos);
    EXPECT_NE(VM_ListCode(&code).find("pop.v.d"), std::string::npos);
    EXPECT_NE(VM_ListCode(&code).find("unknown"), std::string::npos);
    uint32_t branch[17] = {};
    branch[16] = 0xB7FFFFFD;
    VMBuffer jump(sizeof branch, branch, true);
    out.clear();
    VM_ListInstruction(&jump, 0x40, &out);
    EXPECT_NE(out.find("0x00000034"), std::string::npos) << out;
}

}  // namespace
