// Programs made at random from a fixed seed, run with the combined steps and
// word by word: what the fast loop takes and what it must decline, mixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/vm/VmFixture.h"

namespace {

// Writes small programs over a few locals, texts, arrays, loops, withs and
// calls of the fixture's two scripts. Every loop body counts a guard local
// and leaves its loop once the guard passes its bound, so every program ends
// after a few hundred steps whatever its counters hold.
class ProgramMaker {
public:
    explicit ProgramMaker(uint32_t seed) : rng_(seed) {}

    // From now on, loops may have a body of one statement (an update of a
    // local or an element store), which runs on by itself from its counter
    // step; the counter rises or falls by a constant step to a constant
    // bound, so the loop ends without a guard.
    void UseLoopsOfOneStatement() { oneStatementLoops_ = true; }

    // A body for the second script: every name it uses is a local of its
    // own (an instance variable would carry one program's state into the
    // next, and the word-by-word run starts after all the combined ones);
    // arguments, argument[n] and
    // argument_count in its expressions and loops; a call of itself with one
    // small argument goes at most six deep.
    std::string Script() {
        inScript_ = true;
        locals_ = {"p", "q", "u"};
        std::string text = "var p, q, u, i, j, k, g, s, a, b, st; g = 0; st = 1; s = ''; p = argument_count; q = " + Expr(1) +
                           "; u = " + Constant() + "; ";
        text += "if (argument_count == 1) { if (is_real(argument0) && argument0 > 0 && argument0 < 6) "
                "return scr_second(argument0 - 1) + 1; } ";
        int statements = 2 + Pick(3);
        for (int k = 0; k < statements; k++) text += Statement(0, 60);
        switch (Pick(6)) {
        case 0: text += "return p * 100 + q + u"; break;  // a real, or an error when q holds a text
        case 1: text += "if (argument_count == 0) return 'none'; return " + Expr(0); break;
        case 2: text += "if (argument_count > 2) exit; return s + string(u)"; break;
        case 3: text += "return " + Expr(0); break;
        default: text += "return " + Expr(0); break;
        }
        inScript_ = false;
        return text;
    }

    // A program: its number, locals set up, statements, and a digest of what
    // it leaves in global.r and in global.d0 ... global.d9.
    std::string Program(int number) {
        int count = Chance(12) ? 33 + Pick(8) : 3 + Pick(5);
        locals_.clear();
        for (int k = 0; k < count; k++) locals_.push_back("l" + std::to_string(k));
        std::string text = "global.n = " + std::to_string(number) + "; var ";
        for (const std::string& name : locals_) text += name + ", ";
        text += "s, a, b, i, j, k, g, st; g = 0; st = " + OneOf({"1", "2", "0.5", "3", "0.25"}) + "; s = " +
                OneOf({"''", "'t'", "'ab'"}) + "; global.g0 = 0; global.g1 = ''; ";
        // In the programs of many locals the first ones fill the numbered
        // slots; the counters, texts and arrays come after them.
        for (const std::string& name : locals_) text += name + " = " + (Chance(92) ? Constant() : Expr(1)) + "; ";
        if (Chance(80)) text += "a[0] = 0; a[1] = 1; a[2] = 2; ";
        int statements = 3 + Pick(5);
        for (int k = 0; k < statements; k++) text += Statement(0, 300);
        size_t digits = std::min<size_t>(locals_.size(), 8);
        for (size_t k = 0; k < digits; k++) text += "global.d" + std::to_string(k) + " = " + locals_[k] + "; ";
        text += "global.d8 = s; global.d9 = i; global.r = '';";
        for (size_t k = digits; k < locals_.size(); k++) text += " global.r += string(" + locals_[k] + ") + ',';";
        text += " for (k = 0; k < min(array_length_1d(a), 50); k += 1) global.r += string(a[k]) + ';';"
                " for (k = 0; k < min(array_length_1d(b), 50); k += 1) global.r += string(b[k]) + ';';";
        return text;
    }

private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }
    std::string OneOf(std::initializer_list<const char*> choices) { return choices.begin()[Pick(static_cast<int>(choices.size()))]; }
    const std::string& Local() { return locals_[Pick(static_cast<int>(locals_.size()))]; }

