// Fixture templates, binding, the body operations, the bodies of objects
// with physics properties, and the joints with their values.
#include <cmath>

#include "Files/Base/Error_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_Joint.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "tests/physics/PhysicsSupport.h"

namespace {

using PhysicsBodies = PhysicsFixture;

// The kind is settled when the instance gets its body: a template of density 0 gives a static one,
// a density above 0 a dynamic one, and the kinematic flag a kinematic one. Later bindings only add
// fixtures, and each bind answers the new fixture's index on that body, counted from 0.
TEST_F(PhysicsBodies, TheTemplateDecidesTheBodyKindOnlyAtTheFirstBinding) {
    CObjectInstance* instance = Instance_Create(OBJ_A, 50, 50);
    double fixture = Call("physics_fixture_create", {});
    EXPECT_EQ(fixture, 1);
    Call("physics_fixture_set_circle_shape", {fixture, 8});
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, -1}, instance), 0);
    EXPECT_EQ(Body(instance)->Kind(), PhysicsBodyKind::Static);
    Call("physics_fixture_set_density", {fixture, 0.5});
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, -1}, instance), 1);
    EXPECT_EQ(Body(instance)->Kind(), PhysicsBodyKind::Static);  // kept

    CObjectInstance* dynamic = Instance_Create(OBJ_A, 90, 50);
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, -1}, dynamic), 0);
    EXPECT_EQ(Body(dynamic)->Kind(), PhysicsBodyKind::Dynamic);
    EXPECT_FLOAT_EQ(Call("physics_get_density", {0}, dynamic), 0.5);
    EXPECT_EQ(Call("physics_get_density", {7}, dynamic), 0);

    double kinematic = Call("physics_fixture_create", {});
    EXPECT_EQ(kinematic, 2);
    Call("physics_fixture_set_circle_shape", {kinematic, 8});
    Call("physics_fixture_set_kinematic", {kinematic});
    CObjectInstance* mover = Instance_Create(OBJ_A, 130, 50);
    // Leaves mover with one fixture at index 0. Binding to all instances below therefore gives it
    // index 1, while the first instance already holds two and gets 2, so the answer 1 comes from a
    // body that held a single fixture.
    Call("physics_fixture_bind", {kinematic, -1}, mover);
    EXPECT_EQ(Body(mover)->Kind(), PhysicsBodyKind::Kinematic);

    // Target -3 binds every live instance and answers the last index.
    EXPECT_EQ(Call("physics_fixture_bind", {kinematic, -3}), 1);
    EXPECT_EQ(Call("physics_fixture_bind", {kinematic, OBJ_LONER}), -1);  // no instances
}

TEST_F(PhysicsBodies, PolygonPointsMustRunClockwiseOnTheScreen) {
    double good = Call("physics_fixture_create", {});
    Call("physics_fixture_set_polygon_shape", {good});
    // y grows downwards here. The edges (10, 0) and (0, 10) have the cross product 10 * 10 - 0 * 0
    // = 100, and a positive sign means clockwise on the screen.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}})
        Call("physics_fixture_add_point", {good, x, y});
    EXPECT_EQ(LastError(), "");

    double bad = Call("physics_fixture_create", {});
    Call("physics_fixture_set_polygon_shape", {bad});
    // The same triangle with its last two corners swapped: the edges (10, 10) and (0, -10) give 10
    // * -10 - 10 * 0 = -100, the wrong turn. Two points have no turn yet, so the order can be
    // judged only at the third.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 10.0}, {10.0, 0.0}}) Call("physics_fixture_add_point", {bad, x, y});
    EXPECT_TRUE(Reported("The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points"));
    EXPECT_EQ(PhysicsFixture_Get(static_cast<int32_t>(bad))->pointCount, 3);  // the point stays

    // The concave template is not handed to the library.
    CObjectInstance* instance = Instance_Create(OBJ_A, 50, 50);
    Error_Reset();
    EXPECT_EQ(Call("physics_fixture_bind", {bad, -1}, instance), -1);
    EXPECT_TRUE(Reported("is degenerate"));
    EXPECT_EQ(Body(instance), nullptr);
    EXPECT_EQ(Call("physics_fixture_bind", {good, -1}, instance), 0);
}

