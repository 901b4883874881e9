/*
 * Turns fixture templates into Box2D bodies and fixtures for instances and carries out operations
 * on those bodies. A template is created, given a shape and bound; binding checks it, makes the
 * body and its CPhysicsObject if the instance has none in this world, and copies the template into
 * a library fixture. Numbers are tested before they reach the library, with the mass worked out in
 * advance, because its own checks would fail on them. Changes the library does not take during a
 * step go through the world's WhenUnlocked. A body's user data points to its instance and a
 * fixture's to its entry, so teardown must follow a fixed order.
 */
#include "Files/Physics/Physics_Body.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Joint.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Owns the templates by id. A bound body keeps no pointer to its template, so one can be deleted
// while bodies made from it live on.
std::map<uint32_t, CPhysicsFixture*>& Templates() {
    static std::map<uint32_t, CPhysicsFixture*> templates;
    return templates;
}
// Starts at 1, so 0 and negative numbers, which PhysicsFixture_Get turns away, do not name a
// template.
uint32_t NextFixtureId = 1;

bool Finite(float a) { return std::isfinite(a); }
bool Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// The strict convexity of a point list, clockwise as seen on the screen
// (y downwards): every other point lies strictly on the inner side of every
// edge. Computed in single precision.
bool Convex(const b2Vec2* points, int32_t count) {
    // For each edge i to j the cross product with every other point must be positive. In the
    // square (0, 0), (1, 0), (1, 1), (0, 1) the first edge and the third point give 1 * 1 - 1 * 0
    // = 1; walked the other way round the signs turn negative.
    for (int32_t i = 0; i < count; i++) {
        int32_t j = (i + 1) % count;
        for (int32_t k = 0; k < count; k++) {
            if (k == i || k == j) continue;
            float c = (points[k].y - points[i].y) * (points[j].x - points[i].x) -
                      (points[k].x - points[i].x) * (points[j].y - points[i].y);
            // Written as a negation so that a NaN is refused along with 0, which means three
            // points on one line.
            if (!(c > 0)) return false;
        }
    }
    return true;
}

// What the library's polygon set-up takes without failing: 3 to 8 points,
// strictly convex, no two closer than the weld distance, an area above its
// epsilon.
bool UsablePolygon(const b2Vec2* points, int32_t count) {
    if (count < 3 || count > PHYSICS_MAX_POINTS) return false;
    for (int32_t i = 0; i < count; i++) {
        if (!points[i].IsValid()) return false;
        for (int32_t j = i + 1; j < count; j++) {
            if (b2DistanceSquared(points[i], points[j]) < b2_linearSlop * b2_linearSlop) return false;
        }
    }
    if (!Convex(points, count)) return false;
    float area = 0;
    // Adds up the triangles that fan out from the first point: a unit square gives 0.5 + 0.5 = 1.
    for (int32_t i = 1; i + 1 < count; i++) area += 0.5f * b2Cross(points[i] - points[0], points[i + 1] - points[0]);
    return std::fabs(area) > 4 * b2_epsilon;
}

// Half of the slop is compared with half of a side, so each full side must exceed the slop. 4 *
// half_width * half_height is the full area.
bool UsableBox(float half_width, float half_height) {
    return half_width > 0.5f * b2_linearSlop && half_height > 0.5f * b2_linearSlop && Finite(half_width, half_height) &&
           4 * half_width * half_height > 4 * b2_epsilon;
}

bool UsableEdge(b2Vec2 a, b2Vec2 b) { return a.IsValid() && b.IsValid() && b2DistanceSquared(a, b) >= b2_linearSlop * b2_linearSlop; }

// The library's shape of a template.
struct TemplateShape {
    // These members are the storage behind the pointer that Of returns, so the TemplateShape must
    // live as long as that pointer is used.
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;

    // Fills the member that fits the template and returns it, or null for a template without a
    // shape. The library's set-up calls assert on degenerate input, so TemplateUsable has to pass
    // first. Calling it again for the same template rewrites the same values.
    const b2Shape* Of(const CPhysicsFixture* fixture) {
        switch (fixture->shape) {
            case PhysicsShapeKind::Circle:
                circle.m_radius = fixture->radius;
                return &circle;
            case PhysicsShapeKind::Box:
                polygon.SetAsBox(fixture->halfWidth, fixture->halfHeight);
                return &polygon;
            case PhysicsShapeKind::Polygon:
                polygon.Set(fixture->points, fixture->pointCount);
                return &polygon;
            case PhysicsShapeKind::Edge:
                edge.SetTwoSided(fixture->points[0], fixture->points[1]);
                return &edge;
            case PhysicsShapeKind::None:
                break;
        }
        return nullptr;
    }
};

bool Finite(const b2MassData& data) { return Finite(data.mass) && Finite(data.I) && data.center.IsValid(); }

// A shape whose area (its mass at density 1) and inertia the library can
// hold: a huge circle or polygon gives infinities there.
bool ShapeMassUsable(const b2Shape* shape) {
    b2MassData data;
    shape->ComputeMass(&data, 1);
    return Finite(data);
}

// A borrowed shape with a density of its own, so that a change can be weighed before any fixture
// is touched.
struct MassPart {
    const b2Shape* shape;
    float density;
};

