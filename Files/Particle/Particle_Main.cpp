#include "Files/Particle/Particle_Main.h"

void Effect_Clear() {}
void ParticleSystem_UpdateAll() {}
void Particle_CreateTextures() {}
