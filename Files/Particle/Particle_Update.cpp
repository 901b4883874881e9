// One step of a particle system: ageing with step and death emission,
// motion with gravity and attractors, deflectors, changers, destroyers,
// size, colour and alpha, and the emitters' streams; and emitter bursts.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Files/Base/Random_Main.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Internal.h"
#include "Files/Particle/Particle_Main.h"

namespace {

// How many particles an emission number makes: a negative number is a
// chance of one particle in |number|.
int32_t EmissionCount(int32_t number) {
    if (number >= 0) return number;
    double chance = -static_cast<double>(number);
    return std::trunc(Random_Double(1.0) * chance) == 0 ? 1 : 0;
}

void Age(int32_t index, CParticleSystem* system) {
    // Only the particles there when the pass starts age: those that the
    // emissions append begin their life in the next step.
    const size_t present = system->particles.size();
    for (size_t i = 0; i < present; i++) {
        CParticle& particle = system->particles[i];
        particle.age++;
        const CParticleType& type = Particle_TypeRecord(particle.type);
        float x = particle.x, y = particle.y;
        if (particle.age >= particle.life) {
            particle.alive = false;
            int32_t n = EmissionCount(type.deathNumber);
            if (n > 0) Particle_ParticlesCreate(index, x, y, type.deathType, n);
        } else {
            int32_t n = EmissionCount(type.stepNumber);
            if (n > 0) Particle_ParticlesCreate(index, x, y, type.stepType, n);
        }
    }
    Particle_RemoveDead(system);
}

// What the motion of a type's particles reads, looked up once per type in
// an update: the record and the gravity's pull in x and y, the same single
// precision products each particle's step would work out again.
struct TypeMotion {
    const CParticleType* record = nullptr;
    float gravityX = 0, gravityY = 0;
};

TypeMotion MotionOf(const CParticleType& type) {
    TypeMotion motion;
    motion.record = &type;
    if (type.gravityAmount != 0) {
        float gravity = Particle_Radians(type.gravityDirection);
        motion.gravityX = std::cos(gravity) * type.gravityAmount;
        motion.gravityY = std::sin(gravity) * type.gravityAmount;
    }
    return motion;
}

// The motions of the types met in one update, by type index (a system's
// particles are of a few types, mixed).
class TypeMotions {
public:
    TypeMotions() { table_.assign(static_cast<size_t>(Particle_TypeCount()), TypeMotion{}); }
    const TypeMotion& Of(int32_t type) {
        if (type < 0 || static_cast<size_t>(type) >= table_.size()) {
            outside_ = MotionOf(Particle_TypeRecord(type));
            return outside_;
        }
        TypeMotion& motion = table_[static_cast<size_t>(type)];
        if (!motion.record) motion = MotionOf(Particle_TypeRecord(type));
        return motion;
    }

private:
    std::vector<TypeMotion> table_;
    TypeMotion outside_;
};

void MoveOne(CParticle& particle, const TypeMotion& motion, const CParticleSystem* system) {
    const CParticleType& type = *motion.record;
    particle.xPrevious = particle.x;
    particle.yPrevious = particle.y;
    particle.speed += type.speedIncrement;
    if (particle.speed < 0) particle.speed = 0;
    particle.direction += type.directionIncrement;
    particle.angle += type.orientationIncrement;
    float sx = 0, sy = 0;
    if (type.gravityAmount != 0 || !system->attractors.empty()) {
        float direction = Particle_Radians(particle.direction);
        float vx = std::cos(direction) * particle.speed;
        float vy = -std::sin(direction) * particle.speed;
        if (type.gravityAmount != 0) {
            vx += motion.gravityX;
            vy -= motion.gravityY;
        }
        for (const CParticleAttractor& attractor : system->attractors) {
            if (!attractor.used) continue;
            float dx = attractor.x - particle.x, dy = attractor.y - particle.y;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > attractor.distance || d == 0 || attractor.force == 0 || attractor.distance == 0) continue;
            float fx = attractor.force * dx / d, fy = attractor.force * dy / d;
            float near = (attractor.distance - d) / attractor.distance;
            if (attractor.kind == 1) {
                fx *= near;
                fy *= near;
            } else if (attractor.kind == 2) {
                fx *= near * near;
                fy *= near * near;
            }
            if (attractor.additive) {
                vx += fx;
                vy += fy;
            } else {
                sx += fx;
                sy += fy;
            }
        }
        Particle_VectorToMotion(vx, vy, &particle.direction, &particle.speed);
    }
    int64_t phase = particle.randomValue;
    float ws = Particle_Triangle(particle.age + 4 * phase, 20);
    float wd = Particle_Triangle(particle.age + 3 * phase, 24);
    float s = particle.speed + type.speedWiggle * ws;
    float a = Particle_Radians(particle.direction + type.directionWiggle * wd);
    particle.x += std::cos(a) * s + sx;
    particle.y += -std::sin(a) * s + sy;
}

