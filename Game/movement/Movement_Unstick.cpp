// Unsticking: an instance overlapping solid geometry is moved to the nearest
// spot where its box, grown by 5 pixels on every side, meets none of the
// obstacles and its origin stays inside the room. Distances grow outwards;
// at each, eight directions are tried: right, left, down, up, then the
// diagonals. The distance counter i is left on the caller.
#include "HNL_Names.h"

namespace hnl {

namespace {

struct Offset {
    int dx, dy;  // -1, 0 or 1: the direction, scaled by the distance
};
constexpr Offset OFFSETS[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool MeetsAt(const Value& obstacle, const Value& dx, const Value& dy) {
    return static_cast<bool>(collision_rectangle(self[bbox_left] - 5 + dx, self[bbox_top] - 5 + dy,
                                                 self[bbox_right] + 5 + dx, self[bbox_bottom] + 5 + dy, obstacle,
                                                 true, true));
}

// The shared search; `second` is -1 for the variants with one obstacle.
Value Unstick(const Value& first, const Value& second, int step, int limit) {
    for (self[i] = 0; self[i] < limit; self[i] += step) {
        for (const Offset& offset : OFFSETS) {
            Value dx = Value(self[i]) * offset.dx;
            Value dy = Value(self[i]) * offset.dy;
            if (MeetsAt(first, dx, dy)) continue;
            if (second.Real() >= 0 && MeetsAt(second, dx, dy)) continue;
            if (offset.dx != 0 && !(self[x] + dx > 0 && self[x] + dx < global[room_width])) continue;
            if (offset.dy != 0 && !(self[y] + dy > 0 && self[y] + dy < global[room_height])) continue;
            if (offset.dx != 0) self[x] += dx;
            if (offset.dy != 0) self[y] += dy;
            return 1;
        }
    }
    return 0;
}

}  // namespace

HNL_SCRIPT_BODY(scr_unstick_guy) { return Unstick(block, -1, 1, 100); }

HNL_SCRIPT_BODY(scr_unstick_from_block) { return Unstick(block, -1, 5, 100); }

HNL_SCRIPT_BODY(scr_unstick_topblocks_highres) { return Unstick(block, block2_top, 1, 64); }

HNL_SCRIPT_BODY(scr_unstick_from_block2_top) { return Unstick(block2_top, -1, 5, 100); }

HNL_SCRIPT_BODY(scr_unstick_from_drop_generic) { return Unstick(block, droppable_generic, 5, 100); }

}  // namespace hnl
