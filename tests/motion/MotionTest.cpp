// The motion fields of an instance kept consistent, friction and gravity,
// and the bounding box from the sprite with scale and rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Both setters recompute direction and speed from the two components, so the final pair counts.
// Directions turn counter-clockwise from 0 at the right while y grows downwards: (3, 4) points
// down and right, which gives 360 - 53.13 = 306.87 at speed 5.
TEST(Motion, HSpeedAndVSpeedGiveDirectionAndSpeed) {
    struct Case {
        float h, v, direction, speed;
    };
    const Case cases[] = {
        {3, -3, 45, 4.2426405f},  // not snapped
        {0, 0, 0, 0},
        {0, 2, 270, 2},
        {0, -2, 90, 2},
        {-1, 0, 180, 1},
        {3, 4, 306.8699f, 5},
    };
    for (const Case& c : cases) {
        CObjectInstance instance;
        Instance_SetHSpeed(&instance, c.h);
        Instance_SetVSpeed(&instance, c.v);
        EXPECT_FLOAT_EQ(instance.direction, c.direction) << c.h << ", " << c.v;
        EXPECT_FLOAT_EQ(instance.speed, c.speed) << c.h << ", " << c.v;
        EXPECT_TRUE(instance.boxDirty);
    }
}

TEST(Motion, DirectionsWrapAndPrincipalOnesMoveExactly) {
    struct Case {
        float given, stored;
    };
    // Stored directions stay in the half-open range 0 to 360, so 360 itself becomes 0, and -90
    // becomes 270.
    for (const Case& c : {Case{450, 90}, Case{-90, 270}, Case{360, 0}, Case{-720, 0}, Case{725.5f, 5.5f}}) {
        CObjectInstance instance;
        Instance_SetDirection(&instance, c.given);
        EXPECT_FLOAT_EQ(instance.direction, c.stored) << c.given;
    }
    // Huge and infinite directions end the wrapping at once.
    CObjectInstance huge;
    // A float of this size does not change when 360 is taken from it, so wrapping by repeated
    // subtraction would never end.
    Instance_SetDirection(&huge, 1e30f);
    EXPECT_TRUE(huge.direction >= 0 && huge.direction < 360) << huge.direction;
    // Infinity has no remainder by 360, so NaN is the accepted result here.
    Instance_SetDirection(&huge, INFINITY);
    EXPECT_TRUE(std::isnan(huge.direction));

    // Values within 0.0001 of a whole number snap to it, without a sign on 0.
    CObjectInstance up;
    Instance_MotionSet(&up, 90, 4);
    EXPECT_EQ(up.hspeed, 0.0f);
    // -0.0f compares equal to 0.0f, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(up.hspeed));
    EXPECT_EQ(up.vspeed, -4.0f);
    CObjectInstance diagonal;
    Instance_MotionSet(&diagonal, 135, std::sqrt(2.0f));
    EXPECT_EQ(diagonal.hspeed, -1.0f);
    EXPECT_EQ(diagonal.vspeed, -1.0f);
    CObjectInstance near_whole;
    // The angle is about 0.00008 degrees short of 90 and the speed about 0.00005 above 7. Both lie
    // within the snapping distance, hence the exact comparisons below.
    Instance_SetHSpeed(&near_whole, 0.00001f);
    Instance_SetVSpeed(&near_whole, -7.00005f);
    EXPECT_EQ(near_whole.direction, 90.0f);
    EXPECT_EQ(near_whole.speed, 7.0f);
}

TEST(Motion, SettersActOnlyOnAChange) {
    CObjectInstance instance;
    // Cleared first so that a setter marking the box shows up. The values passed before the angle
    // are those a new instance already holds.
    instance.boxDirty = false;
    Instance_SetPosition(&instance, 0, 0);
    EXPECT_FALSE(instance.boxDirty);
    Instance_SetImageXScale(&instance, 1);
    Instance_SetMaskIndex(&instance, -1);
    EXPECT_FALSE(instance.boxDirty);
    Instance_SetImageAngle(&instance, 10);
    EXPECT_TRUE(instance.boxDirty);
    // Path positions are clamped to the range 0 to 1.
    Instance_SetPathPosition(&instance, 1.5f);
    EXPECT_FLOAT_EQ(instance.pathPosition, 1);
    Instance_SetPathPositionPrevious(&instance, -0.5f);
    EXPECT_FLOAT_EQ(instance.pathPositionPrevious, 0);
}

TEST(Motion, FrictionStopsAtZeroAndGravityAddsMotion) {
    struct Case {
        float speed, friction, after;
    };
    // Friction pulls the speed towards 0 from either side and does not carry it across: 0.5 less 1
    // gives 0, and -2 gives -1. Negative friction speeds the instance up, from 2 to 3.
    for (const Case& c : {Case{0.5f, 1, 0}, Case{-2, 1, -1}, Case{0, 1, 0}, Case{3, 0.5f, 2.5f}, Case{2, -1, 3}}) {
        CObjectInstance instance;
        Instance_MotionSet(&instance, 0, c.speed);
        instance.friction = c.friction;
        Instance_ApplyFrictionGravity(&instance);
        EXPECT_FLOAT_EQ(instance.speed, c.after) << c.speed << " - " << c.friction;
        // At direction 0 hspeed equals the signed speed, so this shows that the components follow
        // the new speed.
        EXPECT_FLOAT_EQ(instance.hspeed, c.after);
    }
    CObjectInstance falling;
    falling.gravity = 0.5f;  // towards 270, down
    Instance_ApplyFrictionGravity(&falling);
    Instance_ApplyFrictionGravity(&falling);
    EXPECT_FLOAT_EQ(falling.vspeed, 1);
    // The cosine of 270 degrees may leave a tiny rounding remainder, so hspeed gets a tolerance.
    EXPECT_NEAR(falling.hspeed, 0, 1e-6);
    EXPECT_FLOAT_EQ(falling.direction, 270);
    EXPECT_FLOAT_EQ(falling.speed, 1);
}

