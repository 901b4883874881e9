// Death, sprays, corpses, pieces, blood particles and brain matter, in the
// effects fixture.
#include <cmath>

#include "tests/effects/EffectsHarness.h"

namespace {

using hnl::Value;

class GoreTest : public EffectsHarness {};

TEST_F(GoreTest, Placeholder) { EXPECT_TRUE(Running()); }

}  // namespace
