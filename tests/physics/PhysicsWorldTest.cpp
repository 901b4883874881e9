// The world of a room: made from the room's record, stepped in sub-steps in
// place of motion, positions written back, collision categories from the
// collision pairs, contacts merged per fixture pair and fired as events.
#include <cmath>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Events.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "tests/physics/PhysicsSupport.h"

namespace {

using PhysicsWorld = PhysicsFixture;

// Must match the line Collided logs character for character, so a change to either format needs
// the same change in the other.
std::string Hit(const CObjectInstance* self, const CObjectInstance* other, int points) {
    return std::to_string(self->id) + ">" + std::to_string(other->id) + " points " + std::to_string(points);
}

TEST_F(PhysicsWorld, ARoomRecordWithPhysicsGivesTheTemplateAWorldAndTheLiveRoomACopy) {
    const CPhysicsWorld* made = Physics_RoomWorld(Room_Get(0));
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->scale, 0.1f);
    EXPECT_EQ(made->updateSpeed, 30);
    EXPECT_EQ(made->iterations, 10);
    EXPECT_EQ(made->world->GetGravity(), b2Vec2(0, 10));
    EXPECT_EQ(Physics_RoomWorld(Room_Get(1)), nullptr);

    EXPECT_NE(world, made);
    EXPECT_FLOAT_EQ(world->scale, 0.1f);
    EXPECT_EQ(world->world->GetGravity(), b2Vec2(0, 10));
    EXPECT_EQ(world->world->GetBodyCount(), 0);
}

// Under gravity g each sub-step of h adds g h to the speed and then the
// speed times h to the position, so the distance fallen tells the sizes.
TEST_F(PhysicsWorld, SubStepsAdvanceTheWorldByOneRoomStep) {
    struct Case {
        int32_t update, room;
        double fallen;  // metres
    };
    const double g = 10;
    // A room step of 1/45 s at 60 updates splits into 1/60 + 1/180, as 4/180 = 3/180 + 1/180. The
    // second sub-step moves at the speed gained in both, g/60 + g/180. When the room step is the
    // shorter one, as at 30 updates and room speed 60, it is the whole sub-step.
    const Case cases[] = {
        {60, 45, g / 3600 + (g / 60 + g / 180) / 180},  // 1/60 s, then 1/180 s
        {60, 30, g / 3600 + 2 * g / 3600},             // two of 1/60 s
        {30, 60, g / 3600},                             // one of 1/60 s
        {0, 30, 0},                                     // none
    };
    for (const Case& c : cases) {
        world->updateSpeed = c.update;
        Run_Room->speed = c.room;
        CObjectInstance* ball = BoxAt(OBJ_LONER, 100, 100, 5, 5, 1);
        float before = Body(ball)->body->GetPosition().y;
        Step();
        EXPECT_NEAR(Body(ball)->body->GetPosition().y - before, c.fallen, 1e-6) << c.update << " / " << c.room;
        // The previous position is the one before the whole game step, not before its last
        // sub-step: with two sub-steps it still equals the starting height.
        EXPECT_FLOAT_EQ(Body(ball)->previousY, before);
        // The next case drops a new ball at the same spot, so this body is taken out of the world
        // first.
        Physics_DestroyInstanceBody(ball);
    }
}

// A box lying on a floor, already in contact when the test body starts. The box spans y 95 to 105
// and the floor 105 to 115, with y growing downwards, so the two touch from the first step.
class Resting : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        world->updateSpeed = 90;  // three sub-steps per game step
        top = BoxAt(OBJ_A, 100, 100, 5, 5, 1);
        floor = BoxAt(OBJ_B, 100, 110, 50, 5, 0);
        // Three steps at room speed 30 are 0.1 s, well under the half second Box2D waits before it
        // lets a resting body sleep.
        Step(3);  // settled, still awake
        EventLog().clear();
    }
    CObjectInstance* top = nullptr;
    CObjectInstance* floor = nullptr;
};

TEST_F(Resting, ThreeSubStepsOfTouchingGiveOneEventEachWayFirstFixtureFirst) {
    std::vector<int> manifolds;
    // The record has to be read inside the event, because world->current is null again once the
    // events are over.
    OnCollision = [&](CObjectInstance*, CObjectInstance*) { manifolds.push_back(world->current->manifoldCount); };
    Step();
    // Two points a sub-step, merged into one record of three manifolds.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{Hit(top, floor, 6), Hit(floor, top, 6)}));
    EXPECT_EQ(manifolds, (std::vector<int>{3, 3}));
    EXPECT_EQ(world->contacts.count, 0);
    EXPECT_EQ(world->current, nullptr);
    // Outside the events there is no contact to read.
    EXPECT_EQ(world->ContactCount(top), 0);
}

