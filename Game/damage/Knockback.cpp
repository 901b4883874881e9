// The push a hit gives the struck actor: a placeholder that remembers the
// hitter, and the pixel-by-pixel move away from it, climbing low steps and
// stopping at walls, one-way tops and the room's margin.
#include "HNL_Names.h"

namespace hnl {

namespace {

// No block and no one-way top meets the rectangle (precise, not self).
bool Free(const Value& left, const Value& top, const Value& right, const Value& bottom) {
    return collision_rectangle(left, top, right, bottom, block, true, true) < 0 &&
           collision_rectangle(left, top, right, bottom, block2_top, true, true) < 0;
}

// A pixel count of a push: its whole part, none when it is not finite, and
// never more than any room could hold.
long long Pixels(double push) {
    double size = push < 0 ? -push : push;
    if (!(size < 1.0e9)) return 0;  // also false for a push that is not a number
    return static_cast<long long>(size);
}

bool Finite(double value) { return value - value == 0; }

}  // namespace

// scr_store_knockback(hitter, power): a hidden placeholder holding the
// hitter's position, picture and direction and the power; its id is left
// in `knock_ID`. A hitter already gone pushes to the right.
HNL_SCRIPT_BODY(scr_store_knockback) {
    self[obj_other] = argument(0);
    self[powah] = argument(1);
    self[knock_ID] = instance_create(self[x], self[y], useless_placeholder);
    Value placeholder = self[knock_ID];
    Value hitter = self[obj_other];
    if (instance_exists(hitter)) {
        of(placeholder)[x] = of(hitter)[x];
        of(placeholder)[y] = of(hitter)[y];
        of(placeholder)[sprite_index] = of(hitter)[sprite_index];
        of(placeholder)[image_index] = of(hitter)[image_index];
        of(placeholder)[image_angle] = of(hitter)[image_angle];
        of(placeholder)[direction] = of(hitter)[direction];
    } else {
        of(placeholder)[x] = self[x];
        of(placeholder)[y] = self[y];
        of(placeholder)[sprite_index] = spr_bullet;
        of(placeholder)[image_index] = 0;
        of(placeholder)[image_angle] = 0;
        of(placeholder)[direction] = 0;
    }
    of(placeholder)[powah] = self[powah];
    of(placeholder)[visible] = false;
    return nothing;
}

// scr_knockback(hitter, amount): pushes self along the hitter's direction by
// amount / mass pixels (the player by half), sideways first, climbing steps
// of up to 4, 10 or 25 pixels; upwards or downwards only for the flying
// kinds and for the player in the air. A push that is not a finite number
// (a mass of 0) moves nothing.
HNL_SCRIPT_BODY(scr_knockback) {
    self[obj_other] = argument(0);
    self[amount] = argument(1);
    Value hitter = self[obj_other];
    Value angle = of(hitter)[object_index] == exgol_arm
                      ? mod(of(hitter)[image_angle], 360) + 90 * of(hitter)[image_yscale]
                      : mod(of(hitter)[direction], 360);
    double push = Value(self[amount]).Real(), weight = Value(self[mass]).Real();
    self[net_amount] = Value(cos(degtorad(angle))).Real() * push / weight;
    self[net_amount_y] = -Value(sin(degtorad(angle))).Real() * push / weight;
    if (self[hold] != 0) return nothing;
    if (self[object_index] == guy) {
        self[net_amount] /= 2;
        self[net_amount_y] /= 2;
    }

    double across = Value(self[net_amount]).Real();
    if (Finite(across)) {
        int step = across > 0 ? 1 : -1;
        for (long long n = Pixels(across); n > 0; n--) {
            bool moved = false;
            for (int lift : {0, 4, 10, 25}) {
                if (self[x] < global[room_width] - 5 && self[x] > 5 &&
                    Free(self[bbox_left] + 2 * step, self[bbox_top] - lift, self[bbox_right] + 2 * step,
                         self[bbox_bottom] - lift)) {
                    self[x] += step;
                    if (lift) self[y] -= lift;
                    moved = true;
                    break;
                }
            }
            if (!moved) {
                self[net_amount] = 0;
                break;
            }
        }
    }

    bool flies = self[object_index] == froach || self[object_index] == bot || self[object_index] == rawbird;
    bool airborne =
        self[object_index] == guy && collision_rectangle(self[bbox_left], self[bbox_top] - 1, self[bbox_right],
                                                         self[bbox_bottom] + 5, block, true, true) < 0;
    if (!flies && !airborne) return nothing;
    double down = Value(self[net_amount_y]).Real();
    if (!Finite(down)) return nothing;
    int step = down > 0 ? 1 : down < 0 ? -1 : 0;
    int probe = down < 0 ? 5 * step : step;
    for (long long m = Pixels(down); m > 0; m--) {
        if (self[y] >= 5 && self[y] <= global[room_height] - 5 &&
            Free(self[bbox_left], self[bbox_top] + probe, self[bbox_right], self[bbox_bottom] + probe)) {
            self[y] += step;
        } else {
            self[net_amount_y] = 0;
            break;
        }
    }
    return nothing;
}

}  // namespace hnl
