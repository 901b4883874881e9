/*
 * Runs the Box2D world of a room: its creation and end, the step, collision reports, category
 * filtering and debug drawing. A step moves path followers, advances the library in sub-steps,
 * copies body transforms back to the instances and then fires collision events. The library's
 * contact callbacks run inside the step, when bodies must not be changed, so they only fill a
 * contact stack that is emptied once the instances have moved. Changes asked for during the step
 * wait in a queue run after each sub-step. Bodies point to their instances and fixtures to their
 * entries through the library's user data; lengths are metres inside the library and room pixels
 * outside, converted by the world's scale.
 */
#include "Files/Physics/Physics_World.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_Joint.h"
#include "Files/Room/Room_Class.h"

namespace {

constexpr int32_t CONTACT_STACK_GROWTH = 10;

// Only the records in use are copied, and the old array is freed, so pointers and references into
// the stack end here. Capacity grows by a fixed amount: 10, 20, 30.
void GrowStack(PhysicsContactStack* stack) {
    int32_t capacity = stack->capacity + CONTACT_STACK_GROWTH;
    auto* records = new PhysicsContactRecord[capacity];
    for (int32_t i = 0; i < stack->count; i++) records[i] = stack->records[i];
    delete[] stack->records;
    stack->records = records;
    stack->capacity = capacity;
}

// The record whose events run, when the instance takes part in it.
const PhysicsContactRecord* RecordFor(const CPhysicsWorld* world, const CObjectInstance* instance) {
    // PhysicsWorld_FireContactEvents sets `current` around the two events of a collision and
    // clears it afterwards, so contact queries answer nothing at other times.
    const PhysicsContactRecord* record = world->current;
    // A fixture destroyed by the first event is nulled in the record, and from then on the record
    // answers no queries.
    if (!record || !instance || !record->fixtureA || !record->fixtureB) return nullptr;
    if (Physics_BodyInstance(record->fixtureA->GetBody()) != instance &&
        Physics_BodyInstance(record->fixtureB->GetBody()) != instance) {
        return nullptr;
    }
    return record;
}

// The manifold holding contact point `index` (counted over the manifolds in
// order) and the point's place in it; false past the points.
bool FindPoint(const PhysicsContactRecord* record, int32_t index, int32_t* manifold, int32_t* point) {
    if (index < 0) return false;
    int32_t before = 0;
    for (int32_t m = 0; m < record->manifoldCount; m++) {
        int32_t count = record->manifolds[m].pointCount;
        // With manifolds of 2 and 1 points, index 2 fails 2 < 0 + 2, `before` becomes 2, and 2 < 2
        // + 1 then gives manifold 1, point 0. Manifolds without points are passed over.
        if (index < before + count) {
            *manifold = m;
            *point = index - before;
            return true;
        }
        before += count;
    }
    return false;
}

// The partners of an object in the collision pairs, in pair order.
std::vector<int32_t> Partners(int32_t object) {
    std::vector<int32_t> partners;
    for (int32_t p = 0; p < ObjectLists_CollisionPairCount; p++) {
        const CollisionPair& pair = ObjectLists_CollisionPairs[p];
        // The pair (3, 5) gives 5 for object 3, 3 for object 5, and -1, meaning no partner, for
        // object 4.
        int32_t other = pair.first == object ? pair.second : pair.second == object ? pair.first : -1;
        if (pair.first == object && pair.second == object) other = object;
        if (other != -1) partners.push_back(other);
    }
    return partners;
}

uint32_t DebugColour(const b2Color& colour) {
    auto byte = [](float c) {
        long value = std::lround(static_cast<double>(c) * 256.0);
        return static_cast<uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    };
    return byte(colour.r) | byte(colour.g) << 8 | byte(colour.b) << 16;
}

}  // namespace

// ---- Rooms, instances and bodies ------------------------------------------------

CPhysicsWorld* Physics_RoomWorld(const CRoom* room) {
    // Physics_SetRoomWorld stores the pointer as an IPhysicsWorld, so it has to be read back as
    // that type before the downcast. Casting straight to CPhysicsWorld could give a wrong address
    // if the base were not at the start of the object.
    return room && room->physics ? static_cast<CPhysicsWorld*>(static_cast<IPhysicsWorld*>(room->physics)) : nullptr;
}

