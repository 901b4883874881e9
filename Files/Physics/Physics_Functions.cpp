/*
 * Carries out the physics calls that scripts make by name, acting on the current room's world, its
 * fixture templates, bodies and joints. A call enters through Padded, which copies the arguments
 * into a fixed-size array and passes a Call to the handler. Helpers such as Fixture, Body and
 * JointEnds then find what the handler needs and report what is missing, and the handler returns
 * without acting. Lengths given by scripts are multiplied by the world's scale, so a world must
 * exist before circles, boxes, edges or polygon points can be set. The table near the end ties
 * names to handlers, and registration walks it in order.
 */
#include "Files/Physics/Physics_Functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_Joint.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"

namespace {

// Equals the longest argument list in PHYSICS_BUILTINS, the pulley joint's 14, whose handler reads
// up to index 13. A built-in with more arguments needs this raised, or its handler would read past
// the padded array.
constexpr int MAX_ARGS = 14;
// Script targets share one number range: negative selectors like these are tested first, numbers
// from INSTANCE_ID_FIRST up are instance ids, and what is left is looked up as an object index.
constexpr int32_t TARGET_SELF = -1;
constexpr int32_t TARGET_OTHER = -2;
constexpr int32_t TARGET_ALL = -3;

const char* const NO_ROOM = "No room is available to create a physics world for";
const char* const NO_WORLD = "The current room does not have a physics world representation";
const char* const NO_FIXTURE = "The physics fixture does not exist";
const char* const NO_BODY = "The instance does not have an associated physics representation";
const char* const NO_BIND_WORLD = "Cannot bind a fixture if no physics world exists for the current room";
const char* const NO_JOINT = "A joint does not exist";
const char* const NOT_VALID = "  is not valid.";

// Bundles one script call for its handler. The pointers are borrowed and args points into Padded's
// local array, so a Call must not be kept after the handler returns. The accessors do not check
// the index.
struct Call {
    ScriptValue* result;
    CObjectInstance* self;
    CObjectInstance* other;
    const ScriptValue* args;

    double Real(int i) const { return args[i].real; }
    // Narrows from double first, so the finiteness checks in the handlers test the float that the
    // physics code will receive.
    float F(int i) const { return static_cast<float>(args[i].real); }
    int32_t Round(int i) const { return Arg_Round(args, i); }
    // Compares the raw number with one half and does no rounding: 0.5 is false, 0.51 is true, and
    // negative numbers are false.
    bool Flag(int i) const { return args[i].real > 0.5; }
    // Joint flags are rounded first.
    bool RoundedFlag(int i) const { return Arg_Round(args, i) > 0; }
    // May be called more than once. Several handlers give a failure value first and overwrite it
    // on success, so their early returns need no result of their own.
    void Give(double real) const { Result_Real(result, real); }
};

using PhysicsBody = void (*)(const Call& call);

// Adapts a handler to the signature the function table expects. The handler is a template
// argument, so each one gets a distinct plain function whose address can stand in the table.
template <PhysicsBody Body>
void Padded(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args) {
    // Entries beyond argc keep their value-initialised contents, so a handler can read its full
    // argument list even when fewer were passed. With argc 2, entries 0 and 1 are copied and 2 to
    // 13 stay as they are; arguments past the fourteenth are dropped.
    ScriptValue padded[MAX_ARGS] = {};
    for (int i = 0; i < std::min(argc, MAX_ARGS); i++) padded[i] = args[i];  // borrowed for the call
    Body(Call{result, self, other, padded});
}

void Report(const char* message) { Error_ShowReport(message, false); }

CPhysicsWorld* World() { return Physics_CurrentWorld(); }

// The calling instance's physics object in the current world, or null.
CPhysicsObject* SelfObject(const Call& call) {
    CPhysicsObject* object = Physics_InstanceObject(call.self);
    // An object without a body counts as absent, so callers can use the body after a single null
    // check.
    return object && object->body ? object : nullptr;
}

bool Live(const CObjectInstance* instance) { return !instance->deleted && !instance->deactivated; }

// The instances a binding target selects, in order; false (with the report)
// for an instance id that names nothing.
template <typename Visit>
bool ForTargets(const Call& call, int32_t target, const char* missing, Visit visit) {
    // The caller is looked up again by its id, and visit runs on what that id resolves to. If it
    // resolves to nothing, the target still counts as handled and nothing is reported.
    if (target == TARGET_SELF && call.self) {
        if (CObjectInstance* self = Instance_Get(call.self->id)) visit(self);
        return true;
    }
    if (target == TARGET_ALL) {
        if (!Run_Room) return true;
        for (CObjectInstance* i = Run_Room->active.head; i;) {
            // Read before the visit, so the walk can go on even if visit unlinks the instance from
            // this list.
            CObjectInstance* next = i->next;
            if (Live(i)) visit(i);
            i = next;
        }
        return true;
    }
    // An explicit id must resolve: a missing one is reported and returns false, whereas a group
    // target that turns out empty returns true.
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        if (!instance) {
            Report(missing);
            return false;
        }
        visit(instance);
        return true;
    }
    const CObjectDef* object = Object_Get(target);
    // An unknown object index selects nothing, without a report, just like an object that has no
    // instances.
    if (!object) return true;
    for (auto* node = object->instances.head; node;) {
        auto* next = node->next;
        if (Live(node->item)) visit(node->item);
        node = next;
    }
    return true;
}

