// The built-in variables of an instance (x, speed, alarm, image_index, the
// physics body's variables ...), registered in their fixed order: their ids
// are their positions in the built-in variable table.
#include <cmath>

#include "Files/Graphics/Graphics_Display.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Physics/Physics_Object.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinConvert.h"
#include "Files/Variable/Variable_BuiltinInit.h"

namespace {

using SelfGetter = bool (*)(CObjectInstance& self, int32_t index, ScriptValue* out);
using SelfSetter = bool (*)(CObjectInstance& self, int32_t index, const ScriptValue* value);

// Instance variables need an instance: without one a read or a write fails.
template <SelfGetter Read>
bool OnSelf(CObjectInstance* self, int32_t index, ScriptValue* out) {
    // The null test comes before the dereference, so the wrapped functions can take a reference
    // and need no check of their own. When it fails, the result is left as it was.
    return self && Read(*self, index, out);
}
// Shares its name with the reading wrapper. The compiler picks between them by the type of the
// template argument, so OnSelf<SetX> can only mean this one.
template <SelfSetter Write>
bool OnSelf(CObjectInstance* self, int32_t index, const ScriptValue* value) {
    return self && Write(*self, index, value);
}

// Plain fields read as reals and, where the variable is writable, stored.
template <float CObjectInstance::*Field>
bool ReadFloat(CObjectInstance& self, int32_t, ScriptValue* out) {
    // Widening a float to a double is exact but shows the float's own precision: a stored 0.1
    // reads back as about 0.1000000015.
    return Builtin_GiveReal(out, self.*Field);
}
template <float CObjectInstance::*Field>
bool StoreFloat(CObjectInstance& self, int32_t, const ScriptValue* value) {
    // Stores the field and does nothing else. Use it only for fields that nothing else has to
    // follow; variables such as x or image_angle go through a function of the instance instead.
    self.*Field = Builtin_Float(value);
    return true;
}
template <int32_t CObjectInstance::*Field>
bool ReadInt(CObjectInstance& self, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, self.*Field);
}
template <int32_t CObjectInstance::*Field>
bool StoreRoundF(CObjectInstance& self, int32_t, const ScriptValue* value) {
    // The detour through a 32-bit float costs precision above 16777216: writing 16777217 stores
    // 16777216.
    self.*Field = Builtin_RoundF(value);
    return true;
}
template <bool CObjectInstance::*Field>
bool ReadFlag(CObjectInstance& self, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, self.*Field ? 1 : 0);
}
// Sets the flag only for values that round to 1 or more, so -1 clears it. StoreNonZero below
// differs in just this: there -1 sets the flag.
template <bool CObjectInstance::*Field>
bool StoreFlag(CObjectInstance& self, int32_t, const ScriptValue* value) {
    self.*Field = Builtin_Flag(value);
    return true;
}
template <bool CObjectInstance::*Field>
bool StoreNonZero(CObjectInstance& self, int32_t, const ScriptValue* value) {
    // The test is made after rounding, so 0.4 and 0.5 both count as 0 and clear the flag, while
    // 0.6 and -1 set it.
    self.*Field = Builtin_NonZero(value);
    return true;
}

// ---- position and motion

bool SetX(CObjectInstance& self, int32_t, const ScriptValue* value) {
    // The function takes both coordinates, so the one that is not being written is passed back as
    // it stands; SetY does the same with x.
    Instance_SetPosition(&self, Builtin_Float(value), self.y);
    return true;
}
bool SetY(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetPosition(&self, self.x, Builtin_Float(value));
    return true;
}
// This and the next three setters only narrow the value and leave the store to a function of the
// instance. Friction and gravity, by contrast, are registered with the plain StoreFloat.
bool SetHSpeed(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetHSpeed(&self, Builtin_Float(value));
    return true;
}
bool SetVSpeed(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetVSpeed(&self, Builtin_Float(value));
    return true;
}
bool SetDirection(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetDirection(&self, Builtin_Float(value));
    return true;
}
bool SetSpeed(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetSpeed(&self, Builtin_Float(value));
    return true;
}

