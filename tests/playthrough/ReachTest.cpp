// Every pair of the room-connection table, walked: the player is put just
// inside the source room's opening for the pair's word and leaves with the
// movement keys (A and D across a side, W up through a ceiling, S down
// through a floor), run by the game's own code; it must arrive in the
// pair's room on the word's arrival marker. Before each walk the room is
// put in the state a player leaving it by that exit would have brought
// about: no save since coming in, the bleeder rooms cleared, the circuit
// panel filled with an access unit, the power lever pulled and the
// guardians of a closed door beaten. The pairs are walked in chains, the
// room one walk arrives in being the room the next walks out of, so most
// rooms are started once per pair. Pairs that cannot be walked are listed
// with their reason; a listed pair that walks is named in the output, to be
// taken off the list.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "tests/playthrough/PlaythroughSupport.h"

namespace {

constexpr double CELL = 64;
constexpr int CHUNKS = 6;
constexpr int WALK_STEPS = 45;
constexpr int WALK_SEED = 1;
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

// The order the pairs are walked in: chains in which the room one walk
// arrives in is the room the next walks out of. Jumps are added from each
// room with more pairs in than out to one with more out than in, so every
// room has as many ways in as out; a closed round over all of them (built by
// splicing rounds into one another) then has a chain between two jumps.
std::vector<size_t> WalkOrder(const std::vector<Pair>& pairs) {
    constexpr size_t JUMP = SIZE_MAX;
    struct Edge {
        int from, to;
        size_t pair;
    };
    std::map<std::string, int> ids;
    auto id = [&](const std::string& room) { return ids.emplace(room, int(ids.size())).first->second; };
    std::vector<Edge> edges;
    for (size_t n = 0; n < pairs.size(); n++) edges.push_back({id(pairs[n].from), id(pairs[n].to), n});
    std::vector<int> balance(ids.size());
    for (const Edge& e : edges) balance[e.from]++, balance[e.to]--;
    std::vector<int> short_out, short_in;
    for (int room = 0; room < int(ids.size()); room++) {
        for (int k = 0; k < balance[room]; k++) short_in.push_back(room);
        for (int k = 0; k < -balance[room]; k++) short_out.push_back(room);
    }
    for (size_t k = 0; k < short_out.size(); k++) edges.push_back({short_out[k], short_in[k], JUMP});
    std::vector<std::vector<size_t>> out(ids.size());
    for (size_t e = 0; e < edges.size(); e++) out[edges[e].from].push_back(e);
    std::vector<size_t> next(ids.size());
    std::vector<size_t> round;
    for (int start = 0; start < int(ids.size()); start++) {
        std::vector<std::pair<int, size_t>> stack = {{start, JUMP}};
        std::vector<size_t> part;
        while (!stack.empty()) {
            auto [room, via] = stack.back();
            if (next[room] < out[room].size()) {
                size_t e = out[room][next[room]++];
                stack.push_back({edges[e].to, e});
            } else {
                if (via != JUMP) part.push_back(via);
                stack.pop_back();
            }
        }
        std::reverse(part.begin(), part.end());
        // Each separate round starts after one of its jumps.
        auto jump = std::find_if(part.begin(), part.end(), [&](size_t e) { return edges[e].pair == JUMP; });
        if (jump != part.end()) std::rotate(part.begin(), jump + 1, part.end());
        round.insert(round.end(), part.begin(), part.end());
    }
    std::vector<size_t> order;
    for (size_t e : round)
        if (edges[e].pair != JUMP) order.push_back(edges[e].pair);
    return order;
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

// Pairs no position on their edge gives: the room's exit word for that
// edge is the other one along its whole length, which leads to the same
// room.
const std::map<std::string, std::string> KNOWN_GAPS = {
    {"room_fin_R alt_left", "the left edge gives \"left\" along its whole length"},
    {"room_swamp2_3 left", "the left edge gives \"alt_left\" along its whole length"},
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

class Reach : public Playthrough, public testing::WithParamInterface<int> {
protected:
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
        // A room entered without an exit word of its own keeps the player
        // where the last room had him, which may lie outside this one: kept
        // inside while the way is opened.
        const RoomRecord& record = *Room_Get(from)->record;
        double x = Get(guy, hnl::x).Real(), y = Get(guy, hnl::y).Real();
        if (x < CELL || x > record.width - CELL || y < CELL || y > record.height - CELL) {
            for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp}) Set(guy, *v, 0);
            Set(guy, hnl::x, std::clamp(x, double(CELL), record.width - double(CELL)));
            Set(guy, hnl::y, std::clamp(y, double(CELL), record.height - double(CELL)));
        }
        std::string blocked = OpenTheWay(guy, WALK_SEED);
        if (!blocked.empty()) return blocked;
        guy = Player();
        if (!guy) return "no player after the way was opened";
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
            if (Instances(hnl::guy).size() > 1) {
                result = std::to_string(Instances(hnl::guy).size()) + " players after the room change";
                break;
            }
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
        if (!result.empty() && Running() && Player()) {
            char at[160];
            std::snprintf(at, sizeof at, " (from %.0f,%.0f to %s %.0f,%.0f)", start.first, start.second,
                          RoomName().c_str(), Get(Player(), hnl::x).Real(), Get(Player(), hnl::y).Real());
            result += at;
        }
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
    GoTo("rm_tutorial");
    ASSERT_EQ(Instances(hnl::guy).size(), 1u);
    std::vector<Pair> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 351u);
    const bool trace = std::getenv("REACH_TRACE") != nullptr;
    std::vector<size_t> order = WalkOrder(pairs);
    std::vector<size_t> each = order;
    std::sort(each.begin(), each.end());
    for (size_t n = 0; n < pairs.size(); n++) ASSERT_EQ(each.at(n), n) << "the walk order covers each pair once";
    size_t first = order.size() * GetParam() / CHUNKS, last = order.size() * (GetParam() + 1) / CHUNKS;
    for (size_t at = first; at < last; at++) {
        const Pair& p = pairs[order[at]];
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
                GoTo("rm_tutorial");
                break;
            }
        }
        if (trace) std::printf("%s -> %s: %s\n", name.c_str(), p.to.c_str(), why.empty() ? "walked" : why.c_str());
        auto gap = KNOWN_GAPS.find(name);
        if (gap == KNOWN_GAPS.end()) {
            EXPECT_EQ(why, "") << name << " -> " << p.to;
        } else if (!why.empty()) {
            // It still leads into its room, on the other word's marker.
            EXPECT_EQ(why.rfind("arrived away from the marker", 0), 0u) << name << " -> " << p.to << ": " << why;
        } else {
            std::printf("%s -> %s walks now (listed: %s); take it off the list\n", name.c_str(), p.to.c_str(),
                        gap->second.c_str());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chunk, Reach, testing::Range(0, CHUNKS));

}  // namespace
