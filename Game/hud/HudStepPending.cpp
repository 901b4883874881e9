// The stages of the hud's step that the room's own flow fills: the soak test,
// the upgrades' switch-off with the area title and the cue cards, the first
// sight of vask, and the room's objectives. They hold their places in the
// step's order and do nothing yet.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {

void HudStep_StressTest() {}

void HudStep_UpgradesAndCueCards() {}

void HudStep_FirstSightOfVask() {}

void HudStep_RoomObjectives() {}

}  // namespace hnl