// ---- identity, alarms, flags, depth, box

bool GetAlarm(CObjectInstance& self, int32_t index, ScriptValue* out) {
    // An index outside the alarms selects alarm 0 instead of failing, so alarm[-1] reads the same
    // as alarm[0].
    return Builtin_GiveReal(out, Instance_GetAlarm(&self, Builtin_Element(index, INSTANCE_ALARM_COUNT)));
}
bool SetAlarm(CObjectInstance& self, int32_t index, const ScriptValue* value) {
    // Alarms hold whole numbers: 2.5 is stored as 2 and 3.5 as 4. The index is treated as in the
    // read, so a bad one overwrites alarm 0.
    Instance_SetAlarm(&self, Builtin_Element(index, INSTANCE_ALARM_COUNT), Builtin_RoundF(value));
    return true;
}

bool SetDepth(CObjectInstance& self, int32_t, const ScriptValue* value) {
    // Narrowed before the comparison, because the stored depth is a float. The double 0.1 would
    // never equal the stored 0.1, and each repeated write would count as a change.
    float depth = Builtin_Float(value);
    if (depth != self.depth) {
        self.depth = depth;
        // The new depth is in the field at once, and the instance is also noted in the list of
        // pending changes. AddUnique keeps it there once, however often a script changes the
        // depth.
        Pending_DepthChanges.AddUnique(&self);
    }
    return true;
}

template <int32_t CObjectInstance::*Side>
bool GetBox(CObjectInstance& self, int32_t, ScriptValue* out) {
    // The box is worked out on demand: whatever marks it dirty leaves the work to the next read.
    // The side must therefore be fetched after this call, or it could be the old one.
    if (self.boxDirty) Instance_ComputeBBox(&self);
    return Builtin_GiveReal(out, self.*Side);
}

// ---- sprite and image

bool SetSpriteIndex(CObjectInstance& self, int32_t, const ScriptValue* value) {
    // Rounds through a float, then leaves the change to the instance's own function rather than
    // storing the index directly.
    Instance_SetSpriteIndex(&self, Builtin_RoundF(value));
    return true;
}
// Gives the image shown only while the animation stands still. With any other image speed the
// answer is -1, which is also a value that, when written, starts the animation again.
bool GetImageSingle(CObjectInstance& self, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, self.imageSpeed == 0 ? self.imageIndex : -1);
}
// A value of 0 or more picks an image and stops the animation: writing 3 sets index 3 and speed 0,
// and reads back as 3. A negative value keeps the current image and sets the speed to 1, whatever
// the speed was before.
bool SetImageSingle(CObjectInstance& self, int32_t, const ScriptValue* value) {
    if (value->real >= 0) {
        self.imageIndex = Builtin_Float(value);
        self.imageSpeed = 0;
    } else {
        self.imageSpeed = 1;
    }
    return true;
}
bool GetImageNumber(CObjectInstance& self, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Instance_GetImageNumber(&self));
}

// A measure of the instance's sprite times one of its scales; 0 without an
// existing sprite.
template <int32_t CSprite::*Measure, float CObjectInstance::*Scale>
bool GetSpriteMeasure(CObjectInstance& self, int32_t, ScriptValue* out) {
    const CSprite* sprite = Sprite_Get(self.spriteIndex);
    // The sign of the scale is kept, so a sprite 32 wide at a scale of -2 has a width of -64. The
    // product is formed in double precision.
    return Builtin_GiveReal(out, sprite ? static_cast<double>(sprite->*Measure) * (self.*Scale) : 0);
}

