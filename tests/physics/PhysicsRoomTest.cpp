// A game whose first room has a physics world, entered and stepped through
// the frame's step: the placed instances of physics objects get bodies, the
// world moves them, and the ordinary collision stage stays out.
#include <string>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_Functions.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/physics/PhysicsSupport.h"

namespace {

class PhysicsRoom : public GameFixture {
protected:
    void SetUp() override {
        Sprite_Init();
        ASSERT_TRUE(LoadGame(ReadFileBytes(PHYSICS_CONTAINER), PHYSICS_FUNCTIONS, PhysicsFunctions()));
        Physics_RegisterBuiltins();
        int32_t box = BoxSprite(20, 10);
        for (int32_t object : {OBJ_A, OBJ_B, OBJ_CRATE, OBJ_FLOOR}) Object_Get(object)->spriteIndex = box;
        EventLog().clear();
        Run_Running = true;
        StartGame();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Physics_FreeAll();
        Sprite_Init();
    }
    static CObjectInstance* First(int32_t object) {
        auto* node = Object_Get(object)->instances.head;
        return node ? node->item : nullptr;
    }
    static bool Logged(const CObjectInstance* self) {
        for (const std::string& line : EventLog()) {
            if (line.rfind(std::to_string(self->id) + ">", 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(PhysicsRoom, TheWorldCarriesThePlacedBodiesAndReplacesTheCollisionStage) {
    ASSERT_EQ(Run_RoomIndex, 0);
    CPhysicsWorld* world = Physics_CurrentWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_NE(world, Physics_RoomWorld(Room_Get(0)));  // the live room's own copy
    CObjectInstance* crate = First(OBJ_CRATE);
    CObjectInstance* floor = First(OBJ_FLOOR);
    ASSERT_NE(Physics_InstanceObject(crate), nullptr);
    EXPECT_EQ(Physics_InstanceObject(crate)->Kind(), PhysicsBodyKind::Dynamic);
    EXPECT_EQ(Physics_InstanceObject(floor)->Kind(), PhysicsBodyKind::Static);
    EXPECT_EQ(Physics_InstanceObject(First(OBJ_A)), nullptr);

    for (int i = 0; i < 60; i++) Run_Step();
    EXPECT_NEAR(crate->y, 190, 0.5);  // resting on the slab
    EXPECT_NEAR(crate->x, 90, 0.5);
    EXPECT_TRUE(Logged(crate));
    // obj_a and obj_b overlap, but the room's collisions are the world's.
    EXPECT_FALSE(Logged(First(OBJ_A)));

    Room_Goto(1);
    Run_ActOnRoomRequest();
    EXPECT_EQ(Physics_CurrentWorld(), nullptr);
    CObjectInstance* a = Instance_Create(OBJ_A, 10, 10);
    Instance_Create(OBJ_B, 12, 12);
    EventLog().clear();
    Run_Step();
    EXPECT_TRUE(Logged(a));  // without a world the collision stage runs
}

}  // namespace
