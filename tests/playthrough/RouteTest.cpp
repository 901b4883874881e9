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
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
        ASSERT_FALSE(start.empty()) << NoChainSave(*before);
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

// ---------------------------------------------------------------- shots

// The checkpoints of a segment's checkpoints file that carry a picture:
// the step, the room it showed, its name and the note after the line's '#',
// carried to the segment's remake.
std::vector<Checkpoint> ShotsOf(const std::string& points) {
    std::vector<Checkpoint> out;
    for (const Checkpoint& c : ParseCheckpoints(points, "the segment's checkpoints"))
        if (!c.shot.empty()) out.push_back(c);
    return out;
}

// The remade checkpoints `points` with each shot on the line of its step
// (the bot writes one there: RouteBot::PointAlsoAt). A shot whose step the
// remake has no line for (it ends sooner) is lost, and one whose step now
// stands in another room is kept but moved (its picture shows another
// place): each is said in `lost` and `moved`.
std::string WithShots(const std::string& points, const std::vector<Checkpoint>& shots, std::vector<std::string>* lost,
                      std::vector<std::string>* moved) {
    std::map<int, const Checkpoint*> at;
    for (const Checkpoint& shot : shots) at[shot.step] = &shot;
    std::string out;
    std::istringstream lines(points);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        int step = 0;
        std::string room;
        auto found = words >> step >> room ? at.find(step) : at.end();
        if (found != at.end()) {
            const Checkpoint& shot = *found->second;
            line += " shot=" + shot.shot + (shot.note.empty() ? "" : "    # " + shot.note);
            if (room != shot.room)
                moved->push_back("shot " + shot.shot + " at step " + std::to_string(step) + " showed " + shot.room +
                                 ", now " + room);
            at.erase(found);
        }
        out += line + "\n";
    }
    for (const auto& [step, shot] : at)
        lost->push_back("shot " + shot->shot + " at step " + std::to_string(step) + " in " + shot->room +
                        ": the remade segment has no checkpoint there");
    return out;
}

TEST(RouteShots, ARemadeSegmentKeepsItsShotsAndSaysWhichItCannot) {
    const std::string old =
        "# STEP ROOM X Y\n"
        "1 menu -\n"
        "100 zibbo - shot=splash    # the splash\n"
        "1000 room_a 376.00 468.00 shot=look_a    # swum in, two fish ahead\n"
        "1500 room_b 10.00 20.00 shot=b\n"
        "2600 room_c 1.00 2.00 shot=c    # past the remake's end\n";
    std::vector<Checkpoint> shots = ShotsOf(old);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[1].step, 1000);
    EXPECT_EQ(shots[1].room, "room_a");
    EXPECT_EQ(shots[1].shot, "look_a");
    EXPECT_EQ(shots[1].note, "swum in, two fish ahead");
    EXPECT_EQ(shots[2].note, "");
    const std::string remade =
        "# STEP ROOM X Y\n"
        "1 menu -\n"
        "100 zibbo -\n"
        "352 room_a 330.00 352.00 hud.hp=73.12\n"
        "1000 room_a 380.00 470.00\n"
        "1500 room_x 12.00 20.00\n"
        "2494 room_c 96.00 352.00 hud.hp=53.92\n";
    std::vector<std::string> lost, moved;
    EXPECT_EQ(WithShots(remade, shots, &lost, &moved),
              "# STEP ROOM X Y\n"
              "1 menu -\n"
              "100 zibbo - shot=splash    # the splash\n"
              "352 room_a 330.00 352.00 hud.hp=73.12\n"
              "1000 room_a 380.00 470.00 shot=look_a    # swum in, two fish ahead\n"
              "1500 room_x 12.00 20.00 shot=b\n"
              "2494 room_c 96.00 352.00 hud.hp=53.92\n");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_NE(lost[0].find("shot c at step 2600"), std::string::npos) << lost[0];
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(moved[0].find("shot b at step 1500 showed room_b, now room_x"), std::string::npos) << moved[0];
}

