// The tables of types, systems and modifiers: slot reuse, defaults, the
// settings and the creation of particles with its messages.
#include "tests/particles/ParticleFixture.h"

namespace {

using ParticleTables = ParticleTest;

// Indexes are handles that callers keep, so destroying a type leaves a hole and moves nothing.
// With 0 and 2 freed out of three, the next creations give 0, then 2, and only then the new slot
// 3.
TEST_F(ParticleTables, FreedSlotsAreReusedLowestFirstAndIndexesStayStable) {
    EXPECT_EQ(Particle_TypeCreate(), 0);
    EXPECT_EQ(Particle_TypeCreate(), 1);
    EXPECT_EQ(Particle_TypeCreate(), 2);
    Particle_TypeDestroy(2);
    Particle_TypeDestroy(0);
    EXPECT_FALSE(Particle_TypeExists(0));
    EXPECT_TRUE(Particle_TypeExists(1));
    EXPECT_EQ(Particle_TypeCount(), 3);  // tables never shrink
    EXPECT_EQ(Particle_TypeCreate(), 0);
    EXPECT_EQ(Particle_TypeCreate(), 2);
    EXPECT_EQ(Particle_TypeCreate(), 3);

    EXPECT_EQ(Particle_SystemCreate(), 0);
    EXPECT_EQ(Particle_SystemCreate(), 1);
    Particle_SystemDestroy(0);
    EXPECT_FALSE(Particle_SystemExists(0));
    EXPECT_EQ(Particle_SystemCreate(), 0);
    // Systems 0 and 1 are live here, so 2 is the first index past the end. The types are probed at
    // bad + 10, which is 9, 12 and a huge value, all beyond the live types 0 to 3.
    for (int32_t bad : {-1, 2, 1 << 30}) {
        EXPECT_FALSE(Particle_SystemExists(bad));
        EXPECT_FALSE(Particle_TypeExists(bad + 10));
        EXPECT_EQ(Particle_EmitterCreate(bad), -1);
        EXPECT_EQ(Particle_ChangerCreate(bad), -1);
        EXPECT_EQ(Particle_ParticlesCount(bad), 0);
    }

    // Modifiers: a destroyed slot comes back cleared; destroy-all counts from 0.
    int32_t e0 = Particle_EmitterCreate(1), e1 = Particle_EmitterCreate(1);
    EXPECT_EQ(e0, 0);
    EXPECT_EQ(e1, 1);
    // Gives the slot a stream number of 7, so that the 0 read after destroying and creating again
    // proves the old settings are gone.
    Particle_EmitterStream(1, 0, 5, 7);
    Particle_EmitterDestroy(1, 0);
    EXPECT_FALSE(Particle_EmitterExists(1, 0));
    EXPECT_EQ(Particle_EmitterCreate(1), 0);
    EXPECT_EQ(Particle_GetSystem(1)->emitters[0].streamNumber, 0);
    Particle_EmitterDestroyAll(1);
    EXPECT_FALSE(Particle_EmitterExists(1, 1));
    EXPECT_EQ(Particle_EmitterCreate(1), 0);
}

// Fresh records must work without further settings. A changer's -1 types match no particle, so it
// changes nothing until types are given, and the gravity direction 270 points down the screen,
// toward larger y.
TEST_F(ParticleTables, FreshRecordsCarryTheirDefaults) {
    int32_t system = Particle_SystemCreate();
    int32_t attractor = Particle_AttractorCreate(system);
    int32_t changer = Particle_ChangerCreate(system);
    const CParticleSystem& record = *Particle_GetSystem(system);
    EXPECT_TRUE(record.attractors[static_cast<size_t>(attractor)].additive);
    EXPECT_EQ(record.changers[static_cast<size_t>(changer)].fromType, -1);
    EXPECT_EQ(record.changers[static_cast<size_t>(changer)].toType, -1);
    EXPECT_TRUE(record.oldToNew);
    EXPECT_TRUE(record.automaticUpdate);
    EXPECT_TRUE(record.automaticDraw);

    int32_t type = Particle_TypeCreate();
    const CParticleType& t = Particle_TypeRecord(type);
    EXPECT_EQ(t.sprite, -1);
    EXPECT_EQ(t.lifeMin, 100);
    EXPECT_EQ(t.gravityDirection, 270);
    EXPECT_EQ(t.colours[2], 0xFFFFFFu);
    EXPECT_TRUE(t.animate);
}

// Every setting is first moved away from its default, as a reset that skipped one would otherwise
// go unnoticed. Clearing empties the system but does not destroy it, so its index stays valid.
TEST_F(ParticleTables, SystemClearResetsEverySettingAndEveryList) {
    int32_t system = Particle_SystemCreate();
    int32_t type = Particle_TypeCreate();
    Particle_SystemDepth(system, 50);
    Particle_SystemPosition(system, 3, 4);
    Particle_SystemDrawOrder(system, false);
    Particle_SystemAutomaticUpdate(system, false);
    Particle_SystemAutomaticDraw(system, false);
    Particle_EmitterCreate(system);
    Particle_DeflectorCreate(system);
    Particle_ParticlesCreate(system, 1, 2, type, 5);
    Particle_SystemClear(system);
    const CParticleSystem& record = *Particle_GetSystem(system);
    EXPECT_EQ(record.depth, 0);
    EXPECT_EQ(record.x, 0);
    EXPECT_EQ(record.y, 0);
    EXPECT_TRUE(record.oldToNew);
    EXPECT_TRUE(record.automaticUpdate);
    EXPECT_TRUE(record.automaticDraw);
    EXPECT_TRUE(record.emitters.empty());
    EXPECT_TRUE(record.deflectors.empty());
    EXPECT_EQ(Particle_ParticlesCount(system), 0);
    EXPECT_TRUE(Particle_SystemExists(system));
}

TEST_F(ParticleTables, TypeSettingsAreStoredAsGiven) {
    int32_t type = Particle_TypeCreate();
    // Two alphas fill all three stored values, the middle one being their mean: (1 + 0) / 2 = 0.5.
    Particle_TypeAlpha2(type, 1, 0);
    // A reference into the type's record, so the later setting calls show through it. After the
    // type is destroyed the test looks the record up again.
    const CParticleType& t = Particle_TypeRecord(type);
    EXPECT_FLOAT_EQ(t.alpha1, 1);
    EXPECT_FLOAT_EQ(t.alpha2, 0.5f);
    EXPECT_FLOAT_EQ(t.alpha3, 0);
    Particle_TypeSprite(type, 4, false, true, true);
    Particle_TypeShape(type, 20);  // not checked; the sprite is dropped
    EXPECT_EQ(t.shape, 20);
    EXPECT_EQ(t.sprite, -1);
    Particle_TypeColorRGB(type, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(t.colourMode, PARTICLE_COLOUR_RGB);
    EXPECT_EQ(t.colours[5], 6u);
    Particle_TypeColor3(type, 7, 8, 9);
    EXPECT_EQ(t.colourMode, PARTICLE_COLOUR_THREE);
    EXPECT_EQ(t.colours[0], 7u);
    EXPECT_EQ(t.colours[3], 4u);  // values past the mode's own stay
    // Reversed limits are stored without being swapped; they are resolved only when a particle is
    // created.
    Particle_TypeLife(type, 20, 10);
    EXPECT_EQ(t.lifeMin, 20);
    EXPECT_EQ(t.lifeMax, 10);

    // A destroyed additive type's slot comes back cleared, normal blending.
    Particle_TypeBlend(type, true);
    Particle_TypeDestroy(type);
    Particle_TypeBlend(type, true);  // ignored: no live type there
    EXPECT_EQ(Particle_TypeCreate(), type);
    EXPECT_FALSE(Particle_TypeRecord(type).additive);
    EXPECT_EQ(Particle_TypeRecord(type).colourMode, 0);
}

// The indexes are checked before the count. A count of 0 or -5 with good indexes is silent, while
// a bad type is reported even for a count of 0. The system is checked before the type, so two bad
// indexes give one message.
TEST_F(ParticleTables, CreationReportsBadIndexesAndIgnoresCountsBelowOne) {
    int32_t system = Particle_SystemCreate();
    int32_t type = Particle_TypeCreate();
    Particle_ParticlesCreate(system, 0, 0, type, 0);
    Particle_ParticlesCreate(system, 0, 0, type, -5);
    EXPECT_EQ(console.text, "");
    Particle_ParticlesCreate(7, 0, 0, 9, 3);  // both bad: the system is named
    EXPECT_EQ(Messages(SYSTEM_MESSAGE), 1);
    EXPECT_EQ(Messages(TYPE_MESSAGE), 0);
    Particle_ParticlesCreateColor(system, 0, 0, 9, 0xFF, 0);  // reported even for 0
    EXPECT_EQ(Messages(TYPE_MESSAGE), 1);
    EXPECT_EQ(Particle_ParticlesCount(system), 0);

    // The life is drawn from 10 up to but not including 20, while equal speed limits give exactly
    // 2.
    Particle_TypeLife(type, 10, 20);
    Particle_TypeSpeed(type, 2, 2, 0, 0);
    Particle_ParticlesCreateColor(system, 5, 6, type, 0x123456, 300);
    ASSERT_EQ(Particle_ParticlesCount(system), 300);
    for (const CParticle& p : Particles(system)) {
        EXPECT_TRUE(p.alive);
        EXPECT_EQ(p.x, 5);
        // The previous position starts at the birth position, not at 0.
        EXPECT_EQ(p.yPrevious, 6);
        EXPECT_GE(p.life, 10);
        EXPECT_LT(p.life, 20);
        EXPECT_EQ(p.speed, 2);
        EXPECT_EQ(p.colour, 0x123456u);
        EXPECT_GE(p.randomValue, 0);
        EXPECT_LT(p.randomValue, 100000);
    }
    // Storage grows in whole blocks of PARTICLE_GROWTH, so the capacity is a multiple of it
    // whatever the count asked for.
    EXPECT_EQ(Particles(system).capacity() % PARTICLE_GROWTH, 0u);
    // Equal limits give exactly that life; max below min gives min.
    Particle_SystemClearParticles(system);
    Particle_TypeLife(type, 20, 10);
    Particle_ParticlesCreate(system, 0, 0, type, 50);
    for (const CParticle& p : Particles(system)) EXPECT_EQ(p.life, 20);
}

TEST_F(ParticleTables, ASystemHoldsABoundedNumberOfParticles) {
    int32_t system = Particle_SystemCreate();
    int32_t type = Particle_TypeCreate();
    // The largest int32_t as a count: the request is cut down to the limit, not refused. One more
    // particle on the full system then changes nothing.
    Particle_ParticlesCreate(system, 0, 0, type, 2147483647);
    EXPECT_EQ(Particle_ParticlesCount(system), PARTICLE_SYSTEM_LIMIT);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    EXPECT_EQ(Particle_ParticlesCount(system), PARTICLE_SYSTEM_LIMIT);
}

TEST_F(ParticleTables, RandomRangeAndItsDistributions) {
    // Equal limits return that value, and a maximum below the minimum returns the minimum, the
    // same rule as for a particle's life.
    EXPECT_EQ(Particle_RandomRange(3, 3, 0), 3);
    EXPECT_EQ(Particle_RandomRange(5, 1, 1), 5);
    // Both bands cover a fifth of the range, 0.4 to 0.6 and twice 0.1 at the ends, so an even
    // spread puts about 600 of 3000 values in each. The other distributions must exceed their band
    // by half, about 900. The fixture's fixed seed makes the counts repeatable.
    int middle[3] = {}, edges[3] = {};
    for (int distribution = 0; distribution < 3; distribution++) {
        for (int i = 0; i < 3000; i++) {
            float value = Particle_RandomRange(0, 1, distribution);
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 1);
            if (value > 0.4f && value < 0.6f) middle[distribution]++;
            if (value < 0.1f || value > 0.9f) edges[distribution]++;
        }
    }
    EXPECT_GT(middle[1], middle[0] * 3 / 2);  // gaussian gathers in the middle
    EXPECT_GT(edges[2], edges[0] * 3 / 2);    // inverse gaussian at the ends
}

TEST_F(ParticleTables, ColoursAtBirthFollowTheirModes) {
    int32_t system = Particle_SystemCreate();
    int32_t type = Particle_TypeCreate();
    // The arguments are minimum and maximum for red, green and blue in turn. Red sits in the
    // lowest byte and its equal limits give exactly 10; green sits in the next byte and falls in
    // 20 to 29. The blue result is not checked.
    Particle_TypeColorRGB(type, 10, 10, 20, 30, 0, 0xFFFFFFFF);
    Particle_ParticlesCreate(system, 0, 0, type, 50);
    for (const CParticle& p : Particles(system)) {
        EXPECT_EQ(p.colour & 0xFF, 10u);
        EXPECT_GE(p.colour >> 8 & 0xFF, 20u);
        EXPECT_LT(p.colour >> 8 & 0xFF, 30u);
    }
    Particle_SystemClearParticles(system);
    // Mixing black with 0x0000FF can vary only the red byte, so any bit in green or blue would
    // mean that channels leaked into each other.
    Particle_TypeColorMix(type, 0x000000, 0x0000FF);
    Particle_ParticlesCreate(system, 0, 0, type, 50);
    for (const CParticle& p : Particles(system)) EXPECT_EQ(p.colour & 0xFFFF00, 0u);
}

}  // namespace
