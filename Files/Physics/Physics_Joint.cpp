/*
 * Keeps a registry that gives each Box2D joint a number scripts can hold, and creates, reads,
 * changes and destroys joints through it. The creation functions check their input, wake both
 * bodies, fill in a Box2D definition and register the new joint; a refusal returns -1. Destroying
 * a joint first removes the gear joints that link it, then its record, and hands the Box2D joint
 * to its world for destruction once unlocked. The registry and the id counter are shared by all
 * worlds, so each record remembers its own.
 */
#include "Files/Physics/Physics_Joint.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"

namespace {

// The map is built on first use, so it does not depend on the start-up order of other globals. It
// owns its records, and since ids count upwards, a walk meets them in order of creation.
std::map<uint32_t, CPhysicsJoint*>& Joints() {
    static std::map<uint32_t, CPhysicsJoint*> joints;
    return joints;
}
// Starts at 1 so that 0 is not a joint, and goes back to 1 only in PhysicsJoint_FreeAll. Ids are
// not reused on deletion, so a script's old id does not reach a newer joint.
uint32_t NextJointId = 1;

constexpr float DEGREES = PHYSICS_PI / 180.0f;

bool Finite(float a) { return std::isfinite(a); }
// True if both components are finite, so one call checks a whole point.
bool Finite(b2Vec2 v) { return v.IsValid(); }

void Refuse(const char* message) { Error_ShowReport(message, false); }

// The two bodies of a new joint: distinct, in this world, outside a step.
bool JointBodies(CPhysicsWorld* world, const CPhysicsObject* a, const CPhysicsObject* b) {
    // The null tests come first because the later ones read through these pointers. A body from
    // another world is refused, as Box2D joins bodies of a single world.
    if (!a || !b || !a->body || !b->body || a->world != world || b->world != world) {
        Refuse("A joint needs two physics bodies of the current room's world");
        return false;
    }
    if (a->body == b->body) {
        Refuse("A joint cannot join a physics body to itself");
        return false;
    }
    // Box2D does not create joints during a step, so the request is refused instead of being put
    // off; destruction, by contrast, goes through WhenUnlocked.
    if (world->Locked()) {
        Refuse("A joint cannot be made while the physics world is stepping");
        return false;
    }
    return true;
}

// Box2D does not wake bodies when a joint is created, so two sleeping bodies would ignore the new
// joint until something else woke them.
void Wake(const CPhysicsObject* a, const CPhysicsObject* b) {
    a->body->SetAwake(true);
    b->body->SetAwake(true);
}

// Turns the new record into the number scripts keep, with -1 as the failure value shared by the
// creation functions.
int32_t Made(CPhysicsWorld* world, const b2JointDef& definition) {
    CPhysicsJoint* joint = PhysicsJoint_Create(world, definition);
    return joint ? static_cast<int32_t>(joint->id) : -1;
}

// A distance joint's spring from the script's frequency (hertz) and damping
// ratio; frequency 0 holds the length rigidly.
void ApplySpring(CPhysicsJoint* record) {
    auto* joint = static_cast<b2DistanceJoint*>(record->joint);
    float stiffness = 0, damping = 0;
    if (record->frequency > 0) {
        // Converts hertz and damping ratio into the stiffness and damping Box2D works with. The
        // masses of both bodies enter the result, so the same frequency gives a stiffer spring on
        // heavier bodies.
        b2LinearStiffness(stiffness, damping, record->frequency, record->dampingRatio, joint->GetBodyA(),
                          joint->GetBodyB());
        // A spring needs room to move, so the length range is opened wide; with equal limits the
        // joint would stay rigid.
        joint->SetMaxLength(FLT_MAX);
        joint->SetMinLength(0);
    } else {
        float length = joint->GetLength();
        // Box2D clamps a new minimum to the current maximum. Going from length 2 to 5, the minimum
        // would stick at 2 if the maximum were not raised first. Equal limits then hold the length
        // rigidly.
        joint->SetMaxLength(FLT_MAX);
        joint->SetMinLength(length);
        joint->SetMaxLength(length);
    }
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

// The gear joints that link the joint.
std::vector<uint32_t> GearsOn(const b2Joint* joint) {
    // Returns ids instead of destroying the gears here, because erasing from the map would break
    // this walk.
    std::vector<uint32_t> gears;
    for (auto& [id, record] : Joints()) {
        // The kind must be known before the cast below, since the gear calls are valid on a gear
        // joint alone.
        if (record->joint->GetType() != e_gearJoint) continue;
        auto* gear = static_cast<b2GearJoint*>(record->joint);
        if (gear->GetJoint1() == joint || gear->GetJoint2() == joint) gears.push_back(id);
    }
    return gears;
}

float InverseStep(const CPhysicsWorld* world) {
    const CPhysicsWorld* current = Physics_CurrentWorld();
    const CPhysicsWorld* used = current ? current : world;
    return used && used->updateSpeed > 0 ? 1.0f / static_cast<float>(used->updateSpeed) : 0.0f;
}

}  // namespace

CPhysicsJoint* PhysicsJoint_Create(CPhysicsWorld* world, const b2JointDef& definition) {
    auto* record = new CPhysicsJoint;
    record->joint = world->world->CreateJoint(&definition);
    // The definition must have passed the checks of a creation function, as nothing is tested
    // here. The record belongs to the registry from here on, and callers borrow it.
    record->id = NextJointId++;
    record->world = world;
    Joints()[record->id] = record;
    return record;
}

CPhysicsJoint* PhysicsJoint_Get(int32_t id) {
    // Negative ids are turned away before the cast to unsigned, so the -1 of a failed creation
    // finds nothing.
    if (id <= 0) return nullptr;
    auto found = Joints().find(static_cast<uint32_t>(id));
    return found == Joints().end() ? nullptr : found->second;
}

CPhysicsJoint* PhysicsJoint_Find(const b2Joint* joint) {
    // Searches the records one by one, since the map is keyed by id and not by joint.
    for (auto& [id, record] : Joints()) {
        if (record->joint == joint) return record;
    }
    return nullptr;
}

bool PhysicsJoint_Destroy(CPhysicsWorld* world, int32_t id) {
    CPhysicsJoint* record = PhysicsJoint_Get(id);
    if (!record) return false;
    CPhysicsWorld* owner = record->world;
    (void)world;  // the joint goes in the world it was made in
    // A gear joint points at the two joints it links, so it must go before either of them. With
    // gear 5 linking joints 3 and 4, destroying 3 removes 5, then 3, and leaves 4. Gears cannot
    // link gears, so the recursion ends after one level.
    for (uint32_t gear : GearsOn(record->joint)) PhysicsJoint_Destroy(owner, static_cast<int32_t>(gear));
    Joints().erase(record->id);
    // Copied out before the record is deleted, because the lambda needs the joint afterwards. The
    // id stops working at once, even if the world is locked and the Box2D joint has to wait.
    b2Joint* joint = record->joint;
    delete record;
    owner->WhenUnlocked([owner, joint] { owner->world->DestroyJoint(joint); });
    return true;
}

void PhysicsJoint_DestroyOnBody(CPhysicsWorld* world, b2Body* body) {
    // The ids are gathered first, since destroying a joint changes the list being walked. Ids are
    // also better than pointers here: a gear may already have gone with a joint it linked, and its
    // id is then simply not found.
    std::vector<uint32_t> ids;
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        if (CPhysicsJoint* record = PhysicsJoint_Find(edge->joint)) ids.push_back(record->id);
    }
    for (uint32_t id : ids) PhysicsJoint_Destroy(world, static_cast<int32_t>(id));
}

