// The ready-made effects: their two systems and types, the time factor,
// the recipes' particles and the clearing at room entry.
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "tests/particles/ParticleFixture.h"

namespace {

// Fixture that gives the effects a controlled room and frame rate. Run_Room points at the
// fixture's own room member, so the pointer has to be put back in TearDown, before that member is
// destroyed.
class ParticleEffects : public ParticleTest {
protected:
    void SetUp() override {
        // The base set-up empties the particle tables first, so each test starts with no effect
        // systems and no types.
        ParticleTest::SetUp();
        room.speed = 30;
        room.width = 200;
        room.height = 100;
        savedRoom = Run_Room;
        Run_Room = &room;
        // With room speed and fps both 30 the time factor is 1, so the recipe tests see unscaled
        // counts, lives and positions.
        Run_Timing.fps = 30;
    }
    void TearDown() override {
        Run_Room = savedRoom;
        Run_Timing.fps = 0;
        ParticleTest::TearDown();
    }
    CRoom room;
    CRoom* savedRoom = nullptr;
};

TEST_F(ParticleEffects, TheFirstEffectMakesTwoSystemsAndThirtyFiveTypes) {
    // One type made beforehand shows that the effects add their 35 types after existing ones: 1 +
    // 35 = 36.
    int32_t before = Particle_TypeCreate();
    EXPECT_EQ(Effect_SystemBelow(), -1);
    Effect_Create(true, 99, 0, 0, 1, 0);  // no such kind: still prepares
    EXPECT_EQ(Particle_TypeCount(), 36);
    ASSERT_TRUE(Particle_SystemExists(Effect_SystemBelow()));
    ASSERT_TRUE(Particle_SystemExists(Effect_SystemAbove()));
    EXPECT_EQ(Particle_GetSystem(Effect_SystemBelow())->depth, 100000);
    EXPECT_EQ(Particle_GetSystem(Effect_SystemAbove())->depth, -100000);
    EXPECT_EQ(Particle_ParticlesCount(Effect_SystemBelow()), 0);
    // A destroyed effect system is made again; the types are not.
    Particle_SystemDestroy(Effect_SystemAbove());
    Effect_Create(false, 0, 10, 20, 0, 0xFF);
    EXPECT_TRUE(Particle_SystemExists(Effect_SystemAbove()));
    EXPECT_EQ(Particle_TypeCount(), 36);
    EXPECT_TRUE(Particle_TypeExists(before));
}

// The factor is 30 / fps within limits. At 20 fps it stays at 1 instead of 1.5, and a room speed
// of 20 also gives 1. At 55 fps in a room of speed 60 the result is 0.5, the value for 60, not 30
// / 55 = 0.545; 45 fps is far enough away to be used as it is.
TEST_F(ParticleEffects, TheTimeFactor) {
    struct Case {
        int32_t speed, fps;
        float factor;
    };
    const Case cases[] = {{30, 30, 1}, {60, 20, 1}, {60, 60, 0.5f}, {60, 45, 30.0f / 45}, {60, 55, 0.5f}, {20, 60, 1}};
    for (const Case& c : cases) {
        room.speed = c.speed;
        Run_Timing.fps = c.fps;
        EXPECT_FLOAT_EQ(Effect_TimeFactor(), c.factor) << c.speed << " " << c.fps;
    }
    // At 60 steps a second a small explosion lasts twice the steps, half as fast.
    room.speed = 60;
    Run_Timing.fps = 60;
    Effect_Create(false, 0, 5, 5, 0, 0x00FF00);
    int32_t above = Effect_SystemAbove();
    ASSERT_EQ(Particle_ParticlesCount(above), 21);
    const std::vector<CParticle>& particles = Particles(above);
    // Stops at 20 because the last of the 21 particles is the core, which has its own colour and
    // life.
    for (size_t i = 0; i < 20; i++) {
        EXPECT_FLOAT_EQ(particles[i].speed, 1);
        EXPECT_GE(particles[i].life, 20);
        EXPECT_LT(particles[i].life, 30);
        EXPECT_EQ(particles[i].colour, 0x00FF00u);
    }
    EXPECT_EQ(particles[20].colour, 0u);  // the black core
    EXPECT_EQ(particles[20].life, 30);
    EXPECT_FLOAT_EQ(Particle_TypeRecord(particles[0].type).speedIncrement, -0.05f);
    Effect_Create(false, 1, 5, 5, 0, 0);
    EXPECT_GE(Particles(above).back().life, 20);  // 10..12 at factor 0.5: 20..24
    EXPECT_LT(Particles(above).back().life, 24);
    EXPECT_EQ(Particle_TypeRecord(Particles(above).back().type).lifeMax, 24);
}

TEST_F(ParticleEffects, RecipesMakeTheirParticles) {
    struct Case {
        int32_t kind, size, count, shape;
    };
    const Case cases[] = {
        {0, 2, 21, 10}, {1, 1, 1, 6}, {2, 0, 1, 6}, {3, 0, 75, 8}, {3, 2, 250, 8}, {4, 1, 11, 12},
        {5, 2, 16, 12}, {6, 0, 1, 4}, {7, 1, 1, 9}, {8, 2, 1, 8}, {9, 0, 1, 11}, {10, 1, 5, 3}, {11, 2, 7, 13},
    };
    // Each case clears the effect systems at its end, since the systems outlive the effect and the
    // next count would otherwise include these particles. The count is an ASSERT because the shape
    // check reads the first particle.
    for (const Case& c : cases) {
        Effect_Create(true, c.kind, 50, 60, c.size, 0x0000FF);
        int32_t below = Effect_SystemBelow();
        ASSERT_EQ(Particle_ParticlesCount(below), c.count) << "kind " << c.kind;
        EXPECT_EQ(Particle_TypeRecord(Particles(below)[0].type).shape, c.shape) << "kind " << c.kind;
        Effect_Clear();
    }
    // A small star starts at 0.4 whatever its size max says.
    Effect_Create(true, 6, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(Particles(Effect_SystemBelow())[0].size, 0.4f);
    Effect_Clear();
    // Smoke spreads around the point, rain starts above the room's top edge.
    Effect_Create(true, 4, 100, 100, 0, 0);
    for (const CParticle& p : Particles(Effect_SystemBelow())) {
        EXPECT_GE(p.x, 95);
        EXPECT_LT(p.x, 105);
        EXPECT_GE(p.y, 95);
    }
    Effect_Clear();
    // Rain is given the point (0, 0) but starts 10 to 30 above the room, and may start up to 40
    // past its width of 200.
    Effect_Create(true, 10, 0, 0, 2, 0);
    for (const CParticle& p : Particles(Effect_SystemBelow())) {
        EXPECT_GE(p.y, -30);
        EXPECT_LT(p.y, -10);
        EXPECT_LT(p.x, 240);
        EXPECT_EQ(p.life, 20);  // room height x 0.2
    }
}

// A system made by the caller stands beside the two effect systems. Both of those receive
// particles, so the clear is tested on each, and the systems themselves must survive it.
TEST_F(ParticleEffects, ClearingRemovesOnlyTheEffectsParticles) {
    Effect_Clear();  // nothing made yet: ignored
    int32_t mine = Particle_SystemCreate();
    int32_t type = Particle_TypeCreate();
    Particle_ParticlesCreate(mine, 0, 0, type, 3);
    Effect_Create(true, 3, 0, 0, 1, 0);
    Effect_Create(false, 7, 0, 0, 1, 0);
    Effect_Clear();
    EXPECT_EQ(Particle_ParticlesCount(Effect_SystemBelow()), 0);
    EXPECT_EQ(Particle_ParticlesCount(Effect_SystemAbove()), 0);
    EXPECT_TRUE(Particle_SystemExists(Effect_SystemBelow()));
    EXPECT_EQ(Particle_ParticlesCount(mine), 3);
}

}  // namespace
