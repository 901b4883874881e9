// Scripts of other parts of the game that the player's events call. Until a
// part is written its scripts stand in here: each runs nothing and answers
// 0, as a function the game data names without code does. The stand-ins
// are weak definitions, so the part's own script body replaces each one
// when it is linked; a stand-in whose script exists can simply be deleted.
#include "HNL_Names.h"

#define PLAYER_STAND_IN(name)                                                                          \
    [[gnu::weak]] ScriptValue* hnl_Script_##name(CObjectInstance*, CObjectInstance*, ScriptValue* result, \
                                                 int, ScriptValue**) {                                  \
        return result;                                                                                  \
    }

namespace hnl {

// Actor movement.
PLAYER_STAND_IN(scr_basic_physics)
PLAYER_STAND_IN(scr_unstick_guy)
PLAYER_STAND_IN(scr_check_water)
PLAYER_STAND_IN(scr_keyboard_w)
PLAYER_STAND_IN(scr_keyboard_a)
PLAYER_STAND_IN(scr_keyboard_d)
PLAYER_STAND_IN(scr_keyboard_s)
PLAYER_STAND_IN(scr_trigx2)
PLAYER_STAND_IN(scr_trigy2)
// The HUD object.
PLAYER_STAND_IN(scr_armor_item_index)
// Game flow.
PLAYER_STAND_IN(scr_play_water)
// Damage and knockback.
PLAYER_STAND_IN(scr_store_knockback)
PLAYER_STAND_IN(scr_knockback)
// Projectiles.
PLAYER_STAND_IN(scr_dont_shoot_through_shit)
// Gore and death.
PLAYER_STAND_IN(scr_die_normal)
PLAYER_STAND_IN(scr_die_headless)
PLAYER_STAND_IN(scr_bloodshot)
PLAYER_STAND_IN(scr_burst_blood_particles)
// Upgrades.
PLAYER_STAND_IN(scr_swagger_name_number)

}  // namespace hnl
