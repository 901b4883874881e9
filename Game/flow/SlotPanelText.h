// The texts of the title screen's slot panel that a saved game's figures
// turn into.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// "Time Played: " with the hours and minutes of a play time in seconds,
// written as the panel shows them.
std::string SlotPanel_TimePlayed(double seconds);

}  // namespace hnl
