#include "Files/Particle/Particle_Main.h"

#include <cmath>
#include <vector>

namespace {

struct SystemSlot {
    bool used = false;
    float depth = 0;
};
std::vector<SystemSlot> Systems;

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
    Systems[index] = SystemSlot{true, 0};
    return static_cast<int32_t>(index);
}

void Particle_SystemDestroy(int32_t system) {
    if (Live(system)) Systems[static_cast<size_t>(system)] = SystemSlot{};
}

void Particle_SystemDepth(int32_t system, float depth) {
    if (Live(system)) Systems[static_cast<size_t>(system)].depth = depth;
}

void Particle_FreeAll() { Systems.clear(); }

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
