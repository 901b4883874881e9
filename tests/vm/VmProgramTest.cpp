// The real program runs a game whose events, scripts and room creation code
// are all script text, once by bytecode and once with -oldexec; the lines
// its code shows and the state it saves are checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Linux/SystemM.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunProgram.h"

namespace {

class TextGame : public testing::Test {
protected:
    void SetUp() override { dir_ = System_MakeTempDirectory("vmtext"); }
    void TearDown() override { System_RemoveTree(dir_); }

    int Run(bool old_exec, const char* container = VMTEXT_CONTAINER) {
        std::vector<std::string> arguments = {VMTEXT_PROGRAM, "-game", container, "-output", dir_ + "output.log"};
        if (old_exec) arguments.push_back("-oldexec");
        return hollin_test::RunProgram(arguments, {"HOLLIN_FRAME_LIMIT=30", "XDG_DATA_HOME=" + dir_ + "data",
                                                   hollin_test::HEADLESS_VIDEO});
    }
    std::vector<std::string> Lines(const std::string& file) {
        std::vector<uint8_t> bytes = ReadFileBytes(dir_ + file);
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.push_back(line);
        }
        return lines;
    }
    std::string dir_;
};

TEST_F(TextGame, RunsByBytecodeAndByTheTreeInterpreter) {
    struct Case {
        bool oldExec;
        const char* equal;  // bytecode compares reals within the epsilon, the tree exactly
    } cases[] = {{false, "equal 1"}, {true, "equal 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldExec ? "-oldexec" : "bytecode");
        ASSERT_EQ(Run(c.oldExec), 0) << "the program's exit code";
        EXPECT_EQ(Lines("output.log"), (std::vector<std::string>{
                                           "double 42.10",
                                           "join 1-b-3",
                                           c.equal,
                                           "repeat 2",
                                           "case b",
                                           "fell through",
                                           "room creation 64x48",
                                           "marks 12",
                                           "saved at step 3",
                                       }));
        EXPECT_EQ(Lines("data/VM Text Fixture/state.ini"),
                  (std::vector<std::string>{"[state]", "marks=12", "count=3.000000"}));
        System_RemoveTree(dir_ + "data");
        std::remove((dir_ + "output.log").c_str());
    }
}

// "Trace" of options.ini beside the game file stands over -trace; without
// the key the switch counts.
TEST_F(TextGame, TheOptionsFilesTraceStandsOverTheSwitch) {
    struct Case {
        const char* ini;  // null: no options.ini
        bool traceSwitch;
        bool traced;
    } cases[] = {{"[DEFAULT]\r\nTrace=1\r\n", false, true},
                 {"[DEFAULT]\r\nTrace=0\r\n", true, false},
                 {nullptr, true, true},
                 {nullptr, false, false}};
    std::string game = dir_ + "game.hgd";
    auto write = [](const std::string& path, const std::string& text) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    };
    std::vector<uint8_t> container = ReadFileBytes(VMTEXT_CONTAINER);
    write(game, std::string(container.begin(), container.end()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ini ? c.ini : "no options.ini") + (c.traceSwitch ? " -trace" : ""));
        std::remove((dir_ + "options.ini").c_str());
        if (c.ini) write(dir_ + "options.ini", c.ini);
        std::vector<std::string> arguments = {VMTEXT_PROGRAM, "-game", game, "-debugoutput", dir_ + "debug.log"};
        if (c.traceSwitch) arguments.push_back("-trace");
        ASSERT_EQ(hollin_test::RunProgram(arguments, {"HOLLIN_FRAME_LIMIT=3", "XDG_DATA_HOME=" + dir_ + "data",
                                                      hollin_test::HEADLESS_VIDEO}),
                  0);
        std::vector<uint8_t> log = ReadFileBytes(dir_ + "debug.log");
        std::string text(log.begin(), log.end());
        EXPECT_EQ(text.find("script call = ") != std::string::npos, c.traced);
        std::remove((dir_ + "debug.log").c_str());
    }
}

// Scripts that call themselves without end, directly and through
// script_execute: each chain ends in a "Stack overflow..." report, at the
// depth limit or where the machine stack would run out, and the game runs
// on to its next step.
TEST_F(TextGame, EndlessRecursionIsReportedAndTheGameGoesOn) {
    for (bool old_exec : {false, true}) {
        SCOPED_TRACE(old_exec ? "-oldexec" : "bytecode");
        ASSERT_EQ(Run(old_exec, VMDEEP_CONTAINER), 0) << "the program's exit code";
        std::vector<std::string> lines = Lines("output.log");
        std::vector<std::string> shown;  // the game's own lines
        int reports = 0;
        for (const std::string& line : lines) {
            if (line.find("Stack overflow...") != std::string::npos) reports++;
            for (const char* start : {"direct calls ", "script_execute ", "still running"}) {
                if (line.rfind(start, 0) == 0) shown.push_back(line);
            }
        }
        EXPECT_EQ(reports, 2) << "one report for each chain";
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[2], "still running");
        for (size_t k = 0; k < 2; k++) {
            int depth = std::atoi(shown[k].substr(shown[k].rfind(' ') + 1).c_str());
            // The deepest level that ran, for the record.
            std::printf("%s: %s\n", old_exec ? "-oldexec" : "bytecode", shown[k].c_str());
            EXPECT_GE(depth, 200) << shown[k];
            EXPECT_LE(depth, 1024) << shown[k];
        }
        std::remove((dir_ + "output.log").c_str());
    }
}

}  // namespace
