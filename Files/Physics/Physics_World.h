// A room's physics world: the library world behind an adapter, its settings,
// its 32 collision categories, the step that replaces motion and collision
// handling in its room, the contact stack through which touching fixtures
// become collision events, and the debug drawing.
//
// Units: scripts use room pixels and degrees, the library metres and
// radians; the scale is metres per pixel. The packaged library aborts the
// program on a failed internal check, so everything here and in the body,
// fixture and joint operations checks its input before calling in.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Files/Physics/Physics_Object.h"

class CObjectInstance;
class CPhysicsObject;
class CRoom;

constexpr float PHYSICS_PI = 3.1415927f;
constexpr int32_t PHYSICS_MAX_MANIFOLDS = 8;
constexpr int32_t PHYSICS_CATEGORY_COUNT = 32;

// One touching fixture pair gathered during a step; the manifolds of every
// sub-step in which the pair touched.
struct PhysicsContactRecord {
    int32_t manifoldCount = 0;
    b2Fixture* fixtureA = nullptr;  // null once the fixture is removed
    b2Fixture* fixtureB = nullptr;
    b2Manifold manifolds[PHYSICS_MAX_MANIFOLDS];
    b2WorldManifold worldManifolds[PHYSICS_MAX_MANIFOLDS];
};

// Records keep their block between steps; only the count is reset.
struct PhysicsContactStack {
    PhysicsContactRecord* records = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};

struct PhysicsCategory {
    int32_t object = -1;  // the owner; -1 free
    uint32_t categoryBits = 0;
    uint32_t maskBits = 0;
};

// The library's filter holds 16-bit words; the world's contact filter
// decides with these 32-bit words kept beside every fixture.
struct PhysicsFilterWords {
    uint32_t category = 1;
    uint32_t mask = 0xFFFFFFFFu;
    int16_t group = 0;
};

// What a library fixture's user data points at: its collision words and the
// body's physics object that owns it.
struct PhysicsFixtureEntry {
    b2Fixture* fixture = nullptr;
    PhysicsFilterWords words;
};

class CPhysicsWorld;

class CRunnerContactListener final : public b2ContactListener {
public:
    explicit CRunnerContactListener(CPhysicsWorld* world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    CPhysicsWorld* world_;
};

class CRunnerContactFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

class CPhysicsDebugRender final : public b2Draw {
public:
    explicit CPhysicsDebugRender(CPhysicsWorld* world) : world_(world) {}
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& transform) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;

private:
    CPhysicsWorld* world_;
};

class CPhysicsWorld final : public IPhysicsWorld {
public:
    // A world with gravity (0, 10), sleeping allowed, 10 iterations.
    CPhysicsWorld(float scale, int32_t update_speed);
    // PhysicsWorld_ConstructCopy: the source's scale, update speed,
    // iterations and gravity; no bodies.
    explicit CPhysicsWorld(const CPhysicsWorld& source);
    // PhysicsWorld_Destroy: every instance whose body lives here loses its
    // physics object, the joints of this world leave the joint map, and the
    // library world goes.
    ~CPhysicsWorld() override;
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    double PixelsToMetres() const override { return scale; }
    int32_t ContactCount(const CObjectInstance* instance) const override;
    bool ContactPoint(const CObjectInstance* instance, int32_t index, double* x, double* y) const override;
    bool ContactNormal(const CObjectInstance* instance, int32_t index, double* x, double* y) const override;

    // Runs the change now, or after the library step when the world is
    // inside one (the library refuses changes then).
    void WhenUnlocked(std::function<void()> change);
    bool Locked() const { return world->IsLocked(); }
    b2Draw* DebugRender() { return debug_.get(); }

    PhysicsContactStack contacts;
    PhysicsContactRecord* current = nullptr;  // while one record's events run
    b2World* world = nullptr;
    int32_t updateSpeed = 30;
    int32_t iterations = 10;
    float scale = 0.1f;
    bool paused = false;
    PhysicsCategory categories[PHYSICS_CATEGORY_COUNT];

private:
    void Init();

    std::unique_ptr<CRunnerContactListener> listener_;
    std::unique_ptr<CRunnerContactFilter> filter_;
    std::unique_ptr<CPhysicsDebugRender> debug_;
    std::vector<std::function<void()>> deferred_;
    friend void PhysicsWorld_RunDeferred(CPhysicsWorld* world);
};

// The world of a room (null when it has none), and a room's world set or
// destroyed.
CPhysicsWorld* Physics_RoomWorld(const CRoom* room);
CPhysicsWorld* Physics_CurrentWorld();
void Physics_SetRoomWorld(CRoom* room, CPhysicsWorld* world);
void PhysicsWorld_Destroy(CRoom* room);
// A template room's world from its record's settings; a live room's copy of
// its template's world.
void Physics_MakeRoomWorld(CRoom* room, float scale, float gravity_x, float gravity_y);
void Physics_CopyRoomWorld(CRoom* destination, const CRoom* source);
// The physics object of an instance, or null.
CPhysicsObject* Physics_InstanceObject(const CObjectInstance* instance);
// The instance a library body belongs to, or null.
CObjectInstance* Physics_BodyInstance(const b2Body* body);
PhysicsFixtureEntry* Physics_FixtureEntry(const b2Fixture* fixture);

void PhysicsWorld_SetGravity(CPhysicsWorld* world, float x, float y);
// One game step of the world (in place of instance motion).
void PhysicsWorld_Step(CPhysicsWorld* world, int32_t room_speed, bool any_path);
void PhysicsWorld_DrawDebug(CPhysicsWorld* world, int32_t flags);
void PhysicsWorld_RunDeferred(CPhysicsWorld* world);

// Collision categories, from the object pairs between which a collision
// event exists.
int32_t PhysicsWorld_AssignCategory(CPhysicsWorld* world, int32_t object_index);
int32_t PhysicsWorld_CollisionCategory(CPhysicsWorld* world, int32_t owner);
void PhysicsWorld_ApplyCategories(CPhysicsWorld* world);

// The steps of the world step.
void PhysicsWorld_ApplyPaths(CPhysicsWorld* world);
void PhysicsWorld_StoreOldPositions(CPhysicsWorld* world);
void PhysicsWorld_UpdateInstances(CPhysicsWorld* world);
void PhysicsWorld_FireContactEvents(CPhysicsWorld* world);
void PhysicsWorld_RotateOffset(float x, float y, float angle, float* out_x, float* out_y);

// The contact stack.
void PhysicsWorld_PushContact(CPhysicsWorld* world, b2Contact* contact);
void PhysicsContactStack_Push(PhysicsContactStack* stack, b2Contact* contact);
void PhysicsContactStack_AddManifold(PhysicsContactRecord* record, const b2Manifold& manifold,
                                     const b2WorldManifold& world_manifold);
PhysicsContactRecord* PhysicsContactStack_Pop(PhysicsContactStack* stack);
// Every waiting record (and the one whose events run) that names the
// fixture forgets it and so fires nothing more.
void PhysicsContactStack_ForgetFixture(CPhysicsWorld* world, const b2Fixture* fixture);

// The library's checks abort the program in the packaged build and cannot
// be routed anywhere, so installing a hook does nothing; the adapter's own
// checks report what the library would have refused through the handler.
void Physics_InstallAssertHandler();
void Physics_AssertHandler(bool condition, const wchar_t* expression);
