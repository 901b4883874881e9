// The enemy fixture's own events: a hud that starts with the upgrade
// factors at 1, enemies that keep the parent's defaults (and one that skips
// them), and a flier that builds its grid in Create and, in its Step, runs
// the parent, the brain and the death that turns it into an inert object
// without events. The tests
// and the enemy benchmark share them.
#include "Game/enemy/Enemy_Planning.h"
#include "HNL_Names.h"

namespace hnl {

HNL_EVENT(hnl_Test_hud_Create) {
    for (int i = 0; i <= 6; i++) self[swag_vars][i] = 1;
    self[current_item] = "none";
    self[view_shake_long] = 0;
}

HNL_EVENT(hnl_Test_enemy_Create) { event_inherited(); }

// An enemy whose Create does not run the parent's, as some of the game's do.
HNL_EVENT(hnl_Test_orphan_Create) { self[hp] = 10; }

HNL_EVENT(hnl_Test_flier_Create) {
    event_inherited();
    self[myspeed_original] = 6;
    self[myspeed] = 6;
    scr_initialize_motion_planning();
}

// A flier as the game's fliers step: the parent, the brain, and the death
// that turns it into an inert object without events.
HNL_EVENT(hnl_Test_flier_Step) {
    event_inherited();
    scr_ai_froach();
    if (self[die_normal] || self[die_headless] || self[die_splosion]) {
        Enemy_FreePlanning();
        instance_change(useless_placeholder, false);
    }
}

}  // namespace hnl
