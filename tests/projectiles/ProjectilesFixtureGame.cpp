// The projectile fixture's own objects, written in the game-code interface:
// an enemy that counts the bullets and bolts that meet it, a breakable
// mushroom that counts bullets, the flashes' light colours, and a thrown-item
// base that falls, bounces as thrown items do and rests once slow.
#include "HNL_Names.h"

namespace hnl {

HNL_EVENT(hnl_Test_enemy_Create) { self[hp] = 0; }
HNL_EVENT(hnl_Test_enemy_Collision_bullet) { self[hp] += 1; }
// A bolt hurts once, while its side is the player's.
HNL_EVENT(hnl_Test_enemy_Collision_bolt) {
    if (other[friendly] == 1 && other[stick_count] == 0) {
        other[stick_count] = 1;
        self[hp] += 1;
    }
}

HNL_EVENT(hnl_Test_vase_Create) { self[counter] = 0; }
HNL_EVENT(hnl_Test_vase_Collision_bullet_generic) { self[counter] += 1; }

HNL_EVENT(hnl_Test_nade_flash_Create) {
    self[flash_orange] = 4235519;
    self[flash_color] = 0;
    self[scale] = 1;
}
HNL_EVENT(hnl_Test_nade_flash_small_Create) { self[color] = 0; }

HNL_EVENT(hnl_Test_tossable_Create) {
    self[standing_2way] = 0;
    self[sound_land] = snd_land_nade;
    self[gravity] = 1;
}
HNL_EVENT(hnl_Test_tossable_Collision_block) {
    scr_bounce_off_walls("tossable", other[id]);
    if (self[speed] < 3) {
        self[speed] = 0;
        self[gravity] = 0;
        self[standing_2way] = 1;
    }
}
HNL_EVENT(hnl_Test_tossable_Collision_block2_top) { event_perform(ev_collision, block); }

}  // namespace hnl