// The scales and the angle are handed to functions of the instance, while image_alpha and
// image_speed are registered as plain stores.
bool SetImageXScale(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetImageXScale(&self, Builtin_Float(value));
    return true;
}
bool SetImageYScale(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetImageYScale(&self, Builtin_Float(value));
    return true;
}
bool SetImageAngle(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetImageAngle(&self, Builtin_Float(value));
    return true;
}
bool GetImageBlend(CObjectInstance& self, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, self.imageBlend); }
bool SetImageBlend(CObjectInstance& self, int32_t, const ScriptValue* value) {
    // A float holds whole numbers up to 16777216 exactly, so 24-bit colours, at most 16777215,
    // survive the rounding unchanged. A negative number wraps in the cast: -1 becomes 4294967295.
    self.imageBlend = static_cast<uint32_t>(Builtin_RoundF(value));
    return true;
}
bool SetMaskIndex(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetMaskIndex(&self, Builtin_RoundF(value));
    return true;
}

// ---- paths and time lines

bool SetPathPosition(CObjectInstance& self, int32_t, const ScriptValue* value) {
    // Position, previous position and speed of the path each have a function of their own to store
    // them; path_scale and path_orientation are stored directly.
    Instance_SetPathPosition(&self, Builtin_Float(value));
    return true;
}
bool SetPathPositionPrevious(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetPathPositionPrevious(&self, Builtin_Float(value));
    return true;
}
bool SetPathSpeed(CObjectInstance& self, int32_t, const ScriptValue* value) {
    Instance_SetPathSpeed(&self, Builtin_Float(value));
    return true;
}

// Takes the instance pointer and ignores it. It therefore has the table's own signature and is
// registered without OnSelf, and can be read when there is no instance.
bool GetAsyncLoad(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, Async_LoadMap); }

// ---- the physics body
//
// Without a body (and, where pixels are involved, without the current
// room's physics world) a read or a write fails and changes nothing.

constexpr double RADIANS_TO_DEGREES = 180.0 / 3.14159265358979323846;

// static_cast makes no check at run time, so the field must hold either null or a pointer to this
// very type. Null stays null and is tested by the callers.
IPhysicsObject* BodyOf(CObjectInstance& self) { return static_cast<IPhysicsObject*>(self.physicsBody); }
// The same rule holds for the room's physics pointer. The result is null both without a room and
// in a room without a physics world.
IPhysicsWorld* CurrentWorld() { return Run_Room ? static_cast<IPhysicsWorld*>(Run_Room->physics) : nullptr; }

// The body and the world's scale s (metres per pixel); false when either is
// missing or the scale is not usable.
bool BodyInWorld(CObjectInstance& self, IPhysicsObject** body, double* scale) {
    *body = BodyOf(self);
    IPhysicsWorld* world = CurrentWorld();
    // On this path the scale is not written at all, so callers must return on false without using
    // either output.
    if (!*body || !world) return false;
    *scale = world->PixelsToMetres();
    // The getters divide by the scale, so 0 is refused along with infinity and NaN.
    return *scale != 0 && std::isfinite(*scale);
}

// The 0 for a missing room does not reach the per-step conversions below, because they call this
// after BodyInWorld has succeeded, which needs a current room.
double RoomSpeed() { return Run_Room ? Run_Room->speed : 0; }

bool GetPhyRotation(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body = BodyOf(self);
    // The body keeps its angle in radians; half of pi reads as 90. Without a body the right side
    // is not evaluated and the result stays untouched.
    return body && Builtin_GiveReal(out, body->Angle() * RADIANS_TO_DEGREES);
}
bool SetPhyRotation(CObjectInstance& self, int32_t, const ScriptValue* value) {
    IPhysicsObject* body = BodyOf(self);
    if (!body) return false;
    // The number is passed on as written; no conversion to radians takes place at this point.
    PhysicsObject_SetRotation(body, value->real);
    return true;
}

