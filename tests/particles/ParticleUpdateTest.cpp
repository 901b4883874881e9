// One step of a system: life and death, motion with gravity and
// attractors, deflectors, changers, destroyers, colour and alpha over the
// life, step and death emission, and emitters' bursts and streams.
#include <cmath>

#include "tests/particles/ParticleFixture.h"

namespace {

class ParticleUpdate : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        system = Particle_SystemCreate();
        type = Particle_TypeCreate();
    }
    CParticle& First() { return Particles(system).front(); }
    int32_t system = -1, type = -1;
};

TEST_F(ParticleUpdate, ParticlesDieAtTheEndOfTheirLife) {
    Particle_TypeLife(type, 1, 1);
    Particle_ParticlesCreate(system, 0, 0, type, 3);
    Particles_UpdateSystem(system);
    EXPECT_EQ(Particle_ParticlesCount(system), 0);  // never drawn
    Particle_TypeLife(type, 3, 3);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    Particles_UpdateSystem(system);
    EXPECT_EQ(First().age, 2);
    Particles_UpdateSystem(system);
    EXPECT_EQ(Particle_ParticlesCount(system), 0);
    // The survivors keep their order.
    Particle_TypeLife(type, 2, 2);
    int32_t lasting = Particle_TypeCreate();
    Particle_ParticlesCreate(system, 1, 0, lasting, 1);
    Particle_ParticlesCreate(system, 2, 0, type, 1);
    Particle_ParticlesCreate(system, 3, 0, lasting, 1);
    Particles_UpdateSystem(system);
    Particles_UpdateSystem(system);
    ASSERT_EQ(Particle_ParticlesCount(system), 2);
    EXPECT_EQ(Particles(system)[0].x, 1);
    EXPECT_EQ(Particles(system)[1].x, 3);
}

TEST_F(ParticleUpdate, SpeedIncrementsAndGravity) {
    Particle_TypeGravity(type, 0.5f, 270);
    Particle_ParticlesCreate(system, 10, 10, type, 1);
    const float expected[] = {0.5f, 1.0f, 1.5f};
    float y = 10;
    for (float speed : expected) {
        Particles_UpdateSystem(system);
        EXPECT_NEAR(First().speed, speed, 1e-5f);
        EXPECT_NEAR(First().direction, 270, 1e-3f);
        y += speed;
        EXPECT_NEAR(First().y, y, 1e-4f);
        EXPECT_NEAR(First().x, 10, 1e-4f);
    }
    // A falling speed stops at 0 and never turns round.
    int32_t slowing = Particle_TypeCreate();
    Particle_TypeSpeed(slowing, 1, 1, -0.4f, 0);
    Particle_SystemClearParticles(system);
    Particle_ParticlesCreate(system, 0, 0, slowing, 1);
    for (int i = 0; i < 4; i++) Particles_UpdateSystem(system);
    EXPECT_EQ(First().speed, 0);
    EXPECT_NEAR(First().x, 0.6f + 0.2f, 1e-5f);
}

TEST_F(ParticleUpdate, ColourAndAlphaOverTheLife) {
    Particle_TypeLife(type, 10, 10);
    Particle_TypeColor2(type, 0x000000, 0x0000FE);
    Particle_TypeAlpha3(type, 1, 0.5f, 0);
    int32_t three = Particle_TypeCreate();
    Particle_TypeLife(three, 10, 10);
    Particle_TypeColor3(three, 0x000000, 0x00FF00, 0xFF0000);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particle_ParticlesCreate(system, 0, 0, three, 1);
    EXPECT_EQ(Particles(system)[0].colour, 0u);
    for (int i = 0; i < 5; i++) Particles_UpdateSystem(system);
    EXPECT_EQ(Particles(system)[0].colour, 0x00007Fu);  // halfway
    EXPECT_EQ(Particles(system)[1].colour, 0x00FF00u);  // the middle colour
    EXPECT_FLOAT_EQ(Particles(system)[0].alpha, 0.5f);
    for (int i = 0; i < 3; i++) Particles_UpdateSystem(system);
    EXPECT_NEAR(Particles(system)[0].alpha, 0.2f, 1e-6f);  // t = 1.6
    // A colour given at creation gives way to the colour over the life.
    Particle_SystemClearParticles(system);
    Particle_ParticlesCreateColor(system, 0, 0, type, 0xABCDEF, 1);
    EXPECT_EQ(First().colour, 0xABCDEFu);
    Particles_UpdateSystem(system);
    EXPECT_NE(First().colour, 0xABCDEFu);
}

