// Pixel stepping: an actor's speeds carried out one pixel at a time against
// the solid blocks and the one-way tops, climbing steps and slopes sideways,
// landing on one-way tops while falling, and the pull-up out of a top that
// the actor has sunk into. The working variables (amount, res, i, ID, ...)
// stay on the actor, as the rest of the game expects.
#include "HNL_Names.h"

namespace hnl {

// How many whole pixels a speed moves.
static int32_t PixelCount(const Value& speed) { return Value(floor(abs(speed))).Int(); }

// scr_pixel_horizontal(look-ahead): moves the actor sideways by abs(hsp)
// whole pixels; a pixel that cannot be made stops the move with hsp 0.
HNL_SCRIPT_BODY(scr_pixel_horizontal) {
    self[amount] = argument(0);
    self[id_2way_hor] = -1;
    for (int32_t count = PixelCount(self[hsp]); count >= 1; count--) {
        self[res] = (self[object_index] == guy) ? 1 : 4.5;
        if (scr_pixel_hor_sub(self[res]) == 0) {
            self[hsp] = 0;
            break;
        }
    }
    return nothing;
}

// scr_pixel_hor_sub(resolution): one pixel sideways, raised by the smallest
// tried height (0 up to 27 in steps of the resolution) at which the box,
// looked ahead by amount, is clear. 1 when the actor moved.
HNL_SCRIPT_BODY(scr_pixel_hor_sub) {
    self[resolution] = argument(0);
    for (self[i] = 0; self[i] < 28; self[i] += self[resolution]) {
        Value probe = self[amount] * sign(self[hsp]);
        Value solid = collision_rectangle(self[bbox_left] + probe, self[bbox_top] - self[i], self[bbox_right] + probe,
                                          self[bbox_bottom] - self[i], block, true, true);
        bool top_clear = self[standing_2way] == 0 ||
                         (self[standing_2way] == 1 &&
                          !collision_rectangle(self[bbox_left] + probe, self[bbox_bottom] - 5 - self[i],
                                               self[bbox_right] + probe, self[bbox_bottom] - self[i], block2_top_true,
                                               true, true));
        if (!solid && top_clear) {
            self[x] += sign(self[hsp]);
            self[y] -= self[i];
            return 1;
        }
        if (!collision_rectangle(self[bbox_left] + probe, self[bbox_top] - self[i], self[bbox_right] + probe,
                                 self[bbox_bottom] - self[i], block, true, true)) {
            self[id_2way_hor] =
                collision_rectangle(self[bbox_left] + probe, self[bbox_bottom] - 5 - self[i], self[bbox_right] + probe,
                                    self[bbox_bottom] - 5 - self[i], block2_top_true, true, true);
            if (self[id_2way_hor] > 1 && self[bbox_bottom] > of(self[id_2way_hor])[y] + 64) {
                self[x] += sign(self[hsp]);
                self[y] -= self[i];
                return 1;
            }
        }
        // A resolution that does not step upwards tries the ground height
        // only, rather than the same height for ever.
        if (!(self[resolution] > 0)) break;
    }
    return 0;
}

// scr_pixel_vertical(look-ahead): moves the actor by abs(vsp) whole pixels
// up or down; a falling actor lands on a one-way top under it, a block in
// the way stops the move. Either ends with vsp 0.
HNL_SCRIPT_BODY(scr_pixel_vertical) {
    self[amount] = argument(0);
    for (int32_t count = PixelCount(self[vsp]); count > 0;) {
        Value probe = self[amount] * sign(self[vsp]);
        self[id_two_way] = collision_rectangle(self[bbox_left], self[bbox_bottom] + probe - 5, self[bbox_right],
                                               self[bbox_bottom] + probe + 1, block2_top_true, true, true);
        if (self[id_two_way] > 1) {
            bool lands;
            if (of(self[id_two_way])[sprite_index] == spr_block2) {
                lands = of(self[id_two_way])[state] == "top" && self[vsp] > 0 &&
                        self[bbox_bottom] <= of(self[id_two_way])[y];
            } else {
                self[above] = 0;
                scr_compute_above(self[id_two_way]);
                lands = of(self[id_two_way])[state] == "top" && self[vsp] > 0 && self[above] == 1;
            }
            if (lands) {
                self[vsp] = 0;
                self[standing_2way] = 1;
                return nothing;
            }
        }
        if (collision_rectangle(self[bbox_left], self[bbox_top] + probe, self[bbox_right], self[bbox_bottom] + probe,
                                block, true, true)) {
            self[vsp] = 0;
            return nothing;
        }
        self[y] += sign(self[vsp]);
        count--;
    }
    return nothing;
}

// scr_compute_above(top): whether the actor's bottom is on or above the
// surface of a one-way top at the actor's x, by the top's slope code.
HNL_SCRIPT_BODY(scr_compute_above) {
    self[obj] = argument(0);
    self[above] = 0;
    Value top_x = of(self[obj])[x];
    Value top_y = of(self[obj])[y];
    Value along = self[x] - top_x;
    int32_t slope = Value(of(self[obj])[direction]).Int();
    bool is_above;
    if (slope == 225)
        is_above = self[bbox_bottom] <= top_y + along || (along <= 0 && self[bbox_bottom] <= top_y);
    else if (slope == 315)
        is_above = self[bbox_bottom] <= top_y + 64 - along || (along > 64 && self[bbox_bottom] <= top_y);
    else
        is_above = self[bbox_bottom] <= top_y;
    if (!is_above) return nothing;
    self[above] = 1;
    return 1;
}

// scr_compute_floating(): floating_2way becomes 1 when the first
// jump-through piece found below the actor (from 5 pixels above its bottom
// down to 56 below it) is a top piece.
HNL_SCRIPT_BODY(scr_compute_floating) {
    for (self[i] = 0; self[i] < 64; self[i] += 8) {
        self[ID] = collision_rectangle(self[bbox_left], self[bbox_bottom] - 5, self[bbox_right],
                                       self[bbox_bottom] + self[i], block2, true, false);
        if (self[ID] > 1) {
            if (of(self[ID])[state] == "top") self[floating_2way] = 1;
            return nothing;
        }
    }
    return nothing;
}

// scr_pull_up(strength): lifts an actor sunk into a one-way top by the
// smallest whole number of pixels (at most strength + 5) that frees the five
// rows above its new bottom. Never lifts an actor standing on a top.
HNL_SCRIPT_BODY(scr_pull_up) {
    self[strength] = argument(0);
    if (self[standing_2way] == 0 && collision_rectangle(self[bbox_left], self[bbox_bottom] - self[strength],
                                                        self[bbox_right], self[bbox_bottom], block2_top_true, true,
                                                        false)) {
        self[ID] = collision_rectangle(self[bbox_left], self[bbox_bottom] - self[strength], self[bbox_right],
                                       self[bbox_bottom], block2_top_true, true, false);
        if (of(self[ID])[state] == "top") {
            for (self[i] = 1; self[i] <= self[strength] + 5; self[i] += 1) {
                if (!collision_rectangle(self[bbox_left], self[bbox_bottom] - 5 - self[i], self[bbox_right],
                                         self[bbox_bottom] - 1 - self[i], block2_top_true, true, false)) {
                    self[y] -= self[i];
                    return 1;
                }
            }
        }
    }
    return 0;
}

// scr_block2_top_collision(x, y, object): whether the actor placed at the
// point meets a top piece whose state is "top", there or at one of the seven
// points behind it along the actor's direction.
HNL_SCRIPT_BODY(scr_block2_top_collision) {
    self[xpos] = argument(0);
    self[ypos] = argument(1);
    self[obj] = argument(2);
    if (!instance_place(self[xpos], self[ypos], block2_top)) return 0;
    for (self[i] = 0; self[i] < 64; self[i] += 8) {
        self[ID] = instance_place(self[xpos] + scr_trigx2(self[i], self[direction] + 180),
                                  self[ypos] + scr_trigy2(self[i], self[direction] + 180), block2_top);
        if (self[ID] > 1 && of(self[ID])[state] == "top") return 1;
    }
    return 0;
}

}  // namespace hnl