void Move(CParticleSystem* system) {
    TypeMotions motions;
    for (CParticle& particle : system->particles) MoveOne(particle, motions.Of(particle.type), system);
}

bool Inside(const CParticle& particle, float xMin, float xMax, float yMin, float yMax) {
    return particle.x >= xMin && particle.x <= xMax && particle.y >= yMin && particle.y <= yMax;
}

// Whether a particle inside a box lies within the box's shape: 1 the
// inscribed ellipse, 2 the diamond, anything else the whole box.
bool InsideShape(const CParticle& particle, float xMin, float xMax, float yMin, float yMax, int32_t shape) {
    if (shape != 1 && shape != 2) return true;
    float nx = (particle.x - (xMin + xMax) / 2) * 2 / (xMax - xMin);
    float ny = (particle.y - (yMin + yMax) / 2) * 2 / (yMax - yMin);
    if (shape == 1) return nx * nx + ny * ny <= 1;
    return std::fabs(nx) + std::fabs(ny) <= 1;
}

void Deflect(CParticleSystem* system) {
    for (const CParticleDeflector& deflector : system->deflectors) {
        if (!deflector.used || !(deflector.xMin < deflector.xMax) || !(deflector.yMin < deflector.yMax)) continue;
        for (CParticle& particle : system->particles) {
            if (!Inside(particle, deflector.xMin, deflector.xMax, deflector.yMin, deflector.yMax)) continue;
            if (deflector.kind == 1) {
                particle.direction = 180 - particle.direction;
                if (particle.direction < 0) particle.direction += 360;
                particle.x = particle.xPrevious - (particle.x - particle.xPrevious);
            } else {
                particle.direction = 360 - particle.direction;
                particle.y = particle.yPrevious - (particle.y - particle.yPrevious);
            }
            particle.speed -= deflector.friction;
            if (particle.speed < 0) particle.speed = 0;
        }
    }
}

void Change(CParticleSystem* system) {
    for (const CParticleChanger& changer : system->changers) {
        if (!changer.used || !(changer.xMin < changer.xMax) || !(changer.yMin < changer.yMax)) continue;
        for (CParticle& particle : system->particles) {
            if (particle.type != changer.fromType) continue;
            if (!Inside(particle, changer.xMin, changer.xMax, changer.yMin, changer.yMax)) continue;
            if (!InsideShape(particle, changer.xMin, changer.xMax, changer.yMin, changer.yMax, changer.shape))
                continue;
            CParticle made;  // all zero for a type that does not exist
            made.alive = false;
            if (Particle_TypeExists(changer.toType)) Particle_Init(&made, changer.toType, particle.x, particle.y);
            particle.type = made.alive ? changer.toType : 0;
            if (changer.kind == 0) {
                float x = particle.x, y = particle.y;
                particle = made;  // a dead particle when the type does not exist
                particle.x = particle.xPrevious = x;
                particle.y = particle.yPrevious = y;
            } else if (changer.kind == 1) {
                particle.colour = made.colour;
                particle.alpha = made.alpha;
                particle.size = made.size;
                particle.startFrame = made.startFrame;
                particle.angle = made.angle;
            } else {
                particle.speed = made.speed;
                particle.direction = made.direction;
            }
        }
    }
}

void Destroy(CParticleSystem* system) {
    for (const CParticleDestroyer& destroyer : system->destroyers) {
        if (!destroyer.used || !(destroyer.xMin < destroyer.xMax) || !(destroyer.yMin < destroyer.yMax)) continue;
        if (destroyer.shape != 0 && destroyer.shape != 1 && destroyer.shape != 2) continue;
        for (CParticle& particle : system->particles) {
            if (!Inside(particle, destroyer.xMin, destroyer.xMax, destroyer.yMin, destroyer.yMax)) continue;
            if (InsideShape(particle, destroyer.xMin, destroyer.xMax, destroyer.yMin, destroyer.yMax, destroyer.shape))
                particle.alive = false;
        }
    }
    Particle_RemoveDead(system);
}

void LookOne(CParticle& particle, const CParticleType& type) {
    particle.size += type.sizeIncrement;
    if (particle.size < 0) particle.size = 0;
    Particle_ComputeColourOf(&particle, type);
    if (particle.life > 0) {
        float t = 2.0f * static_cast<float>(particle.age) / static_cast<float>(particle.life);
        particle.alpha = t < 1 ? (1 - t) * type.alpha1 + t * type.alpha2 : (2 - t) * type.alpha2 + (t - 1) * type.alpha3;
    } else {
        particle.alpha = type.alpha2;
    }
}

void Look(CParticleSystem* system) {
    TypeMotions motions;
    for (CParticle& particle : system->particles) LookOne(particle, *motions.Of(particle.type).record);
}

