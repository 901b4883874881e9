// Moving instances: to contact and out of it, bouncing, random places,
// snapping, wrapping and motion, and the path arguments of motion planning.
#include <cmath>
#include <cstring>

#include "Files/Base/Error_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "tests/builtins/BuiltinsSupport.h"

namespace {

class Movement : public BuiltinsFixture {};

TEST_F(Movement, ContactStopsJustBeforeASolidInstance) {
    CObjectInstance* a = Make(OBJ_THING, 0, 0, box16);
    Make(OBJ_SOLID, 100, 0, box16);
    struct Case {
        float maximum, expected;
    };
    // 0 or less allows 1000 steps.
    for (const Case& c : {Case{0, 84}, Case{-5, 84}, Case{10, 10}, Case{10.4f, 10}}) {
        Instance_SetPosition(a, 0, 0);
        Call("move_contact_solid", a, {0, c.maximum});
        EXPECT_FLOAT_EQ(a->x, c.expected) << c.maximum;
    }
    Instance_SetPosition(a, 90, 0);  // already in contact
    Call("move_contact_solid", a, {0, 0});
    EXPECT_FLOAT_EQ(a->x, 90);
    Instance_SetPosition(a, 0, 200);
    Call("move_contact_all", a, {90, 50});  // upwards, nothing in the way
    EXPECT_FLOAT_EQ(a->y, 150);
}

TEST_F(Movement, MoveContactGoesToContactOrOutOfIt) {
    CObjectInstance* a = Make(OBJ_THING, 0, 0, box16);
    Make(OBJ_SOLID, 100, 0, box16);
    Call("move_contact", a, {0});  // free: up to the solid one
    EXPECT_FLOAT_EQ(a->x, 84);
    Instance_SetPosition(a, 95, 0);
    Call("move_contact", a, {180});  // inside it: out, backwards
    EXPECT_FLOAT_EQ(a->x, 84);

    // Bouncing off everything, solid or not.
    CObjectInstance* b = Make(OBJ_THING, 0, 50, box16);
    Make(OBJ_DEEP, 20, 50, box16);
    Instance_SetHSpeed(b, 10);
    Call("move_bounce_solid", b, {0});
    EXPECT_FLOAT_EQ(b->hspeed, 10);
    Call("move_bounce_all", b, {0});
    EXPECT_FLOAT_EQ(b->hspeed, -10);
}

TEST_F(Movement, OutsideMovesOnlyFromInsideAndAtLeastOneStep) {
    CObjectInstance* a = Make(OBJ_THING, 84, 0, box16);
    Make(OBJ_THING, 100, 0, box16);
    Call("move_outside_all", a, {180, 50});
    EXPECT_FLOAT_EQ(a->x, 84);  // free already
    Instance_SetPosition(a, 95, 0);
    Call("move_outside_all", a, {180, 50});
    EXPECT_FLOAT_EQ(a->x, 84);
    Instance_SetPosition(a, 95, 0);
    Call("move_outside_solid", a, {180, 50});  // nothing solid
    EXPECT_FLOAT_EQ(a->x, 95);
    Instance_SetPosition(a, 99, 0);
    Call("move_outside_all", a, {180, 3});  // at most three steps
    EXPECT_FLOAT_EQ(a->x, 96);
}

TEST_F(Movement, BouncingOffSolidInstances) {
    CObjectInstance* a = Make(OBJ_THING, 0, 0, box16);
    Make(OBJ_SOLID, 20, 0, box16);
    Instance_SetHSpeed(a, 10);
    Call("move_bounce_solid", a, {0});
    EXPECT_FLOAT_EQ(a->hspeed, -10);
    EXPECT_FLOAT_EQ(a->vspeed, 0);

    // Advanced: free on both sides next to the direction, nothing changes.
    CObjectInstance* b = Make(OBJ_THING, 300, 300, box16);
    Instance_MotionSet(b, 30, 5);
    Call("move_bounce_solid", b, {1});
    EXPECT_FLOAT_EQ(b->direction, 30);
    EXPECT_FLOAT_EQ(b->speed, 5);

    // Advanced against a tall wall straight ahead: straight back.
    int32_t tall = BoxSprite(16, 200);
    Make(OBJ_SOLID, 220, 150, tall);
    CObjectInstance* c = Make(OBJ_THING, 200, 250, box16);
    Instance_MotionSet(c, 0, 10);
    Call("move_bounce", c, {1});
    EXPECT_FLOAT_EQ(c->direction, 180);
    EXPECT_FLOAT_EQ(c->speed, 10);
}

TEST_F(Movement, RandomPlacesStayInsideTheRoom) {
    // The box exactly as wide and high as the room: the coordinates stay.
    Run_Room->width = Run_Room->height = 15;
    CObjectInstance* a = Make(OBJ_THING, 3, 4, box16);
    Call("move_random", a, {1, 1});
    EXPECT_FLOAT_EQ(a->x, 3);
    EXPECT_FLOAT_EQ(a->y, 4);

    // Every place taken: the instance stays after 100 tries.
    Run_Room->width = Run_Room->height = 64;
    Make(OBJ_SOLID, -40, -40, BoxSprite(200, 200));
    Call("move_random", a, {0, 0});
    EXPECT_FLOAT_EQ(a->x, 3);
    EXPECT_FLOAT_EQ(a->y, 4);

    // Otherwise a free place on the snap grid with the box inside.
    Run_Room->width = Run_Room->height = 640;
    CObjectInstance* b = Make(OBJ_THING, 300, 300, box16);
    for (int i = 0; i < 20; i++) {
        Call("move_random", b, {32, 32});
        EXPECT_EQ(std::fmod(b->x, 32.0f), 0) << b->x;
        EXPECT_TRUE(b->x >= 0 && b->x + 16 <= 640 && b->y >= 0 && b->y + 16 <= 640) << b->x << ", " << b->y;
    }
}

TEST_F(Movement, SnappingWrappingAndMotion) {
    CObjectInstance* a = Make(OBJ_THING, 21, 7);
    Call("move_snap", a, {16, 16});
    EXPECT_FLOAT_EQ(a->x, 16);
    EXPECT_FLOAT_EQ(a->y, 0);
    EXPECT_EQ(Call("place_snapped", a, {16, 16}), 1);
    Instance_SetPosition(a, 16.5f, 0);
    EXPECT_EQ(Call("place_snapped", a, {16, 16}), 0);
    EXPECT_EQ(Call("place_snapped", a, {0, 16}), 1);  // no horizontal grid

    Instance_SetPosition(a, 0, 0);
    Call("move_towards_point", a, {10, 0, 3});
    EXPECT_FLOAT_EQ(a->hspeed, 3);
    EXPECT_FLOAT_EQ(a->direction, 0);
    Call("motion_set", a, {90, 4});
    Call("motion_add", a, {0, 3});
    EXPECT_FLOAT_EQ(a->hspeed, 3);
    EXPECT_FLOAT_EQ(a->vspeed, -4);
    EXPECT_FLOAT_EQ(a->speed, 5);

    Instance_SetPosition(a, -5, 10);
    Call("move_wrap", a, {1, 0, 0});
    EXPECT_FLOAT_EQ(a->x, 635);
    Instance_SetPosition(a, 650, 500);
    Call("move_wrap", a, {1, 1, 4});
    EXPECT_FLOAT_EQ(a->x, 2);
    EXPECT_FLOAT_EQ(a->y, 12);
}

TEST_F(Movement, PathArgumentsMustNameAPath) {
    CObjectInstance* a = Make(OBJ_THING, 0, 0);
    Error_Reset();
    EXPECT_EQ(Call("mp_linear_path", a, {7, 10, 10, 2, 0}), 0);
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "Trying to assign to a non-existing path."), nullptr);
    Call("path_start", a, {7, 4, 0, 1});
    EXPECT_EQ(a->pathIndex, -1);

    // Path 0: a straight line from (50, 60) to (150, 60).
    Path_Init();
    ASSERT_EQ(Path_Add(), 0);
    Path_Get(0)->SetClosed(0);
    Path_Get(0)->AddPoint(50, 60, 100);
    Path_Get(0)->AddPoint(150, 60, 100);
    Instance_SetPosition(a, 5, 5);
    Call("path_start", a, {0, 4, 2, 1});  // absolute: to the path's start
    EXPECT_EQ(a->pathIndex, 0);
    EXPECT_FLOAT_EQ(a->pathSpeed, 4);
    EXPECT_EQ(a->pathEndAction, 2);
    EXPECT_FLOAT_EQ(a->x, 50);
    EXPECT_FLOAT_EQ(a->y, 60);
    Instance_SetPosition(a, 5, 5);
    Call("path_start", a, {0, 4, 0, 0});  // relative: where it stands
    EXPECT_FLOAT_EQ(a->x, 5);
    EXPECT_FLOAT_EQ(a->pathScale, 1);
    Call("path_end", a, {});
    EXPECT_EQ(a->pathIndex, -1);
    EXPECT_FLOAT_EQ(a->pathSpeed, 4);  // nothing else changes
    Path_FreeAll();
}

}  // namespace
