/*
 * Loads the fixture game and gives the tests a live room with a physics world, plus helpers that
 * build boxes and step the game. Boxes are made through Call, which finds built-ins by name and
 * passes them script values. Stepping goes through the motion stage, and collision events come
 * back into Collided, which logs them and then runs the OnCollision hook. The log, the hook and
 * the last error are global, so SetUp resets them for each test.
 */
#include "tests/physics/PhysicsSupport.h"

#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Events.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_Functions.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Sprite/Sprite_Main.h"

std::function<void(CObjectInstance*, CObjectInstance*)> OnCollision;

namespace {

// The count is read while the event runs, when the world has a current contact. A line reads like
// "5>6 points 6", and the count is -1 when there is no world.
void Collided(CObjectInstance* self, CObjectInstance* other) {
    const CPhysicsWorld* world = Physics_CurrentWorld();
    LogEvent(std::to_string(self->id) + ">" + std::to_string(other->id) + " points " +
             std::to_string(world ? world->ContactCount(self) : -1));
    // Runs after logging, so a hook that removes fixtures cannot lose the line of its own event.
    if (OnCollision) OnCollision(self, other);
}

void ph_a_hits_b(CObjectInstance* self, CObjectInstance* other) { Collided(self, other); }
void ph_b_hits_a(CObjectInstance* self, CObjectInstance* other) { Collided(self, other); }
void ph_crate_hits_floor(CObjectInstance* self, CObjectInstance* other) { Collided(self, other); }

}  // namespace

const EventFunctionMap& PhysicsFunctions() {
    static const EventFunctionMap functions = {
        {"ph_a_hits_b", ph_a_hits_b}, {"ph_b_hits_a", ph_b_hits_a}, {"ph_crate_hits_floor", ph_crate_hits_floor}};
    return functions;
}

void PhysicsFixture::SetUp() {
    Sprite_Init();
    ASSERT_TRUE(LoadGame(ReadFileBytes(PHYSICS_CONTAINER), PHYSICS_FUNCTIONS, PhysicsFunctions()));
    Physics_RegisterBuiltins();
    UseEmptyRoom();
    Run_Room->speed = 30;
    ObjectLists_Build();
    Physics_CopyRoomWorld(Run_Room, Room_Get(0));
    world = Physics_CurrentWorld();
    ASSERT_NE(world, nullptr);
    OnCollision = nullptr;
    EventLog().clear();
    Error_Reset();
}

void PhysicsFixture::TearDown() {
    // Hooks capture locals of the test body by reference, and those are gone by now, so the hook
    // is dropped before the game is torn down.
    OnCollision = nullptr;
    GameFixture::TearDown();
    Physics_FreeAll();
    Sprite_Init();
}

double PhysicsFixture::Call(const char* name, const std::vector<double>& args, CObjectInstance* self,
                            CObjectInstance* other) {
    int32_t index = BuiltinFunction_Find(name);
    EXPECT_GE(index, 0) << name;
    // EXPECT does not end the call, so an unknown name has to leave here before its index is used.
    if (index < 0) return 0;
    std::vector<ScriptValue> values;
    for (double arg : args) {
        ScriptValue value{};
        value.real = arg;
        values.push_back(value);
    }
    // Taken only once values is full, since push_back can move the elements and leave earlier
    // pointers dangling.
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& value : values) pointers.push_back(&value);
    ScriptValue result{};
    result.real = -12345;  // what a built-in that gives nothing leaves
    Function_CallBuiltin(index, self, other, &result, static_cast<int>(pointers.size()), pointers.data());
    double real = result.real;
    Value_Free(&result);
    return real;
}

// Density 0 gives a body that is not dynamic, as the floors need. The template is deleted after
// binding; the body keeps its fixture.
CObjectInstance* PhysicsFixture::BoxAt(int32_t object, float x, float y, float half_width, float half_height,
                                       double density) {
    CObjectInstance* instance = Instance_Create(object, x, y);
    double fixture = Call("physics_fixture_create", {});
    Call("physics_fixture_set_box_shape", {fixture, half_width, half_height});
    Call("physics_fixture_set_density", {fixture, density});
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, static_cast<double>(instance->id)}), 0);
    Call("physics_fixture_delete", {fixture});
    return instance;
}

CPhysicsObject* PhysicsFixture::Body(const CObjectInstance* instance) { return Physics_InstanceObject(instance); }

void PhysicsFixture::Step(int count) {
    for (int i = 0; i < count; i++) Run_Motion(false);
}

std::string PhysicsFixture::LastError() { return Error_Last ? Error_Last : ""; }

bool PhysicsFixture::Reported(const char* text) { return LastError().find(text) != std::string::npos; }
