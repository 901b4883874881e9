// What the player's events share.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// The room in which every death of the player is the explosive one.
constexpr int PLAYER_ROOM_GOLD = 164;

// Whether an object's screen (the pause menu, the upgrade screen) shows: its
// first instance is visible; a missing instance shows nothing.
inline bool PlayerShown(const Object& screen) { return screen[visible] == 1; }

// The player's own sounds play at the listener, at (0, 0, 0).
inline void PlayerSound(const Value& sound, const Value& falloff_ref, const Value& falloff_max) {
    audio_play_sound_at(sound, 0, 0, 0, falloff_ref, falloff_max, 1, false, 4);
}

}  // namespace hnl