void PhysicsWorld_DestroyAllJoints(CPhysicsWorld* world) {
    // Gathered first for the same reason as in PhysicsJoint_DestroyOnBody, with gears again
    // possibly gone before their turn.
    std::vector<uint32_t> ids;
    for (auto& [id, record] : Joints()) {
        if (record->world == world) ids.push_back(id);
    }
    for (uint32_t id : ids) PhysicsJoint_Destroy(world, static_cast<int32_t>(id));
}

// Drops the records of a world without touching its Box2D joints, which a b2World frees itself
// when it is destroyed. The ids stop resolving, and records of other worlds stay.
void PhysicsJoint_ForgetWorld(CPhysicsWorld* world) {
    for (auto it = Joints().begin(); it != Joints().end();) {
        if (it->second->world == world) {
            delete it->second;
            // Erasing returns the next position; the old iterator is no longer valid after it.
            it = Joints().erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsJoint_FreeAll() {
    // Frees the records but not their Box2D joints. Numbering restarts afterwards, so ids from
    // before must not be used again.
    for (auto& [id, record] : Joints()) delete record;
    Joints().clear();
    NextJointId = 1;
}

// ---- Creation ---------------------------------------------------------------------------

int32_t PhysicsWorld_CreateDistanceJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor_a,
                                         b2Vec2 anchor_b, bool collide) {
    if (!Finite(anchor_a) || !Finite(anchor_b)) return Refuse("A joint's anchors must be finite numbers"), -1;
    if (!JointBodies(world, a, b)) return -1;
    // Follows the checks, so a refused joint does not disturb sleeping bodies.
    Wake(a, b);
    b2DistanceJointDef definition;
    // Takes the rest length from the distance between the anchors: (1, 2) and (4, 6) give 5.
    // Without stiffness the joint starts rigid, and a spring comes later through
    // PhysicsJoint_SetValue.
    definition.Initialize(a->body, b->body, anchor_a, anchor_b);
    definition.collideConnected = collide;
    definition.stiffness = 0;
    definition.damping = 0;
    return Made(world, definition);
}

int32_t PhysicsWorld_CreateRevoluteJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor,
                                         float lower, float upper, bool limit, float max_torque, float speed,
                                         bool motor, bool collide) {
    if (!Finite(anchor) || !Finite(lower) || !Finite(upper) || !Finite(max_torque) || !Finite(speed)) {
        return Refuse("A revolute joint's anchor, limits, torque and speed must be finite numbers"), -1;
    }
    // Reliable because NaN was refused above; NaN would pass this comparison unnoticed. Equal
    // limits are allowed and lock the angle when the limit is enabled.
    if (lower > upper) return Refuse("A revolute joint's lower angle limit lies above its upper one"), -1;
    if (!JointBodies(world, a, b)) return -1;
    Wake(a, b);
    b2RevoluteJointDef definition;
    // Takes the present angle between the bodies as zero, so the limits are relative to their pose
    // at creation.
    definition.Initialize(a->body, b->body, anchor);
    definition.lowerAngle = lower;
    definition.upperAngle = upper;
    definition.enableLimit = limit;
    definition.maxMotorTorque = max_torque;
    definition.motorSpeed = speed;
    definition.enableMotor = motor;
    definition.collideConnected = collide;
    return Made(world, definition);
}

int32_t PhysicsWorld_CreatePrismaticJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor,
                                          b2Vec2 axis, float lower, float upper, bool limit, float max_force,
                                          float speed, bool motor, bool collide) {
    if (!Finite(anchor) || !Finite(axis) || !Finite(lower) || !Finite(upper) || !Finite(max_force) || !Finite(speed)) {
        return Refuse("A prismatic joint's anchor, axis, limits, force and speed must be finite numbers"), -1;
    }
    // A zero axis has no direction and could not be normalised.
    if (axis.Length() < b2_epsilon) return Refuse("A prismatic joint's axis must not be (0, 0)"), -1;
    if (lower > upper) return Refuse("A prismatic joint's lower translation lies above its upper one"), -1;
    if (!JointBodies(world, a, b)) return -1;
    Wake(a, b);
    b2PrismaticJointDef definition;
    // One anchor serves both bodies, so the translation is 0 at creation and the limits count from
    // there.
    definition.Initialize(a->body, b->body, anchor, axis);
    definition.lowerTranslation = lower;
    definition.upperTranslation = upper;
    definition.enableLimit = limit;
    definition.maxMotorForce = max_force;
    definition.motorSpeed = speed;
    definition.enableMotor = motor;
    definition.collideConnected = collide;
    return Made(world, definition);
}

