// The twelve ready-made effects: private particle types set up for the
// effect's size and the game's speed, burst into one of two private systems
// that lie behind everything (depth 100000) and in front of everything
// (depth -100000).
#include <cmath>

#include "Files/Base/Random_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Particle/Particle_Internal.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"

namespace {

// Six explosion types, nine groups of three and two for weather: 6 + 27 + 2 = 35. The
// static_assert below ties this number to the struct.
constexpr int32_t EFFECT_TYPE_COUNT = 35;
constexpr float DEPTH_BELOW = 100000.0f, DEPTH_ABOVE = -100000.0f;

// -1 stands for a system that has not been made since the last reset. Effect_Prepare replaces an
// index whose system no longer exists, so read these after it has run.
int32_t SystemBelow = -1, SystemAbove = -1;
// The types are made once per reset and this flag alone decides it; the systems, in contrast, are
// checked for existence at every effect.
bool TypesMade = false;

// The types in the order they are made.
struct EffectTypes {
    int32_t explosion[3][2];  // burst and core of each size
    int32_t ring[3], ellipse[3], firework[3], smoke[3], smokeUp[3], star[3], spark[3], flare[3], cloud[3];
    int32_t rain, snow;
};
// Holds real type indexes only while TypesMade is true; until then the entries must not be used.
EffectTypes Types;
static_assert(sizeof(EffectTypes) == EFFECT_TYPE_COUNT * sizeof(int32_t));

// Turns a size into a table row: 0 stays 0, 2 stays 2 and every other number, such as 7 or -1,
// becomes 1. The three-row tables below are indexed without a further check because of this.
int32_t SizeIndex(int32_t size) { return size == 0 ? 0 : size == 2 ? 2 : 1; }

// A life in steps at the time factor: divided and rounded, halves to even.
int32_t Life(float steps, float factor) { return Arg_Saturate(std::nearbyint(steps / factor)); }

// Lives grow as the factor shrinks: 10 to 15 steps at factor 0.5 become 20 to 30. Since the growth
// per step is multiplied by the same factor, a particle ends at about the same size at either
// speed.
void SetLife(int32_t type, float minimum, float maximum, float factor) {
    Particle_TypeLife(type, Life(minimum, factor), Life(maximum, factor));
}

// A burst of 20 particles flying out in all directions plus one core that is given no speed. Both
// types are set up again at each call because F may have changed, and before the creation, because
// new particles take their random start values from the type.
void Explosion(int32_t system, float x, float y, int32_t size, uint32_t colour, float F) {
    struct Settings {
        float burstSize, burstGrow, speed, slow, lifeMin, lifeMax, coreSize, coreGrow, coreLife;
    };
    // One row per size index. Growth, speed and slowing are per step at factor 1. The small core
    // grows from 0.1 by 0.1 for 15 steps to about 1.6, roughly 102 pixels wide with the 64-pixel
    // shape image.
    static const Settings table[3] = {
        {0.1f, 0.05f, 2, -0.1f, 10, 15, 0.1f, 0.1f, 15},
        {0.3f, 0.1f, 4, -0.18f, 12, 17, 0.3f, 0.2f, 17},
        {0.4f, 0.2f, 7, -0.2f, 15, 20, 0.4f, 0.4f, 20},
    };
    const Settings& s = table[size];
    int32_t burst = Types.explosion[size][0], core = Types.explosion[size][1];
    Particle_TypeShape(burst, 10);
    Particle_TypeSize(burst, s.burstSize, s.burstSize, s.burstGrow * F, 0);
    Particle_TypeSpeed(burst, s.speed * F, s.speed * F, s.slow * F, 0);
    Particle_TypeDirection(burst, 0, 360, 0, 0);
    Particle_TypeOrientation(burst, 0, 360, 0, 0, false);
    Particle_TypeAlpha2(burst, 0.6f, 0);
    SetLife(burst, s.lifeMin, s.lifeMax, F);
    Particle_TypeShape(core, 10);
    Particle_TypeSize(core, s.coreSize, s.coreSize, s.coreGrow * F, 0);
    Particle_TypeOrientation(core, 0, 360, 0, 0, false);
    Particle_TypeAlpha2(core, 0.8f, 0);
    SetLife(core, s.coreLife, s.coreLife, F);
    Particle_ParticlesCreateColor(system, x, y, burst, colour, 20);
    // The core is black whatever colour was asked for. It is created after the burst, so it is
    // drawn on top while the system draws from old to new.
    Particle_ParticlesCreateColor(system, x, y, core, 0, 1);
}

// Starts at size 0 and only grows while it fades. Ring and ellipse share the shape and the lives
// but keep separate types, as the flattened scale stays in the ellipse's type and must not reach
// the rings.
void Ring(int32_t system, float x, float y, int32_t size, uint32_t colour, float F, bool ellipse) {
    static const float ringGrowth[3] = {0.15f, 0.25f, 0.4f};
    static const float ellipseGrowth[3] = {0.2f, 0.35f, 0.6f};
    static const float lives[3][2] = {{10, 12}, {13, 15}, {18, 20}};
    int32_t type = ellipse ? Types.ellipse[size] : Types.ring[size];
    Particle_TypeShape(type, 6);
    Particle_TypeSize(type, 0, 0, (ellipse ? ellipseGrowth : ringGrowth)[size] * F, 0);
    Particle_TypeAlpha2(type, 1, 0);
    if (ellipse) Particle_TypeScale(type, 1, 0.5f);
    SetLife(type, lives[size][0], lives[size][1], F);
    Particle_ParticlesCreateColor(system, x, y, type, colour, 1);
}

// Throws out many particles at widely differing speeds, which fall as they fade. The next firework
// of another size overwrites these settings, so setting up the type and creating the particles
// have to stay together.
void Firework(int32_t system, float x, float y, int32_t size, uint32_t colour, float F) {
    static const int32_t counts[3] = {75, 150, 250};
    static const float speeds[3] = {3, 6, 8};
    static const float gravities[3] = {0.1f, 0.15f, 0.17f};
    static const float lives[3][2] = {{15, 25}, {20, 30}, {30, 40}};
    int32_t type = Types.firework[1];  // one type serves every size
    Particle_TypeShape(type, 8);
    Particle_TypeSize(type, 0.1f, 0.2f, 0, 0);
    Particle_TypeSpeed(type, 0.5f * F, speeds[size] * F, 0, 0);
    Particle_TypeDirection(type, 0, 360, 0, 0);
    Particle_TypeAlpha2(type, 1, 0.4f);
    // Directions are in degrees counter-clockwise, so 270 pulls down the screen.
    Particle_TypeGravity(type, gravities[size] * F, 270);
    SetLife(type, lives[size][0], lives[size][1], F);
    Particle_ParticlesCreateColor(system, x, y, type, colour, counts[size]);
}

// Places its puffs one by one at random spots around (x, y). Still and rising smoke use different
// types because the speed and direction set for rising would otherwise stay in the type and move
// the still smoke too.
void Smoke(int32_t system, float x, float y, int32_t size, uint32_t colour, float F, bool rising) {
    static const int32_t counts[3] = {6, 11, 16};
    static const int32_t spreads[3] = {5, 15, 30};
    static const float sizes[3][2] = {{0.2f, 0.4f}, {0.4f, 0.7f}, {0.4f, 1}};
    static const float speeds[3][2] = {{3, 4}, {5, 6}, {6, 7}};
    static const float lives[3] = {25, 30, 50};
    int32_t type = rising ? Types.smokeUp[size] : Types.smoke[size];
    Particle_TypeShape(type, 12);
    Particle_TypeSize(type, sizes[size][0], sizes[size][1], -0.01f * F, 0);
    Particle_TypeAlpha2(type, 0.4f, 0);
    if (rising) {
        Particle_TypeSpeed(type, speeds[size][0] * F, speeds[size][1] * F, 0, 0);
        Particle_TypeDirection(type, 90, 90, 0, 0);
    }
    SetLife(type, lives[size], lives[size], F);
    int32_t h = spreads[size];
    for (int32_t i = 0; i < counts[size]; i++) {
        // The vertical offset is drawn from the random generator before the horizontal one;
        // swapping the two lines changes the picture that a given seed produces. Subtracting h
        // below centres the spread on (x, y).
        float dy = static_cast<float>(Random_Int(2 * h));
        float dx = static_cast<float>(Random_Int(2 * h));
        Particle_ParticlesCreateColor(system, x - h + dx, y - h + dy, type, colour, 1);
    }
}

void Shrinking(int32_t system, float x, float y, int32_t size, uint32_t colour, float F, int32_t kind) {
    static const float sizes[3] = {0.4f, 0.75f, 1.2f};
    static const float shrink[3] = {-0.02f, -0.03f, -0.04f};
    static const float lives[3] = {20, 25, 30};
    int32_t type = kind == 6 ? Types.star[size] : kind == 7 ? Types.spark[size] : Types.flare[size];
    int32_t shape = kind == 6 ? 4 : kind == 7 ? 9 : 8;
    float maximum = kind == 6 && size == 0 ? 0.3f : sizes[size];  // a small star always starts at 0.4
    Particle_TypeShape(type, shape);
    Particle_TypeSize(type, sizes[size], maximum, shrink[size] * F, 0);
    Particle_TypeOrientation(type, 0, 360, 0, 0, false);
    SetLife(type, lives[size], lives[size], F);
    Particle_ParticlesCreateColor(system, x, y, type, colour, 1);
}

// A wide, flat puff that fades in to 0.3 and out again. Size 2 gives 128 by 64 pixels, size 8
// gives 512 by 256. Nothing moves or grows, so the time factor touches the life alone.
void Cloud(int32_t system, float x, float y, int32_t size, uint32_t colour, float F) {
    static const float sizes[3] = {2, 4, 8};
    int32_t type = Types.cloud[size];
    Particle_TypeShape(type, 11);
    Particle_TypeSize(type, sizes[size], sizes[size], 0, 0);
    Particle_TypeScale(type, 1, 0.5f);
    Particle_TypeAlpha3(type, 0, 0.3f, 0);
    SetLife(type, 100, 100, F);
    Particle_ParticlesCreateColor(system, x, y, type, colour, 1);
}

// Takes no position: a call drops a few particles along the top of the room, and the size picks
// how many. Without a room it assumes 640 by 480.
void Weather(int32_t system, int32_t size, uint32_t colour, float F, bool snow) {
    static const int32_t rainCounts[3] = {2, 5, 9}, snowCounts[3] = {1, 3, 7};
    float width = Run_Room ? static_cast<float>(Run_Room->width) : 640.0f;
    float height = Run_Room ? static_cast<float>(Run_Room->height) : 480.0f;
    int32_t type = snow ? Types.snow : Types.rain;
    if (snow) {
        Particle_TypeShape(type, 13);
        Particle_TypeSize(type, 0.1f, 0.25f, 0, 0);
        Particle_TypeSpeed(type, 2.5f * F, 3 * F, 0, 0);
        Particle_TypeDirection(type, 240, 300, 0, 20);
        Particle_TypeOrientation(type, 0, 360, 0, 0, false);
        Particle_TypeAlpha1(type, 0.6f);
        // The life follows the room height so that flakes get to the bottom: at height 480, 240
        // steps of at least 2.5 pixels make 600 pixels of path. The factor cancels out between
        // speed and life.
        SetLife(type, height * 0.5f, height * 0.5f, F);
    } else {
        Particle_TypeShape(type, 3);
        Particle_TypeSize(type, 0.2f, 0.3f, 0, 0);
        Particle_TypeSpeed(type, 7 * F, 7 * F, 0, 0);
        Particle_TypeDirection(type, 260, 260, 0, 0);
        // The relative flag adds the direction to the drawn angle, so the horizontal bar of shape
        // 3 lies along the path of the drop.
        Particle_TypeOrientation(type, 0, 0, 0, 0, true);
        Particle_TypeAlpha1(type, 0.4f);
        SetLife(type, height * 0.2f, height * 0.2f, F);
    }
    int32_t count = (snow ? snowCounts : rainCounts)[size];
    for (int32_t i = 0; i < count; i++) {
        float u = static_cast<float>(Random_Double(20.0));
        float v = static_cast<float>(Random_Double(1.0));
        // The start range is 1.2 room widths because rain at 260 degrees drifts left and must also
        // enter from beyond the right edge. Snow drifts both ways, so its range is moved 60 pixels
        // left: about -60 to 708 in a 640 room.
        float x = v * 1.2f * width - (snow ? 60.0f : 0.0f);
        Particle_ParticlesCreateColor(system, x, u - 30, type, colour, 1);
    }
}

// Gives back the index unchanged while its system lives; otherwise makes a new one at the given
// depth, whose index may differ. Callers must store the result.
int32_t PrepareSystem(int32_t system, float depth) {
    if (Particle_SystemExists(system)) return system;
    system = Particle_SystemCreate();
    Particle_SystemDepth(system, depth);
    return system;
}

}  // namespace

