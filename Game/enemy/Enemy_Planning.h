// What the enemies share of a flier's motion planning.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// Frees the calling enemy's motion-planning grid (`mygrid` above -1) and its
// path (`mypath`, when it names one) and sets each freed id to -1. The
// parent's Destroy, game end and room end run it; code that turns an enemy
// into another object without events (the death scripts' instance_change)
// runs it first, since no Destroy event will.
void Enemy_FreePlanning();

}  // namespace hnl
