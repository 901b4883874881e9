// The old scope marker, which sits on the cursor while the player's arm
// lives, and the test arm, which turns toward the player it can see.
#include "HNL_Names.h"

namespace hnl {

HNL_EVENT(hnl_Object_sniper_zoom_old_Create_0) {
    self[image_speed] = 0;
    self[image_index] = 0;
    self[counter] = 0;
}

HNL_EVENT(hnl_Object_sniper_zoom_old_Step_0) {
    if (instance_exists(arm)) {
        self[x] = cursor[x];
        self[y] = cursor[y];
    } else {
        instance_destroy();
    }
    self[counter] += 1;
}

HNL_EVENT(hnl_Object_sniper_zoom_old_Mouse_57) { instance_destroy(); }

HNL_EVENT(hnl_Object_test_arm_Step_0) {
    self[image_speed] = 0;
    if (!instance_exists(guy)) return;
    if (collision_line(self[x], self[y], guy[x], guy[y], block, true, true) > 0.5) return;
    self[image_angle] = scr_rotate_towards_point(self[image_angle], self[x], self[y], guy[x], guy[y], 25);
}

}  // namespace hnl
