// What the files of the particle module share among themselves.
#pragma once

#include <cmath>
#include <cstdint>

// Degrees become radians through pi in single precision.
constexpr float PARTICLE_PI = 3.1415927410125732f;

inline float Particle_Radians(float degrees) { return degrees * PARTICLE_PI / 180.0f; }

// The triangle wave of period n steps at p: between -1 and 1.
inline float Particle_Triangle(int64_t p, int64_t n) {
    int64_t m = p % n;
    if (m < 0) m += n;
    float w = static_cast<float>(m) * 4.0f / static_cast<float>(n);
    if (w > 2) w = 4 - w;
    return w - 1;
}

struct CParticle;
struct CParticleType;
// Particle_ComputeColor with the particle's type record at hand.
void Particle_ComputeColourOf(CParticle* particle, const CParticleType& type);

// Forgets the effect systems and types (every table was freed).
void Effect_Reset();
