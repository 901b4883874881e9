// The designed ways as the bot reads them, and the bot following one
// through a room of the route.

#include <string>

#include "tests/playthrough/Route.h"
#include "tests/playthrough/Ways.h"

namespace {

// Every kind of move occurs at least once, two places share the object name lever, and two lines
// carry trailing comments, so one text serves both the reading and the search below. The order
// matters, since the test names ways by index.
const char* const WAYS = R"(# two rooms
way room_a spawn_left 96 672 to exit right
  walk 400 672
  jump 700 608   # onto the ledge
  drop 900 672
  gate door_haven 1984 512
  leave right 672
way room_a spawn_right 1952 672 to exit right
  leave right 672
way room_a spawn_left 96 672 to place lever 500 672
  walk 500 672
way room_a spawn_left 96 672 to place lever 1500 672
  none no move reaches the place
way room_b spawn_top 1056 96 to exit bottom
  swim 1056 400
  dive 1056 700
  leap 1300 600
  runjump 1500 536   # lands only from a run-up
  ride 1600 600
  leave bottom 1120
way room_a roach 600 300 to exit right
  walk 1000 300
  leave right 300
)";

// The first half checks what ReadWays stored, the second what FindWay picks. FindWay's results are
// compared by address, which works because it points into this same vector.
TEST(Ways, AreReadWithTheirStepsAndFoundByWhereTheyPassNearest) {
    std::string error;
    std::vector<Way> ways = ReadWays(WAYS, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(ways.size(), 6u);
    const Way& first = ways[0];
    EXPECT_EQ(first.room, "room_a");
    EXPECT_EQ(first.from, "spawn_left");
    EXPECT_TRUE(first.to_exit);
    EXPECT_EQ(first.target, "right");
    ASSERT_EQ(first.steps.size(), 5u);
    EXPECT_EQ(first.steps[1].move, "jump");
    EXPECT_EQ(first.steps[1].y, 608);
    EXPECT_EQ(first.steps[3].object, "door_haven");
    EXPECT_EQ(first.steps[3].x, 1984);
    EXPECT_EQ(first.steps[4].edge, "right");
    // A side exit stores its number in y, whereas the bottom exit of the fifth way, checked
    // further down, stores it in x.
    EXPECT_EQ(first.steps[4].y, 672);
    EXPECT_FALSE(ways[3].Walkable());
    EXPECT_EQ(ways[3].steps[0].reason, "no move reaches the place");
    EXPECT_EQ(ways[4].steps[3].move, "runjump");
    EXPECT_TRUE(ways[4].steps[3].Stands());
    EXPECT_EQ(ways[4].steps[3].y, 536);
    EXPECT_EQ(ways[4].steps[5].edge, "bottom");
    EXPECT_EQ(ways[4].steps[5].x, 1120);

    // The second way starts 52 pixels away at x 1952. The first passes no nearer than its drop at
    // x 900, since the gate at 1984 is no stand point.
    EXPECT_EQ(FindWay(ways, "room_a", 1900, 672, true, "right"), &ways[1]);
    EXPECT_EQ(FindWay(ways, "room_a", 150, 672, true, "right"), &ways[0]);
    // Both lever ways start at the same point, so the place decides: 1500 is 100 from 1400, while
    // 500 is 900 from it. That the nearer one has no move to it does not count against it.
    EXPECT_EQ(FindWay(ways, "room_a", 150, 672, false, "lever", 1400, 672), &ways[3]);
    EXPECT_EQ(FindWay(ways, "room_a", 150, 672, false, "lever", 480, 672), &ways[2]);
    // Under the ledge the first way jumps onto, below the roach's shelf
    // (whose start is nearer): the way that passes by.
    EXPECT_EQ(FindWay(ways, "room_a", 690, 640, true, "right"), &ways[0]);
    // Here the roach's start wins: 20 across and 20 up weigh about 63, against about 868 to the
    // first way's ledge.
    EXPECT_EQ(FindWay(ways, "room_a", 620, 320, true, "right"), &ways[5]);
    EXPECT_EQ(FindWay(ways, "room_a", 150, 672, true, "left"), nullptr);
    EXPECT_EQ(FindWay(ways, "room_c", 150, 672, true, "right"), nullptr);
}

TEST(Ways, ALineThatIsNoneOfTheFormsIsNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected text keeps the indentation of the line and counts lines from 1. The two cases
    // with none show that it can neither follow a step nor be followed by one.
    const Case cases[] = {
        {"walk 1 2\n", "line 1: walk 1 2"},
        {"way r s 1 2 to exit right\n  hop 1 2\n", "line 2:   hop 1 2"},
        {"way r s 1 2 to exit right\n  walk 1\n", "line 2:   walk 1"},
        {"way r s 1 2 to exit right\n  walk 1 two\n", "line 2:   walk 1 two"},
        {"way r s 1 2 to exit right\n  runjump 1\n", "line 2:   runjump 1"},
        {"way r s 1 2 to exit right\n  leave up 5\n", "line 2:   leave up 5"},
        {"way r s 1 2 to exit right\n  walk 1 2\n  none no way\n", "line 3:   none no way"},
        {"way r s 1 2 to exit right\n  none no way\n  walk 1 2\n", "line 3:   walk 1 2"},
        {"way r s 1 2 to place lever 5\n", "line 1: way r s 1 2 to place lever 5"},
        {"way r s 1 2 from exit right\n", "line 1: way r s 1 2 from exit right"},
    };
    // A fresh error string for each case; the ways read before the bad line are not looked at
    // here.
    for (const Case& c : cases) {
        std::string error;
        ReadWays(c.text, &error);
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The bot follows room_open2's designed way from the fountain where the
// route's eighth segment saved, past the locked door, out by the right edge
// into the flooded caves.
class WayFollower : public RouteBot {};

// The saved game is written between two runs: the first is started and ended, then the file is put
// in slot 1, and Begin comes after it so that the title move has a save to load.
TEST_F(WayFollower, FollowsAWayOverTheLockedDoorAndOutOfTheRoom) {
    const RouteSegment* saving = SegmentEndingAt("room_open2");
    ASSERT_NE(saving, nullptr);
    std::string start = ReadFile(ChainSave(*saving));
    ASSERT_FALSE(start.empty()) << NoChainSave(*saving);
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    EndGame();
    WriteSave("save_slot1.ini", start);
    ASSERT_TRUE(Begin({"-noaudio"})) << Output();
    // Output is held back while the bot plays. No ASSERT stands between this and
    // GetCapturedStdout, since one that failed would return with the capture still open.
    testing::internal::CaptureStdout();
    std::string why = PlayMoves({{"menu", Act::Title}});
    // PlayMoves gives an empty string when the moves succeed, so the way is tried only after the
    // title, and the first failure is the one reported.
    if (why.empty()) why = PlayMoves({{"room_open2", Act::Way, 0, 0, 0, "exit right"}});
    // The room may change a little after the last move, so up to 30 idle steps are allowed, ending
    // as soon as the name differs.
    for (int k = 0; k < 30 && RoomName() == "room_open2"; k++) Idle();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(why, "");
    EXPECT_EQ(RoomName(), "room_water1") << "at step " << Steps();
}

}  // namespace
