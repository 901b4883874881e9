// The game played from its recordings: the program's -playback reads input
// recordings written by tools/playthrough/make-recording from the scripts
// beside this file, and the run is checked against its checkpoints (the
// room, the player's position and chosen hud values at chosen steps). A run
// that goes another way names the first checkpoint that differs.
//
// PLAYTHROUGH_TRACE=1 prints the room, the player's position, health and
// first slot every ten steps and at each room change, to write a script's
// checkpoints from.

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Display.h"
#include "Files/IO/IO_Record.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_State.h"
#include "Files/Sound/Sound_Main.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

struct Checkpoint {
    int step = 0;
    std::string room;
    bool player = false;  // "-" in the file: no player in the room
    double x = 0, y = 0;
    // Saved values by their key in the save file (hud.hp, hud.slots_0, ...).
    std::vector<std::pair<std::string, std::string>> values;
};

// One checkpoint a line, in step order: STEP ROOM X Y or STEP ROOM -, then
// any number of KEY=VALUE words ('#' comments). A line that is none of
// these fails the test with its place.
std::vector<Checkpoint> ReadCheckpoints(const std::string& path) {
    std::ifstream in(path);
    std::vector<Checkpoint> out;
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Checkpoint c;
        std::string first;
        if (!(words >> first)) continue;
        std::string x;
        bool good =
            std::istringstream(first) >> c.step && words >> c.room >> x && (out.empty() || c.step > out.back().step);
        c.player = x != "-";
        if (good && c.player) good = std::istringstream(x) >> c.x && words >> c.y;
        for (std::string word; good && words >> word;) {
            size_t is = word.find('=');
            good = is != std::string::npos && is > 0;
            if (good) c.values.push_back({word.substr(0, is), word.substr(is + 1)});
        }
        if (good)
            out.push_back(c);
        else
            ADD_FAILURE() << path << ":" << number << ": not a checkpoint in step order: " << line;
    }
    return out;
}

std::string Describe(const std::string& room, bool player, double x, double y) {
    if (!player) return room + " without the player";
    char at[64];
    std::snprintf(at, sizeof at, " at %.2f,%.2f", x, y);
    return room + at;
}

// Two values alike: the same text, or numbers within a hundredth (the save
// file writes reals with six places).
bool Alike(const std::string& a, const std::string& b) {
    if (a == b) return true;
    char* end_a = nullptr;
    char* end_b = nullptr;
    double na = std::strtod(a.c_str(), &end_a), nb = std::strtod(b.c_str(), &end_b);
    return !a.empty() && !b.empty() && *end_a == 0 && *end_b == 0 && std::abs(na - nb) < 0.01;
}

// The keys of the save file's section "save".
std::map<std::string, std::string> SaveSection(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    bool in_save = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            in_save = line == "[save]";
            continue;
        }
        size_t is = line.find('=');
        if (in_save && is != std::string::npos) {
            std::string value = line.substr(is + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            keys[line.substr(0, is)] = value;
        }
    }
    return keys;
}

// What a save must bring back: the player's place, health, inventory and
// ammunition, the worn armour and the research points.
bool Kept(const std::string& key) {
    for (const char* cells : {"hud.slots_", "hud.quantities_"})
        if (key.rfind(cells, 0) == 0) return true;
    static const std::string KEPT =
        " guy.x guy.y hud.hp hud.current_item hud.pistol_ammo hud.pistol_clip hud.hsniper_ammo hud.hsniper_clip"
        " hud.sawedoff_ammo hud.sawedoff_clip hud.bow_ammo hud.bow_clip hud.nade_ammo hud.torch_stack hud.armor"
        " hud.helmet hud.research ";
    return KEPT.find(" " + key + " ") != std::string::npos;
}

class Playthrough : public FlowTest {
protected:
    // One frame of the main loop as Run_Frame runs it, without waiting for
    // the frame's time: the same steps, in a fraction of the time.
    static void Frame() {
        Run_FrameWork();
        OS_ProcessMessages();
    }

    // The saved values of the live game by their key in the save file; a
    // value whose object is not there is missing.
    std::map<std::string, std::string> Live() {
        std::map<std::string, std::string> out;
        EachSavedValue([&](const hnl::SaveGroup& group, const hnl::SaveKey& key, int index) {
            if (First(*group.object)) out[hnl::SaveSnapshot_Key(group, key, index)] = Saved(group, key, index).ToText();
        });
        return out;
    }

    // Starts the game on the recording and runs it to its end; answers ""
    // when every checkpoint holds, else the first one that differs.
    std::string Play(const std::string& recording, const std::string& checkpoints) {
        std::vector<Checkpoint> expected = ReadCheckpoints(checkpoints);
        EXPECT_FALSE(expected.empty()) << checkpoints;
        std::ifstream bytes(recording, std::ios::binary | std::ios::ate);
        int steps = bytes ? static_cast<int>(bytes.tellg() / IO_RECORD_SIZE) : 0;
        if (!StartGame(GAME_CONTAINER, {}, {"-playback", recording})) return "the game did not start: " + Output();
        testing::internal::CaptureStdout();
        std::string differs = Run(steps, expected, std::getenv("PLAYTHROUGH_TRACE") != nullptr);
        testing::internal::GetCapturedStdout();
        return differs;
    }