// BoxAt's last argument is the density, and 0 makes the body static. Box2D ignores velocities on
// static bodies, so the kind has to change before a velocity can take hold. Here only a linear
// velocity other than zero does that; an angular one leaves the body static and reads back as 0.
TEST_F(PhysicsBodies, AStaticBodyGivenAVelocityBecomesKinematic) {
    CObjectInstance* instance = BoxAt(OBJ_A, 50, 50, 5, 5, 0);
    CPhysicsObject* body = Body(instance);
    body->SetLinearVelocity(0, 0);
    EXPECT_EQ(body->Kind(), PhysicsBodyKind::Static);
    body->SetAngularVelocity(90);
    EXPECT_EQ(body->AngularVelocity(), 0);
    body->SetLinearVelocity(1, 0);
    EXPECT_EQ(body->Kind(), PhysicsBodyKind::Kinematic);
    Step();
    EXPECT_GT(instance->x, 50);
}

TEST_F(PhysicsBodies, AnInstanceOfAPhysicsObjectGetsItsBodyFromTheObject) {
    int32_t sprite = BoxSprite(20, 10);
    // A scale of -1 mirrors the outline and so reverses the order of its corners. Both passes must
    // still end with four corners and the same positive mass.
    for (float x_scale : {1.0f, -1.0f}) {
        CObjectInstance* crate = Instance_Create(OBJ_CRATE, 200, 100);
        EXPECT_EQ(Body(crate), nullptr);  // no sprite yet
        Instance_SetSpriteIndex(crate, sprite);
        crate->imageXScale = x_scale;
        Instance_RebuildPhysicsBody(crate, Run_Room);
        ASSERT_NE(Body(crate), nullptr) << x_scale;
        const b2Body* body = Body(crate)->body;
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        ASSERT_EQ(Body(crate)->fixtures.size(), 1u);
        const b2Fixture* fixture = Body(crate)->fixtures.begin()->second->fixture;
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.3f);
        EXPECT_EQ(static_cast<const b2PolygonShape*>(fixture->GetShape())->m_count, 4);
        // The sprite is 20 x 10 pixels at 0.1 m a pixel; its area of 2 square metres times density
        // 0.5 gives 1 kg.
        EXPECT_NEAR(body->GetMass(), 0.5 * 2 * 1, 1e-5);  // 2 m x 1 m
    }
    EXPECT_EQ(LastError(), "");
}

TEST_F(PhysicsBodies, ReleasingAnInstanceDestroysItsBody) {
    CObjectInstance* instance = BoxAt(OBJ_A, 50, 50, 5, 5, 1);
    EXPECT_EQ(world->world->GetBodyCount(), 1);
    instance->deleted = true;
    CRoom_PurgeDeleted(Run_Room);
    EXPECT_EQ(world->world->GetBodyCount(), 0);
}

