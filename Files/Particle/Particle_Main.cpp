#include "Files/Particle/Particle_Main.h"

#include <cmath>
#include <vector>

namespace {

struct SystemSlot {
    bool used = false;
    float depth = 0;
    std::vector<bool> emitters;  // live emitters by index
};
std::vector<SystemSlot> Systems;
std::vector<bool> Types;  // live types by index

bool Live(int32_t system) {
    return system >= 0 && system < static_cast<int32_t>(Systems.size()) && Systems[static_cast<size_t>(system)].used;
}

}  // namespace

void Effect_Clear() {}
void ParticleSystem_UpdateAll() {}
void Particle_CreateTextures() {}

int32_t Particle_SystemCreate() {
    size_t index = 0;
    while (index < Systems.size() && Systems[index].used) index++;
    if (index == Systems.size()) Systems.emplace_back();
    Systems[index] = SystemSlot{true, 0, {}};
    return static_cast<int32_t>(index);
}

void Particle_SystemDestroy(int32_t system) {
    if (Live(system)) Systems[static_cast<size_t>(system)] = SystemSlot{};
}

void Particle_SystemDepth(int32_t system, float depth) {
    if (Live(system)) Systems[static_cast<size_t>(system)].depth = depth;
}

void Particle_FreeAll() {
    Systems.clear();
    Types.clear();
}

bool Particle_SystemExists(int32_t system) { return Live(system); }

void Particle_SystemClear(int32_t system) {
    if (Live(system)) Systems[static_cast<size_t>(system)].emitters.clear();
}

void Particle_SystemClearParticles(int32_t) {}

int32_t Particle_TypeCreate() {
    size_t index = 0;
    while (index < Types.size() && Types[index]) index++;
    if (index == Types.size()) Types.push_back(false);
    Types[index] = true;
    return static_cast<int32_t>(index);
}

bool Particle_TypeExists(int32_t type) {
    return type >= 0 && type < static_cast<int32_t>(Types.size()) && Types[static_cast<size_t>(type)];
}

void Particle_TypeShape(int32_t, int32_t) {}
void Particle_TypeSprite(int32_t, int32_t, bool, bool, bool) {}
void Particle_TypeSize(int32_t, float, float, float, float) {}
void Particle_TypeColor2(int32_t, uint32_t, uint32_t) {}
void Particle_TypeColorMix(int32_t, uint32_t, uint32_t) {}
void Particle_TypeAlpha2(int32_t, float, float) {}
void Particle_TypeLife(int32_t, int32_t, int32_t) {}
void Particle_TypeSpeed(int32_t, float, float, float, float) {}
void Particle_TypeDirection(int32_t, float, float, float, float) {}
void Particle_TypeGravity(int32_t, float, float) {}
void Particle_TypeStep(int32_t, int32_t, int32_t) {}
void Particle_TypeDeath(int32_t, int32_t, int32_t) {}

int32_t Particle_EmitterCreate(int32_t system) {
    if (!Live(system)) return -1;
    std::vector<bool>& emitters = Systems[static_cast<size_t>(system)].emitters;
    size_t index = 0;
    while (index < emitters.size() && emitters[index]) index++;
    if (index == emitters.size()) emitters.push_back(false);
    emitters[index] = true;
    return static_cast<int32_t>(index);
}

bool Particle_EmitterExists(int32_t system, int32_t emitter) {
    if (!Live(system)) return false;
    const std::vector<bool>& emitters = Systems[static_cast<size_t>(system)].emitters;
    return emitter >= 0 && emitter < static_cast<int32_t>(emitters.size()) && emitters[static_cast<size_t>(emitter)];
}

void Particle_EmitterDestroy(int32_t system, int32_t emitter) {
    if (Particle_EmitterExists(system, emitter)) {
        Systems[static_cast<size_t>(system)].emitters[static_cast<size_t>(emitter)] = false;
    }
}

void Particle_EmitterRegion(int32_t, int32_t, float, float, float, float, int32_t, int32_t) {}
void Particle_EmitterBurst(int32_t, int32_t, int32_t, int32_t) {}
void Particle_EmitterStream(int32_t, int32_t, int32_t, int32_t) {}

void Effect_Create(bool, int32_t, float, float, int32_t, uint32_t) {}

float Particle_HighestDepth() {
    float highest = PARTICLE_NO_DEPTH;
    for (const SystemSlot& system : Systems)
        if (system.used && system.depth > highest) highest = system.depth;
    return highest;
}

float Particle_NextDepth(float depth) {
    float next = PARTICLE_NO_DEPTH;
    for (const SystemSlot& system : Systems)
        if (system.used && system.depth < depth && system.depth > next) next = system.depth;
    return next;
}

void Particle_DrawAtDepth(float) {}
