// The old hud's mouse and keys: the selection (wheel, Q, E, the number
// keys), moving items between slots with the right button, the drop on X,
// the vials on the space bar, the two test dialogs and the restart on Esc.
#include "HNL_Names.h"

namespace hnl {

namespace {

bool Retired_Held() { return static_cast<bool>(self[item_hold]); }

// The nine slots, 0 to 8, form a ring, so going back from 0 lands on 8. Only the index changes;
// the hud's step then reads that slot into current_item.
void Retired_Previous() {
    if (Retired_Held()) return;
    if (self[current_item_index] > 0)
        self[current_item_index] -= 1;
    else
        self[current_item_index] = 8;
}

void Retired_Next() {
    if (Retired_Held()) return;
    if (self[current_item_index] < 8)
        self[current_item_index] += 1;
    else
        self[current_item_index] = 0;
}

void Retired_Select(int slot) {
    if (Retired_Held()) return;
    self[current_item_index] = slot;
}

// Where the item lands and how many come out.
enum class Retired_Place { AtGuy, Scattered, Raised };

// A row uses at most one of recorded and stack: guns and shells leave as one object with their
// count noted, stacks as one object per unit.
struct Retired_Drop {
    const char* word;
    Var* recorded;        // copied into drop_ammo_amount, then emptied
    const Object* object;  // null: found by the word at run time
    Retired_Place place;
    Var* stack;           // a stack drops this many, then it is emptied
};

const Retired_Drop RETIRED_DROPS[] = {
    {"trowel", nullptr, &trowel, Retired_Place::AtGuy, nullptr},
    {"pistol", &pistol_clip, &pistol, Retired_Place::AtGuy, nullptr},
    {"pistol_shells", &pistol_ammo, &pistol_shells, Retired_Place::AtGuy, nullptr},
    {"nades", nullptr, &drop_nade, Retired_Place::Scattered, &nade_ammo},
    {"health_green", nullptr, &health_green, Retired_Place::Scattered, &health_green_stack},
    {"health_red", nullptr, &health_red, Retired_Place::Scattered, &health_red_stack},
    {"sawedoff_shells", &sawedoff_ammo, &sawedoff_shells, Retired_Place::AtGuy, nullptr},
    {"sawedoff", &sawedoff_clip, &sawedoff, Retired_Place::AtGuy, nullptr},
    {"long", &long_clip, nullptr, Retired_Place::AtGuy, nullptr},
    {"sub", &sub_clip, &sub, Retired_Place::AtGuy, nullptr},
    {"launcher", &launcher_clip, &launcher, Retired_Place::AtGuy, nullptr},
    {"launcher_shells", &launcher_ammo, &launcher_shells, Retired_Place::AtGuy, nullptr},
    {"rifle", &rifle_clip, &rifle, Retired_Place::AtGuy, nullptr},
    {"laser", &laser_clip, &laser, Retired_Place::AtGuy, nullptr},
    {"assault", &assault_clip, &assault, Retired_Place::AtGuy, nullptr},
    {"rifle_shells", &rifle_ammo, &rifle_shells, Retired_Place::AtGuy, nullptr},
    {"key", nullptr, &key, Retired_Place::Scattered, &key_stack},
    {"key_haven", nullptr, &key_haven, Retired_Place::AtGuy, nullptr},
    {"lantern", nullptr, &lantern, Retired_Place::Raised, nullptr},
    {"roach_pistol", &roach_pistol_clip, &roach_pistol, Retired_Place::AtGuy, nullptr},
    {"sniper_shells", &sniper_ammo, &sniper_shells, Retired_Place::AtGuy, nullptr},
    {"sniper", &sniper_clip, &sniper, Retired_Place::AtGuy, nullptr},
};

// A dropped item is tossed up and away, guarded against being counted as
// research at once.
void Retired_Toss(const Value& made) {
    with(made) {
        Value pace = floor(random(10));
        // Directions run from 45 to 135 degrees, so the item goes upward. The pace is a whole
        // number from 0 to 9, and 0 gives no push.
        motion_set(45 + random(90), pace);
        self[alarm][5] = 1;
    }
}

void Retired_DropOne(const Retired_Drop& row) {
    Value px = guy[x], py = guy[y];
    if (row.place == Retired_Place::Scattered) {
        // Drawn anew for each item, within 15 pixels sideways and 10 up or down, so a dropped
        // stack does not land on one point.
        px = guy[x] - 15 + random(30);
        py = guy[y] - 10 + random(20);
    } else if (row.place == Retired_Place::Raised) {
        py = guy[y] - 5;
    }
    // The long barrel's object bears a name game code cannot spell.
    Value object = row.object ? Value(*row.object) : asset_get_index(row.word);
    // asset_get_index gives -1 for an unknown name, and then nothing is created.
    if (!(object >= 0)) return;
    Retired_Toss(instance_create(px, py, object));
}

void Retired_DropHeld(const std::string& word) {
    for (const Retired_Drop& row : RETIRED_DROPS) {
        if (word != row.word) continue;
        if (row.recorded) {
            // The count is copied before it is cleared: a clip of 4 leaves 4 in drop_ammo_amount
            // and 0 in the clip.
            self[drop_ammo_amount] = self[*row.recorded];
            self[*row.recorded] = 0;
        }
        int count = 1;
        if (row.stack) {
            double n = Value(self[*row.stack]).Real();
            // A stack of 3 drops three items. A value below 1 or from a million up drops none,
            // which also keeps the cast within the range of int.
            count = n >= 1 && n < 1e6 ? static_cast<int>(n) : 0;
            self[*row.stack] = 0;
        }
        for (int k = 0; k < count; k++) Retired_DropOne(row);
        return;
    }
}

bool Retired_InBox(int j) {
    Value vx = global[view_xview][0], vy = global[view_yview][0];
    Value mx = global[mouse_x];
    // The mouse is in room coordinates, so the view's position is added. Box 2 runs from 384 to
    // 448 pixels inside the view; both edges are excluded, so a mouse exactly on a border is in no
    // box.
    return mx > vx + 256 + 64 * j && mx < vx + 320 + 64 * j && global[mouse_y] <= vy + 64;
}

void Retired_Notice() { with(message) scr_notification(spr_item_caution, "notification", "health is already full."); }

void Retired_Drink(const Var& stack, double gain) {
    // Above 99 the vial is kept and only the notice shows. Otherwise the sum may pass 100: 95 plus
    // 10 makes 105, which the hud's step cuts to 100.
    if (self[hp] > 99) {
        Retired_Notice();
        return;
    }
    self[hp] += gain;
    self[stack] -= 1;
}

}  // namespace

HNL_EVENT(hnl_Object_hud_old_Mouse_61) { Retired_Previous(); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_81) { Retired_Previous(); }
HNL_EVENT(hnl_Object_hud_old_Mouse_60) { Retired_Next(); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_69) {
    if (Retired_Held()) return;
    Retired_Next();
    self[temp_slot] = "empty";
    self[temp_slot_index] = -1;
}
// The digit keys 1 to 9 select slots 0 to 8.
HNL_EVENT(hnl_Object_hud_old_KeyPress_49) { Retired_Select(0); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_50) { Retired_Select(1); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_51) { Retired_Select(2); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_52) { Retired_Select(3); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_53) { Retired_Select(4); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_54) { Retired_Select(5); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_55) { Retired_Select(6); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_56) { Retired_Select(7); }
HNL_EVENT(hnl_Object_hud_old_KeyPress_57) { Retired_Select(8); }

HNL_EVENT(hnl_Object_hud_old_Mouse_53) {
    // Cancels a pending pick. Picking only copies the word, so the item is still in its slot and
    // nothing has to be put back.
    self[slot_temp] = "empty";
    self[slot_temp_index] = -1;
}

// A right click selects a slot, picks the selected slot's item, or puts a
// picked item in the clicked slot in exchange for what it held.
HNL_EVENT(hnl_Object_hud_old_Mouse_54) {
    if (Retired_Held()) return;
    for (int j = 0; j < 9; j++) {
        if (!Retired_InBox(j)) continue;
        // An index above -1 means a pick is pending. With "pistol" picked in slot 2 and a click on
        // "key" in slot 5, slot 2 takes "key" first, then slot 5 takes "pistol" from slot_temp;
        // the other order would lose "key".
        if (self[slot_temp_index] > -1) {
            Value from = self[slot_temp_index];
            self[slots][from] = string(self[slots][j]);
            self[slots][j] = string(self[slot_temp]);
            self[slot_temp] = "empty";
            self[slot_temp_index] = -1;
            self[current_item_index] = j;
            return;
        }
        // Must come before the index is set below: a first click only selects the slot, and a
        // second picks its item. With the order reversed, the first click would already pick.
        if (self[current_item_index] == j) {
            self[slot_temp_index] = j;
            self[slot_temp] = string(self[slots][j]);
        }
        self[current_item_index] = j;
    }
}

HNL_EVENT(hnl_Object_hud_old_KeyPress_88) {
    const std::string word = string(self[current_item]).ToText();
    if (word == "glass" || word == "empty") return;
    if (!instance_exists(guy) || !instance_exists(arm)) return;
    if (arm[toss_power] > 0) return;
    // A block within 15 pixels of either side, down to 30 pixels below the player's top, refuses
    // the drop.
    if (collision_rectangle(guy[bbox_left] - 15, guy[bbox_top], guy[bbox_right] + 15, guy[bbox_top] + 30, block, false,
                            false) > 0.5)
        return;
    // The pending pick is cancelled too; otherwise the next right click could write the picked
    // word into a slot after its item has left.
    self[slot_temp] = "empty";
    self[slot_temp_index] = -1;
    Retired_DropHeld(word);
    self[slots][Value(self[current_item_index]).Int()] = "empty";
    // The first slot's selection stays on it.
    if (self[current_item_index] > 0) self[current_item_index] -= 1;
}

HNL_EVENT(hnl_Object_hud_old_KeyPress_32) {
    const std::string word = string(self[current_item]).ToText();
    // The slot is not touched here: once the last vial is gone, the hud's step finds the stack at
    // zero and empties the slot.
    if (word == "health_green") Retired_Drink(health_green_stack, 10);
    if (word == "health_red") Retired_Drink(health_red_stack, 30);
}

HNL_EVENT(hnl_Object_hud_old_KeyPress_80) {
    with(message) scr_question(spr_glass, "Test Title",
                               "Hello World. This is a question generated by calling the scr_question functon from "
                               "another object.");
}

HNL_EVENT(hnl_Object_hud_old_KeyPress_79) {
    with(message) scr_message(spr_glass, "Test Title",
                              "Hello World. This is a message generated by calling the scr_message functon from "
                              "another object.");
}

HNL_EVENT(hnl_Object_hud_old_KeyPress_27) { game_restart(); }

}  // namespace hnl
