// A climb made with the heaviest kit the rooms' climbs are planned for: the
// route's bot, with a person's hands, in the heaviest armour and helmet and
// with the rail gun (mass 1.28) or the axe (1.33) in hand, put at the lowest
// start of room8_bottom's designed ways out through its roof, the room's
// enemies asleep, follows that way up the climbs and out through the roof
// into room8_1. (A rise of three rows, which these kits do not jump onto a
// one-way top, stopped them in the lowest hall; from the landing under the
// roof their jumps fall 1 and 14 px short of leaving, from the step
// of rock over it they leave.)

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
    {
        CObjectInstance* hud = Hud();
        hnl::Frame frame(hud, hud);
        hnl::hud[hnl::slots][9] = "exgol_helmet";
        hnl::hud[hnl::slots][10] = "armor_hev";
        hnl::hud[hnl::helmet_hp] = 100;
        hnl::hud[hnl::adhesion] = 100;  // a grip that keeps the helmet on
        hnl::hud[hnl::slots][hnl::hud[hnl::current_item_index]] = kit.item;
        hnl::hud[hnl::axe_hp] = hnl::hud[hnl::axe_hp_max];  // an axe whole, not one used up
        hnl::hud[hnl::hp] = 100;
    }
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

INSTANTIATE_TEST_SUITE_P(Kits, HeavyClimb, testing::Values(Kit{"rail", 1.28}, Kit{"axe", 1.33}));

}  // namespace
