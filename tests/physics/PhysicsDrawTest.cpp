// Debug drawing of a world and of one body through the drawing layer, on
// the null device.
#include <set>

#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_World.h"
#include "tests/draw/DrawCapture.h"

namespace {

class PhysicsDraw : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        world = new CPhysicsWorld(0.1f, 30);
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position = b2Vec2(2, 2);
        body = world->world->CreateBody(&definition);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        body->CreateFixture(&box, 1);
        device->ClearCalls();
    }
    void TearDown() override {
        delete world;
        DrawTest::TearDown();
    }
    size_t Vertices() {
        size_t count = 0;
        for (const CapturedDraw& draw : Draws()) count += draw.vertices.size();
        return count;
    }
    CPhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
};

TEST_F(PhysicsDraw, FlagsChooseWhatTheWorldDraws) {
    PhysicsWorld_DrawDebug(world, 16 | 32);
    EXPECT_EQ(Vertices(), 0u);
    PhysicsWorld_DrawDebug(world, 1);
    EXPECT_GT(Vertices(), 0u);
    EXPECT_EQ(world->DebugRender()->GetFlags(), 0u);  // reset after drawing

    // Centres of mass: a red line along the body's x axis, a blue one along
    // its y axis, 0.4 m each, in pixels.
    PhysicsWorld_DrawDebug(world, 4);
    std::vector<CapturedDraw> draws = Draws();
    std::set<uint32_t> colours;
    float longest = 0;
    for (const CapturedDraw& draw : draws) {
        for (const Vertex24& v : draw.vertices) {
            colours.insert(v.colour & 0xFFFFFF);
            longest = std::max(longest, std::max(v.x - 20, v.y - 20));
        }
    }
    EXPECT_EQ(colours, (std::set<uint32_t>{0xFF0000, 0x0000FF}));
    EXPECT_NEAR(longest, 4, 1.5);  // a line covers its last pixel
}

TEST_F(PhysicsDraw, OneBodyDrawsItsOutlineInThePixelsOfTheRoom) {
    CPhysicsObject object(world, body, -1, 0, 0);
    auto* entry = new PhysicsFixtureEntry;
    entry->fixture = body->GetFixtureList();
    PhysicsObject_AddFixture(&object, entry);
    PhysicsObject_DrawDebug(&object, 10);
    float left = 1e9f, right = -1e9f;
    size_t count = 0;
    for (const CapturedDraw& draw : Draws()) {
        for (const Vertex24& v : draw.vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            count++;
        }
    }
    EXPECT_GE(count, 8u);  // four edges
    EXPECT_NEAR(left, 15, 1.0);
    EXPECT_NEAR(right, 25, 1.0);
    object.body = nullptr;  // the world takes the body with it
}

}  // namespace
