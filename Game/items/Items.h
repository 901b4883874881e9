// What the light items share: the glow that strengthens as the player
// comes near (the pickups' NearGlow), the "RIGHT_CLICK" prompt that gives way to an overlapping
// item of a higher object index, and the hand-over field of an item made
// mid-room.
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

// The prompt over an item under the cursor, unless an overlapping item of a
// higher object index shows its own.
inline void ItemsPrompt() {
    if (!instance_exists(guy) || !(point_distance(self[x], self[y], guy[x], guy[y]) < 400)) return;
    draw_set_colour(c_white);
    draw_set_font(fnt_hud);
    draw_set_halign(fa_center);
    draw_set_valign(fa_top);
    if (instance_place(self[x], self[y], droppable_generic) >= 0) {
        self[can_draw] = 1;
        Value mine = self[object_index];
        Value left = self[bbox_left], top = self[bbox_top], right = self[bbox_right], bottom = self[bbox_bottom];
        for (self[i] = 0; self[i] < instance_number(droppable_generic); self[i] += 1) {
            self[ID] = instance_find(droppable_generic, self[i]);
            Value theirs = of(self[ID])[object_index];
            if (theirs != mine && collision_rectangle(left, top, right, bottom, self[ID], false, true) >= 0 &&
                theirs > mine)
                self[can_draw] = 0;
        }
        if (self[can_draw] == 1 && instance_place(self[x], self[y], cursor) >= 0)
            draw_text(self[x], Value(self[bbox_top]) - 30, "RIGHT_CLICK");
    } else if (instance_place(self[x], self[y], cursor) >= 0) {
        draw_text(self[x], Value(self[bbox_top]) - 30, "RIGHT_CLICK");
    }
}

}  // namespace items
}  // namespace hnl