TEST_F(PhysicsBodies, ThePhysicsVariablesWorkOnTheBody) {
    // The lookups by name below need the table filled first; BuiltinVariable_Clear at the end
    // empties it again for the next test.
    BuiltinVariable_Init();
    // Answers -999 both when the getter fails and when it succeeds without writing out, so neither
    // can pass for a real value such as 0.
    auto get = [](const char* name, CObjectInstance* self, int32_t index = ARRAY_WHOLE_VALUE) {
        ScriptValue out{};
        out.real = -999;
        const BuiltinVariableEntry* entry = BuiltinVariable_Get(BuiltinVariable_Find(name));
        return entry->getter(self, index, &out) ? out.real : -999;
    };
    auto set = [](const char* name, CObjectInstance* self, double value) {
        ScriptValue in{};
        in.real = value;
        return BuiltinVariable_Get(BuiltinVariable_Find(name))->setter(self, ARRAY_WHOLE_VALUE, &in);
    };
    CObjectInstance* self = BoxAt(OBJ_A, 100, 100, 5, 5, 1);
    EXPECT_NEAR(get("phy_position_x", self), 100, 1e-4);
    EXPECT_TRUE(set("phy_position_y", self, 40));
    // The variable is in pixels and Box2D's position in metres: 40 * 0.1 = 4.
    EXPECT_NEAR(Body(self)->body->GetPosition().y, 4, 1e-5);
    EXPECT_TRUE(set("phy_rotation", self, 90));
    EXPECT_NEAR(get("phy_rotation", self), 90, 1e-3);
    EXPECT_TRUE(set("phy_speed_x", self, 2));  // pixels a step at 30 steps a second
    // 2 pixels * 0.1 m * 30 steps a second = 6 m/s.
    EXPECT_NEAR(Body(self)->body->GetLinearVelocity().x, 2 * 0.1 * 30, 1e-5);
    EXPECT_EQ(get("phy_dynamic", self), 1);
    // BoxAt takes half sizes: 10 x 10 pixels are 1 square metre, which at density 1 weighs 1 kg.
    EXPECT_NEAR(get("phy_mass", self), 1, 1e-5);
    // Numbers the library would refuse leave the body as it was.
    EXPECT_TRUE(set("phy_position_x", self, std::nan("")));
    // The setter answered true although NaN was refused, so whether a value took hold must be read
    // from the variable, not from that answer.
    EXPECT_NEAR(get("phy_position_x", self), 100, 1e-4);
    set("phy_linear_damping", self, -1);
    EXPECT_EQ(get("phy_linear_damping", self), 0);
    Step();
    // Moving at 2 pixels a step, the body is at about 102 by now; this is where it stood before
    // the step.
    EXPECT_NEAR(get("phy_position_xprevious", self), 100, 1e-4);
    EXPECT_EQ(get("phy_collision_points", self), 0);
    BuiltinVariable_Clear();
}

// A static floor and two dynamic boxes of 10 x 10 pixels whose centres lie 100 pixels, or 10 m,
// apart. The tests derive their expected lengths from these places.
class PhysicsJoints : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground = BoxAt(OBJ_LONER, 100, 200, 100, 5, 0);
        wheel = BoxAt(OBJ_LONER, 100, 100, 5, 5, 1);
        slider = BoxAt(OBJ_LONER, 200, 100, 5, 5, 1);
    }
    // Joins a and b at (100, 100), the wheel's centre, with the limits and the motor switched on.
    // The limits read back as values 19 and 20, and the motor speed 2 as value 7.
    double Revolute(CObjectInstance* a, CObjectInstance* b, double lower = -45, double upper = 45) {
        return Call("physics_joint_revolute_create",
                    {double(a->id), double(b->id), 100, 100, lower, upper, 1, 10, 2, 1, 0});
    }
    CObjectInstance* ground = nullptr;
    CObjectInstance* wheel = nullptr;
    CObjectInstance* slider = nullptr;
};

