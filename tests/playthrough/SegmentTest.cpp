// The middle of the game as recorded play, from one save fountain to the
// next. Each segment starts from a stored save (the one the previous
// segment's fountain wrote, made by the game itself), written into the save
// area as slot 1; the recording continues slot 1 from the title and plays
// on with the real keys and mouse to the next fountain, which saves. The
// run is checked against its checkpoints (the room, the player's position
// and hud values at each room change), the rooms entered in order, and the
// save the fountain writes, whose kept values must be those of the next
// segment's stored start: so the segments chain into one game.
//
// The recordings are made by a bot in this program, not by hand:
//
//     PLAYTHROUGH_MAKE=<segment> test_playthrough_segments
//
// plays the segment's route (a few moves a room: walk to a place, climb
// the ledges at a place, leave by an edge, take what lies at a place, pull
// a lever, fight the room's enemies, stand on the fountain; armed, it fires
// at the nearest enemy in sight on its way) with feedback from the live
// game, feeding
// each step's input through -playback as it goes, and writes what it fed as
// the segment's .run script (for tools/playthrough/make-recording, which
// gives the same bytes), its .points and the save its fountain wrote, which is
// the next segment's start. PLAYTHROUGH_MAKE=room_save1 stores the first
// start: the save of the new game's run at room_save1's fountain.

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Files/Base/Random_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Record.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Game/damage/Guns.h"
#include "Linux/SystemM.h"
#include "tests/playthrough/PlaythroughSupport.h"
#include "tests/playthrough/ScriptedRecord.h"
#include "tests/playthrough/WindowPoint.h"

