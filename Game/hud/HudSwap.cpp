// Moving items with the mouse: selecting a slot, holding the item of a slot
// or of an open box's cell, and putting it down where it changes places
// with what lay there. These run on the hud (slot_temp... hold what the
// mouse carries; the slot or cell keeps its item until the put-down). An
// exchange with a box is followed by one merge of two equal bar slots.
#include "HNL_Names.h"

namespace hnl {
namespace {

Value ViewX() { return global[view_xview][0]; }
Value ViewY() { return global[view_yview][0]; }

// The top row: cell k spans V + 256 + 64k to V + 320 + 64k, with no lower
// bound on the mouse above it (k 9 and 10 fall on the weapon boxes).
bool TopRowHolds(int k) {
    Value left = ViewX() + 320 + 64 * (k - 1), right = ViewX() + 320 + 64 * k;
    return global[mouse_y] <= ViewY() + 64 && left < global[mouse_x] && global[mouse_x] < right;
}

// The second row: the armour slots 9 and 10 span V to V + 128 (for k below
// 9 the cell lies left of the view).
bool SecondRowHolds(int k) {
    Value left = ViewX() + 64 * (k - 9), right = ViewX() + 64 * (k - 8);
    return ViewY() + 64 <= global[mouse_y] && global[mouse_y] <= ViewY() + 128 && left < global[mouse_x] &&
           global[mouse_x] < right;
}

bool BoxCellHolds(const Value& box_id, const Value& cell) {
    Value left = of(box_id)[xoffset] + 64 * cell, top = of(box_id)[yoffset];
    return top <= global[mouse_y] && global[mouse_y] <= top + 64 && left < global[mouse_x] &&
           global[mouse_x] < left + 64;
}

// The open box as an instance id (truncated to a whole number).
Value OpenBox() { return self[box_open].Int(); }

// A box whose panel was left open when its room was left is gone: what the
// mouse holds is then kept rather than written to no one.
bool BoxIsOpen(const Value& box_id) { return box_id > 0 && instance_exists(box_id); }

void ReleaseBoxHold() {
    self[slot_temp_box] = "empty";
    self[quantity_temp_box] = 0;
    self[slot_temp_box_index] = -1;
}

}  // namespace

HNL_SCRIPT_BODY(scr_swap_items) {
    for (int k = 0; k <= 10; k++) {
        if (!TopRowHolds(k) && !SecondRowHolds(k)) continue;
        if (instance_exists(guy)) audio_play_sound_at(snd_select_item, 0, 0, 0, 350, 800, 1, false, 4);
        if (self[slot_temp_index] > -1) {
            // Put the held item down on slot k.
            self[slots][self[slot_temp_index]] = string(self[slots][k]);
            self[quantities][self[slot_temp_index]] = self[quantities][k];
            self[slots][k] = string(self[slot_temp]);
            self[quantities][k] = self[quantity_temp];
            self[slot_temp] = "empty";
            self[quantity_temp] = 0;
            self[slot_temp_index] = -1;
            self[current_item_index] = k;
            return nothing;
        }
        if (self[slot_temp_box_index] > -1 && BoxIsOpen(self[box_open]) && k < 9) {
            // A box item held: exchange it with bar slot k.
            self[slot_temp] = string(self[slots][k]);
            self[slot_temp_index] = k;
            self[quantity_temp] = self[quantities][k];
            scr_swap_box_and_inventory();
            return nothing;
        }
        if (self[current_item_index] == k) {
            self[slot_temp_index] = k;
            self[slot_temp] = string(self[slots][k]);
            self[quantity_temp] = self[quantities][k];
        } else {
            self[current_item_index] = k;
            arm[toss_power] = 0;
        }
    }
    if (self[box_slot_mouseover] > -1 && BoxIsOpen(self[box_open])) {
        Value b = self[box_slot_mouseover];
        Value box_id = OpenBox();
        if (self[slot_temp_index] > -1) {
            self[slot_temp_box_index] = b;
            scr_swap_box_and_inventory();
        } else if (self[slot_temp_box_index] > -1) {
            Value held = self[slot_temp_box_index];
            of(box_id)[slots][held] = string(of(box_id)[slots][b]);
            of(box_id)[quantities][held] = of(box_id)[quantities][b];
            of(box_id)[slots][b] = string(self[slot_temp_box]);
            of(box_id)[quantities][b] = self[quantity_temp_box];
            ReleaseBoxHold();
        } else {
            self[slot_temp_box_index] = b;
            self[slot_temp_box] = string(of(box_id)[slots][b]);
            self[quantity_temp_box] = of(box_id)[quantities][b];
        }
    }
    return nothing;
}

// The held inventory item and the held box cell change places. The box cell
// is read afresh; a helmet that keeps its durability travels with it as its
// box count.
HNL_SCRIPT_BODY(scr_swap_box_and_inventory) {
    Value box_id = OpenBox();
    if (!BoxIsOpen(box_id)) return nothing;
    Value j = self[slot_temp_index];
    Value b = self[slot_temp_box_index];
    self[slot_temp_box] = string(of(box_id)[slots][b]);
    self[quantity_temp_box] = of(box_id)[quantities][b];
    of(box_id)[slots][b] = string(self[slot_temp]);
    if (scr_item_is_helmet(self[slot_temp])) {
        of(box_id)[quantities][b] = self[helmet_hp];
    } else {
        of(box_id)[quantities][b] = self[quantity_temp];
    }
    self[slots][j] = self[slot_temp_box];
    if (scr_item_is_helmet(self[slot_temp_box])) {
        self[quantities][j] = 1;
        self[helmet_hp] = self[quantity_temp_box];
    } else {
        self[quantities][j] = self[quantity_temp_box];
    }
    self[current_item_index] = j;
    self[slot_temp] = "empty";
    self[quantity_temp] = 0;
    self[slot_temp_index] = -1;
    ReleaseBoxHold();
    scr_combine_multiples();
    return nothing;
}

// Merges the first pair of equal words in the bar into the lower slot; one
// pair per run, no limit on the count.
HNL_SCRIPT_BODY(scr_combine_multiples) {
    for (self[n] = 0; self[n] <= 8; self[n] += 1) {
        for (self[i] = self[n] + 1; self[i] <= 8; self[i] += 1) {
            if (self[slots][self[n]] != "empty" && self[slots][self[n]] == self[slots][self[i]]) {
                self[slots][self[i]] = "empty";
                self[quantities][self[n]] = self[quantities][self[n]] + self[quantities][self[i]];
                self[quantities][self[i]] = 0;
                return 1;
            }
        }
    }
    return 0;
}

// Wraps the selection into 0..10 and steps it once off grenades and the
// orange glowstick, which are not selected by stepping.
HNL_SCRIPT_BODY(scr_skipsome) {
    auto wrap = [] {
        if (self[current_item_index] == -1) self[current_item_index] = 10;
        if (self[current_item_index] == 11) self[current_item_index] = 0;
    };
    wrap();
    Value word = self[slots][self[current_item_index]];
    if (word == "nades" || word == "glowstick_orange") {
        self[current_item_index] -= 1;
        wrap();
        self[current_item] = self[slots][self[current_item_index]];
    }
    return nothing;
}

// Places the caller's xoffset and yoffset at the bar or box cell under the
// mouse (else at the mouse less 32); answers whether a cell held it.
HNL_SCRIPT_BODY(scr_compute_grabbed_offsets) {
    for (self[i] = 0; self[i] <= 8; self[i] += 1) {
        if (TopRowHolds(self[i].Int())) {
            self[xoffset] = ViewX() + 256 + 64 * self[i];
            self[yoffset] = ViewY();
            return 1;
        }
    }
    Value box_id = hud[box_open].Int();
    if (hud[box_open] == 0 || !BoxIsOpen(box_id)) {
        self[xoffset] = global[mouse_x] - 32;
        self[yoffset] = global[mouse_y] - 32;
        return 0;
    }
    for (self[i] = 0; self[i] <= 4; self[i] += 1) {
        if (BoxCellHolds(box_id, self[i])) {
            self[xoffset] = of(box_id)[x] - 160 + 64 * self[i];
            self[yoffset] = of(box_id)[y] - 128;
            return 1;
        }
    }
    self[xoffset] = global[mouse_x] - 32;
    self[yoffset] = global[mouse_y] - 32;
    return 0;
}

}  // namespace hnl