// ---------------------------------------------------------------- the generator's arena

// The generator's arena opens to a player who fires from the west board
// (x 500) in place of the pit floor the route fires from: the shots push
// the generator east, and a push that took it over the east floor once
// sent its bulls into the rock under that floor, out of every shot's reach,
// where its shield waited on them for ever. Played as the route's segment
// 21 plays to the arena, from the save segment 20 kept.
class RouteTrap : public RouteRun {};

TEST_F(RouteTrap, TheGeneratorsArenaOpensToAPlayerFiringFromTheWestBoard) {
    const RouteSegment* s = nullptr;
    for (const RouteSegment& each : Route())
        if (std::string(each.name).rfind("21_", 0) == 0) s = &each;
    ASSERT_NE(s, nullptr);
    PrepareStart(*s);
    if (HasFatalFailure()) return;
    std::vector<Move> to_the_arena = {{"menu", Act::Title}};
    Move hold{};
    for (const Move& m : s->moves) {
        if (std::string(m.room) == "room_regen_boss" && m.act == Act::Hold) {
            hold = m;
            break;
        }
        to_the_arena.push_back(m);
    }
    ASSERT_NE(hold.room, nullptr) << "segment 21 holds no place in room_regen_boss";
    hold.x = 500;
    ASSERT_TRUE(Begin({"-noaudio"})) << Output();
    testing::internal::CaptureStdout();
    std::string why = PlayMoves(to_the_arena);
    int entered = Steps();
    if (why.empty()) why = PlayMoves({hold});
    int held = Steps() - entered;
    int opened = -1;
    for (int k = 0; why.empty() && k < 600 && Running(); k++) {
        if (!First(hnl::door_haven)) {
            opened = Steps() - entered;
            break;
        }
        Idle();
    }
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(why, "") << "at step " << Steps() << " (" << Steps() - entered << " in the arena), rooms entered: "
                       << RoomsEntered() << "\n" << Output();
    EXPECT_EQ(RoomName(), "room_regen_boss");
    EXPECT_GE(opened, 0) << "the generator died " << held << " steps into the arena, and its door stayed shut";
    std::fprintf(stderr, "room_regen_boss from the west board: the generator dead in step %d of the arena, the door gone in step %d\n",
                 held, opened);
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
    // The pictures of the segment's checkpoints keep their steps.
    std::vector<Checkpoint> shots = ShotsOf(ReadFile(RouteFile(std::string(s.name) + ".points")));
    std::set<int> shot_steps;
    for (const Checkpoint& shot : shots) shot_steps.insert(shot.step);
    PointAlsoAt(shot_steps);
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
    std::vector<std::string> lost, moved;
    std::string points = WithShots(Points(), shots, &lost, &moved);
    std::ofstream(RouteFile(std::string(s.name) + ".points"))
        << "# STEP ROOM X Y (the player's position), or STEP ROOM - without a player,\n"
        << (shots.empty() ? "# then saved values of the game by their save-file key.\n"
                          : "# then any saved values of the game by their save-file key, and shot=NAME\n"
                            "# for a picture of the frame compared with shots/NAME.png.\n")
        << points;
    KeepSave(s);
    // A picture that now shows another room wants its step chosen again
    // (and its reference renewed, as every remade segment's do); one the
    // remake cannot keep is lost from the checkpoints and fails the making.
    for (const std::string& m : moved) std::fprintf(stderr, "%s: %s\n", s.name, m.c_str());
    for (const std::string& l : lost) ADD_FAILURE() << s.name << ": " << l;
    EXPECT_EQ(ScriptGivesTheRecordsFed(HOLLIN_TOOLS), "");
    std::fprintf(stderr, "%s: %d steps, saved in step %d\n", s.name, Steps(), SaveStep());
}

}  // namespace
