// Shared by the physics tests: the fixture game loaded with the physics
// built-ins registered, an empty live room holding a copy of the fixture
// room's world, the collision events logged, and built-ins called by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GameFixture.h"

class CObjectInstance;
class CPhysicsObject;
class CPhysicsWorld;

enum PhysicsFixtureObject : int32_t { OBJ_A = 0, OBJ_B = 1, OBJ_LONER = 2, OBJ_CRATE = 3, OBJ_FLOOR = 4 };

// The fixture's compiled events (every collision event logs itself).
const EventFunctionMap& PhysicsFunctions();

// Runs inside every collision event after it is logged.
extern std::function<void(CObjectInstance* self, CObjectInstance* other)> OnCollision;

class PhysicsFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    double Call(const char* name, const std::vector<double>& args, CObjectInstance* self = nullptr,
                CObjectInstance* other = nullptr);
    // A box template (half sizes in pixels) bound to a new instance at
    // (x, y); the instance.
    CObjectInstance* BoxAt(int32_t object, float x, float y, float half_width, float half_height, double density);
    static CPhysicsObject* Body(const CObjectInstance* instance);
    // Game steps through the motion stage.
    static void Step(int count = 1);
    static std::string LastError();
    static bool Reported(const char* text);

    CPhysicsWorld* world = nullptr;
};
