// The right button (the rifle's stab, the launcher disarmed), the left
// release (a throw started, a charge burst started) and the F key, which
// changes nothing on the arm.
#include "Game/arm/Arm.h"

namespace hnl {

HNL_EVENT(hnl_Object_arm_Mouse_54) {
    if (!Arm_ButtonGates()) return;
    if (self[alt_trip] > 0) return;
    if (Arm_ItemWord() == "rifle" && self[stab] == 0 && self[slash] == 0) {
        Arm_Sound(snd_melee_swing);
        self[stab] = 6;
    }
}

HNL_EVENT(hnl_Object_arm_Mouse_51) { Arm_ButtonGates(); }

HNL_EVENT(hnl_Object_arm_Mouse_57) {
    if (!Arm_ButtonGates()) return;
    if (Arm_ItemWord() == "launcher" && self[toss_power] != 0) {
        self[toss_power] = 0;
        self[image_index] = 0;
        self[image_speed] = 0;
        hud[item_hold] = 0;
    }
}

// No gates: a release acts while the controls are taken or the pointer is
// over the HUD.
HNL_EVENT(hnl_Object_arm_Mouse_56) {
    const std::string word = Arm_ItemWord();
    for (const char* throwable : {"torch", "glowstick", "glowstick_blue", "glowstick_purple", "glowstick_orange",
                                  "nades"}) {
        if (word != throwable) continue;
        if (self[toss_power] == 0) return;
        if (word == "torch") {
            self[sprite_index] = spr_arm_torch_throw;
            self[image_index] = 0;
        }
        self[image_speed] = 3;
        self[toss_counter] = ceil((self[image_number] - 1) / self[image_speed]);
        return;
    }
    // A release before the first stage starts no burst, so it does not hold
    // the hud's item switching either (nothing would clear it).
    if (word == "charge" && hud[charge_clip] != 0) {
        self[charge_time] = 0;
        self[burst] = self[charge_stage];
        if (self[burst] > 0) hud[item_hold] = 1;
    }
}

HNL_EVENT(hnl_Object_arm_Keyboard_70) { action_if(guy[hold]); }
HNL_EVENT(hnl_Object_arm_KeyRelease_70) { action_if(guy[hold]); }

}  // namespace hnl
