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
// shard 0 those rooms' ways. WAYS_KIT=worn, rail or axe walks them in the
// heaviest armour and helmet (with the rail gun or the axe in hand),
// WAYS_LADEN=1 walks the laden kit's ways (tools/rooms/ways_laden.txt) and
// WAYS_ARRIVALS=1 only the ways from the arrivals to the exits.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/playthrough/Bot.h"
#include "tests/playthrough/Ways.h"

namespace {

constexpr int SHARDS = 8;

class WaysWalk : public RouteBot, public testing::WithParamInterface<int> {};

TEST_P(WaysWalk, EveryWayLeadsWhereItSays) {
    std::string error;
    auto env = [](const char* name) { return std::string(std::getenv(name) ? std::getenv(name) : ""); };
    const std::string file = env("WAYS_LADEN").empty() ? WORN_WAYS : LADEN_WAYS, kit = env("WAYS_KIT");
    const bool arrivals = !env("WAYS_ARRIVALS").empty();
    std::vector<Way> ways = DesignedWays(&error, file);
    EXPECT_EQ(error, "");
    ASSERT_FALSE(ways.empty());
    std::map<std::pair<std::string, std::string>, std::string> next = NextRooms();
    // The rooms in turns among the shards, each room's ways together.
    // WAYS_ROOMS="room room..." walks only those rooms' ways, in shard 0.
    std::string only = std::getenv("WAYS_ROOMS") ? std::getenv("WAYS_ROOMS") : "";
    std::map<std::string, int> turn;
    std::vector<const Way*> mine;
    for (const Way& w : ways) {
        int t = turn.emplace(w.room, int(turn.size())).first->second;
        bool chosen = only.empty() ? t % SHARDS == GetParam()
                                   : GetParam() == 0 && (" " + only + " ").find(" " + w.room + " ") != std::string::npos;
        bool arrival = w.to_exit && w.from.rfind("spawn", 0) == 0;
        if (chosen && w.Walkable() && (arrival || !arrivals)) mine.push_back(&w);
    }
    ASSERT_TRUE(StartForWalks()) << Output();
    FollowWaysOf(file);
    const char* item = kit == "rail" ? "rail" : kit == "axe" ? "axe" : nullptr;
    const bool trace = std::getenv("WAYS_TRACE") != nullptr;
    int walked = 0;
    for (const Way* w : mine) {
        std::string why = WalkAlone(*w, w->to_exit ? next.at({w->room, w->target}) : "", !kit.empty(), item);
        std::string name = w->room + " " + w->from + " to " + (w->to_exit ? "exit " : "place ") + w->target;
        if (!w->to_exit) name += " " + std::to_string(int(w->to_x)) + "," + std::to_string(int(w->to_y));
        if (trace) std::printf("%s: %s\n", name.c_str(), why.empty() ? "walked" : why.c_str());
        EXPECT_EQ(why, "") << name;
        walked += why.empty();
        if (!Running() || !Player()) {
            ASSERT_TRUE(StartForWalks()) << Output();
        }
    }
    std::printf("%d of %zu ways walked\n", walked, mine.size());
}

INSTANTIATE_TEST_SUITE_P(Shard, WaysWalk, testing::Range(0, SHARDS));

}  // namespace
