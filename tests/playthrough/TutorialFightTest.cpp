// The tutorial's first armed enemy met as a new player meets it: the route's
// bot, with a person's hands and nothing but a new game's kit, comes into
// rm_tutorial1 through its roof with the room's roach awake and walks the
// room's designed ways, knowing nothing of where the roach stands (it only
// reacts to what it sees). It crosses the cavern by the hops and leaves for
// rm_tutorial2; and, as a player whose hop falls short, it drops into the
// cavern and looks round there for a while (the way out of the cavern is
// the room generator's to check: every place reaches every exit). Each time
// it keeps at least half its health.

#include <string>

#include "tests/playthrough/Bot.h"

namespace {

constexpr const char* TUTORIAL_ROOM = "rm_tutorial1";
// Steps a player fallen into the cavern stands there taking it in.
constexpr int LOOK_STEPS = 150;

class TutorialFight : public RouteBot {
protected:
    void SetUp() override {
        ASSERT_TRUE(Begin({"-noaudio"})) << Output();
        for (int k = 0; k < 400 && RoomName() != "menu" && Running(); k++) Idle();
        // A new game's player, made in the first room, taken on to the room.
        for (const char* room : {"rm_tutorial", TUTORIAL_ROOM}) ASSERT_TRUE(GoToRoom(room)) << room;
        CObjectInstance* guy = Player();
        Still(guy);
        // Where the way in through the roof sets him down.
        Set(guy, hnl::x, 352);
        Set(guy, hnl::y, 160);
        Set(Hud(), hnl::hp, 100);
        Idle();
    }
    double Health() { return Get(Hud(), hnl::hp).Real(); }
};

TEST_F(TutorialFight, TheHopsCrossTheCavernPastTheRoach) {
    EXPECT_EQ(PlayMoves({{TUTORIAL_ROOM, Act::Way, 0, 0, 0, "exit right"}}), "");
    for (int k = 0; k < 30 && RoomName() == TUTORIAL_ROOM && Running(); k++) Idle();
    EXPECT_EQ(RoomName(), "rm_tutorial2");
    EXPECT_GE(Health(), 50);
}

TEST_F(TutorialFight, AShortHopFallsWhereTheRoachCannotHurt) {
    // The cavern's torch lies on its floor under the hops.
    EXPECT_EQ(PlayMoves({{TUTORIAL_ROOM, Act::Way, 1312, 865, 0, "place torch"}}), "");
    ASSERT_EQ(RoomName(), TUTORIAL_ROOM);
    EXPECT_GT(Get(Player(), hnl::y).Real(), 800) << "not on the cavern's floor";
    for (int k = 0; k < LOOK_STEPS && Running(); k++) Idle();
    EXPECT_GE(Health(), 50) << "after looking round the cavern";
}

}  // namespace