int32_t PhysicsWorld_CreatePulleyJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b, b2Vec2 ground_a,
                                       b2Vec2 ground_b, b2Vec2 local_a, b2Vec2 local_b, float ratio, float, float,
                                       bool collide) {
    if (!Finite(ground_a) || !Finite(ground_b) || !Finite(local_a) || !Finite(local_b) || !Finite(ratio)) {
        return Refuse("A pulley joint's anchors and ratio must be finite numbers"), -1;
    }
    // The negation mirrors Box2D's own demand that the ratio lie above its epsilon. Box2D holds
    // length A plus ratio times length B constant, so with a ratio of 2, shortening B by 1
    // lengthens A by 2.
    if (!(ratio > b2_epsilon)) return Refuse("A pulley joint's ratio must be above 0"), -1;
    if (!JointBodies(world, a, b)) return -1;
    Wake(a, b);
    b2PulleyJointDef definition;
    // The ground points are world positions already, but the body anchors are local and Initialize
    // expects world positions, so they are converted with the bodies' present pose.
    definition.Initialize(a->body, b->body, ground_a, ground_b, a->body->GetWorldPoint(local_a),
                          b->body->GetWorldPoint(local_b), ratio);
    definition.collideConnected = collide;
    return Made(world, definition);
}

int32_t PhysicsWorld_CreateGearJoint(CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b,
                                     CPhysicsJoint* joint_1, CPhysicsJoint* joint_2, float ratio) {
    auto geared = [world](const CPhysicsJoint* joint) {
        b2JointType type = joint->joint->GetType();
        return joint->world == world && (type == e_revoluteJoint || type == e_prismaticJoint);
    };
    // Returns -1 without a report; JointGear has already reported missing joints and wrong kinds
    // to the script. Both joints must also belong to this world.
    if (!joint_1 || !joint_2 || !geared(joint_1) || !geared(joint_2)) return -1;
    if (!Finite(ratio)) return Refuse("A gear joint's ratio must be a finite number"), -1;
    if (!JointBodies(world, a, b)) return -1;
    Wake(a, b);
    b2GearJointDef definition;
    definition.bodyA = a->body;
    definition.bodyB = b->body;
    definition.joint1 = joint_1->joint;
    definition.joint2 = joint_2->joint;
    definition.ratio = ratio;
    definition.collideConnected = false;
    return Made(world, definition);
}

