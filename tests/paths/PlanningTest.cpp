// Straight-line and potential-field planning against a few walls: the step
// forms move the instance, the path forms record routes into paths and put
// it back; a recorded route is then followed to its end.
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Motion/Motion_Planning.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Path/Path_Main.h"
#include "Files/Run/Run_Main.h"
#include "tests/paths/PathsSupport.h"

namespace {

class Planning : public PathsFixture {
protected:
    void TearDown() override {
        Motion_PotentialSettings(30, 10, 3, true);  // the defaults, for the next test
        PathsFixture::TearDown();
    }
    // A fresh open path with no points.
    int32_t NewPath() {
        int32_t path = Path_Add();
        Path_Get(path)->SetClosed(0);
        return path;
    }
    static void ExpectPoint(const CPath* path, int32_t i, float x, float y) {
        ASSERT_LT(i, path->GetNumber());
        EXPECT_NEAR(path->GetPoint(i).x, x, 1e-3) << i;
        EXPECT_NEAR(path->GetPoint(i).y, y, 1e-3) << i;
        EXPECT_EQ(path->GetPoint(i).speed, 100) << i;
    }
};

TEST_F(Planning, DirectionsAndAngles) {
    struct Case {
        float dx, dy, direction;
    };
    for (Case c : {Case{1, 0, 0}, Case{0, -1, 90}, Case{-1, 0, 180}, Case{0, 1, 270}, Case{0, 0, 0},
                   Case{1, -1, 45}, Case{1, 1, 315}}) {
        EXPECT_NEAR(Motion_Direction(10, 10, 10 + c.dx, 10 + c.dy), c.direction, 1e-4) << c.dx << "," << c.dy;
    }
    EXPECT_FLOAT_EQ(Motion_AngleDifference(350, 10), 20);
    EXPECT_FLOAT_EQ(Motion_AngleDifference(-30, 30), 60);
    EXPECT_FLOAT_EQ(Motion_AngleDifference(725, 0), 5);
    EXPECT_FLOAT_EQ(Motion_AngleDifference(1e30f, 0), Motion_AngleDifference(std::fmod(1e30f, 360.0f), 0));
}

TEST_F(Planning, LinearStepsTowardsAGoal) {
    CObjectInstance* mover = Make(OBJ_MOVER, 0, 0);
    EXPECT_EQ(Call("mp_linear_step", {3, 0, 4, 0}, mover), 1);  // within the step: onto the goal
    EXPECT_FLOAT_EQ(mover->x, 3);
    Instance_SetPosition(mover, 0, 0);
    EXPECT_EQ(Call("mp_linear_step", {0, 10, 4, 0}, mover), 0);  // 4 pixels down
    EXPECT_FLOAT_EQ(mover->y, 4);
    EXPECT_FLOAT_EQ(mover->direction, 270);
    EXPECT_EQ(Call("mp_linear_step", {0, 4, 4, 0}, mover), 1);  // already there

    // A goal within the step but blocked: reached, the instance stays.
    Make(OBJ_WALL, 20, 0);
    Instance_SetPosition(mover, 0, 0);
    EXPECT_EQ(Call("mp_linear_step", {5, 0, 10, 0}, mover), 1);
    EXPECT_FLOAT_EQ(mover->x, 0);

    // The object form sees blocks, which are not solid.
    Make(OBJ_BLOCK, 0, 40);
    Instance_SetPosition(mover, 0, 20);
    EXPECT_EQ(Call("mp_linear_step", {0, 60, 10, 0}, mover), 0);
    EXPECT_FLOAT_EQ(mover->y, 30);  // the solid-only test lets it through
    Instance_SetPosition(mover, 0, 20);
    EXPECT_EQ(Call("mp_linear_step_object", {0, 60, 10, OBJ_BLOCK}, mover), 0);
    EXPECT_FLOAT_EQ(mover->y, 20);
}

TEST_F(Planning, LinearPaths) {
    CObjectInstance* mover = Make(OBJ_MOVER, 0, 0);
    mover->direction = 123;
    int32_t path = NewPath();
    // Open space: from the instance to the goal, the instance put back.
    EXPECT_EQ(Call("mp_linear_path", {double(path), 0, 25, 10, 0}, mover), 1);
    const CPath* p = Path_Get(path);
    ASSERT_EQ(p->GetNumber(), 4);
    ExpectPoint(p, 0, 0, 0);
    ExpectPoint(p, 1, 0, 10);
    ExpectPoint(p, 2, 0, 20);
    ExpectPoint(p, 3, 0, 25);
    EXPECT_EQ(p->GetKind(), 0);
    EXPECT_EQ(p->GetClosed(), 0);
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_FLOAT_EQ(mover->y, 0);
    EXPECT_FLOAT_EQ(mover->direction, 123);

    // A goal inside a wall but within the step is still recorded.
    Make(OBJ_WALL, 30, 0);
    EXPECT_EQ(Call("mp_linear_path", {double(path), 25, 0, 30, 0}, mover), 1);
    ASSERT_EQ(p->GetNumber(), 2);
    ExpectPoint(p, 1, 25, 0);

    // Blocked on the way: false, with the points up to there kept.
    EXPECT_EQ(Call("mp_linear_path", {double(path), 100, 0, 10, 0}, mover), 0);
    ASSERT_EQ(p->GetNumber(), 2);
    ExpectPoint(p, 1, 10, 0);
    EXPECT_FLOAT_EQ(mover->x, 0);

    // A step that is no number, or none at all, leaves the path untouched.
    for (double step : {0.0, -4.0, std::nan("")}) {
        EXPECT_EQ(Call("mp_linear_path", {double(path), 0, 50, step, 0}, mover), 0) << step;
        EXPECT_EQ(p->GetNumber(), 2) << step;
    }
    EXPECT_EQ(Call("mp_linear_path", {double(path), std::nan(""), 50, 4, 0}, mover), 0);
}

TEST_F(Planning, PotentialStepsTurnTowardsTheGoal) {
    CObjectInstance* mover = Make(OBJ_MOVER, 100, 100);
    mover->direction = 0;
    // The goal lies straight up, but a step may turn at most 30 degrees.
    EXPECT_EQ(Call("mp_potential_step", {100, 0, 4, 0}, mover), 0);
    EXPECT_NEAR(mover->direction, 30, 1e-4);
    EXPECT_NEAR(mover->x, 100 + 4 * std::cos(30 * M_PI / 180), 1e-3);
    EXPECT_NEAR(mover->y, 100 - 2, 1e-3);
    // Within the step: onto the goal.
    EXPECT_EQ(Call("mp_potential_step", {mover->x + 1, mover->y - 1, 4, 0}, mover), 1);

    MotionPotentialSettings s;
    Call("mp_potential_settings", {0, 0, 0, 0});
    s = Motion_GetPotentialSettings();
    EXPECT_EQ(s.maxRotation, 1);
    EXPECT_EQ(s.rotateStep, 1);
    EXPECT_EQ(s.ahead, 1);
    EXPECT_FALSE(s.onSpot);
}

TEST_F(Planning, ABlockedPotentialStepTurnsOnTheSpot) {
    // A tall wall right ahead of an instance facing 0: every direction
    // within 30 degrees is blocked three steps ahead.
    CObjectInstance* wall = Make(OBJ_WALL, 20, 50, 16, 100);
    ASSERT_NE(wall, nullptr);
    CObjectInstance* mover = Make(OBJ_MOVER, 0, 100);
    mover->direction = 0;
    EXPECT_EQ(Call("mp_potential_step", {100, 108, 4, 0}, mover), 0);
    EXPECT_FLOAT_EQ(mover->direction, 30);
    EXPECT_FLOAT_EQ(mover->x, 0);
    Call("mp_potential_settings", {30, 10, 3, 0});
    mover->direction = 0;
    EXPECT_EQ(Call("mp_potential_step", {100, 108, 4, 0}, mover), 0);
    EXPECT_FLOAT_EQ(mover->direction, 0);
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_FLOAT_EQ(mover->y, 100);
}

TEST_F(Planning, PotentialPathsGoRoundObstacles) {
    // A wall between the instance and its goal, with room above and below.
    Make(OBJ_WALL, 60, 80, 16, 60);
    CObjectInstance* mover = Make(OBJ_MOVER, 0, 100);
    mover->direction = 0;
    int32_t path = NewPath();
    // Factor 1 allows no detour.
    EXPECT_EQ(Call("mp_potential_path", {double(path), 150, 100, 4, 1, 0}, mover), 0);
    EXPECT_GT(Path_Get(path)->GetLength(), 150);
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_FLOAT_EQ(mover->direction, 0);
    // Factor 3 does: the route starts at the instance, ends on the goal and
    // keeps out of the wall.
    ASSERT_EQ(Call("mp_potential_path", {double(path), 150, 100, 4, 3, 0}, mover), 1);
    const CPath* p = Path_Get(path);
    ExpectPoint(p, 0, 0, 100);
    ExpectPoint(p, p->GetNumber() - 1, 150, 100);
    for (int32_t i = 0; i < p->GetNumber(); i++) {
        PathPoint point = p->GetPoint(i);
        bool inside = point.x + 15 >= 60 && point.x <= 75 && point.y + 15 >= 80 && point.y <= 139;
        EXPECT_FALSE(inside) << i << ": " << point.x << "," << point.y;
    }
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_FLOAT_EQ(mover->y, 100);
    // The object form: a block is no obstacle to the solid-only test.
    Make(OBJ_BLOCK, 200, 80, 16, 60);
    Instance_SetPosition(mover, 150, 100);
    EXPECT_EQ(Call("mp_potential_path", {double(path), 250, 100, 4, 1.0, 0}, mover), 1);
    EXPECT_EQ(Call("mp_potential_path_object", {double(path), 250, 100, 4, 1.0, OBJ_BLOCK}, mover), 0);
    // A factor below 1 is refused with the path untouched.
    int32_t before = Path_Get(path)->GetNumber();
    EXPECT_EQ(Call("mp_potential_path", {double(path), 250, 100, 4, 0.5, 0}, mover), 0);
    EXPECT_EQ(Path_Get(path)->GetNumber(), before);
}

TEST_F(Planning, AWalledInInstanceGivesUp) {
    // Walls on all four sides: no step can move, turning in place never
    // finds a way, and the search ends instead of running for ever.
    CObjectInstance* mover = Make(OBJ_MOVER, 100, 100);
    Make(OBJ_WALL, 84, 84, 48, 2);
    Make(OBJ_WALL, 84, 130, 48, 2);
    Make(OBJ_WALL, 84, 84, 2, 48);
    Make(OBJ_WALL, 130, 84, 2, 48);
    int32_t path = NewPath();
    for (bool on_spot : {true, false}) {
        Call("mp_potential_settings", {30, 10, 3, on_spot ? 1.0 : 0.0});
        mover->direction = 45;
        EXPECT_EQ(Call("mp_potential_path", {double(path), 300, 100, 4, 10, 0}, mover), 0) << on_spot;
        EXPECT_FLOAT_EQ(mover->x, 100);
        EXPECT_FLOAT_EQ(mover->direction, 45);
    }
}

TEST_F(Planning, ARecordedRouteIsFollowedToItsEnd) {
    CObjectInstance* mover = Make(OBJ_MOVER, 0, 0);
    int32_t path = NewPath();
    ASSERT_EQ(Call("mp_linear_path", {double(path), 0, 40, 10, 0}, mover), 1);
    Call("path_start", {double(path), 8, 0, 1}, mover);  // end action stop, absolute
    ASSERT_EQ(mover->pathIndex, path);
    int32_t ends = 0;
    for (int i = 0; i < 10; i++) {
        Run_Motion(true);
        ends = static_cast<int32_t>(EventLog().size());
        if (ends > 0) break;
        EXPECT_NEAR(mover->y, 8 * (i + 1), 1e-3);
    }
    EXPECT_EQ(EventLog(), std::vector<std::string>{"path end"});
    EXPECT_FLOAT_EQ(mover->y, 40);
    EXPECT_EQ(mover->pathIndex, -1);

    // Restart: back at the start once past the end, still following.
    Instance_SetPosition(mover, 0, 0);
    Call("path_start", {double(path), 40, 1, 1}, mover);
    Run_Motion(true);

    EXPECT_EQ(EventLog().size(), 2u);
    EXPECT_EQ(mover->pathIndex, path);
    EXPECT_NEAR(mover->y, 0, 1e-3);
    // Reverse: turns round at either end.
    Call("path_start", {double(path), 30, 3, 1}, mover);
    Run_Motion(true);
    EXPECT_NEAR(mover->y, 30, 1e-3);
    Run_Motion(true);  // 15 pixels past the end: back to 20 and turned
    EXPECT_NEAR(mover->y, 20, 1e-3);
    EXPECT_LT(mover->pathSpeed, 0);
    Run_Motion(true);  // 10 pixels before the start: out to 10 again
    EXPECT_NEAR(mover->y, 10, 1e-3);
    EXPECT_GT(mover->pathSpeed, 0);
    EXPECT_EQ(EventLog().size(), 4u);
    // A deleted path is no longer followed.
    Call("path_delete", {double(path)});
    float y = mover->y;
    Run_Motion(true);
    EXPECT_FLOAT_EQ(mover->y, y);
}

}  // namespace