// Forgets the indexes without destroying anything; the next effect makes new types and systems.
void Effect_Reset() {
    SystemBelow = SystemAbove = -1;
    TypesMade = false;
}

int32_t Effect_SystemBelow() { return SystemBelow; }
int32_t Effect_SystemAbove() { return SystemAbove; }

// Scales effects designed for 30 steps a second, giving a factor above 0 and at most 1. Speed 60
// at 60 fps gives 30 / 60 = 0.5; speed 60 at only 40 fps has the ratio 1.5, so the measured rate
// counts: 30 / 40 = 0.75.
float Effect_TimeFactor() {
    float speed = Run_Room ? static_cast<float>(Run_Room->speed) : 30.0f;
    float fps = static_cast<float>(Run_Timing.fps);
    // Also keeps an fps of 0 away from the divisions below.
    if (speed <= 30 || fps <= 30) return 1.0f;
    return speed / fps < 1.2f ? 30.0f / speed : 30.0f / fps;
}

// Must run before an effect touches Types or the system indexes. Later calls cost two existence
// checks. The types share the index table with the game's own, so the order of creation decides
// which index each one gets.
void Effect_Prepare() {
    SystemBelow = PrepareSystem(SystemBelow, DEPTH_BELOW);
    SystemAbove = PrepareSystem(SystemAbove, DEPTH_ABOVE);
    if (TypesMade) return;
    for (auto& sizes : Types.explosion)
        for (int32_t& type : sizes) type = Particle_TypeCreate();
    for (int32_t* group : {Types.ring, Types.ellipse, Types.firework, Types.smoke, Types.smokeUp, Types.star,
                           Types.spark, Types.flare, Types.cloud})
        for (int32_t i = 0; i < 3; i++) group[i] = Particle_TypeCreate();
    Types.rain = Particle_TypeCreate();
    Types.snow = Particle_TypeCreate();
    TypesMade = true;
}

