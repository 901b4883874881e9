// The aiming and guidance aids that the light layer draws over the
// composited view while the player exists, in drawing order.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// The enemy arms' laser sights.
void LightAids_LaserSights();
// The dotted preview of the item in hand's throw or shot.
void LightAids_ThrowArc();
// The red heads over the player's bullets with the FMJ upgrade.
void LightAids_FmjMarks();
// The marker over the player while a sniper has a clear shot.
void LightAids_TargetedWarning();
// The current objective and the route to its guide point (space bar).
void LightAids_ObjectiveOverlay();

}  // namespace hnl