// The template argument picks the axis: false for x, true for y. The same convention holds for the
// velocity, centre and contact templates.
template <bool Vertical>
bool GetPhyPosition(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body;
    double scale, x, y;
    if (!BodyInWorld(self, &body, &scale)) return false;
    body->Position(&x, &y);
    // The body's position is in metres and the scale in metres per pixel, so dividing gives
    // pixels: 3.2 metres at a scale of 0.1 is 32 pixels.
    return Builtin_GiveReal(out, (Vertical ? y : x) / scale);
}
template <bool Vertical>
bool SetPhyPosition(CObjectInstance& self, int32_t, const ScriptValue* value) {
    IPhysicsObject* body;
    double scale, x, y;
    if (!BodyInWorld(self, &body, &scale)) return false;
    // The body can only be placed with both coordinates, so the current pair is read first and one
    // of them replaced. Otherwise writing x would also send an unset y. A value of 32 at a scale
    // of 0.1 becomes 3.2 metres.
    body->Position(&x, &y);
    (Vertical ? y : x) = value->real * scale;
    PhysicsObject_SetPosition(body, x, y);
    return true;
}

bool GetPhyAngularVelocity(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body = BodyOf(self);
    // Converted from radians per second to degrees per second.
    return body && Builtin_GiveReal(out, body->AngularVelocity() * RADIANS_TO_DEGREES);
}
bool SetPhyAngularVelocity(CObjectInstance& self, int32_t, const ScriptValue* value) {
    IPhysicsObject* body = BodyOf(self);
    if (!body) return false;
    // As with the rotation, the value is handed over without conversion here.
    PhysicsObject_SetAngularVelocity(body, value->real);
    return true;
}

// The linear velocity in pixels per second (PerStep false) or per step.
template <bool Vertical, bool PerStep>
bool GetPhyVelocity(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body;
    double scale, vx, vy;
    if (!BodyInWorld(self, &body, &scale)) return false;
    body->LinearVelocity(&vx, &vy);
    double pixels = (Vertical ? vy : vx) / scale;
    // At a scale of 0.1, 3 metres per second is 30 pixels per second; in a room of speed 30 that
    // is 1 pixel per step.
    return Builtin_GiveReal(out, PerStep ? pixels / RoomSpeed() : pixels);
}
template <bool Vertical, bool PerStep>
bool SetPhyVelocity(CObjectInstance& self, int32_t, const ScriptValue* value) {
    IPhysicsObject* body;
    double scale, vx, vy;
    if (!BodyInWorld(self, &body, &scale)) return false;
    // Both components are fetched so that the axis not being written keeps its velocity.
    body->LinearVelocity(&vx, &vy);
    // The inverse of the getter: 1 pixel per step, at a scale of 0.1 and a room speed of 30, gives
    // 3 metres per second. The factor 1.0 leaves values given per second as they are.
    double metres = value->real * scale * (PerStep ? RoomSpeed() : 1.0);
    (Vertical ? vy : vx) = metres;
    PhysicsObject_SetLinearVelocity(body, vx, vy);
    return true;
}
bool GetPhySpeed(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body;
    double scale, vx, vy;
    if (!BodyInWorld(self, &body, &scale)) return false;
    body->LinearVelocity(&vx, &vy);
    double speed = RoomSpeed();
    // Uses pixels per step, the unit of phy_speed_x and phy_speed_y. A velocity of 3 and 4 metres
    // per second at a scale of 0.1 and a room speed of 50 gives 0.6 and 0.8, so the speed is 1.
    double x = vx / scale / speed, y = vy / scale / speed;
    return Builtin_GiveReal(out, std::sqrt(x * x + y * y));
}

// Damping involves no pixels, so a body is enough and the room's world is not asked for.
template <bool Linear>
bool GetPhyDamping(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body = BodyOf(self);
    return body && Builtin_GiveReal(out, Linear ? body->LinearDamping() : body->AngularDamping());
}
template <bool Linear>
bool SetPhyDamping(CObjectInstance& self, int32_t, const ScriptValue* value) {
    IPhysicsObject* body = BodyOf(self);
    if (!body) return false;
    // The condition is a template constant, so each instantiation always takes the same branch.
    if (Linear)
        body->SetLinearDamping(value->real);
    else
        body->SetAngularDamping(value->real);
    return true;
}