// ---- World ------------------------------------------------------------------------------

void WorldCreate(const Call& call) {
    if (!Run_Room) return Report(NO_ROOM);
    float scale = call.F(0);
    // Written as a negation so that NaN, which fails any comparison, is refused along with 0 and
    // negative numbers. The second test refuses infinity.
    if (!(scale > 0) || !std::isfinite(scale)) return Report("The scale of a physics world must be a positive number");
    // A second create call in the same room changes the existing world in place instead of
    // replacing it, so its bodies and joints are kept. Lengths that the handlers converted earlier
    // are not converted again with the new scale.
    if (CPhysicsWorld* world = World()) {
        world->scale = scale;
        world->updateSpeed = Run_Room->speed;
        return;
    }
    Physics_SetRoomWorld(Run_Room, new CPhysicsWorld(scale, Run_Room->speed));
}

// The current room's world, or the report of what is missing.
CPhysicsWorld* RoomWorld() {
    // The comma expression shows the report and still yields a null pointer. Testing the room
    // first lets the script hear of a missing room rather than a missing world.
    if (!Run_Room) return Report(NO_ROOM), nullptr;
    CPhysicsWorld* world = World();
    if (!world) Report(NO_WORLD);
    return world;
}

void WorldGravity(const Call& call) {
    if (CPhysicsWorld* world = RoomWorld()) PhysicsWorld_SetGravity(world, call.F(0), call.F(1));
}
void WorldUpdateSpeed(const Call& call) {
    if (CPhysicsWorld* world = RoomWorld()) world->updateSpeed = call.Round(0);
}
void WorldUpdateIterations(const Call& call) {
    if (CPhysicsWorld* world = RoomWorld()) world->iterations = call.Round(0);
}
void WorldDrawDebug(const Call& call) {
    CPhysicsWorld* world = World();
    if (!world) return Report(NO_WORLD);
    // The flags go through Arg_Trunc, where the other integer arguments here go through Arg_Round.
    PhysicsWorld_DrawDebug(world, Arg_Trunc(call.args, 0));
}
void PauseEnable(const Call& call) {
    CPhysicsWorld* world = World();
    if (!world) return Report("physics_pause_enable() The current room does not have a physics world representation");
    world->paused = call.Flag(0);
}

// ---- Fixture templates ------------------------------------------------------------------