// The library's mass computation of a dynamic body over these fixtures,
// done as it does it, in single precision: false when its own check would
// fail (the inertia about the centre must stay above 0) or when the mass,
// the centre, the inertia or their inverses would not be finite.
bool BodyMassUsable(const std::vector<MassPart>& parts, bool fixed_rotation) {
    float mass = 0, inertia = 0;
    b2Vec2 centre(0, 0);
    for (const MassPart& part : parts) {
        // A part without density adds neither mass nor inertia, so it cannot spoil the sums.
        if (part.density == 0) continue;
        b2MassData data;
        part.shape->ComputeMass(&data, part.density);
        if (!Finite(data)) return false;
        mass += data.mass;
        // The centre is summed weighted by mass and divided afterwards: masses 1 at (0, 0) and 3
        // at (4, 0) give 12 / 4 = 3 for x.
        centre += data.mass * data.center;
        inertia += data.I;
    }
    // Parts that are finite one by one can still overflow when added up.
    if (!Finite(mass) || !Finite(inertia) || !centre.IsValid()) return false;
    if (mass > 0) {
        float inverse = 1.0f / mass;
        if (!Finite(inverse)) return false;
        centre *= inverse;
        if (!centre.IsValid()) return false;
    }
    if (inertia > 0 && !fixed_rotation) {
        // Moves the inertia from the body's origin to its centre of mass. Two point masses, 1 at
        // (0, 0) and 3 at (4, 0), have 48 about the origin; 48 - 4 * 3 * 3 leaves 12.
        float centred = inertia - mass * b2Dot(centre, centre);
        // The negation catches NaN as well as 0 and below. A tiny positive value is refused too
        // when its inverse overflows.
        if (!(centred > 0) || !Finite(1.0f / centred)) return false;
    }
    return true;
}

// The fixtures of a body as mass parts, one of them (`changed`) with another
// density or left out (`without`).
std::vector<MassPart> PartsOf(const b2Body* body, const b2Fixture* changed = nullptr, float density = 0,
                              const b2Fixture* without = nullptr) {
    std::vector<MassPart> parts;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // With the null defaults neither comparison matches a real fixture, so a plain call lists
        // the body as it is.
        if (f == without) continue;
        parts.push_back({f->GetShape(), f == changed ? density : f->GetDensity()});
    }
    return parts;
}

void ReportMass(const char* what, const char* name) {
    char message[640];
    std::snprintf(message, sizeof message,
                  "%s would give the physics body of %s a mass or inertia that is not a finite number: refused", what,
                  name ? name : "<undefined>");
    Error_ShowReport(message, false);
}

// Finds the object's name through the body's instance; a body without one is reported as
// "<undefined>".
void ReportMass(const char* what, const b2Body* body) {
    const CObjectInstance* instance = Physics_BodyInstance(body);
    ReportMass(what, instance ? Object_GetName(instance->objectIndex) : nullptr);
}

// `format` must hold exactly one %s, for the name. `abort` goes on to Error_ShowReport.
void ReportFor(const char* format, const char* name, bool abort) {
    char message[512];
    std::snprintf(message, sizeof message, format, name ? name : "<undefined>");
    Error_ShowReport(message, abort);
}

// The library fixture of a template on a body, recorded under its index.
int32_t CreateFixtureOn(CPhysicsObject* object, const CPhysicsFixture* fixture) {
    // May be a local because the library clones the shape in CreateFixture. The world must be
    // unlocked here, which binding checks beforehand.
    TemplateShape shape;
    b2FixtureDef definition;
    definition.shape = shape.Of(fixture);
    if (!definition.shape) return -1;
    definition.friction = fixture->friction;
    definition.restitution = fixture->restitution;
    definition.density = fixture->density;
    definition.isSensor = fixture->sensor;
    // Made before the fixture because the definition carries its address as user data. The entry's
    // own pointer to the fixture can only be filled in once CreateFixture returns.
    auto* entry = new PhysicsFixtureEntry;
    entry->words = fixture->filter;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(entry);
    entry->fixture = object->body->CreateFixture(&definition);
    return PhysicsObject_AddFixture(object, entry);
}

// A template whose shape and numbers the library takes; otherwise the
// report and false.
bool TemplateUsable(const CPhysicsFixture* fixture, const char* name) {
    bool shape_ok = true;
    switch (fixture->shape) {
        case PhysicsShapeKind::Circle:
            shape_ok = fixture->radius > 0 && Finite(fixture->radius);
            break;
        case PhysicsShapeKind::Box:
            shape_ok = UsableBox(fixture->halfWidth, fixture->halfHeight);
            break;
        case PhysicsShapeKind::Polygon:
            // Tested in full again here: PhysicsFixture_AddPoint keeps a point that breaks the
            // convexity and does not look at distances or area.
            shape_ok = UsablePolygon(fixture->points, fixture->pointCount);
            break;
        case PhysicsShapeKind::Edge:
            shape_ok = UsableEdge(fixture->points[0], fixture->points[1]);
            break;
        // Passes because binding has already turned away a template without a shape.
        case PhysicsShapeKind::None:
            break;
    }
    if (!shape_ok) {
        char message[512];
        std::snprintf(message, sizeof message,
                      "The shape of physics fixture %u is degenerate (too small, concave or with points too close "
                      "together): it is not bound to %s",
                      fixture->id, name);
        Error_ShowReport(message, false);
        return false;
    }
    // Density and both dampings must be finite and at least 0; friction and restitution need only
    // be finite, so negative ones pass.
    bool numbers_ok = Finite(fixture->density) && fixture->density >= 0 && Finite(fixture->friction) &&
                      Finite(fixture->restitution) && Finite(fixture->linearDamping) && fixture->linearDamping >= 0 &&
                      Finite(fixture->angularDamping) && fixture->angularDamping >= 0;
    if (!numbers_ok) {
        char message[512];
        std::snprintf(message, sizeof message,
                      "Physics fixture %u has a density or damping that is negative or not a number, or a friction "
                      "or restitution that is not a number: it is not bound to %s",
                      fixture->id, name);
        Error_ShowReport(message, false);
        return false;
    }
    return true;
}

