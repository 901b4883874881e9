// The end of the game played from its recordings, in three runs (kRuns).
// The first continues slot 1 from the title at the last save fountain
// (room_fin_save2) and goes right through room10_top1 to room10_top3 and
// the arenas fin_hunch, fin_ex and fin_bbf into fin_cwraith; the second
// continues from there through fin_cwraith, fin_roach and fin_dwraith into
// the story figure's room; the third goes on into rm_gold, where the bird
// spitters attack until the player dies; the death writes the progress
// into the save and leads to rm_end, whose ending slides are paged with
// Space to the credits, and the game restarts to the title.
//
// The first start save (ending_start.ini) is one the game wrote: the
// route's new game continued from its first fountain's save, the player
// taken to room_fin_save2 with the kit chosen below put into the hud, and
// the room's fountain walked into. The others are the game's own save
// routine run ten steps after the run before came into the next one's
// room. The recordings (ending_first.run, ending_second.run,
// ending_third.run and their .points) are made by the route's bot (Bot.h)
// playing each run's moves, each step's input written to the end of the
// played-back file before the step reads it. They are made again with
//
//   ENDING_MAKE=save ./test_playthrough_ending     (the first start save)
//   ENDING_MAKE=first ./test_playthrough_ending    (then second, third: a
//                                                   run and the next start save)
//
// which write into the source directory (PLAYTHROUGH_TRACE=1 prints the
// bot's progress); the tests themselves replay the fixed recordings.

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Files/IO/IO_Record.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Game/damage/Guns.h"
#include "Linux/SystemM.h"
#include "tests/playthrough/Bot.h"
#include "tests/playthrough/Route.h"