CPhysicsFixture* Fixture(const Call& call) {
    // Fixture handlers pass their template id as argument 0. A null result means the report has
    // already been shown, so the caller just returns.
    CPhysicsFixture* fixture = PhysicsFixture_Get(call.Round(0));
    if (!fixture) Report(NO_FIXTURE);
    return fixture;
}

void FixtureCreate(const Call& call) { call.Give(PhysicsFixture_Create()->id); }
void FixtureSetKinematic(const Call& call) {
    // Takes nothing but the template id, so this call can switch the flag on but not off.
    if (CPhysicsFixture* f = Fixture(call)) f->kinematic = true;
}
void FixtureSetAwake(const Call& call) {
    if (CPhysicsFixture* f = Fixture(call)) f->awake = call.Flag(1);
}

// Selects the field at compile time, so one checked setter serves five built-ins.
enum class Material { Density, Restitution, Friction, LinearDamping, AngularDamping };
template <Material Which>
void FixtureSetMaterial(const Call& call) {
    CPhysicsFixture* f = Fixture(call);
    if (!f) return;
    float value = call.F(1);
    // Density and both dampings must not be negative, while friction and restitution need only be
    // finite: -0.5 is refused as a density but stored as a restitution.
    bool at_least_zero = Which == Material::Density || Which == Material::LinearDamping ||
                         Which == Material::AngularDamping;
    if (!std::isfinite(value) || (at_least_zero && value < 0)) {
        return Report(at_least_zero ? "A physics fixture's density and damping must be numbers of 0 or more"
                                    : "A physics fixture's friction and restitution must be finite numbers");
    }
    switch (Which) {
        case Material::Density: f->density = value; break;
        case Material::Restitution: f->restitution = value; break;
        case Material::Friction: f->friction = value; break;
        case Material::LinearDamping: f->linearDamping = value; break;
        case Material::AngularDamping: f->angularDamping = value; break;
    }
}
void FixtureSetGroup(const Call& call) {
    if (CPhysicsFixture* f = Fixture(call)) {
        // Keeps the low 16 bits and reads them as a signed number, so out-of-range input wraps in
        // a defined way: -1 stays -1, 65535 also becomes -1, and 40000 becomes -25536.
        f->filter.group = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(call.Round(1)) & 0xFFFFu));
    }
}
void FixtureSetSensor(const Call& call) {
    if (CPhysicsFixture* f = Fixture(call)) f->sensor = call.Flag(1);
}

// The template and the current world for the shape setters.
bool ShapeTarget(const Call& call, CPhysicsFixture** fixture, CPhysicsWorld** world) {
    *fixture = Fixture(call);
    if (!*fixture) return false;
    *world = World();
    // The shape setters need the world for its scale. Testing the fixture first means that a call
    // with both missing reports just the fixture.
    if (!*world) Report(NO_WORLD);
    return *world != nullptr;
}

