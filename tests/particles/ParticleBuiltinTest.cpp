// The particle built-ins: the registered table, the argument conversions
// and the neutral results for bad indexes.
#include <cmath>

#include "Files/Function/Function_Table.h"
#include "tests/particles/ParticleFixture.h"

namespace {

// Calls the particle built-ins by name through the function table, as game code would, on top of
// the state ParticleTest sets up.
class ParticleBuiltins : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // Emptied first so that part_type_create gets index 0; the table test checks absolute
        // positions and the total.
        BuiltinFunction_Free();
        Particle_RegisterBuiltins();
    }
    void TearDown() override {
        BuiltinFunction_Free();
        ParticleTest::TearDown();
    }
    // Returns the built-in's real result. -999 means that it wrote none, or that the name is
    // unknown, which also fails the test.
    double Call(const char* name, std::vector<double> reals = {}) {
        int32_t index = BuiltinFunction_Find(name);
        EXPECT_GE(index, 0) << name;
        if (index < 0) return -999;
        // Sized up front: the pointers taken below would dangle if the vector grew while they were
        // collected.
        std::vector<ScriptValue> values(reals.size());
        std::vector<ScriptValue*> pointers;
        for (size_t i = 0; i < reals.size(); i++) {
            values[i].real = reals[i];
            pointers.push_back(&values[i]);
        }
        ScriptValue result{};
        result.real = -999;  // left alone by the built-ins without a result
        // Both instance arguments are null, so only built-ins that need no calling instance can be
        // tested this way.
        Function_CallBuiltin(index, nullptr, nullptr, &result, static_cast<int>(reals.size()), pointers.data());
        return result.real;
    }
};

// Samples entries across the table; one built-in added or dropped in the middle shifts the later
// indexes and shows up here.
TEST_F(ParticleBuiltins, EightyTwoNamesInOrderWithTheirCounts) {
    EXPECT_EQ(BuiltinFunction_Count(), 82);
    struct Entry {
        int32_t index;
        const char* name;
        int32_t arguments;
    };
    const Entry entries[] = {
        {0, "part_type_create", 0},        {21, "part_type_color", 4},     {25, "part_type_alpha", 4},
        {26, "part_type_blend", 2},        {27, "part_system_create", 0},  {41, "part_particles_count", 1},
        {42, "part_emitter_create", 1},    {47, "part_emitter_region", 8}, {50, "part_attractor_create", 1},
        {56, "part_attractor_force", 6},   {62, "part_destroyer_region", 7}, {68, "part_deflector_region", 6},
        {76, "part_changer_region", 7},    {78, "part_changer_types", 4},  {81, "effect_clear", 0},
    };
    for (const Entry& e : entries) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(e.index);
        // Stops the test before a null entry is read below.
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, e.name);
        EXPECT_EQ(entry->argumentCount, e.arguments) << e.name;
    }
    // The names with and without the 3 are two entries that share one function.
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("part_type_color"))->function,
              BuiltinFunction_Get(BuiltinFunction_Find("part_type_color3"))->function);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("part_type_alpha"))->function,
              BuiltinFunction_Get(BuiltinFunction_Find("part_type_alpha3"))->function);
}