    std::string Constant() {
        return OneOf({"0", "1", "2", "3", "7", "12", "-1", "-4", "0.5", "2.25", "-7.5", "0.1", "100000", "2147483647",
                      "-2147483648", "10000000000", "1000000000000000000000", "0.000001"});
    }
    std::string Divisor() {
        if (Chance(70)) return OneOf({"2", "3", "7", "-4", "0.5", "2.5", "1", "40"});
        return Expr(2);
    }
    std::string Argument() {
        return OneOf({"argument0", "argument0", "argument[0]", "argument_count", "argument1", "argument[1]",
                      "argument2"});
    }
    std::string Index() {
        switch (Pick(6)) {
        case 0: return OneOf({"0", "1", "2", "5", "39"});
        case 1: return Local() + " mod " + OneOf({"4", "7", "1", "-3", "2.5", "40", "0.5", "40000"});
        case 2: return loops_ > 0 ? "i" : "1";
        case 3: return loops_ > 0 ? "i mod " + OneOf({"4", "10", "-7", "1.5"}) : "2";
        case 4: return loops_ > 0 ? "i * 2 + 1" : Local();
        default: return inScript_ ? "argument0 mod 3" : Local();
        }
    }
    std::string Call(int depth) {
        bool second = !inScript_ && Chance(50);
        int arguments = second ? (Chance(5) ? 0 : 1 + Pick(3)) : 1 + Pick(3);
        std::string text = second ? "scr_second(" : "scr_first(";
        for (int k = 0; k < arguments; k++) text += (k ? ", " : "") + (Chance(60) ? Leaf() : Expr(depth + 1));
        return text + ")";
    }
    std::string Leaf() {
        int r = Pick(100);
        if (r < 40) return Local();
        if (r < 70) return Constant();
        if (r < 78 && loops_ > 0) return "i";
        if (r < 84) return "a[" + OneOf({"0", "1", "2"}) + "]";
        if (r < 92 && inScript_) return Argument();
        return OneOf({"st", "g", "string_length(s)", "k"});
    }
    std::string Expr(int depth) {
        if (depth >= 3 || Chance(35)) return Leaf();
        int r = Pick(100);
        if (r < 55) {
            std::string op = OneOf({"+", "-", "*", "+", "-", "*", "/", "mod", "div"});
            std::string right = op == "/" || op == "mod" || op == "div" ? Divisor() : Expr(depth + 1);
            return "(" + Expr(depth + 1) + " " + op + " " + right + ")";
        }
        if (r < 70) return "(" + Expr(depth + 1) + " " + Compare() + " " + Expr(depth + 1) + ")";
        if (r < 88) return Call(depth);
        return "-(" + Leaf() + ")";
    }
    std::string Compare() { return OneOf({"<", "<=", ">", ">=", "==", "!="}); }
    std::string Test() {
        if (Chance(70)) return Expr(1) + " " + Compare() + " " + Expr(1);
        return Expr(1);
    }
    std::string Block(int depth, int bound) {
        std::string text = "{ g += 1; if (g > " + std::to_string(bound) + ") break; ";
        int statements = 1 + Pick(3);
        for (int k = 0; k < statements; k++) text += Statement(depth + 1, bound);
        return text + "} ";
    }
    // A loop counter, stepped by a constant, the step local or an argument.
    std::string Step() {
        if (inScript_ && Chance(30)) return Argument();
        return Chance(70) ? OneOf({"1", "2", "0.5", "3"}) : "st";
    }
    std::string OneStatementLoop(const std::string& counter) {
        std::string step = Chance(80) ? OneOf({"1", "2", "0.5", "3"}) : "st";
        std::string head = Chance(70) ? "for (" + counter + " = " + OneOf({"0", "-3", "0.5"}) + "; " + counter + " " +
                                            OneOf({"<", "<="}) + " " + OneOf({"5", "17", "40", "8.5"}) + "; " + counter +
                                            " += " + step + ") "
                                      : "for (" + counter + " = " + OneOf({"10", "25", "3.5"}) + "; " + counter + " " +
                                            OneOf({">", ">="}) + " " + OneOf({"0", "-2", "1"}) + "; " + counter +
                                            " -= " + step + ") ";
        const std::string& target = Local();
        switch (Pick(7)) {
        case 0: return head + target + " += " + Leaf() + " * " + Leaf() + "; ";
        case 1: return head + target + " -= " + Leaf() + " * " + Leaf() + "; ";
        case 2: return head + target + " " + OneOf({"+=", "-=", "*="}) + " " + Leaf() + "; ";
        case 3: return head + target + " = " + target + " " + OneOf({"+", "-", "/", "mod"}) + " " + Divisor() + "; ";
        case 4: return head + target + " += " + Leaf() + " " + OneOf({"/", "mod"}) + " " + Divisor() + "; ";
        case 5: return head + "a[" + counter + " mod " + OneOf({"4", "7", "10", "40", "-3"}) + "] = " + Leaf() + "; ";
        default: return head + OneOf({"a", "b"}) + "[" + Local() + " mod " + OneOf({"4", "7"}) + "] = " + counter + "; ";
        }
    }
    std::string Loop(int depth, int bound) {
        std::string counter = loops_ > 0 ? "j" : "i";
        loops_++;
        std::string text;
        if (oneStatementLoops_ && Chance(50)) {
            text = OneStatementLoop(counter);
            loops_--;
            return text;
        }
        switch (Pick(5)) {
        case 0:
            text = "for (" + counter + " = " + OneOf({"0", "-3", "0.5"}) + "; " + counter + " " +
                   OneOf({"<", "<=", "!="}) + " " + (Chance(70) ? OneOf({"5", "17", "40", "8.5"}) : Leaf()) + "; " +
                   counter + " += " + Step() + ") " + Block(depth, bound);
            break;
        case 1:
            text = "for (" + counter + " = " + OneOf({"10", "25", "3.5"}) + "; " + counter + " " +
                   OneOf({">", ">=", "!="}) + " " + (Chance(70) ? OneOf({"0", "-2", "1"}) : Leaf()) + "; " + counter +
                   " -= " + Step() + ") " + Block(depth, bound);
            break;
        case 2:
            text = "{ " + counter + " = 0; while (" + counter + " < " + OneOf({"6", "30", "12.5"}) + ") { " + counter +
                   " += " + Step() + "; " + Block(depth, bound) + "} } ";
            break;
        case 3: text = "repeat (" + (Chance(60) ? OneOf({"3", "2.5", "20", "0", "-1"}) : Leaf()) + ") " + Block(depth, bound); break;
        default:
            text = "with (" + OneOf({"self", "self", "all", "noone"}) + ") { " + Statement(depth + 1, bound) +
                   Statement(depth + 1, bound) + "} ";
            break;
        }
        loops_--;
        return text;
    }
    std::string Statement(int depth, int bound) {
        int r = Pick(100);
        const std::string& target = Local();
        if (r < 12) return target + " = " + Expr(0) + "; ";
        if (r < 20) return target + " " + OneOf({"+=", "-=", "*=", "/="}) + " " + Expr(1) + "; ";
        if (r < 26) return target + " = " + target + " " + OneOf({"+", "-", "*"}) + " " + Leaf() + "; ";
        if (r < 31) return target + " += " + Leaf() + " * " + Leaf() + "; ";
        if (r < 36) return "s = s + " + OneOf({"'x'", "'yz'", "''"}) + "; ";
        if (r < 37) return (Chance(70) ? "s = string(" + Local() + "); " : target + " = " + OneOf({"'txt'", "s"}) + "; ");
        if (r < 38) return "s = string(" + Call(1) + ") + s; ";
        if (r < 50) return OneOf({"a", "a", "b"}) + "[" + Index() + "] = " + (Chance(75) ? Leaf() : Expr(1)) + "; ";
        if (r < 53) return "global.g0 += " + Expr(1) + "; ";
        if (r < 55) return "global.g1 += string(" + Leaf() + "); ";
        if (r < 56) return Call(1) + "; ";
        if (r < 57) return Chance(40) ? "b = a; " : std::string(OneOf({"a", "k"})) + " = " + Leaf() + "; ";
        if (r < 58) return inScript_ ? std::string(OneOf({"argument0", "argument[1]", "argument[2]"})) + " = " + Leaf() + "; "
                                     : "if (" + Test() + ") exit; ";
        if (r < 59) return "scr_first(); ";
        if (r < 72) {
            std::string text = "if (" + Test() + ") " + Statement(depth + 1, bound);
            if (Chance(40)) text += "else " + Statement(depth + 1, bound);
            return text;
        }
        if (r < 74 && loops_ > 0) return "i " + OneOf({"+=", "-=", "="}) + " " + Leaf() + "; ";
        if (depth < 2 && loops_ < 2) return Loop(depth, bound);
        return target + " += " + Leaf() + "; ";
    }