CPhysicsWorld* Physics_CurrentWorld() { return Physics_RoomWorld(Run_Room); }

void Physics_SetRoomWorld(CRoom* room, CPhysicsWorld* world) {
    room->physics = world ? static_cast<IPhysicsWorld*>(world) : nullptr;
}

// Leaves the room with a null `physics`, so it can be called again or on a room without a world.
void PhysicsWorld_Destroy(CRoom* room) {
    if (!room) return;
    delete Physics_RoomWorld(room);
    room->physics = nullptr;
}

void Physics_MakeRoomWorld(CRoom* room, float scale, float gravity_x, float gravity_y) {
    // The old world goes before the new values are checked, so refused values leave the room with
    // no world rather than the earlier one.
    PhysicsWorld_Destroy(room);
    // Written as !(scale > 0) so that NaN is refused along with zero and negative scales; the
    // scale is later used as a divisor.
    if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(gravity_x) || !std::isfinite(gravity_y)) {
        Console_Debug->Output("The physics world of room %s has no usable scale or gravity: the room has none\n",
                              room->name ? room->name : "<undefined>");
        return;
    }
    // The room's speed becomes the update speed, so a step at that same room speed is a single
    // library step.
    auto* world = new CPhysicsWorld(scale, room->speed);
    PhysicsWorld_SetGravity(world, gravity_x, gravity_y);
    Physics_SetRoomWorld(room, world);
}

// The destination's own world is destroyed in any case; when the source has none, the destination
// ends with none.
void Physics_CopyRoomWorld(CRoom* destination, const CRoom* source) {
    PhysicsWorld_Destroy(destination);
    if (const CPhysicsWorld* world = Physics_RoomWorld(source)) Physics_SetRoomWorld(destination, new CPhysicsWorld(*world));
}

CPhysicsObject* Physics_InstanceObject(const CObjectInstance* instance) {
    return instance && instance->physicsBody
               ? static_cast<CPhysicsObject*>(static_cast<IPhysicsObject*>(instance->physicsBody))
               : nullptr;
}

// Relies on the body's user data holding its CObjectInstance pointer, or 0 for none. The
// const_cast is there because the library's GetUserData is not a const method.
CObjectInstance* Physics_BodyInstance(const b2Body* body) {
    return body ? reinterpret_cast<CObjectInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

PhysicsFixtureEntry* Physics_FixtureEntry(const b2Fixture* fixture) {
    return fixture ? reinterpret_cast<PhysicsFixtureEntry*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
                   : nullptr;
}

// ---- The world --------------------------------------------------------------------

CPhysicsWorld::CPhysicsWorld(float world_scale, int32_t update_speed) : updateSpeed(update_speed), scale(world_scale) {
    world = new b2World(b2Vec2(0, 10));
    Init();
}

// Copies settings only: update speed, iterations, scale and gravity. Bodies, joints, contacts and
// category assignments are not carried over, and Init gives the copy its own listener, filter and
// debug renderer.
CPhysicsWorld::CPhysicsWorld(const CPhysicsWorld& source)
    : IPhysicsWorld(), updateSpeed(source.updateSpeed), iterations(source.iterations), scale(source.scale) {
    world = new b2World(source.world->GetGravity());
    Init();
}

void CPhysicsWorld::Init() {
    contacts.records = new PhysicsContactRecord[CONTACT_STACK_GROWTH];
    contacts.capacity = CONTACT_STACK_GROWTH;
    contacts.count = 0;
    world->SetAllowSleeping(true);
    // Forces must last through all the sub-steps of a room step; PhysicsWorld_Step clears them
    // itself at the end. With automatic clearing, only the first sub-step would feel them.
    world->SetAutoClearForces(false);
    listener_ = std::make_unique<CRunnerContactListener>(this);
    // The library keeps raw pointers to the listener, filter and renderer, while the unique_ptr
    // members own them. They must outlive the library world, which the destructor deletes before
    // the members go.
    world->SetContactListener(listener_.get());
    filter_ = std::make_unique<CRunnerContactFilter>();
    world->SetContactFilter(filter_.get());
    for (PhysicsCategory& category : categories) category = PhysicsCategory{};
    debug_ = std::make_unique<CPhysicsDebugRender>(this);
    world->SetDebugDraw(debug_.get());
}

CPhysicsWorld::~CPhysicsWorld() {
    // From here on no contact callback can reach the stack that is freed below.
    world->SetContactListener(nullptr);
    // The instances whose bodies live here lose their physics objects; the
    // library world takes the bodies, fixtures and joints with it.
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        CObjectInstance* instance = Physics_BodyInstance(body);
        CPhysicsObject* object = Physics_InstanceObject(instance);
        // Deletes the object only if it still refers to this very body. Its `body` is nulled
        // first, so the object's destructor sees no body; the body itself stays alive until the
        // library world is deleted, which keeps GetNext valid in this loop.
        if (object && object->body == body) {
            object->body = nullptr;
            delete object;
            instance->physicsBody = nullptr;
        }
    }
    // Joint records hold pointers into the library world, so they are dropped while it still
    // exists.
    PhysicsJoint_ForgetWorld(this);
    delete world;
    world = nullptr;
    delete[] contacts.records;
    contacts = PhysicsContactStack{};
}

