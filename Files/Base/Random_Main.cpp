/*
 * Draws pseudo-random numbers from a ring of 16 state words that all callers share. Random_SetSeed
 * fills the ring, Random_Next advances it, and the other draws scale or reduce its 32-bit results,
 * so the same seed and calls repeat the same sequence.
 */
#include "Files/Base/Random_Main.h"

namespace {

uint32_t state[RANDOM_STATE_WORDS];
uint32_t state_index = 0;
uint32_t last_seed = 0;

// The generator is seeded with 0 before anything else runs.
struct InitialSeed {
    // An all-zero ring would yield only zeros.
    InitialSeed() { Random_SetSeed(0); }
} initial_seed;

// Maps the largest draw, 2^32 - 1, to just below 1.
constexpr double TWO_TO_MINUS_32 = 2.3283064365386963e-10;

// |n| as an unsigned number, without the overflow of negating the minimum.
uint32_t Magnitude(int32_t n) { return n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n); }
uint64_t Magnitude(int64_t n) { return n < 0 ? 0u - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); }

}  // namespace

uint32_t Random_SetSeed(uint32_t seed) {
    last_seed = seed;
    // Each word keeps 15 bits, and the next step starts from those bits.
    uint32_t x = seed;
    for (uint32_t& word : state) {
        // Seed 0 gives 38, then 162.
        x = ((x * 214013u + 2531011u) >> 16) & 0x7FFFu;
        word = x;
    }
    state_index = 0;
    return seed;
}

uint32_t Random_GetSeed() { return last_seed; }

uint32_t Random_Next() {
    uint32_t a = state[state_index];
    uint32_t c = state[(state_index + 13) & 15];
    uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = state[(state_index + 9) & 15];
    c ^= c >> 11;
    a = state[state_index] = b ^ c;
    uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
    // Adding 15 modulo 16 steps back by one.
    state_index = (state_index + 15) & 15;
    a = state[state_index];
    state[state_index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return state[state_index];
}

double Random_Double(double x) { return static_cast<double>(Random_Next()) * TWO_TO_MINUS_32 * x; }

int32_t Random_Int(int32_t n) {
    uint32_t r = Random_Next();
    uint32_t bound = Magnitude(n);
    // The sign of n is dropped: -5 gives 0 to 4. A zero n still uses up one draw.
    return bound == 0 ? 0 : static_cast<int32_t>(r % bound);
}

int64_t Random_Int64(int64_t n) {
    uint64_t low = Random_Next();
    // 31 bits here keep r below 2^63.
    uint64_t high = Random_Next() & 0x7FFFFFFFu;
    uint64_t r = (high << 32) | low;
    uint64_t bound = Magnitude(n);
    if (bound == 0) return 0;
    int64_t drawn = static_cast<int64_t>(r % bound);  // below 2^63
    return n < 0 ? -drawn : drawn;
}

double Random_Real(double x) { return Random_Double(1.0 * x); }

double Random_Range(double a, double b) {
    // The bounds may come in either order: 7 and 3 give low 3, width 4.
    double low = a < b ? a : b;
    double width = b - a;
    if (width < 0) width = -width;
    return low + Random_Double(1.0 * width);
}

uint32_t Random_SeedFromClock(uint64_t t) {
    uint32_t high = static_cast<uint32_t>(t >> 32);
    uint32_t low = static_cast<uint32_t>(t);
    return (high + low) ^ ((low >> 16) & 0xFFFFu) ^ (low << 16);
}

// The words resume the sequence only together with the index.
void Random_GetState(uint32_t words[RANDOM_STATE_WORDS], int32_t* index) {
    for (int i = 0; i < RANDOM_STATE_WORDS; i++) words[i] = state[i];
    *index = static_cast<int32_t>(state_index);
}