TEST_F(PhysicsJoints, RevoluteValuesReadAnglesInRadiansAndLimitsInDegrees) {
    double joint = Revolute(ground, wheel);
    EXPECT_EQ(joint, 1);
    EXPECT_EQ(Call("physics_joint_get_value", {joint, 19}), -45);
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 20}), 45, 1e-4);
    EXPECT_EQ(Call("physics_joint_get_value", {joint, 21}), 1);
    EXPECT_EQ(Call("physics_joint_get_value", {joint, 7}), 2);
    Call("physics_world_gravity", {0, 0});
    Step(10);
    double angle = Call("physics_joint_get_value", {joint, 8});
    EXPECT_GT(angle, 0.1);
    EXPECT_LT(angle, 45 * PHYSICS_PI / 180 + 0.01);
    // Reaction and motor torque use the world's step: 1 / update speed.
    const auto* library = static_cast<const b2RevoluteJoint*>(PhysicsJoint_Get(1)->joint);
    EXPECT_FLOAT_EQ(Call("physics_joint_get_value", {joint, 9}), library->GetMotorTorque(1.0f / 30));
    Call("physics_joint_set_value", {joint, 19, -10});
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 19}), -10, 1e-4);
    // Box2D sets both limits in one call, so changing the lower one has to hand the upper one back
    // unchanged.
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 20}), 45, 1e-4);
    Call("physics_joint_set_value", {joint, 19, 60});  // above the upper limit: refused
    EXPECT_TRUE(Reported("lower angle limit lies above its upper one"));
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 19}), -10, 1e-4);
    EXPECT_EQ(Call("physics_joint_get_value", {joint, 11}), 0);  // not a prismatic joint
    EXPECT_EQ(Call("physics_joint_get_value", {joint, 99}), 0);
}

TEST_F(PhysicsJoints, SelfOtherAndObjectIndexesNameTheJointsInstances) {
    CObjectInstance* a = BoxAt(OBJ_A, 300, 100, 5, 5, 1);
    // -1 stands for the calling instance and -2 for the other one, here a and wheel.
    double joint = Call("physics_joint_revolute_create", {-1, -2, 300, 100, 0, 0, 0, 0, 0, 0, 0}, a, wheel);
    ASSERT_GT(joint, 0);
    EXPECT_EQ(PhysicsJoint_Get(static_cast<int32_t>(joint))->joint->GetBodyB(), Body(wheel)->body);
    double by_object = Call("physics_joint_distance_create", {OBJ_A, double(wheel->id), 300, 100, 100, 100, 0});
    EXPECT_EQ(PhysicsJoint_Get(static_cast<int32_t>(by_object))->joint->GetBodyA(), Body(a)->body);
}

TEST_F(PhysicsJoints, GearJointsLinkOnlyRevoluteAndPrismaticJoints) {
    double hinge = Revolute(ground, wheel);
    double rail = Call("physics_joint_prismatic_create",
                       {double(ground->id), double(slider->id), 200, 100, 1, 0, -50, 50, 1, 10, 0, 0, 0});
    double rope = Call("physics_joint_distance_create", {double(wheel->id), double(slider->id), 100, 100, 200, 100, 0});
    // Hinge, rail and rope took ids 1 to 3, so the gear is 4. Ground is the first body of both
    // linked joints, leaving wheel and slider as the second bodies, which are the ones a Box2D
    // gear couples.
    double gear = Call("physics_joint_gear_create", {double(wheel->id), double(slider->id), hinge, rail, 2});
    EXPECT_EQ(gear, 4);
    EXPECT_EQ(Call("physics_joint_gear_create", {double(wheel->id), double(slider->id), hinge, rope, 1}), -1);
    EXPECT_TRUE(Reported("A gear joint links only revolute and prismatic joints"));
    EXPECT_EQ(Call("physics_joint_gear_create", {double(wheel->id), double(slider->id), hinge, 77, 1}), -1);
    EXPECT_TRUE(Reported("A joint does not exist"));
}