// The library is locked during its step, callbacks included, and does not allow bodies, fixtures
// or joints to be created, destroyed or moved then. The change runs at once when unlocked and is
// queued otherwise, so whatever it captures must stay valid until PhysicsWorld_RunDeferred.
void CPhysicsWorld::WhenUnlocked(std::function<void()> change) {
    if (world->IsLocked()) {
        deferred_.push_back(std::move(change));
    } else {
        change();
    }
}

void PhysicsWorld_RunDeferred(CPhysicsWorld* world) {
    while (!world->deferred_.empty() && !world->Locked()) {
        std::vector<std::function<void()>> changes;
        // The queue is swapped out before it runs, because a change may queue another and so
        // reallocate the vector being walked. Anything added meanwhile is taken by the next pass
        // of the outer loop; the order of queuing is kept.
        changes.swap(world->deferred_);
        for (auto& change : changes) change();
    }
}

int32_t CPhysicsWorld::ContactCount(const CObjectInstance* instance) const {
    const PhysicsContactRecord* record = RecordFor(this, instance);
    if (!record) return 0;
    int32_t count = 0;
    for (int32_t m = 0; m < record->manifoldCount; m++) count += record->manifolds[m].pointCount;
    return count;
}

bool CPhysicsWorld::ContactPoint(const CObjectInstance* instance, int32_t index, double* x, double* y) const {
    const PhysicsContactRecord* record = RecordFor(this, instance);
    int32_t manifold, point;
    if (!record || !FindPoint(record, index, &manifold, &point)) return false;
    // World manifold points are in metres and the scale is metres per pixel, so at scale 0.1 a
    // point at 2 m is reported at pixel 20. On a false return x and y are left untouched.
    const b2Vec2& p = record->worldManifolds[manifold].points[point];
    *x = p.x / scale;
    *y = p.y / scale;
    return true;
}

// A manifold has one normal, so its points all give the same one. It is a direction and is not
// scaled, and it is the same whichever of the two instances asks.
bool CPhysicsWorld::ContactNormal(const CObjectInstance* instance, int32_t index, double* x, double* y) const {
    const PhysicsContactRecord* record = RecordFor(this, instance);
    int32_t manifold, point;
    if (!record || !FindPoint(record, index, &manifold, &point)) return false;
    *x = record->worldManifolds[manifold].normal.x;
    *y = record->worldManifolds[manifold].normal.y;
    return true;
}

void PhysicsWorld_SetGravity(CPhysicsWorld* world, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Error_ShowReport("The gravity of a physics world must be finite numbers", false);
        return;
    }
    world->world->SetGravity(b2Vec2(x, y));
    // A sleeping body ignores a change of gravity until woken, so dynamic bodies are woken below.
    // Zero gravity would not set a resting body moving, so sleepers are left alone.
    if (x == 0 && y == 0) return;
    for (b2Body* body = world->world->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    }
}

// ---- The step -----------------------------------------------------------------------

