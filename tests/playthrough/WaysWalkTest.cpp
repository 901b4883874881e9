// Every designed way of every room (tools/rooms/ways.txt) followed by the
// route's bot in the real game, by its movement code: put at the way's
// start in the room, with the room's way opened (Playthrough::OpenTheWay,
// every lock opened) and its enemies and save fountains put to sleep, the bot must leave by
// the way's exit into the room the connection table names, or come to the
// way's place. What the room generator plans with its table of moves is so
// walked with the moves the player has. WAYS_TRACE=1 prints every way and
// its outcome.
//
// A diagnostic, run by hand (CTest does not run it; not every way is walked
// by the bot yet): in the build tree, under an X server,
//   tests/playthrough/test_playthrough_ways --gtest_filter='Shard/*/N'
// walks the rooms of shard N of 8, and WAYS_ROOMS="room room..." with
// shard 0 those rooms' ways.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Game/flow/RoomFlow.h"
#include "tests/playthrough/Bot.h"
#include "tests/playthrough/Ways.h"

namespace {

constexpr int SHARDS = 8;
constexpr int SEED = 1;
// How near the end of a way to a place the player must come.
constexpr double NEAR = 48;

class WaysWalk : public RouteBot, public testing::WithParamInterface<int> {
protected:
    bool Restart() {
        if (!Begin({"-noaudio"})) return false;
        for (int k = 0; k < 400 && RoomName() != "menu" && Running(); k++) Idle();
        return GoToRoom("rm_tutorial");
    }
    // Follows the way from its start; "" when it led where it says.
    std::string Walk(const Way& way, const std::map<std::pair<std::string, std::string>, std::string>& next) {
        if (!GoToRoom(way.room)) return "could not enter the room";
        CObjectInstance* guy = Player();
        Still(guy);
        std::string blocked = OpenTheWay(guy, SEED, true);
        if (!blocked.empty()) return blocked;
        // The enemies asleep, and the save fountains (one saved at shuts
        // the room's barrier behind the player, as it should).
        {
            hnl::Frame frame(nullptr, nullptr);
            hnl::instance_deactivate_object(hnl::enemy_generic);
            hnl::instance_deactivate_object(hnl::save_fountain);
        }
        guy = Player();
        if (!guy) return "no player in the room";
        Still(guy);
        Set(guy, hnl::x, way.from_x);
        Set(guy, hnl::y, way.from_y);
        Set(Hud(), hnl::hp, 100);
        Idle();
        std::string what = (way.to_exit ? "exit " : "place ") + way.target;
        Move move{way.room.c_str(), Act::Way, way.to_x, way.to_y, 0, what.c_str()};
        std::string why = PlayMoves({move});
        if (!Running()) return "the game ended";
        if (!why.empty()) return why;
        if (way.to_exit) {
            std::string to = next.at({way.room, way.target});
            for (int k = 0; k < 30 && RoomName() == way.room; k++) Idle();
            return RoomName() == to ? "" : "arrived in " + RoomName() + ", not " + to;
        }
        guy = Player();
        if (!guy || RoomName() != way.room) return "left the room for " + RoomName();
        const WayStep& last = way.steps.back();
        double d = std::hypot(Get(guy, hnl::x).Real() - last.x, Get(guy, hnl::y).Real() - last.y);
        if (d > NEAR) {
            char at[120];
            std::snprintf(at, sizeof at, "ended at %.0f,%.0f, %.0f from the way's end", Get(guy, hnl::x).Real(),
                          Get(guy, hnl::y).Real(), d);
            return at;
        }
        return "";
    }
};

TEST_P(WaysWalk, EveryWayLeadsWhereItSays) {
    std::string error;
    std::vector<Way> ways = DesignedWays(&error);
    EXPECT_EQ(error, "");
    ASSERT_FALSE(ways.empty());
    std::map<std::pair<std::string, std::string>, std::string> next;
    for (int n = 0; n < hnl::RoomFlow_PairCount(); n++) {
        const char* word = nullptr;
        const char* to = nullptr;
        const char* from = hnl::RoomFlow_Pair(n, &word, &to);
        next[{from, word}] = to;
    }
    // The rooms in turns among the shards, each room's ways together.
    // WAYS_ROOMS="room room..." walks only those rooms' ways, in shard 0.
    std::string only = std::getenv("WAYS_ROOMS") ? std::getenv("WAYS_ROOMS") : "";
    std::map<std::string, int> turn;
    std::vector<const Way*> mine;
    for (const Way& w : ways) {
        int t = turn.emplace(w.room, int(turn.size())).first->second;
        bool chosen = only.empty() ? t % SHARDS == GetParam()
                                   : GetParam() == 0 && (" " + only + " ").find(" " + w.room + " ") != std::string::npos;
        if (chosen && w.Walkable()) mine.push_back(&w);
    }
    ASSERT_TRUE(Restart()) << Output();
    const bool trace = std::getenv("WAYS_TRACE") != nullptr;
    int walked = 0;
    for (const Way* w : mine) {
        std::string why = Walk(*w, next);
        std::string name = w->room + " " + w->from + " to " + (w->to_exit ? "exit " : "place ") + w->target;
        if (!w->to_exit) name += " " + std::to_string(int(w->to_x)) + "," + std::to_string(int(w->to_y));
        if (trace) std::printf("%s: %s\n", name.c_str(), why.empty() ? "walked" : why.c_str());
        EXPECT_EQ(why, "") << name;
        walked += why.empty();
        if (!Running() || !Player()) {
            ASSERT_TRUE(Restart()) << Output();
        }
    }
    std::printf("%d of %zu ways walked\n", walked, mine.size());
}

INSTANTIATE_TEST_SUITE_P(Shard, WaysWalk, testing::Range(0, SHARDS));

}  // namespace