// A Box2D gear keeps pointers to the two joints it links, and Box2D does not clear them when such
// a joint goes. The gear therefore has to be destroyed first, even when the body being removed is
// not one of its own.
TEST_F(PhysicsJoints, DestroyingABodyTakesItsGearJointsBeforeTheJointsTheyLink) {
    double hinge = Revolute(ground, wheel);
    double rail = Call("physics_joint_prismatic_create",
                       {double(ground->id), double(slider->id), 200, 100, 1, 0, -50, 50, 1, 10, 0, 0, 0});
    double gear = Call("physics_joint_gear_create", {double(wheel->id), double(slider->id), hinge, rail, 2});
    ASSERT_GT(gear, 0);
    // The ground holds the two linked joints; the gear itself joins wheel
    // and slider.
    Physics_DestroyInstanceBody(ground);
    EXPECT_EQ(PhysicsJoint_Get(static_cast<int32_t>(hinge)), nullptr);
    EXPECT_EQ(PhysicsJoint_Get(static_cast<int32_t>(gear)), nullptr);
    EXPECT_EQ(world->world->GetJointCount(), 0);
    Step(3);  // nothing points at a freed joint

    // Deleting a linked joint by id does the same.
    double hinge2 = Revolute(slider, wheel);
    double hinge3 = Call("physics_joint_revolute_create",
                         {double(wheel->id), double(slider->id), 150, 100, 0, 0, 0, 0, 0, 0, 0});
    double gear2 = Call("physics_joint_gear_create", {double(wheel->id), double(slider->id), hinge2, hinge3, 1});
    ASSERT_GT(gear2, 0);
    Call("physics_joint_delete", {hinge2});
    EXPECT_EQ(PhysicsJoint_Get(static_cast<int32_t>(gear2)), nullptr);
    EXPECT_NE(PhysicsJoint_Get(static_cast<int32_t>(hinge3)), nullptr);
    Step(3);
}

// Value 18 is the frequency and 17 the damping ratio. The Box2D joint holds stiffness and damping
// instead, so the script's two numbers have to be kept beside it to read back exactly.
TEST_F(PhysicsJoints, DistanceJointsKeepTheScriptsFrequencyAndRatio) {
    double joint = Call("physics_joint_distance_create", {double(wheel->id), double(slider->id), 100, 100, 200, 100, 1});
    auto* library = static_cast<b2DistanceJoint*>(PhysicsJoint_Get(static_cast<int32_t>(joint))->joint);
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 15}), 10, 1e-5);  // metres
    EXPECT_EQ(Call("physics_joint_get_value", {joint, 18}), 0);
    EXPECT_EQ(library->GetMinLength(), library->GetMaxLength());  // rigid
    Call("physics_joint_set_value", {joint, 18, 4});
    Call("physics_joint_set_value", {joint, 17, 0.5});
    EXPECT_EQ(Call("physics_joint_get_value", {joint, 18}), 4);
    EXPECT_EQ(Call("physics_joint_get_value", {joint, 17}), 0.5);
    EXPECT_GT(library->GetStiffness(), 0);
    EXPECT_GT(library->GetDamping(), 0);
    EXPECT_LT(library->GetMinLength(), library->GetMaxLength());  // a spring
    Call("physics_joint_set_value", {joint, 15, 6});
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 15}), 6, 1e-5);
    // Frequency 0 makes the joint rigid again at its present length of 6 m, not at the 10 m it was
    // created with.
    Call("physics_joint_set_value", {joint, 18, 0});
    EXPECT_EQ(library->GetStiffness(), 0);
    EXPECT_NEAR(library->GetMinLength(), 6, 1e-5);
    EXPECT_NEAR(library->GetMaxLength(), 6, 1e-5);
}

// The two fixed anchors lie 50 pixels, or 5 m, above the boxes' centres. The maximum lengths
// passed are 1, less than that, and still the joint is made and reads 5.
TEST_F(PhysicsJoints, PulleyLengthsAreTheCurrentOnesAndItsMaximumsAreIgnored) {
    double joint = Call("physics_joint_pulley_create", {double(wheel->id), double(slider->id), 100, 50, 200, 50, 0, 0,
                                                        0, 0, 1, 1, 1, 0});
    ASSERT_GT(joint, 0);
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 15}), 5, 1e-5);
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 16}), 5, 1e-5);
    // Puts the wheel at y = 12 m with its anchor still at 5 m, so the first length becomes 12 - 5
    // = 7.
    Body(wheel)->body->SetTransform(b2Vec2(10, 12), 0);
    EXPECT_NEAR(Call("physics_joint_get_value", {joint, 15}), 7, 1e-5);
}

}  // namespace