void PhysicsWorld_RotateOffset(float x, float y, float angle, float* out_x, float* out_y) {
    if (x == 0 && y == 0) {
        *out_x = x;
        *out_y = y;
        return;
    }
    float c = std::cos(angle), s = std::sin(angle);
    *out_x = x * c - y * s;
    *out_y = y * c + x * s;
}

void PhysicsWorld_ApplyPaths(CPhysicsWorld* world) {
    if (!Run_Room) return;
    // Instances created from here on, for instance by an End Of Path event in this loop, carry a
    // later stamp and do not get the event in this pass.
    uint64_t stage = EventStage_Counter++;
    for (CObjectInstance* instance = Run_Room->active.head; instance;) {
        // Read before the event runs, since the event's code may change the instance's place in
        // the list.
        CObjectInstance* next = instance->next;
        if (instance->pathIndex >= 0) {
            if (Instance_PathStep(instance) && instance->creationStamp <= stage) {
                PerformEvent_Instance(instance, instance, EVENT_OTHER, 8);  // End Of Path
            }
            // Looked up after the event, which may have removed or replaced the body. Dynamic
            // bodies are left to the simulation; static and kinematic ones are carried along with
            // the path.
            CPhysicsObject* object = Physics_InstanceObject(instance);
            if (object && object->body && object->world == world && object->body->GetType() != b2_dynamicBody) {
                b2Vec2 position(instance->x * world->scale, instance->y * world->scale);
                if (position.IsValid()) {
                    b2Body* body = object->body;
                    // Body and position are captured by value, because the change may run after
                    // this loop has moved on.
                    world->WhenUnlocked([body, position] {
                        body->SetTransform(position, body->GetAngle());
                        body->SetAwake(true);
                    });
                }
            }
        }
        instance = next;
    }
}

void PhysicsWorld_StoreOldPositions(CPhysicsWorld* world) {
    for (b2Body* body = world->world->GetBodyList(); body; body = body->GetNext()) {
        CPhysicsObject* object = Physics_InstanceObject(Physics_BodyInstance(body));
        if (!object || object->body != body) continue;
        object->previousX = body->GetPosition().x;
        object->previousY = body->GetPosition().y;
    }
}

void PhysicsWorld_UpdateInstances(CPhysicsWorld* world) {
    // Pixels per metre, the inverse of the scale: at scale 0.1 a body at 2 m lands at pixel 20.
    // The rotated offset is added after the conversion, so it is in pixels.
    float f = 1.0f / world->scale;
    for (b2Body* body = world->world->GetBodyList(); body; body = body->GetNext()) {
        CObjectInstance* instance = Physics_BodyInstance(body);
        CPhysicsObject* object = Physics_InstanceObject(instance);
        if (!object || object->body != body) continue;
        float angle = body->GetAngle();
        float rx, ry;
        PhysicsWorld_RotateOffset(object->offsetX, object->offsetY, angle, &rx, &ry);
        Instance_SetPosition(instance, body->GetPosition().x * f + rx, body->GetPosition().y * f + ry);
        // The library's radians become degrees with the sign turned, as the two count angles in
        // opposite directions: a quarter turn of the body gives -90.
        Instance_SetImageAngle(instance, -angle * 180.0f / PHYSICS_PI);
        Instance_MarkBoxDirty(instance);
    }
}

void PhysicsWorld_FireContactEvents(CPhysicsWorld* world) {
    // Records come off the top, so the pair pushed last is reported first. The popped record stays
    // in its slot of the array, and the pointer is good only until a push reuses the slot or grows
    // the stack.
    while (PhysicsContactRecord* record = PhysicsContactStack_Pop(&world->contacts)) {
        auto instances = [record](CObjectInstance** a, CObjectInstance** b) {
            if (!record->fixtureA || !record->fixtureB) return false;
            *a = Physics_BodyInstance(record->fixtureA->GetBody());
            *b = Physics_BodyInstance(record->fixtureB->GetBody());
            return *a && *b;
        };
        CObjectInstance *a, *b;
        if (!instances(&a, &b)) continue;
        world->current = record;
        PerformEvent_Instance(a, b, EVENT_COLLISION, b->objectIndex);
        // The first event may have removed one of the fixtures.
        if (instances(&a, &b)) PerformEvent_Instance(b, a, EVENT_COLLISION, a->objectIndex);
        world->current = nullptr;
    }
    world->contacts.count = 0;
}

