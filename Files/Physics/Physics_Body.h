// Fixture templates (addressed by fixture ids), the physics object through
// which an instance takes part in its room's world (one library body with
// its fixtures, addressed per body by fixture indexes), binding templates to
// instances, the body operations and the overlap test.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <map>

#include "Files/Physics/Physics_Object.h"
#include "Files/Physics/Physics_World.h"

class CObjectInstance;

enum class PhysicsShapeKind { None, Circle, Box, Polygon, Edge };

constexpr int32_t PHYSICS_MAX_POINTS = 8;

// A fixture template: a shape with material settings, bound to instances.
// The fixtures made from it keep their own copies.
struct CPhysicsFixture {
    float linearDamping = 0;
    float angularDamping = 0;
    bool awake = true;
    int32_t pointCount = 0;
    b2Vec2 points[PHYSICS_MAX_POINTS];  // polygon points or the two edge ends, metres
    bool kinematic = false;
    uint32_t id = 0;
    PhysicsShapeKind shape = PhysicsShapeKind::None;
    float radius = 0;                    // circle
    float halfWidth = 0, halfHeight = 0;  // box
    float friction = 0.2f;
    float restitution = 0;
    float density = 0;
    bool sensor = false;
    PhysicsFilterWords filter;
};

CPhysicsFixture* PhysicsFixture_Create();
CPhysicsFixture* PhysicsFixture_Get(int32_t id);
bool PhysicsFixture_Delete(int32_t id);
// Every template (the end of the program).
void PhysicsFixture_FreeAll();
// Shapes (metres). The setters answer false and change nothing for a size
// that is not a positive finite number or edge ends that are not finite and
// apart.
bool PhysicsFixture_SetCircle(CPhysicsFixture* fixture, float radius);
bool PhysicsFixture_SetBox(CPhysicsFixture* fixture, float half_width, float half_height);
void PhysicsFixture_SetPolygon(CPhysicsFixture* fixture);
bool PhysicsFixture_SetEdge(CPhysicsFixture* fixture, float x1, float y1, float x2, float y2);
// False without a polygon point list, with 8 points already or a point that
// is not finite; otherwise the point is kept and the answer is the
// convexity check's (which reports a failure).
bool PhysicsFixture_AddPoint(CPhysicsFixture* fixture, float x, float y);

class CPhysicsObject final : public IPhysicsObject {
public:
    CPhysicsObject(CPhysicsWorld* world, b2Body* body, int32_t category_slot, float offset_x, float offset_y);
    ~CPhysicsObject() override;
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    double Angle() const override { return body->GetAngle(); }
    void Position(double* x, double* y) const override;
    void PreviousPosition(double* x, double* y) const override {
        *x = previousX;
        *y = previousY;
    }
    double AngularVelocity() const override { return body->GetAngularVelocity(); }
    void LinearVelocity(double* vx, double* vy) const override;
    double AngularDamping() const override { return body->GetAngularDamping(); }
    double LinearDamping() const override { return body->GetLinearDamping(); }
    void SetAngularDamping(double damping) override;
    void SetLinearDamping(double damping) override;
    bool Bullet() const override { return body->IsBullet(); }
    void SetBullet(bool bullet) override { body->SetBullet(bullet); }
    bool FixedRotation() const override { return body->IsFixedRotation(); }
    void SetFixedRotation(bool fixed) override;
    bool Active() const override { return body->IsEnabled(); }
    void SetActive(bool active) override;
    double Mass() const override { return body->GetMass(); }
    double CentreInertia() const override;
    void LocalCentre(double* x, double* y) const override;
    void WorldCentre(double* x, double* y) const override;
    PhysicsBodyKind Kind() const override { return static_cast<PhysicsBodyKind>(body->GetType()); }
    bool Awake() const override { return body->IsAwake(); }
    void SetRotation(double degrees) override;
    void SetPosition(double x, double y) override;
    void SetAngularVelocity(double degrees_per_second) override;
    void SetLinearVelocity(double vx, double vy) override;

    CPhysicsWorld* world;
    b2Body* body;
    float offsetX, offsetY;      // pixels, in the body's frame
    float previousX, previousY;  // metres
    int32_t categorySlot;
    int32_t nextFixture = 0;
    std::map<int32_t, PhysicsFixtureEntry*> fixtures;  // owned entries
};

// Binds a template to an instance: the body on the first binding, a fixture
// from the template each time. The fixture's index on the body, or -1.
int32_t PhysicsWorld_BindFixture(CPhysicsWorld* world, CPhysicsFixture* fixture, CObjectInstance* instance,
                                 float offset_x, float offset_y);
// The fixture of a new instance of an object with physics, from the
// object's physics properties (nothing unless the room has a world and the
// instance a sprite).
void Physics_CreateInstanceBody(CObjectInstance* instance, CRoom* room);
// Destroys and frees an instance's physics object (its joints and body
// first); the instance's reference is cleared.
void Physics_DestroyInstanceBody(CObjectInstance* instance);

int32_t PhysicsObject_AddFixture(CPhysicsObject* object, PhysicsFixtureEntry* entry);
// Only dynamic bodies react; each checks that its numbers are finite.
void PhysicsObject_ApplyForce(CPhysicsObject* object, float x, float y, float fx, float fy);
void PhysicsObject_ApplyImpulse(CPhysicsObject* object, float x, float y, float ix, float iy);
void PhysicsObject_ApplyLocalForce(CPhysicsObject* object, float x, float y, float fx, float fy);
void PhysicsObject_ApplyLocalImpulse(CPhysicsObject* object, float x, float y, float ix, float iy);
void PhysicsObject_ApplyTorque(CPhysicsObject* object, float torque);
void PhysicsObject_SetMassData(CPhysicsObject* object, float mass, float centre_x, float centre_y, float inertia);
float PhysicsObject_GetFriction(const CPhysicsObject* object, int32_t index);
float PhysicsObject_GetDensity(const CPhysicsObject* object, int32_t index);
float PhysicsObject_GetRestitution(const CPhysicsObject* object, int32_t index);
void PhysicsObject_SetFriction(CPhysicsObject* object, int32_t index, float value);
void PhysicsObject_SetDensity(CPhysicsObject* object, int32_t index, float value);
void PhysicsObject_SetRestitution(CPhysicsObject* object, int32_t index, float value);
bool PhysicsObject_RemoveFixture(CPhysicsObject* object, int32_t index);
void PhysicsObject_DrawDebug(const CPhysicsObject* object, float factor);
// Destroys the body's joints (gear joints before the joints they link) and
// the body; the fixture entries are freed. The caller deletes the object.
void PhysicsObject_Destroy(CPhysicsObject* object);

// Every fixture of A's body placed at (x, y) metres with the angle (radians)
// against every fixture of B's body where it is.
bool PhysicsWorld_TestOverlap(CObjectInstance* a, CObjectInstance* b, float x, float y, float angle);
