// The route played from its recordings, segment by segment in order: each
// from the save the segment before wrote (the first from a new game in an
// empty save area), played with the real keys and mouse to its last
// fountain, which saves. Each run is checked against its checkpoints (and
// their shots), the rooms entered in order, a clean log and the fountain's
// save against the game of the step that wrote it; that save is kept in
// the build tree as the next segment's start (Route.h). The last segment is
// checked against the end instead: the progress its death in the gold room
// writes into the save, the ending's slides in order and the title after.
//
// The recordings but the first are made by the bot (Bot.h):
//
//     PLAYTHROUGH_MAKE=<segment> test_playthrough_route
//
// (the segment's name or its number) plays the segment's moves from the
// kept save of the segment before, which its own run or making left, and
// writes the segment's .run and .points beside this file and its save as
// the next start. A change to the game that moves the route means making
// that segment and the ones after it again, in order.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Linux/SystemM.h"
#include "tests/playthrough/Route.h"

namespace {

class RouteRun : public RouteBot {
protected:
    // The save area as the segment starts: empty for the first (a new game,
    // the splash to show); else that of a game started once (the save area
    // is named after the game; the start marks the splash as shown) with
    // the save the segment before wrote as slot 1.
    void PrepareStart(const RouteSegment& s) {
        if (!s.start) return;
        const RouteSegment* before = SegmentBefore(s);
        ASSERT_NE(before, nullptr);
        std::string start = ReadFile(ChainSave(*before));
        ASSERT_FALSE(start.empty()) << "no save of the segment before, " << before->name << ", in "
                                    << ChainSave(*before) << ": its run (or making) writes it";
        ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
        EndGame();
        WriteSave("save_slot1.ini", start);
    }

    // Keeps slot 1's save as the segment's end, the next one's start.
    void KeepSave(const RouteSegment& s) {
        std::filesystem::create_directories(std::filesystem::path(ChainSave(s)).parent_path());
        std::string saved = ReadSave("save_slot1.ini");
        std::ofstream(ChainSave(s) + ".part", std::ios::binary) << saved;
        std::filesystem::rename(ChainSave(s) + ".part", ChainSave(s));
    }
};

class RouteTest : public RouteRun, public testing::WithParamInterface<RouteSegment> {};

TEST_P(RouteTest, PlaysToItsFountainWhichSavesTheGameTheNextSegmentStartsFrom) {
    const RouteSegment& s = GetParam();
    // A run that fails leaves no start for the segments after it.
    std::remove(ChainSave(s).c_str());
    // A process picks its video driver with its first game: shots need
    // the display's.
    std::vector<Checkpoint> points = ReadCheckpoints(RouteFile(std::string(s.name) + ".points"));
    for (const Checkpoint& c : points)
        if (!c.shot.empty() && std::getenv("DISPLAY")) unsetenv("SDL_VIDEODRIVER");
    PrepareStart(s);
    if (HasFatalFailure()) return;
    // The last is checked against the end (the route plays without audio:
    // the ending's runs of EndingTest.cpp hear the credits music).
    Ending ending;
    if (!s.end) WatchTheEnding(&ending);
    std::string differs =
        Play(PLAYTHROUGH_DIR "/" + std::string(s.name) + ".rec", RouteFile(std::string(s.name) + ".points"),
             {"-noaudio"});
    each_step_ = nullptr;
    ASSERT_EQ(differs, "") << "rooms entered: " << Rooms();
    EXPECT_EQ(Rooms(), s.rooms);
    ExpectCleanLog(s.name);
    if (!s.end) {
        ExpectTheEnding(ending, ReadFile(ChainSave(*SegmentBefore(s))), false);
        if (!HasFailure()) KeepSave(s);
        return;
    }
    if (!s.start)
        EXPECT_FALSE(Running()) << "the title's Exit did not end the game";
    else
        EXPECT_EQ(RoomName(), s.end);

    // The last fountain saved the game as it stood then.
    ASSERT_TRUE(SaveExists("save_slot1.ini"));
    EXPECT_EQ(save_room_name_, s.end) << "the save was last written in step " << save_step_;
    std::map<std::string, std::string> saved = SaveSection(ReadSave("save_slot1.ini"));
    EXPECT_TRUE(Alike(saved["room"], std::to_string(save_room_))) << saved["room"];
    int kept = 0;
    for (const auto& [key, value] : at_save_)
        if (Kept(key)) {
            kept++;
            EXPECT_TRUE(saved.count(key)) << key << " is not in the save";
            EXPECT_TRUE(Alike(saved[key], value)) << key << ": saved " << saved[key] << ", the game had " << value;
        }
    EXPECT_GT(kept, 30);
    if (!HasFailure()) KeepSave(s);
}

INSTANTIATE_TEST_SUITE_P(Route, RouteTest, testing::ValuesIn(Route()),
                         [](const testing::TestParamInfo<RouteSegment>& info) { return std::string(info.param.name); });

// Every recording in route/ is a segment of the table, in its order, and
// every segment has its recording and checkpoints.
TEST(RouteFiles, AreTheSegmentsOfTheRouteInOrder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PLAYTHROUGH_SOURCE "/route"))
        if (entry.path().extension() == ".run") files.push_back(entry.path().stem().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> table;
    for (const RouteSegment& s : Route()) {
        table.push_back(s.name);
        EXPECT_TRUE(std::filesystem::exists(RouteFile(std::string(s.name) + ".points"))) << s.name;
    }
    EXPECT_EQ(files, table);
    for (size_t n = 0; n < table.size(); n++) {
        char number[32];
        std::snprintf(number, sizeof number, "%02zu_", n + 1);
        EXPECT_EQ(table[n].rfind(number, 0), 0u) << table[n] << " is segment " << n + 1;
        if (n > 0) {
            EXPECT_STREQ(Route()[n].start, Route()[n - 1].end) << table[n];
        }
    }
}

