#pragma once
// Particle types, particle systems with their emitters, attractors,
// destroyers, deflectors and changers, the update and drawing of the
// systems, and the ready-made effects. Every object is addressed by a
// whole-number index into a table; an index that names no live object makes
// a setter do nothing and a query answer false, 0 or -1. Directions are
// degrees (0 right, 90 up), y grows downwards, colours are 24-bit numbers
// with red in the low byte, alphas 0..1.

#include <cstdint>

// ---- Types ------------------------------------------------------------------
int32_t Particle_TypeCreate();
void Particle_TypeDestroy(int32_t type);
bool Particle_TypeExists(int32_t type);
void Particle_TypeClear(int32_t type);
void Particle_TypeShape(int32_t type, int32_t shape);
void Particle_TypeSprite(int32_t type, int32_t sprite, bool animate, bool stretch, bool random_frame);
void Particle_TypeSize(int32_t type, float minimum, float maximum, float increment, float wiggle);
void Particle_TypeScale(int32_t type, float x_scale, float y_scale);
void Particle_TypeLife(int32_t type, int32_t minimum, int32_t maximum);
void Particle_TypeStep(int32_t type, int32_t number, int32_t step_type);
void Particle_TypeDeath(int32_t type, int32_t number, int32_t death_type);
void Particle_TypeSpeed(int32_t type, float minimum, float maximum, float increment, float wiggle);
void Particle_TypeDirection(int32_t type, float minimum, float maximum, float increment, float wiggle);
void Particle_TypeOrientation(int32_t type, float minimum, float maximum, float increment, float wiggle,
                              bool relative);
void Particle_TypeGravity(int32_t type, float amount, float direction);
void Particle_TypeColor1(int32_t type, uint32_t colour);
void Particle_TypeColor2(int32_t type, uint32_t start, uint32_t end);
void Particle_TypeColor3(int32_t type, uint32_t start, uint32_t middle, uint32_t end);
void Particle_TypeColorRGB(int32_t type, uint32_t red_min, uint32_t red_max, uint32_t green_min, uint32_t green_max,
                           uint32_t blue_min, uint32_t blue_max);
void Particle_TypeColorHSV(int32_t type, uint32_t hue_min, uint32_t hue_max, uint32_t saturation_min,
                           uint32_t saturation_max, uint32_t value_min, uint32_t value_max);
void Particle_TypeColorMix(int32_t type, uint32_t first, uint32_t second);
void Particle_TypeAlpha1(int32_t type, float alpha);
// Alphas a1, (a1 + a2) / 2, a2.
void Particle_TypeAlpha2(int32_t type, float start, float end);
void Particle_TypeAlpha3(int32_t type, float start, float middle, float end);
void Particle_TypeBlend(int32_t type, bool additive);

// ---- Systems ----------------------------------------------------------------
// A new system in the first free slot, else a new slot, with its defaults.
int32_t Particle_SystemCreate();
void Particle_SystemDestroy(int32_t system);
bool Particle_SystemExists(int32_t system);
// Frees the system's particles and modifiers and restores its defaults.
void Particle_SystemClear(int32_t system);
void Particle_SystemDrawOrder(int32_t system, bool old_to_new);
void Particle_SystemDepth(int32_t system, float depth);
void Particle_SystemPosition(int32_t system, float x, float y);
void Particle_SystemAutomaticUpdate(int32_t system, bool on);
void Particle_SystemAutomaticDraw(int32_t system, bool on);
// Removes the particles of a live system.
void Particle_SystemClearParticles(int32_t system);
int32_t Particle_ParticlesCount(int32_t system);
// `number` particles of a type at (x, y); an invalid system or type writes a
// console message and creates nothing.
void Particle_ParticlesCreate(int32_t system, float x, float y, int32_t type, int32_t number);
void Particle_ParticlesCreateColor(int32_t system, float x, float y, int32_t type, uint32_t colour, int32_t number);
void Particle_DestroyAllSystems();
// Every type and every system goes (engine start).
void Particle_FreeAll();

// ---- Modifiers ----------------------------------------------------------------
// Creations give -1 for a system that does not exist; the others ignore
// indexes that name no live modifier of a live system.
int32_t Particle_EmitterCreate(int32_t system);
void Particle_EmitterDestroy(int32_t system, int32_t emitter);
void Particle_EmitterDestroyAll(int32_t system);
bool Particle_EmitterExists(int32_t system, int32_t emitter);
void Particle_EmitterClear(int32_t system, int32_t emitter);
void Particle_EmitterRegion(int32_t system, int32_t emitter, float x_min, float x_max, float y_min, float y_max,
                            int32_t shape, int32_t distribution);
void Particle_EmitterBurst(int32_t system, int32_t emitter, int32_t type, int32_t number);
void Particle_EmitterStream(int32_t system, int32_t emitter, int32_t type, int32_t number);

