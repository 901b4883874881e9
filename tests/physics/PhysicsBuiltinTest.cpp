// The physics built-ins: their registration, their reports for script
// mistakes, and the input the library would refuse, which never reaches it.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"
#include "tests/physics/PhysicsSupport.h"

namespace {

using PhysicsBuiltins = PhysicsFixture;

// NaN compares false with every number, so a check such as value < 0 lets it through. That is why
// the table of refusals tries NaN as well as negative numbers.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The offsets count from wherever the first one landed, so built-ins registered earlier do not
// matter. With 48 in a row the last lies at first + 47; adding or moving one shifts those behind
// it.
TEST_F(PhysicsBuiltins, The48BuiltinsStandInTheirOrder) {
    int32_t first = BuiltinFunction_Find("physics_world_create");
    ASSERT_GE(first, 0);
    EXPECT_EQ(BuiltinFunction_Find("physics_fixture_create"), first + 6);
    EXPECT_EQ(BuiltinFunction_Find("physics_apply_force"), first + 24);
    EXPECT_EQ(BuiltinFunction_Find("physics_joint_distance_create"), first + 39);
    EXPECT_EQ(BuiltinFunction_Find("physics_joint_delete"), first + 47);
}

TEST_F(PhysicsBuiltins, WorldCreateGivesTheRoomAWorldOrRescalesItsOwn) {
    CRoom* room = Run_Room;
    // The world the fixture set up goes first, so that the next create has to make a new one
    // instead of rescaling.
    PhysicsWorld_Destroy(room);
    room->speed = 45;
    Call("physics_world_create", {0.05});
    CPhysicsWorld* made = Physics_CurrentWorld();
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->scale, 0.05f);
    EXPECT_EQ(made->updateSpeed, 45);
    EXPECT_EQ(made->iterations, 10);
    EXPECT_EQ(made->world->GetGravity(), b2Vec2(0, 10));
    // 90 is set only to show the second create putting back the room's 45. The world object itself
    // stays the same one.
    Call("physics_world_update_speed", {90});
    Call("physics_world_create", {0.2});
    EXPECT_EQ(Physics_CurrentWorld(), made);
    EXPECT_FLOAT_EQ(made->scale, 0.2f);
    EXPECT_EQ(made->updateSpeed, 45);
}

// A row gives a call, the report it must cause and what the result holds afterwards: a built-in
// that fails either writes an answer of its own, such as -1 or 0, or leaves the result alone.
struct Mistake {
    const char* builtin;
    std::vector<double> args;
    const char* report;
    double result;  // -12345: left as the caller made it
};

TEST_F(PhysicsBuiltins, ScriptMistakesGetTheirReports) {
    // Passed as self to every call in the table, so those that work on the caller's body find
    // none.
    CObjectInstance* bodiless = Instance_Create(OBJ_A, 10, 10);
    CObjectInstance* owner = BoxAt(OBJ_A, 50, 50, 5, 5, 1);
    // Exists but is no polygon, so adding a point to it is reported for its shape and not as a
    // missing fixture.
    double circle = Call("physics_fixture_create", {});
    Call("physics_fixture_set_circle_shape", {circle, 4});
    // a belongs to an instance with a body and none is an id no instance has; putting none first
    // in one row and second in another shows that both ends of a joint are looked up.
    const double a = owner->id, none = 199999;
    const Mistake cases[] = {
        {"physics_fixture_set_density", {99, 1}, "The physics fixture does not exist", -12345},
        {"physics_fixture_add_point", {circle, 1, 1},
         "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points", -12345},
        {"physics_fixture_bind", {77, -1}, "The physics fixture does not exist", -1},
        {"physics_fixture_bind", {circle, none}, "  is not valid.", -1},
        {"physics_apply_force", {0, 0, 1, 1}, "The instance does not have an associated physics representation",
         -12345},
        {"physics_get_density", {0}, "The instance does not have an associated physics representation", -1},
        {"physics_test_overlap", {0, 0, 0, -1}, "The instance does not have an associated physics representation", 0},
        {"physics_remove_fixture", {none, 0}, "  is not valid.", -1},
        {"physics_joint_distance_create", {none, a, 0, 0, 0, 0, 0}, "Unable to find instance: 199999", -1},
        {"physics_joint_revolute_create", {a, none, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Unable to find instance: 199999", -1},
        {"physics_joint_distance_create", {a, double(bodiless->id), 0, 0, 0, 0, 0},
         "physics_joint_distance_create: An instance does not have an associated physics representation", -1},
        {"physics_joint_pulley_create", {a, double(bodiless->id), 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         "physics_joint_pulley_create: An instance does not have an associated physics representation", -1},
        {"physics_joint_enable_motor", {5, 1}, "A joint does not exist", -12345},
        {"physics_joint_get_value", {5, 0}, "A joint does not exist", -12345},
    };
    for (const Mistake& c : cases) {
        // Cleared for each row, or a report left from the row before could satisfy this one.
        Error_Reset();
        double result = Call(c.builtin, c.args, bodiless);
        EXPECT_TRUE(Reported(c.report)) << c.builtin << ": " << LastError();
        EXPECT_EQ(result, c.result) << c.builtin;
    }
}

TEST_F(PhysicsBuiltins, WithoutARoomOrAWorldTheWorldBuiltinsReport) {
    PhysicsWorld_Destroy(Run_Room);
    Call("physics_world_gravity", {0, 5});
    EXPECT_TRUE(Reported("The current room does not have a physics world representation"));
    Call("physics_pause_enable", {1});
    EXPECT_TRUE(Reported("physics_pause_enable() The current room does not have a physics world representation"));
    double fixture = Call("physics_fixture_create", {});
    Call("physics_fixture_set_box_shape", {fixture, 2, 2});
    EXPECT_TRUE(Reported("The current room does not have a physics world representation"));
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, -3}), -1);
    EXPECT_TRUE(Reported("Cannot bind a fixture if no physics world exists for the current room"));
    EXPECT_EQ(Call("physics_remove_fixture", {-3, 0}), -1);
    CRoom* room = Run_Room;
    // Run_Room is global, so it is kept aside and put back before the teardown.
    Run_Room = nullptr;
    Call("physics_world_create", {0.1});
    EXPECT_TRUE(Reported("No room is available to create a physics world for"));
    Run_Room = room;
}

