#pragma once
// Particle systems and effects, as far as the frame loop and the room entry
// call them. Stand-in until particles are built: there are no systems.
// Empties the two effect systems (the body of effect_clear).
void Effect_Clear();
// Updates every particle system that updates itself, once per step.
void ParticleSystem_UpdateAll();
// Makes the textures of the particle shapes (start-up).
void Particle_CreateTextures();
