// What the birds, fish, bots, gols and wraiths share: the research a player
// earns by resting the cursor on an enemy, the helmet a gol sniper or a
// wraith throws off, and the end of a wraith's redirect (the wraiths and the
// two wraith bosses).
#pragma once

#include "HNL_Names.h"

namespace hnl {

// Whether a player instance is in the room.
bool Gol_GuyExists();

// The research hover of an end step: counts the steps in which the cursor
// rests on the enemy with the player nearer than `inspect_distance` (and
// resets the count otherwise); once the count exceeds the profile's hover
// delay with no message box showing, the enemy's research value goes to
// the hud the first time. Returns whether the count is past the delay with
// no message box showing, for enemies that show a card then.
bool Gol_ResearchHover();

// Whether `id` names one live instance (not an object index, nor noone).
bool Gol_IsLive(const Value& id);

// Tells the enemy's arm (`stuckid`) to drop its weapon and go; nothing when
// the arm was never bound.
void Gol_ReleaseArm();

// Throws a helmet pickup from just below the top of the enemy's box with M
// as the full strength of the pickup. A worn helmet keeps two thirds of M
// plus one third scaled by what is left of it; a knocked-off one two
// thirds. The new helmet's id is kept in `ID`.
void Gol_DropHelmet(const Object& helmet, const Value& strength, bool worn);

// A wraith's redirect count at the end of its step: when it runs down to 0
// this step the wraith rolls on (`roll_helm`, `roll`: the pictures with and
// without the helmet) under a block within 50 px over its head, or stands up
// and walks (`walk_helm`, `walk`), and either way turns aggressive.
void Wraith_EndRedirect(const Resource& roll_helm, const Resource& roll, const Resource& walk_helm,
                        const Resource& walk);

}  // namespace hnl

namespace hnl {

// The retired player arm's stab or slash on a bot generator or a bleeder
// (other = the arm): 10 health and a few black drops, and the wreck at the
// end.
void Bot_ArmOldHit();

}  // namespace hnl
