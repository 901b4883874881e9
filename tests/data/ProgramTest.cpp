// The program on game data: with -game it loads another container and logs
// its progress; a bad container stops it with a message and exit code 1.
// Started from a terminal it prints nothing there but real problems; its
// progress goes to the session log in the save area, and -debug shows it.
// Where its window could be shown nowhere it says so and stops.

#include <filesystem>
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
        arguments.emplace(arguments.begin(), HOLLIN_PROGRAM);
        arguments.push_back("-debugoutput");
        arguments.push_back(log_file);
        int code = hollin_test::RunProgram(arguments, {hollin_test::HEADLESS_VIDEO});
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

// Runs the program headless with the arguments, the save area under the
// test's directory, the sound library's `drivers` and the changes to the
// environment (RunProgram's, the later counting); answers the exit code and what it printed on
// each stream.
struct Printed {
    int code;
    std::string out, err;
};
Printed RunQuietly(const std::string& dir, std::vector<std::string> arguments, const std::string& drivers,
                   const std::vector<std::string>& environment = {}) {
    arguments.emplace(arguments.begin(), HOLLIN_PROGRAM);
    std::string out = dir + "stdout.txt", err = dir + "stderr.txt";
    std::vector<std::string> variables = {"XDG_DATA_HOME=" + dir + "data", "ALSOFT_DRIVERS=" + drivers,
                                          hollin_test::HEADLESS_VIDEO};
    variables.insert(variables.end(), environment.begin(), environment.end());
    int code = hollin_test::RunProgram(arguments, variables, err, out);
    return {code, ReadTextFile(out), ReadTextFile(err)};
}

TEST_F(Program, KeepsTheTerminalForRealProblemsAndLogsToTheSaveArea) {
    const std::string session = dir_ + "data/Tarnwick/debug.log";
    Printed run = RunQuietly(dir_, {}, "null");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    std::string log = ReadTextFile(session);
    EXPECT_EQ(log.find("RunnerLoadGame: (null)\n"), 0u) << "the log holds the start from its first line:\n" << log;
    EXPECT_NE(log.find("Finished PrepareGame() \n"), std::string::npos) << log;

    // No sound device: one line says so, and the library's own search for
    // one stays off the terminal.
    run = RunQuietly(dir_, {}, "no-such-driver");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No sound device could be opened: the game plays without sound.\n");
    log = ReadTextFile(session);
    EXPECT_EQ(log.find("RunnerLoadGame: (null)\n"), 0u) << "each start writes the log afresh";
    EXPECT_NE(log.find("No sound device could be opened"), std::string::npos) << log;

    // -debug shows the progress on the terminal as well.
    run = RunQuietly(dir_, {"-debug"}, "null");
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("RunnerLoadGame: (null)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Finished PrepareGame() \n"), std::string::npos) << run.out;
    EXPECT_NE(ReadTextFile(session).find("Finished PrepareGame() \n"), std::string::npos);
}

// Where the game's window would be shown nowhere (no display named, or none
// of those named reached) and no video driver was asked for, the program
// says so in one line and stops; without a display named it stops before
// it touches anything, the save area included. A driver asked for runs the
// game headless.
TEST_F(Program, WithoutADisplayItSaysSoAndStopsUnlessADriverIsAskedFor) {
    const std::string headless = ", and SDL_VIDEODRIVER asks for no video driver (SDL_VIDEODRIVER=dummy runs the "
                                 "game headless)\n";
    const std::string unset = "No display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set" + headless;
    // A display no server holds; the Wayland one looked for by default is
    // not in the (empty) runtime folder either.
    const std::string unreached = "No display to show the game on: DISPLAY=:4071 could not be opened" + headless;
    const std::vector<std::string> nothing = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const struct {
        const char* what;
        std::vector<std::string> environment;
        int code;
        std::string err;
        bool touches;  // the save area
    } cases[] = {
        {"no display and no driver", nothing, 1, unset, false},
        {"each of them empty", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, 1, unset, false},
        {"a display that is not there",
         {"DISPLAY=:4071", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR=" + dir_}, 1, unreached, true},
        {"no display and the dummy driver", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=dummy"}, 0, "", true},
    };
    for (const auto& c : cases) {
        System_RemoveTree(dir_ + "data");
        Printed run = RunQuietly(dir_, {}, "null", c.environment);
        EXPECT_EQ(run.code, c.code) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(std::filesystem::exists(dir_ + "data"), c.touches) << c.what;
    }
}

}  // namespace
