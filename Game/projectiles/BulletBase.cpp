// The base of every bullet: its shared defaults, the noise marker it leaves
// where it is fired, what a wall or a one-way top does to it, and its end
// far outside the room. The noise marker lives two steps.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

namespace {

// How far beyond the room's edge a bullet may fly before it is removed.
constexpr double OUTSIDE_MARGIN = 256;

// The light of the flash an energy bullet makes at a wall.
Value FlashColour() {
    if (self[object_index] == bullet_blue) return foreground_lighting[color_gas];
    if (self[object_index] == bullet_laser) return foreground_lighting[color_laser];
    if (self[object_index] == bullet_tracker) return foreground_lighting[color_tracker];
    return 32768;  // the hunter's and the fragments' green
}

}  // namespace

HNL_EVENT(hnl_Object_bullet_generic_Create_0) {
    instance_create(self[x], self[y], gunshot_generic);
    self[bounce_counter] = 0;
    self[counter] = 0;
    self[friendly] = 1;
    self[counter_increment] = 1;
}

void Bullet_WallContact() {
    if (object_is_ancestor(self[object_index], bullet_smg)) {
        self[ID] = instance_create(other[x] + 32 + scr_trigx2(10, self[direction] + 180),
                                   other[y] + 32 + scr_trigy2(10, self[direction] + 180), nade_flash_small);
        of(self[ID])[color] = FlashColour();
    }
    Value kind = floor(self[object_index]);
    if (kind == bullet_hunter) {
        scr_bounce_off_walls("fragment", other[id]);
    } else if (kind == bullet_fragment || kind == bullet_blue) {
        scr_bounce_off_walls("decay", other[id]);
    } else if (!place_meeting(self[x], self[y], enemy_generic)) {
        instance_destroy();
    }
}

HNL_EVENT(hnl_Object_bullet_generic_Collision_153) { Bullet_WallContact(); }

// A one-way top stops, bounces or splits a bullet as a wall does.
HNL_EVENT(hnl_Object_bullet_generic_Collision_156) { event_perform(ev_collision, block); }

// Outside the room: removed only when well beyond the edge.
HNL_EVENT(hnl_Object_bullet_generic_Other_0) {
    if (self[x] < -OUTSIDE_MARGIN || self[x] > global[room_width] + OUTSIDE_MARGIN || self[y] < -OUTSIDE_MARGIN ||
        self[y] > global[room_height] + OUTSIDE_MARGIN)
        instance_destroy();
}

HNL_EVENT(hnl_Object_gunshot_generic_Create_0) { action_set_alarm(2, 0); }

HNL_EVENT(hnl_Object_gunshot_generic_Alarm_0) { action_kill_object(); }

}  // namespace hnl