TEST_F(ParticleUpdate, StepAndDeathEmission) {
    int32_t child = Particle_TypeCreate();
    Particle_TypeLife(child, 50, 50);
    Particle_TypeLife(type, 3, 3);
    Particle_TypeStep(type, 2, child);
    Particle_TypeDeath(type, 5, child);
    Particle_TypeSpeed(type, 4, 4, 0, 0);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);  // age 1: two step particles at (0, 0)
    EXPECT_EQ(Particle_ParticlesCount(system), 3);
    Particles_UpdateSystem(system);  // age 2: two more at (4, 0)
    Particles_UpdateSystem(system);  // age 3: dies, five death particles at (8, 0)
    ASSERT_EQ(Particle_ParticlesCount(system), 9);
    for (const CParticle& p : Particles(system)) EXPECT_EQ(p.type, child);
    EXPECT_NEAR(Particles(system)[8].x, 8, 1e-4f);

    // A negative number is a chance of one in |n|.
    Particle_SystemClearParticles(system);
    Particle_TypeLife(type, 1, 1);
    Particle_TypeStep(type, 0, child);
    Particle_TypeDeath(type, -4, child);
    Particle_ParticlesCreate(system, 0, 0, type, 4000);
    Particles_UpdateSystem(system);
    int32_t born = Particle_ParticlesCount(system);
    EXPECT_GT(born, 850);
    EXPECT_LT(born, 1150);

    // Emitting a type that does not exist reports once per emitting particle.
    Particle_SystemClearParticles(system);
    Particle_TypeDeath(type, 3, 99);
    Particle_ParticlesCreate(system, 0, 0, type, 2);
    Particles_UpdateSystem(system);
    EXPECT_EQ(Messages(TYPE_MESSAGE), 2);
}

// A system without deflectors, changers and destroyers is updated in one
// pass; it comes out as the stage by stage update of a system with one
// modifier that touches nothing (an empty deflector) leaves it, the random
// numbers of emission and colour drawn in the same order.
TEST_F(ParticleUpdate, OnePassAndStagesLeaveTheSameParticles) {
    auto run = [&](bool stages) {
        Particle_FreeAll();
        Random_SetSeed(99);
        int32_t made = Particle_SystemCreate();
        int32_t parent = Particle_TypeCreate(), child = Particle_TypeCreate(), spark = Particle_TypeCreate();
        Particle_TypeLife(parent, 2, 9);
        Particle_TypeSpeed(parent, 1, 3, -0.1f, 0.5f);
        Particle_TypeDirection(parent, 0, 360, 2, 3);
        Particle_TypeGravity(parent, 0.2f, 270);
        Particle_TypeStep(parent, -3, child);
        Particle_TypeDeath(parent, 2, spark);
        Particle_TypeColorRGB(child, 0, 255, 10, 200, 50, 60);
        Particle_TypeLife(child, 1, 4);
        Particle_TypeSize(child, 0.5f, 1.5f, -0.1f, 0.2f);
        Particle_TypeColorHSV(spark, 0, 255, 0, 255, 0, 255);
        Particle_TypeColor3(parent, 0xFF0000, 0x00FF00, 0x0000FF);
        Particle_TypeAlpha3(parent, 1, 0.5f, 0);
        Particle_TypeLife(spark, 3, 6);
        Particle_TypeDeath(spark, -2, child);
        int32_t attractor = Particle_AttractorCreate(made);
        Particle_AttractorPosition(made, attractor, 50, 50);
        Particle_AttractorForce(made, attractor, 0.5f, 100, 1, 0);
        if (stages) Particle_DeflectorCreate(made);  // an empty region: deflects nothing
        Particle_ParticlesCreate(made, 40, 40, parent, 30);
        std::vector<CParticle> seen;
        for (int step = 0; step < 12; step++) {
            Particles_UpdateSystem(made);
            for (const CParticle& p : Particles(made)) seen.push_back(p);
        }
        return seen;
    };
    std::vector<CParticle> one_pass = run(false), stages = run(true);
    ASSERT_EQ(one_pass.size(), stages.size());
    ASSERT_GT(one_pass.size(), 100u);
    for (size_t i = 0; i < one_pass.size(); i++) {
        const CParticle &a = one_pass[i], &b = stages[i];
        ASSERT_TRUE(a.type == b.type && a.age == b.age && a.life == b.life && a.x == b.x && a.y == b.y &&
                    a.speed == b.speed && a.direction == b.direction && a.angle == b.angle && a.colour == b.colour &&
                    a.alpha == b.alpha && a.size == b.size && a.randomValue == b.randomValue)
            << "particle " << i;
    }
}