// Advances the world by one room step, 1 / room_speed seconds. Paths move even while the world is
// paused, and before the old positions are stored, so a previous position already includes the
// path's move.
void PhysicsWorld_Step(CPhysicsWorld* world, int32_t room_speed, bool any_path) {
    if (room_speed < 1) return;
    if (any_path) PhysicsWorld_ApplyPaths(world);
    if (world->paused) return;
    PhysicsWorld_StoreOldPositions(world);
    if (world->updateSpeed > 0) {
        // The number of library steps in this room step, possibly fractional. An update speed of
        // 60 in a room at 40 gives n = 1.5: one step of 1/60 s and one of 0.5/60 s, together 1/40
        // s. At a room speed of 30 it gives two full steps.
        float n = static_cast<float>(world->updateSpeed) / static_cast<float>(room_speed);
        float dt = 1.0f / static_cast<float>(world->updateSpeed);
        while (n > 0) {
            world->world->Step(n > 1 ? dt : n * dt, world->iterations, world->iterations);
            // Runs between sub-steps, when the library is unlocked, so queued changes take effect
            // before the next one.
            PhysicsWorld_RunDeferred(world);
            n -= 1;
        }
    }
    world->world->ClearForces();
    PhysicsWorld_UpdateInstances(world);
    PhysicsWorld_FireContactEvents(world);
}

// ---- Contacts ------------------------------------------------------------------------

void CRunnerContactListener::BeginContact(b2Contact* contact) {
    // Contacts with a sensor are never solved and so never reach PostSolve; they are recorded
    // here, once, when the overlap starts. Solid contacts are left to PostSolve, which runs again
    // in each sub-step that solves them.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
        PhysicsWorld_PushContact(world_, contact);
    }
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    PhysicsWorld_PushContact(world_, contact);
}

bool CRunnerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const PhysicsFixtureEntry* ea = Physics_FixtureEntry(a);
    const PhysicsFixtureEntry* eb = Physics_FixtureEntry(b);
    if (!ea || !eb) return false;
    // A shared non-zero group decides alone: positive collides, negative does not. Otherwise, as
    // with groups 1 and 2 or group 0, both masks must accept the other's category.
    if (ea->words.group == eb->words.group && ea->words.group != 0) return ea->words.group > 0;
    return (ea->words.mask & eb->words.category) != 0 && (eb->words.mask & ea->words.category) != 0;
}

void PhysicsWorld_PushContact(CPhysicsWorld* world, b2Contact* contact) {
    PhysicsContactStack_Push(&world->contacts, contact);
}

void PhysicsContactStack_Push(PhysicsContactStack* stack, b2Contact* contact) {
    b2WorldManifold world_manifold;
    contact->GetWorldManifold(&world_manifold);
    const b2Manifold& manifold = *contact->GetManifold();
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    for (int32_t i = 0; i < stack->count; i++) {
        PhysicsContactRecord& record = stack->records[i];
        // A pair has one record whichever order its fixtures come in, so several sub-steps or
        // contacts add manifolds to it instead of firing more events.
        if ((record.fixtureA == a && record.fixtureB == b) || (record.fixtureA == b && record.fixtureB == a)) {
            PhysicsContactStack_AddManifold(&record, manifold, world_manifold);
            return;
        }
    }
    if (stack->count == stack->capacity) GrowStack(stack);
    PhysicsContactRecord& record = stack->records[stack->count++];
    record.fixtureA = a;
    record.fixtureB = b;
    record.manifoldCount = 1;
    // The manifolds are copied, because the library changes or frees its contact after the
    // callback. A reused slot may hold old manifolds past `manifoldCount`; they are never read.
    record.manifolds[0] = manifold;
    record.worldManifolds[0] = world_manifold;
}

void PhysicsContactStack_AddManifold(PhysicsContactRecord* record, const b2Manifold& manifold,
                                     const b2WorldManifold& world_manifold) {
    if (record->manifoldCount >= PHYSICS_MAX_MANIFOLDS) {
        Console_Debug->Output("WARNING: Too many manifolds in collision\n");
        return;
    }
    record->manifolds[record->manifoldCount] = manifold;
    record->worldManifolds[record->manifoldCount] = world_manifold;
    record->manifoldCount++;
}

