// The program on the rooms fixture, headless, for a fixed number of frames:
// the events its controller and markers log show the order of events
// across room changes, a persistent room entered again, and a restart.

#include <sstream>
#include <string>
#include <vector>

#include "Linux/SystemM.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunProgram.h"

namespace {

class RoomsProgram : public testing::Test {
protected:
    void SetUp() override { dir_ = System_MakeTempDirectory("rooms-program"); }
    void TearDown() override { System_RemoveTree(dir_); }

    // Runs the program for `frames` frames; answers its exit code and leaves
    // the lines of its -output log in `lines`.
    // The switches after the logs' are `game` (by default the fixture's).
    int Run(int frames, std::vector<std::string>* lines, std::string* debug_log,
            const std::vector<std::string>& game = {"-game", ROOMS_CONTAINER}) {
        return RunWith({"HOLLIN_FRAME_LIMIT=" + std::to_string(frames)}, lines, debug_log, game);
    }

    // The same with the environment's test aids given.
    int RunWith(const std::vector<std::string>& environment, std::vector<std::string>* lines, std::string* debug_log,
                const std::vector<std::string>& game = {"-game", ROOMS_CONTAINER}) {
        std::string output = dir_ + "output.log", debug = dir_ + "debug.log";
        std::vector<std::string> arguments = {ROOMS_PROGRAM, "-output", output, "-debugoutput", debug};
        arguments.insert(arguments.end(), game.begin(), game.end());
        std::vector<std::string> variables = {hollin_test::HEADLESS_VIDEO};
        variables.insert(variables.end(), environment.begin(), environment.end());
        int code = hollin_test::RunProgram(arguments, variables, dir_ + "errors.log");
        std::vector<uint8_t> output_bytes = ReadFileBytes(output);
        std::istringstream in(std::string(output_bytes.begin(), output_bytes.end()));
        lines->clear();
        for (std::string line; std::getline(in, line);) lines->push_back(line);
        std::vector<uint8_t> debug_bytes = ReadFileBytes(debug);
        debug_log->assign(debug_bytes.begin(), debug_bytes.end());
        return code;
    }

    std::string dir_;
};

TEST_F(RoomsProgram, TheGameSwitchWithoutAFileNameEndsWithOne) {
    // The program carries a built-in game, which must not start instead.
    for (const std::vector<std::string>& game :
         {std::vector<std::string>{"-game"}, std::vector<std::string>{"-game", ""}}) {
        SCOPED_TRACE(game.size());
        std::vector<std::string> lines;
        std::string debug;
        EXPECT_EQ(Run(3, &lines, &debug, game), 1) << debug;
        EXPECT_NE(debug.find("the -game switch needs a file name"), std::string::npos) << debug;
        EXPECT_EQ(debug.find("Entering main loop."), std::string::npos) << debug;
    }
}

TEST_F(RoomsProgram, LogsTheEventsOfTwelveFramesInTheirOrder) {
    std::vector<std::string> lines;
    std::string debug;
    ASSERT_EQ(Run(12, &lines, &debug), 0) << debug;
    EXPECT_NE(debug.find("Entering main loop.\n"), std::string::npos) << debug;
    // rm_one: the placed instances' Create events and creation code in record
    // order, Game Start, the room's creation code, Room Start by depth.
    const std::vector<std::string> first_room = {
        "controller create rm_one 100001",
        "controller creation code rm_one",
        "marker create rm_one 100020",
        "controller game start rm_one",
        "room creation code rm_one",
        "controller room start rm_one steps 0",
        "marker room start rm_one 100020 starts 1",
        "controller step 1 rm_one",
        "controller step 2 rm_one",
        // the step asked for the next room; the frame ends, rm_one is left
        "controller room end rm_one",
        "marker room end rm_one 100020",
        // the controller arrives carried, with its steps, and no Create
        "marker create rm_two 100002",
        "marker creation code rm_two 100002",
        "room creation code rm_two",
        "controller room start rm_two steps 2",
        "marker room start rm_two 100002 starts 1",
        "controller step 3 rm_two",
        "controller step 4 rm_two",
    };
    std::vector<std::string> expected = first_room;
    for (const char* line : {
             "controller room end rm_two",
             "marker room end rm_two 100002",
             "marker create rm_three 100003",
             "controller room start rm_three steps 4",
             "marker room start rm_three 100003 starts 1",
             "controller step 5 rm_three",
             "controller step 6 rm_three",
             "controller room end rm_three",
             "marker room end rm_three 100003",
             // rm_two is persistent: its marker is where it was, with its
             // variables; no Create, creation code or room code runs again
             "controller room start rm_two steps 6",
             "marker room start rm_two 100002 starts 2",
             "controller step 7 rm_two",
             "controller step 8 rm_two",
             // the restart ends the game in rm_two ...
             "controller room end rm_two",
             "marker room end rm_two 100002",
             "controller game end rm_two",
         }) {
        expected.push_back(line);
    }
    // ... and starts it again in rm_one: nothing persists, rm_two is new.
    expected.insert(expected.end(), first_room.begin(), first_room.end());
    // The frame limit ends the loop; the game ends in rm_two.
    for (const char* line : {"controller room end rm_two", "marker room end rm_two 100002", "controller game end rm_two"}) {
        expected.push_back(line);
    }
    EXPECT_EQ(lines, expected);
}

// The frame that asks for the next room presents nothing, so the second
// frame presented is the third: the present limit and the first-frame mark
// of the start-up timing count frames shown, not frames run.
TEST_F(RoomsProgram, ThePresentLimitCountsTheFramesShown) {
    std::vector<std::string> lines;
    std::string debug;
    ASSERT_EQ(RunWith({"HOLLIN_PRESENT_LIMIT=2", "HOLLIN_STARTUP_MARKS=1"}, &lines, &debug), 0) << debug;
    ASSERT_GE(lines.size(), 4u);
    const std::vector<std::string> last(lines.end() - 4, lines.end());
    const std::vector<std::string> expected = {"controller step 3 rm_two", "controller room end rm_two",
                                               "marker room end rm_two 100002", "controller game end rm_two"};
    EXPECT_EQ(last, expected);
    std::vector<uint8_t> errors = ReadFileBytes(dir_ + "errors.log");
    std::string marks(errors.begin(), errors.end());
    size_t first = marks.find("hollin-startup first-frame ");
    EXPECT_NE(first, std::string::npos) << marks;
    EXPECT_EQ(marks.find("hollin-startup first-frame ", first + 1), std::string::npos) << marks;
}

}  // namespace