// The body's flags: bullet, fixed rotation, active.
enum class BodyFlag { Bullet, FixedRotation, Active };
// The three flags share this body; Which is fixed for each registered variable, so only one of the
// three questions is put to the physics body.
template <BodyFlag Which>
bool GetPhyFlag(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body = BodyOf(self);
    if (!body) return false;
    bool flag = Which == BodyFlag::Bullet ? body->Bullet()
                : Which == BodyFlag::FixedRotation ? body->FixedRotation()
                                                    : body->Active();
    return Builtin_GiveReal(out, flag ? 1 : 0);
}
template <BodyFlag Which>
bool SetPhyFlag(CObjectInstance& self, int32_t, const ScriptValue* value) {
    IPhysicsObject* body = BodyOf(self);
    if (!body) return false;
    // Tested on the real itself: 0.5 clears the flag and anything above it sets it. Negative
    // numbers clear it, unlike the instance's own solid and visible flags.
    bool flag = value->real > 0.5;
    if (Which == BodyFlag::Bullet) body->SetBullet(flag);
    if (Which == BodyFlag::FixedRotation) body->SetFixedRotation(flag);
    if (Which == BodyFlag::Active) body->SetActive(flag);
    return true;
}

bool GetPhyMass(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body = BodyOf(self);
    return body && Builtin_GiveReal(out, body->Mass());
}
// The inertia about the body's origin, by the parallel axis theorem: the inertia about the centre
// of mass plus the mass times the squared distance between the two points. With mass 2, centre (3,
// 4) and central inertia 10 this is 2 * 25 + 10 = 60.
bool GetPhyInertia(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body = BodyOf(self);
    if (!body) return false;
    double cx, cy;
    body->LocalCentre(&cx, &cy);
    return Builtin_GiveReal(out, body->Mass() * (cx * cx + cy * cy) + body->CentreInertia());
}
template <bool Vertical>
bool GetPhyCentre(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body;
    double scale, x, y;
    if (!BodyInWorld(self, &body, &scale)) return false;
    // Asks for the centre of mass in world coordinates, not the local one used for the inertia
    // above, so that after the division it is a position in the room.
    body->WorldCentre(&x, &y);
    return Builtin_GiveReal(out, (Vertical ? y : x) / scale);
}
template <PhysicsBodyKind Kind>
bool GetPhyKind(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body = BodyOf(self);
    // A body that is neither dynamic nor kinematic reads as 0 in both variables, which is how a
    // script can tell it apart.
    return body && Builtin_GiveReal(out, body->Kind() == Kind ? 1 : 0);
}
bool GetPhySleeping(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body = BodyOf(self);
    // The body reports being awake, so the answer is turned round.
    return body && Builtin_GiveReal(out, body->Awake() ? 0 : 1);
}
template <bool Vertical>
bool GetPhyPrevious(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsObject* body;
    double scale, x, y;
    if (!BodyInWorld(self, &body, &scale)) return false;
    // Converted exactly like the current position, so the two can be subtracted to get the
    // movement in pixels.
    body->PreviousPosition(&x, &y);
    return Builtin_GiveReal(out, (Vertical ? y : x) / scale);
}

// The contacts need only the room's physics world.
bool GetPhyContactCount(CObjectInstance& self, int32_t, ScriptValue* out) {
    IPhysicsWorld* world = CurrentWorld();
    // Without a physics world the read fails instead of giving 0, so a script can't mistake a
    // missing world for an instance without contacts.
    return world && Builtin_GiveReal(out, PhysicsWorld_GetContactCount(world, &self));
}
template <bool Normal, bool Vertical>
bool GetPhyContact(CObjectInstance& self, int32_t index, ScriptValue* out) {
    IPhysicsWorld* world = CurrentWorld();
    double x, y;
    if (!world) return false;
    // The index goes to the world as given and is not redirected to 0 as it is for alarms. An
    // index without a contact makes the read fail, and x and y are then not used. What the world
    // returns is passed on without dividing by the scale here.
    bool found = Normal ? PhysicsWorld_GetContactNormal(world, &self, index, &x, &y)
                        : PhysicsWorld_GetContactPoint(world, &self, index, &x, &y);
    return found && Builtin_GiveReal(out, Vertical ? y : x);
}

