// What the two cards share: the view rectangle, the quick bar's cells, the
// rule that keeps a card inside the view's right and lower edges, hanging
// from the hovered slot and the fade.
#pragma once

#include "HNL_Names.h"

namespace hnl {
namespace cards {

inline Value ViewX() { return global[view_xview][0]; }
inline Value ViewY() { return global[view_yview][0]; }
inline Value ViewW() { return global[view_wview][0]; }
inline Value ViewH() { return global[view_hview][0]; }

// The card's own size: the bounding box's edges are inclusive pixels, so
// the 256 x 288 panel counts 255 by 287.
inline Value CardW() { return Value(self[bbox_right]) - self[bbox_left]; }
inline Value CardH() { return Value(self[bbox_bottom]) - self[bbox_top]; }

// Quick slot k (0..8) spans 320 + 64 (k - 1) .. 320 + 64 k of the view, in
// its top 64 pixels; the bounds are strict across and inclusive down.
inline bool OverQuickSlot(const Value& k) {
    return global[mouse_y] <= ViewY() + 64 && global[mouse_x] > ViewX() + 320 + (k - 1) * 64 &&
           global[mouse_x] < ViewX() + 320 + k * 64;
}

// Hangs the running card from the bottom-left corner of the quick slot the
// mouse is over (the slot kept in myslotnumber when none is).
inline void HangFromSlot(bool search) {
    if (search) {
        for (self[i] = 0; self[i] <= 8; self[i] += 1)
            if (OverQuickSlot(self[i])) self[myslotnumber] = self[i];
    }
    self[jumpx_offset] = 0;
    self[jumpy_offset] = 0;
    self[jumpx] = ViewX() + 320 + (Value(self[myslotnumber]) - 1) * 64;
    self[jumpy] = ViewY() + 64;
}

// Right of and above the anchor, pushed back in at the right and lower edges
// of the view only.
inline void PlaceCard() {
    Value w = CardW(), h = CardH();
    Value px = Value(self[jumpx]) + self[jumpx_offset];
    self[x] = px + w > ViewX() + ViewW() ? ViewX() + ViewW() - w : px;
    Value py = Value(self[jumpy]) - self[jumpy_offset];
    self[y] = py + h > ViewY() + ViewH() ? ViewY() + ViewH() - h : py;
}

inline bool Shows(const Object& panel) { return panel[visible] == 1; }

// A hidden card away from the inventory returns to its own offsets.
inline void KeepOwnOffsetsWhileHidden() {
    if (self[visible] != 0) return;
    self[jumpx_offset] = self[jumpx_offset_original];
    self[jumpy_offset] = self[jumpy_offset_original];
}

// As a card opens: over the inventory it hangs from the quick slot under
// the mouse; elsewhere a hidden card takes its own offsets.
inline void AnchorAsItOpens() {
    if (scr_item_mouseover() == 1)
        HangFromSlot(true);
    else
        KeepOwnOffsetsWhileHidden();
}

// While the mouse is over the inventory the card hangs from its quick slot,
// and starts fading over hover_delay steps once the mouse moves to another
// slot. True while the mouse is over the inventory.
inline bool HangWhileHovered() {
    if (scr_item_mouseover() != 1) {
        KeepOwnOffsetsWhileHidden();
        return false;
    }
    if (self[visible] == 1 && hud[slot_mouseover] != self[myslotnumber]) {
        self[fade] = 1;
        self[fade_decrement] = 1 / Value(self[hover_delay]);
    }
    HangFromSlot(false);
    return true;
}

// A fading card loses fade_decrement of alpha a step; once nearly clear it
// hides and is ready to show again at full strength.
inline void FadeOut() {
    if (self[fade] != 1) return;
    self[image_alpha] -= self[fade_decrement];
    if (self[image_alpha] < 0.05) {
        self[visible] = 0;
        self[image_alpha] = 1.5;
        self[fade] = 0;
    }
}

}  // namespace cards
}  // namespace hnl