TEST_F(ParticleUpdate, ParticlesBornInAStepBeginTheirLifeInTheNext) {
    // A type that emits itself on death with a life of one step: each step
    // one dies and one is born, never a whole chain in one step.
    Particle_TypeLife(type, 1, 1);
    Particle_TypeDeath(type, 1, type);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    for (int step = 0; step < 3; step++) {
        Particles_UpdateSystem(system);
        ASSERT_EQ(Particle_ParticlesCount(system), 1) << step;
        EXPECT_EQ(First().age, 0) << step;
    }
    // A child born from a death and from a step does not age in that step.
    Particle_SystemClearParticles(system);
    int32_t child = Particle_TypeCreate();
    Particle_TypeLife(child, 5, 5);
    Particle_TypeDeath(type, 1, child);
    Particle_TypeStep(type, 0, child);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    ASSERT_EQ(Particle_ParticlesCount(system), 1);
    EXPECT_EQ(First().type, child);
    EXPECT_EQ(First().age, 0);
    Particles_UpdateSystem(system);
    EXPECT_EQ(First().age, 1);
}

TEST_F(ParticleUpdate, AttractorsPullOrBend) {
    Particle_TypeSpeed(type, 1, 1, 0, 0);
    Particle_TypeDirection(type, 0, 0, 0, 0);
    int32_t attractor = Particle_AttractorCreate(system);
    Particle_AttractorPosition(system, attractor, 0, 100);
    Particle_AttractorForce(system, attractor, 2, 500, 0, false);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    EXPECT_NEAR(First().x, 1, 1e-5f);
    EXPECT_NEAR(First().y, 2, 1e-5f);  // moved toward it this step only
    EXPECT_NEAR(First().direction, 0, 1e-4f);
    EXPECT_NEAR(First().speed, 1, 1e-5f);
    Particle_AttractorForce(system, attractor, 2, 500, 0, true);
    Particle_SystemClearParticles(system);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    EXPECT_GT(First().direction, 270);  // bent downwards
    EXPECT_NEAR(First().speed, std::sqrt(5.0f), 1e-5f);
    // Beyond its distance it does nothing.
    Particle_AttractorForce(system, attractor, 2, 50, 0, true);
    Particle_SystemClearParticles(system);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    EXPECT_NEAR(First().y, 0, 1e-5f);
}