// ---- display and frame

bool GetDisplayAA(CObjectInstance*, int32_t, ScriptValue* out) {
    // Keeps only the bits for 2, 4, 8 and 16 samples: a support mask of 7 reads as 6, because the
    // bit for 1 is dropped.
    return Builtin_GiveReal(out, GR_Display.antialiasSupport & (2u | 4u | 8u | 16u));
}
bool GetDeltaTime(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, static_cast<double>(Run_Timing.deltaTime));
}
// A constant that needs no instance.
bool GetWebGLEnabled(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, 1); }

using I = CObjectInstance;

// Leaving out the setter registers a read-only variable, since the table treats a null setter that
// way.
void Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter = nullptr) {
    BuiltinVariable_Add(name, getter, setter);
}

// The template arguments carry the differences between neighbouring entries, so check them against
// the name when adding one: a swapped axis would still compile.
void RegisterPhysicsVars() {
    Add("phy_rotation", OnSelf<GetPhyRotation>, OnSelf<SetPhyRotation>);
    Add("phy_position_x", OnSelf<GetPhyPosition<false>>, OnSelf<SetPhyPosition<false>>);
    Add("phy_position_y", OnSelf<GetPhyPosition<true>>, OnSelf<SetPhyPosition<true>>);
    Add("phy_angular_velocity", OnSelf<GetPhyAngularVelocity>, OnSelf<SetPhyAngularVelocity>);
    Add("phy_linear_velocity_x", OnSelf<GetPhyVelocity<false, false>>, OnSelf<SetPhyVelocity<false, false>>);
    Add("phy_linear_velocity_y", OnSelf<GetPhyVelocity<true, false>>, OnSelf<SetPhyVelocity<true, false>>);
    // Same functions as the linear velocity above; the second argument switches from pixels per
    // second to pixels per step.
    Add("phy_speed_x", OnSelf<GetPhyVelocity<false, true>>, OnSelf<SetPhyVelocity<false, true>>);
    Add("phy_speed_y", OnSelf<GetPhyVelocity<true, true>>, OnSelf<SetPhyVelocity<true, true>>);
    // Here false stands for the angular damping and true for the linear one.
    Add("phy_angular_damping", OnSelf<GetPhyDamping<false>>, OnSelf<SetPhyDamping<false>>);
    Add("phy_linear_damping", OnSelf<GetPhyDamping<true>>, OnSelf<SetPhyDamping<true>>);
    Add("phy_bullet", OnSelf<GetPhyFlag<BodyFlag::Bullet>>, OnSelf<SetPhyFlag<BodyFlag::Bullet>>);
    Add("phy_fixed_rotation", OnSelf<GetPhyFlag<BodyFlag::FixedRotation>>,
        OnSelf<SetPhyFlag<BodyFlag::FixedRotation>>);
    Add("phy_active", OnSelf<GetPhyFlag<BodyFlag::Active>>, OnSelf<SetPhyFlag<BodyFlag::Active>>);
    Add("phy_mass", OnSelf<GetPhyMass>);
    Add("phy_inertia", OnSelf<GetPhyInertia>);
    Add("phy_com_x", OnSelf<GetPhyCentre<false>>);
    Add("phy_com_y", OnSelf<GetPhyCentre<true>>);
    Add("phy_speed", OnSelf<GetPhySpeed>);
    Add("phy_dynamic", OnSelf<GetPhyKind<PhysicsBodyKind::Dynamic>>);
    Add("phy_kinematic", OnSelf<GetPhyKind<PhysicsBodyKind::Kinematic>>);
    Add("phy_sleeping", OnSelf<GetPhySleeping>);
    Add("phy_position_xprevious", OnSelf<GetPhyPrevious<false>>);
    Add("phy_position_yprevious", OnSelf<GetPhyPrevious<true>>);
    Add("phy_collision_points", OnSelf<GetPhyContactCount>);
    // The first argument chooses between the contact point and its normal, the second the axis.
    Add("phy_collision_x", OnSelf<GetPhyContact<false, false>>);
    Add("phy_collision_y", OnSelf<GetPhyContact<false, true>>);
    Add("phy_col_normal_x", OnSelf<GetPhyContact<true, false>>);
    Add("phy_col_normal_y", OnSelf<GetPhyContact<true, true>>);
}

}  // namespace

