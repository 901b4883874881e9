// The HUD's frame, drawn once a frame from the hud's Draw event: backing
// tiles, the slots and the item panel, the frames of the current, hovered
// and pressed slots with their labels, then the health bar and the
// confidence box. Also the quantity text and the ammunition notices.
#include "HNL_Names.h"

namespace hnl {

namespace {

Value Vx() { return global[view_xview][0]; }
Value Vy() { return global[view_yview][0]; }

constexpr double CURRENT_GREEN = 5808210;
constexpr double RED = 255;
constexpr double WHITE = c_white;

bool VisionHelmetWorn() { return self[helmet] == "sgol_helmet" || self[helmet] == "cwraith_helmet"; }

void Label(const Value& lx, const Value& ly, const char* text) {
    draw_set_font(fnt_hud);
    draw_set_colour(WHITE);
    draw_set_halign(fa_center);
    draw_text(lx, ly, text);
}

// The helmet cell's label: the vision switch hint while a vision helmet is
// worn, else its name.
void HelmetLabel() {
    if (VisionHelmetWorn()) {
        draw_text(Vx() + 32, Vy() + 140, "press");
        draw_text(Vx() + 32, Vy() + 156, "F");
    } else {
        draw_text(Vx() + 32, Vy() + 140, "helmet");
    }
}

void Outline(const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    draw_rectangle(x1, y1, x2, y2, true);
}

void BackingTiles() {
    for (int k = 0; k < 4; k++) draw_sprite(spr_weak_backing, -1, Vx() + 64 * k, Vy());
    for (int k = 0; k < 3; k++) {
        draw_sprite(spr_weak_backing, -1, Vx() + 1024 - 192 + 64 * k, Vy());
        draw_sprite(spr_weak_backing_small, -1, Vx() + 1024 - 192 + 64 * k, Vy() + 64);
    }
}

void CurrentItemFrame(const Value& c) {
    draw_set_colour(CURRENT_GREEN);
    if (c < 9) {
        Outline(Vx() + 256 + 64 * c, Vy(), Vx() + 320 + 64 * c, Vy() + 64);
        return;
    }
    Outline(Vx() + 64 * (c - 9), Vy() + 64, Vx() + 64 + 64 * (c - 9), Vy() + 128);
    draw_set_font(fnt_hud);
    draw_set_colour(WHITE);
    draw_set_halign(fa_center);
    if (c == 9)
        HelmetLabel();
    else
        draw_text(Vx() + 96, Vy() + 140, "armor");
}

// The open box's instance, when there is one that still exists.
bool OpenBox(Value* box) {
    *box = hud[box_open];
    return *box > 0 && instance_exists(*box);
}

void Highlights() {
    Value c = self[current_item_index];
    CurrentItemFrame(c);
    draw_set_colour(WHITE);
    if (hud[slot_grabbed] > -1 || hud[box_slot_grabbed] > -1) draw_set_colour(RED);
    Value mx = global[mouse_x], my = global[mouse_y];
    if (hud[slot_grabbed] < 9) {
        for (int k = 0; k < 9; k++) {
            if (my <= Vy() + 64 && Vx() + 256 + 64 * k < mx && mx < Vx() + 320 + 64 * k) {
                Outline(Vx() + 256 + 64 * k, Vy(), Vx() + 320 + 64 * k, Vy() + 64);
                Label(Vx() + 544, Vy() + 78, "inventory");
            }
        }
    }
    if (VisionHelmetWorn()) {
        Label(Vx() + 32, Vy() + 140, "press");
        draw_text(Vx() + 32, Vy() + 156, "F");
    }
    if (hud[slot_grabbed] == -1 && hud[box_slot_grabbed] == -1) {
        for (int k = 0; k < 2; k++) {
            if (Vy() + 64 <= my && my <= Vy() + 128 && Vx() + 64 * k < mx && mx < Vx() + 64 + 64 * k) {
                Outline(Vx() + 64 * k, Vy() + 64, Vx() + 64 + 64 * k, Vy() + 128);
                draw_set_font(fnt_hud);
                draw_set_colour(WHITE);
                draw_set_halign(fa_center);
                if (k == 0)
                    HelmetLabel();
                else
                    draw_text(Vx() + 96, Vy() + 140, "armor");
            }
        }
    }
    if (scr_weapon_mouseover()) {
        Outline(Vx() + 832, Vy(), Vx() + 1024, Vy() + 112);
        Label(Vx() + 928, Vy() + 130, "item info");
    }
    self[box_slot_mouseover] = scr_mouseover_box_slot_index();
    Value box;
    if (self[box_slot_mouseover] > -1 && OpenBox(&box)) {
        Value m = self[box_slot_mouseover];
        Outline(of(box)[xoffset] + 64 * m, of(box)[yoffset], of(box)[xoffset] + 64 * (m + 1), of(box)[yoffset] + 64);
    }
    if (hud[slot_temp_index] > -1) {
        draw_set_colour(RED);
        if (c < 9) Outline(Vx() + 256 + 64 * c, Vy(), Vx() + 320 + 64 * c, Vy() + 64);
    }
    if (hud[slot_temp_box_index] > -1 && OpenBox(&box)) {
        draw_set_colour(RED);
        Value n = self[slot_temp_box_index];
        Outline(of(box)[xoffset] + 64 * n, of(box)[yoffset], of(box)[xoffset] + 64 * (n + 1), of(box)[yoffset] + 64);
    }
}

}  // namespace

HNL_SCRIPT_BODY(scr_draw_hud) {
    scr_draw_sniper_zoom();
    BackingTiles();
    scr_draw_items_in_slots();
    scr_draw_additional_item_info();
    if (swagger_manager[visible] == 0 && cue_manager[visible] == 0) Highlights();
    scr_draw_health();
    return nothing;
}

// The health bar (130.5 pixels at full health, its second layer as opaque
// as the health fraction) with the rounded-up percentage, and the
// confidence box rising with the confidence points.
HNL_SCRIPT_BODY(scr_draw_health) {
    Value vx = Vx(), vy = Vy(), fraction = self[hp] * 0.75 / 100;
    Value tint = floor(self[healthbar_blend]);
    draw_sprite_ext(spr_health, 2, vx + 72, vy + 13, 0.75, 1, 0, WHITE, 1);
    draw_sprite_ext(spr_health_backing, 2, vx + 72 + 130.5, vy + 13, 0.25, 1, 0, WHITE, 1);
    draw_sprite_ext(spr_health, 0, vx + 72, vy + 13, fraction, 1, 0, tint, 1);
    draw_sprite_ext(spr_health, 1, vx + 72, vy + 13, fraction, 1, 0, tint, self[hp] / 100);
    draw_sprite_ext(spr_conf_box, 0, vx, vy, 1, 1, 0, WHITE, 1);
    // Without a swagger manager (or with no maximum) there is no fill.
    Value most = swagger_manager[self_confidence_max];
    if (most > 0)
        draw_sprite_ext(spr_conf_box, 1, vx, vy + 64, 1, -swagger_manager[self_confidence] / most, 0, WHITE, 1);
    draw_set_font(fnt_message_title);
    draw_set_colour(WHITE);
    draw_set_valign(fa_middle);
    draw_set_halign(fa_center);
    draw_text(vx + 32, vy + 32, string(swagger_manager[upgrades_available]));
    draw_set_valign(fa_top);
    draw_set_halign(fa_left);
    draw_set_colour(WHITE);
    draw_text(vx + 72 + 130.5 + 8, vy + 20, string(ceil(self[hp])) + " %");
    return nothing;
}

HNL_SCRIPT_BODY(scr_draw_quantity) {
    Value k = self[i];
    draw_text(self[xoffset] + 32 + 64 * k, self[yoffset] + 48, Value("X ") + string(self[quantities][k]));
    return nothing;
}

HNL_SCRIPT_BODY(scr_draw_low_ammo) {
    draw_set_colour(RED);
    draw_set_font(fnt_message_title);
    draw_set_alpha(1);
    draw_text(Vx() + 256 + 576 + 5 + 6.4 + 17, Vy() + 112, "Low Ammo");
    draw_set_colour(WHITE);
    return nothing;
}

HNL_SCRIPT_BODY(scr_draw_no_ammo) {
    draw_set_colour(RED);
    draw_set_font(fnt_message_title);
    draw_set_alpha(1);
    if (instance_exists(guy)) {
        draw_set_halign(fa_center);
        draw_text(guy[x], guy[y] - 128, "Out of Ammo");
    }
    draw_set_colour(WHITE);
    return nothing;
}

// The scope's zoom draws nothing of its own.
HNL_SCRIPT_BODY(scr_draw_sniper_zoom) { return nothing; }

}  // namespace hnl
