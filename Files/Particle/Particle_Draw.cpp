// Drawing particle systems: shape particles as textured quads in the vertex
// batch, sprite particles with their sprite's frames, additive blending per
// type; the depth queries through which the room drawing merges the
// automatically drawn systems; the 14 shape textures; shutdown.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Internal.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

constexpr int32_t SHAPE_SIZE = 64;
constexpr uint32_t TRIANGLE_LIST = 4;
TextureRecord* ShapeTextures[PARTICLE_SHAPE_COUNT] = {};

// ---- Shape images -------------------------------------------------------------

// A fixed hash noise in 0..1 (the images must not draw from the game's
// random generator).
float Noise(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

// The alpha 0..1 of a shape at the pixel centre (px, py) of the 64 x 64
// image; (dx, dy) is the offset from the centre in pixels, r its length.
float ShapeAlpha(int32_t shape, int32_t px, int32_t py) {
    float dx = static_cast<float>(px) + 0.5f - SHAPE_SIZE / 2.0f;
    float dy = static_cast<float>(py) + 0.5f - SHAPE_SIZE / 2.0f;
    float r = std::sqrt(dx * dx + dy * dy);
    float angle = std::atan2(dy, dx);
    switch (shape) {
        case 0:  // pixel: a 2 x 2 dot in the middle
            return std::fabs(dx) < 1.5f && std::fabs(dy) < 1.5f ? 1.0f : 0.0f;
        case 1:  // disk
            return Clamp01(30.5f - r);
        case 2:  // square
            return 1.0f;
        case 3:  // line: a horizontal bar across the image
            return std::fabs(dy) < 2.5f ? Clamp01(31.5f - std::fabs(dx)) : 0.0f;
        case 4: {  // star: five points
            float spikes = std::pow(std::fabs(std::cos(angle * 2.5f)), 12.0f);
            float edge = 8.0f + 22.0f * spikes;
            return Clamp01(edge - r + 1);
        }
        case 5:  // circle: a thin outline
            return Clamp01(1.5f - std::fabs(r - 29.0f));
        case 6:  // ring: a soft band
            return Clamp01(std::exp(-(r - 24.0f) * (r - 24.0f) / 18.0f));
        case 7:  // sphere: bright in the middle, fading to the rim
            return r > 31.0f ? 0.0f : Clamp01(1.0f - (r / 31.0f) * (r / 31.0f));
        case 8:  // flare: a glowing core
            return Clamp01(std::exp(-r / 6.0f) + (r < 31 ? 0.15f * (1 - r / 31) : 0));
        case 9: {  // spark: a glowing cross
            float arms = std::exp(-std::fabs(dx) / 1.5f) + std::exp(-std::fabs(dy) / 1.5f);
            return Clamp01(arms * Clamp01(1 - r / 31.0f) + std::exp(-r / 3.0f));
        }
        case 10: {  // explosion: a ragged blob
            float rim = 22.0f + 8.0f * Noise(static_cast<int32_t>((angle + 4) * 6), 0, 10);
            return Clamp01((rim - r) / 6.0f) * (0.6f + 0.4f * Noise(px / 4, py / 4, 11));
        }
        case 11: {  // cloud: soft overlapping puffs
            float a = std::exp(-((dx + 10) * (dx + 10) + dy * dy) / 180.0f);
            float b = std::exp(-((dx - 10) * (dx - 10) + (dy + 4) * (dy + 4)) / 160.0f);
            float c = std::exp(-(dx * dx + (dy - 8) * (dy - 8)) / 200.0f);
            return Clamp01((a + b + c) * 0.8f) * (r < 31 ? 1.0f : 0.0f);
        }
        case 12:  // smoke: a soft noisy blob
            return r > 31 ? 0.0f : Clamp01((1 - r / 31.0f) * (0.5f + 0.5f * Noise(px / 3, py / 3, 12)));
        case 13: {  // snow: a flake of six arms
            float arm = std::fabs(std::sin(3.0f * angle)) * r;
            return r > 30 ? 0.0f : Clamp01(2.0f - arm) + Clamp01(3.0f - r);
        }
        default:
            return 0.0f;
    }
}

// ---- Drawing ----------------------------------------------------------------------

// The frame a sprite particle shows, kept inside 32 bits (the sprite wraps
// it into its frames).
int32_t SpriteFrame(const CParticle& particle, const CParticleType& type, int32_t frames) {
    int64_t frame = particle.startFrame;
    if (type.animate && type.stretch)
        frame += static_cast<int64_t>(particle.age) * frames / particle.life;
    else if (type.animate)
        frame += particle.age;
    return static_cast<int32_t>(std::clamp<int64_t>(frame, INT32_MIN, INT32_MAX));
}

void DrawShape(const CParticle& particle, const CParticleType& type, TextureRecord* texture, float angle, float size,
               const CParticleSystem& system) {
    Vertex24* v = static_cast<Vertex24*>(Batch_AllocVertices(TRIANGLE_LIST, texture, 24, 6));
    float cx = std::trunc(particle.x + system.x), cy = std::trunc(particle.y + system.y);
    float hw = 32.0f * type.xScale * size, hh = 32.0f * type.yScale * size;
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    float points[4][2];
    if (std::fabs(angle) >= 0.01f) {
        float radians = Particle_Radians(angle);
        float c = std::cos(radians), s = std::sin(radians);
        for (int i = 0; i < 4; i++) {
            points[i][0] = cx + corners[i][0] * c + corners[i][1] * s;
            points[i][1] = cy - corners[i][0] * s + corners[i][1] * c;
        }
    } else {
        for (int i = 0; i < 4; i++) {
            points[i][0] = cx + corners[i][0];
            points[i][1] = cy + corners[i][1];
        }
    }
    uint32_t colour = Colour_ToARGB(particle.colour, Colour_AlphaToByte(particle.alpha));
    float z = GR_View.drawDepth;
    const int order[6] = {0, 1, 2, 2, 3, 0};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 6; i++) {
        int corner = order[i];
        v[i] = Vertex24{points[corner][0], points[corner][1], z, colour, uv[corner][0], uv[corner][1]};
    }
}