void FixtureSetCircle(const Call& call) {
    CPhysicsFixture* f;
    CPhysicsWorld* w;
    if (!ShapeTarget(call, &f, &w)) return;
    // With a scale of 0.1, a radius of 32 is stored as 3.2. The setter judges the scaled value,
    // and its refusal is turned into the report here.
    if (!PhysicsFixture_SetCircle(f, call.F(1) * w->scale)) Report("The radius of a circle fixture must be a positive number");
}
void FixtureSetBox(const Call& call) {
    CPhysicsFixture* f;
    CPhysicsWorld* w;
    if (!ShapeTarget(call, &f, &w)) return;
    if (!PhysicsFixture_SetBox(f, call.F(1) * w->scale, call.F(2) * w->scale)) {
        Report("The half width and half height of a box fixture must be positive numbers");
    }
}
void FixtureSetPolygon(const Call& call) {
    // No world is needed because no length is given yet; the corners follow through
    // FixtureAddPoint, which does need the scale.
    if (CPhysicsFixture* f = Fixture(call)) PhysicsFixture_SetPolygon(f);
}
void FixtureSetEdge(const Call& call) {
    CPhysicsFixture* f;
    CPhysicsWorld* w;
    if (!ShapeTarget(call, &f, &w)) return;
    float s = w->scale;
    // Arguments 1 to 4 are the x and y of one end, then of the other.
    if (!PhysicsFixture_SetEdge(f, call.F(1) * s, call.F(2) * s, call.F(3) * s, call.F(4) * s)) {
        Report("The two ends of an edge fixture must be finite numbers and lie apart");
    }
}
void FixtureAddPoint(const Call& call) {
    CPhysicsFixture* f;
    CPhysicsWorld* w;
    if (!ShapeTarget(call, &f, &w)) return;
    // Takes one corner per call, so a polygon is built by repeated calls in order. One false
    // result stands for several causes, which is why the report lists the conditions together.
    if (!PhysicsFixture_AddPoint(f, call.F(1) * w->scale, call.F(2) * w->scale)) {
        Report("The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
    }
}

// Shared by both bind calls. The result is set to -1 before the checks, so a missing fixture or
// world leaves that value with the script.
void Bind(const Call& call, float offset_x, float offset_y) {
    call.Give(-1);
    CPhysicsFixture* fixture = Fixture(call);
    if (!fixture) return;
    CPhysicsWorld* world = World();
    if (!world) return Report(NO_BIND_WORLD);
    int32_t last = -1;
    ForTargets(call, call.Round(1), NOT_VALID, [&](CObjectInstance* instance) {
        // With several targets each binding overwrites the one before, so the script receives the
        // result for the final instance. If nothing was visited, -1 remains.
        last = PhysicsWorld_BindFixture(world, fixture, instance, offset_x, offset_y);
    });
    call.Give(last);
}
void FixtureBind(const Call& call) { Bind(call, 0, 0); }
// The offsets are handed on as given, without the scale that the shape setters apply.
void FixtureBindExt(const Call& call) { Bind(call, call.F(2), call.F(3)); }
void FixtureDelete(const Call& call) { PhysicsFixture_Delete(call.Round(0)); }

// ---- Bodies -----------------------------------------------------------------------------

// The calling instance's object and, when `need_world`, the current world.
bool Body(const Call& call, bool need_world, CPhysicsObject** object, CPhysicsWorld** world) {
    *object = SelfObject(call);
    if (!*object) return Report(NO_BODY), false;
    *world = World();
    // With need_world false the world may come back null, so such a caller must not use it.
    // ApplyTorque does this, as a torque has no position to scale.
    if (need_world && !*world) return Report(NO_WORLD), false;
    return true;
}

// Selects the kind of push at compile time; the four built-ins share the lookup and the scaling.
enum class Push { Force, Impulse, LocalForce, LocalImpulse };
template <Push Which>
void Apply(const Call& call) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    if (!Body(call, true, &o, &w)) return;
    // The point of application is a position and is scaled, while arguments 2 and 3, the push
    // itself, go through unchanged. With a scale of 0.1, the point (100, 50) becomes (10, 5).
    float x = call.F(0) * w->scale, y = call.F(1) * w->scale;
    switch (Which) {
        case Push::Force: PhysicsObject_ApplyForce(o, x, y, call.F(2), call.F(3)); break;
        case Push::Impulse: PhysicsObject_ApplyImpulse(o, x, y, call.F(2), call.F(3)); break;
        case Push::LocalForce: PhysicsObject_ApplyLocalForce(o, x, y, call.F(2), call.F(3)); break;
        case Push::LocalImpulse: PhysicsObject_ApplyLocalImpulse(o, x, y, call.F(2), call.F(3)); break;
    }
}
void ApplyTorque(const Call& call) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    if (Body(call, false, &o, &w)) PhysicsObject_ApplyTorque(o, call.F(0));
}
void MassProperties(const Call& call) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    if (!Body(call, true, &o, &w)) return;
    // The middle two arguments are lengths and take the scale; the first and the last are passed
    // as given.
    PhysicsObject_SetMassData(o, call.F(0), call.F(1) * w->scale, call.F(2) * w->scale, call.F(3));
}
void DrawDebug(const Call& call) {
    CPhysicsWorld* world = World();
    if (!world) return Report(NO_WORLD);
    // Drawing goes back from physics units to room units, hence the inverse: a scale of 0.1 gives
    // a factor of 10. A caller without a body draws nothing and gets no report.
    if (CPhysicsObject* object = SelfObject(call)) PhysicsObject_DrawDebug(object, 1.0f / world->scale);
}