void ReportNotFinite() { Error_ShowReport("A physics value must be a finite number", false); }

}  // namespace

// ---- Templates ---------------------------------------------------------------------

CPhysicsFixture* PhysicsFixture_Create() {
    auto* fixture = new CPhysicsFixture;
    fixture->id = NextFixtureId++;
    Templates()[fixture->id] = fixture;
    return fixture;
}

CPhysicsFixture* PhysicsFixture_Get(int32_t id) {
    // Must come before the cast, which would turn a negative id into a large positive one.
    if (id <= 0) return nullptr;
    auto found = Templates().find(static_cast<uint32_t>(id));
    return found == Templates().end() ? nullptr : found->second;
}

bool PhysicsFixture_Delete(int32_t id) {
    CPhysicsFixture* fixture = PhysicsFixture_Get(id);
    if (!fixture) return false;
    // Erased while the template still exists, since its id is the key.
    Templates().erase(fixture->id);
    delete fixture;
    return true;
}

void PhysicsFixture_FreeAll() {
    for (auto& [id, fixture] : Templates()) delete fixture;
    Templates().clear();
    // Numbering starts over, so an id kept from before this call may later name a different
    // template.
    NextFixtureId = 1;
}

bool PhysicsFixture_SetCircle(CPhysicsFixture* fixture, float radius) {
    // The negated comparison also refuses NaN. A refused radius leaves the template's previous
    // shape as it was.
    if (!(radius > 0) || !Finite(radius)) return false;
    fixture->shape = PhysicsShapeKind::Circle;
    fixture->radius = radius;
    fixture->pointCount = 0;
    return true;
}

bool PhysicsFixture_SetBox(CPhysicsFixture* fixture, float half_width, float half_height) {
    if (!UsableBox(half_width, half_height)) return false;
    fixture->shape = PhysicsShapeKind::Box;
    fixture->halfWidth = half_width;
    fixture->halfHeight = half_height;
    fixture->pointCount = 0;
    return true;
}

// Starts an empty outline; calling it again drops the points gathered so far.
// PhysicsFixture_AddPoint takes points only after this call.
void PhysicsFixture_SetPolygon(CPhysicsFixture* fixture) {
    fixture->shape = PhysicsShapeKind::Polygon;
    fixture->pointCount = 0;
}

bool PhysicsFixture_SetEdge(CPhysicsFixture* fixture, float x1, float y1, float x2, float y2) {
    if (!UsableEdge(b2Vec2(x1, y1), b2Vec2(x2, y2))) return false;
    fixture->shape = PhysicsShapeKind::Edge;
    // An edge shares the polygon's point array and uses its first two entries, which
    // TemplateShape::Of reads back.
    fixture->points[0] = b2Vec2(x1, y1);
    fixture->points[1] = b2Vec2(x2, y2);
    fixture->pointCount = 2;
    return true;
}

bool PhysicsFixture_AddPoint(CPhysicsFixture* fixture, float x, float y) {
    // These refusals are silent. The count test keeps the write below inside the array of
    // PHYSICS_MAX_POINTS.
    if (fixture->shape != PhysicsShapeKind::Polygon || fixture->pointCount >= PHYSICS_MAX_POINTS || !Finite(x, y)) {
        return false;
    }
    fixture->points[fixture->pointCount++] = b2Vec2(x, y);
    // Convexity has no meaning before the third point. (0, 0), (1, 1), (1, 0) is reported at its
    // third point for its order. The point stays in the template all the same, and binding then
    // refuses the polygon.
    if (fixture->pointCount < 3 || Convex(fixture->points, fixture->pointCount)) return true;
    char message[256];
    std::snprintf(message, sizeof message, "ERROR: The polygon shape for fixture %u is concave or ordered anti-clockwise",
                  fixture->id);
    Error_ShowReport(message, false);
    return false;
}

// ---- Binding ---------------------------------------------------------------------------