// Point indices run on through the manifolds of the record. With two points in each of three
// manifolds, index 2 is the first point of manifold 1 and index 5 the second point of manifold 2;
// 6 and -1 are out of range.
TEST_F(Resting, ContactPointsCountOverTheManifoldsInOrder) {
    CObjectInstance* bystander = Instance_Create(OBJ_LONER, 0, 0);
    bool checked = false;
    OnCollision = [&](CObjectInstance* self, CObjectInstance*) {
        const PhysicsContactRecord* record = world->current;
        double x, y, nx, ny;
        ASSERT_TRUE(world->ContactPoint(self, 2, &x, &y));
        // Points are stored in metres and handed out in pixels: at scale 0.1, 10.5 m becomes 105.
        // Normals are directions and come back unscaled.
        EXPECT_FLOAT_EQ(x, record->worldManifolds[1].points[0].x / world->scale);
        EXPECT_FLOAT_EQ(y, record->worldManifolds[1].points[0].y / world->scale);
        ASSERT_TRUE(world->ContactNormal(self, 5, &nx, &ny));
        EXPECT_EQ(nx, record->worldManifolds[2].normal.x);
        EXPECT_EQ(ny, record->worldManifolds[2].normal.y);
        EXPECT_NEAR(y, 105, 0.5);  // on the floor's top
        EXPECT_FALSE(world->ContactPoint(self, 6, &x, &y));
        EXPECT_FALSE(world->ContactPoint(self, -1, &x, &y));
        // The bystander takes no part in the current contact, so even during an event it sees no
        // points.
        EXPECT_EQ(world->ContactCount(bystander), 0);
        EXPECT_FALSE(world->ContactPoint(bystander, 0, &x, &y));
        checked = true;
    };
    Step();
    // Without this the test would pass if no event fired, since the checks above sit inside the
    // hook.
    EXPECT_TRUE(checked);
}

TEST_F(Resting, APausedWorldMovesNoDynamicBodyAndFiresNoEvent) {
    Call("physics_pause_enable", {1});
    // At 5 m/s the three steps would carry the box about half a metre if the pause let it move.
    // The speed outlasts the pause and moves the box in the step after it.
    Body(top)->body->SetLinearVelocity(b2Vec2(5, 0));
    b2Vec2 before = Body(top)->body->GetPosition();
    Step(3);
    EXPECT_EQ(Body(top)->body->GetPosition(), before);
    EXPECT_TRUE(EventLog().empty());
    Call("physics_pause_enable", {0});
    Step();
    EXPECT_GT(Body(top)->body->GetPosition().x, before.x);
    EXPECT_EQ(EventLog().size(), 2u);
}

TEST_F(Resting, AFixtureRemovedInAnEventStopsEveryWaitingRecordThatNamesIt) {
    // The top box now rests across two floors: two records name its fixture.
    CObjectInstance* second = BoxAt(OBJ_B, 160, 110, 5, 5, 0);
    // Instance and body are put in the same place, in pixels for one and metres for the other: 155
    // * 0.1 = 15.5.
    Instance_SetPosition(top, 155, 100);
    Body(top)->body->SetTransform(b2Vec2(15.5f, 10), 0);
    Step(2);
    EventLog().clear();
    OnCollision = [&](CObjectInstance* self, CObjectInstance*) {
        // Only the event with the top box as self removes the fixture. That event comes first, so
        // its mirror and the other record are still waiting when the fixture goes, and neither may
        // fire.
        if (self == top) PhysicsObject_RemoveFixture(Body(top), 0);
    };
    Step();
    ASSERT_EQ(EventLog().size(), 1u);
    EXPECT_EQ(EventLog()[0].rfind(std::to_string(top->id) + ">", 0), 0u);
    (void)second;
    Step();  // the body without fixtures steps on
    EXPECT_EQ(EventLog().size(), 1u);
}

TEST_F(PhysicsWorld, ASensorReportsOnceWhenTheTouchingBegins) {
    CObjectInstance* sensor = Instance_Create(OBJ_B, 100, 120);
    double fixture = Call("physics_fixture_create", {});
    // Spans y 100 to 140. The ball's lower edge starts at 97, so the touching begins some steps
    // in, and after 20 steps the ball, near y 118, is still inside. A sensor that reported in each
    // touching step would therefore be counted many times.
    Call("physics_fixture_set_box_shape", {fixture, 50, 20});
    Call("physics_fixture_set_sensor", {fixture, 1});
    // An instance of -1 binds to the self passed to Call, here the sensor.
    Call("physics_fixture_bind", {fixture, -1}, sensor);
    CObjectInstance* ball = BoxAt(OBJ_A, 100, 95, 2, 2, 1);
    int steps_with_events = 0;
    size_t seen = 0;
    for (int i = 0; i < 20; i++) {
        Step();
        if (EventLog().size() > seen) steps_with_events++;
        seen = EventLog().size();
    }
    EXPECT_GT(ball->y, 101);  // fell into the sensor, not stopped by it
    EXPECT_EQ(steps_with_events, 1);
    // One event each way, both from the single step counted above.
    EXPECT_EQ(EventLog().size(), 2u);
}