// Input the packaged library would stop the program on: each is refused with
// a report and the library is never called with it.
TEST_F(PhysicsBuiltins, InputTheLibraryWouldRefuseNeverReachesIt) {
    CObjectInstance* self = BoxAt(OBJ_A, 50, 50, 5, 5, 1);
    double fixture = Call("physics_fixture_create", {});
    struct Refusal {
        const char* builtin;
        std::vector<double> args;
        const char* report;
    };
    // For the mass properties, mass 5 with its centre 100 pixels, or 10 m, off needs an inertia
    // above 5 * 10 * 10 = 500, and 1 is given. The joint rows name the same body at both ends,
    // since -1 is the caller; the rows after the first of them still expect a report about their
    // numbers.
    const Refusal cases[] = {
        {"physics_fixture_set_density", {fixture, -1}, "density and damping must be numbers of 0 or more"},
        {"physics_fixture_set_density", {fixture, NaN}, "density and damping must be numbers of 0 or more"},
        {"physics_fixture_set_linear_damping", {fixture, -2}, "density and damping must be numbers of 0 or more"},
        {"physics_fixture_set_friction", {fixture, Inf}, "friction and restitution must be finite numbers"},
        {"physics_fixture_set_circle_shape", {fixture, 0}, "The radius of a circle fixture must be a positive number"},
        {"physics_fixture_set_circle_shape", {fixture, NaN}, "The radius of a circle fixture must be a positive number"},
        {"physics_fixture_set_box_shape", {fixture, 5, -1}, "must be positive numbers"},
        {"physics_fixture_set_edge_shape", {fixture, 1, 1, 1, 1}, "must be finite numbers and lie apart"},
        {"physics_world_gravity", {NaN, 0}, "The gravity of a physics world must be finite numbers"},
        {"physics_world_create", {-1}, "The scale of a physics world must be a positive number"},
        {"physics_apply_force", {0, 0, Inf, 0}, "A physics value must be a finite number"},
        {"physics_apply_impulse", {NaN, 0, 1, 0}, "A physics value must be a finite number"},
        {"physics_apply_torque", {NaN}, "A physics value must be a finite number"},
        {"physics_set_density", {0, -3}, "b2IsValid(density) && density >= 0.0f "},
        {"physics_set_friction", {0, NaN}, "A physics value must be a finite number"},
        {"physics_mass_properties", {5, 100, 0, 1}, "The inertia of a physics body must exceed"},
        {"physics_mass_properties", {NaN, 0, 0, 1}, "A physics value must be a finite number"},
        {"physics_joint_revolute_create", {-1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "A joint cannot join a physics body to itself"},
        {"physics_joint_revolute_create", {-1, -1, 0, 0, 10, -10, 1, 0, 0, 0, 0}, "lower angle limit lies above"},
        {"physics_joint_prismatic_create", {-1, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, "axis must not be (0, 0)"},
        {"physics_joint_pulley_create", {-1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "ratio must be above 0"},
        {"physics_joint_distance_create", {-1, -1, NaN, 0, 0, 0, 0}, "anchors must be finite numbers"},
    };
    for (const Refusal& c : cases) {
        Error_Reset();
        Call(c.builtin, c.args, self, self);
        EXPECT_TRUE(Reported(c.report)) << c.builtin << ": " << LastError();
    }
    // The template and the body are as they were, and the world steps on.
    EXPECT_EQ(PhysicsFixture_Get(static_cast<int32_t>(fixture))->density, 0);
    // Each shape call was refused before it changed the template, so it still has no shape.
    EXPECT_EQ(PhysicsFixture_Get(static_cast<int32_t>(fixture))->shape, PhysicsShapeKind::None);
    EXPECT_FLOAT_EQ(Call("physics_get_density", {0}, self), 1);
    EXPECT_EQ(world->world->GetGravity(), b2Vec2(0, 10));
    Step(2);
    EXPECT_TRUE(Body(self)->body->GetPosition().IsValid());
}

// Shapes and numbers that are finite each but give the library an infinite
// area, mass or inertia (which it would stop the program on) are refused
// before it sees them.
TEST_F(PhysicsBuiltins, SizesWhoseMassIsNotFiniteAreRefused) {
    // make gives the template its shape and the density is set after it, so a row can fail through
    // its size alone or only through size times density.
    struct Shape {
        const char* what;
        std::function<void(double fixture)> make;
        double density;
        const char* report;
    };
    // A float ends near 3.4e38. At 0.1 m a pixel the 1e30 circle has a radius of 1e29 m and an
    // area near 3e58, too large even without a density. The 1e10 circle has an area near 3e18, and
    // its inertia before density is near 1.6e36, both finite, but 3e18 * 1e30 is not. The box has
    // sides of 2e19 m and so an area of 4e38.
    const Shape shapes[] = {
        {"a circle of 1e30 px",
         [this](double f) { Call("physics_fixture_set_circle_shape", {f, 1e30}); }, 1,
         "is too large: its area or inertia is not a finite number"},
        {"the same circle without a density",
         [this](double f) { Call("physics_fixture_set_circle_shape", {f, 1e30}); }, 0,
         "is too large"},
        {"a circle of 1e10 px at density 1e30",
         [this](double f) { Call("physics_fixture_set_circle_shape", {f, 1e10}); }, 1e30,
         "a mass or inertia that is not a finite number"},
        {"a box of 1e20 px",
         [this](double f) { Call("physics_fixture_set_box_shape", {f, 1e20, 1e20}); }, 1,
         "is too large"},
        {"a triangle of 1e20 px",
         [this](double f) {
             Call("physics_fixture_set_polygon_shape", {f});
             // The corners run clockwise, so size is the only objection. With legs of 1e19 m the
             // area of 5e37 still fits a float, but the inertia grows with the fourth power of the
             // length and does not.
             for (auto [x, y] : {std::pair{0.0, 0.0}, {1e20, 0.0}, {1e20, 1e20}})
                 Call("physics_fixture_add_point", {f, x, y});
         },
         1, "is too large"},
    };
    for (const Shape& c : shapes) {
        Error_Reset();
        CObjectInstance* self = Instance_Create(OBJ_A, 50, 50);
        double fixture = Call("physics_fixture_create", {});
        c.make(fixture);
        Call("physics_fixture_set_density", {fixture, c.density});
        EXPECT_EQ(Call("physics_fixture_bind", {fixture, -1}, self), -1) << c.what;
        EXPECT_TRUE(Reported(c.report)) << c.what << ": " << LastError();
        EXPECT_EQ(Body(self), nullptr) << c.what;
        Call("physics_fixture_delete", {fixture});
    }

    // On a body that has one: a density that makes its mass infinite, and
    // a mass too small to divide by.
    CObjectInstance* self = BoxAt(OBJ_A, 50, 50, 1e6, 1e6, 1);
    Error_Reset();
    // The box is 2e5 m wide, so its area is 4e10. Density 1 gives a mass of 4e10, and 1e30 would
    // give 4e40, beyond a float. The old density must survive the refusal.
    Call("physics_set_density", {0, 1e30}, self, self);
    EXPECT_TRUE(Reported("a mass or inertia that is not a finite number")) << LastError();
    EXPECT_FLOAT_EQ(Call("physics_get_density", {0}, self), 1);
    Error_Reset();
    // 1e-45 is above zero but so small that 1 / mass overflows a float, and Box2D works with that
    // inverse mass.
    Call("physics_mass_properties", {1e-45, 0, 0, 0}, self, self);
    EXPECT_TRUE(Reported("too small to be divided by")) << LastError();
    Step(2);
    EXPECT_TRUE(Body(self)->body->GetPosition().IsValid());
    EXPECT_TRUE(std::isfinite(Body(self)->body->GetMass()));
}

// A failed bind must leave the instance without a body, whether the template lacks a shape, has
// too few corners or collapses. The same instance is used for each attempt, so a leftover from one
// of them would show in the checks at the end.
TEST_F(PhysicsBuiltins, TemplatesWithoutAUsableShapeAreNotBound) {
    CObjectInstance* self = Instance_Create(OBJ_A, 50, 50);
    double empty = Call("physics_fixture_create", {});
    EXPECT_EQ(Call("physics_fixture_bind", {empty, -1}, self), -1);
    EXPECT_TRUE(Reported("No fixture shape data present for obj_a"));
    Error_Reset();  // a fatal report ends the game; this one goes on
    double two = Call("physics_fixture_create", {});
    Call("physics_fixture_set_polygon_shape", {two});
    Call("physics_fixture_add_point", {two, 0, 0});
    Call("physics_fixture_add_point", {two, 10, 0});
    EXPECT_EQ(Call("physics_fixture_bind", {two, -1}, self), -1);
    EXPECT_TRUE(Reported("Too few vertices in polygon shape fixture for obj_a"));
    Error_Reset();
    double tiny = Call("physics_fixture_create", {});
    Call("physics_fixture_set_polygon_shape", {tiny});
    // The legs measure 0.01 pixels, or 0.001 m. Box2D merges corners nearer than half its linear
    // slop, 0.0025 m, which would leave no triangle.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.01, 0.0}, {0.01, 0.01}}) Call("physics_fixture_add_point", {tiny, x, y});
    EXPECT_EQ(Call("physics_fixture_bind", {tiny, -1}, self), -1);
    EXPECT_TRUE(Reported("is degenerate"));
    EXPECT_EQ(Body(self), nullptr);
    // The body is placed where the instance stands, so the position is checked as well as the
    // shape.
    self->x = std::numeric_limits<float>::infinity();
    double box = Call("physics_fixture_create", {});
    Call("physics_fixture_set_box_shape", {box, 5, 5});
    EXPECT_EQ(Call("physics_fixture_bind", {box, -1}, self), -1);
    EXPECT_TRUE(Reported("is not a finite number"));
    self->x = 50;
    EXPECT_EQ(Call("physics_fixture_bind", {box, -1}, self), 0);
}

// The position and angle passed in decide, not where the caller stands. The answer is 0 or 1, and
// the target may be an id, an object index, -3 for all or -1 for the caller.
TEST_F(PhysicsBuiltins, OverlapTestsPlaceTheCallersFixtures) {
    CObjectInstance* self = BoxAt(OBJ_A, 50, 50, 5, 5, 1);
    CObjectInstance* other = BoxAt(OBJ_B, 100, 50, 5, 5, 0);
    EXPECT_EQ(Call("physics_test_overlap", {50, 50, 0, double(other->id)}, self), 0);
    // Half sizes of 5 put the caller at 91 to 101 and the other box at 95 to 105, so they overlap;
    // at 50 the caller reaches only to 55.
    EXPECT_EQ(Call("physics_test_overlap", {96, 50, 0, double(other->id)}, self), 1);
    EXPECT_EQ(Call("physics_test_overlap", {96, 50, 0, OBJ_B}, self), 1);
    EXPECT_EQ(Call("physics_test_overlap", {200, 200, 0, -3}, self), 0);
    EXPECT_EQ(Call("physics_test_overlap", {50, 50, 45, -1}, self), 1);  // itself where it is
    EXPECT_EQ(Call("physics_test_overlap", {50, 50, 0, 199999}, self), 0);
    EXPECT_TRUE(Reported("physics_test_overlap:   is not valid."));
}

TEST_F(PhysicsBuiltins, RemovingFixturesAnswersWhetherOneWentAway) {
    CObjectInstance* self = BoxAt(OBJ_A, 50, 50, 5, 5, 1);
    // Index 3 is not on the body: nothing goes, and the answer is 0 and not -1.
    EXPECT_EQ(Call("physics_remove_fixture", {-1, 3}, self), 0);
    EXPECT_EQ(Call("physics_remove_fixture", {-1, 0}, self), 1);
    EXPECT_EQ(Call("physics_remove_fixture", {-1, 0}, self), 0);
    EXPECT_EQ(Call("physics_get_friction", {0}, self), 0);
    // This instance is given no fixture and so has no body; the -1 below sets that apart from the
    // 0 for a missing index.
    Instance_Create(OBJ_B, 0, 0);
    EXPECT_EQ(Call("physics_remove_fixture", {OBJ_B, 0}), -1);  // no instance with a body
}

}  // namespace