int32_t PhysicsWorld_BindFixture(CPhysicsWorld* world, CPhysicsFixture* fixture, CObjectInstance* instance,
                                 float offset_x, float offset_y) {
    if (!world || !fixture || !instance) return -1;
    const char* name = Object_GetName(instance->objectIndex);
    if (fixture->shape == PhysicsShapeKind::Polygon && fixture->pointCount < 3) {
        // Two points do not make a polygon (an edge has its own shape).
        ReportFor("Too few vertices in polygon shape fixture for %s", name, true);
        return -1;
    }
    if (fixture->shape == PhysicsShapeKind::None) {
        ReportFor("No fixture shape data present for %s\n", name, true);
        return -1;
    }
    // Comes before the first use of TemplateShape::Of below, whose library calls need a shape that
    // has been checked.
    if (!TemplateUsable(fixture, name)) return -1;
    if (!Finite(offset_x, offset_y)) {
        ReportNotFinite();
        return -1;
    }
    // The caller gets the fixture's index as the result, so the work cannot be put off until the
    // step ends and is refused instead.
    if (world->Locked()) {
        Error_ShowReport("A fixture cannot be bound while the physics world is stepping", false);
        return -1;
    }
    TemplateShape shape;
    if (!ShapeMassUsable(shape.Of(fixture))) {
        char message[512];
        std::snprintf(message, sizeof message,
                      "The shape of physics fixture %u is too large: its area or inertia is not a finite number: it is "
                      "not bound to %s",
                      fixture->id, name ? name : "<undefined>");
        Error_ShowReport(message, false);
        return -1;
    }

    CPhysicsObject* object = Physics_InstanceObject(instance);
    if (object && object->world != world) {
        // A body left in another room's world cannot take part here.
        Physics_DestroyInstanceBody(instance);
        // The old object has just been deleted; null sends the rest of the function down the
        // new-body way.
        object = nullptr;
    }
    // A dynamic body (the new body of a template with a density, or a body
    // that is dynamic already) gets its mass from its fixtures at once.
    bool dynamic = object ? object->body->GetType() == b2_dynamicBody : fixture->density > 0;
    if (dynamic) {
        // The parts the body would have after binding: its present fixtures plus the template. A
        // new body starts with the template alone.
        std::vector<MassPart> parts = object ? PartsOf(object->body) : std::vector<MassPart>{};
        parts.push_back({shape.Of(fixture), fixture->density});
        if (!BodyMassUsable(parts, object && object->body->IsFixedRotation())) {
            char what[64];
            std::snprintf(what, sizeof what, "Physics fixture %u", fixture->id);
            ReportMass(what, name);
            return -1;
        }
    }
    // The instance's angle is in degrees and turns the other way from the body's, hence the sign:
    // 90 becomes about -1.5708 radians.
    float angle = -instance->imageAngle * PHYSICS_PI / 180.0f;
    float rx, ry;
    PhysicsWorld_RotateOffset(offset_x, offset_y, angle, &rx, &ry);
    // The turned offset is taken off in room units and the result is scaled to world units: x =
    // 100 with no offset and scale 0.1 gives 10.
    b2Vec2 position((instance->x - rx) * world->scale, (instance->y - ry) * world->scale);
    // Matters only for a new body; one that already exists stays where it is and uses neither
    // value.
    if (!object && (!position.IsValid() || !Finite(angle))) {
        ReportFor("The position or angle of an instance of %s is not a finite number: no physics body is made", name,
                  false);
        return -1;
    }

    // The category depends on the instance's object. The words are written into the template
    // itself, from which CreateFixtureOn copies them into the entry, so binding the same template
    // for another object overwrites them.
    int32_t slot = PhysicsWorld_AssignCategory(world, instance->objectIndex);
    if (slot >= 0) {
        fixture->filter.category = world->categories[slot].categoryBits;
        fixture->filter.mask = world->categories[slot].maskBits;
    } else {
        fixture->filter.category = 0;
        fixture->filter.mask = 0;
    }
    // An existing body gains only the fixture. The template's damping, awake and kinematic
    // settings and the offset have no effect on it.
    if (object) return CreateFixtureOn(object, fixture);

    b2BodyDef definition;
    // A density above 0 wins over the kinematic flag; that flag counts only at density 0, and
    // without it the body is static.
    definition.type = fixture->density > 0 ? b2_dynamicBody : fixture->kinematic ? b2_kinematicBody : b2_staticBody;
    definition.awake = fixture->awake;
    definition.allowSleep = true;
    definition.bullet = false;
    definition.fixedRotation = false;
    definition.enabled = true;
    definition.gravityScale = 1;
    definition.linearDamping = fixture->linearDamping;
    definition.angularDamping = fixture->angularDamping;
    definition.angle = angle;
    definition.position = position;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(instance);
    b2Body* body = world->world->CreateBody(&definition);
    // Takes its previous position from the body, so it has to be made after CreateBody.
    object = new CPhysicsObject(world, body, slot, offset_x, offset_y);
    instance->physicsBody = static_cast<IPhysicsObject*>(object);
    int32_t index = CreateFixtureOn(object, fixture);
    PhysicsWorld_ApplyCategories(world);
    return index;
}

