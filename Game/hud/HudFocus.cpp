// The upkeep's housekeeping: the quick-bar cell last under the mouse, whether
// the mouse acts on the world or on the interface, the room's step counter,
// the health held to 0..100 and the fire-readiness climbing back to 1.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

bool Shown(const Object& panel) { return instance_exists(panel) && panel[visible] == 1; }

}  // namespace

// Cell i spans the open interval 256 + 64i .. 320 + 64i of the view, in the
// top 64 pixels; off the bar the last cell stays.
void HudUpkeep_QuickBarHover() {
    Value vx = global[view_xview][0], vy = global[view_yview][0];
    for (self[i] = 0; self[i] <= 8; self[i] += 1) {
        if (global[mouse_y] <= vy + 64 && global[mouse_x] > vx + 320 + (self[i] - 1) * 64 &&
            global[mouse_x] < vx + 320 + self[i] * 64)
            self[slot_mouseover] = self[i];
    }
}

// The tests stop at the first that holds; a trip set by a chest or a lever
// counts for one run.
void HudUpkeep_ScreenFocus() {
    bool onInterface = scr_item_mouseover() || scr_armor_item_mouseover() || scr_mouseover_box_slot_index() >= 0 ||
                       Value(self[screen_trip]).Int() != 0 || Shown(cue_manager) || Shown(swagger_manager) ||
                       Shown(menu_manager);
    if (onInterface) {
        self[screen_active] = 0;
        self[screen_trip] = 0;
    } else {
        self[screen_active] = 1;
    }
}

void HudUpkeep_RoomStepCounter() { self[room_history] += 1; }

void HudUpkeep_HealthClamp() {
    if (self[hp] > 100) self[hp] = 100;
    if (self[hp] < 0) self[hp] = 0;
}

void HudUpkeep_FiringRecovery() {
    if (self[can_shoot] < 1) self[can_shoot] += 1;
}

}  // namespace hnl