namespace {

const char* const kStartSave = PLAYTHROUGH_SOURCE "/ending_start.ini";

// The runs, in order: each starts from its save continued from the title
// and, but the last, stops ten steps after coming into the room where the
// next one starts, once the game's own save routine has written the next
// one's start save. `make` is the ENDING_MAKE word that records it; `moves`
// are the bot's, after the title.
struct EndingRun {
    const char* make;
    const char* name;        // ending_<name>.run, .points
    const char* start_save;  // in the source directory
    const char* split_room;  // none for the last run
    const char* route;       // the rooms entered, in order
    const char* what;        // the script's heading
    std::vector<Move> moves;
};

const EndingRun kRuns[] = {
    {"first",
     "ending_first",
     "ending_start.ini",
     "fin_cwraith",
     "zibbo > menu > room_fin_save2 > room10_top1 > room10_top2 > room10_top3 > fin_hunch > fin_ex > fin_bbf > "
     "fin_cwraith",
     "From room_fin_save2's fountain (ending_start.ini continued from the\n# title) through the arenas into "
     "fin_cwraith",
     {
         {"room_fin_save2", Act::Way, 0, 0, 0, "exit right"},
         {"room10_top1", Act::Way, 0, 0, 0, "exit right"},
         {"room10_top2", Act::Way, 0, 0, 0, "exit right"},
         {"room10_top3", Act::Way, 0, 0, 0, "exit right"},
         {"fin_hunch", Act::Fight},
         {"fin_hunch", Act::Way, 0, 0, 0, "exit right"},
         {"fin_ex", Act::Fight},
         {"fin_ex", Act::Way, 0, 0, 0, "exit right"},
         {"fin_bbf", Act::Fight},
         {"fin_bbf", Act::Way, 0, 0, 0, "exit right"},
     }},
    {"second",
     "ending_second",
     "ending_second_start.ini",
     "room_vask",
     "zibbo > menu > fin_cwraith > fin_roach > fin_dwraith > room_vask",
     "From fin_cwraith (ending_second_start.ini continued from the title)\n# through the last arenas into room_vask",
     {
         {"fin_cwraith", Act::Fight},
         {"fin_cwraith", Act::Way, 0, 0, 0, "exit right"},
         {"fin_roach", Act::Fight},
         {"fin_roach", Act::Way, 0, 0, 0, "exit right"},
         {"fin_dwraith", Act::Fight},
         {"fin_dwraith", Act::Way, 0, 0, 0, "exit right"},
     }},
    {"third",
     "ending_third",
     "ending_third_start.ini",
     nullptr,
     "zibbo > menu > room_vask > rm_gold > rm_end > zibbo > menu",
     "From room_vask (ending_third_start.ini continued from the title) to\n# the ending's slides and back to the "
     "title",
     {
         // The story figure's slides are paged as they come up.
         {"room_vask", Act::Way, 0, 0, 0, "place memslot"},
         {"room_vask", Act::Panel},
         {"room_vask", Act::Way, 0, 0, 0, "exit right"},
         {"rm_gold", Act::Way, 0, 0, 0, "place memslot"},
         {"rm_gold", Act::Panel},
         {"rm_gold", Act::Stand},
         {"rm_end", Act::Slides},
     }},
};

std::string SourceFile(const std::string& name) { return std::string(PLAYTHROUGH_SOURCE "/") + name; }

// The kit a player has by the last fountain: five guns with their rounds,
// two access chips for the circuit panels of the last rooms, ten green and
// ten red health vials, the heavy armour and the hat, full health, and
// three upgrades bought as the shop sets them: Strong Like Bull and
// Hard-Headed at their third level (twelve clips in reserve, a sixth of
// the harm of a head hit) and Life Support (a vial drunk by itself when
// health runs low).
const char* const kBar[9] = {"hunter", "long",   "sniper",       "laser",     "sub",
                             "memory", "memory", "health_green", "health_red"};

void GiveKit(CObjectInstance* hud, CObjectInstance* upgrades) {
    using namespace hnl;
    {
        hnl::Frame frame(upgrades, upgrades);
        self[swag_unlocks][6] = 3;   // Strong Like Bull
        self[swag_unlocks][9] = 1;   // Life Support
        self[swag_unlocks][10] = 3;  // Hard-Headed
    }
    hnl::Frame frame(hud, hud);
    self[swag_vars][11] = 0.15;
    self[swag_vars][10] = 12;
    self[swag_vars][9] = 30;
    self[swag_vars][13] = 1;
    self[swag_vars][14] = 0.15;
    for (int k = 0; k < 9; k++) {
        self[slots][k] = kBar[k];
        self[quantities][k] = 1;
        if (const Gun* gun = Gun_Find(kBar[k])) {
            self[gun->clip] = self[gun->clipCap];
            self[gun->ammo] = Value(self[gun->clipCap]).Real() * 12;
        }
    }
    self[quantities][7] = 10;
    self[health_green_stack] = 10;
    self[quantities][8] = 10;
    self[health_red_stack] = 10;
    // The hat as a picked-up one sits: its health and grip in the hud.
    self[slots][9] = "cowboy_helmet";
    self[quantities][9] = 1;
    self[helmet] = "cowboy_helmet";
    self[helmet_hp] = self[cowboy_helmet_hp_max];
    self[adhesion] = self[adhesion_max] = self[cowboy_helmet_adhesion_max];
    self[slots][10] = "armor_hev";
    self[quantities][10] = 1;
    self[memory_stack] = 2;
    self[current_item_index] = 0;
    self[current_item] = kBar[0];
    self[hp] = 100;
}

class EndingTest : public RouteBot {
protected:
    // Writes slot 1's file into the save area of the started game, whose
    // folders the first game that saves makes.
    void StoreStartSave(const std::string& text) {
        std::filesystem::create_directories(SaveArea());
        WriteSave("save_slot1.ini", text);
        ASSERT_TRUE(SaveExists("save_slot1.ini")) << SaveArea();
    }

    double R(CObjectInstance* i, const hnl::Var& v) const { return Get(i, v).Real(); }