PhysicsContactRecord* PhysicsContactStack_Pop(PhysicsContactStack* stack) {
    if (stack->count <= 0) return nullptr;
    return &stack->records[--stack->count];
}

// To be called before a fixture is destroyed, or records would keep a dangling pointer. A record
// with a nulled fixture is skipped when events fire.
void PhysicsContactStack_ForgetFixture(CPhysicsWorld* world, const b2Fixture* fixture) {
    if (!world || !fixture) return;
    auto forget = [fixture](PhysicsContactRecord& record) {
        if (record.fixtureA == fixture) record.fixtureA = nullptr;
        if (record.fixtureB == fixture) record.fixtureB = nullptr;
    };
    for (int32_t i = 0; i < world->contacts.count; i++) forget(world->contacts.records[i]);
    // The record being reported has already been popped and lies beyond `count`, so the loop above
    // does not reach it.
    if (world->current) forget(*world->current);
}

// ---- Categories ----------------------------------------------------------------------

int32_t PhysicsWorld_CollisionCategory(CPhysicsWorld* world, int32_t owner) {
    for (int32_t slot = 0; slot < PHYSICS_CATEGORY_COUNT; slot++) {
        if (world->categories[slot].object == owner) return slot;
    }
    for (int32_t slot = 0; slot < PHYSICS_CATEGORY_COUNT; slot++) {
        PhysicsCategory& category = world->categories[slot];
        if (category.object != -1) continue;
        category.object = owner;
        // The slot number gives the bit: slot 3 has category 8. The empty mask accepts nothing
        // until PhysicsWorld_AssignCategory links partners.
        category.categoryBits = 1u << slot;
        category.maskBits = 0;
        return slot;
    }
    char message[512];
    std::snprintf(message, sizeof message,
                  "Unable to assign a collision category for object %s.\nConsider using parenting to reduce "
                  "collision overheads where possible.",
                  Object_GetName(owner));
    Error_ShowReport(message, false);
    return -1;
}

// Gives an object a category slot, shared with the highest ancestor reached while each parent has
// as many collision partners as the object. This spares slots, which are limited. Answers -1 for
// an object without partners or when no slot is left.
int32_t PhysicsWorld_AssignCategory(CPhysicsWorld* world, int32_t object_index) {
    std::vector<int32_t> partners = Partners(object_index);
    if (partners.empty()) return -1;
    int32_t owner = object_index;
    // Parent chains cannot loop; the bound only guards the walk.
    for (int32_t guard = 0; guard < 100000; guard++) {
        const CObjectDef* object = Object_Get(owner);
        int32_t parent = object ? object->parentIndex : -1;
        if (parent < 0 || !Object_Exists(parent) || Partners(parent).size() != partners.size()) break;
        owner = parent;
    }
    int32_t slot = PhysicsWorld_CollisionCategory(world, owner);
    if (slot < 0) return -1;
    for (int32_t partner : partners) {
        for (PhysicsCategory& category : world->categories) {
            if (category.object != partner) continue;
            // Both masks are widened, since the filter needs consent from both sides: slots 0 and
            // 2 gain mask bits 4 and 1. A partner without a category yet is passed over and linked
            // when its own turn comes.
            world->categories[slot].maskBits |= category.categoryBits;
            category.maskBits |= world->categories[slot].categoryBits;
        }
    }
    return slot;
}

void PhysicsWorld_ApplyCategories(CPhysicsWorld* world) {
    for (b2Body* body = world->world->GetBodyList(); body; body = body->GetNext()) {
        CPhysicsObject* object = Physics_InstanceObject(Physics_BodyInstance(body));
        if (!object || object->body != body || object->categorySlot < 0) continue;
        const PhysicsCategory& category = world->categories[object->categorySlot];
        for (auto& [index, entry] : object->fixtures) {
            // Masks grow as more objects get categories, so existing fixtures may hold old words.
            // Unchanged ones are skipped, because Refilter makes the library examine the fixture's
            // contacts again.
            if (entry->words.category == category.categoryBits && entry->words.mask == category.maskBits) continue;
            entry->words.category = category.categoryBits;
            entry->words.mask = category.maskBits;
            entry->fixture->Refilter();
        }
    }
}

