// The items lying in the world: the right press's reach, the hand-over of a
// dropped load, the touches and the confidence loot.
#include "tests/items/ItemsGame.h"

namespace {

using hnl::Value;

class PickupsTest : public ItemsTest {};

}  // namespace
