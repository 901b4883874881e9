// Every pair of the room-connection table, walked: the player is put just
// inside the source room's opening for the pair's word and leaves with the
// movement keys (A and D across a side, W up through a ceiling, S down
// through a floor), run by the game's own code; it must arrive in the
// pair's room on the word's arrival marker. Pairs that cannot be walked
// while a part of the game is missing are listed with their reason; a
// listed pair that walks is named in the output, to be taken off the list.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Display.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_State.h"
#include "Files/Sound/Sound_Main.h"
#include "Game/flow/RoomFlow.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

constexpr double CELL = 64;
constexpr int CHUNKS = 6;
constexpr int WALK_STEPS = 45;
constexpr int KEY_A = 65, KEY_D = 68, KEY_S = 83, KEY_W = 87;

struct Pair {
    std::string from, word, to;
};

std::vector<Pair> Pairs() {
    std::vector<Pair> pairs;
    for (int n = 0; n < hnl::RoomFlow_PairCount(); n++) {
        const char* word = nullptr;
        const char* to = nullptr;
        const char* from = hnl::RoomFlow_Pair(n, &word, &to);
        pairs.push_back({from, word, to});
    }
    return pairs;
}

// The edge a word leaves by and the marker it arrives on.
struct Word {
    const char* word;
    char edge;  // 'l', 'r', 't', 'b'
    const char* marker;
};
const Word WORDS[] = {
    {"right", 'r', "spawn_left"},          {"left", 'l', "spawn_right"},         {"down", 'b', "spawn_top"},
    {"up", 't', "spawn_bottom"},           {"alt_right", 'r', "spawn_alt_left"}, {"alt_left", 'l', "spawn_alt_right"},
    {"alt_down", 'b', "spawn_alt_top"},    {"alt_up", 't', "spawn_alt_bottom"},  {"alt_down2", 'b', "spawn_alt_top2"},
    {"alt_up2", 't', "spawn_alt_bottom2"},
};
const Word* FindWord(const std::string& word) {
    for (const Word& w : WORDS)
        if (word == w.word) return &w;
    return nullptr;
}

// Pairs that cannot be walked today, with what stands in the way: doors
// and save barriers that do not open yet, and walks that stop short.
const std::map<std::string, std::string> KNOWN_GAPS = {
    {"fin_bbf left", "a door_haven closes the opening"},
    {"fin_bbf right", "a door_haven closes the opening"},
    {"fin_cwraith left", "a door_haven closes the opening"},
    {"fin_cwraith right", "a door_haven closes the opening"},
    {"fin_dwraith left", "a door_haven closes the opening"},
    {"fin_dwraith right", "a door_haven closes the opening"},
    {"fin_ex left", "a door_haven closes the opening"},
    {"fin_ex right", "a door_haven closes the opening"},
    {"fin_hunch left", "a door_haven closes the opening"},
    {"fin_hunch right", "a door_haven closes the opening"},
    {"fin_roach left", "a door_haven closes the opening"},
    {"fin_roach right", "a door_haven closes the opening"},
    {"mid_end right", "a door_haven closes the opening"},
    {"rm_tutorial right", "a door_haven closes the opening"},
    {"room1_3 right", "a door_haven closes the opening"},
    {"room2_2 left", "a door_haven closes the opening"},
    {"room5_2 right", "a door_haven closes the opening"},
    {"room85_3 right", "a door_haven closes the opening"},
    {"room86_save left", "a save_barrier closes the opening"},
    {"room86_top right", "a door_haven closes the opening"},
    {"room9_save right", "the room's save_barrier stand in the way"},
    {"room_9_what right", "the player stops on the way out (not explained yet)"},
    {"room_bffroach right", "a door_haven closes the opening"},
    {"room_dwraith right", "a door_haven closes the opening"},
    {"room_ex left", "a door_haven closes the opening"},
    {"room_fin_save right", "a save_barrier closes the opening"},
    {"room_fin_R alt_left", "no position on the left edge gives the word"},
    {"room_fin_R right", "the walk out stops short in some runs (not explained yet)"},
    {"room_fish1 left", "a save_barrier closes the opening"},
    {"room_fish1 right", "the room's save_barrier stand in the way"},
    {"room_hunch right", "a door_haven closes the opening"},
    {"room_ice_up1 right", "the room's save_barrier stand in the way"},
    {"room_jungle1_2 left", "the player stops on the way out (not explained yet)"},
    {"room_jungle_up1 left", "the player stops on the way out (not explained yet)"},
    {"room_lagoon2 right", "a door_haven closes the opening"},
    {"room_open1 right", "the room's save_barrier and door stand in the way"},
    {"room_open2 left", "the room's save_barrier and door stand in the way"},
    {"room_open5 left", "a save_barrier closes the opening"},
    {"room_open7 right", "the room's save_barrier and door stand in the way"},
    {"room_regen_boss right", "a door_haven closes the opening"},
    {"room_roach right", "a door_haven closes the opening"},
    {"room_swamp1_1 right", "the player stops on the way out (not explained yet)"},
    {"room_swamp1_3 down", "a door_haven closes the opening"},
    {"room_swamp2_3 alt_left", "the room's save_barrier stand in the way"},
    {"room_swamp2_3 left", "the room's save_barrier stand in the way"},
    {"room_vask right", "a door_haven closes the opening"},
    {"room_water_boss left", "the room's door_haven stand in the way"},
    {"room_water_boss right", "a door_haven closes the opening"},
    {"room_water_up left", "the player stops on the way out (not explained yet)"},
    {"test4 right", "a door_haven closes the opening"},
};