TEST_F(ParticleUpdate, DeflectorsMirrorTheMove) {
    Particle_TypeSpeed(type, 2, 2, 0, 0);
    Particle_TypeDirection(type, 30, 30, 0, 0);
    int32_t deflector = Particle_DeflectorCreate(system);
    Particle_DeflectorRegion(system, deflector, -10, 10, -10, 10);
    Particle_DeflectorKind(system, deflector, 1);
    Particle_DeflectorFriction(system, deflector, 0.5f);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    EXPECT_NEAR(First().direction, 150, 1e-4f);
    EXPECT_NEAR(First().x, -2 * std::cos(30 * 3.1415927f / 180), 1e-4f);
    EXPECT_NEAR(First().speed, 1.5f, 1e-6f);
    // Vertical: the direction flips about the horizontal.
    Particle_DeflectorKind(system, deflector, 0);
    Particle_SystemClearParticles(system);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    EXPECT_NEAR(First().direction, 330, 1e-4f);
    EXPECT_NEAR(First().y, 2 * std::sin(30 * 3.1415927f / 180), 1e-4f);
}

TEST_F(ParticleUpdate, DestroyersByShape) {
    struct Case {
        int32_t shape;
        bool centreDies, cornerDies;
    };
    const Case cases[] = {{0, true, true}, {1, true, false}, {2, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        Particle_SystemClear(system);
        int32_t destroyer = Particle_DestroyerCreate(system);
        Particle_DestroyerRegion(system, destroyer, 0, 100, 0, 100, c.shape);
        Particle_ParticlesCreate(system, 50, 50, type, 1);
        Particle_ParticlesCreate(system, 5, 5, type, 1);
        Particle_ParticlesCreate(system, 200, 200, type, 1);
        Particles_UpdateSystem(system);
        int32_t expected = 3 - (c.centreDies ? 1 : 0) - (c.cornerDies ? 1 : 0);
        EXPECT_EQ(Particle_ParticlesCount(system), expected) << "shape " << c.shape;
    }
}

TEST_F(ParticleUpdate, ChangersTurnParticlesIntoAnotherType) {
    int32_t target = Particle_TypeCreate();
    Particle_TypeLife(target, 7, 7);
    Particle_TypeSpeed(target, 3, 3, 0, 0);
    Particle_TypeSize(target, 2, 2, 0, 0);
    Particle_TypeSpeed(type, 1, 1, 0, 0);
    int32_t changer = Particle_ChangerCreate(system);
    Particle_ChangerRegion(system, changer, -10, 10, -10, 10, 0);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    EXPECT_EQ(First().type, type);  // from and to are -1 at first
    Particle_ChangerTypes(system, changer, type, target);
    Particle_ChangerKind(system, changer, 2);  // motion only
    Particles_UpdateSystem(system);
    EXPECT_EQ(First().type, target);
    EXPECT_EQ(First().speed, 3);
    EXPECT_EQ(First().size, 1);
    Particle_SystemClearParticles(system);
    Particle_ChangerKind(system, changer, 0);  // everything
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    EXPECT_EQ(First().type, target);
    EXPECT_EQ(First().age, 0);
    EXPECT_EQ(First().life, 7);
    EXPECT_EQ(First().size, 2);
    // A to type that does not exist: the particle is marked dead and goes.
    Particle_SystemClearParticles(system);
    Particle_ChangerTypes(system, changer, type, 50);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particles_UpdateSystem(system);
    EXPECT_FALSE(First().alive);
    Particles_UpdateSystem(system);
    EXPECT_EQ(Particle_ParticlesCount(system), 0);
}

TEST_F(ParticleUpdate, BurstsFillTheirRegionShapes) {
    int32_t emitter = Particle_EmitterCreate(system);
    struct Case {
        int32_t shape, distribution;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {3, 2}, {1, 2}};
    for (const Case& c : cases) {
        Particle_SystemClearParticles(system);
        Particle_EmitterRegion(system, emitter, 0, 100, 0, 50, c.shape, c.distribution);
        Particle_EmitterBurst(system, emitter, type, 500);
        ASSERT_EQ(Particle_ParticlesCount(system), 500);
        for (const CParticle& p : Particles(system)) {
            ASSERT_GE(p.x, 0);
            ASSERT_LE(p.x, 100);
            float nx = (p.x - 50) / 50, ny = (p.y - 25) / 25;
            if (c.shape == 1) {
                ASSERT_LE(nx * nx + ny * ny, 1.0001f);
            } else if (c.shape == 2) {
                ASSERT_LE(std::fabs(nx) + std::fabs(ny), 1.0001f);
            } else if (c.shape == 3) {
                ASSERT_NEAR(p.y, p.x / 2, 1e-3f);  // on the diagonal
            }
        }
    }
    // Inverse gaussian on a rectangle: most particles near the edges (a
    // uniform spread puts 51% into these bands).
    Particle_SystemClearParticles(system);
    Particle_EmitterRegion(system, emitter, 0, 100, 0, 100, 0, 2);
    Particle_EmitterBurst(system, emitter, type, 2000);
    int nearEdge = 0;
    for (const CParticle& p : Particles(system))
        if (p.x < 15 || p.x > 85 || p.y < 15 || p.y > 85) nearEdge++;
    EXPECT_GT(nearEdge, 2000 * 65 / 100);
}

TEST_F(ParticleUpdate, BurstCountsAndStreams) {
    int32_t emitter = Particle_EmitterCreate(system);
    Particle_EmitterBurst(system, emitter, type, 0);
    EXPECT_EQ(Particle_ParticlesCount(system), 0);
    int made = 0;
    for (int i = 0; i < 1000; i++) {
        Particle_SystemClearParticles(system);
        Particle_EmitterBurst(system, emitter, type, -5);
        made += Particle_ParticlesCount(system);
    }
    EXPECT_GT(made, 140);
    EXPECT_LT(made, 260);
    Particle_EmitterBurst(system, 5, type, 10);  // no such emitter
    Particle_EmitterBurst(3, emitter, type, 10);  // no such system
    Particle_SystemClearParticles(system);
    Particle_EmitterBurst(system, emitter, 77, 3);  // no such type: once per particle
    EXPECT_EQ(Messages(TYPE_MESSAGE), 3);
    EXPECT_EQ(Particle_ParticlesCount(system), 0);
    // A huge burst is held to what the system can take.
    Particle_EmitterBurst(system, emitter, type, 2147483647);
    EXPECT_EQ(Particle_ParticlesCount(system), PARTICLE_SYSTEM_LIMIT);
    Particle_SystemClearParticles(system);

    // Streams emit at the end of each update; their particles first age in
    // the next one.
    Particle_EmitterStream(system, emitter, type, 4);
    Particles_UpdateSystem(system);
    EXPECT_EQ(Particle_ParticlesCount(system), 4);
    EXPECT_EQ(First().age, 0);
    Particles_UpdateSystem(system);
    EXPECT_EQ(Particle_ParticlesCount(system), 8);
    EXPECT_EQ(First().age, 1);
    // Only systems that update themselves move in the frame's update.
    Particle_SystemAutomaticUpdate(system, false);
    Particles_UpdateAll();
    EXPECT_EQ(Particle_ParticlesCount(system), 8);
    Particle_SystemAutomaticUpdate(system, true);
    Particles_UpdateAll();
    EXPECT_EQ(Particle_ParticlesCount(system), 12);
}

TEST_F(ParticleUpdate, VectorToMotion) {
    struct Case {
        float vx, vy, before, direction, speed;
    };
    const Case cases[] = {
        {0, 2, 45, 270, 2}, {0, -2, 45, 90, 2}, {0, 0, 45, 45, 0}, {1, 0, 0, 0, 1}, {-1, 0, 0, 180, 1},
        {1, 1, 0, 315, std::sqrt(2.0f)}, {1, -1, 0, 45, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        float direction = c.before, speed = -1;
        Particle_VectorToMotion(c.vx, c.vy, &direction, &speed);
        EXPECT_NEAR(direction, c.direction, 1e-4f) << c.vx << "," << c.vy;
        EXPECT_NEAR(speed, c.speed, 1e-6f);
    }
}

}  // namespace