void TestOverlap(const Call& call) {
    // The default answer is 0, so a failed lookup, an empty target and a plain miss read the same
    // to the script.
    call.Give(0);
    if (!SelfObject(call)) return Report(NO_BODY);
    int32_t target = call.Round(3);
    // Replacing the selector with the caller's id lets the instance branch below handle it.
    if (target == TARGET_SELF) target = call.self->id;
    CPhysicsWorld* world = World();
    if (!world) return Report(NO_WORLD);
    float x = call.F(0) * world->scale, y = call.F(1) * world->scale;
    // Scripts give degrees and the test takes radians: 90 becomes about 1.571.
    float angle = call.F(2) * PHYSICS_PI / 180.0f;
    auto overlaps = [&](CObjectInstance* other) { return PhysicsWorld_TestOverlap(call.self, other, x, y, angle); };
    if (target == TARGET_ALL) {
        if (!Run_Room) return;
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) {
            // The first overlap settles the answer, so the rest of the list is not tested.
            if (Live(i) && overlaps(i)) return call.Give(1);
        }
        return;
    }
    if (target >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(target);
        if (!instance) return Report("physics_test_overlap:   is not valid.");
        return call.Give(overlaps(instance) ? 1 : 0);
    }
    const CObjectDef* object = Object_Get(target);
    if (!object) return;
    for (auto* node = object->instances.head; node; node = node->next) {
        if (!node->item->deleted && overlaps(node->item)) return call.Give(1);
    }
}

void RemoveFixture(const Call& call) {
    call.Give(-1);
    if (!World()) return Report(NO_BIND_WORLD);
    // The target comes first and the fixture second here, the reverse of the bind calls.
    int32_t index = call.Round(1);
    double result = -1;
    ForTargets(call, call.Round(0), NOT_VALID, [&](CObjectInstance* instance) {
        CPhysicsObject* object = Physics_InstanceObject(instance);
        // Instances without a body leave the result alone, so -1 means that no target had one.
        // Otherwise the final target with a body decides: success, success, failure gives 0.
        if (object && object->body) result = PhysicsObject_RemoveFixture(object, index) ? 1 : 0;
    });
    call.Give(result);
}

// The getter is a template argument, so three built-ins share one lookup. A missing body gives -1
// together with the report.
template <float (*Getter)(const CPhysicsObject*, int32_t)>
void GetMaterial(const Call& call) {
    CPhysicsObject* object = SelfObject(call);
    if (!object) {
        call.Give(-1);
        return Report(NO_BODY);
    }
    call.Give(Getter(object, call.Round(0)));
}
// Counterpart of GetMaterial. The result is 0 on both paths, so it does not tell the script
// whether the value was set.
template <void (*Setter)(CPhysicsObject*, int32_t, float)>
void SetMaterial(const Call& call) {
    call.Give(0);
    CPhysicsObject* object = SelfObject(call);
    if (!object) return Report(NO_BODY);
    Setter(object, call.Round(0), call.F(1));
}

// ---- Joints -----------------------------------------------------------------------------

CObjectInstance* JointInstance(const Call& call, int32_t argument) {
    if (argument == TARGET_SELF) return call.self;
    if (argument == TARGET_OTHER) return call.other;
    if (argument >= INSTANCE_ID_FIRST) return Instance_Get(argument);
    const CObjectDef* object = Object_Get(argument);
    // An object index stands for the first instance in its list. An object without instances gives
    // null, which JointEnds reports.
    return object && object->instances.head ? object->instances.head->item : nullptr;
}