// ---- Values ---------------------------------------------------------------------------------

void PhysicsJoint_EnableMotor(CPhysicsJoint* record, bool enable) {
    b2Joint* joint = record->joint;
    // Other kinds of joint are ignored without a report.
    if (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint) return;
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
    if (joint->GetType() == e_revoluteJoint) {
        static_cast<b2RevoluteJoint*>(joint)->EnableMotor(enable);
    } else {
        static_cast<b2PrismaticJoint*>(joint)->EnableMotor(enable);
    }
}

double PhysicsJoint_GetValue(const CPhysicsJoint* record, int32_t kind) {
    b2Joint* joint = record->joint;
    b2JointType type = joint->GetType();
    float inverse_step = InverseStep(record->world);
    // One of these pointers at most is set, and a kind that does not fit the joint reads as 0.
    // Kinds 0 to 6 use the base class and work for any joint.
    auto* revolute = type == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
    auto* prismatic = type == e_prismaticJoint ? static_cast<b2PrismaticJoint*>(joint) : nullptr;
    auto* distance = type == e_distanceJoint ? static_cast<b2DistanceJoint*>(joint) : nullptr;
    auto* pulley = type == e_pulleyJoint ? static_cast<b2PulleyJoint*>(joint) : nullptr;
    switch (kind) {
        case 0: return joint->GetAnchorA().x;
        case 1: return joint->GetAnchorA().y;
        case 2: return joint->GetAnchorB().x;
        case 3: return joint->GetAnchorB().y;
        case 4: return joint->GetReactionForce(inverse_step).x;
        case 5: return joint->GetReactionForce(inverse_step).y;
        case 6: return joint->GetReactionTorque(inverse_step);
        case 7: return revolute ? revolute->GetMotorSpeed() : prismatic ? prismatic->GetMotorSpeed() : 0;
        case 8: return revolute ? revolute->GetJointAngle() : 0;
        case 9: return revolute ? revolute->GetMotorTorque(inverse_step) : 0;
        case 11: return prismatic ? prismatic->GetJointTranslation() : 0;
        case 12: return prismatic ? prismatic->GetJointSpeed() : 0;
        case 13: return prismatic ? prismatic->GetMotorForce(inverse_step) : 0;
        case 15: return distance ? distance->GetLength() : pulley ? pulley->GetCurrentLengthA() : 0;
        case 16: return pulley ? pulley->GetCurrentLengthB() : 0;
        // Read from the record, because Box2D keeps just the stiffness and damping derived from
        // these two numbers.
        case 17: return distance ? record->dampingRatio : 0;
        case 18: return distance ? record->frequency : 0;
        // Box2D holds radians and scripts see degrees: about 1.571 is returned as 90.
        case 19: return revolute ? revolute->GetLowerLimit() / DEGREES : 0;
        case 20: return revolute ? revolute->GetUpperLimit() / DEGREES : 0;
        case 21: return revolute ? (revolute->IsLimitEnabled() ? 1 : 0) : 0;
        default: return 0;
    }
}

