/*
 * Works on the calling instance: a square-root brake applied to each speed axis on its own, a
 * sound placed by the offset between caller and mister_dj, and a lookup from colour word to blood
 * object index.
 */
#include "Game/effects/Effects.h"

namespace hnl {

namespace {
void Brake(const Var& speed_var, double factor) {
    Value v = self[speed_var];
    // The quotient equals sqrt(v) / factor, so with factor 1.25 a speed of 16 drops to 3.2.
    if (v > 1)
        self[speed_var] = v / (sqrt(v) * factor);
    else
        self[speed_var] = 1;
}
}  // namespace

void Effects_WaterBrake(double factor) {
    Brake(vspeed, factor);
    Brake(hspeed, factor);
}

void Effects_PlayAtListener(const Value& sound, const Value& reference, const Value& maximum) {
    audio_play_sound_at(sound, mister_dj[x] - self[x], self[y] - mister_dj[y], 0, reference, maximum, 1, false, 4);
}

double Effects_BloodObject(const Value& colour) {
    const Value word = string(colour);
    if (word == "red") return blood_particle.index;
    if (word == "green") return blood_particle_green.index;
    if (word == "black") return blood_particle_black.index;
    return -1;
}

}  // namespace hnl
