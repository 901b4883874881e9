// The player's begin step: view 0 follows the player and leans towards the
// mouse, by a share of the view's size that the item in hand and the rifle
// scope decide (twice that under the "sgol_helmet"), and stays inside the
// room. While the pause menu or the upgrade screen shows, the camera stands.
#include "Game/player/Player_Shared.h"
#include "HNL_Names.h"

namespace hnl {

namespace {

// The lean as a share k / d of the view's size.
struct Lean {
    double k, d;
};

Lean LeanFor(const Value& item) {
    bool scope = static_cast<bool>(instance_exists(sniper_zoom));
    if (item == "sniper") return scope ? Lean{4, 3} : Lean{1, 3};
    if (item == "hsniper") return scope ? Lean{4, 3} : Lean{1, 2};
    if (item == "rail") return scope ? Lean{4, 3} : Lean{1, 3};
    if (item == "laser") return {4, 7};
    if (item == "pistol") return {3, 7};
    if (item == "carbine") return {1, 2};
    return {1, 3};
}

// The mouse's place from the view's centre in half view sizes, at most 1.
Value MouseOffset(const Value& mouse, const Value& start, const Value& size) {
    Value offset = (mouse - (start + size * 0.5)) / (size * 0.5);
    if (abs(offset) > 1) offset = sign(offset);
    return offset;
}

}  // namespace

HNL_EVENT(hnl_Object_guy_Step_1) {
    if (swagger_manager[visible] != 0 || menu_manager[visible] != 0) return;
    self[view_scaler] = 1;
    if (string(hud[helmet]) == "sgol_helmet") self[view_scaler] = 2;
    self[x_offset] = MouseOffset(global[mouse_x], global[view_xview][0], global[view_wview][0]);
    self[y_offset] = MouseOffset(global[mouse_y], global[view_yview][0], global[view_hview][0]);
    Lean lean = LeanFor(string(hud[current_item]));
    Value width = global[view_wview][0], height = global[view_hview][0];
    global[view_xview][0] =
        (self[x] + 16 - width * 0.5) + self[x_offset] * width * lean.k / lean.d * self[view_scaler];
    global[view_yview][0] =
        (self[y] + 16 - height * 0.5) + self[y_offset] * height * lean.k / lean.d * self[view_scaler];
    if (global[view_xview][0] < 0) global[view_xview][0] = 0;
    if (global[view_xview][0] > global[room_width] - width) global[view_xview][0] = global[room_width] - width;
    if (global[view_yview][0] < 0) global[view_yview][0] = 0;
    if (global[view_yview][0] > global[room_height] - height) global[view_yview][0] = global[room_height] - height;
}

}  // namespace hnl
