// One row of inventory slots, the hud's or an open storage box's: a black
// frame and the backing for every cell, then the item's icon and, for
// stacks, its amount. A dragged item is drawn at the mouse.
#include "HNL_Names.h"

namespace hnl {

namespace {

// How a slot shows its amount. None draws the icon alone, Count hands over to scr_draw_quantity,
// and Gas is worked out at the end of the slot loop as a percentage or a multiple.
enum class Amount { None, Count, Gas };

// One row ties the text stored in a slot to its sprite. The icon pointer is used without a null
// test, so a new row must name a sprite.
struct SlotIcon {
    const char* item;
    const Resource* icon;
    Amount amount;
};

// The rows are searched from the top and the first match wins. An item that has no row here still
// gets its cell, but no icon and no amount, so a new item needs an entry.
const SlotIcon ICONS[] = {
    {"glass", &spr_glass, Amount::None},
    {"life_support", &spr_item_life_support, Amount::None},
    {"box1", &spr_item_box, Amount::None},
    {"box2", &spr_item_box, Amount::None},
    {"box3", &spr_item_box, Amount::None},
    {"box4", &spr_item_box, Amount::None},
    {"box5", &spr_item_box, Amount::None},
    {"box6", &spr_item_box, Amount::None},
    {"trowel", &spr_trowel, Amount::None},
    {"pick", &spr_item_pick, Amount::None},
    {"knife", &spr_item_knife, Amount::None},
    {"cleaver", &spr_item_cleaver, Amount::None},
    {"katana", &spr_item_katana, Amount::None},
    {"axe", &spr_item_axe, Amount::None},
    {"pistol", &spr_pistol, Amount::None},
    {"hsniper", &spr_item_hsniper, Amount::None},
    {"pistol_shells", &spr_pistol_shells, Amount::Count},
    {"torch", &spr_item_torch, Amount::Count},
    {"nades", &spr_nade, Amount::Count},
    {"health_green", &spr_item_health_green, Amount::Count},
    {"health_red", &spr_item_health_red, Amount::Count},
    {"key", &spr_item_key, Amount::Count},
    {"memory", &spr_item_memory, Amount::Count},
    {"key_low", &spr_item_key_low, Amount::Count},
    {"key_haven", &spr_item_key_haven, Amount::None},
    {"glowstick", &spr_item_glowstick, Amount::Count},
    {"glowstick_blue", &spr_item_glowstick_blue, Amount::Count},
    {"glowstick_purple", &spr_item_glowstick_purple, Amount::Count},
    {"glowstick_orange", &spr_item_glowstick_orange, Amount::Count},
    {"sgol_helmet", &spr_item_sgol_helmet, Amount::None},
    {"rwraith_helmet", &spr_item_rwraith_helmet, Amount::None},
    {"aroach_helmet", &spr_item_aroach_helmet, Amount::None},
    {"wraith_helmet", &spr_item_wraith_helmet, Amount::None},
    {"mwraith_helmet", &spr_item_mwraith_helm, Amount::None},
    {"cwraith_helmet", &spr_item_cwraith_helm, Amount::None},
    {"gold_helmet", &spr_item_gold_helm, Amount::None},
    {"armor_light", &spr_item_armor_light, Amount::None},
    {"armor_roach", &spr_item_armor_roach, Amount::None},
    {"armor_med", &spr_item_armor_med, Amount::None},
    {"armor_gold", &spr_item_armor_gold, Amount::None},
    {"armor_glow", &spr_item_armor_glow, Amount::None},
    {"armor_leather", &spr_item_armor_leather, Amount::None},
    {"armor_hev", &spr_item_armor_hev, Amount::None},
    {"exgol_helmet", &spr_item_exgol_helmet, Amount::None},
    {"cowboy_helmet", &spr_item_cowboy_helm, Amount::None},
    {"mine_helmet", &spr_item_mine_helm, Amount::None},
    {"lantern", &spr_item_lantern, Amount::None},
    {"sawedoff", &spr_item_sawedoff, Amount::None},
    {"sawedoff_shells", &spr_item_buckshot, Amount::Count},
    {"launcher", &spr_item_launcher, Amount::None},
    {"roach_pistol", &spr_item_roach_pistol, Amount::None},
    {"launcher_shells", &spr_item_launcher_shells, Amount::Count},
    {"rifle", &spr_item_rifle, Amount::None},
    {"sniper", &spr_item_sniper, Amount::None},
    {"laser", &spr_item_laser, Amount::None},
    {"rail", &spr_item_rail, Amount::None},
    {"assault", &spr_item_assault, Amount::None},
    {"rifle_shells", &spr_rifle_shells, Amount::Count},
    {"sniper_shells", &spr_sniper_shells, Amount::Count},
    {"long", &spr_item_long, Amount::None},
    {"sub", &spr_item_sub, Amount::None},
    {"carbine", &spr_item_carbine, Amount::None},
    {"charge", &spr_item_charge, Amount::None},
    {"gas_shells", &spr_item_gas_shells, Amount::Gas},
    {"gas", &spr_item_gas, Amount::None},
    {"blaster", &spr_item_blaster, Amount::None},
    {"tracker", &spr_item_tracker, Amount::None},
    {"hunter", &spr_item_hunter, Amount::None},
    {"rocket", &spr_item_rocket, Amount::None},
    {"bow", &spr_item_bow, Amount::None},
    {"bow_shells", &spr_item_bow_shells, Amount::Count},
};

// Compares by exact text, so case and spelling must match the slot's word. Null means there is
// nothing to draw.
const SlotIcon* IconOf(const std::string& item) {
    for (const SlotIcon& icon : ICONS)
        if (item == icon.item) return &icon;
    return nullptr;
}

// Draws one 64 by 64 cell with its top left corner at the given point. It leaves the draw colour
// at black, so the caller has to set white again before it writes text.
void Cell(const Value& cx, const Value& cy) {
    draw_set_colour(0);
    draw_rectangle(cx, cy, cx + 64, cy + 64, true);
    draw_sprite(spr_item_backing, -1, cx, cy);
}

}  // namespace

HNL_SCRIPT_BODY(scr_draw_items_in_slots) {
    Value vx = global[view_xview][0], vy = global[view_yview][0];
    // The index and both offsets live in fields of the instance rather than in locals.
    // scr_draw_quantity gets no arguments, so keep these fields set before it is called. With a
    // slot_number of 0 the body never runs.
    for (self[i] = 0; self[i] <= self[slot_number] - 1; self[i] += 1) {
        Value k = self[i];
        if (self[object_index] == hud) {
            // -1 stands for no slot being dragged, and the test comes first so that it can't count
            // as a match.
            if (hud[slot_grabbed] != -1 && hud[slot_grabbed] == k) {
                // Every icon is shifted by 64 * k further down, so that shift is taken off here
                // first. For slot 3 the offset is mouse_x - 224, and adding 192 gives mouse_x -
                // 32, which centres the 64 pixel cell on the mouse.
                self[xoffset] = global[mouse_x] - 32 - 64 * k;
                self[yoffset] = global[mouse_y] - 32;
            } else {
                self[xoffset] = vx + 256;
                self[yoffset] = vy;
                // Slots from 9 on go to a second row that starts at the view's left edge. Slot 9
                // gets vx - 576 + 576 = vx, and slot 10 gets vx + 64.
                if (k > 8) {
                    self[xoffset] = vx - 576;
                    self[yoffset] = vy + 64;
                }
            }
            // The cell stays at the slot's home place even while its item is dragged. Both
            // branches must land where the offsets above put a resting icon, so change the two
            // together.
            if (k < 9)
                Cell(vx + 256 + 64 * k, vy);
            else
                Cell(vx + 64 * (k - 9), vy + 64);
        }
        if (self[object_index] == box) {
            // The hud also holds the index of the slot dragged out of a box, separate from its own
            // slot_grabbed.
            if (hud[box_slot_grabbed] != -1 && hud[box_slot_grabbed] == k) {
                self[xoffset] = global[mouse_x] - 32 - 64 * k;
                self[yoffset] = global[mouse_y] - 32;
            } else {
                // A box's slots form one row placed relative to the box in the room, not to the
                // view. Slot 0 starts 160 pixels left of the box and slot 5 starts 160 pixels
                // right of it.
                self[xoffset] = self[x] - 160;
                self[yoffset] = self[y] - 128;
            }
            Cell(self[x] - 160 + 64 * k, self[y] - 128);
        }
        // Set again for every slot, because Cell has just left the colour black and the amounts
        // need white, centred text.
        draw_set_colour(c_white);
        draw_set_halign(fa_center);
        draw_set_valign(fa_top);
        draw_set_font(fnt_hud);
        const SlotIcon* icon = IconOf(string(self[slots][k]).ToText());
        // An empty slot or an unknown word ends here, after its cell is drawn. The loop still
        // steps on to the next slot.
        if (!icon) continue;
        Value ix = self[xoffset] + 64 * k, iy = self[yoffset];
        draw_sprite(*icon->icon, -1, ix, iy);
        if (icon->amount == Amount::Count) scr_draw_quantity();
        if (icon->amount == Amount::Gas) {
            // quantities runs parallel to slots, so the same index gives the amount for this item.
            Value q = self[quantities][k];
            // Below 100 the amount is a percentage rounded down, so 99.6 reads "99 %". From 100 on
            // it is counted in hundreds rounded up, so 100 reads "X 1" and 250 reads "X 3".
            if (q < 100)
                draw_text(ix + 28, iy + 49, string(floor(q)) + " %");
            else
                draw_text(ix + 32, iy + 49, Value("X ") + string(ceil(q / 100)));
        }
    }
    return nothing;
}

}  // namespace hnl
