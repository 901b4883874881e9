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
// LadenClimbs: in every room with an exit through its ceiling, every
// arrival's climb to each such exit on the laden kit's ways
// (tools/rooms/ways_laden.txt, the room planner's own search for the axe in
// hand), with the axe or, apart, with the rail gun in hand (the two in
// turn, walk by walk). Each step of a climb is walked once: the climbs to an
// exit longest first, and of each the parts no walk before it goes (a step
// the same move from the same set-off point; a part set off from its first
// step's take-off, at rest), so that where two arrivals' climbs meet they
// are walked on together. A part ending at the exit must leave by it into
// the room the connection table names, one ending short of it come to its
// last stand point: the room's way opened, its enemies, save fountains and
// lighting asleep (RouteBot::WalkAlone). One game start for every walk,
// whose frames run without the frame-rate wait and the drawing.
// LADEN_CLIMBS_ALL=1 walks every arrival's way to every exit of those rooms
// whole (a diagnostic, some eight times the steps),
// LADEN_CLIMBS_ROOMS="room room..." only those rooms' ways,
// LADEN_CLIMBS_KIT=rail or axe only with that in hand (both go every walk
// when a kit or the rooms are chosen), and LADEN_CLIMBS_TRACE=1 prints each
// walk's outcome, steps and CPU time.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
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

// A step of a way as the walks go it: its room, where it sets off from, and
// its move to its point (or through its gate, or out by its edge).
using Leg = std::tuple<std::string, std::pair<double, double>, std::string, double, double, std::string, std::string>;
Leg LegOf(const Way& way, size_t i) {
    const WayStep& s = way.steps[i];
    return {way.room, way.SetOff(i), s.move, s.x, s.y, s.edge, s.object};
}

// A climb as the test walks it: an arrival's way to a ceiling exit, and of
// it the steps `walk` goes, from where their first sets off to the exit or
// to the stand point of their last.
struct Climb {
    const Way* way;
    Way walk;
    size_t first;
    bool whole() const { return first == 0 && walk.steps.size() == way->steps.size(); }
};

// The climbs out of the rooms with an exit through the ceiling (a way that
// leaves by the top edge): to each such exit, every arrival's way, the
// longest first, each walked in the parts no climb before it goes (a step
// the same move from the same set-off point as one walked: the walks from
// two arrivals that meet go on together, and one to the exit beside one
// walked goes as it does until they part); with `all`, every arrival's way
// to every exit of those rooms, whole. `only`: the rooms ("" for all).
std::vector<Climb> Climbs(const std::vector<Way>& ways, const std::string& only, bool all) {
    auto up = [](const Way& w) {
        return w.to_exit && w.Walkable() && w.steps.back().move == "leave" && w.steps.back().edge == "top";
    };
    std::set<std::string> rooms;
    for (const Way& w : ways)
        if (up(w)) rooms.insert(w.room);
    std::map<std::pair<std::string, std::string>, std::vector<const Way*>> climbs;
    std::vector<std::pair<std::string, std::string>> order;
    std::vector<Climb> out;
    for (const Way& w : ways) {
        bool chosen = only.empty() || (" " + only + " ").find(" " + w.room + " ") != std::string::npos;
        if (!chosen || !rooms.count(w.room) || !w.to_exit || w.from.rfind("spawn", 0) != 0 || !w.Walkable()) continue;
        if (all) {
            out.push_back({&w, w, 0});
        } else if (up(w)) {
            auto& these = climbs[{w.room, w.target}];
            if (these.empty()) order.push_back({w.room, w.target});
            these.push_back(&w);
        }
    }
    std::set<Leg> walked;
    for (const auto& exit : order) {
        std::vector<const Way*>& these = climbs[exit];
        std::stable_sort(these.begin(), these.end(),
                         [](const Way* a, const Way* b) { return a->steps.size() > b->steps.size(); });
        for (const Way* w : these) {
            const size_t n = w->steps.size();
            for (size_t i = 0, j = 0; i < n; i = j) {
                if (walked.count(LegOf(*w, i))) {
                    j = i + 1;
                    continue;
                }
                // (A part ends at the exit or on a stand point: one through
                // a gate goes on to the next.)
                for (j = i; j < n && !walked.count(LegOf(*w, j)); j++) {}
                while (j < n && !w->steps[j - 1].Stands()) j++;
                Climb c{w, *w, i};
                std::tie(c.walk.from_x, c.walk.from_y) = w->SetOff(i);
                c.walk.steps.assign(w->steps.begin() + long(i), w->steps.begin() + long(j));
                if (j < n) {
                    c.walk.to_exit = false, c.walk.target = "part";
                    c.walk.to_x = c.walk.steps.back().x, c.walk.to_y = c.walk.steps.back().y;
                }
                for (size_t k = i; k < j; k++) walked.insert(LegOf(*w, k));
                out.push_back(c);
            }
        }
    }
    return out;
}

class LadenClimbs : public RouteBot {};

TEST_F(LadenClimbs, TheLadenKitClimbsOutOfEveryRoomWithACeilingExit) {
    std::string error;
    std::vector<Way> ways = DesignedWays(&error, LADEN_WAYS);
    ASSERT_EQ(error, "");
    const char* only = std::getenv("LADEN_CLIMBS_ROOMS");
    std::vector<Climb> climbs = Climbs(ways, only ? only : "", std::getenv("LADEN_CLIMBS_ALL") != nullptr);
    ASSERT_FALSE(climbs.empty());
    // Every way the planner writes for the laden kit from an arrival is a
    // move long (it reaches every exit from every arrival of every room).
    for (const Way& w : ways) {
        if (w.to_exit && w.from.rfind("spawn", 0) == 0) {
            EXPECT_TRUE(w.Walkable()) << w.room << " " << w.from << " to " << w.target;
        }
    }
    auto next = NextRooms();

    ASSERT_TRUE(StartForWalks()) << Output();
    FollowWaysOf(LADEN_WAYS);
    const bool trace = std::getenv("LADEN_CLIMBS_TRACE") != nullptr;
    const char* one = std::getenv("LADEN_CLIMBS_KIT");
    // (Each walk goes with one of the two, the axe the first, the rail gun
    // the second and so on, to keep the test's time down; both go every one
    // when a kit or the rooms are chosen.)
    const bool every = one || only || std::getenv("LADEN_CLIMBS_ALL");
    for (const Kit& kit : KITS) {
        if (one && std::string(one) != kit.item) continue;
        int left = 0, walked = 0;
        std::clock_t kit_start = std::clock();
        for (size_t n = 0; n < climbs.size(); n++) {
            const Climb& c = climbs[n];
            const Way* w = c.way;
            bool turn = n % 2 == (std::string(kit.item) == "axe" ? 0 : 1);
            if (!every && !turn) continue;
            walked++;
            std::clock_t start = std::clock();
            int steps = Steps();
            std::string why = WalkAlone(c.walk, c.walk.to_exit ? next.at({w->room, w->target}) : "", true, kit.item);
            std::string name = std::string(kit.item) + ": " + w->room + " " + w->from + " to exit " + w->target;
            if (!c.whole())
                name += " (steps " + std::to_string(c.first + 1) + " to " +
                        std::to_string(c.first + c.walk.steps.size()) + ")";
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
        std::printf("%s in hand: left by %d of %d ways (%.1f CPU s)\n", kit.item, left, walked,
                    double(std::clock() - kit_start) / CLOCKS_PER_SEC);
    }
}

}  // namespace