// The bot's script must give make-recording the very records the bot fed:
// keys held across steps, pressed and let go in one step, two at once,
// both buttons, the pointer moving and staying, a left press with the
// pointer moved and not.
TEST(RouteScript, GivesTheRecordingToolTheRecordsTheBotFed) {
    const ScriptedStep steps[] = {
        {{}, {}, 0, 0},       {{KEY_D}, {}, 0, 0},       {{KEY_D, KEY_W}, {}, 0, 0},         {{KEY_W}, {}, 512, 320},
        {{}, {1}, 512, 320},  {{}, {1}, 600, 320},       {{KEY_A}, {2}, 100, 700},           {{KEY_A, KEY_SPACE}, {1, 2}, 100, 700},
        {{'3'}, {}, 100, 700}, {{16}, {1}, 100, 700},    {{}, {}, 0, 0},
    };
    ScriptedInput input;
    std::string fed;
    int step = 0;
    for (const ScriptedStep& now : steps) {
        uint8_t record[IO_RECORD_SIZE];
        input.Encode(++step, now, record);
        fed.append(reinterpret_cast<const char*>(record), IO_RECORD_SIZE);
    }
    std::string dir = System_MakeTempDirectory("script");
    std::ofstream(dir + "steps.run") << "steps " << step << "\n" << input.Script();
    std::string command = "'" HOLLIN_TOOLS "/make-recording' '" + dir + "steps.run' '" + dir + "steps.rec'";
    ASSERT_EQ(std::system(command.c_str()), 0) << input.Script();
    std::string made = ReadFile(dir + "steps.rec");
    ASSERT_EQ(made.size(), fed.size());
    for (int n = 0; n < step; n++)
        EXPECT_EQ(made.substr(n * IO_RECORD_SIZE, IO_RECORD_SIZE), fed.substr(n * IO_RECORD_SIZE, IO_RECORD_SIZE))
            << "step " << n + 1 << " of\n"
            << input.Script();
    System_RemoveTree(dir);
}

// ---------------------------------------------------------------- making

class RouteMaker : public RouteRun {};

TEST_F(RouteMaker, MakesTheSegmentNamedByPlaythroughMake) {
    const char* wanted = std::getenv("PLAYTHROUGH_MAKE");
    if (!wanted) GTEST_SKIP() << "PLAYTHROUGH_MAKE=<segment> makes that segment's recording";
    const RouteSegment* found = nullptr;
    for (const RouteSegment& s : Route())
        if (s.name == std::string(wanted) || std::string(s.name).rfind(std::string(wanted) + "_", 0) == 0)
            found = &s;
    ASSERT_NE(found, nullptr) << "no segment " << wanted;
    const RouteSegment& s = *found;
    // The first segment is a new game in an empty save area: its moves
    // start at the title and end with the pause menu's way out.
    PrepareStart(s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Begin({"-noaudio"})) << Output();
    testing::internal::CaptureStdout();
    std::string why;
    if (s.start) {
        why = PlayMoves({{"menu", Act::Title}});
        if (why.empty() && RoomName() != s.start) why = "continued into " + RoomName();
    }
    if (why.empty()) why = PlayMoves(s.moves);
    // The last plays on from the ending's slides to a second on the title.
    if (why.empty() && !s.end) why = IdleToTheTitle(30);
    testing::internal::GetCapturedStdout();
    if (!why.empty()) {
        // What was played up to there, to look at.
        std::filesystem::create_directories(PLAYTHROUGH_DIR "/route-failed");
        std::ofstream(PLAYTHROUGH_DIR "/route-failed/" + std::string(s.name) + ".run") << Script();
        std::ofstream(PLAYTHROUGH_DIR "/route-failed/" + std::string(s.name) + ".points") << Points();
    }
    ASSERT_EQ(why, "") << "at step " << Steps() << ", rooms entered: " << RoomsEntered() << "\n" << Output();
    ASSERT_GT(SaveStep(), 0) << "the last fountain did not save";
    if (s.start && s.end) {
        EXPECT_EQ(RoomName(), s.end);
    }
    EXPECT_EQ(RoomsEntered(), s.rooms);

    std::ofstream(RouteFile(std::string(s.name) + ".run"))
        << "# " << (s.start ? s.start : "A new game") << " to " << (s.end ? s.end : "the ending and the title")
        << ", played by the route bot (PLAYTHROUGH_MAKE=" << s.name << "): "
        << (s.start ? "slot 1\n# continued from the title" : "New and slot 1\n# on the title of a fresh install")
        << ", then the segment's moves. Made on the game container\n"
        << "# built from content/ as committed beside this file, "
        << (s.start ? "from the save the segment\n# before wrote, " : "\n# ")
        << "at the program's own starting random sequence.\n"
        << Script();
    std::ofstream(RouteFile(std::string(s.name) + ".points"))
        << "# STEP ROOM X Y (the player's position), or STEP ROOM - without a player,\n"
        << "# then saved values of the game by their save-file key.\n"
        << Points();
    KeepSave(s);
    EXPECT_EQ(ScriptGivesTheRecordsFed(HOLLIN_TOOLS), "");
    std::fprintf(stderr, "%s: %d steps, saved in step %d\n", s.name, Steps(), SaveStep());
}

}  // namespace