// The library takes no changes inside its step; the adapter keeps them until
// the step ends.
TEST_F(PhysicsWorld, ChangesAskedForInsideALibraryStepWaitForItsEnd) {
    struct Mover : b2ContactListener {
        CPhysicsObject* object = nullptr;
        bool locked = false;
        void BeginContact(b2Contact* contact) override {
            // Records that the callback really ran while the world was locked; otherwise the
            // position check would prove nothing about waiting.
            locked = contact->GetFixtureA()->GetBody()->GetWorld()->IsLocked();
            // In metres, unlike the pixel arguments of BoxAt: the ball starts at x 10 and must end
            // at 50.
            object->SetPosition(50, 0);
            object->SetActive(true);
        }
    } mover;
    BoxAt(OBJ_B, 100, 110, 50, 5, 0);
    // The ball reaches down to y 106 and the floor starts at 105, so the contact begins in the
    // very first step.
    CObjectInstance* ball = BoxAt(OBJ_A, 100, 104, 2, 2, 1);
    mover.object = Body(ball);
    world->world->SetContactListener(&mover);
    Step();
    EXPECT_TRUE(mover.locked);
    EXPECT_NEAR(Body(ball)->body->GetPosition().x, 50, 1e-4);
    // The mover is a local, so the world must let go of it before it leaves scope; destroying
    // touching bodies later would call it.
    world->world->SetContactListener(nullptr);
}

TEST_F(PhysicsWorld, AnObjectInNoCollisionPairCollidesWithNothing) {
    BoxAt(OBJ_B, 100, 110, 50, 5, 0);
    CObjectInstance* loner = BoxAt(OBJ_LONER, 100, 90, 5, 5, 1);
    CObjectInstance* paired = BoxAt(OBJ_A, 120, 90, 5, 5, 1);
    // Slot -1 means no category, which leaves the body with nothing to collide with.
    EXPECT_EQ(Body(loner)->categorySlot, -1);
    // Forty steps are 1.33 s, a free fall of about 91 pixels. That takes the loner from 90 to
    // about 181, while the paired box stops with its centre near 100.
    Step(40);
    EXPECT_GT(loner->y, 130);  // fell through the floor
    EXPECT_LT(paired->y, 101);  // rests on it
    for (const std::string& line : EventLog()) EXPECT_EQ(line.find(std::to_string(loner->id)), std::string::npos);
}

// A slot's category is the bit of its index, and its mask holds the bits of its partners. Giving
// OBJ_B slot 1 also updates slot 0, so the masks become 2 and 1 whichever partner came first.
// Asking again for an owner returns its existing slot.
TEST_F(PhysicsWorld, CategoriesAreSharedByOwnerAndLinkedToPartners) {
    int32_t a = PhysicsWorld_AssignCategory(world, OBJ_A);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(world->categories[0].maskBits, 0u);  // its partner has no slot yet
    int32_t b = PhysicsWorld_AssignCategory(world, OBJ_B);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(world->categories[0].maskBits, 2u);
    EXPECT_EQ(world->categories[1].maskBits, 1u);
    EXPECT_EQ(PhysicsWorld_AssignCategory(world, OBJ_A), 0);
    EXPECT_EQ(PhysicsWorld_AssignCategory(world, OBJ_LONER), -1);
}

TEST_F(PhysicsWorld, WhenAll32CategoriesHaveOwnersTheNextOwnerIsReportedAndCollidesWithNothing) {
    // Thirty-three objects, each colliding with itself.
    std::vector<CollisionPair> pairs;
    for (int32_t i = 0; i < 33; i++) pairs.push_back(CollisionPair{1000 + i, 1000 + i});
    CollisionPair* saved = ObjectLists_CollisionPairs;
    int32_t saved_count = ObjectLists_CollisionPairCount;
    // The global list borrows the local vector's storage, so the saved pointer and count must be
    // put back before the vector dies. The checks in between are EXPECTs, which do not return
    // early and skip that.
    ObjectLists_CollisionPairs = pairs.data();
    ObjectLists_CollisionPairCount = 33;
    for (int32_t i = 0; i < 32; i++) EXPECT_EQ(PhysicsWorld_AssignCategory(world, 1000 + i), i);
    // Slot 31 holds the top bit of the 32-bit field, and because the object pairs with itself its
    // mask is that same bit.
    EXPECT_EQ(world->categories[31].categoryBits, 0x80000000u);
    EXPECT_EQ(world->categories[31].maskBits, 0x80000000u);
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(PhysicsWorld_AssignCategory(world, 1032), -1);
    EXPECT_TRUE(Reported("Unable to assign a collision category for object <undefined>.\nConsider using parenting "
                         "to reduce collision overheads where possible."));
    ObjectLists_CollisionPairs = saved;
    ObjectLists_CollisionPairCount = saved_count;
}