// Builds a temporary template from the object's stored shape and settings, binds it and deletes
// it. Nothing is made when the object does not use physics, the room has no world or the
// instance's sprite does not exist.
void Physics_CreateInstanceBody(CObjectInstance* instance, CRoom* room) {
    const CObjectDef* object = instance->object;
    CPhysicsWorld* world = Physics_RoomWorld(room);
    if (!object || !object->usesPhysics || !world || !Sprite_Exists(instance->spriteIndex)) return;
    float s = world->scale;
    CPhysicsFixture* fixture = PhysicsFixture_Create();
    // A flag instead of an early return, so that a refused shape still reaches the deletion of the
    // template at the end.
    bool shaped = true;
    if (object->physicsShape == 0) {
        if (object->shapePointCount < 2) {
            ReportFor("Corrupt shape data for %s\n", object->name, false);
            shaped = false;
        } else {
            // A circle keeps its radius in the x of its second point, which is why two points are
            // required. With x = 16, world scale 0.1 and image scale 2 the radius is 3.2.
            float radius = object->shapePoints[1].x * s;
            // Scales that differ are reported, and the circle is then made with its unscaled
            // radius.
            if (std::fabs(instance->imageXScale - instance->imageYScale) >= 0.0001f) {
                ReportFor("Image scale for physics object using circle collision should not vary across axes: %s\n",
                          object->name, false);
            } else {
                radius *= std::fabs(instance->imageXScale);
            }
            if (!PhysicsFixture_SetCircle(fixture, radius)) {
                ReportFor("The circle of physics object %s has no positive radius: it gets no physics body", object->name,
                          false);
                shaped = false;
            }
        }
    } else {
        PhysicsFixture_SetPolygon(fixture);
        float xs = instance->imageXScale, ys = instance->imageYScale;
        // Mirroring along one axis turns a clockwise outline anti-clockwise, which Convex refuses;
        // reading the points backwards restores the order. Mirrored along both axes the outline is
        // only turned, the product is positive and the order stays.
        bool reverse = xs * ys < 0;
        for (int32_t i = 0; i < object->shapePointCount; i++) {
            const ObjectShapePoint& p = object->shapePoints[reverse ? object->shapePointCount - 1 - i : i];
            // The result is not needed: binding tests the finished polygon again.
            PhysicsFixture_AddPoint(fixture, p.x * s * xs, p.y * s * ys);
        }
    }
    if (shaped) {
        fixture->density = object->density;
        fixture->restitution = object->restitution;
        fixture->friction = object->friction;
        fixture->sensor = object->physicsSensor;
        fixture->filter.group = static_cast<int16_t>(object->physicsGroup);
        fixture->linearDamping = object->linearDamping;
        fixture->angularDamping = object->angularDamping;
        fixture->awake = object->awake;
        fixture->kinematic = object->kinematic;
        PhysicsWorld_BindFixture(world, fixture, instance, 0, 0);
    }
    // The template served this instance alone.
    PhysicsFixture_Delete(static_cast<int32_t>(fixture->id));
}

void Physics_DestroyInstanceBody(CObjectInstance* instance) {
    CPhysicsObject* object = Physics_InstanceObject(instance);
    if (!object) return;
    // Cleared first so that the instance no longer leads to an object being taken down. Deleting
    // the object right after PhysicsObject_Destroy works even during a step, because the postponed
    // part holds the body and the entries, not the object.
    instance->physicsBody = nullptr;
    PhysicsObject_Destroy(object);
    delete object;
}

// ---- The physics object -------------------------------------------------------------------

CPhysicsObject::CPhysicsObject(CPhysicsWorld* owner, b2Body* library_body, int32_t category_slot, float offset_x,
                               float offset_y)
    : world(owner),
      body(library_body),
      offsetX(offset_x),
      offsetY(offset_y),
      previousX(library_body->GetPosition().x),
      previousY(library_body->GetPosition().y),
      categorySlot(category_slot) {}

// Frees the entries still listed. PhysicsObject_Destroy empties the list beforehand, so entries it
// has taken over are not freed twice.
CPhysicsObject::~CPhysicsObject() {
    for (auto& [index, entry] : fixtures) delete entry;
}

void CPhysicsObject::Position(double* x, double* y) const {
    *x = body->GetPosition().x;
    *y = body->GetPosition().y;
}

void CPhysicsObject::LinearVelocity(double* vx, double* vy) const {
    *vx = body->GetLinearVelocity().x;
    *vy = body->GetLinearVelocity().y;
}

void CPhysicsObject::SetAngularDamping(double damping) {
    // Other values are ignored without a report. The call only stores a number in the body, so it
    // need not wait for the end of a step.
    if (std::isfinite(damping) && damping >= 0) body->SetAngularDamping(static_cast<float>(damping));
}

void CPhysicsObject::SetLinearDamping(double damping) {
    if (std::isfinite(damping) && damping >= 0) body->SetLinearDamping(static_cast<float>(damping));
}

void CPhysicsObject::SetFixedRotation(bool fixed) {
    // The lambda captures the body and not `this`, since the object may be deleted before a
    // postponed call runs. The other postponed setters below do the same.
    b2Body* b = body;
    // Turning freely again makes the library centre the inertia.
    if (!fixed && b->GetType() == b2_dynamicBody && !BodyMassUsable(PartsOf(b), false)) {
        ReportMass("Turning freely", b);
        return;
    }
    world->WhenUnlocked([b, fixed] { b->SetFixedRotation(fixed); });
}

void CPhysicsObject::SetActive(bool active) {
    b2Body* b = body;
    world->WhenUnlocked([b, active] { b->SetEnabled(active); });
}

