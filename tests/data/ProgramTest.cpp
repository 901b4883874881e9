// The program on game data: with -game it loads another container and logs
// its progress; a bad container stops it with a message and exit code 1.

#include <string>
#include <vector>

#include "Linux/SystemM.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/RunProgram.h"

namespace {

class Program : public testing::Test {
protected:
    void SetUp() override {
        dir_ = System_MakeTempDirectory("program-test");
        setenv("HOLLIN_FRAME_LIMIT", "3", 1);  // the program runs its game for three frames
    }
    void TearDown() override { System_RemoveTree(dir_); }

    // Runs the program with the arguments; answers its exit code (-1 when it
    // did not end by itself) and leaves its -debugoutput log in `log`.
    int Run(std::vector<std::string> arguments, std::string* log) {
        std::string log_file = dir_ + "debug.log";
        arguments.insert(arguments.begin(), HOLLIN_PROGRAM);
        arguments.push_back("-debugoutput");
        arguments.push_back(log_file);
        int code = hollin_test::RunProgram(arguments);
        *log = ReadTextFile(log_file);
        std::remove(log_file.c_str());
        return code;
    }

    std::string dir_;
};

TEST_F(Program, LoadsTheContainerThatGameNames) {
    std::string game = dir_ + "fixture.hgd";
    WriteBytes(game, FixtureContainer());
    std::string log;
    EXPECT_EQ(Run({"-game", game}, &log), 0);
    for (const std::string& line : {
             "RunnerLoadGame: " + game + "\n",
             "RunnerLoadGame() - " + game + "\n",
             "Checking if INIFile " + dir_ + "options.ini Exists\n",
             "Reading File " + game + "\nLoaded File " + game + "\nIFF wad found\n",
             std::string("Get Resolution\nGet Header Information\nInitHNLFunctions\n"),
             std::string("Do The Work\nLoadGameData()\ninitialise everything!\nProcess Chunk: GEN8   136\n"),
             std::string("Process Chunk: AUDO"),
             std::string("PrepareGame()\nExtension_Prepare() \n"),
             std::string("Sound_Prepare() \nInitGraphics() \nFinished PrepareGame() \n"),
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin:\n" << log;
    }
}

TEST_F(Program, RunsTheContainerBuiltIntoIt) {
    std::string log;
    EXPECT_EQ(Run({}, &log), 0);
    EXPECT_NE(log.find("RunnerLoadGame: (null)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Reading File " HOLLIN_PROGRAM "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Finished PrepareGame() \n"), std::string::npos) << log;
}

TEST_F(Program, StopsOnABadContainer) {
    std::string game = dir_ + "bad.hgd";
    std::vector<uint8_t> bytes = FixtureContainer();
    SetU32(bytes, 4, GetU32(bytes, 4) - 1);
    WriteBytes(game, bytes);
    std::string log;
    EXPECT_EQ(Run({"-game", game}, &log), 1);
    EXPECT_NE(log.find("Game data error: the length word of the game data"), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to load the game\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("LoadGameData()"), std::string::npos) << log;

    EXPECT_EQ(Run({"-game", dir_ + "missing.hgd"}, &log), 1);
    EXPECT_NE(log.find("FAILED to load File " + dir_ + "missing.hgd\nFailed to load the game\n"), std::string::npos)
        << log;
}

}  // namespace
