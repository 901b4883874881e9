// The left button on the inventory. The press runs the click handling
// (select, pick up, put down) and, in the play area, drinks a health vial in
// hand. Holding the button on one cell for four steps grabs it; letting go
// puts the grabbed item down on another cell, puts it back, or drops it into
// the room at the pointer through the drop key.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

constexpr double RED = 255, GREEN = 32768;

Value ViewX() { return global[view_xview][0]; }
Value ViewY() { return global[view_yview][0]; }

// Bar cell n (0 to 8): the open span 256 + 64n .. 320 + 64n of the view, in
// its top 64 pixels or above.
bool OnBarCell(const Value& n) {
    return ViewX() + 256 + n * 64 < global[mouse_x] && global[mouse_x] < ViewX() + 320 + n * 64 &&
           global[mouse_y] <= ViewY() + 64;
}

// Armour cell n (9 or 10): the two cells at the left of the second row.
bool OnArmourCell(const Value& n) {
    return ViewX() + (n - 9) * 64 < global[mouse_x] && global[mouse_x] < ViewX() + (n - 8) * 64 &&
           ViewY() + 64 <= global[mouse_y] && global[mouse_y] <= ViewY() + 128;
}

// The open box, when it still exists.
bool BoxOpen() { return self[box_open] > 0 && instance_exists(Value(self[box_open]).Int()); }

void Notify(const char* text) {
    script_execute(asset_get_index("scr_notification"), spr_item_caution, "notification", text);
}

void UseVial(const char* word, Var& stack, double amount, double colour) {
    if (self[hp] > 99) {
        with(message) Notify("health is already full.");
        return;
    }
    if (instance_exists(swagger_manager)) {
        Value upgrade = scr_swagger_name_number("Life Support");
        Value progress = swagger_manager[unlock_progress][upgrade];
        swagger_manager[unlock_progress][upgrade] = progress + 1;
    }
    self[ID] = instance_create(guy[x], guy[y], health_flash);
    of(self[ID])[flash_color] = colour;
    audio_play_sound_at(snd_health, 0, 0, 0, 350, 800, 1, false, 4);
    self[hp] += amount;
    self[stack] -= 1;
    // A vial moved into an armour slot is in hand there, not in the bar.
    Value where = scr_quantity_index(word);
    if (where < 0) where = self[current_item_index];
    self[quantities][where] -= 1;
}

// Four held steps on one cell grab it; another cell starts the count again.
void CountOn(const Value& cell, Var& grabbed) {
    if (self[slot_grab_started] > -1 && self[slot_grab_started] != cell) {
        self[slot_grab_started] = -1;
        self[slot_grab_counter] = 0;
    }
    if (self[slot_grabbed] == -1 && self[box_slot_grabbed] == -1 && self[slot_grab_counter] > 2) {
        self[slot_grab_counter] = 0;
        self[grabbed] = cell;
        return;
    }
    if (self[slot_grab_counter] == 0) self[slot_grab_started] = cell;
    self[slot_grab_counter] += 1;
}

void EndPickUp() {
    self[slot_temp] = "empty";
    self[slot_temp_index] = -1;
    self[quantity_temp] = 0;
}

enum class Release { PutDown, PutBack, Drop };

Release ReleaseOf() {
    bool onBar = static_cast<bool>(scr_item_mouseover());
    bool onBox = self[box_slot_mouseover] > -1;
    bool onArmour = static_cast<bool>(scr_armor_item_mouseover());
    if (self[slot_grabbed] > -1) {
        bool armourSlot = self[slot_grabbed] >= 9;
        if (onBar) return armourSlot ? Release::PutBack : Release::PutDown;
        if (onBox) return armourSlot ? Release::Drop : Release::PutDown;
        if (onArmour) return armourSlot ? Release::PutBack : Release::Drop;
        return Release::Drop;
    }
    // A box cell goes into the bar or onto another cell, else back where it was.
    return onBar || onBox ? Release::PutDown : Release::PutBack;
}

}  // namespace

HNL_EVENT(hnl_Object_hud_Mouse_53) {
    if (self[item_hold]) return;
    scr_swap_items();
    if (!(self[screen_active] == 1 && self[slot_grabbed] == -1 && self[box_slot_grabbed] == -1 &&
          instance_exists(guy)))
        return;
    EndPickUp();
    if (self[current_item] == "health_green") {
        UseVial("health_green", health_green_stack, 10, GREEN);
    } else if (self[current_item] == "health_red") {
        UseVial("health_red", health_red_stack, 30, RED);
    }
}

HNL_EVENT(hnl_Object_hud_Mouse_50) {
    if (!instance_exists(arm)) return;
    if (self[current_item] == "charge" && arm[charge_time] > 0) {
        self[slot_grabbed] = -1;
        return;
    }
    if (arm[toss_power] > 0) return;
    for (self[i] = 0; self[i] <= 10; self[i] += 1) {
        bool on = self[i] <= 8 ? OnBarCell(self[i]) && self[current_item_index] < 9 : OnArmourCell(self[i]);
        if (on) CountOn(self[i], slot_grabbed);
    }
    if (self[box_slot_mouseover] > -1 && self[box_open] > 0) CountOn(self[box_slot_mouseover], box_slot_grabbed);
    if (self[slot_grabbed] > -1) {
        self[slot_temp_index] = self[slot_grabbed];
        self[slot_temp] = string(self[slots][self[slot_grabbed]]);
        self[quantity_temp] = self[quantities][self[slot_grabbed]];
    }
    if (self[box_slot_grabbed] > -1 && BoxOpen()) {
        Value box_id = Value(self[box_open]).Int();
        self[slot_temp_box_index] = self[box_slot_grabbed];
        self[slot_temp_box] = string(of(box_id)[slots][self[box_slot_grabbed]]);
        self[quantity_temp_box] = of(box_id)[quantities][self[box_slot_grabbed]];
    }
}

HNL_EVENT(hnl_Object_hud_Mouse_56) {
    self[slot_grab_counter] = 0;
    self[slot_grab_started] = -1;
    if (self[slot_grabbed] == -1 && self[box_slot_grabbed] == -1) return;
    Release release = ReleaseOf();
    bool boxGrab = self[slot_grabbed] == -1;
    switch (release) {
        case Release::PutDown:
            scr_swap_items();
            break;
        case Release::PutBack:
            if (boxGrab) {
                self[slot_temp_box] = "empty";
                self[slot_temp_box_index] = -1;
                self[quantity_temp_box] = 0;
            }
            break;
        case Release::Drop:
            self[mouse_drop] = 1;
            event_perform(9, 88);
            break;
    }
    self[slot_grabbed] = -1;
    self[box_slot_grabbed] = -1;
    self[slot_temp] = "empty";
    self[quantity_temp] = 0;
    self[slot_temp_index] = -1;
    if (release == Release::Drop) self[slot_grab_counter] = 0;
}

}  // namespace hnl