// The two instances' physics objects in the current world; false after the
// report of what is missing.
bool JointEnds(const Call& call, const char* builtin, CPhysicsObject** a, CPhysicsObject** b, bool check_world = true) {
    // Set before the checks, so a joint handler that returns early hands the script -1; a creation
    // result overwrites it.
    call.Give(-1);
    CObjectInstance* first = JointInstance(call, call.Round(0));
    CObjectInstance* second = JointInstance(call, call.Round(1));
    char message[256];
    // Stops at the first end that is missing, so when both are absent the report names the first
    // argument.
    for (int i = 0; i < 2; i++) {
        if (i == 0 ? first : second) continue;
        std::snprintf(message, sizeof message, "Unable to find instance: %d", call.Round(i));
        return Report(message), false;
    }
    *a = Physics_InstanceObject(first);
    *b = Physics_InstanceObject(second);
    if (!*a || !*b || !(*a)->body || !(*b)->body) {
        // A missing world is looked for before the instances are blamed, so the script is told of
        // the broader cause.
        if (!World()) return Report(NO_WORLD), false;
        std::snprintf(message, sizeof message, "%s: An instance does not have an associated physics representation",
                      builtin);
        return Report(message), false;
    }
    // JointGear passes false here so that its report of an unknown joint comes before the one
    // about a missing world.
    if (check_world && !World()) return Report(NO_WORLD), false;
    return true;
}

// Reads two neighbouring arguments as one point: with i at 2 and a scale of 0.1, arguments 2 and 3
// of (50, 20) give (5, 2).
b2Vec2 Metres(const Call& call, int i, float scale) { return b2Vec2(call.F(i) * scale, call.F(i + 1) * scale); }

void JointDistance(const Call& call) {
    CPhysicsObject *a, *b;
    if (!JointEnds(call, "physics_joint_distance_create", &a, &b)) return;
    CPhysicsWorld* w = World();
    call.Give(PhysicsWorld_CreateDistanceJoint(w, a, b, Metres(call, 2, w->scale), Metres(call, 4, w->scale),
                                               call.RoundedFlag(6)));
}
void JointRevolute(const Call& call) {
    CPhysicsObject *a, *b;
    if (!JointEnds(call, "physics_joint_revolute_create", &a, &b)) return;
    CPhysicsWorld* w = World();
    float to_radians = PHYSICS_PI / 180.0f;
    // The two limits arrive in degrees, so -45 is passed on as about -0.785. The torque and the
    // motor speed are not converted.
    call.Give(PhysicsWorld_CreateRevoluteJoint(w, a, b, Metres(call, 2, w->scale), call.F(4) * to_radians,
                                               call.F(5) * to_radians, call.RoundedFlag(6), call.F(7), call.F(8),
                                               call.RoundedFlag(9), call.RoundedFlag(10)));
}
void JointPrismatic(const Call& call) {
    CPhysicsObject *a, *b;
    if (!JointEnds(call, "physics_joint_prismatic_create", &a, &b)) return;
    CPhysicsWorld* w = World();
    float s = w->scale;
    // The axis is a direction, so it is not scaled. The two translation limits are lengths and
    // are.
    call.Give(PhysicsWorld_CreatePrismaticJoint(w, a, b, Metres(call, 2, s), b2Vec2(call.F(4), call.F(5)),
                                                call.F(6) * s, call.F(7) * s, call.RoundedFlag(8), call.F(9),
                                                call.F(10), call.RoundedFlag(11), call.RoundedFlag(12)));
}
void JointPulley(const Call& call) {
    CPhysicsObject *a, *b;
    if (!JointEnds(call, "physics_joint_pulley_create", &a, &b)) return;
    CPhysicsWorld* w = World();
    float s = w->scale;
    // Arguments 2 to 9 form four points. The ratio in argument 10 has no unit and stays unscaled.
    call.Give(PhysicsWorld_CreatePulleyJoint(w, a, b, Metres(call, 2, s), Metres(call, 4, s), Metres(call, 6, s),
                                             Metres(call, 8, s), call.F(10), call.F(11) * s, call.F(12) * s,
                                             call.RoundedFlag(13)));
}
void JointGear(const Call& call) {
    CPhysicsObject *a, *b;
    if (!JointEnds(call, "physics_joint_gear_create", &a, &b, false)) return;
    CPhysicsJoint* first = PhysicsJoint_Get(call.Round(2));
    CPhysicsJoint* second = PhysicsJoint_Get(call.Round(3));
    // Both records must exist before the test below reads their joints.
    if (!first || !second) return Report(NO_JOINT);
    CPhysicsWorld* w = World();
    if (!w) return Report(NO_WORLD);
    // A Box2D gear joint accepts just these two kinds. PhysicsWorld_CreateGearJoint tests them
    // again but returns -1 silently, so the script's report has to be made here.
    auto geared = [](const CPhysicsJoint* j) {
        return j->joint->GetType() == e_revoluteJoint || j->joint->GetType() == e_prismaticJoint;
    };
    if (!geared(first) || !geared(second)) return Report("A gear joint links only revolute and prismatic joints");
    call.Give(PhysicsWorld_CreateGearJoint(w, a, b, first, second, call.F(4)));
}

