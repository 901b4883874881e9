// The shared enemy test game itself: the field, the player, the markers
// under a spawned enemy and the seeded random sequence.
#include "tests/support/EnemyFixture.h"

namespace {

class FixtureTest : public EnemyFixture {};

TEST_F(FixtureTest, TheFieldHoldsThePlayerTheWaterAndTheMarkersUnderASpawn) {
    Begin(ROACH_CONTAINER);
    ASSERT_NE(Guy(), nullptr);
    EXPECT_EQ(Real(First(hnl::water), hnl::y), WATER_LINE);
    CObjectInstance* roach = Spawn(hnl::roach, 600, GROUND_Y, {&hnl::roach_pistol_marker, &hnl::roach_rifle_marker});
    ASSERT_NE(roach, nullptr);
    EXPECT_EQ(Count(hnl::roach_pistol_marker), 1u);
    EXPECT_EQ(Count(hnl::roach_rifle_marker), 1u);
    Step(3);  // the markers end themselves
    EXPECT_EQ(Count(hnl::roach_pistol_marker), 0u);
    EXPECT_EQ(Count(hnl::roach_rifle_marker), 0u);
    RemovePlayer();
    Step(1);
    EXPECT_EQ(Guy(), nullptr);
}

TEST_F(FixtureTest, TheSeedRepeatsTheRandomSequence) {
    Begin(ROACH_CONTAINER);
    auto draw = [&] { return As(hud, [] { return hnl::Value(hnl::random(1000)); }).Real(); };
    Seed(7);
    double first = draw();
    Seed(7);
    EXPECT_EQ(draw(), first);
}

}  // namespace
