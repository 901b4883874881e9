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