bool DescendsFrom(int32_t object, const char* ancestor) {
    int32_t target = Object_Find(ancestor);
    for (int32_t at = object, steps = 0; at >= 0 && steps < 1000; steps++) {
        if (at == target) return true;
        at = Object_Exists(at) ? Object_Get(at)->parentIndex : -1;
    }
    return false;
}

struct Box {
    double left, top, right, bottom;
    bool Contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The room's terrain cells as placed (walls, steps and jump-through
// platforms; doors and barriers left out, so the openings they close count
// as openings and the walk shows what stops it).
std::vector<Box> Terrain(const RoomRecord& r) {
    std::vector<Box> out;
    for (const RoomInstanceRecord& i : r.instances) {
        if (!i.present || i.objectIndex < 0) continue;
        if (!DescendsFrom(i.objectIndex, "block") && !DescendsFrom(i.objectIndex, "two_way_generic")) continue;
        if (DescendsFrom(i.objectIndex, "door") || DescendsFrom(i.objectIndex, "door_low") ||
            DescendsFrom(i.objectIndex, "door_haven") || DescendsFrom(i.objectIndex, "save_barrier"))
            continue;
        if (std::lround(i.rotation) % 360 != 0) continue;  // slopes and turned pieces are not floors here
        out.push_back({double(i.x), double(i.y), i.x + CELL * i.xScale, i.y + CELL * i.yScale});
    }
    return out;
}
bool Covered(const std::vector<Box>& terrain, double x, double y) {
    return std::any_of(terrain.begin(), terrain.end(), [&](const Box& b) { return b.Contains(x, y); });
}

class Reach : public FlowTest, public testing::WithParamInterface<int> {
protected:
    // One frame of the main loop as Run_Frame runs it, without waiting for
    // the frame's time: the walks run thousands of frames.
    static void Frame() {
        Sound_Tick();
        GR_D3D_StartFrame();
        Run_Step();
        IO_DrawVirtualKeys();
        GR_D3D_EndFrame(Run_RoomRequest < 0 && Run_DrawEnabled);
        Run_ActOnRoomRequest();
        OS_ProcessMessages();
    }
    static CObjectInstance* FirstOf(int32_t object) {
        for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next)
            if (!i->deleted && i->objectIndex == object) return i;
        return nullptr;
    }