double CPhysicsObject::CentreInertia() const {
    b2Vec2 c = body->GetLocalCenter();
    // The library reports inertia about the body's origin; this takes it back to the centre of
    // mass. Mass 2, centre (3, 0) and inertia 20 give 20 - 2 * 9 = 2.
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

void CPhysicsObject::LocalCentre(double* x, double* y) const {
    *x = body->GetLocalCenter().x;
    *y = body->GetLocalCenter().y;
}

void CPhysicsObject::WorldCentre(double* x, double* y) const {
    *x = body->GetWorldCenter().x;
    *y = body->GetWorldCenter().y;
}

void CPhysicsObject::SetRotation(double degrees) {
    // Keeps the sign, unlike the image angle at binding, so `degrees` counts in the body's own
    // direction.
    float angle = static_cast<float>(degrees * PHYSICS_PI / 180.0);
    if (!Finite(angle)) return;
    b2Body* b = body;
    world->WhenUnlocked([b, angle] {
        // The position is read when the call runs, so a postponed turn keeps the place the body
        // has reached by then.
        b->SetTransform(b->GetPosition(), angle);
        // SetTransform does not wake a sleeping body.
        b->SetAwake(true);
    });
}

void CPhysicsObject::SetPosition(double x, double y) {
    b2Vec2 position(static_cast<float>(x), static_cast<float>(y));
    if (!position.IsValid()) return;
    b2Body* b = body;
    world->WhenUnlocked([b, position] {
        // The angle is likewise read when the call runs, so an earlier postponed SetRotation is
        // not undone.
        b->SetTransform(position, b->GetAngle());
        b->SetAwake(true);
    });
}

void CPhysicsObject::SetAngularVelocity(double degrees_per_second) {
    float speed = static_cast<float>(degrees_per_second * PHYSICS_PI / 180.0);
    if (!Finite(speed)) return;
    if (body->GetType() != b2_staticBody) body->SetAngularVelocity(speed);
    body->SetAwake(true);
}

void CPhysicsObject::SetLinearVelocity(double vx, double vy) {
    b2Vec2 velocity(static_cast<float>(vx), static_cast<float>(vy));
    if (!velocity.IsValid()) return;
    b2Body* b = body;
    world->WhenUnlocked([b, velocity] {
        // A static body cannot move, so a velocity other than 0 makes it kinematic, and it stays
        // so afterwards. The type change is why this waits for an unlocked world while
        // SetAngularVelocity does not. A zero velocity leaves a static body static.
        if (b->GetType() == b2_staticBody && (velocity.x != 0 || velocity.y != 0)) b->SetType(b2_kinematicBody);
        if (b->GetType() != b2_staticBody) b->SetLinearVelocity(velocity);
        b->SetAwake(true);
    });
}

// ---- Body operations -------------------------------------------------------------------

int32_t PhysicsObject_AddFixture(CPhysicsObject* object, PhysicsFixtureEntry* entry) {
    // The counter only goes up here, so the index of a removed fixture is not given to a later
    // one.
    int32_t index = object->nextFixture++;
    object->fixtures[index] = entry;
    return index;
}

namespace {

// The body is null once PhysicsObject_Destroy has run, so forces on such an object do nothing.
bool Dynamic(CPhysicsObject* object) { return object->body && object->body->GetType() == b2_dynamicBody; }

const PhysicsFixtureEntry* Entry(const CPhysicsObject* object, int32_t index) {
    auto found = object->fixtures.find(index);
    return found == object->fixtures.end() ? nullptr : found->second;
}

}  // namespace

void PhysicsObject_ApplyForce(CPhysicsObject* object, float x, float y, float fx, float fy) {
    // Tested before the body's type, so a bad number is reported for static and kinematic bodies
    // too, where a good one is ignored.
    if (!Finite(x, y) || !Finite(fx, fy)) return ReportNotFinite();
    if (Dynamic(object)) object->body->ApplyForce(b2Vec2(fx, fy), b2Vec2(x, y), true);
}

void PhysicsObject_ApplyImpulse(CPhysicsObject* object, float x, float y, float ix, float iy) {
    if (!Finite(x, y) || !Finite(ix, iy)) return ReportNotFinite();
    if (Dynamic(object)) object->body->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(x, y), true);
}

void PhysicsObject_ApplyLocalForce(CPhysicsObject* object, float x, float y, float fx, float fy) {
    if (!Finite(x, y) || !Finite(fx, fy)) return ReportNotFinite();
    if (!Dynamic(object)) return;
    b2Body* body = object->body;
    // Force and point are given in the body's own frame: on a body turned by pi / 2 the local
    // force (1, 0) acts as (0, 1) in the world. The force is only turned, the point is turned and
    // moved.
    body->ApplyForce(body->GetWorldVector(b2Vec2(fx, fy)), body->GetWorldPoint(b2Vec2(x, y)), true);
}

void PhysicsObject_ApplyLocalImpulse(CPhysicsObject* object, float x, float y, float ix, float iy) {
    if (!Finite(x, y) || !Finite(ix, iy)) return ReportNotFinite();
    if (!Dynamic(object)) return;
    b2Body* body = object->body;
    body->ApplyLinearImpulse(body->GetWorldVector(b2Vec2(ix, iy)), body->GetWorldPoint(b2Vec2(x, y)), true);
}