// Looks up the joint id in argument 0. Null means the report has been shown, and the callers then
// do nothing more.
CPhysicsJoint* Joint(const Call& call) {
    CPhysicsJoint* joint = PhysicsJoint_Get(call.Round(0));
    if (!joint) Report(NO_JOINT);
    return joint;
}
void JointEnableMotor(const Call& call) {
    if (CPhysicsJoint* joint = Joint(call)) PhysicsJoint_EnableMotor(joint, call.RoundedFlag(1));
}
void JointGetValue(const Call& call) {
    if (CPhysicsJoint* joint = Joint(call)) call.Give(PhysicsJoint_GetValue(joint, call.Round(1)));
}
void JointSetValue(const Call& call) {
    // The number stays a double here; PhysicsJoint_SetValue narrows it and refuses what is not
    // finite.
    if (CPhysicsJoint* joint = Joint(call)) PhysicsJoint_SetValue(joint, call.Round(1), call.Real(2));
}
void JointDelete(const Call& call) {
    CPhysicsWorld* world = World();
    if (!world) return Report(NO_WORLD);
    PhysicsWorld_DestroyJoint(world, call.Round(0));
}

// One row of the registration table. The argument count must cover the highest index the handler
// reads, since a shorter call is filled up by Padded.
struct PhysicsBuiltin {
    const char* name;
    BuiltinFunction function;
    int32_t arguments;
};

