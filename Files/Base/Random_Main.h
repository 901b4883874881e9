// The runner's one random-number generator. Every random choice of the
// runner draws from it, so one seed always replays the same game: a 512-bit
// WELL generator whose sixteen state words are refilled from the seed by a
// linear congruential step.
#pragma once

#include <cstdint>

constexpr int RANDOM_STATE_WORDS = 16;

// Stores the seed and refills the state from it; answers the seed.
uint32_t Random_SetSeed(uint32_t seed);
// The seed last given to Random_SetSeed (0 at program start).
uint32_t Random_GetSeed();
// The next unsigned 32-bit number.
uint32_t Random_Next();
// Uniform in [0, x): Random_Next * 2^-32 * x.
double Random_Double(double x);
// Random_Next modulo |n|, from 0 to |n| - 1. A bound of 0 still draws and
// gives 0.
int32_t Random_Int(int32_t n);
// sign(n) * (r mod |n|) for a 63-bit r made of two draws. A bound of 0 still
// draws and gives 0.
int64_t Random_Int64(int64_t n);

// For compiled code: random(x) and random_range(a, b).
double Random_Real(double x);
double Random_Range(double a, double b);

// The seed that randomize takes from a clock reading t (microseconds of the
// clock plus the counter value at which it was started).
uint32_t Random_SeedFromClock(uint64_t t);

// The state, for tests and replays that check it.
void Random_GetState(uint32_t words[RANDOM_STATE_WORDS], int32_t* index);