namespace {

constexpr int KEY_A = 65, KEY_D = 68, KEY_S = 83, KEY_W = 87, KEY_SPACE = 32;
// The random sequence a segment's game starts from, when it is made and
// when it is played back: the runner keeps its sequence from one game to
// the next in a process, so each segment seeds it afresh.
constexpr uint32_t SEGMENT_SEED = 63;
// How near an axe or a cleaver is let come: beyond its swing's reach.
constexpr double KEEP_OFF = 260;
// The segments play without audio: a sound's length runs on the wall
// clock, and the water's splashes draw random numbers only while no swim
// sound plays, so with audio a run would go another way when the machine
// is busy.

// What the bot does in a room, in order.
enum class Act {
    Walk,   // to x on the floor it stands on, jumping what stops it
    Climb,  // up the ledges at x, jumping until the room changes
    Leave,  // holding `key` (and jumping what stops it) until the room
            // changes
    Swim,   // right along the water's surface, leaping out of it, and down
            // from x to an opening under the water, until the room changes
    Take,   // a right click on the room point x, y from beside it
    Panel,  // the access unit in hand, pointed at the circuit panel at x, y
            // from beside it until the panel has taken it
    Unlock, // a silver key in hand, pointed at the lock at x, y from beside
            // it until the lock has opened and its door is gone
    Lever,  // a right click on the lever at x, y from beside it until it
            // stands switched on
    Dive,   // down in the water, kept over x, until the room changes
    Save,   // onto the fountain at x until the save file is written
    Heal,   // onto the health fountain at x until the health is full
    Fight,  // at the nearest enemy (or the nearest of `what`), closing in
            // (no further than x, when given), until the room holds none;
            // out of rounds, to an ammunition crate in the room
    Snipe,  // from x (on the ledge it reaches), firing at the nearest of
            // `what` until the room holds none
    Loot,   // a right click on each gun lying near the floor the player
            // stands on, nearest first, from beside it
};

struct Move {
    const char* room;
    Act act;
    double x = 0, y = 0;
    int key = 0;
    // For a take: the object lying there, aimed at the middle of its box.
    const char* what = nullptr;
    // Where the move hops over a hole in the floor on its way: a jump,
    // and a second one in the air.
    std::vector<double> hops = {};
};

struct Segment {
    const char* name;   // the .run and .points beside this file
    const char* start;  // the fountain room of the stored start save
    const char* end;    // the fountain room that saves at the end
    const char* rooms;  // the rooms entered, joined by " > "
    std::vector<Move> route;
};

const std::vector<Segment>& Segments() {
    static const std::vector<Segment> segments = {
        // Up the ledges out of the first fountain's cave, past the
        // hunchbacks of the cave above and the tunnel to the pool's
        // fountain.
        {"save1_to_fish",
         "room_save1",
         "room_fish_save",
         "menu > room_save1 > room1 > room1_1tunnel > room_fish_save",
         {
             {"room_save1", Act::Walk, 1056},
             {"room_save1", Act::Climb, 1056},
             {"room1", Act::Leave, 0, 0, KEY_D},
             {"room1_1tunnel", Act::Leave, 0, 0, KEY_D},
             {"room_fish_save", Act::Save, 544},
         }},
        // Through the flooded passage and its fish to the fountain of the
        // cave beyond.
        {"fish_to_save1_3",
         "room_fish_save",
         "room1_3_save",
         "menu > room_fish_save > room_fish1 > room_fish2 > room1_3_save",
         {
             {"room_fish_save", Act::Leave, 0, 0, KEY_D},
             {"room_fish1", Act::Swim, 1900},
             {"room_fish2", Act::Swim, 1900},
             {"room1_3_save", Act::Save, 544},
         }},
        // The haven door on the way on needs an access unit: down through
        // the next cave's floor and on to the small cave that holds one
        // (and a miner's helmet), back up the ledges and into the panel.
        {"save1_3_to_save1_2",
         "room1_3_save",
         "room1_2_save",
         "menu > room1_3_save > room1_2 > room1_3 > room1_4 > room1_5 > room1_4 > room1_3 > room1_2_save > "
         "room_hunch > room1_2_save",
         {
             {"room1_3_save", Act::Leave, 0, 0, KEY_D},
             {"room1_2", Act::Leave, 0, 0, KEY_D},
             {"room1_3", Act::Walk, 1024},
             {"room1_4", Act::Leave, 0, 0, KEY_D},
             {"room1_5", Act::Take, 416, 680, 0, "mine_helmet"},
             {"room1_5", Act::Take, 544, 672, 0, "memory"},
             {"room1_5", Act::Leave, 0, 0, KEY_A},
             {"room1_4", Act::Walk, 1056},
             {"room1_4", Act::Climb, 1056},
             {"room1_3", Act::Panel, 1312, 1435},
             {"room1_3", Act::Leave, 0, 0, KEY_D},
             // The save lock closed this barrier room too, so its fountain
             // refuses; a step into the arena beyond and back brings the
             // room in anew, open, and the fountain saves.
             {"room1_2_save", Act::Leave, 0, 0, KEY_D},
             {"room_hunch", Act::Leave, 0, 0, KEY_A},
             {"room1_2_save", Act::Save, 544},
         }},
        // The arena's lever turns the lights on and its haven door opens
        // with them: past the Twins, the roach of the cave beyond and its
        // leather armour, to the fountain out in the open.
        {"save1_2_to_open1",
         "room1_2_save",
         "room_open1",
         "menu > room1_2_save > room_hunch > room1_tut_exit > room_open1",
         {
             {"room1_2_save", Act::Leave, 0, 0, KEY_D},
             {"room_hunch", Act::Lever, 1056, 672, 0, "lever"},
             {"room_hunch", Act::Leave, 0, 0, KEY_D},
             {"room1_tut_exit", Act::Walk, 900},
             {"room1_tut_exit", Act::Take, 928, 680, 0, "armor_leather"},
             {"room1_tut_exit", Act::Leave, 0, 0, KEY_D},
             {"room_open1", Act::Walk, 928},
             {"room_open1", Act::Save, 928},
         }},
        // Healed at the fountain beside the save, over the locked door and
        // out through the swamp's caves: the access unit of the second
        // cave opens the haven door in the floor of the third, and the
        // cave below leads to the swamp's fountain.
        {"open1_to_swamp2_save",
         "room_open1",
         "room_swamp2_save",
         "menu > room_open1 > room_down_swamp > room_down_swamp2 > room_swamp1_1 > room_swamp1_2 > room_swamp1_3 > "
         "room_swamp1_4 > room_swamp2_save",
         {
             {"room_open1", Act::Heal, 1056},
             {"room_open1", Act::Leave, 0, 0, KEY_D},
             {"room_down_swamp", Act::Leave, 0, 0, KEY_D},
             {"room_down_swamp2", Act::Take, 928, 692, 0, "pistol"},
             {"room_down_swamp2", Act::Fight, 0, 0, 0, "roach"},
             {"room_down_swamp2", Act::Loot},
             {"room_down_swamp2", Act::Leave, 0, 0, KEY_D},
             {"room_swamp1_1", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp1_1", Act::Loot},
             {"room_swamp1_1", Act::Leave, 0, 0, KEY_D},
             {"room_swamp1_2", Act::Take, 1056, 680, 0, "memory"},
             {"room_swamp1_2", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp1_2", Act::Loot},
             {"room_swamp1_2", Act::Leave, 0, 0, KEY_D},
             {"room_swamp1_3", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp1_3", Act::Loot},
             {"room_swamp1_3", Act::Panel, 1248, 1435},
             {"room_swamp1_3", Act::Walk, 1024},
             {"room_swamp1_4", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp1_4", Act::Loot},
             {"room_swamp1_4", Act::Leave, 0, 0, KEY_D},
             {"room_swamp2_save", Act::Save, 544},
         }},
        // Through the two swamp caves beyond, each roach fought and its
        // gun taken, over the hole in the second one's floor, to the
        // fountain under the executioner's arena.
        {"swamp2_save_to_savex",
         "room_swamp2_save",
         "room_savex",
         "menu > room_swamp2_save > room_swamp2_1 > room_swamp2_2 > room_savex",
         {
             {"room_swamp2_save", Act::Leave, 0, 0, KEY_D},
             {"room_swamp2_1", Act::Fight, 0, 0, 0, "roach"},
             {"room_swamp2_1", Act::Loot},
             {"room_swamp2_1", Act::Leave, 0, 0, KEY_D},
             {"room_swamp2_2", Act::Fight, 640, 0, 0, "roach"},
             {"room_swamp2_2", Act::Leave, 0, 0, KEY_D, nullptr, {880}},
             {"room_savex", Act::Heal, 928},
             {"room_savex", Act::Save, 1184},
         }},
        // Up into the executioner's arena, which holds its doors until he
        // is dead; out through its haven door, the flooded cave beyond and
        // the last swamp cave to the fountain out in the open.
        {"savex_to_open2",
         "room_savex",
         "room_open2",
         "menu > room_savex > room_ex > room_ex2 > room_swamp2_3 > room_open2",
         {
             {"room_savex", Act::Climb, 1056},
             {"room_ex", Act::Fight, 0, 0, 0, "exgol"},
             {"room_ex", Act::Leave, 0, 0, KEY_A},
             {"room_ex2", Act::Leave, 0, 0, KEY_D},
             {"room_swamp2_3", Act::Leave, 0, 0, KEY_D},
             {"room_open2", Act::Heal, 1056},
             {"room_open2", Act::Save, 928},
         }},
        // Over the open room's locked door and through the flooded caves
        // beyond to the fountain at their end.
        {"open2_to_save2",
         "room_open2",
         "room_save2",
         "menu > room_open2 > room_water1 > room_water2 > room_water3 > room_save2",
         {
             {"room_open2", Act::Heal, 1056},
             {"room_open2", Act::Leave, 0, 0, KEY_D},
             {"room_water1", Act::Swim, 1900},
             {"room_water2", Act::Walk, 400},
             {"room_water2", Act::Leave, 0, 0, KEY_A},
             {"room_water3", Act::Walk, 1650},
             {"room_water3", Act::Leave, 0, 0, KEY_D},
             {"room_save2", Act::Heal, 416},
             {"room_save2", Act::Save, 544},
         }},
        // Over the hole and the locked door of the next cave, the access
        // unit and a key taken between its doors, the second door opened
        // with the key and over the hole beyond; the
        // unit into the panel of the cave beyond, whose haven door opens
        // the way back. The save lock closed that cave's barrier too: a
        // step back and in again brings it in open, and on to the lagoon's
        // fountain.
        {"save2_to_lagoon_save",
         "room_save2",
         "room_lagoon_save",
         "menu > room_save2 > room2_1 > room2_2 > room2_1 > room2_2 > room_lagoon_save",
         {
             {"room_save2", Act::Leave, 0, 0, KEY_D},
             {"room2_1", Act::Take, 1056, 1440, 0, "memory", {380}},
             {"room2_1", Act::Take, 1184, 1408, 0, "key"},
             {"room2_1", Act::Unlock, 1280, 1408},
             {"room2_1", Act::Leave, 0, 0, KEY_D, nullptr, {1420}},
             {"room2_2", Act::Panel, 544, 667},
             {"room2_2", Act::Leave, 0, 0, KEY_A},
             {"room2_1", Act::Leave, 0, 0, KEY_D},
             {"room2_2", Act::Leave, 0, 0, KEY_D},
             {"room_lagoon_save", Act::Heal, 416},
             {"room_lagoon_save", Act::Save, 544},
         }},
        // Down through the lagoon's flooded caves to the access unit at
        // the bottom of the lowest, back up and into the panel of the cave
        // whose haven door lets out to the next fountain.
        {"lagoon_save_to_water_extra_save",
         "room_lagoon_save",
         "room_water_extra_save",
         "menu > room_lagoon_save > room_lagoon1 > room_lagoon_bottom > room_lagoon_dungeon > room_lagoon_bottom > "
         "room_lagoon2 > room_water_extra_save",
         {
             {"room_lagoon_save", Act::Leave, 0, 0, KEY_D},
             {"room_lagoon1", Act::Dive, 768},
             {"room_lagoon_bottom", Act::Dive, 1024},
             {"room_lagoon_dungeon", Act::Walk, 1260},
             {"room_lagoon_dungeon", Act::Take, 928, 1440, 0, "memory"},
             {"room_lagoon_dungeon", Act::Climb, 1056},
             {"room_lagoon_bottom", Act::Climb, 1568},
             {"room_lagoon2", Act::Panel, 864, 1435},
             {"room_lagoon2", Act::Swim, 1900},
             {"room_water_extra_save", Act::Heal, 416},
             {"room_water_extra_save", Act::Save, 544},
         }},
        // Into the roach boss's arena, which holds its doors until the
        // boss is dead: up out of the water onto the ledge at its surface,
        // out of the fish's reach, firing at the boss's head; on through
        // the flooded cave beyond to the fountain out in the open.
        {"bffroach_save_to_open3",
         "room_bffroach_save",
         "room_open3",
         "menu > room_bffroach_save > room_bffroach > room_water_up > room_open3",
         {
             {"room_bffroach_save", Act::Leave, 0, 0, KEY_D},
             {"room_bffroach", Act::Snipe, 1184, 0, 0, "bffroach"},
             {"room_bffroach", Act::Swim, 1900},
             {"room_water_up", Act::Swim, 1900},
             {"room_open3", Act::Heal, 1056},
             {"room_open3", Act::Save, 928},
         }},
        // Over the open room's locked door, past the jungle's hunchbacks
        // and birds to the fountain before the jungle's middle.
        {"open3_to_save3",
         "room_open3",
         "room_save3",
         "menu > room_open3 > room_jungle1_1 > room_jungle1_2 > room_save3",
         {
             {"room_open3", Act::Heal, 1056},
             {"room_open3", Act::Leave, 0, 0, KEY_D},
             {"room_jungle1_1", Act::Leave, 0, 0, KEY_D},
             {"room_jungle1_2", Act::Leave, 0, 0, KEY_D},
             {"room_save3", Act::Heal, 416},
             {"room_save3", Act::Save, 544},
         }},
        // Down through the jungle's middle to the access unit in its
        // dungeon, back up and on to the panel of the cave before the next
        // fountain.
        {"save3_to_mid_save",
         "room_save3",
         "mid_save",
         "menu > room_save3 > mid1 > mid1_bottom > mid1_dungeon > mid1_bottom > mid1 > mid2 > mid3 > test4 > "
         "mid_save",
         {
             {"room_save3", Act::Leave, 0, 0, KEY_D},
             {"mid1", Act::Walk, 1024},
             {"mid1_bottom", Act::Walk, 1024},
             {"mid1_bottom", Act::Walk, 1260},
             {"mid1_bottom", Act::Walk, 1024},
             {"mid1_dungeon", Act::Walk, 1250},
             {"mid1_dungeon", Act::Take, 864, 1440, 0, "memory"},
             {"mid1_dungeon", Act::Climb, 1056},
             {"mid1_bottom", Act::Climb, 544},
             {"mid1", Act::Leave, 0, 0, KEY_D, nullptr, {900}},
             {"mid2", Act::Leave, 0, 0, KEY_D, nullptr, {900}},
             {"mid3", Act::Leave, 0, 0, KEY_D, nullptr, {900}},
             {"test4", Act::Panel, 544, 667},
             {"test4", Act::Leave, 0, 0, KEY_D},
             {"mid_save", Act::Heal, 416},
             {"mid_save", Act::Save, 544},
         }},
        // Down through the caves past the gols, the wraith and the big
        // hunchback, and up to the fountain before the space pirate's
        // arena.
        {"mid_save_to_mid_end_save",
         "mid_save",
         "mid_end_save",
         "menu > mid_save > hmid1 > hmid2 > test1_dungeon > mid_end_save",
         {
             {"mid_save", Act::Leave, 0, 0, KEY_D},
             {"hmid1", Act::Walk, 1024},
             {"hmid2", Act::Leave, 0, 0, KEY_A},
             {"test1_dungeon", Act::Climb, 1056},
             {"mid_end_save", Act::Walk, 1420},
             {"mid_end_save", Act::Heal, 1248},
             {"mid_end_save", Act::Save, 864, 0, 0, nullptr, {1120}},
         }},
        // Along the surface of two flooded caves, out of the fish's way
        // (no rounds are left for them); in the second one the ammunition
        // crate on the bottom, and its lever, which opens the haven door to
        // the fountain before the roach boss's arena.
        {"water_extra_save_to_bffroach_save",
         "room_water_extra_save",
         "room_bffroach_save",
         "menu > room_water_extra_save > room_water_space > room_water_boss > room_bffroach_save",
         {
             {"room_water_extra_save", Act::Leave, 0, 0, KEY_D},
             {"room_water_space", Act::Swim, 1900},
             {"room_water_boss", Act::Take, 800, 688, 0, "pistol_shells"},
             {"room_water_boss", Act::Lever, 928, 672, 0, "lever"},
             {"room_water_boss", Act::Swim, 1900},
             {"room_bffroach_save", Act::Heal, 416},
             {"room_bffroach_save", Act::Save, 544},
         }},
    };
    return segments;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One step's input as make-recording writes it from a script: the keys and
// buttons down, the pointer; the record bytes and the script lines that
// give the same bytes.
class ScriptedInput {
public:
    struct Step {
        std::set<int> keys;
        std::set<int> buttons;  // 1 left, 2 right
        int x = -1, y = -1;     // window position; -1: where it was
    };

    // The record of the step, and the script lines that bring it about.
    void Encode(int step, const Step& now, uint8_t record[IO_RECORD_SIZE]) {
        const std::set<int>& before_keys = carry_.before.keys;
        for (int key : before_keys)
            if (!now.keys.count(key)) Line(step, "release " + KeyName(key));
        for (int key : now.keys)
            if (!before_keys.count(key)) Line(step, "hold " + KeyName(key));
        if (now.x != x_ || now.y != y_) Line(step, "mouse " + std::to_string(now.x) + " " + std::to_string(now.y));
        for (int button : now.buttons) Line(step, button == 2 ? "click right" : "click");
        x_ = now.x, y_ = now.y;

        EncodeScriptedStep({now.keys, now.buttons, now.x, now.y}, &carry_, record);
    }

    const std::string& Script() const { return script_; }

private:
    static std::string KeyName(int key) {
        if (key == KEY_SPACE) return "SPACE";
        if (key == 27) return "ESCAPE";
        return std::string(1, char(key));
    }
    void Line(int step, const std::string& action) { script_ += std::to_string(step) + " " + action + "\n"; }

    ScriptedCarry carry_;
    int x_ = 0, y_ = 0;
    std::string script_;
};

class SegmentBase : public Playthrough {
protected:
    static std::string Source(const std::string& file) { return PLAYTHROUGH_SOURCE "/segments/" + file; }

    // The save area is named after the game, so a game is started once
    // before the save is written into it.
    void WriteStartSave(const Segment& s) {
        std::string start = ReadFile(Source(std::string(s.start) + ".ini"));
        ASSERT_FALSE(start.empty()) << "no stored start save " << Source(std::string(s.start) + ".ini");
        ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
        EndGame();
        WriteSave("save_slot1.ini", start);
    }
};

class SegmentTest : public SegmentBase, public testing::WithParamInterface<Segment> {};

TEST_P(SegmentTest, PlaysFromItsFountainToTheNextAndSavesTheGameTheNextStartsFrom) {
    const Segment& s = GetParam();
    WriteStartSave(s);
    if (HasFatalFailure()) return;
    Random_SetSeed(SEGMENT_SEED);
    std::string differs =
        Play(PLAYTHROUGH_DIR "/" + std::string(s.name) + ".rec", Source(std::string(s.name) + ".points"), {"-noaudio"});
    ASSERT_EQ(differs, "") << "rooms entered: " << Rooms();
    EXPECT_EQ(Rooms(), s.rooms);
    ExpectCleanLog(s.name);

    // The end fountain saved, the game as it stood then...
    ASSERT_TRUE(SaveExists("save_slot1.ini"));
    std::map<std::string, std::string> saved = SaveSection(ReadSave("save_slot1.ini"));
    EXPECT_EQ(RoomName(), s.end);
    EXPECT_TRUE(Alike(saved["room"], std::to_string(save_room_))) << saved["room"];
    int kept = 0;
    for (const auto& [key, value] : at_save_)
        if (Kept(key)) {
            kept++;
            EXPECT_TRUE(Alike(saved[key], value)) << key << ": saved " << saved[key] << ", the game had " << value;
        }
    EXPECT_GT(kept, 30);
    // ... which is the next segment's start.
    std::map<std::string, std::string> next = SaveSection(ReadFile(Source(std::string(s.end) + ".ini")));
    ASSERT_FALSE(next.empty()) << "no stored save " << s.end;
    EXPECT_TRUE(Alike(saved["room"], next["room"])) << saved["room"] << " " << next["room"];
    for (const auto& [key, value] : next)
        if (Kept(key)) {
            EXPECT_TRUE(Alike(saved[key], value))
                << key << ": saved " << saved[key] << ", the next start has " << value;
        }
}

// The bot's script must give make-recording the very records the bot fed
// the game: keys held across steps, pressed and let go in one step, two
// at once, both buttons, the pointer moving and staying.
TEST(SegmentScript, GivesTheRecordingToolTheRecordsTheBotFed) {
    struct Case {
        std::set<int> keys, buttons;
        int x, y;
    };
    const Case steps[] = {
        {{}, {}, 0, 0},        {{KEY_D}, {}, 0, 0}, {{KEY_D, KEY_W}, {}, 0, 0}, {{KEY_W}, {}, 512, 320},
        {{}, {1}, 512, 320},   {{}, {1}, 512, 320}, {{KEY_A}, {2}, 100, 700},   {{KEY_A, KEY_SPACE}, {1, 2}, 100, 700},
        {{'3'}, {}, 100, 700}, {{}, {}, 0, 0},
    };
    ScriptedInput input;
    std::string fed;
    int step = 0;
    for (const Case& c : steps) {
        ScriptedInput::Step now;
        now.keys = c.keys;
        now.buttons = c.buttons;
        now.x = c.x, now.y = c.y;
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

INSTANTIATE_TEST_SUITE_P(Route, SegmentTest, testing::ValuesIn(Segments()),
                         [](const testing::TestParamInfo<Segment>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the bot

class SegmentBot : public SegmentBase {
protected:
    void TearDown() override {
        if (feed_) std::fclose(feed_);
        feed_ = nullptr;
        SegmentBase::TearDown();
    }

    // Feeds the step's input and runs the step.
    void Step(ScriptedInput::Step now) {
        // The pointer stays where it was unless a move puts it elsewhere.
        if (now.x < 0) now.x = pointer_x_, now.y = pointer_y_;
        pointer_x_ = now.x, pointer_y_ = now.y;
        uint8_t record[IO_RECORD_SIZE];
        input_.Encode(++step_, now, record);
        std::fwrite(record, 1, IO_RECORD_SIZE, feed_);
        std::fflush(feed_);
        Frame();
        std::string room = RoomName();
        CObjectInstance* guy = Player();
        bool changed = room != room_;
        room_ = room;
        bool saved = SaveWritten();
        if (changed || saved || (guy && step_ - last_point_ >= 300)) Point(changed || saved);
        if (std::getenv("PLAYTHROUGH_TRACE") && step_ % 10 == 0)
            std::fprintf(stderr, "%d %s %.1f %.1f hp %s enemies %zu %s\n", step_, room.c_str(),
                         guy ? Get(guy, hnl::x).Real() : 0, guy ? Get(guy, hnl::y).Real() : 0,
                         Hud() ? Get(Hud(), hnl::hp).ToText().c_str() : "-", Enemies(),
                         Hud() ? Get(Hud(), hnl::current_item).ToText().c_str() : "");
    }

    bool SaveWritten() {
        struct stat info;
        if (stat((SaveArea() + "save_slot1.ini").c_str(), &info) != 0) return false;
        long long stamp = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec + info.st_size;
        bool written = stamp != save_stamp_ && save_stamp_ != 0;
        save_stamp_ = stamp;
        if (written) save_written_ = step_;
        return written;
    }

    // A checkpoint of this step: the room, the player's place and, at a
    // room change or a save, the hud's health and first slot.
    void Point(bool values) {
        CObjectInstance* guy = Player();
        char line[200];
        if (guy)
            std::snprintf(line, sizeof line, "%d %s %.2f %.2f", step_, room_.c_str(), Get(guy, hnl::x).Real(),
                          Get(guy, hnl::y).Real());
        else
            std::snprintf(line, sizeof line, "%d %s -", step_, room_.c_str());
        points_ += line;
        if (values && guy) {
            std::map<std::string, std::string> live = Live();
            for (const char* key : {"hud.hp", "hud.slots_0", "hud.quantities_0", "hud.current_item", "hud.research"})
                if (live.count(key)) points_ += std::string(" ") + key + "=" + live[key];
        }
        points_ += "\n";
        last_point_ = step_;
    }

    // The title: the splash plays out, Load and slot 1 (as continue_game).
    void Continue() {
        ScriptedInput::Step now;
        while (step_ < 352) {
            now.buttons.clear();
            if (step_ + 1 >= 330) now.x = 512, now.y = 320;
            if (step_ + 1 == 331 || step_ + 1 == 352) now.buttons = {1};
            Step(now);
        }
    }

    // Runs one move; answers "" once done, else what went wrong.
    std::string PlayMove(const Move& m, const std::string& next_room) {
        ScriptedInput::Step now;
        int stuck = 0, jump = 0, aimed = 0, hop = 0, stalled = 0, vault = 0, vault_key = 0;
        double last_hp = -1;
        CObjectInstance* looting = nullptr;
        std::set<CObjectInstance*> passed;
        bool dive = true;
        double before_x = -1, before_y = -1;
        for (int k = 0; k < 1500 && Running(); k++) {
            if (RoomName() != m.room) {
                if (m.act == Act::Climb || m.act == Act::Leave || m.act == Act::Swim || m.act == Act::Dive) return "";
                // A walk over a hole in the floor ends in the room below.
                if (RoomName() == next_room) return "";
                return "left " + std::string(m.room) + " for " + RoomName();
            }
            CObjectInstance* guy = Player();
            if (!guy) {
                Step(ScriptedInput::Step{});
                continue;
            }
            double x = Get(guy, hnl::x).Real();
            now.keys.clear();
            now.buttons.clear();
            stuck = std::abs(x - before_x) < 0.5 ? stuck + 1 : 0;
            // Still in the air (a walk may end mid-jump): out of reach of
            // what lies on the floor.
            bool falling = std::abs(Get(guy, hnl::y).Real() - before_y) >= 0.5;
            before_x = x;
            before_y = Get(guy, hnl::y).Real();
            int toward = m.x > x ? KEY_D : KEY_A;
            switch (m.act) {
                case Act::Walk:
                    if (std::abs(x - m.x) < 8) {
                        Step(now);
                        return "";
                    }
                    now.keys.insert(toward);
                    break;
                case Act::Save:
                    if (save_written_ > 0) {
                        for (int wait = 0; wait < 15; wait++) Step(ScriptedInput::Step{});
                        return "";
                    }
                    if (std::abs(x - m.x) > 6) now.keys.insert(toward);
                    break;
                case Act::Heal: {
                    if (std::abs(x - m.x) > 6) {
                        now.keys.insert(toward);
                        break;
                    }
                    // Full, or as full as the fountain makes it (it stops
                    // a hair short of 100 from some values).
                    double hp = Get(Hud(), hnl::hp).Real();
                    stalled = hp > last_hp ? 0 : stalled + 1;
                    last_hp = hp;
                    if (hp >= 100 || (hp > 99 && stalled >= 10)) {
                        Step(now);
                        return "";
                    }
                    if (++aimed > 400) return "the health fountain did not heal";
                    break;
                }
                case Act::Fight: {
                    CObjectInstance* quarry = m.what ? Nearest(m.what, x, before_y) : NearestEnemy(x, before_y, 1e9);
                    if (!quarry) {
                        Step(now);
                        return "";
                    }
                    // Within the gun's reach of it (nearer in an arena,
                    // where every round must tell), nearer while a wall is
                    // in the way, and off a ledge above or below it.
                    double dx = quarry->x - x;
                    bool open = ClearLine(x, before_y - 20, quarry->x, quarry->y - 20);
                    bool level = std::abs(quarry->y - before_y) < 100;
                    bool bound = m.x > 0 && (dx >= 0 ? x >= m.x : x <= m.x);
                    double reach = First(hnl::hold_doors) ? 300 : 450;
                    if ((std::abs(dx) > (open ? reach : 100) || !level) && !bound)
                        now.keys.insert(dx >= 0 ? KEY_D : KEY_A);
                    if (level && Melee(quarry)) {
                        // An axe or a cleaver is fought from beyond its
                        // swing: backed away from while nearer than that,
                        // jumped over once a wall is at the player's back
                        // and the arm has swung (it rests a while after a
                        // blow).
                        CObjectInstance* arm = ArmOf(quarry);
                        bool resting = arm && Get(arm, hnl::shooting).Real() == 0 &&
                                       Get(arm, hnl::can_shoot).Real() < -25;
                        double width = hnl::Value(hnl::global[hnl::room_width]).Real();
                        bool cornered = dx >= 0 ? x < 200 : x > width - 200;
                        if (vault > 0) {
                            now.keys.insert(vault_key);
                            if (--vault == 0) vault_key = 0;
                        } else if (std::abs(dx) < KEEP_OFF) {
                            now.keys.erase(KEY_A), now.keys.erase(KEY_D);
                            if (!cornered) {
                                now.keys.insert(dx >= 0 ? KEY_A : KEY_D);
                            } else if (resting || std::abs(dx) < 120) {
                                vault_key = dx >= 0 ? KEY_D : KEY_A;
                                vault = 40;
                                hop = 20;
                                now.keys.insert(vault_key);
                            }
                        }
                        if (std::getenv("PLAYTHROUGH_TRACE"))
                            std::fprintf(stderr, "  fight dx %.0f arm %s/%s hp %s%s\n", dx,
                                         arm ? Get(arm, hnl::shooting).ToText().c_str() : "-",
                                         arm ? Get(arm, hnl::can_shoot).ToText().c_str() : "-",
                                         Get(quarry, hnl::hp).ToText().c_str(), vault ? " vault" : "");
                    }
                    if (Armed() < 0) {
                        // Out of rounds: to an ammunition crate lying in the
                        // room, which fills the reserves again.
                        CObjectInstance* crate = Nearest("pistol_shells", x, before_y);
                        if (!crate)
                            return "nothing left to fight with in " + std::string(m.room) +
                                   ", the enemy's health at " + Get(quarry, hnl::hp).ToText();
                        now.keys.erase(KEY_A), now.keys.erase(KEY_D);
                        now.keys.insert(crate->x > x ? KEY_D : KEY_A);
                    }
                    break;
                }
                case Act::Snipe:
                    if (!Nearest(m.what, x, before_y)) {
                        Step(now);
                        return "";
                    }
                    if (std::abs(x - m.x) > 12) now.keys.insert(toward);
                    // Up out of the water, with a leap at its surface.
                    if (Get(guy, hnl::in_water).Real() != 0) now.keys.insert(k % 8 < 6 ? KEY_W : KEY_D);
                    if (Armed() < 0) return "nothing left to fight with in " + std::string(m.room);
                    break;
                case Act::Loot: {
                    CObjectInstance* gun = NearestGun(x, before_y, passed);
                    if (!gun) {
                        Step(now);
                        return "";
                    }
                    if (gun != looting) looting = gun, aimed = 0;
                    if (std::abs(x - gun->x) > 40) {
                        now.keys.insert(gun->x > x ? KEY_D : KEY_A);
                        break;
                    }
                    std::tie(now.x, now.y) =
                        WindowPoint((Get(gun, hnl::bbox_left).Real() + Get(gun, hnl::bbox_right).Real()) / 2,
                                    (Get(gun, hnl::bbox_top).Real() + Get(gun, hnl::bbox_bottom).Real()) / 2);
                    if (falling && aimed < 4) break;
                    if (++aimed == 4) now.buttons = {2};
                    // One that stays (a full reserve) is passed by.
                    if (aimed == 12) passed.insert(gun);
                    break;
                }
                case Act::Climb:
                    if (std::abs(x - m.x) > 24) now.keys.insert(toward);
                    jump = (jump + 1) % 16;
                    if (jump < 13) now.keys.insert(KEY_W);
                    break;
                case Act::Leave: now.keys.insert(m.key); break;
                case Act::Dive:
                    now.keys.insert(std::abs(x - m.x) > 16 ? toward : KEY_S);
                    break;
                case Act::Swim:
                    now.keys.insert(KEY_D);
                    now.keys.insert(x < m.x ? KEY_W : KEY_S);
                    break;
                case Act::Take:
                case Act::Lever:
                case Act::Panel:
                case Act::Unlock:
                    if (std::abs(x - m.x) > 40) {
                        now.keys.insert(toward);
                        break;
                    }
                    std::tie(now.x, now.y) = WindowPoint(m.x, m.y);
                    if (CObjectInstance* item = m.what ? Nearest(m.what, m.x, m.y) : nullptr)
                        std::tie(now.x, now.y) =
                            WindowPoint((Get(item, hnl::bbox_left).Real() + Get(item, hnl::bbox_right).Real()) / 2,
                                        (Get(item, hnl::bbox_top).Real() + Get(item, hnl::bbox_bottom).Real()) / 2);
                    if (m.act == Act::Take) {
                        // The pointer rests on the item a few steps, then the
                        // right button takes it.
                        if (falling && aimed < 4) break;
                        if (++aimed == 4) now.buttons = {2};
                        if (aimed == 10) {
                            Step(now);
                            return "";
                        }
                    } else if (m.act == Act::Lever) {
                        CObjectInstance* lever = Nearest(m.what, m.x, m.y);
                        if (!lever) return "no lever in " + std::string(m.room);
                        if (Get(lever, hnl::position).Real() == 1) {
                            Step(now);
                            return "";
                        }
                        // The pointer rests on it a few steps, then the
                        // right button pulls it (again while it stays off).
                        if (++aimed % 12 == 4) now.buttons = {2};
                        if (aimed > 120) return "the lever did not switch on";
                    } else {
                        // A door stands until its opening has played.
                        bool panel = m.act == Act::Panel;
                        auto gone = [&](const char* object) {
                            CObjectInstance* i = Nearest(object, m.x, m.y);
                            return !i || std::hypot(i->x - m.x, i->y - m.y) > 80;
                        };
                        bool taken = panel ? Instances(hnl::memslot).empty() : gone("lock");
                        if (taken && (panel || gone("door"))) {
                            Step(now);
                            return "";
                        }
                        if (taken) break;
                        // The access unit or the key is picked by its slot's
                        // number key.
                        const char* item = panel ? "memory" : "key";
                        int slot = SlotOf(item);
                        if (slot < 0) return std::string("no ") + item + " for the " + (panel ? "panel" : "lock");
                        if (Get(Hud(), hnl::current_item).ToText() != item && k % 4 == 0)
                            now.keys.insert('1' + slot);
                        if (++aimed > 200) return std::string("the ") + (panel ? "panel" : "lock") + " did not take the " + item;
                    }
                    break;
            }
            for (double at : m.hops)
                if (std::abs(x - at) < 24 && !falling && hop == 0) hop = 20;
            if (hop > 0 && (hop-- > 12 || hop < 10)) now.keys.insert(KEY_W);
            // Armed, the player fires at the nearest enemy in sight on
            // its way (the pointer stays on what a take or a pull aims at).
            if (m.act != Act::Take && m.act != Act::Lever && m.act != Act::Panel && m.act != Act::Unlock &&
                m.act != Act::Loot)
                Fire(x, before_y, k, &now);
            // A help card that comes up is put away with Space.
            CObjectInstance* cue = First(hnl::cue_manager);
            if (cue && Get(cue, hnl::visible).Real() == 1 && k % 2 == 0) now.keys.insert(KEY_SPACE);
            // What stops a walk is jumped on land; in the water the player
            // swims up over it and, stopped again, dives to an opening
            // lower down.
            bool swimming = Get(guy, hnl::in_water).Real() != 0;
            bool on_the_way = ((m.act == Act::Take || m.act == Act::Panel || m.act == Act::Unlock) &&
                               std::abs(x - m.x) > 40) ||
                              ((m.act == Act::Heal || m.act == Act::Save) && std::abs(x - m.x) > 6) ||
                              (m.act == Act::Dive && std::abs(x - m.x) > 16);
            bool closing_in = (m.act == Act::Fight || m.act == Act::Loot) && (now.keys.count(KEY_A) || now.keys.count(KEY_D));
            if ((m.act == Act::Walk || m.act == Act::Leave || m.act == Act::Lever || on_the_way || closing_in) &&
                stuck >= 6 && !(swimming && jump > 0)) {
                // In the water a stroke up (or down) runs its course before
                // the other is tried: swimming up over what stops the way
                // takes longer than a jump.
                dive = swimming && !dive;
                jump = swimming && !dive ? 40 : 14;
            }
            if (m.act != Act::Climb && jump > 0) {
                now.keys.insert(dive ? KEY_S : KEY_W);
                jump--;
            }
            Step(now);
        }
        return Running() ? std::string("the move in ") + m.room + " did not end" : "the game ended";
    }

    // The live instance of the object nearest the room point, or nullptr.
    CObjectInstance* Nearest(const char* object, double x, double y) {
        CObjectInstance* best = nullptr;
        double best_distance = 1e9;
        int32_t index = Object_Find(object);
        for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
            if (!i->IsLive() || i->objectIndex != index) continue;
            double distance = std::hypot(i->x - x, i->y - y);
            if (distance < best_distance) best = i, best_distance = distance;
        }
        return best;
    }

    // Whether the enemy fights with an axe or a cleaver.
    bool Melee(CObjectInstance* enemy) const {
        std::string weapon = Get(enemy, hnl::weapon).ToText();
        return weapon == "axe" || weapon == "cleaver";
    }

    // The weapon arm the enemy holds, or nullptr.
    CObjectInstance* ArmOf(CObjectInstance* enemy) const {
        for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next)
            if (i->IsLive() && Get(i, hnl::stuckid).Real() == enemy->id) return i;
        return nullptr;
    }

    // The live enemies in the room.
    static size_t Enemies() {
        size_t n = 0;
        for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next)
            n += IsEnemy(i);
        return n;
    }

    // The hud slot of the gun to fire, or -1 when no gun has rounds left:
    // in an arena that holds its doors the first one that has (the first
    // gun taken is the strongest), elsewhere the last, to keep the first
    // one's rounds for the arena.
    int Armed() {
        hnl::Value slots = Get(Hud(), hnl::slots);
        int armed = -1;
        for (int n = 0; n < 9; n++)
            if (const hnl::Gun* gun = hnl::Gun_Find(slots[n].ToText()))
                if (Get(Hud(), gun->clip).Real() + Get(Hud(), gun->ammo).Real() > 0) {
                    armed = n;
                    if (First(hnl::hold_doors)) break;
                }
        return armed;
    }

    // With a gun that has rounds: that gun in hand (by its slot's number
    // key) and, with an enemy in sight within 650 pixels, the pointer on
    // where a shot at it aims and the left button down every other step. The
    // birds and the fish are let be: rounds are few, a flier is hard to hit
    // and a fish is left behind with its water.
    void Fire(double px, double py, int k, ScriptedInput::Step* now) {
        int slot = Armed();
        if (slot < 0) return;
        if (Get(Hud(), hnl::current_item_index).Real() != slot) {
            if (k % 4 == 0) now->keys.insert('1' + slot);
            return;
        }
        CObjectInstance* enemy = NearestEnemy(px, py, 650, {&hnl::rawbird, &hnl::tfish});
        if (!enemy) return;
        auto [tx, ty] = AimPoint(enemy);
        if (!ClearLine(px, py - 20, tx, ty)) return;
        std::tie(now->x, now->y) = WindowPoint(tx, ty);
        if (k % 2 == 0) now->buttons.insert(1);
    }

    // The gun pickup nearest the player's place that lies within 700
    // pixels along and 160 up or down, but for those passed by, or nullptr.
    CObjectInstance* NearestGun(double px, double py, const std::set<CObjectInstance*>& passed) {
        CObjectInstance* best = nullptr;
        double best_distance = 700;
        for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
            if (!i->IsLive() || passed.count(i) || !hnl::Gun_Find(Object_GetName(i->objectIndex))) continue;
            double distance = std::abs(i->x - px);
            if (std::abs(i->y - py) < 160 && distance < best_distance) best = i, best_distance = distance;
        }
        return best;
    }

    // The hud slot that holds the item, or -1.
    int SlotOf(const std::string& item) {
        hnl::Value slots = Get(Hud(), hnl::slots);
        for (int n = 0; n < 9; n++)
            if (slots[n].ToText() == item) return n;
        return -1;
    }

    void Make(const Segment& s) {
        WriteStartSave(s);
        if (HasFatalFailure()) return;
        std::string feed = System_MakeTempDirectory("segment") + "feed.rec";
        feed_ = std::fopen(feed.c_str(), "wb");
        ASSERT_NE(feed_, nullptr);
        Random_SetSeed(SEGMENT_SEED);
        ASSERT_TRUE(StartGame(GAME_CONTAINER, {}, {"-playback", feed, "-noaudio"})) << Output();
        testing::internal::CaptureStdout();
        SaveWritten();
        Continue();
        std::string why = RoomName() == s.start ? "" : "continued into " + RoomName();
        for (size_t n = 0; n < s.route.size() && why.empty(); n++) {
            // A fall through a hole in the floor takes a few steps more.
            for (int k = 0; k < 90 && RoomName() != s.route[n].room && Running(); k++) Step(ScriptedInput::Step{});
            if (RoomName() != s.route[n].room) why = "in " + RoomName() + " for a move in " + s.route[n].room;
            if (why.empty()) why = PlayMove(s.route[n], n + 1 < s.route.size() ? s.route[n + 1].room : "");
        }
        testing::internal::GetCapturedStdout();
        std::fclose(feed_);
        feed_ = nullptr;
        ASSERT_EQ(why, "") << "at step " << step_ << "; rooms " << Rooms() << "\n" << Output();
        ASSERT_GT(save_written_, 0);

        std::ofstream(Source(std::string(s.name) + ".run"))
            << "# " << s.start << " to " << s.end << ", played by the segment bot (PLAYTHROUGH_MAKE=" << s.name
            << "): slot 1 continued from the title, then the route's moves.\n"
            << "# Made on the game container built from content/ as committed beside this\n"
            << "# file, from the stored save " << s.start << ".ini, the random sequence seeded with " << SEGMENT_SEED
            << ".\n"
            << "steps " << step_ << "\n"
            << input_.Script();
        std::ofstream(Source(std::string(s.name) + ".points"))
            << "# STEP ROOM X Y (the player's position), or STEP ROOM - without a player,\n"
            << "# then saved values of the game by their save-file key.\n"
            << points_;
        std::ofstream(Source(std::string(s.end) + ".ini")) << ReadSave("save_slot1.ini");
        std::fprintf(stderr, "%s: %d steps, saved in step %d\n", s.name, step_, save_written_);
        EndGame();
    }

    ScriptedInput input_;
    std::FILE* feed_ = nullptr;
    int step_ = 0, last_point_ = 0, save_written_ = 0;
    int pointer_x_ = 0, pointer_y_ = 0;
    long long save_stamp_ = 0;
    std::string room_, points_;
};

TEST_F(SegmentBot, MakesTheRecordingNamedByPlaythroughMake) {
    const char* wanted = std::getenv("PLAYTHROUGH_MAKE");
    if (!wanted) GTEST_SKIP() << "PLAYTHROUGH_MAKE=<segment> makes that segment's recording";
    if (std::string(wanted) == "room_save1") {
        // The first start: the new game's save at room_save1's fountain.
        std::string differs = Play(PLAYTHROUGH_DIR "/new_game.rec", PLAYTHROUGH_SOURCE "/new_game.points");
        ASSERT_EQ(differs, "") << Rooms();
        std::ofstream(Source("room_save1.ini")) << ReadSave("save_slot1.ini");
        return;
    }
    for (const Segment& s : Segments())
        if (s.name == std::string(wanted)) return Make(s);
    FAIL() << "no segment " << wanted;
}

}  // namespace
