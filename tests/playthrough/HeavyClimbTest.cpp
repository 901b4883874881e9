// A climb made with the heaviest kit the rooms' climbs are planned for: the
// route's bot, with a person's hands, in the heaviest armour and helmet and
// with the rail gun in hand (mass 1.28), put at the lowest start of
// room8_bottom's designed ways out through its roof, the room's enemies
// asleep, follows that way up the climbs to the landing under the roof. (A
// rise of three rows, which that kit does not jump onto a one-way top,
// stopped it in the lowest hall.) The jump out through the roof from the
// landing is not asked: this kit's jump lifts him to 9 px over the room's
// top edge, and the room is left 10 px over it (docs/rooms.md, the heaviest
// kit).

#include <string>
#include <vector>

#include "Files/Room/Room_Main.h"
#include "tests/playthrough/Bot.h"
#include "tests/playthrough/Ways.h"

namespace {

constexpr const char* ROOM = "room8_bottom";

class HeavyClimb : public RouteBot {
protected:
    bool GoTo(const char* room) {
        {
            hnl::Frame frame(nullptr, nullptr);
            hnl::room_goto(Room_Find(room));
        }
        for (int k = 0; k < 10 && RoomName() != room && Running(); k++) Idle();
        return RoomName() == room && Player();
    }
};

TEST_F(HeavyClimb, TheRailGunsCarrierClimbsOutOfRoom8BottomsLowestHall) {
    std::string error;
    std::vector<Way> ways = ReadWays(ReadFile(PLAYTHROUGH_SOURCE "/../../tools/rooms/ways.txt"), &error);
    ASSERT_EQ(error, "");
    const Way* lowest = nullptr;
    for (const Way& w : ways)
        if (w.room == ROOM && w.to_exit && w.target == "up" && w.Walkable() && (!lowest || w.from_y > lowest->from_y))
            lowest = &w;
    ASSERT_TRUE(lowest) << "no way out of " << ROOM << " through its roof";

    ASSERT_TRUE(Begin({"-noaudio"})) << Output();
    for (int k = 0; k < 400 && RoomName() != "menu" && Running(); k++) Idle();
    // A new game's player, made in the first room, taken to the room.
    ASSERT_TRUE(GoTo("rm_tutorial"));
    ASSERT_TRUE(GoTo(ROOM));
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
        hnl::hud[hnl::slots][hnl::hud[hnl::current_item_index]] = "rail";
        hnl::hud[hnl::hp] = 100;
    }
    CObjectInstance* guy = Player();
    for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp, &hnl::hold, &hnl::myPress_a, &hnl::myPress_d, &hnl::myPress_w,
                              &hnl::myPress_s})
        Set(guy, *v, 0);
    Set(guy, hnl::x, lowest->from_x);
    Set(guy, hnl::y, lowest->from_y);
    for (int k = 0; k < 3; k++) Idle();
    ASSERT_NEAR(Get(Player(), hnl::mass).Real(), 1.28, 1e-9);

    // The way's last place to stand: the landing under the roof.
    const WayStep* landing = nullptr;
    for (const WayStep& step : lowest->steps)
        if (step.Stands()) landing = &step;
    ASSERT_TRUE(landing);
    Move up{ROOM, Act::Way, 0, 0, 0, "exit up"};
    std::string why = PlayMoves({up});
    ASSERT_EQ(RoomName(), ROOM) << why;
    // Landed from the last jump at the roof.
    for (int k = 0; k < 60 && Running(); k++) Idle();
    guy = Player();
    EXPECT_NEAR(Get(guy, hnl::x).Real(), landing->x, 48) << why;
    EXPECT_NEAR(Get(guy, hnl::y).Real(), landing->y, 8) << "not on the landing under the roof: " << why;
}

}  // namespace
