#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}
}  // namespace

TEST(Console, WritesStandardOutputAndAppendsItsOwnLogFile) {
    std::string dir = System_MakeTempDirectory("console-test");
    ASSERT_FALSE(dir.empty());
    std::string output_log = dir + "output.log", debug_log = dir + "debug.log";
    Console_SetLogFile(0, output_log.c_str());
    Console_SetLogFile(1, debug_log.c_str());

    testing::internal::CaptureStdout();
    Console_Debug->Output("RunnerLoadGame: %s\n", "game.hgd");
    Console_Output->Output("ERROR!!! :: %s\n", "boom");
    Console_Debug->Output("%d\n", 42);
    Console_Debug->Output(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RunnerLoadGame: game.hgd\nERROR!!! :: boom\n42\n");

    EXPECT_EQ(ReadFile(debug_log), "RunnerLoadGame: game.hgd\n42\n");
    EXPECT_EQ(ReadFile(output_log), "ERROR!!! :: boom\n");

    Console_SetLogFile(0, nullptr);
    Console_SetLogFile(1, nullptr);
    System_RemoveTree(dir);
}

TEST(Console, LogMessagesAreCutToTheConsoleBuffer) {
    std::string dir = System_MakeTempDirectory("console-test");
    std::string log = dir + "debug.log";
    Console_SetLogFile(1, log.c_str());
    std::string long_text(6000, 'x');
    testing::internal::CaptureStdout();
    Console_Debug->Output("%s", long_text.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout().size(), 6000u);
    EXPECT_EQ(ReadFile(log).size(), 4095u);
    Console_SetLogFile(1, nullptr);
    System_RemoveTree(dir);
}

TEST(Console, StreamConsoleGrowsByTheMessageAndAKilobyte) {
    uint64_t bytes = Memory_Total();
    {
        TErrStreamConsole stream;
        EXPECT_EQ(stream.capacity, 102400u);
        EXPECT_STREQ(stream.text, "");
        // Messages are formatted through a 16 KB buffer, so fill in pieces.
        std::string piece(10000, 'a');
        for (int i = 0; i < 10; i++) stream.Output("%s", piece.c_str());
        stream.Output("%s", std::string(2390, 'a').c_str());
        EXPECT_EQ(stream.capacity, 102400u);
        stream.Output("%s", "bbbbbbbbbbbbbbbbbbbb");  // 102390 + 20 + 2 is not below the capacity
        EXPECT_EQ(stream.capacity, 102400u + 20 + 1024);
        EXPECT_EQ(std::string(stream.text).size(), 102410u);
        EXPECT_EQ(std::string(stream.text).substr(102390), "bbbbbbbbbbbbbbbbbbbb");
    }
    EXPECT_EQ(Memory_Total(), bytes);
}

// The program keeps the debug console off the terminal: its messages reach
// only the files, while the output console's errors are still printed, and a
// notice goes to standard error and the debug console's places.
TEST(Console, DebugKeptOffTheTerminalStillReachesItsLogs) {
    std::string dir = System_MakeTempDirectory("console-test");
    std::string debug_log = dir + "debug.log";
    Console_SetLogFile(1, debug_log.c_str());
    Console_SetDebugOnTerminal(false);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Console_Debug->Output("progress %d\n", 1);
    Console_Output->Output("ERROR!!! :: %s\n", "boom");
    Console_Notice("No device: %s\n", "quiet");
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    Console_SetDebugOnTerminal(true);
    EXPECT_EQ(out, "ERROR!!! :: boom\n");
    EXPECT_EQ(err, "No device: quiet\n");
    EXPECT_EQ(ReadFile(debug_log), "progress 1\nNo device: quiet\n");
    Console_SetLogFile(1, nullptr);
    System_RemoveTree(dir);
}

// The session log keeps both consoles in order; what comes before its file
// is named is held (up to a limit) and written first; naming a file that
// cannot be written, or none, loses the log only.
TEST(Console, SessionLogHoldsUntilNamedThenAppendsBothConsoles) {
    std::string dir = System_MakeTempDirectory("console-test");
    std::string session = dir + "session.log";
    std::ofstream(session) << "an earlier run\n";
    testing::internal::CaptureStdout();
    Console_HoldSessionLog();
    Console_Debug->Output("first\n");
    Console_Output->Output("second\n");
    Console_SetSessionLog(session.c_str());
    Console_Debug->Output("third\n");
    EXPECT_EQ(Console_SessionLogPath(), session);
    EXPECT_EQ(ReadFile(session), "first\nsecond\nthird\n") << "each run starts the file afresh";

    // Held text past the limit is dropped; the messages still reach stdout.
    std::string piece(4000, 'h');
    Console_HoldSessionLog();
    for (size_t i = 0; i < CONSOLE_HELD_LIMIT / 4000 + 2; i++) Console_Debug->Output("%s", piece.c_str());
    Console_SetSessionLog(session.c_str());
    EXPECT_EQ(ReadFile(session).size(), CONSOLE_HELD_LIMIT);

    Console_HoldSessionLog();
    Console_Debug->Output("held\n");
    Console_SetSessionLog((dir + "missing/session.log").c_str());
    Console_Debug->Output("after\n");
    Console_SetSessionLog(nullptr);
    Console_Debug->Output("none\n");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(out.size() - 16), "held\nafter\nnone\n");
    EXPECT_TRUE(Console_SessionLogPath().empty());
    System_RemoveTree(dir);
}

// A notice and an error that no script reported both go to standard error,
// never to standard output, and to the session log and the -debugoutput log;
// an error also to the -output log, once when both logs name one file.
TEST(Console, NoticesAndErrorsReachStandardErrorAndTheLogs) {
    struct Case {
        const char* name;
        void (*write)(const char* format, ...);
        bool in_output_log;
    };
    for (const Case& c : {Case{"notice", Console_Notice, false}, Case{"error", Console_Error, true}}) {
        SCOPED_TRACE(c.name);
        std::string dir = System_MakeTempDirectory("console-test");
        std::string output_log = dir + "output.log", debug_log = dir + "debug.log", session = dir + "session.log";
        Console_SetLogFile(0, output_log.c_str());
        Console_SetLogFile(1, debug_log.c_str());
        Console_SetSessionLog(session.c_str());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        c.write("Failed to write %s: %s\n", "a.ini", "No space left on device");
        std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
        const std::string line = "Failed to write a.ini: No space left on device\n";
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, line);
        EXPECT_EQ(ReadFile(session), line);
        EXPECT_EQ(ReadFile(debug_log), line);
        EXPECT_EQ(ReadFile(output_log), c.in_output_log ? line : "");

        // Both logs in one file: the message is written there once.
        Console_SetLogFile(0, debug_log.c_str());
        c.write("again\n");
        EXPECT_EQ(ReadFile(debug_log), line + "again\n");

        Console_SetSessionLog(nullptr);
        Console_SetLogFile(0, nullptr);
        Console_SetLogFile(1, nullptr);
        System_RemoveTree(dir);
    }
}