    std::mt19937 rng_;
    std::vector<std::string> locals_;
    bool inScript_ = false;
    int loops_ = 0;
    bool oneStatementLoops_ = false;
};

// Batches of programs, each batch with a second script of its own; every
// program and its scripts are printed when the two ways differ.
TEST_F(Vm, RandomProgramsLeaveWhatTheirWordsLeave) {
    // Nothing, reals or a text; Fibonacci numbers of arguments up to 9.
    const char* first =
        "if (argument_count == 0) exit; "
        "if (argument_count == 3) return argument0 * argument1 - argument[2]; "
        "if (is_string(argument0)) return argument0 + 'y'; "
        "if (argument_count == 2) { if (is_string(argument1)) return string(argument0) + argument1; "
        "return argument0 * 2 + argument1; } "
        "if (argument0 > 9) return -argument0; "
        "if (argument0 < 2) return argument0; "
        "return scr_first(argument0 - 1) + scr_first(argument0 - 2)";
    const std::vector<const char*> compared = {"g0", "g1", "d0", "d1", "d2", "d3", "d4",
                                               "d5", "d6", "d7", "d8", "d9", "n"};
    // Another seed (VM_RANDOM_SEED) makes other programs, for a longer look.
    const char* seed = std::getenv("VM_RANDOM_SEED");
    ProgramMaker maker(seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 20261216u);
    // The last batches also have loops of one statement.
    constexpr int kBatches = 26, kPerBatch = 15, kFirstWithLoopsOfOneStatement = 20;
    for (int batch = 0; batch < kBatches; batch++) {
        if (batch == kFirstWithLoopsOfOneStatement) maker.UseLoopsOfOneStatement();
        // What the compiler turns down (a constant divided by zero once
        // folded, texts compared with numbers) is made again.
        std::string second = maker.Script();
        while (!Compile(second).ok) second = maker.Script();
        std::vector<std::string> programs;
        for (int k = 0; k < kPerBatch; k++) {
            std::string text = maker.Program(batch * kPerBatch + k);
            while (!Compile(text).ok) text = maker.Program(batch * kPerBatch + k);
            programs.push_back(text);
        }
        std::vector<BothWaysCase> cases;
        for (const std::string& text : programs) cases.push_back({text.c_str(), "", true});
        SCOPED_TRACE("scr_first: " + std::string(first) + "\nscr_second: " + second);
        LoadScripts(first, second.c_str());
        RunBothWays(cases.data(), cases.size(), compared);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
