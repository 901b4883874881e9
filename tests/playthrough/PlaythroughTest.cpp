// The game played from its recordings: the program's -playback reads input
// recordings written by tools/playthrough/make-recording from the scripts
// beside this file, and the run is checked against its checkpoints (the
// room and the player's position at chosen steps). A run that goes another
// way names the first checkpoint that differs.
//
// PLAYTHROUGH_TRACE=1 prints the room and the player's position every ten
// steps and at each room change, to write a script's checkpoints from.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Run/Run_State.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

struct Checkpoint {
    int step = 0;
    std::string room;
    bool player = false;  // "-" in the file: no player in the room
    double x = 0, y = 0;
};

// One checkpoint a line: STEP ROOM X Y, or STEP ROOM - ('#' comments).
std::vector<Checkpoint> ReadCheckpoints(const std::string& path) {
    std::ifstream in(path);
    std::vector<Checkpoint> out;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Checkpoint c;
        std::string x;
        if (!(words >> c.step >> c.room >> x)) continue;
        c.player = x != "-";
        if (c.player) {
            c.x = std::stod(x);
            words >> c.y;
        }
        out.push_back(c);
    }
    return out;
}

std::string Describe(const std::string& room, bool player, double x, double y) {
    if (!player) return room + " without the player";
    char at[64];
    std::snprintf(at, sizeof at, " at %.2f,%.2f", x, y);
    return room + at;
}

class Playthrough : public FlowTest {
protected:
    // Starts the game on the recording and runs `steps` frames; answers ""
    // when every checkpoint holds, else the first one that differs.
    std::string Play(const std::string& recording, const std::string& checkpoints, int steps) {
        std::vector<Checkpoint> expected = ReadCheckpoints(checkpoints);
        EXPECT_FALSE(expected.empty()) << checkpoints;
        if (!StartGame(GAME_CONTAINER, {}, {"-playback", recording})) return "the game did not start: " + Output();
        bool trace = std::getenv("PLAYTHROUGH_TRACE") != nullptr;
        size_t next = 0;
        std::string last_room;
        rooms_.clear();
        for (int step = 1; step <= steps && Running(); step++) {
            Step(1);
            std::string room = RoomName();
            CObjectInstance* guy = Player();
            double x = guy ? Get(guy, hnl::x).Real() : 0, y = guy ? Get(guy, hnl::y).Real() : 0;
            if (room != last_room) rooms_.push_back(room);
            if (trace && (step % 10 == 0 || room != last_room))
                std::fprintf(stderr, "%d %s %s\n", step, room.c_str(),
                             guy ? (std::to_string(x) + " " + std::to_string(y)).c_str() : "-");
            last_room = room;
            while (next < expected.size() && expected[next].step == step) {
                const Checkpoint& c = expected[next++];
                bool same = c.room == room && c.player == (guy != nullptr) &&
                            (!c.player || (std::abs(c.x - x) < 0.01 && std::abs(c.y - y) < 0.01));
                if (!same)
                    return "checkpoint " + std::to_string(next) + " (step " + std::to_string(c.step) + "): expected " +
                           Describe(c.room, c.player, c.x, c.y) + ", the run is in " +
                           Describe(room, guy != nullptr, x, y);
            }
        }
        if (next < expected.size()) return "the run ended before checkpoint " + std::to_string(next + 1);
        return "";
    }
    std::string Rooms() const {
        std::string out;
        for (const std::string& r : rooms_) out += (out.empty() ? "" : " > ") + r;
        return out;
    }

    std::vector<std::string> rooms_;
};

// Boot splash, title screen, a new game in slot 1, the intro paged with
// Space and the first room walked to its way on, by recorded input alone.
TEST_F(Playthrough, ANewGameIsPlayedFromTheSplashIntoTheFirstRoom) {
    std::string first = Play(PLAYTHROUGH_DIR "/first_rooms_new.rec", PLAYTHROUGH_SOURCE "/first_rooms_new.points", 900);
    EXPECT_EQ(first, "") << "rooms entered: " << Rooms();
    EXPECT_EQ(Output().find("ERROR"), std::string::npos) << Output();
    EXPECT_EQ(Get(Control(), hnl::savename), hnl::Value("save_slot1"));
}

}  // namespace