    std::string Replay(const EndingRun& run);
    void MakeRun(const EndingRun& run, const EndingRun* next);
};

// Plays a run's recording from its start save; answers "" when every
// checkpoint held and the rooms went as recorded.
std::string EndingTest::Replay(const EndingRun& run) {
    std::string start = ReadFile(SourceFile(run.start_save));
    if (start.empty()) return std::string("no start save ") + run.start_save;
    // The save area is named after the game: a game is started once before
    // the save is written into it. That start marks the splash as shown;
    // the mark goes, so the run starts as recorded, splash first.
    if (!StartGame(GAME_CONTAINER)) return "the game did not start: " + Output();
    StoreStartSave(start);
    EndGame();
    std::remove((SaveArea() + "intro.ini").c_str());
    if (!SaveExists("save_slot1.ini")) return "the start save could not be written into " + SaveArea();
    std::string differs = Play(std::string(PLAYTHROUGH_DIR "/") + run.name + ".rec",
                               SourceFile(std::string(run.name) + ".points"));
    if (!differs.empty()) return differs + "; rooms entered: " + Rooms();
    if (Rooms() != run.route) return "the rooms entered were " + Rooms();
    return "";
}

// The first run: the last fountain's save continued from the title, the
// rooms to the right and the arenas fin_hunch, fin_ex and fin_bbf fought
// through by mouse and keys into fin_cwraith, every checkpoint on the way;
// the log clean.
TEST_F(EndingTest, TheLastFountainsSaveIsPlayedThroughTheFirstArenas) {
    EXPECT_EQ(Replay(kRuns[0]), "");
    ExpectCleanLog("the first run of the end");
}

// The second: fin_cwraith, fin_roach and fin_dwraith fought through into
// the story figure's room.
TEST_F(EndingTest, TheLastArenasArePlayedThrough) {
    EXPECT_EQ(Replay(kRuns[1]), "");
    ExpectCleanLog("the second run of the end");
}

// The third: the story figure's scene and the circuit panel, rm_gold's
// birds until the player dies, the progress that death writes into the
// save, the twelve ending slides in order with the credits music, and the
// title after the last one; the log clean.
TEST_F(EndingTest, TheStoryFiguresRoomIsPlayedToTheEndingAndBackToTheTitle) {
    Ending ending;
    WatchTheEnding(&ending);
    std::string differs = Replay(kRuns[2]);
    each_step_ = nullptr;
    ASSERT_EQ(differs, "");
    ExpectCleanLog("the third run of the end");
    ExpectTheEnding(ending, ReadFile(SourceFile(kRuns[2].start_save)), true);
}

// The recording tool's per-step aiming line, read back from the records it
// writes: the pointer at the place from that step on, the left button down
// in each step that has one (pressed only in the first of a row, released
// in the step after the row), and a malformed line refused with its place
// and no recording written.
TEST(RecordingScript, TheFireLineAimsAndHoldsTheLeftButtonStepByStep) {
    std::string dir = System_MakeTempDirectory("script");
    auto make = [&](const std::string& script, std::vector<InputStateRecord>* out) {
        std::ofstream(dir + "s.run") << script;
        std::remove((dir + "s.rec").c_str());
        std::string command = std::string(HOLLIN_ROOT "/tools/playthrough/make-recording ") + dir + "s.run " + dir +
                              "s.rec 2>" + dir + "err.txt";
        int status = std::system(command.c_str());
        std::string bytes = ReadFile(dir + "s.rec");
        out->clear();
        for (size_t at = 0; at + IO_RECORD_SIZE <= bytes.size(); at += IO_RECORD_SIZE) {
            InputStateRecord state{};
            IO_DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at), &state);
            out->push_back(state);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::vector<InputStateRecord> steps;
    ASSERT_EQ(make("steps 5\n2 fire 100 200\n3 fire 110 210\n", &steps), 0);
    ASSERT_EQ(steps.size(), 5u);
    struct Expect {
        int x, y;
        bool down, pressed, released;
    };
    const Expect expected[] = {
        {0, 0, false, false, false},    {100, 200, true, true, false},   {110, 210, true, false, false},
        {110, 210, false, false, true}, {110, 210, false, false, false},
    };
    for (size_t k = 0; k < steps.size(); k++) {
        const InputStateRecord& r = steps[k];
        const Expect& e = expected[k];
        EXPECT_EQ(r.windowMouseX, e.x) << "step " << k + 1;
        EXPECT_EQ(r.windowMouseY, e.y) << "step " << k + 1;
        EXPECT_EQ(r.cursorX, e.x) << "step " << k + 1;
        EXPECT_EQ(bool(r.buttonDown[0]), e.down) << "step " << k + 1;
        EXPECT_EQ(bool(r.buttonPressed[0]), e.pressed) << "step " << k + 1;
        EXPECT_EQ(bool(r.buttonReleased[0]), e.released) << "step " << k + 1;
    }

    // The same as a pointer line and a click in the step.
    std::vector<InputStateRecord> clicks;
    ASSERT_EQ(make("steps 5\n2 mouse 100 200\n2 click\n3 mouse 110 210\n3 click\n", &clicks), 0);
    ASSERT_EQ(clicks.size(), steps.size());
    for (size_t k = 0; k < steps.size(); k++)
        EXPECT_EQ(std::memcmp(&clicks[k], &steps[k], sizeof(InputStateRecord)), 0) << "step " << k + 1;

    for (const char* bad : {"steps 3\n2 fire 100\n", "steps 3\n2 fire 100 up\n", "steps 3\n2 fire 1 2 3\n"}) {
        EXPECT_EQ(make(bad, &steps), 1) << bad;
        EXPECT_TRUE(steps.empty()) << bad;
        EXPECT_NE(ReadFile(dir + "err.txt").find("s.run:2: "), std::string::npos) << ReadFile(dir + "err.txt");
    }
    System_RemoveTree(dir);
}

// ENDING_MAKE=save: the start save, written by room_fin_save2's fountain.
TEST_F(EndingTest, MakeTheStartSave) {
    if (std::string(std::getenv("ENDING_MAKE") ? std::getenv("ENDING_MAKE") : "") != "save")
        GTEST_SKIP() << "ENDING_MAKE=save makes the start save";
    std::string first = ReadFile(ChainSave(Route().front()));
    ASSERT_FALSE(first.empty()) << NoChainSave(Route().front());
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    EndGame();
    WriteSave("save_slot1.ini", first);
    ASSERT_TRUE(Begin({}));
    ASSERT_EQ(PlayMoves({{"menu", Act::Title}}), "");
    ASSERT_EQ(RoomName(), "room_save1");
    // The rooms walked since the first fountain have used up its lock on
    // the barrier rooms.
    Set(Control(), hnl::block_back_to_save_room, 0);
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::room_goto(hnl::asset_get_index("room_fin_save2"));
    }
    Idle();
    ASSERT_EQ(RoomName(), "room_fin_save2");
    // Where one coming in from the left arrives.
    Set(Player(), hnl::x, 96);
    Set(Player(), hnl::y, 608);
    GiveKit(Hud(), First(hnl::swagger_manager));
    ASSERT_EQ(PlayMoves({{"room_fin_save2", Act::Way, 0, 0, 0, "place save_fountain"}, {"room_fin_save2", Act::Save}}),
              "")
        << "the player is at " << R(Player(), hnl::x) << "," << R(Player(), hnl::y);
    std::string saved = ReadSave("save_slot1.ini");
    ASSERT_TRUE(Alike(SaveSection(saved)["room"], std::to_string(Room())));
    std::ofstream(kStartSave, std::ios::binary) << saved;
    std::fprintf(stderr, "wrote %s\n", kStartSave);
}

