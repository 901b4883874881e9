// The physics variables over an instance's body and the room's world:
// nothing without a body (or, for pixel values, without the world), unit
// conversions with the world's scale and the room speed, the contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Physics/Physics_Object.h"
#include "Files/Room/Room_Class.h"
#include "tests/builtinvars/BuiltinVarsFixture.h"

namespace {

// Checks the physics variables against a body and a world whose numbers the tests set by hand.
// Attach links both to the instance and the current room; from then on Set ends in the body's
// setters, and Get turns the body's and the world's values into script units. The body's setters
// take angles in degrees but store radians, while positions and linear velocities are in metres.
// The body and the world are members of the fixture, so TearDown unlinks them before the base
// class cleans up.
class FakeBody : public IPhysicsObject {
public:
    double angle = 0, x = 0, y = 0, px = 0, py = 0, spin = 0, vx = 0, vy = 0, angularDamping = 0,
           linearDamping = 0;
    bool bullet = false, fixed = false, active = true, awake = true;
    int massRecomputed = 0;
    PhysicsBodyKind kind = PhysicsBodyKind::Dynamic;

    double Angle() const override { return angle; }
    void Position(double* ox, double* oy) const override { *ox = x, *oy = y; }
    void PreviousPosition(double* ox, double* oy) const override { *ox = px, *oy = py; }
    double AngularVelocity() const override { return spin; }
    void LinearVelocity(double* ox, double* oy) const override { *ox = vx, *oy = vy; }
    double AngularDamping() const override { return angularDamping; }
    double LinearDamping() const override { return linearDamping; }
    void SetAngularDamping(double d) override { angularDamping = d; }
    void SetLinearDamping(double d) override { linearDamping = d; }
    bool Bullet() const override { return bullet; }
    void SetBullet(bool b) override { bullet = b; }
    bool FixedRotation() const override { return fixed; }
    // Counts its calls, so that a test can tell that one script write reaches the body exactly
    // once.
    void SetFixedRotation(bool f) override {
        fixed = f;
        massRecomputed++;
    }
    bool Active() const override { return active; }
    void SetActive(bool a) override { active = a; }
    // Mass, centre inertia and both centres are constants that the expected numbers further down
    // are worked out from.
    double Mass() const override { return 2; }
    double CentreInertia() const override { return 0.5; }
    void LocalCentre(double* ox, double* oy) const override { *ox = 1, *oy = 2; }
    void WorldCentre(double* ox, double* oy) const override { *ox = 3, *oy = 4; }
    PhysicsBodyKind Kind() const override { return kind; }
    bool Awake() const override { return awake; }
    // Takes degrees and stores what Angle returns, in radians: 90 becomes about 1.5708.
    void SetRotation(double degrees) override { angle = degrees * 3.14159265358979323846 / 180; }
    void SetPosition(double nx, double ny) override { x = nx, y = ny; }
    void SetAngularVelocity(double degrees) override { spin = degrees * 3.14159265358979323846 / 180; }
    void SetLinearVelocity(double nx, double ny) override { vx = nx, vy = ny; }
};

class FakeWorld : public IPhysicsWorld {
public:
    // Metres per pixel: a pixel value is the metre value divided by this, and a write multiplies
    // by it.
    double scale = 1;
    const CObjectInstance* touching = nullptr;
    double PixelsToMetres() const override { return scale; }
    // Instances are told apart by address; the one in touching has two contacts and the others
    // have none.
    int32_t ContactCount(const CObjectInstance* instance) const override { return instance == touching ? 2 : 0; }
    // The two points are (10, 20) and (11, 21), so a wrong index or swapped axes show in the
    // result. On failure the outputs are left alone.
    bool ContactPoint(const CObjectInstance* instance, int32_t index, double* x, double* y) const override {
        if (instance != touching || index < 0 || index >= 2) return false;
        *x = 10 + index, *y = 20 + index;
        return true;
    }
    bool ContactNormal(const CObjectInstance* instance, int32_t index, double* x, double* y) const override {
        if (instance != touching || index < 0 || index >= 2) return false;
        *x = 0, *y = -1;
        return true;
    }
};

class PhysicsVars : public BuiltinVars {
protected:
    void SetUp() override {
        BuiltinVars::SetUp();
        self = Instance_Create(OBJ_WATCHER, 0, 0);
        ASSERT_NE(self, nullptr);
    }
    void TearDown() override {
        // SetUp may have failed before the instance existed, and TearDown runs all the same, hence
        // the checks.
        if (self) self->physicsBody = nullptr;
        if (Run_Room) Run_Room->physics = nullptr;
        BuiltinVars::TearDown();
    }
    // With a room speed of 1 and the world's default scale of 1, values per second in metres equal
    // values per step in pixels, so a test can change one factor at a time.
    void Attach() {
        self->physicsBody = &body;
        Run_Room->physics = &world;
        Run_Room->speed = 1;
    }
    CObjectInstance* self = nullptr;
    FakeBody body;
    FakeWorld world;
};

TEST_F(PhysicsVars, WithoutABodyEveryVariableFails) {
    ScriptValue value{};
    // A marker: a failed read must leave the caller's value as it was.
    value.real = 77;
    for (const char* name : {"phy_rotation", "phy_position_x", "phy_speed", "phy_mass", "phy_bullet"}) {
        EXPECT_FALSE(TryGet(name, self, ARRAY_WHOLE_VALUE, &value)) << name;
        EXPECT_FALSE(Set(name, 1, self)) << name;
    }
    EXPECT_EQ(value.real, 77);  // the read value is untouched
    // A body without the room's world: values in pixels fail, the others work.
    self->physicsBody = &body;
    EXPECT_FALSE(TryGet("phy_position_x", self, ARRAY_WHOLE_VALUE, &value));
    EXPECT_FALSE(Set("phy_linear_velocity_x", 1, self));
    EXPECT_FALSE(TryGet("phy_collision_points", self, ARRAY_WHOLE_VALUE, &value));
    // The mass involves no pixels, so it can be read without a world.
    EXPECT_EQ(Get("phy_mass", self), 2);
}

TEST_F(PhysicsVars, SpeedPositionAndVelocityConvertWithScaleAndRoomSpeed) {
    Attach();
    body.vx = 3;
    body.vy = 4;
    // Both factors are still 1, so this is the plain length of (3, 4).
    EXPECT_EQ(Get("phy_speed", self), 5);
    world.scale = 0.5;
    Run_Room->speed = 2;
    EXPECT_EQ(Get("phy_linear_velocity_x", self), 6);  // 3 m/s over 0.5 m per pixel
    EXPECT_EQ(Get("phy_speed_y", self), 4);            // 8 pixels per second over 2 steps
    ASSERT_TRUE(Set("phy_speed_x", 10, self));
    EXPECT_EQ(body.vx, 10);  // 10 x 0.5 x 2
    EXPECT_EQ(body.vy, 4);   // the other component stays
    ASSERT_TRUE(Set("phy_position_y", 30, self));
    // Pixels to metres: 30 x 0.5 = 15, and the read divides by the scale again.
    EXPECT_EQ(body.y, 15);
    EXPECT_EQ(Get("phy_position_y", self), 30);
    body.px = 1;
    EXPECT_EQ(Get("phy_position_xprevious", self), 2);
    // The world centre's y of 4 m divided by 0.5 m per pixel gives 8.
    EXPECT_EQ(Get("phy_com_y", self), 8);
    // The inertia about the body's origin: mass times the squared distance of the local centre (1,
    // 2), plus the centre inertia, 10.5 in all. The scale of 0.5 does not enter into it.
    EXPECT_EQ(Get("phy_inertia", self), 2 * (1 + 4) + 0.5);
    // A world without a usable scale converts nothing.
    world.scale = 0;
    ScriptValue value{};
    EXPECT_FALSE(TryGet("phy_position_x", self, ARRAY_WHOLE_VALUE, &value));
    EXPECT_FALSE(Set("phy_speed_x", 1, self));
}

TEST_F(PhysicsVars, AnglesFlagsAndKinds) {
    Attach();
    ASSERT_TRUE(Set("phy_rotation", 90, self));
    // Compared with a tolerance, since the angle goes from degrees to radians and back.
    EXPECT_NEAR(Get("phy_rotation", self), 90, 1e-9);
    ASSERT_TRUE(Set("phy_fixed_rotation", 0.6, self));
    EXPECT_TRUE(body.fixed);
    EXPECT_EQ(body.massRecomputed, 1);
    ASSERT_TRUE(Set("phy_bullet", 0.5, self));  // must be above 0.5
    EXPECT_EQ(Get("phy_bullet", self), 0);
    ASSERT_TRUE(Set("phy_active", 0, self));
    EXPECT_FALSE(body.active);
    EXPECT_EQ(Get("phy_dynamic", self), 1);
    EXPECT_EQ(Get("phy_kinematic", self), 0);
    body.awake = false;
    // Sleeping is the inverse of the body's awake flag.
    EXPECT_EQ(Get("phy_sleeping", self), 1);
    ASSERT_TRUE(Set("phy_linear_damping", 0.25, self));
    EXPECT_EQ(body.linearDamping, 0.25);
}

TEST_F(PhysicsVars, ContactsNeedOnlyTheWorld) {
    // The instance gets no body here, unlike in the tests that use Attach.
    Run_Room->physics = &world;
    world.touching = self;
    EXPECT_EQ(Get("phy_collision_points", self), 2);
    // Index 1 selects the second point, 10 + 1; valid indexes run from 0 to 1, so 2 fails below.
    EXPECT_EQ(Get("phy_collision_x", self, 1), 11);
    EXPECT_EQ(Get("phy_collision_y", self, 0), 20);
    EXPECT_EQ(Get("phy_col_normal_y", self, 1), -1);
    ScriptValue value{};
    EXPECT_FALSE(TryGet("phy_collision_x", self, 2, &value));  // no such point
}

}  // namespace
