// The hud's own stages: the heartbeat, the notices, the save clearing, life
// support, the overlay counter, the item lock, the ammunition cap, the stack
// counts, and the spread, reload, wrap, room speed, shake and play time.
#include "tests/hud/step/HudStepSupport.h"

namespace {

using hnl::Value;

TEST_F(HudStepTest, RecordingStepsLineUp) {
    ASSERT_TRUE(Start({{1, {{'3'}}}, {3, {{'5'}}}}, 4)) << Output();
    Step(1);
    EXPECT_EQ(HudReal(hnl::current_item_index), 2);
    Step(1);
    EXPECT_EQ(HudReal(hnl::current_item_index), 2);
    Step(1);
    EXPECT_EQ(HudReal(hnl::current_item_index), 4);
}

}  // namespace
