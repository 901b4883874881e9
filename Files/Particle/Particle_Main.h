#pragma once
// Particle systems and effects, as far as the frame loop, the room entry,
// the room drawing and the action library call them. Stand-in until
// particles are built: systems hold only their depth and which emitters
// they have, types only that they exist; nothing makes particles, updates
// or draws, but the room drawing merges systems by depth as it will merge
// real ones (every system is drawn automatically).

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
bool Particle_SystemExists(int32_t system);
// Frees the system's particles and emitters and restores its defaults.
void Particle_SystemClear(int32_t system);
// Removes the particles of a live system.
void Particle_SystemClearParticles(int32_t system);

// Particle types (first free slot, else a new one) and their settings;
// indexes that name no type are ignored.
int32_t Particle_TypeCreate();
bool Particle_TypeExists(int32_t type);
void Particle_TypeShape(int32_t type, int32_t shape);
void Particle_TypeSprite(int32_t type, int32_t sprite, bool animate, bool stretch, bool random_frame);
void Particle_TypeSize(int32_t type, float minimum, float maximum, float increment, float wiggle);
void Particle_TypeColor2(int32_t type, uint32_t start, uint32_t end);
void Particle_TypeColorMix(int32_t type, uint32_t first, uint32_t second);
void Particle_TypeAlpha2(int32_t type, float start, float end);
void Particle_TypeLife(int32_t type, int32_t minimum, int32_t maximum);
void Particle_TypeSpeed(int32_t type, float minimum, float maximum, float increment, float wiggle);
void Particle_TypeDirection(int32_t type, float minimum, float maximum, float increment, float wiggle);
void Particle_TypeGravity(int32_t type, float amount, float direction);
void Particle_TypeStep(int32_t type, int32_t count, int32_t step_type);
void Particle_TypeDeath(int32_t type, int32_t count, int32_t death_type);

// Emitters of a system (first free slot, else a new one); -1 for a system
// that does not exist. The others ignore indexes that name no live emitter
// of a live system.
int32_t Particle_EmitterCreate(int32_t system);
bool Particle_EmitterExists(int32_t system, int32_t emitter);
void Particle_EmitterDestroy(int32_t system, int32_t emitter);
void Particle_EmitterRegion(int32_t system, int32_t emitter, float x_min, float x_max, float y_min, float y_max,
                            int32_t shape, int32_t distribution);
void Particle_EmitterBurst(int32_t system, int32_t emitter, int32_t type, int32_t count);
void Particle_EmitterStream(int32_t system, int32_t emitter, int32_t type, int32_t count);

// A ready-made effect (kinds 0..11) below the instances or above them.
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);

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