void PhysicsObject_ApplyTorque(CPhysicsObject* object, float torque) {
    if (!Finite(torque)) return ReportNotFinite();
    if (Dynamic(object)) object->body->ApplyTorque(torque, true);
}

void PhysicsObject_SetMassData(CPhysicsObject* object, float mass, float centre_x, float centre_y, float inertia) {
    if (!Finite(mass) || !Finite(centre_x, centre_y) || !Finite(inertia)) return ReportNotFinite();
    b2Body* body = object->body;
    // The library takes a mass of 0 or less as 1 and needs a positive
    // inertia about the centre.
    float used_mass = mass > 0 ? mass : 1;
    // Inertia is given about the body's origin and must cover the offset of the centre: mass 2
    // with centre (3, 0) needs more than 18. The test applies only when an inertia above 0 is
    // given and the body may turn.
    float centred = inertia - used_mass * (centre_x * centre_x + centre_y * centre_y);
    if (inertia > 0 && !body->IsFixedRotation() && !(centred > 0)) {
        Error_ShowReport("The inertia of a physics body must exceed its mass times the square of its centre's distance",
                         false);
        return;
    }
    // The library stores the inverses of mass and inertia; a value can be positive and still have
    // an infinite inverse.
    if (!Finite(1.0f / used_mass) || (inertia > 0 && !body->IsFixedRotation() && !Finite(1.0f / centred))) {
        Error_ShowReport("The mass or inertia of a physics body is too small to be divided by", false);
        return;
    }
    b2MassData data;
    data.mass = mass;
    data.center = b2Vec2(centre_x, centre_y);
    data.I = inertia;
    // The data is captured by value because the local is gone when a postponed call runs.
    object->world->WhenUnlocked([body, data] { body->SetMassData(&data); });
}

float PhysicsObject_GetFriction(const CPhysicsObject* object, int32_t index) {
    const PhysicsFixtureEntry* entry = Entry(object, index);
    // An index without a fixture reads as 0, the same as a fixture whose friction is 0; density
    // and restitution answer alike.
    return entry ? entry->fixture->GetFriction() : 0;
}

float PhysicsObject_GetDensity(const CPhysicsObject* object, int32_t index) {
    const PhysicsFixtureEntry* entry = Entry(object, index);
    return entry ? entry->fixture->GetDensity() : 0;
}

float PhysicsObject_GetRestitution(const CPhysicsObject* object, int32_t index) {
    const PhysicsFixtureEntry* entry = Entry(object, index);
    return entry ? entry->fixture->GetRestitution() : 0;
}

void PhysicsObject_SetFriction(CPhysicsObject* object, int32_t index, float value) {
    const PhysicsFixtureEntry* entry = Entry(object, index);
    if (!entry) return;
    if (!Finite(value)) return ReportNotFinite();
    // Contacts that already exist keep the friction they were made with; new ones use this value.
    entry->fixture->SetFriction(value);
}

void PhysicsObject_SetRestitution(CPhysicsObject* object, int32_t index, float value) {
    const PhysicsFixtureEntry* entry = Entry(object, index);
    if (!entry) return;
    if (!Finite(value)) return ReportNotFinite();
    entry->fixture->SetRestitution(value);
}

void PhysicsObject_SetDensity(CPhysicsObject* object, int32_t index, float value) {
    const PhysicsFixtureEntry* entry = Entry(object, index);
    if (!entry) return;
    if (!(Finite(value) && value >= 0)) {
        // A bad density goes to the library's assertion handler, unlike bad friction or
        // restitution, and the fixture keeps its old one.
        Physics_AssertHandler(false, L"b2IsValid(density) && density >= 0.0f");
        return;
    }
    b2Body* body = object->body;
    if (body->GetType() == b2_dynamicBody &&
        !BodyMassUsable(PartsOf(body, entry->fixture, value), body->IsFixedRotation())) {
        ReportMass("This density", body);
        return;
    }
    // Setting a density does not change the body's mass, hence the reset after it. During a step
    // the density changes at once and the mass follows when the world is unlocked.
    entry->fixture->SetDensity(value);
    object->world->WhenUnlocked([body] { body->ResetMassData(); });
}

bool PhysicsObject_RemoveFixture(CPhysicsObject* object, int32_t index) {
    auto found = object->fixtures.find(index);
    if (found == object->fixtures.end() || !object->body) return false;
    PhysicsFixtureEntry* entry = found->second;
    // Removing a fixture makes the library compute the mass anew, so the rest of the body is
    // tested first. On refusal nothing has been changed yet.
    if (object->body->GetType() == b2_dynamicBody &&
        !BodyMassUsable(PartsOf(object->body, nullptr, 0, entry->fixture), object->body->IsFixedRotation())) {
        ReportMass("Removing this fixture", object->body);
        return false;
    }
    // Off the list at once, so that PhysicsObject_Destroy cannot take the entry over while its
    // deletion is still waiting.
    object->fixtures.erase(found);
    PhysicsContactStack_ForgetFixture(object->world, entry->fixture);
    b2Body* body = object->body;
    object->world->WhenUnlocked([body, entry] {
        body->DestroyFixture(entry->fixture);
        // Deleted only after the fixture, whose user data points to the entry until then.
        delete entry;
    });
    return true;
}