// An unknown kind creates no particles, though the systems and types are still prepared. Kinds 10
// and 11 ignore x and y.
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    Effect_Prepare();
    int32_t system = below ? SystemBelow : SystemAbove;
    int32_t s = SizeIndex(size);
    float F = Effect_TimeFactor();
    switch (kind) {
        case 0: Explosion(system, x, y, s, colour, F); break;
        case 1: Ring(system, x, y, s, colour, F, false); break;
        case 2: Ring(system, x, y, s, colour, F, true); break;
        case 3: Firework(system, x, y, s, colour, F); break;
        case 4: Smoke(system, x, y, s, colour, F, false); break;
        case 5: Smoke(system, x, y, s, colour, F, true); break;
        case 6:
        case 7:
        case 8: Shrinking(system, x, y, s, colour, F, kind); break;
        case 9: Cloud(system, x, y, s, colour, F); break;
        case 10: Weather(system, s, colour, F, false); break;
        case 11: Weather(system, s, colour, F, true); break;
        default: break;
    }
}

// Empties both systems but keeps them and the types for the next effect. It does not prepare
// anything, so the indexes can still be -1 here.
void Effect_Clear() {
    Particle_SystemClearParticles(SystemBelow);
    Particle_SystemClearParticles(SystemAbove);
}
