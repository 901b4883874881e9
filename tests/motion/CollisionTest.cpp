// The collision tests of an instance against points, rectangles, ellipses,
// lines and other instances, with and without the pixel masks.
#include <gtest/gtest.h>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Collision.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

class Collisions : public testing::Test {
protected:
    void SetUp() override {
        Sprite_Init();
        // 10 x 10 at the origin, precise, with a mask whose left half is solid.
        ringed = Sprite_AddEmpty();
        CSprite* sprite = Sprite_Get(ringed);
        sprite->width = sprite->height = 10;
        sprite->frameCount = 1;
        sprite->box = SpriteBox{0, 0, 9, 9};
        sprite->precise = true;
        sprite->masks.assign(1, std::vector<uint8_t>(100, 0));
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 5; x++) sprite->masks[0][static_cast<size_t>(y * 10 + x)] = 1;
    }
    void TearDown() override { Sprite_Init(); }

    CObjectInstance* At(CObjectInstance* instance, float x, float y, int32_t sprite) {
        instance->x = x;
        instance->y = y;
        Instance_SetSpriteIndex(instance, sprite);
        return instance;
    }

    int32_t ringed = -1;
    CObjectInstance a, b;
};

TEST_F(Collisions, PointsUseTheHalfOpenBoxAndThenTheMask) {
    At(&a, 100, 100, ringed);  // box 100..109
    struct Case {
        float x, y;
        bool precise, expected;
    };
    const Case cases[] = {
        {100, 100, false, true}, {109.9f, 109.9f, false, true}, {110, 105, false, false}, {99.9f, 105, false, false},
        {102, 105, true, true},  {107, 105, true, false},        {107, 105, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Instance_CollisionPoint(&a, c.x, c.y, c.precise), c.expected) << c.x << ", " << c.y;
    }
    a.deleted = true;
    EXPECT_FALSE(Instance_CollisionPoint(&a, 102, 105, false));
}

TEST_F(Collisions, WithoutASpriteOnlyAreasTouchThePoint) {
    a.x = 50.5f;
    a.y = 20;  // the box is the point (50, 20)
    EXPECT_FALSE(Instance_CollisionPoint(&a, 50, 20, false));
    EXPECT_TRUE(Instance_CollisionRectangle(&a, 40, 10, 60, 30, true));
    EXPECT_TRUE(Instance_CollisionEllipse(&a, 40, 10, 60, 30, false));
    EXPECT_TRUE(Instance_CollisionLine(&a, 40, 10, 60, 30, false));
    EXPECT_FALSE(Instance_CollisionRectangle(&a, 51, 10, 60, 30, false));
}

TEST_F(Collisions, RectanglesEllipsesAndLines) {
    At(&a, 100, 100, ringed);  // box 100..109, solid where x < 105
    // Rectangles, with corners in either order.
    EXPECT_TRUE(Instance_CollisionRectangle(&a, 120, 120, 109.5f, 109.5f, false));
    EXPECT_FALSE(Instance_CollisionRectangle(&a, 110, 90, 120, 120, false));
    EXPECT_TRUE(Instance_CollisionRectangle(&a, 106, 90, 120, 120, false));
    EXPECT_FALSE(Instance_CollisionRectangle(&a, 106, 90, 120, 120, true));  // only the empty half

    // An ellipse whose rectangle covers a box corner but not the box.
    EXPECT_FALSE(Instance_CollisionEllipse(&a, 80, 80, 101, 101, false));
    EXPECT_TRUE(Instance_CollisionEllipse(&a, 90, 90, 104, 104, false));  // the corner inside it
    EXPECT_TRUE(Instance_CollisionEllipse(&a, 96, 60, 106, 103, false));  // the centre's column crosses the box
    // Rounded to no width it is tested as a rectangle.
    EXPECT_TRUE(Instance_CollisionEllipse(&a, 101.2f, 80, 100.8f, 120, false));
    EXPECT_FALSE(Instance_CollisionEllipse(&a, 107, 80, 107.2f, 120, true));

    // Lines: clipped to the box's columns first.
    EXPECT_FALSE(Instance_CollisionLine(&a, 50, 100, 99, 110, false));      // left of the box
    EXPECT_FALSE(Instance_CollisionLine(&a, 90, 80, 120, 99, false));       // above the top edge where it crosses
    EXPECT_TRUE(Instance_CollisionLine(&a, 120, 120, 90, 90, false));       // the diagonal, given backwards
    EXPECT_TRUE(Instance_CollisionLine(&a, 90, 105, 120, 105, true));       // through the solid half
    EXPECT_FALSE(Instance_CollisionLine(&a, 106, 90, 108, 120, true));      // only the empty half
}

TEST_F(Collisions, PointsInEllipses) {
    EXPECT_TRUE(Rect_PointInEllipse(0, 0, 10, 10, 5, 5));
    EXPECT_TRUE(Rect_PointInEllipse(0, 0, 10, 10, 10, 5));
    EXPECT_FALSE(Rect_PointInEllipse(0, 0, 10, 10, 9, 9));
    EXPECT_FALSE(Rect_PointInEllipse(0, 0, 1, 10, 0, 5));  // less than 2 wide: no point inside
}

TEST_F(Collisions, InstancesAgainstEachOther) {
    At(&a, 100, 100, ringed);
    At(&b, 106, 100, ringed);  // boxes overlap in x 106..109: a's empty half, b's solid half
    EXPECT_TRUE(Instance_CollisionInstance(&a, &b, false));
    EXPECT_FALSE(Instance_CollisionInstance(&a, &b, true));
    Instance_SetPosition(&b, 103, 100);  // b's solid 103..107 meets a's solid 100..104
    EXPECT_TRUE(Instance_CollisionInstance(&a, &b, true));
    EXPECT_TRUE(Instance_CollisionInstance(&b, &a, true));
    EXPECT_FALSE(Instance_CollisionInstance(&a, &a, false));
    Instance_SetPosition(&b, 110, 100);  // touching edges do not overlap
    EXPECT_FALSE(Instance_CollisionInstance(&a, &b, false));
    Instance_SetPosition(&b, 103, 100);
    b.deleted = true;
    EXPECT_FALSE(Instance_CollisionInstance(&a, &b, false));
    b.deleted = false;
    Instance_SetSpriteIndex(&b, -1);  // no collision sprite: no collision
    EXPECT_FALSE(Instance_CollisionInstance(&a, &b, false));
}

}  // namespace