int32_t Particle_AttractorCreate(int32_t system);
void Particle_AttractorDestroy(int32_t system, int32_t attractor);
void Particle_AttractorDestroyAll(int32_t system);
bool Particle_AttractorExists(int32_t system, int32_t attractor);
void Particle_AttractorClear(int32_t system, int32_t attractor);
void Particle_AttractorPosition(int32_t system, int32_t attractor, float x, float y);
void Particle_AttractorForce(int32_t system, int32_t attractor, float force, float distance, int32_t kind,
                             bool additive);

int32_t Particle_DestroyerCreate(int32_t system);
void Particle_DestroyerDestroy(int32_t system, int32_t destroyer);
void Particle_DestroyerDestroyAll(int32_t system);
bool Particle_DestroyerExists(int32_t system, int32_t destroyer);
void Particle_DestroyerClear(int32_t system, int32_t destroyer);
void Particle_DestroyerRegion(int32_t system, int32_t destroyer, float x_min, float x_max, float y_min, float y_max,
                              int32_t shape);

int32_t Particle_DeflectorCreate(int32_t system);
void Particle_DeflectorDestroy(int32_t system, int32_t deflector);
void Particle_DeflectorDestroyAll(int32_t system);
bool Particle_DeflectorExists(int32_t system, int32_t deflector);
void Particle_DeflectorClear(int32_t system, int32_t deflector);
void Particle_DeflectorRegion(int32_t system, int32_t deflector, float x_min, float x_max, float y_min, float y_max);
void Particle_DeflectorKind(int32_t system, int32_t deflector, int32_t kind);
void Particle_DeflectorFriction(int32_t system, int32_t deflector, float friction);

int32_t Particle_ChangerCreate(int32_t system);
void Particle_ChangerDestroy(int32_t system, int32_t changer);
void Particle_ChangerDestroyAll(int32_t system);
bool Particle_ChangerExists(int32_t system, int32_t changer);
void Particle_ChangerClear(int32_t system, int32_t changer);
void Particle_ChangerRegion(int32_t system, int32_t changer, float x_min, float x_max, float y_min, float y_max,
                            int32_t shape);
void Particle_ChangerTypes(int32_t system, int32_t changer, int32_t from_type, int32_t to_type);
void Particle_ChangerKind(int32_t system, int32_t changer, int32_t kind);

// ---- Shared helpers -------------------------------------------------------------
// A random number between min and max: 0 linear, 1 gaussian (most near the
// middle), 2 inverse gaussian (most near the ends); min when max <= min.
float Particle_RandomRange(float minimum, float maximum, int32_t distribution);
struct CParticle;
// The particle's colour for its age.
void Particle_ComputeColor(CParticle* particle);
// The direction (degrees in [0, 360)) and the speed of a velocity; the
// direction is kept for a zero velocity.
void Particle_VectorToMotion(float vx, float vy, float* direction, float* speed);

// ---- Update and drawing ---------------------------------------------------------
// One update of a system, whatever its automatic-update flag says.
void Particles_UpdateSystem(int32_t system);
// Updates, in table order, every system that updates itself (once a step).
void Particles_UpdateAll();
// Draws a system now.
void Particle_SystemDraw(int32_t system);

// No system at or below this depth: the depth walk is over.
constexpr float PARTICLE_NO_DEPTH = -1e9f;
// The highest depth of the systems drawn automatically; PARTICLE_NO_DEPTH
// when there is none.
float Particle_HighestDepth();
// The highest such depth strictly below `depth`; PARTICLE_NO_DEPTH when none.
float Particle_NextDepth(float depth);
// Draws, in table order, the systems drawn automatically whose depth lies
// within 0.01 of `depth`.
void Particle_DrawAtDepth(float depth);

// The 14 built-in shape textures (start-up, once the display exists). This
// runner draws them itself: white 64 x 64 images whose alpha is the shape.
void Particle_CreateTextures();
struct TextureRecord;
// The texture of a built-in shape; null before Particle_CreateTextures or for
// a shape outside 0..13.
TextureRecord* Particle_ShapeTexture(int32_t shape);
// Releases particles, modifiers, types, systems and the shape textures.
void Particle_Shutdown();

// ---- Effects ----------------------------------------------------------------------
// A ready-made effect (kinds 0..11; sizes 0 small, 2 large, else medium)
// below the instances (depth 100000) or above them (depth -100000).
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);
// Makes the two effect systems when they do not exist and the effect types
// once.
void Effect_Prepare();
// Empties the two effect systems (effect_clear and every room entry).
void Effect_Clear();
// The time factor of the effects: 1 at 30 steps a second or less.
float Effect_TimeFactor();
// The effects' systems (-1 before the first effect), for tests.
int32_t Effect_SystemBelow();
int32_t Effect_SystemAbove();

// ---- Built-ins --------------------------------------------------------------------
void Particle_RegisterBuiltins();
