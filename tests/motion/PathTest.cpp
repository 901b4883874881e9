// Following a path: starting, stepping along it with the speed factor, and
// the four end actions, on a straight path from (0, 0) to (100, 0) whose
// second half is at half speed.
#include <gtest/gtest.h>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Path/Path_Main.h"

namespace {

class Paths : public testing::Test {
protected:
    void SetUp() override {
        Path_Init();
        ASSERT_EQ(Path_Add(), 0);
        CPath* path = Path_Get(0);
        path->SetClosed(0);
        path->AddPoint(0, 0, 100);
        path->AddPoint(50, 0, 100);
        path->AddPoint(50, 0, 50);
        path->AddPoint(100, 0, 50);
    }
    void TearDown() override { Path_FreeAll(); }
    CObjectInstance instance;
};

TEST_F(Paths, StartingMovesToTheStartUnlessRelative) {
    instance.x = 40;
    instance.y = 30;
    Instance_PathStart(&instance, 0, 10, 1, 0, true, 0);
    EXPECT_EQ(instance.pathIndex, 0);
    EXPECT_FLOAT_EQ(instance.x, 40);
    EXPECT_FLOAT_EQ(instance.pathOriginX, 40);
    Instance_PathStart(&instance, 0, -10, 1, 0, false, 0);
    EXPECT_FLOAT_EQ(instance.pathPosition, 1);  // backwards from the end
    EXPECT_FLOAT_EQ(instance.x, 100);
    EXPECT_FLOAT_EQ(instance.y, 0);
    EXPECT_FLOAT_EQ(instance.pathOriginX, 100);

    Instance_PathStart(&instance, 3, 10, 1, 0, true, 0);  // no such path
    EXPECT_EQ(instance.pathIndex, -1);
    // A negative scale is not followed, but speed and position were set.
    Instance_PathStart(&instance, 0, 4, -1, 0, true, 0);
    EXPECT_EQ(instance.pathIndex, -1);
    EXPECT_FLOAT_EQ(instance.pathSpeed, 4);
    EXPECT_FLOAT_EQ(instance.pathPosition, 0);
    Instance_PathStart(&instance, 0, 4, 1, 0, true, 0);
    Instance_PathStart(&instance, -1, 0, 1, 0, true, 0);  // ends following, nothing else
    EXPECT_EQ(instance.pathIndex, -1);
    EXPECT_FLOAT_EQ(instance.pathSpeed, 4);
}

TEST_F(Paths, StepsFollowTheSpeedFactorToTheEnd) {
    Instance_PathStart(&instance, 0, 25, 1, 0, false, 0);
    EXPECT_FALSE(Instance_PathStep(&instance));
    EXPECT_FLOAT_EQ(instance.x, 25);
    EXPECT_FLOAT_EQ(instance.direction, 0);  // along the path
    EXPECT_FLOAT_EQ(instance.speed, 0);
    EXPECT_FLOAT_EQ(instance.hspeed, 0);
    EXPECT_FALSE(Instance_PathStep(&instance));
    EXPECT_FLOAT_EQ(instance.x, 50);
    EXPECT_FALSE(Instance_PathStep(&instance));  // half speed from here
    EXPECT_FLOAT_EQ(instance.x, 62.5f);
    for (int i = 0; i < 2; i++) EXPECT_FALSE(Instance_PathStep(&instance));
    EXPECT_TRUE(Instance_PathStep(&instance));  // the end, with end action stop
    EXPECT_EQ(instance.pathIndex, -1);
    EXPECT_FLOAT_EQ(instance.x, 100);
    EXPECT_FALSE(Instance_PathStep(&instance));
}

TEST_F(Paths, TurnedAndScaledFromTheOrigin) {
    instance.x = 10;
    instance.y = 10;
    Instance_PathStart(&instance, 0, 20, 2, 90, true, 0);
    Instance_PathStep(&instance);
    // Along x on the path, up the screen when turned by 90, twice as far.
    EXPECT_NEAR(instance.x, 10, 1e-4);
    EXPECT_NEAR(instance.y, -10, 1e-4);
    EXPECT_FLOAT_EQ(instance.direction, 90);
}

TEST_F(Paths, EndActions) {
    struct Case {
        int32_t action;
        float position_after, speed_after, origin_x_after;
    };
    // From position 0.9 at speed 20 (a step of 0.1 at half speed).
    const Case cases[] = {
        {1, 0.0f, 20, 0},     // restart
        {2, 0.0f, 20, 100},   // continue: the origin moves by the path's length
        {3, 1.0f, -20, 0},    // reverse
    };
    for (const Case& c : cases) {
        CObjectInstance i;
        Instance_PathStart(&i, 0, 20, 1, 0, false, c.action);
        i.pathPosition = 0.9f;
        EXPECT_TRUE(Instance_PathStep(&i)) << c.action;
        EXPECT_NEAR(i.pathPosition, c.position_after, 1e-5) << c.action;
        EXPECT_FLOAT_EQ(i.pathSpeed, c.speed_after) << c.action;
        EXPECT_FLOAT_EQ(i.pathOriginX, c.origin_x_after) << c.action;
        EXPECT_EQ(i.pathIndex, 0) << c.action;
    }
    // Backwards onto exactly 0 (0.25 less a step of 0.25) is the start:
    // restart goes to the end, continue moves the origin back, reverse turns
    // forwards there.
    const Case at_start[] = {
        {1, 1.0f, -25, 0},
        {2, 1.0f, -25, -100},
        {3, 0.0f, 25, 0},
    };
    for (const Case& c : at_start) {
        CObjectInstance i;
        Instance_PathStart(&i, 0, -25, 1, 0, false, c.action);
        i.pathPosition = 0.25f;
        i.pathOriginX = 0;
        EXPECT_TRUE(Instance_PathStep(&i)) << c.action;
        EXPECT_FLOAT_EQ(i.pathPosition, c.position_after) << c.action;
        EXPECT_FLOAT_EQ(i.pathSpeed, c.speed_after) << c.action;
        EXPECT_FLOAT_EQ(i.pathOriginX, c.origin_x_after) << c.action;
    }
    // At position 0 with speed 0 the end comes every step; no end action
    // moves the instance and none reports an end.
    for (int32_t action = 0; action <= 3; action++) {
        CObjectInstance i;
        Instance_PathStart(&i, 0, 0, 1, 0, false, action);
        for (int step = 0; step < 3; step++) {
            EXPECT_FALSE(Instance_PathStep(&i)) << action;
            EXPECT_EQ(i.pathIndex, 0) << action;
            EXPECT_FLOAT_EQ(i.pathPosition, 0) << action;
            EXPECT_FLOAT_EQ(i.pathOriginX, 0) << action;
            EXPECT_FLOAT_EQ(i.x, 0) << action;
        }
    }
}

}  // namespace