// Rows are registered from top to bottom, so their order is part of the table's meaning; moving a
// row changes the order of registration.
const PhysicsBuiltin PHYSICS_BUILTINS[] = {
    {"physics_world_create", Padded<WorldCreate>, 1},
    {"physics_world_gravity", Padded<WorldGravity>, 2},
    {"physics_world_update_speed", Padded<WorldUpdateSpeed>, 1},
    {"physics_world_update_iterations", Padded<WorldUpdateIterations>, 1},
    {"physics_world_draw_debug", Padded<WorldDrawDebug>, 1},
    {"physics_pause_enable", Padded<PauseEnable>, 1},
    {"physics_fixture_create", Padded<FixtureCreate>, 0},
    {"physics_fixture_set_kinematic", Padded<FixtureSetKinematic>, 1},
    {"physics_fixture_set_awake", Padded<FixtureSetAwake>, 2},
    {"physics_fixture_set_density", Padded<FixtureSetMaterial<Material::Density>>, 2},
    {"physics_fixture_set_restitution", Padded<FixtureSetMaterial<Material::Restitution>>, 2},
    {"physics_fixture_set_friction", Padded<FixtureSetMaterial<Material::Friction>>, 2},
    {"physics_fixture_set_collision_group", Padded<FixtureSetGroup>, 2},
    {"physics_fixture_set_sensor", Padded<FixtureSetSensor>, 2},
    {"physics_fixture_set_linear_damping", Padded<FixtureSetMaterial<Material::LinearDamping>>, 2},
    {"physics_fixture_set_angular_damping", Padded<FixtureSetMaterial<Material::AngularDamping>>, 2},
    {"physics_fixture_set_circle_shape", Padded<FixtureSetCircle>, 2},
    {"physics_fixture_set_box_shape", Padded<FixtureSetBox>, 3},
    {"physics_fixture_set_polygon_shape", Padded<FixtureSetPolygon>, 1},
    {"physics_fixture_set_edge_shape", Padded<FixtureSetEdge>, 5},
    {"physics_fixture_add_point", Padded<FixtureAddPoint>, 3},
    {"physics_fixture_bind", Padded<FixtureBind>, 2},
    {"physics_fixture_bind_ext", Padded<FixtureBindExt>, 4},
    {"physics_fixture_delete", Padded<FixtureDelete>, 1},
    {"physics_apply_force", Padded<Apply<Push::Force>>, 4},
    {"physics_apply_impulse", Padded<Apply<Push::Impulse>>, 4},
    {"physics_apply_local_force", Padded<Apply<Push::LocalForce>>, 4},
    {"physics_apply_local_impulse", Padded<Apply<Push::LocalImpulse>>, 4},
    {"physics_apply_torque", Padded<ApplyTorque>, 1},
    {"physics_mass_properties", Padded<MassProperties>, 4},
    {"physics_draw_debug", Padded<DrawDebug>, 0},
    {"physics_test_overlap", Padded<TestOverlap>, 4},
    {"physics_remove_fixture", Padded<RemoveFixture>, 2},
    {"physics_get_friction", Padded<GetMaterial<PhysicsObject_GetFriction>>, 1},
    {"physics_get_density", Padded<GetMaterial<PhysicsObject_GetDensity>>, 1},
    {"physics_get_restitution", Padded<GetMaterial<PhysicsObject_GetRestitution>>, 1},
    {"physics_set_friction", Padded<SetMaterial<PhysicsObject_SetFriction>>, 2},
    {"physics_set_density", Padded<SetMaterial<PhysicsObject_SetDensity>>, 2},
    {"physics_set_restitution", Padded<SetMaterial<PhysicsObject_SetRestitution>>, 2},
    {"physics_joint_distance_create", Padded<JointDistance>, 7},
    {"physics_joint_revolute_create", Padded<JointRevolute>, 11},
    {"physics_joint_prismatic_create", Padded<JointPrismatic>, 13},
    {"physics_joint_pulley_create", Padded<JointPulley>, 14},
    {"physics_joint_gear_create", Padded<JointGear>, 5},
    {"physics_joint_enable_motor", Padded<JointEnableMotor>, 2},
    {"physics_joint_get_value", Padded<JointGetValue>, 2},
    {"physics_joint_set_value", Padded<JointSetValue>, 3},
    {"physics_joint_delete", Padded<JointDelete>, 1},
};

// Catches a row lost or added by accident. A deliberate change to the table has to update this
// number too.
static_assert(sizeof PHYSICS_BUILTINS / sizeof PHYSICS_BUILTINS[0] == 48);

}  // namespace

// Passes the rows to the function table one by one, in the order they are written.
void Physics_RegisterBuiltins() {
    for (const PhysicsBuiltin& b : PHYSICS_BUILTINS) BuiltinFunction_Add(b.name, b.function, b.arguments);
}

// Releases records kept outside the worlds. For joints this frees the bookkeeping but does not
// destroy the Box2D joints behind it.
void Physics_FreeAll() {
    PhysicsFixture_FreeAll();
    PhysicsJoint_FreeAll();
}