// The update of a system without deflectors, changers and destroyers in one
// pass over its particles: each particle that lives on after ageing (and
// its emission) moves, grows and takes its colour at once, and the dead
// drop out as the pass goes; then the particles its emission made move and
// take their look. Ageing draws the same random numbers in the same order
// as the stage by stage update, and a particle that has aged draws none as
// it moves and takes its colour, so the result is the same.
void UpdateInOnePass(int32_t index, CParticleSystem* system) {
    std::vector<CParticle>& particles = system->particles;
    const size_t present = particles.size();
    TypeMotions motions;
    size_t kept = 0;
    for (size_t i = 0; i < present; i++) {
        CParticle* particle = &particles[i];
        particle->age++;
        const TypeMotion& motion = motions.Of(particle->type);
        const CParticleType& type = *motion.record;
        float x = particle->x, y = particle->y;
        if (particle->age >= particle->life) {
            particle->alive = false;
            int32_t n = EmissionCount(type.deathNumber);
            if (n > 0) Particle_ParticlesCreate(index, x, y, type.deathType, n);
            continue;
        }
        int32_t n = EmissionCount(type.stepNumber);
        if (n > 0) {
            Particle_ParticlesCreate(index, x, y, type.stepType, n);
            particle = &particles[i];  // the emission may have moved the list
        }
        if (!particle->alive) continue;
        MoveOne(*particle, motion, system);
        LookOne(*particle, type);
        if (kept != i) particles[kept] = *particle;
        kept++;
    }
    // The emitted particles (all alive) follow the survivors; they move and
    // take their look as the stage by stage update has them do.
    size_t made = particles.size() - present;
    for (size_t k = 0; k < made; k++) {
        if (kept != present) particles[kept + k] = particles[present + k];
    }
    particles.resize(kept + made);
    for (size_t k = kept; k < particles.size(); k++) MoveOne(particles[k], motions.Of(particles[k].type), system);
    for (size_t k = kept; k < particles.size(); k++) LookOne(particles[k], *motions.Of(particles[k].type).record);
}

}  // namespace

void Particles_UpdateSystem(int32_t index) {
    CParticleSystem* system = Particle_GetSystem(index);
    if (!system) return;
    if (system->deflectors.empty() && system->changers.empty() && system->destroyers.empty()) {
        UpdateInOnePass(index, system);
    } else {
        Age(index, system);
        Move(system);
        if (!system->deflectors.empty()) Deflect(system);
        if (!system->changers.empty()) Change(system);
        if (!system->destroyers.empty()) Destroy(system);
        Look(system);
    }
    for (size_t i = 0; i < system->emitters.size(); i++) {
        const CParticleEmitter& emitter = system->emitters[i];
        if (emitter.used && emitter.streamNumber != 0)
            Particle_EmitterBurst(index, static_cast<int32_t>(i), emitter.type, emitter.streamNumber);
    }
}

void Particles_UpdateAll() {
    for (int32_t i = 0; i < Particle_SystemCount(); i++) {
        CParticleSystem* system = Particle_GetSystem(i);
        if (system && system->automaticUpdate) Particles_UpdateSystem(i);
    }
}

void Particle_EmitterBurst(int32_t index, int32_t emitterIndex, int32_t type, int32_t number) {
    if (!Particle_EmitterExists(index, emitterIndex)) return;
    CParticleSystem* system = Particle_GetSystem(index);
    const CParticleEmitter emitter = system->emitters[static_cast<size_t>(emitterIndex)];
    if (number < 0) number = Random_Int(number) == 0 ? 1 : 0;
    if (number == 0) return;
    // A burst never asks for more than the system can still hold.
    int32_t room = PARTICLE_SYSTEM_LIMIT - static_cast<int32_t>(system->particles.size());
    if (number > room) number = room;
    if (number <= 0) return;
    if (Particle_TypeExists(type)) Particle_Reserve(system, system->particles.size() + static_cast<size_t>(number));
    for (int32_t made = 0; made < number;) {
        float xr = Particle_RandomRange(0, 1, emitter.distribution);
        float yr = Particle_RandomRange(0, 1, emitter.distribution);
        if (emitter.distribution == 2 && emitter.shape != 3) {
            if (Random_Double(1.0) < 0.5) xr = static_cast<float>(Random_Double(1.0));
            else yr = static_cast<float>(Random_Double(1.0));
        }
        if (emitter.shape == 1 && (xr - 0.5f) * (xr - 0.5f) + (yr - 0.5f) * (yr - 0.5f) > 0.25f) continue;
        if (emitter.shape == 2 && std::fabs(xr - 0.5f) + std::fabs(yr - 0.5f) > 0.5f) continue;
        float x = emitter.xMin + (emitter.xMax - emitter.xMin) * xr;
        float y = emitter.yMin + (emitter.yMax - emitter.yMin) * (emitter.shape == 3 ? xr : yr);
        Particle_ParticlesCreate(index, x, y, type, 1);
        made++;
    }
}