    std::string Run(int steps, const std::vector<Checkpoint>& expected, bool trace) {
        size_t next = 0;
        std::string last_room;
        rooms_.clear();
        for (int step = 1; step <= steps && Running(); step++) {
            Frame();
            std::string room = RoomName();
            CObjectInstance* guy = Player();
            double x = guy ? Get(guy, hnl::x).Real() : 0, y = guy ? Get(guy, hnl::y).Real() : 0;
            if (room != last_room) rooms_.push_back(room);
            if (WatchSave(step) && trace) std::fprintf(stderr, "%d the save file is written\n", step);
            if (trace && (step % 10 == 0 || room != last_room)) {
                CObjectInstance* hud = Hud();
                std::fprintf(
                    stderr, "%d %s %s%s\n", step, room.c_str(),
                    guy ? (std::to_string(x) + " " + std::to_string(y)).c_str() : "-",
                    hud ? (" hud.hp=" + Get(hud, hnl::hp).ToText() + " hud.slots_0=" + Get(hud, hnl::slots)[0].ToText())
                              .c_str()
                        : "");
            }
            last_room = room;
            while (next < expected.size() && expected[next].step == step) {
                const Checkpoint& c = expected[next++];
                std::string which = "checkpoint " + std::to_string(next) + " (step " + std::to_string(c.step) + "): ";
                bool same = c.room == room && c.player == (guy != nullptr) &&
                            (!c.player || (std::abs(c.x - x) < 0.01 && std::abs(c.y - y) < 0.01));
                if (!same)
                    return which + "expected " + Describe(c.room, c.player, c.x, c.y) + ", the run is in " +
                           Describe(room, guy != nullptr, x, y);
                std::map<std::string, std::string> live =
                    c.values.empty() ? std::map<std::string, std::string>{} : Live();
                for (const auto& [key, value] : c.values) {
                    auto found = live.find(key);
                    std::string now = found == live.end() ? "(none)" : found->second;
                    if (!Alike(value, now)) return which + "expected " + key + "=" + value + ", the run has " + now;
                }
            }
        }
        if (next < expected.size()) return "the run ended before checkpoint " + std::to_string(next + 1);
        return "";
    }

    // The saved values of the game in the step in which the save file last
    // changed: what a save written then must hold.
    bool WatchSave(int step) {
        struct stat info;
        if (stat((SaveArea() + "save_slot1.ini").c_str(), &info) != 0) return false;
        std::pair<long long, long long> stamp = {info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                                                 info.st_size};
        if (stamp == save_stamp_) return false;
        save_stamp_ = stamp;
        save_step_ = step;
        save_room_ = Room();
        at_save_ = Live();
        return true;
    }

    std::string Rooms() const {
        std::string out;
        for (const std::string& r : rooms_) out += (out.empty() ? "" : " > ") + r;
        return out;
    }

    // The run's output log holds no runtime error report and names no
    // function the program lacks.
    void ExpectCleanLog(const char* run) {
        std::string log = Output();
        for (const char* fault : {"ERROR", "nknown function", "Game function missing"})
            EXPECT_EQ(log.find(fault), std::string::npos) << run << " logged \"" << fault << "\":\n" << log;
    }

    std::vector<std::string> rooms_;
    std::pair<long long, long long> save_stamp_;
    int save_step_ = 0, save_room_ = -1;
    std::map<std::string, std::string> at_save_;
};

// Boot splash, title screen, a new game in slot 1, the intro paged with
// Space, the tutorial's rooms walked through to the first fountain, which
// saves; the game is quit through the pause menu's Main Menu and the
// title's Exit. A second start continues slot 1 from the title screen and
// finds the saved room, place, health, inventory and ammunition, by
// recorded input alone.
TEST_F(Playthrough, ANewGameIsSavedAtTheFirstFountainAndContinuedFromTheTitle) {
    std::string first = Play(PLAYTHROUGH_DIR "/new_game.rec", PLAYTHROUGH_SOURCE "/new_game.points");
    ASSERT_EQ(first, "") << "rooms entered: " << Rooms();
    EXPECT_EQ(Rooms(),
              "zibbo > menu > rm_txt > rm_tutorial > rm_down_tutorial > rm_tutorial1 > rm_tutorial2 > "
              "rm_tutorial3 > rm_tutorial4 > room_save1 > zibbo > menu");
    EXPECT_FALSE(Running()) << "the title's Exit did not end the game";
    ExpectCleanLog("the new game");

    // The fountain's save holds the state of the step that wrote it.
    ASSERT_TRUE(SaveExists("save_slot1.ini"));
    std::map<std::string, std::string> saved = SaveSection(ReadSave("save_slot1.ini"));
    std::map<std::string, std::string> at_save = at_save_;
    EXPECT_GT(save_step_, 1800) << "the last save came before room_save1";
    EXPECT_TRUE(Alike(saved["room"], std::to_string(save_room_))) << saved["room"];
    int kept = 0;
    for (const auto& [key, value] : at_save) {
        if (!Kept(key)) continue;
        kept++;
        EXPECT_TRUE(saved.count(key)) << key << " is not in the save";
        EXPECT_TRUE(Alike(saved[key], value)) << key << ": saved " << saved[key] << ", the game had " << value;
    }
    EXPECT_GT(kept, 30);
    EXPECT_EQ(at_save["hud.slots_0"], "torch");
    EndGame();

    std::string second = Play(PLAYTHROUGH_DIR "/continue_game.rec", PLAYTHROUGH_SOURCE "/continue_game.points");
    EXPECT_EQ(second, "") << "rooms entered: " << Rooms();
    EXPECT_EQ(Rooms(), "zibbo > menu > room_save1");
    ExpectCleanLog("the continued game");
    EXPECT_EQ(Get(Control(), hnl::savename), hnl::Value("save_slot1"));
    for (const auto& [key, value] : Live())
        if (Kept(key)) EXPECT_TRUE(Alike(value, saved[key])) << key << ": " << value << ", saved " << saved[key];
}

}  // namespace
