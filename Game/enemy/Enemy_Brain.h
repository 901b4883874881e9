// What the ground brains share with the patrol.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// The way-ahead test of a walking enemy: closed when a wall rises at least
// 50 px above its feet within 32 to 64 px ahead, or an enemy marker lies
// within 64 px ahead.
bool Enemy_WayAheadClosed();

}  // namespace hnl
