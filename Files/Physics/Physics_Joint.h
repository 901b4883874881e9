// Joints between two instances' bodies, addressed by joint ids (from 1,
// never reused), and their values by kind.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;
class CPhysicsObject;

struct CPhysicsJoint {
    b2Joint* joint = nullptr;
    uint32_t id = 0;
    CPhysicsWorld* world = nullptr;
    // A distance joint's spring as the script gave it; the library takes
    // stiffness and damping computed from them.
    float frequency = 0;
    float dampingRatio = 0;
};

CPhysicsJoint* PhysicsJoint_Create(CPhysicsWorld* world, const b2JointDef& definition);
CPhysicsJoint* PhysicsJoint_Get(int32_t id);
CPhysicsJoint* PhysicsJoint_Find(const b2Joint* joint);
// Gear joints that link the joint go first. False when no joint has the id.
bool PhysicsJoint_Destroy(CPhysicsWorld* world, int32_t id);
inline bool PhysicsWorld_DestroyJoint(CPhysicsWorld* world, int32_t id) { return PhysicsJoint_Destroy(world, id); }
// Every joint of the world, gear joints first (the world's end).
void PhysicsWorld_DestroyAllJoints(CPhysicsWorld* world);
// The records of a world whose library world is going: they leave the map.
void PhysicsJoint_ForgetWorld(CPhysicsWorld* world);
// Every joint on the body, gear joints that link them first.
void PhysicsJoint_DestroyOnBody(CPhysicsWorld* world, b2Body* body);
// The end of the program.
void PhysicsJoint_FreeAll();

// Positions in metres, angles in radians; each answers the joint id or -1
// (with a report for input the library would refuse).
int32_t PhysicsWorld_CreateDistanceJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor_a,
                                         b2Vec2 anchor_b, bool collide);
int32_t PhysicsWorld_CreateRevoluteJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor,
                                         float lower, float upper, bool limit, float max_torque, float speed,
                                         bool motor, bool collide);
int32_t PhysicsWorld_CreatePrismaticJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor,
                                          b2Vec2 axis, float lower, float upper, bool limit, float max_force,
                                          float speed, bool motor, bool collide);
// The maximum lengths are accepted and ignored: the library has none.
int32_t PhysicsWorld_CreatePulleyJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b, b2Vec2 ground_a,
                                       b2Vec2 ground_b, b2Vec2 local_a, b2Vec2 local_b, float ratio,
                                       float max_length_a, float max_length_b, bool collide);
int32_t PhysicsWorld_CreateGearJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b,
                                     CPhysicsJoint* joint_1, CPhysicsJoint* joint_2, float ratio);

void PhysicsJoint_EnableMotor(CPhysicsJoint* joint, bool enable);
double PhysicsJoint_GetValue(const CPhysicsJoint* joint, int32_t kind);
void PhysicsJoint_SetValue(CPhysicsJoint* joint, int32_t kind, double value);