void PhysicsJoint_SetValue(CPhysicsJoint* record, int32_t kind, double number) {
    // Kinds below 7 can be read but not set, so they are ignored before the number is even
    // checked.
    if (kind < 7 || kind > 21) return;
    float value = static_cast<float>(number);
    if (!Finite(value)) return Refuse("A joint value must be a finite number");
    b2Joint* joint = record->joint;
    b2JointType type = joint->GetType();
    auto* revolute = type == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
    auto* prismatic = type == e_prismaticJoint ? static_cast<b2PrismaticJoint*>(joint) : nullptr;
    auto* distance = type == e_distanceJoint ? static_cast<b2DistanceJoint*>(joint) : nullptr;
    switch (kind) {
        case 7:
            if (!revolute && !prismatic) return;
            // A changed motor speed would have no effect on sleeping bodies, so both are woken
            // first.
            joint->GetBodyA()->SetAwake(true);
            joint->GetBodyB()->SetAwake(true);
            if (revolute) revolute->SetMotorSpeed(value);
            if (prismatic) prismatic->SetMotorSpeed(value);
            return;
        case 10:
            if (revolute) revolute->SetMaxMotorTorque(value);
            return;
        case 14:
            if (prismatic) prismatic->SetMaxMotorForce(value);
            return;
        case 15:
            if (!distance) return;
            distance->SetLength(value);
            // The length limits still hold the old length on a rigid joint, so they must be set
            // again to follow the new one.
            ApplySpring(record);
            return;
        case 17:
        case 18:
            if (!distance) return;
            if (value < 0) return Refuse("A distance joint's frequency and damping ratio must not be negative");
            (kind == 17 ? record->dampingRatio : record->frequency) = value;
            // Stiffness and damping are worked out again from both stored numbers, so the two
            // values can be set in either order. A frequency of 0 makes the joint rigid again.
            ApplySpring(record);
            return;
        case 19:
        case 20: {
            if (!revolute) return;
            // Box2D takes both limits together, so the one not being set is read back and kept.
            // With limits of 0 and 90 degrees, setting the lower one to 120 is refused and both
            // stay as they were.
            float lower = kind == 19 ? value * DEGREES : revolute->GetLowerLimit();
            float upper = kind == 20 ? value * DEGREES : revolute->GetUpperLimit();
            if (lower > upper) return Refuse("A revolute joint's lower angle limit lies above its upper one");
            revolute->SetLimits(lower, upper);
            return;
        }
        case 21:
            if (revolute) revolute->EnableLimit(value > 0.5f);
            return;
        default:
            return;
    }
}