TEST_F(ParticleBuiltins, ArgumentsAreRoundedFlaggedAndNarrowed) {
    double type = Call("part_type_create");
    EXPECT_EQ(type, 0);
    Call("part_type_life", {type, 10.5, 11.5});
    // Halves round to the even neighbour: 10.5 gives 10, while 11.5 gives 12.
    EXPECT_EQ(Particle_TypeRecord(0).lifeMin, 10);
    EXPECT_EQ(Particle_TypeRecord(0).lifeMax, 12);
    Call("part_type_blend", {type, 0.49});
    // A flag is true from 0.5 upwards, so 0.49 still counts as false.
    EXPECT_FALSE(Particle_TypeRecord(0).additive);
    Call("part_type_blend", {type, 0.5});
    EXPECT_TRUE(Particle_TypeRecord(0).additive);
    Call("part_type_color", {type, 1, 2, 3});
    EXPECT_EQ(Particle_TypeRecord(0).colourMode, PARTICLE_COLOUR_THREE);
    EXPECT_EQ(Particle_TypeRecord(0).colours[2], 3u);
    Call("part_type_speed", {type, 1e300, -1e300, 0.1, 0});
    // 1e300 is beyond the range of a float and becomes infinity when narrowed, with no clamping.
    EXPECT_TRUE(std::isinf(Particle_TypeRecord(0).speedMin));
    EXPECT_FLOAT_EQ(Particle_TypeRecord(0).speedIncrement, 0.1f);

    double system = Call("part_system_create");
    EXPECT_EQ(Call("part_system_exists", {system}), 1);
    EXPECT_EQ(Call("part_emitter_create", {system}), 0);
    Call("part_emitter_destroy", {system, 0});
    EXPECT_EQ(Call("part_emitter_exists", {system, 0}), 0);
    // The destroyed emitter's slot is used again, so the new emitter also gets index 0.
    EXPECT_EQ(Call("part_emitter_create", {system}), 0);
    // A life of 100 steps keeps the particles alive through the single update below, which brings
    // their age to 1.
    Call("part_type_life", {type, 100, 100});
    Call("part_particles_create", {system, 1.5, 2.5, type, 2.5});  // 2.5 rounds to 2
    EXPECT_EQ(Call("part_particles_count", {system}), 2);
    EXPECT_FLOAT_EQ(Particles(0)[0].x, 1.5f);
    Call("part_system_update", {system});
    EXPECT_EQ(Particles(0)[0].age, 1);
    Call("part_particles_clear", {system});
    EXPECT_EQ(Call("part_particles_count", {system}), 0);
    // A call with fewer arguments reads the rest as 0.
    Call("part_particles_create", {system, 0, 0, type});
    EXPECT_EQ(Call("part_particles_count", {system}), 0);
}

TEST_F(ParticleBuiltins, BadIndexesGiveNeutralResultsAndNeverCrash) {
    // No type or system exists in this test, so 3 is as invalid as -1. The others are 1e12 and
    // -1e12, which do not fit an int32_t, and NaN, which has no integer value.
    const double bad[] = {-1, 3, 1e12, -1e12, std::nan("")};
    for (double index : bad) {
        EXPECT_EQ(Call("part_type_exists", {index}), 0);
        EXPECT_EQ(Call("part_system_exists", {index}), 0);
        EXPECT_EQ(Call("part_emitter_create", {index}), -1);
        EXPECT_EQ(Call("part_attractor_exists", {index, index}), 0);
        EXPECT_EQ(Call("part_particles_count", {index}), 0);
        // The -999 is the marker Call put there: this built-in writes no result, even for a bad
        // index.
        EXPECT_EQ(Call("part_type_size", {index, 1, 2, 3, 4}), -999);
        Call("part_system_drawit", {index});
        Call("part_system_update", {index});
        Call("part_emitter_burst", {index, index, index, 5});
        Call("part_changer_types", {index, index, 0, 0});
        Call("part_deflector_friction", {index, index, 1});
        Call("part_destroyer_destroy_all", {index});
        Call("part_type_destroy", {index});
    }
    Call("part_particles_create", {9, 0, 0, 9, 1});
    Call("part_particles_create_color", {9, 0, 0, 9, 0, 1});
    // Only the two creating calls above report a bad index. The total of 2 also proves that the
    // whole loop before them stayed silent.
    EXPECT_EQ(Messages(SYSTEM_MESSAGE), 2);
    // A bad index must not bring a system or type into being as a side effect.
    EXPECT_EQ(Particle_SystemCount(), 0);
    EXPECT_EQ(Particle_TypeCount(), 0);
}

}  // namespace