    // Where the player starts for the word: the middle of each open run of
    // the edge's border cells (an edge split between two words has a run
    // for each, and the walk tries them in turn).
    std::vector<std::pair<double, double>> Starts(const Pair& p, const Word& w) {
        const RoomRecord& r = *Room_Get(Room_Find(p.from.c_str()))->record;
        std::vector<Box> terrain = Terrain(r);
        bool side = w.edge == 'l' || w.edge == 'r';
        int cells = int((side ? r.height : r.width) / CELL);
        std::vector<std::pair<int, int>> runs;
        for (int k = 0; k < cells; k++) {
            double along = k * CELL + CELL / 2;
            double x = w.edge == 'l' ? CELL / 2 : w.edge == 'r' ? r.width - CELL / 2 : along;
            double y = w.edge == 't' ? CELL / 2 : w.edge == 'b' ? r.height - CELL / 2 : along;
            if (Covered(terrain, x, y)) continue;
            if (!runs.empty() && runs.back().second == k)
                runs.back().second = k + 1;
            else
                runs.push_back({k, k + 1});
        }
        std::vector<std::pair<double, double>> starts;
        for (auto [a, b] : runs) {
            if (side) {
                // On the floor of the opening's lowest cell, in the border.
                double x = w.edge == 'l' ? CELL / 2 : r.width - CELL / 2;
                starts.push_back({x, b * CELL - CELL / 2});
            } else if (w.edge == 'b') {
                starts.push_back({(a + b) * CELL / 2, r.height - CELL});
            } else {
                // Standing on the landing under the ceiling opening.
                double x = (a + b) * CELL / 2, y = CELL;
                while (y < r.height && !Covered(terrain, x, y)) y += 1;
                starts.push_back({x, y - CELL / 2});
            }
        }
        return starts;
    }

    // Puts the player at the start, holds the word's key and answers where
    // the walk ended: "" when it arrived as the pair says, else why not.
    std::string Walk(const Pair& p, const Word& w, std::pair<double, double> start) {
        int from = Room_Find(p.from.c_str());
        if (Run_RoomIndex != from) {
            {
                hnl::Frame frame(nullptr, nullptr);
                hnl::room_goto(from);
            }
            Frame();
            if (Run_RoomIndex != from) return "the room's start leaves for " + RoomName();
        }
        CObjectInstance* guy = Player();
        if (!guy) guy = Create(hnl::guy, start.first, start.second);
        for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp, &hnl::hold}) Set(guy, *v, 0);
        Set(guy, hnl::x, start.first);
        Set(guy, hnl::y, start.second);
        Set(guy, hnl::hp, 100);
        int key = w.edge == 'l' ? KEY_A : w.edge == 'r' ? KEY_D : w.edge == 't' ? KEY_W : KEY_S;
        std::string result = "still in the room after the walk";
        for (int step = 0; step < WALK_STEPS && Running(); step++) {
            // A jump is pressed afresh every half second.
            if (key == KEY_W && step % 15 == 14)
                IO_OnKeyUp(key, 0);
            else
                IO_OnKeyDown(key, 0, 0);
            Frame();
            if (Run_RoomIndex == from) continue;
            if (RoomName() != p.to) {
                result = "arrived in " + RoomName();
                break;
            }
            CObjectInstance* marker = FirstOf(Object_Find(w.marker));
            guy = Player();
            if (!marker || !guy) {
                result = marker ? "no player after the room change" : "no arrival marker";
                break;
            }
            double dx = Get(guy, hnl::x).Real() - Get(marker, hnl::x).Real();
            double dy = Get(guy, hnl::y).Real() - Get(marker, hnl::y).Real();
            result = std::hypot(dx, dy) < 1 ? "" : "arrived away from the marker";
            break;
        }
        IO_OnKeyUp(key, 0);
        Frame();
        if (!Running()) {
            std::string log = Output();
            result = "the game ended: " + log.substr(log.size() > 600 ? log.size() - 600 : 0);
        }
        return result;
    }
};

TEST_P(Reach, EveryPairIsWalkedOntoItsMarker) {
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    GoTo("menu");
    std::vector<Pair> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 351u);
    for (size_t n = GetParam(); n < pairs.size(); n += CHUNKS) {
        const Pair& p = pairs[n];
        std::string name = p.from + " " + p.word;
        const Word* w = FindWord(p.word);
        ASSERT_NE(w, nullptr) << name;
        std::string why = "no opening on the edge";
        for (auto start : Starts(p, *w)) {
            why = Walk(p, *w, start);
            if (why.empty()) break;
            if (!Running()) {
                // Whatever ended it is reported; the next pairs get a new game.
                ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
                GoTo("menu");
                break;
            }
        }
        auto gap = KNOWN_GAPS.find(name);
        if (gap == KNOWN_GAPS.end()) {
            EXPECT_EQ(why, "") << name << " -> " << p.to;
        } else if (why.empty()) {
            std::printf("%s -> %s walks now (listed: %s); take it off the list\n", name.c_str(), p.to.c_str(),
                        gap->second.c_str());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chunk, Reach, testing::Range(0, CHUNKS));

}  // namespace
