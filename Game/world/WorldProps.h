// What the world props share: the melee strike test, the blast's line and
// reach, and the hover count of researchable props.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// The player's arm (the other instance) is mid-thrust or mid-swing with one
// of the six striking tools in hand.
bool World_StruckByArm();

// The blast (the other instance) is centred nearer than `reach` with no
// block on the straight line between the two centres.
bool World_BlastReaches(double reach);

// The glow pulse values a mushroom-family prop draws at creation.
void World_DrawPulse(double minLow, double minHigh);

// The hover count: steps the cursor has rested on the prop within reach of
// the player; true once the count exceeds the card's delay while neither the
// message box nor the weapon card shows.
bool World_HoverCount();

}  // namespace hnl
