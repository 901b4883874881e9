// What the runner's variables see of the physics of a room and its
// instances: an instance's physics object (its body and the previous
// position it keeps, in metres) and the room's physics world (its scale and
// the contacts of the collision being reported).
//
// An instance's `physicsBody`, when not null, points to its IPhysicsObject;
// a room's `physics`, when not null, points to its IPhysicsWorld. The
// physics module (Physics_World, Physics_Body) implements both.
#pragma once

#include <cstdint>

class CObjectInstance;
class CRoom;

enum class PhysicsBodyKind : int32_t { Static = 0, Kinematic = 1, Dynamic = 2 };

class IPhysicsObject {
public:
    virtual ~IPhysicsObject() = default;

    // Angles in radians, positions in metres, velocities in metres per second.
    virtual double Angle() const = 0;
    virtual void Position(double* x, double* y) const = 0;
    virtual void PreviousPosition(double* x, double* y) const = 0;
    virtual double AngularVelocity() const = 0;
    virtual void LinearVelocity(double* vx, double* vy) const = 0;
    virtual double AngularDamping() const = 0;
    virtual double LinearDamping() const = 0;
    virtual void SetAngularDamping(double damping) = 0;
    virtual void SetLinearDamping(double damping) = 0;
    virtual bool Bullet() const = 0;
    virtual void SetBullet(bool bullet) = 0;
    virtual bool FixedRotation() const = 0;
    // The body's mass data is recomputed afterwards.
    virtual void SetFixedRotation(bool fixed) = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual double Mass() const = 0;
    // Rotational inertia about the centre of mass.
    virtual double CentreInertia() const = 0;
    virtual void LocalCentre(double* x, double* y) const = 0;
    virtual void WorldCentre(double* x, double* y) const = 0;
    virtual PhysicsBodyKind Kind() const = 0;
    virtual bool Awake() const = 0;

    // Each of these wakes the body.
    virtual void SetRotation(double degrees) = 0;
    virtual void SetPosition(double x, double y) = 0;
    // Unless the body is static.
    virtual void SetAngularVelocity(double degrees_per_second) = 0;
    // A static body given a non-zero velocity becomes kinematic.
    virtual void SetLinearVelocity(double vx, double vy) = 0;
};

class IPhysicsWorld {
public:
    virtual ~IPhysicsWorld() = default;

    // Metres per room pixel.
    virtual double PixelsToMetres() const = 0;
    // The contact points of the collision being reported that the instance
    // takes part in; points in room pixels.
    virtual int32_t ContactCount(const CObjectInstance* instance) const = 0;
    virtual bool ContactPoint(const CObjectInstance* instance, int32_t index, double* x, double* y) const = 0;
    virtual bool ContactNormal(const CObjectInstance* instance, int32_t index, double* x, double* y) const = 0;
};

inline void PhysicsObject_SetRotation(IPhysicsObject* object, double degrees) { object->SetRotation(degrees); }
inline void PhysicsObject_SetPosition(IPhysicsObject* object, double x, double y) { object->SetPosition(x, y); }
inline void PhysicsObject_SetAngularVelocity(IPhysicsObject* object, double degrees) {
    object->SetAngularVelocity(degrees);
}
inline void PhysicsObject_SetLinearVelocity(IPhysicsObject* object, double vx, double vy) {
    object->SetLinearVelocity(vx, vy);
}
inline int32_t PhysicsWorld_GetContactCount(const IPhysicsWorld* world, const CObjectInstance* instance) {
    return world->ContactCount(instance);
}
inline bool PhysicsWorld_GetContactPoint(const IPhysicsWorld* world, const CObjectInstance* instance, int32_t index,
                                         double* x, double* y) {
    return world->ContactPoint(instance, index, x, y);
}
inline bool PhysicsWorld_GetContactNormal(const IPhysicsWorld* world, const CObjectInstance* instance, int32_t index,
                                          double* x, double* y) {
    return world->ContactNormal(instance, index, x, y);
}
