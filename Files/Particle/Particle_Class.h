// The records of the particle module: particle types, live particles,
// particle systems and the five kinds of modifier a system holds. The
// tables that own them are in Particle_Main; these records are shared by the
// update, the drawing and the tests.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t PARTICLE_SHAPE_COUNT = 14;
// The most particles one system holds; creations beyond it are dropped, so a
// runaway emitter or an emission chain cannot take all memory or never end.
constexpr int32_t PARTICLE_SYSTEM_LIMIT = 1000000;
// The particle list grows in blocks of this many particles.
constexpr int32_t PARTICLE_GROWTH = 100;

enum ParticleColourMode : int32_t {
    PARTICLE_COLOUR_ONE = 0,
    PARTICLE_COLOUR_TWO = 1,
    PARTICLE_COLOUR_THREE = 2,
    PARTICLE_COLOUR_RGB = 3,
    PARTICLE_COLOUR_HSV = 4,
    PARTICLE_COLOUR_MIX = 5,
};

struct CParticleType {
    bool used = false;
    int32_t sprite = -1;
    bool animate = true, stretch = false, randomFrame = false;
    int32_t shape = 0;
    float sizeMin = 1, sizeMax = 1, sizeIncrement = 0, sizeWiggle = 0;
    float xScale = 1, yScale = 1;
    int32_t lifeMin = 100, lifeMax = 100;
    int32_t deathType = 0, deathNumber = 0;
    int32_t stepType = 0, stepNumber = 0;
    float speedMin = 0, speedMax = 0, speedIncrement = 0, speedWiggle = 0;
    float directionMin = 0, directionMax = 0, directionIncrement = 0, directionWiggle = 0;
    float gravityAmount = 0, gravityDirection = 270;
    float orientationMin = 0, orientationMax = 0, orientationIncrement = 0, orientationWiggle = 0;
    bool orientationRelative = false;
    int32_t colourMode = PARTICLE_COLOUR_ONE;
    uint32_t colours[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
    float alpha1 = 1, alpha2 = 1, alpha3 = 1;
    bool additive = false;
};

struct CParticle {
    bool alive = false;
    int32_t type = 0;
    int32_t age = 0, life = 0;
    float x = 0, y = 0, xPrevious = 0, yPrevious = 0;
    float speed = 0, direction = 0, angle = 0;
    uint32_t colour = 0;
    float alpha = 0, size = 0;
    int32_t startFrame = 0;
    int32_t randomValue = 0;
};

struct CParticleEmitter {
    bool used = false;
    int32_t streamNumber = 0;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t distribution = 0, shape = 0, type = 0;
};

struct CParticleAttractor {
    bool used = false;
    float x = 0, y = 0, force = 0, distance = 0;
    int32_t kind = 0;
    bool additive = true;
};

struct CParticleDestroyer {
    bool used = false;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t shape = 0;
};

struct CParticleDeflector {
    bool used = false;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t kind = 0;
    float friction = 0;
};

struct CParticleChanger {
    bool used = false;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t shape = 0, fromType = -1, toType = -1, kind = 0;
};

struct CParticleSystem {
    bool used = false;
    // Oldest first; new particles are appended, removal keeps the order.
    std::vector<CParticle> particles;
    std::vector<CParticleEmitter> emitters;
    std::vector<CParticleAttractor> attractors;
    std::vector<CParticleDestroyer> destroyers;
    std::vector<CParticleDeflector> deflectors;
    std::vector<CParticleChanger> changers;
    bool oldToNew = true;
    float depth = 0;
    float x = 0, y = 0;
    bool automaticUpdate = true, automaticDraw = true;
};

// The live system of an index, or null.
CParticleSystem* Particle_GetSystem(int32_t system);
// The record of a type index (live or destroyed); a default record for an
// index outside the table, so particles always read some settings.
const CParticleType& Particle_TypeRecord(int32_t type);
// Initialises one particle of a type at (x, y) drawing its random numbers
// in the designed order; the record is not added to any system.
void Particle_Init(CParticle* particle, int32_t type, float x, float y);
// Room for `count` particles, grown in whole blocks of PARTICLE_GROWTH.
void Particle_Reserve(CParticleSystem* system, size_t count);
// Removes the particles whose alive flag is off, keeping the order.
void Particle_RemoveDead(CParticleSystem* system);
// Tables' sizes (for tests and the memory report).
int32_t Particle_TypeCount();
int32_t Particle_SystemCount();