void PhysicsObject_Destroy(CPhysicsObject* object) {
    // Makes a second call do nothing, since the body pointer is cleared below.
    if (!object->body) return;
    CPhysicsWorld* world = object->world;
    b2Body* body = object->body;
    for (auto& [index, entry] : object->fixtures) PhysicsContactStack_ForgetFixture(world, entry->fixture);
    // Comes before DestroyBody, which would itself destroy the library joints attached to the
    // body.
    PhysicsJoint_DestroyOnBody(world, body);
    // The instance may be gone before a postponed destruction runs, so the body must stop pointing
    // to it now.
    body->GetUserData().pointer = 0;
    // The entries move to a list shared with the postponed call, because the object that holds
    // them may be deleted first.
    auto entries = std::make_shared<std::vector<PhysicsFixtureEntry*>>();
    for (auto& [index, entry] : object->fixtures) entries->push_back(entry);
    object->fixtures.clear();
    object->body = nullptr;
    world->WhenUnlocked([world, body, entries] {
        // The fixtures go with the body; their user data points to the entries, which are
        // therefore deleted after it.
        world->world->DestroyBody(body);
        for (PhysicsFixtureEntry* entry : *entries) delete entry;
    });
}

// ---- Overlap and drawing ----------------------------------------------------------------

bool PhysicsWorld_TestOverlap(CObjectInstance* a, CObjectInstance* b, float x, float y, float angle) {
    const CPhysicsObject* first = Physics_InstanceObject(a);
    const CPhysicsObject* second = Physics_InstanceObject(b);
    if (!first || !second || !first->body || !second->body) return false;
    if (!Finite(x, y) || !Finite(angle)) return false;
    // Only the first instance is tried at a given place, in world units and radians, without
    // moving its body; the second is tested where its body is now.
    b2Transform placed(b2Vec2(x, y), b2Rot(angle));
    const b2Transform& where = second->body->GetTransform();
    for (const auto& [i, fa] : first->fixtures) {
        for (const auto& [j, fb] : second->fixtures) {
            // Circles, polygons and single edges each have one child, hence the index 0. The first
            // overlapping pair ends the search.
            if (b2TestOverlap(fa->fixture->GetShape(), 0, fb->fixture->GetShape(), 0, placed, where)) return true;
        }
    }
    return false;
}

void PhysicsObject_DrawDebug(const CPhysicsObject* object, float factor) {
    const b2Body* body = object->body;
    if (!body) return;
    const b2Transform& transform = body->GetTransform();
    // Multiplies world units by `factor` to get drawing units, so the calls below can pass world
    // points.
    auto line = [factor](b2Vec2 p, b2Vec2 q) { Draw_Line(p.x * factor, p.y * factor, q.x * factor, q.y * factor); };
    for (const auto& [index, entry] : object->fixtures) {
        const b2Shape* shape = entry->fixture->GetShape();
        if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int32 i = 0; i < polygon->m_count; i++) {
                // The modulo joins the last corner to the first, closing the outline.
                line(b2Mul(transform, polygon->m_vertices[i]),
                     b2Mul(transform, polygon->m_vertices[(i + 1) % polygon->m_count]));
            }
        } else if (shape->GetType() == b2Shape::e_edge) {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            b2Vec2 p = b2Mul(transform, edge->m_vertex1), q = b2Mul(transform, edge->m_vertex2);
            line(p, q);
            line(q, p);
        } else if (shape->GetType() == b2Shape::e_circle) {
            float r = shape->m_radius;
            // The body's position serves as the centre because circles made from templates have no
            // local offset.
            b2Vec2 c = body->GetPosition();
            Draw_Ellipse((c.x - r) * factor, (c.y - r) * factor, (c.x + r) * factor, (c.y + r) * factor, true);
        }
    }
    // A joint is listed with both bodies it connects, so it is drawn again when the other body is.
    for (const b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        b2Joint* joint = edge->joint;
        b2Vec2 a = joint->GetAnchorA();
        switch (joint->GetType()) {
            case e_revoluteJoint: {
                // Marks the anchor with a cross 4 drawing units wide, whatever `factor` is.
                float ax = a.x * factor, ay = a.y * factor;
                Draw_Line(ax - 2, ay - 2, ax + 2, ay + 2);
                Draw_Line(ax - 2, ay + 2, ax + 2, ay - 2);
                break;
            }
            case e_prismaticJoint:
                line(a, body->GetPosition());
                break;
            case e_distanceJoint:
                line(a, joint->GetAnchorB());
                break;
            case e_pulleyJoint: {
                auto* pulley = static_cast<b2PulleyJoint*>(joint);
                // Picks this body's own end, so its rope runs to the ground anchor on its side.
                // The line between the two ground anchors is the same from either body.
                bool is_a = joint->GetBodyA() == body;
                line(is_a ? pulley->GetAnchorA() : pulley->GetAnchorB(),
                     is_a ? pulley->GetGroundAnchorA() : pulley->GetGroundAnchorB());
                line(pulley->GetGroundAnchorA(), pulley->GetGroundAnchorB());
                break;
            }
            default:
                break;
        }
    }
}
