#pragma once
// Particle systems and effects, as far as the frame loop, the room entry and
// the room drawing call them. Stand-in until particles are built: systems
// hold only their depth; they have no particles, update nothing and draw
// nothing, but the room drawing merges them by depth as it will merge real
// ones (every system is drawn automatically).

#include <cstdint>

// Empties the two effect systems (the body of effect_clear).
void Effect_Clear();
// Updates every particle system that updates itself, once per step.
void ParticleSystem_UpdateAll();
// Makes the textures of the particle shapes (start-up).
void Particle_CreateTextures();

// A new system (the first free slot, else a new one) at depth 0.
int32_t Particle_SystemCreate();
// Resets a live system and frees its slot; other indexes are ignored.
void Particle_SystemDestroy(int32_t system);
void Particle_SystemDepth(int32_t system, float depth);
// Every system goes (engine start and shutdown).
void Particle_FreeAll();

// No system below this depth: the depth walk is over.
constexpr float PARTICLE_NO_DEPTH = -1e9f;
// The highest depth of the systems drawn automatically; PARTICLE_NO_DEPTH
// when there is none.
float Particle_HighestDepth();
// The highest such depth strictly below `depth`; PARTICLE_NO_DEPTH when none.
float Particle_NextDepth(float depth);
// Draws, in index order, the systems drawn automatically whose depth lies
// within 0.01 of `depth`.
void Particle_DrawAtDepth(float depth);
