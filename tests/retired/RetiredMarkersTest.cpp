// The old scope marker on the cursor and the test arm turning toward the
// player it can see.
#include "tests/retired/RetiredGame.h"

namespace {

class RetiredMarkers : public RetiredTest {};

// The test arm turns toward a player it can see, 25 degrees a step at
// most; the old scope sits on the cursor until a right release anywhere or
// until the arm is gone.
TEST_F(RetiredMarkers, TheTestArmTurnsTowardThePlayerAndTheOldScopeFollowsTheCursor) {
    Begin({{9, Input{.right = true, .x = 500, .y = 200}}}, 11);
    Step(1);
    double gx = Real(guy, hnl::x), gy = 300;
    CObjectInstance* test = Create(hnl::test_arm, gx, 600);
    CObjectInstance* blocked = Create(hnl::test_arm, gx, 760);  // the floor lies between
    CObjectInstance* zoom = Create(hnl::sniper_zoom_old, 0, 0);
    Create(hnl::sniper_zoom_old, 0, 0);
    std::vector<double> angles;
    for (int s = 0; s < 5; s++) {
        Set(guy, hnl::x, gx);
        Set(guy, hnl::y, gy);
        Step(1);
        angles.push_back(Real(test, hnl::image_angle));
    }
    EXPECT_EQ(angles, (std::vector<double>{25, 50, 75, 90, 90}));
    EXPECT_EQ(Real(blocked, hnl::image_angle), 0);
    EXPECT_EQ(Real(test, hnl::image_speed), 0);

    EXPECT_EQ(Real(zoom, hnl::x), Real(cursor, hnl::x));
    EXPECT_EQ(Real(zoom, hnl::y), Real(cursor, hnl::y));
    EXPECT_EQ(Real(zoom, hnl::counter), 5);
    EXPECT_EQ(Real(zoom, hnl::image_speed), 0);
    Step(4);  // pressed at step 9, released at step 10
    EXPECT_EQ(Count(hnl::sniper_zoom_old), 0u) << "a right release removes them all";

    Create(hnl::sniper_zoom_old, 0, 0);
    Clear(hnl::arm);
    Step(2);
    EXPECT_EQ(Count(hnl::sniper_zoom_old), 0u) << "no arm";
}

}  // namespace
