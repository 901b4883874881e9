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
    // Only the star, the explosion and the snowflake turn with the angle:
    // the others are made without it (the start-up makes every shape).
    auto angle_of = [&] { return std::atan2(dy, dx); };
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
            float angle = angle_of();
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
            float angle = angle_of();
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
            float arm = std::fabs(std::sin(3.0f * angle_of())) * r;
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

// What a particle of a type is drawn with, looked up once for a run of
// particles of that type.
struct TypeLook {
    int32_t type = -1;
    const CParticleType* record = nullptr;
    CSprite* sprite = nullptr;
    TextureRecord* texture = nullptr;  // a shape's, when there is no sprite
    bool drawable = false;
};

void LookUp(TypeLook* look, int32_t type) {
    look->type = type;
    look->record = &Particle_TypeRecord(type);
    look->sprite = Sprite_Exists(look->record->sprite) ? Sprite_Get(look->record->sprite) : nullptr;
    look->texture = look->sprite ? nullptr : Particle_ShapeTexture(look->record->shape);
    look->drawable = look->sprite ? look->sprite->frameCount >= 1 : look->texture != nullptr;
}

// The six vertices of a shape particle: its two triangles, corners 0 1 2
// and 2 3 0 going round from the top left.
void PutShape(Vertex24* v, const CParticle& particle, const CParticleType& type, float angle, float size,
              const CParticleSystem& system, float z) {
    float cx = std::trunc(particle.x + system.x), cy = std::trunc(particle.y + system.y);
    float hw = 32.0f * type.xScale * size, hh = 32.0f * type.yScale * size;
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    float px[4], py[4];
    if (std::fabs(angle) >= 0.01f) {
        float radians = Particle_Radians(angle);
        float c = std::cos(radians), s = std::sin(radians);
        for (int i = 0; i < 4; i++) {
            px[i] = cx + corners[i][0] * c + corners[i][1] * s;
            py[i] = cy - corners[i][0] * s + corners[i][1] * c;
        }
    } else {
        for (int i = 0; i < 4; i++) {
            px[i] = cx + corners[i][0];
            py[i] = cy + corners[i][1];
        }
    }
    uint32_t colour = Colour_ToARGB(particle.colour, Colour_AlphaToByte(particle.alpha));
    const float u[4] = {0, 1, 1, 0}, w[4] = {0, 0, 1, 1};
    auto put = [&](Vertex24& out, int k) { out = Vertex24{px[k], py[k], z, colour, u[k], w[k]}; };
    put(v[0], 0);
    put(v[1], 1);
    put(v[2], 2);
    put(v[3], 2);
    put(v[4], 3);
    put(v[5], 0);
}

float DrawnAngle(const CParticle& particle, const CParticleType& type) {
    float angle = particle.angle;
    if (type.orientationRelative) angle += particle.direction;
    int64_t phase = particle.randomValue;
    return angle + type.orientationWiggle * Particle_Triangle(particle.age + 2 * phase, 16);
}

float DrawnSize(const CParticle& particle, const CParticleType& type) {
    return particle.size + type.sizeWiggle * Particle_Triangle(particle.age + particle.randomValue, 16);
}

// Shape particles in a row with the same texture and blending are given
// their vertices in one piece of the batch, this many at most.
constexpr size_t SHAPES_PER_PIECE = 256;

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
    const size_t count = particles.size();
    auto at = [&](size_t n) -> const CParticle& { return particles[system->oldToNew ? n : count - 1 - n]; };
    TypeLook look;
    auto look_up = [&](const CParticle& particle) {
        if (particle.type != look.type) LookUp(&look, particle.type);
        return look.drawable;
    };
    for (size_t n = 0; n < count;) {
        const CParticle& particle = at(n);
        // A particle that cannot be drawn ends the system's drawing.
        if (particle.life <= 0 || !look_up(particle)) break;
        const CParticleType& type = *look.record;
        if (type.additive != additive) {
            Draw_SetBlendMode(type.additive ? BM_ADD : BM_NORMAL);
            additive = type.additive;
        }
        if (look.sprite) {
            float size = DrawnSize(particle, type);
            look.sprite->DrawExt(SpriteFrame(particle, type, look.sprite->frameCount), particle.x + system->x,
                                 particle.y + system->y, type.xScale * size, type.yScale * size,
                                 DrawnAngle(particle, type), particle.colour, particle.alpha);
            n++;
            continue;
        }
        // The run of shape particles that follow with the same texture and
        // blending.
        TextureRecord* texture = look.texture;
        size_t end = n + 1;
        while (end < count && end - n < SHAPES_PER_PIECE) {
            const CParticle& next = at(end);
            if (next.life <= 0 || !look_up(next) || look.sprite || look.texture != texture ||
                look.record->additive != additive)
                break;
            end++;
        }
        auto* v = static_cast<Vertex24*>(
            Batch_AllocVertices(TRIANGLE_LIST, texture, 24, static_cast<int32_t>(6 * (end - n))));
        float z = GR_View.drawDepth;
        int32_t record_type = look.type;
        const CParticleType* record = look.record;
        for (size_t k = n; k < end; k++, v += 6) {
            const CParticle& shape = at(k);
            if (shape.type != record_type) record_type = shape.type, record = &Particle_TypeRecord(shape.type);
            PutShape(v, shape, *record, DrawnAngle(shape, *record), DrawnSize(shape, *record), *system, z);
        }
        n = end;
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