// The body sits at the instance's position less the offset, 100 - 10 = 90. After each step the
// instance is placed at the body plus the offset turned by the body's angle.
TEST_F(PhysicsWorld, ABodyBoundWithAnOffsetCarriesItsInstanceAtTheRotatedOffset) {
    CObjectInstance* instance = Instance_Create(OBJ_LONER, 100, 100);
    double fixture = Call("physics_fixture_create", {});
    Call("physics_fixture_set_box_shape", {fixture, 4, 4});
    Call("physics_fixture_set_density", {fixture, 1});
    EXPECT_EQ(Call("physics_fixture_bind_ext", {fixture, -1, 10, 0}, instance), 0);
    const b2Body* body = Body(instance)->body;
    EXPECT_NEAR(body->GetPosition().x / world->scale, 90, 1e-4);
    EXPECT_NEAR(body->GetPosition().y / world->scale, 100, 1e-4);

    Call("physics_world_gravity", {0, 0});
    // At 3 rad/s a step of 1/30 s turns the body by about 0.1 rad, enough to tell a rotated offset
    // from a plain one.
    Body(instance)->body->SetAngularVelocity(3);
    Step();
    float a = body->GetAngle();
    ASSERT_GT(a, 0.05f);
    EXPECT_NEAR(instance->x, body->GetPosition().x / world->scale + 10 * std::cos(a), 1e-3);
    EXPECT_NEAR(instance->y, body->GetPosition().y / world->scale + 10 * std::sin(a), 1e-3);
    // Image angles are in degrees and turn the other way from body angles: 0.1 rad gives about
    // -5.7.
    EXPECT_NEAR(instance->imageAngle, -a * 180 / PHYSICS_PI, 1e-3);
}

TEST_F(PhysicsWorld, PathsMoveBodiesThatAreNotDynamicEvenInAPausedWorld) {
    Path_Init();
    int32_t path = Path_Add();
    Path_Get(path)->AddPoint(0, 0, 100);
    Path_Get(path)->AddPoint(400, 0, 100);
    CObjectInstance* lift = BoxAt(OBJ_LONER, 0, 0, 5, 5, 0);
    CObjectInstance* ball = BoxAt(OBJ_LONER, 0, 50, 5, 5, 1);
    for (CObjectInstance* instance : {lift, ball}) Instance_PathStart(instance, path, 4, 1, 0, true, 0);
    Call("physics_pause_enable", {1});
    float ball_before = Body(ball)->body->GetPosition().x;
    // Called directly with true, as Step passes false. Three steps at path speed 4 make 12 pixels,
    // which is 1.2 m for the body.
    for (int i = 0; i < 3; i++) Run_Motion(true);
    EXPECT_NEAR(lift->x, 12, 1e-4);
    EXPECT_NEAR(Body(lift)->body->GetPosition().x, 1.2, 1e-5);
    EXPECT_EQ(Body(ball)->body->GetPosition().x, ball_before);  // dynamic bodies do not follow
    Path_FreeAll();
}

TEST_F(PhysicsWorld, ForcesAreClearedOnceAfterAllSubSteps) {
    world->updateSpeed = 60;  // two sub-steps
    Call("physics_world_gravity", {0, 0});
    CObjectInstance* ball = BoxAt(OBJ_LONER, 100, 100, 5, 5, 1);
    float mass = Body(ball)->body->GetMass();
    // Applied at the ball's centre, so it causes no spin. Scaling by the mass makes the
    // acceleration 6 whatever the box weighs.
    Call("physics_apply_force", {100, 100, mass * 6.0, 0}, ball);
    Step();
    // Both sub-steps felt an acceleration of 6.
    EXPECT_NEAR(Body(ball)->body->GetLinearVelocity().x, 6.0 * 2 / 60, 1e-5);
    Step();
    // The speed after the first step is 0.2 m/s; clearing after one sub-step would have given 0.1.
    // It stays at 0.2 here because the force is gone, where a force that was kept would have made
    // it 0.4.
    EXPECT_NEAR(Body(ball)->body->GetLinearVelocity().x, 6.0 * 2 / 60, 1e-5);
}

}  // namespace