// BuiltinVariable_Init calls this straight after clearing the table, so x gets id 0, y gets 1, and
// so on. An entry inserted here moves the ids of those after it, and of the global variables as
// well.
void BuiltinVariable_RegisterInstanceVars() {
    Add("x", OnSelf<ReadFloat<&I::x>>, OnSelf<SetX>);
    Add("y", OnSelf<ReadFloat<&I::y>>, OnSelf<SetY>);
    Add("xprevious", OnSelf<ReadFloat<&I::xPrevious>>, OnSelf<StoreFloat<&I::xPrevious>>);
    Add("yprevious", OnSelf<ReadFloat<&I::yPrevious>>, OnSelf<StoreFloat<&I::yPrevious>>);
    Add("xstart", OnSelf<ReadFloat<&I::xStart>>, OnSelf<StoreFloat<&I::xStart>>);
    Add("ystart", OnSelf<ReadFloat<&I::yStart>>, OnSelf<StoreFloat<&I::yStart>>);
    Add("hspeed", OnSelf<ReadFloat<&I::hspeed>>, OnSelf<SetHSpeed>);
    Add("vspeed", OnSelf<ReadFloat<&I::vspeed>>, OnSelf<SetVSpeed>);
    Add("direction", OnSelf<ReadFloat<&I::direction>>, OnSelf<SetDirection>);
    Add("speed", OnSelf<ReadFloat<&I::speed>>, OnSelf<SetSpeed>);
    Add("friction", OnSelf<ReadFloat<&I::friction>>, OnSelf<StoreFloat<&I::friction>>);
    Add("gravity", OnSelf<ReadFloat<&I::gravity>>, OnSelf<StoreFloat<&I::gravity>>);
    Add("gravity_direction", OnSelf<ReadFloat<&I::gravityDirection>>, OnSelf<StoreFloat<&I::gravityDirection>>);
    Add("object_index", OnSelf<ReadInt<&I::objectIndex>>);
    Add("id", OnSelf<ReadInt<&I::id>>);
    Add("alarm", OnSelf<GetAlarm>, OnSelf<SetAlarm>);
    // These three count any value that does not round to 0 as set, so writing -1 to visible shows
    // the instance. The time line flags further down use StoreFlag, where -1 clears.
    Add("solid", OnSelf<ReadFlag<&I::solid>>, OnSelf<StoreNonZero<&I::solid>>);
    Add("visible", OnSelf<ReadFlag<&I::visible>>, OnSelf<StoreNonZero<&I::visible>>);
    Add("persistent", OnSelf<ReadFlag<&I::persistent>>, OnSelf<StoreNonZero<&I::persistent>>);
    Add("depth", OnSelf<ReadFloat<&I::depth>>, OnSelf<SetDepth>);
    // The sides are read-only because they are derived from other state and recomputed when dirty.
    Add("bbox_left", OnSelf<GetBox<&I::boxLeft>>);
    Add("bbox_right", OnSelf<GetBox<&I::boxRight>>);
    Add("bbox_top", OnSelf<GetBox<&I::boxTop>>);
    Add("bbox_bottom", OnSelf<GetBox<&I::boxBottom>>);
    Add("sprite_index", OnSelf<ReadInt<&I::spriteIndex>>, OnSelf<SetSpriteIndex>);
    Add("image_index", OnSelf<ReadFloat<&I::imageIndex>>, OnSelf<StoreFloat<&I::imageIndex>>);
    Add("image_single", OnSelf<GetImageSingle>, OnSelf<SetImageSingle>);
    Add("image_number", OnSelf<GetImageNumber>);
    Add("sprite_width", OnSelf<GetSpriteMeasure<&CSprite::width, &I::imageXScale>>);
    Add("sprite_height", OnSelf<GetSpriteMeasure<&CSprite::height, &I::imageYScale>>);
    Add("sprite_xoffset", OnSelf<GetSpriteMeasure<&CSprite::xOrigin, &I::imageXScale>>);
    Add("sprite_yoffset", OnSelf<GetSpriteMeasure<&CSprite::yOrigin, &I::imageYScale>>);
    Add("image_xscale", OnSelf<ReadFloat<&I::imageXScale>>, OnSelf<SetImageXScale>);
    Add("image_yscale", OnSelf<ReadFloat<&I::imageYScale>>, OnSelf<SetImageYScale>);
    Add("image_angle", OnSelf<ReadFloat<&I::imageAngle>>, OnSelf<SetImageAngle>);
    Add("image_alpha", OnSelf<ReadFloat<&I::imageAlpha>>, OnSelf<StoreFloat<&I::imageAlpha>>);
    Add("image_blend", OnSelf<GetImageBlend>, OnSelf<SetImageBlend>);
    Add("image_speed", OnSelf<ReadFloat<&I::imageSpeed>>, OnSelf<StoreFloat<&I::imageSpeed>>);
    Add("mask_index", OnSelf<ReadInt<&I::maskIndex>>, OnSelf<SetMaskIndex>);
    // No setter, so a script can read which path is followed but can't change it by assignment.
    Add("path_index", OnSelf<ReadInt<&I::pathIndex>>);
    Add("path_position", OnSelf<ReadFloat<&I::pathPosition>>, OnSelf<SetPathPosition>);
    Add("path_positionprevious", OnSelf<ReadFloat<&I::pathPositionPrevious>>, OnSelf<SetPathPositionPrevious>);
    Add("path_speed", OnSelf<ReadFloat<&I::pathSpeed>>, OnSelf<SetPathSpeed>);
    Add("path_scale", OnSelf<ReadFloat<&I::pathScale>>, OnSelf<StoreFloat<&I::pathScale>>);
    Add("path_orientation", OnSelf<ReadFloat<&I::pathOrientation>>, OnSelf<StoreFloat<&I::pathOrientation>>);
    Add("path_endaction", OnSelf<ReadInt<&I::pathEndAction>>, OnSelf<StoreRoundF<&I::pathEndAction>>);
    Add("timeline_index", OnSelf<ReadInt<&I::timelineIndex>>, OnSelf<StoreRoundF<&I::timelineIndex>>);
    Add("timeline_position", OnSelf<ReadFloat<&I::timelinePosition>>, OnSelf<StoreFloat<&I::timelinePosition>>);
    Add("timeline_speed", OnSelf<ReadFloat<&I::timelineSpeed>>, OnSelf<StoreFloat<&I::timelineSpeed>>);
    Add("timeline_running", OnSelf<ReadFlag<&I::timelineRunning>>, OnSelf<StoreFlag<&I::timelineRunning>>);
    Add("timeline_loop", OnSelf<ReadFlag<&I::timelineLoop>>, OnSelf<StoreFlag<&I::timelineLoop>>);
    // Registered without OnSelf because its getter already has the table's signature; the last
    // three entries below are too.
    Add("async_load", GetAsyncLoad);
    // Must stay between async_load and display_aa, as the physics variables take the ids in this
    // place.
    RegisterPhysicsVars();
    Add("display_aa", GetDisplayAA);
    Add("delta_time", GetDeltaTime);
    Add("webgl_enabled", GetWebGLEnabled);
}
