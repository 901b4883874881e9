// The placeholder of a hit and the push away from the hitter.
#include "tests/damage/DamageTestSupport.h"

namespace {

using namespace hnl;

// Directions are in degrees, counter-clockwise from the right, while y grows downwards. A push at
// 90 therefore shows as a negative change in y.
class KnockbackTest : public DamageTest {
protected:
    // Pushes `actor` by a hitter moving along `direction` with `amount`;
    // answers how far it moved.
    std::pair<double, double> Push(CObjectInstance* actor, double direction, double amount) {
        CObjectInstance* hitter = MakeShot(bullet, 300, 300);
        // The parameter hides the variable of the same name, so the instance variable has to be
        // written as hnl::direction.
        Set(hitter, hnl::direction, direction);
        double x0 = Real(actor, x), y0 = Real(actor, y);
        On(actor, hitter, [&] {
            scr_knockback(other[id], amount);
            return Value();
        });
        return {Real(actor, x) - x0, Real(actor, y) - y0};
    }
};

TEST_F(KnockbackTest, PushesWholePixelsSidewaysAndUpOnlyForFliersAndThePlayerInTheAir) {
    struct Case {
        const char* what;
        const Object* object;
        double x, y, direction, amount, dx, dy;
    };
    // Fractions of a pixel are dropped towards 0. The player in the air shows both rules at once:
    // 8 is halved to 4, 4 at 45 degrees is about 2.83 each way, and 2 whole pixels right and 2 up
    // remain.
    const Case cases[] = {
        {"0.9 of a pixel", &roach, 500, 368, 0, 0.9, 0, 0},
        {"2.7 pixels", &roach, 500, 368, 0, 2.7, 2, 0},
        {"to the left", &roach, 500, 368, 180, 3, -3, 0},
        {"the player on the floor, halved", &guy, 500, 368, 0, 8, 4, 0},
        {"the player in the air", &guy, 500, 200, 45, 8, 2, -2},
        {"straight up: an enemy on foot", &roach, 500, 368, 90, 5, 0, 0},
        {"straight up: a flier", &froach, 500, 200, 90, 5, 0, -5},
        {"at the room's margin", &roach, 5, 368, 180, 3, 0, 0},
    };
    for (const Case& c : cases) {
        CObjectInstance* actor = MakeEnemy(*c.object, c.x, c.y);
        auto [dx, dy] = Push(actor, c.direction, c.amount);
        EXPECT_EQ(dx, c.dx) << c.what;
        EXPECT_EQ(dy, c.dy) << c.what;
    }
    // From 5.5 the actor steps once to 4.5 and stops there.
    CObjectInstance* actor = MakeEnemy(roach, 5.5, 368);
    // Only one of the 4 pixels is taken. The rest is cancelled, which is why net_amount reads 0
    // afterwards and not a remainder.
    Push(actor, 180, 4);
    EXPECT_EQ(Real(actor, x), 4.5);
    EXPECT_EQ(Real(actor, net_amount), 0);
}

TEST_F(KnockbackTest, AStraightPushHasAnExactZeroAcross) {
    CObjectInstance* actor = MakeEnemy(roach, 500, 368);
    Push(actor, 90, 5);
    // The cosine of 90 degrees comes out near 6e-17 in floating point, so this exact comparison
    // fails if the raw product is stored. The vertical part is worked out even though a roach on
    // foot is not lifted by it.
    EXPECT_EQ(Get(actor, net_amount), 0);
    EXPECT_DOUBLE_EQ(Real(actor, net_amount_y), -5);
}

TEST_F(KnockbackTest, LowStepsAreClimbedAndWallsStopThePush) {
    // A step 4 pixels high, its side 2 pixels ahead: one pixel on, 4 up.
    Create(block, 517, 396);
    CObjectInstance* actor = MakeEnemy(roach, 500, 368);
    auto [dx, dy] = Push(actor, 0, 1.5);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, -4);
    // A wall taller than the highest lift ends the push at once.
    MakeWall(300, 200, 400);
    CObjectInstance* walled = MakeEnemy(roach, 349, 368);
    auto [wx, wy] = Push(walled, 180, 10);
    EXPECT_EQ(wx, 0);
    EXPECT_EQ(wy, 0);
    EXPECT_EQ(Real(walled, net_amount), 0);
}

TEST_F(KnockbackTest, AHeldActorOrOneWithoutMassDoesNotMove) {
    CObjectInstance* held = MakeEnemy(roach, 500, 368);
    Set(held, hold, 1);
    auto [hx, hy] = Push(held, 0, 8);
    EXPECT_EQ(hx, 0);
    EXPECT_DOUBLE_EQ(Real(held, net_amount), 8) << "the push is worked out all the same";
    CObjectInstance* massless = MakeEnemy(froach, 500, 200);
    // A flier pushed at 45 degrees has a share on both axes, so a zero in each shows that the
    // missing mass stops the whole push.
    Set(massless, mass, 0);
    auto [mx, my] = Push(massless, 45, 8);
    EXPECT_EQ(mx, 0);
    EXPECT_EQ(my, 0);
}

TEST_F(KnockbackTest, TheArmOfAnExgolPushesAlongItsAngleTurnedByItsFacing) {
    CObjectInstance* actor = MakeEnemy(guy, 500, 200);
    CObjectInstance* limb = Create(exgol_arm, 480, 200);
    // The limb's own direction is left unset; the push comes from these two values. A quarter turn
    // back from 30 gives -60, the same as 300 degrees, whose x and downward y are both positive. A
    // turn the other way would give 120, left and up, and fail both checks.
    Set(limb, image_angle, 30);
    Set(limb, image_yscale, -1);
    On(actor, limb, [] {
        scr_knockback(other[id], 8);
        return Value();
    });
    EXPECT_GT(Real(actor, net_amount), 0) << "300 degrees: right";
    EXPECT_GT(Real(actor, net_amount_y), 0) << "and down";
}

TEST_F(KnockbackTest, APlaceholderRemembersTheHitterOrPushesRightWhenItIsGone) {
    CObjectInstance* actor = MakeEnemy(roach, 500, 368);
    CObjectInstance* shot = MakeShot(bullet, 470, 360);
    Set(shot, direction, 135);
    On(actor, shot, [] {
        scr_store_knockback(other[id], 12);
        return Value();
    });
    Value kept = Get(actor, knock_ID);
    On(actor, shot, [&] {
        EXPECT_EQ(Value(of(kept)[x]), 470);
        EXPECT_EQ(Value(of(kept)[direction]), 135);
        EXPECT_EQ(Value(of(kept)[powah]), 12);
        EXPECT_EQ(Value(of(kept)[visible]), 0);
        return Value();
    });
    // The hitter is gone by the time the hit is stored.
    Value gone = Get(shot, id);
    // The shot is self here, so instance_destroy removes the shot. Its id was read beforehand,
    // because the store below needs the id of an instance that no longer exists.
    On(shot, shot, [] {
        instance_destroy();
        return Value();
    });
    // With no hitter to copy, the placeholder stands at the actor's own x of 500 with direction 0.
    On(actor, actor, [&] {
        scr_store_knockback(gone, 7);
        Value placeholder = self[knock_ID];
        EXPECT_EQ(Value(of(placeholder)[x]), 500);
        EXPECT_EQ(Value(of(placeholder)[direction]), 0);
        EXPECT_EQ(Value(of(placeholder)[sprite_index]), spr_bullet);
        return Value();
    });
}

}  // namespace