// Plays a run from its start save by the bot and writes its script and
// checkpoints; a run that splits stops ten steps after the player came into
// its split room, once the game's own save routine has written where it
// stands as the next run's start save; the last stays a second on the
// title after the ending.
void EndingTest::MakeRun(const EndingRun& run, const EndingRun* next) {
    std::string start = ReadFile(SourceFile(run.start_save));
    ASSERT_FALSE(start.empty()) << run.start_save;
    ASSERT_TRUE(Begin({}));
    StoreStartSave(start);
    testing::internal::CaptureStdout();
    std::string why = PlayMoves({{"menu", Act::Title}});
    if (why.empty()) why = PlayMoves(run.moves);
    if (why.empty() && run.split_room) {
        for (int k = 0; k < 90 && RoomName() != run.split_room && Running(); k++) Idle();
        if (RoomName() != run.split_room) why = "the run did not reach " + std::string(run.split_room);
    } else if (why.empty()) {
        why = IdleToTheTitle(60);
    }
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(why, "") << "at step " << Steps() << "\n" << Output();
    if (run.split_room) {
        for (int k = 0; k < 10; k++) Idle();
        std::string before = ReadSave("save_slot1.ini");
        FlowTest::Run(Hud(), [] { return hnl::scr_save(); });
        std::string saved = ReadSave("save_slot1.ini");
        ASSERT_TRUE(!saved.empty() && saved != before) << "the save routine wrote nothing";
        ASSERT_NE(next, nullptr);
        std::ofstream(SourceFile(next->start_save), std::ios::binary) << saved;
    }
    std::ofstream(SourceFile(std::string(run.name) + ".run"))
        << "# " << run.what << ",\n# played by the route's bot (ENDING_MAKE=" << run.make
        << ") on the game container\n# built from content/ as committed beside this file.\n"
        << Script();
    std::ofstream(SourceFile(std::string(run.name) + ".points"))
        << "# STEP ROOM X Y (the player's position) or STEP ROOM -, then saved\n"
           "# values by their save-file key.\n"
        << Points();
    EXPECT_EQ(ScriptGivesTheRecordsFed(HOLLIN_ROOT "/tools/playthrough"), "");
}

// ENDING_MAKE=first, second, third (in this order): a run's script and
// checkpoints, by playing; each but the last also writes the next one's
// start save.
TEST_F(EndingTest, MakeTheRecordings) {
    std::string make = std::getenv("ENDING_MAKE") ? std::getenv("ENDING_MAKE") : "";
    const size_t count = std::size(kRuns);
    for (size_t k = 0; k < count; k++)
        if (make == kRuns[k].make) return MakeRun(kRuns[k], k + 1 < count ? &kRuns[k + 1] : nullptr);
    GTEST_SKIP() << "ENDING_MAKE=first, second or third makes a recording";
}

}  // namespace