// Draws one particle; false when it cannot be drawn (the drawing stops).
bool DrawParticle(const CParticle& particle, const CParticleSystem& system, bool* additive) {
    if (particle.life <= 0) return false;
    const CParticleType& type = Particle_TypeRecord(particle.type);
    CSprite* sprite = Sprite_Exists(type.sprite) ? Sprite_Get(type.sprite) : nullptr;
    TextureRecord* texture = nullptr;
    if (sprite) {
        if (sprite->frameCount < 1) return false;
    } else {
        texture = Particle_ShapeTexture(type.shape);
        if (!texture) return false;
    }
    float angle = particle.angle;
    if (type.orientationRelative) angle += particle.direction;
    int64_t phase = particle.randomValue;
    angle += type.orientationWiggle * Particle_Triangle(particle.age + 2 * phase, 16);
    float size = particle.size + type.sizeWiggle * Particle_Triangle(particle.age + phase, 16);
    if (type.additive != *additive) {
        Draw_SetBlendMode(type.additive ? BM_ADD : BM_NORMAL);
        *additive = type.additive;
    }
    if (sprite) {
        sprite->DrawExt(SpriteFrame(particle, type, sprite->frameCount), particle.x + system.x, particle.y + system.y,
                        type.xScale * size, type.yScale * size, angle, particle.colour, particle.alpha);
    } else {
        DrawShape(particle, type, texture, angle, size, system);
    }
    return true;
}

// The systems that the room drawing draws by itself.
template <typename Visit>
void ForEachAutomatic(Visit visit) {
    for (int32_t i = 0; i < Particle_SystemCount(); i++) {
        CParticleSystem* system = Particle_GetSystem(i);
        if (system && system->automaticDraw) visit(i, *system);
    }
}

// Forgets shape textures whose records were freed behind the module's back
// (the graphics were reset): they are drawn as missing.
void ForgetFreedTextures() {
    for (TextureRecord*& texture : ShapeTextures) {
        if (!texture) continue;
        bool live = false;
        for (TextureRecord* record = Texture_FirstRecord(); record && !live; record = record->next)
            live = record == texture;
        if (!live) texture = nullptr;
    }
}

}  // namespace

void Particle_SystemDraw(int32_t index) {
    CParticleSystem* system = Particle_GetSystem(index);
    if (!system) return;
    ForgetFreedTextures();
    bool interpolation = Texture_GetInterpolation();
    bool additive = false;
    const std::vector<CParticle>& particles = system->particles;
    size_t count = particles.size();
    for (size_t n = 0; n < count; n++) {
        const CParticle& particle = particles[system->oldToNew ? n : count - 1 - n];
        if (!DrawParticle(particle, *system, &additive)) break;
    }
    Draw_SetBlendMode(BM_NORMAL);
    Texture_SetInterpolation(interpolation);
}

float Particle_HighestDepth() {
    float highest = PARTICLE_NO_DEPTH;
    ForEachAutomatic([&](int32_t, const CParticleSystem& system) {
        if (system.depth > highest) highest = system.depth;
    });
    return highest;
}

float Particle_NextDepth(float depth) {
    float next = PARTICLE_NO_DEPTH;
    ForEachAutomatic([&](int32_t, const CParticleSystem& system) {
        if (system.depth < depth && system.depth > next) next = system.depth;
    });
    return next;
}

void Particle_DrawAtDepth(float depth) {
    ForEachAutomatic([&](int32_t index, const CParticleSystem& system) {
        if (std::fabs(system.depth - depth) < 0.01f) Particle_SystemDraw(index);
    });
}

void Particle_CreateTextures() {
    ForgetFreedTextures();
    std::vector<uint32_t> pixels(SHAPE_SIZE * SHAPE_SIZE);
    for (int32_t shape = 0; shape < PARTICLE_SHAPE_COUNT; shape++) {
        if (ShapeTextures[shape]) continue;
        for (int32_t y = 0; y < SHAPE_SIZE; y++) {
            for (int32_t x = 0; x < SHAPE_SIZE; x++) {
                float alpha = Clamp01(ShapeAlpha(shape, x, y));
                uint32_t byte = static_cast<uint32_t>(alpha * 255.0f + 0.5f);
                pixels[static_cast<size_t>(y * SHAPE_SIZE + x)] = byte << 24 | 0xFFFFFF;
            }
        }
        ShapeTextures[shape] = Texture_CreateFromRaw(pixels.data(), SHAPE_SIZE, SHAPE_SIZE, nullptr);
    }
}

TextureRecord* Particle_ShapeTexture(int32_t shape) {
    if (shape < 0 || shape >= PARTICLE_SHAPE_COUNT) return nullptr;
    return ShapeTextures[shape];
}

void Particle_Shutdown() {
    Particle_FreeAll();
    ForgetFreedTextures();
    for (TextureRecord*& texture : ShapeTextures) {
        if (texture) {
            Batch_ForgetTexture(texture);
            Texture_Free(texture);
        }
        texture = nullptr;
    }
}
