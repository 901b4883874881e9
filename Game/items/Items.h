// What the light items share: whether the cursor points at one (its
// accented look), and the hand-over field of an item made mid-room. Their
// glow and "RIGHT_CLICK" prompt are the pickups' (NearGlow, Prompt).
#pragma once

#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
namespace items {

inline bool ItemsPointedAt() { return instance_exists(guy) && place_meeting(self[x], self[y], cursor) > 0.5; }

// These items take no part in the hand-over of a dropped load: the hud's
// pending amount is left for the pickup it belongs to.
inline void ItemsOwnAmount() {
    if (instance_exists(hud)) self[drop_ammo_amount] = 1;
}

}  // namespace items
}  // namespace hnl