class Boxes : public testing::Test {
protected:
    void SetUp() override { Sprite_Init(); }
    void TearDown() override { Sprite_Init(); }
    // A 16 x 16 sprite whose box is the whole frame, origin (8, 8).
    static int32_t Centred() {
        int32_t index = Sprite_AddEmpty();
        CSprite* sprite = Sprite_Get(index);
        sprite->width = sprite->height = 16;
        sprite->frameCount = 3;
        // Box edges are inclusive: 0 to 15 covers 16 pixels.
        sprite->box = SpriteBox{0, 0, 15, 15};
        sprite->xOrigin = sprite->yOrigin = 8;
        sprite->precise = true;
        return index;
    }
};

TEST_F(Boxes, FromTheSpriteWithScaleAndRotation) {
    int32_t sprite = Centred();
    struct Case {
        float x, y, xscale, yscale, angle;
        int32_t left, top, right, bottom;
    };
    // Unrotated, the right edge is x + (15 - 8 + 1) * scale - 1, so scale 2 gives 100 + 16 - 1 =
    // 115. Mirrored, the left edge lands on 108 and the right on 100 - 8 - 1 = 91, and the two
    // swap. Turned by 45, the corner offsets -8 and 7 reach from 88.69 to 109.9 across, rounded to
    // 89 and 110.
    const Case cases[] = {
        {100, 50, 1, 1, 0, 92, 42, 107, 57},
        {100, 50, -1, 1, 0, 91, 42, 108, 57},  // mirrored: two pixels wider
        {100, 50, 2, 0.5f, 0, 84, 46, 115, 53},
        {100, 50, 1, 1, 90, 92, 43, 107, 58},
        {100, 50, 1, 1, 45, 89, 39, 110, 61},
    };
    for (const Case& c : cases) {
        CObjectInstance instance;
        instance.x = c.x;
        instance.y = c.y;
        instance.imageXScale = c.xscale;
        instance.imageYScale = c.yscale;
        instance.imageAngle = c.angle;
        Instance_SetSpriteIndex(&instance, sprite);
        Instance_ComputeBBox(&instance);
        EXPECT_EQ(instance.boxLeft, c.left) << c.xscale << " " << c.angle;
        EXPECT_EQ(instance.boxTop, c.top) << c.xscale << " " << c.angle;
        EXPECT_EQ(instance.boxRight, c.right) << c.xscale << " " << c.angle;
        EXPECT_EQ(instance.boxBottom, c.bottom) << c.xscale << " " << c.angle;
        // Taken over from the sprite, which Centred marks as precise.
        EXPECT_TRUE(instance.precise);
        EXPECT_FALSE(instance.boxDirty);
    }
}

TEST_F(Boxes, TheMaskDecidesAndWithoutOneThePositionIsTheBox) {
    int32_t sprite = Centred();
    CObjectInstance instance;
    instance.x = 10.7f;
    instance.y = -3.2f;
    Instance_ComputeBBox(&instance);
    EXPECT_EQ(instance.boxLeft, 10);
    EXPECT_EQ(instance.boxRight, 10);
    EXPECT_EQ(instance.boxTop, -3);  // truncated towards zero
    EXPECT_EQ(instance.boxBottom, -3);
    // Without a sprite or mask there are no pixels to test.
    EXPECT_FALSE(instance.precise);

    instance.x = 100;
    instance.y = 50;
    Instance_SetMaskIndex(&instance, sprite);  // the mask alone gives the box
    Instance_ComputeBBox(&instance);
    EXPECT_EQ(instance.boxLeft, 92);
    // A set mask index takes precedence even when it names no sprite. Falling back to the
    // instance's own sprite would give a left edge of 92, not 100.
    Instance_SetMaskIndex(&instance, 7);  // a mask that does not exist: no box of the sprite
    Instance_SetSpriteIndex(&instance, sprite);
    Instance_ComputeBBox(&instance);
    EXPECT_EQ(instance.boxLeft, 100);
    EXPECT_EQ(instance.boxRight, 100);
}

TEST_F(Boxes, ANewSpriteRestartsAnImageIndexPastItsFrames) {
    int32_t sprite = Centred();  // 3 frames
    CObjectInstance instance;
    instance.imageIndex = 2.7f;
    Instance_SetSpriteIndex(&instance, sprite);
    // 2.7 still lies within the third frame, so it is kept along with its fraction.
    EXPECT_FLOAT_EQ(instance.imageIndex, 2.7f);
    instance.imageIndex = 3.2f;
    // The sprite is the one already set, yet the image index is still checked against the 3 frames
    // and goes back to 0.
    Instance_SetSpriteIndex(&instance, sprite);
    EXPECT_FLOAT_EQ(instance.imageIndex, 0);
}

}  // namespace
