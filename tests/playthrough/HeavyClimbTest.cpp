// Climbs made with the heaviest kit the rooms' climbs are planned for: the
// route's bot, with a person's hands, in the heaviest armour and helmet and
// with the rail gun (mass 1.28) or the axe (1.33) in hand.
//
// HeavyClimb: put at the lowest start of room8_bottom's designed ways out
// through its roof, the room's enemies asleep, it follows that way up the
// climbs and out through the roof into room8_1. (A rise of three rows,
// which these kits do not jump onto a one-way top, stopped them in the
// lowest hall; from the landing under the roof their jumps fall 1 and 14
// px short of leaving, from the step of rock over it they leave.)
//
// LadenClimbs: in every room with an exit through its ceiling, from each
// arrival to each exit, with the rail gun and, apart, with the axe in hand,
// it follows the laden kit's ways (tools/rooms/ways_laden.txt, the room
// planner's own search for the axe in hand) and must leave by the exit into
// the room the connection table names: the room's way opened, its enemies
// and save fountains asleep (RouteBot::WalkAlone). One game start for every
// walk, whose frames run without the frame-rate wait.
// LADEN_CLIMBS_ROOMS="room room..." walks only those rooms' ways,
// LADEN_CLIMBS_KIT=rail or axe only with that in hand, and
// LADEN_CLIMBS_TRACE=1 prints each walk's outcome and CPU time.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "tests/playthrough/Bot.h"
#include "tests/playthrough/Ways.h"

namespace {

constexpr const char* CLIMBED_ROOM = "room8_bottom";

struct Kit {
    const char* item;  // in hand
    double mass;
};

constexpr Kit KITS[] = {{"rail", 1.28}, {"axe", 1.33}};

inline void PrintTo(const Kit& kit, std::ostream* out) { *out << kit.item; }

class HeavyClimb : public RouteBot, public testing::WithParamInterface<Kit> {};

TEST_P(HeavyClimb, TheHeavyItemsCarrierClimbsOutOfRoom8BottomsLowestHall) {
    const Kit& kit = GetParam();
    std::string error;
    std::vector<Way> ways = DesignedWays(&error);
    ASSERT_EQ(error, "");
    const Way* lowest = nullptr;
    for (const Way& w : ways)
        if (w.room == CLIMBED_ROOM && w.to_exit && w.target == "up" && w.Walkable() &&
            (!lowest || w.from_y > lowest->from_y))
            lowest = &w;
    ASSERT_TRUE(lowest) << "no way out of " << CLIMBED_ROOM << " through its roof";

    ASSERT_TRUE(Begin({"-noaudio"})) << Output();
    for (int k = 0; k < 400 && RoomName() != "menu" && Running(); k++) Idle();
    // A new game's player, made in the first room, taken to the room.
    ASSERT_TRUE(GoToRoom("rm_tutorial"));
    ASSERT_TRUE(GoToRoom(CLIMBED_ROOM));
    {
        hnl::Frame frame(nullptr, nullptr);
        hnl::instance_deactivate_object(hnl::enemy_generic);
    }
    CarryTheHeaviestKit(kit.item);
    CObjectInstance* guy = Player();
    Still(guy);
    Set(guy, hnl::x, lowest->from_x);
    Set(guy, hnl::y, lowest->from_y);
    for (int k = 0; k < 3; k++) Idle();
    ASSERT_NEAR(Get(Player(), hnl::mass).Real(), kit.mass, 1e-9);

    Move up{CLIMBED_ROOM, Act::Way, 0, 0, 0, "exit up"};
    std::string why = PlayMoves({up});
    EXPECT_EQ(RoomName(), "room8_1") << why;
    EXPECT_NEAR(Get(Player(), hnl::mass).Real(), kit.mass, 1e-9) << "the kit changed on the way";
}

INSTANTIATE_TEST_SUITE_P(Kits, HeavyClimb, testing::ValuesIn(KITS));

// The arrivals' ways to the exits of the rooms with an exit through the
// ceiling (a way that leaves by the top edge).
std::vector<const Way*> Climbs(const std::vector<Way>& ways, const std::string& only) {
    std::set<std::string> rooms;
    for (const Way& w : ways)
        if (w.to_exit && w.Walkable() && w.steps.back().move == "leave" && w.steps.back().edge == "top")
            rooms.insert(w.room);
    std::vector<const Way*> out;
    for (const Way& w : ways) {
        bool chosen = only.empty() || (" " + only + " ").find(" " + w.room + " ") != std::string::npos;
        if (chosen && rooms.count(w.room) && w.to_exit && w.from.rfind("spawn", 0) == 0) out.push_back(&w);
    }
    return out;
}

class LadenClimbs : public RouteBot {};

TEST_F(LadenClimbs, TheLadenKitLeavesEveryRoomWithACeilingExitByEveryExitFromEachArrival) {
    std::string error;
    std::vector<Way> ways = DesignedWays(&error, LADEN_WAYS);
    ASSERT_EQ(error, "");
    const char* only = std::getenv("LADEN_CLIMBS_ROOMS");
    std::vector<const Way*> climbs = Climbs(ways, only ? only : "");
    ASSERT_FALSE(climbs.empty());
    // Every way the planner writes for the laden kit is a move long (it
    // reaches every exit from every arrival).
    for (const Way* w : climbs) EXPECT_TRUE(w->Walkable()) << w->room << " " << w->from << " to " << w->target;
    auto next = NextRooms();

    ASSERT_TRUE(StartForWalks()) << Output();
    FollowWaysOf(LADEN_WAYS);
    const bool trace = std::getenv("LADEN_CLIMBS_TRACE") != nullptr;
    const char* one = std::getenv("LADEN_CLIMBS_KIT");
    for (const Kit& kit : KITS) {
        if (one && std::string(one) != kit.item) continue;
        int left = 0;
        std::clock_t kit_start = std::clock();
        for (const Way* w : climbs) {
            if (!w->Walkable()) continue;
            std::clock_t start = std::clock();
            int steps = Steps();
            std::string why = WalkAlone(*w, next.at({w->room, w->target}), true, kit.item);
            std::string name = std::string(kit.item) + ": " + w->room + " " + w->from + " to exit " + w->target;
            if (trace)
                std::printf("%s: %s (%d steps, %.2f s)\n", name.c_str(), why.empty() ? "left" : why.c_str(),
                            Steps() - steps, double(std::clock() - start) / CLOCKS_PER_SEC);
            EXPECT_EQ(why, "") << name;
            left += why.empty();
            if (!Running() || !Player()) {
                ASSERT_TRUE(StartForWalks()) << Output();
            } else if (why.empty()) {
                EXPECT_NEAR(Get(Player(), hnl::mass).Real(), kit.mass, 1e-9) << name << ": the kit changed";
            }
        }
        std::printf("%s in hand: left by %d of %zu ways (%.1f CPU s)\n", kit.item, left, climbs.size(),
                    double(std::clock() - kit_start) / CLOCKS_PER_SEC);
    }
}


}  // namespace
