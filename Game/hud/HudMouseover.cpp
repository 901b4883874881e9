// Dropping the item of a given slot, and the tests of whether the mouse is
// over one of the HUD's rows of 64-pixel cells. Each test leaves the cell it
// reached in the caller's i (one past the last when none holds the mouse).
// Horizontal bounds are strict, so a mouse exactly on the border of two
// cells is in neither.
#include "HNL_Names.h"

namespace hnl {
namespace {

Value MouseoverViewX() { return global[view_xview][0]; }
Value MouseoverViewY() { return global[view_yview][0]; }

bool Between(const Value& low, const Value& value, const Value& high) { return low <= value && value <= high; }
bool Inside(const Value& left, const Value& value, const Value& right) { return left < value && value < right; }

// The shape of the four yes-or-no tests: cells 0..last, a vertical band and
// the horizontal span of cell i.
template <typename Vertical, typename Span>
Value TestCells(int last, Vertical vertical, Span span) {
    self[i] = 0;
    while (self[i] <= last) {
        Value left, right;
        span(Value(self[i]), &left, &right);
        if (vertical() && Inside(left, global[mouse_x], right)) return 1;
        self[i] += 1;
    }
    return 0;
}

}  // namespace

// Drops through the hud's own drop key, then gives the hud back its former
// selection, re-reading that slot's word after the drop.
HNL_SCRIPT_BODY(scr_drop_item) {
    self[drop_index] = argument(0);
    self[temp_index] = hud[current_item_index];
    hud[current_item_index] = self[drop_index];
    hud[current_item] = hud[slots][self[drop_index]];
    with(hud) event_perform(9, 88);
    hud[current_item_index] = self[temp_index];
    hud[current_item] = hud[slots][self[temp_index]];
    return nothing;
}

HNL_SCRIPT_BODY(scr_item_mouseover) {
    return TestCells(
        8, [] { return global[mouse_y] <= MouseoverViewY() + 64; },
        [](const Value& cell, Value* left, Value* right) {
            *left = MouseoverViewX() + 320 + 64 * (cell - 1);
            *right = MouseoverViewX() + 320 + 64 * cell;
        });
}

HNL_SCRIPT_BODY(scr_armor_item_mouseover) {
    return TestCells(
        1, [] { return Between(MouseoverViewY() + 64, global[mouse_y], MouseoverViewY() + 128); },
        [](const Value& cell, Value* left, Value* right) {
            *left = MouseoverViewX() + 64 * cell;
            *right = MouseoverViewX() + 64 * (cell + 1);
        });
}

HNL_SCRIPT_BODY(scr_weapon_mouseover) {
    return TestCells(
        2, [] { return global[mouse_y] <= MouseoverViewY() + 112; },
        [](const Value& cell, Value* left, Value* right) {
            *left = MouseoverViewX() + 832 + 64 * cell;
            *right = MouseoverViewX() + 832 + 64 * (cell + 1);
        });
}

// Every research cell starts at the view's left edge: the first whose right
// edge lies beyond the mouse answers.
HNL_SCRIPT_BODY(scr_research_mouseover) {
    return TestCells(
        3, [] { return Between(MouseoverViewY() + 64, global[mouse_y], MouseoverViewY() + 128); },
        [](const Value& cell, Value* left, Value* right) {
            *left = MouseoverViewX();
            *right = MouseoverViewX() + 64 * (cell + 1);
        });
}

// The open box's cell under the mouse, or -1; with no box open (or the open
// one gone with the room it stood in) the caller's i is left alone.
HNL_SCRIPT_BODY(scr_mouseover_box_slot_index) {
    if (hud[box_open] == 0 || !instance_exists(Value(hud[box_open].Int()))) return -1;
    self[i] = 0;
    while (self[i] <= 4) {
        Value box_id = hud[box_open].Int();
        Value top = of(box_id)[yoffset], left = of(box_id)[xoffset] + 64 * self[i];
        if (Between(top, global[mouse_y], top + 64) && Inside(left, global[mouse_x], left + 64)) return self[i];
        self[i] += 1;
    }
    return -1;
}

}  // namespace hnl