// ---- Debug drawing ---------------------------------------------------------------------

void PhysicsWorld_DrawDebug(CPhysicsWorld* world, int32_t flags) {
    // Translates the caller's bits to the library's: 3 draws shapes and joints, while 16 and 32
    // have no effect. The flags are cleared after drawing.
    uint32_t draw = 0;
    if (flags & 1) draw |= b2Draw::e_shapeBit;
    if (flags & 2) draw |= b2Draw::e_jointBit;
    if (flags & 4) draw |= b2Draw::e_centerOfMassBit;
    if (flags & 8) draw |= b2Draw::e_aabbBit;
    if (flags & 64) draw |= b2Draw::e_pairBit;
    b2Draw* render = world->DebugRender();
    render->SetFlags(draw);
    world->world->DebugDraw();
    render->SetFlags(0);
}

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) {
    Draw_SetColour(DebugColour(colour));
    float f = 1.0f / world_->scale;
    for (int32 i = 0; i < count; i++) {
        const b2Vec2& a = vertices[i];
        // The modulo joins the last vertex back to the first and closes the outline.
        const b2Vec2& b = vertices[(i + 1) % count];
        Draw_Line(a.x * f, a.y * f, b.x * f, b.y * f);
    }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) {
    if (count < 3) return;
    Draw_SetColour(DebugColour(colour));
    float f = 1.0f / world_->scale;
    // A fan around vertex 0, which suits the library's convex polygons: four vertices give
    // triangles 0-1-2 and 0-2-3.
    for (int32 i = 1; i + 1 < count; i++) {
        Draw_Triangle(vertices[0].x * f, vertices[0].y * f, vertices[i].x * f, vertices[i].y * f,
                      vertices[i + 1].x * f, vertices[i + 1].y * f, false);
    }
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) {
    Draw_SetColour(DebugColour(colour));
    float f = 1.0f / world_->scale;
    Draw_Ellipse((centre.x - radius) * f, (centre.y - radius) * f, (centre.x + radius) * f, (centre.y + radius) * f,
                 true);
}

void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&, const b2Color& colour) {
    Draw_SetColour(DebugColour(colour));
    float f = 1.0f / world_->scale;
    Draw_Ellipse((centre.x - radius) * f, (centre.y - radius) * f, (centre.x + radius) * f, (centre.y + radius) * f,
                 false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) {
    Draw_SetColour(DebugColour(colour));
    float f = 1.0f / world_->scale;
    Draw_Line(p1.x * f, p1.y * f, p2.x * f, p2.y * f);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& transform) {
    float f = 1.0f / world_->scale;
    const b2Vec2& p = transform.p;
    b2Vec2 x_end = p + 0.4f * transform.q.GetXAxis();
    b2Vec2 y_end = p + 0.4f * transform.q.GetYAxis();
    // With red in the low byte, the x axis is drawn red and the y axis blue, each 0.4 m long.
    Draw_SetColour(0x0000FF);
    Draw_Line(p.x * f, p.y * f, x_end.x * f, x_end.y * f);
    Draw_SetColour(0xFF0000);
    Draw_Line(p.x * f, p.y * f, y_end.x * f, y_end.y * f);
}

// A square of `size` pixels around the point.
void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float size, const b2Color& colour) {
    Draw_SetColour(DebugColour(colour));
    float f = 1.0f / world_->scale;
    // The size is already in pixels, so it is applied after the centre is converted and does not
    // vary with the scale.
    float half = size / 2;
    Draw_Rectangle(p.x * f - half, p.y * f - half, p.x * f + half, p.y * f + half, false);
}

// ---- Library checks -----------------------------------------------------------------------

void Physics_InstallAssertHandler() {}

// Reports a failed check only; a null expression is shown as empty text, and a long one is cut to
// fit the buffer.
void Physics_AssertHandler(bool condition, const wchar_t* expression) {
    if (condition) return;
    char message[1024];
    std::snprintf(message, sizeof message, "%ls %s", expression ? expression : L"", "");
    Error_ShowReport(message, false);
}
