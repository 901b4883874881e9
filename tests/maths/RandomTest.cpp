/*
 * Pins the random generator to known sequences, then checks how the drawing functions and
 * built-ins turn its numbers into results. Seeding fills the state, and each draw moves it on, so
 * the order and kind of draws after a seed decide what is expected. The built-ins and the C++
 * functions share this one state: a seed set through Random_SetSeed governs the next call of
 * "random".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "BuiltinCall.h"
#include "Files/Base/Random_Main.h"

namespace {

class Random : public BuiltinTest {};

}  // namespace

TEST_F(Random, SeedFillsFifteenBitWordsFromThePreviousWord) {
    Random_SetSeed(0);
    uint32_t words[RANDOM_STATE_WORDS];
    // Starts at a value the check below would reject, so the 0 found there must have been written
    // by Random_GetState.
    int32_t index = -1;
    Random_GetState(words, &index);
    // Each word is derived from the one before, so a single wrong word would also upset those
    // after it.
    const uint32_t expected[RANDOM_STATE_WORDS] = {38,   162,   567, 1890, 6210, 20317, 849,   2811,
                                                   9218, 30140, 159, 557,  1857, 6102,  19965, 32467};
    for (int i = 0; i < RANDOM_STATE_WORDS; i++) EXPECT_EQ(words[i], expected[i]) << "word " << i;
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Real("random_get_seed"), 0);
}

TEST_F(Random, SequencesReplayFromTheirSeed) {
    struct Case {
        uint32_t seed;
        uint32_t first[3];
    };
    const Case cases[] = {
        {0, {0x27c5f82du, 0x15b1730fu, 0xb48c6b74u}},
        {12345, {0xd240f5c2u, 0x6fb53c88u, 0xe7913336u}},
        {0xFFFFFFFFu, {0x231cf9d9u, 0x6cd802e6u, 0x08b06007u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(Random_SetSeed(c.seed), c.seed);
        for (uint32_t expected : c.first) EXPECT_EQ(Random_Next(), expected);
    }
    // The same seed gives the same numbers through every drawing routine.
    Random_SetSeed(77);
    // The replay below must repeat these draws in the same order, since each takes its numbers
    // from where the last one stopped.
    double a = Random_Double(10), b = Random_Range(-3, 3);
    int64_t c = Random_Int64(-1000);
    Random_SetSeed(77);
    EXPECT_EQ(Random_Double(10), a);
    EXPECT_EQ(Random_Range(3, -3), b);  // the order of the ends does not matter
    EXPECT_EQ(Random_Int64(-1000), c);
}

TEST_F(Random, DrawsScaleTheNextNumber) {
    Random_SetSeed(0);
    // The factor is 2 to the power -32, which scales a 32-bit number to the range from 0 to below
    // 1. These are the first three numbers of seed 0 listed above: about 0.155, then 0.0847 * 10,
    // then 3 + 0.705 * 2, or 4.41, with the range starting at its smaller end.
    EXPECT_EQ(Real("random", {1.0}), 0x27c5f82du * 2.3283064365386963e-10);
    EXPECT_EQ(Real("random", {10.0}), 0x15b1730fu * 2.3283064365386963e-10 * 10);
    EXPECT_EQ(Real("random_range", {5.0, 3.0}), 3 + 0xb48c6b74u * 2.3283064365386963e-10 * 2);
    // The fourth number of the same sequence. The bound's sign is dropped here (the result is 5),
    // whereas Random_Int64 below carries it into the result.
    EXPECT_EQ(Random_Int(-7), static_cast<int32_t>(0x6de81c14u % 7u));
    // Two draws make a 63-bit number: the second's low 31 bits on top.
    uint64_t low = 0xa6e448cdu, high = 0x23381ba2u & 0x7FFFFFFFu;
    EXPECT_EQ(Random_Int64(-1000000007), -static_cast<int64_t>(((high << 32) | low) % 1000000007u));
}

TEST_F(Random, SeedsAreTakenModulo2To32) {
    Call("random_set_seed", {-1.0});
    EXPECT_EQ(Real("random_get_seed"), 4294967295.0);
    // The fraction is dropped and 2 to the power 32 wraps to 0, leaving 5.
    Call("random_set_seed", {4294967296.0 + 5.5});
    EXPECT_EQ(Real("random_get_seed"), 5);
    Call("random_set_seed", {1e300});  // beyond 64 bits: no undefined conversion
    Call("random_set_seed", {NAN});
    EXPECT_EQ(Real("random_get_seed"), 0);
}

TEST_F(Random, RandomizeSeedsFromTheClock) {
    // The clock's halves, 1 and 2, are added, but the shifted terms use the low half alone: a
    // shifted sum would give 3 << 16.
    EXPECT_EQ(Random_SeedFromClock(0x0000000100000002ull), (1u + 2u) ^ 0u ^ (2u << 16));
    EXPECT_EQ(Random_SeedFromClock(0x12345678ull), 0x12345678u ^ 0x1234u ^ 0x56780000u);
    double seed = Real("randomize");
    // randomize returns the seed as a signed number, so one of 2 to the power 31 or more comes
    // back negative, unlike from random_get_seed.
    EXPECT_EQ(seed, static_cast<int32_t>(Random_GetSeed()));
}

TEST_F(Random, IntegerDrawsStayInTheirRanges) {
    struct Case {
        const char* name;
        std::vector<Held> arguments;
        std::set<double> allowed;
    };
    // Both ends are included. For (-2.5, 1.5) the span of 4 is taken before truncation, so 2 can
    // be drawn although it exceeds the upper end.
    const Case cases[] = {
        {"irandom", {5.0}, {0, 1, 2, 3, 4, 5}},
        {"irandom", {-5.0}, {-5, -4, -3, -2, -1, 0}},
        {"irandom", {0.0}, {0}},
        {"irandom", {0.5}, {0}},
        {"irandom", {-0.5}, {0}},
        {"irandom", {2.7}, {0, 1, 2}},
        {"irandom_range", {3.0, 1.0}, {1, 2, 3}},
        {"irandom_range", {-2.5, 1.5}, {-2, -1, 0, 1, 2}},  // trunc(-2.5) + 0 .. 4
        {"irandom_range", {4.0, 4.0}, {4}},
        {"choose", {Held(7.0), Held("x"), Held(9.0)}, {7, 0, 9}},
    };
    // A fixed seed makes the draws the same on each run, so the demand that 400 of them cover the
    // whole set cannot fail by chance now and then.
    Random_SetSeed(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.arguments[0].Real()));
        std::set<double> seen;
        for (int i = 0; i < 400; i++) {
            Held drawn = Call(c.name, c.arguments);
            // The text "x" is counted as 0, which is why 0 stands in the allowed set of choose.
            double value = drawn.IsString() ? 0 : drawn.Real();
            if (drawn.IsString()) {
                EXPECT_EQ(drawn.Text(), "x");
            }
            EXPECT_TRUE(c.allowed.count(value)) << value;
            seen.insert(value);
        }
        EXPECT_EQ(seen, c.allowed) << "every value of the range is drawn";
    }
    EXPECT_EQ(Real("choose"), 0);
    // Bounds that no caller is meant to pass still must not fault.
    EXPECT_EQ(Random_Int(0), 0);
    EXPECT_EQ(Random_Int64(0), 0);
    // The smallest integer has no positive counterpart in its type, so a plain negation would
    // overflow.
    EXPECT_GE(Random_Int(INT32_MIN), 0);
    EXPECT_LE(Random_Int64(INT64_MIN), 0);
    // No result is checked in these three calls; they need only return.
    Real("irandom", {NAN});
    Real("irandom", {1e300});
    Real("irandom_range", {-1e300, 1e300});
}
