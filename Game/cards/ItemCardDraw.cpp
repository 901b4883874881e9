// The item card's drawing: panel, heading, picture, the durability rows of
// helmets (with the adhesion row) and of melee weapons, and the description.
// Everything follows image_alpha, which the runner clamps to 0..1, so a
// holding card draws fully opaque.
#include "Game/cards/Cards.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace cards;

bool OneOf(const Value& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == Value(w)) return true;
    return false;
}

Value RowY(int row) { return Value(self[y]) + self[voffset] + row * Value(self[vsep]); }

// An empty bar, then its fill when the maximum allows one: a maximum of 0
// leaves the bar empty.
void Bar(int row, int fillFrame, const Value& value, const Value& maximum) {
    Value bx = Value(self[x]) + self[xoffset] + 32;
    draw_sprite_ext(spr_hp_scaler, 1, bx, RowY(row), 0.75, 1, 0, c_white, self[image_alpha]);
    if (maximum == 0) return;
    draw_sprite_ext(spr_hp_scaler, fillFrame, bx, RowY(row), ceil(value) * 0.75 / maximum, 1, 0, c_white,
                    self[image_alpha]);
}

void NumberAt(int row, const Value& value, const char* unit) {
    draw_text(Value(self[x]) + self[xoffset], RowY(row), string(ceil(value)) + unit);
}

// Whether the adhesion shown is the worn helmet's: from the armour row, or
// without a helmet in the world to read (a linked helmet that is gone
// counts as none).
bool WornHelmet() {
    return scr_armor_item_mouseover() == 1 || self[hp_idlink] < 1 || !instance_exists(self[hp_idlink]);
}

void HelmetRows(const Value& w) {
    draw_text(Value(self[x]) + 12, RowY(0), "durability");
    draw_text(Value(self[x]) + 12, RowY(1), "adhesion");
    self[xoffset] = w - 65;
    NumberAt(0, self[hp], " hp");
    if (WornHelmet()) {
        self[hp_idlink] = -1;
        draw_text(Value(self[x]) + self[xoffset], RowY(1), string(ceil(hud[adhesion])));
    } else {
        draw_text(Value(self[x]) + self[xoffset], RowY(1), string(ceil(of(self[hp_idlink])[adhesion])));
    }
    self[voffset] = CardH() / 4 + 19;
    self[xoffset] = w - 198;
    Value bx = Value(self[x]) + self[xoffset] + 32;
    draw_sprite_ext(spr_hp_scaler, 1, bx, RowY(0), 0.75, 1, 0, c_white, self[image_alpha]);
    draw_sprite_ext(spr_hp_scaler, 1, bx, RowY(1), 0.75, 1, 0, c_white, self[image_alpha]);
    if (self[hp_max] != 0)
        draw_sprite_ext(spr_hp_scaler, 0, bx, RowY(0), ceil(self[hp]) * 0.75 / Value(self[hp_max]), 1, 0, c_white,
                        self[image_alpha]);
    if (WornHelmet()) {
        if (hud[adhesion_max] != 0)
            draw_sprite_ext(spr_hp_scaler, 2, bx, RowY(1), ceil(hud[adhesion]) * 0.75 / Value(hud[adhesion_max]), 1, 0,
                            c_white, self[image_alpha]);
    } else {
        draw_sprite_ext(spr_hp_scaler, 2, bx, RowY(1), 0.75, 1, 0, c_white, self[image_alpha]);
    }
}

void MeleeRow(const Value& w) {
    draw_text(Value(self[x]) + 12, RowY(0), "durability");
    self[xoffset] = w - 65;
    NumberAt(0, self[hp], " hp");
    self[voffset] = CardH() / 4 + 19;
    self[xoffset] = w - 198;
    Bar(0, 3, self[hp], self[hp_max]);
}

}  // namespace

HNL_EVENT(hnl_Object_item_profile_Draw_0) {
    Value w = CardW(), h = CardH();
    draw_set_alpha(self[image_alpha]);
    draw_sprite(self[sprite_index], self[image_index], self[x], self[y]);
    draw_set_colour(c_white);
    draw_set_font(fnt_message_title);
    draw_set_halign(fa_center);
    draw_text_ext(Value(self[x]) + 64 + (w - 64) * 0.5, Value(self[y]) + 25, self[title], 20, w - 94);
    draw_sprite(self[image], -1, Value(self[x]) + 11, Value(self[y]) + 11);
    draw_set_valign(fa_middle);
    draw_set_halign(fa_left);
    draw_set_font(fnt_hud);
    draw_set_colour(c_white);
    Value word = self[item];
    self[item_is_helmet] =
        OneOf(word, {"sgol_helmet", "exgol_helmet", "wraith_helmet", "mwraith_helmet", "rwraith_helmet",
                     "cwraith_helmet", "aroach_helmet", "gold_helmet", "mine_helmet"})
            ? 1
            : 0;
    self[item_is_melee] = OneOf(word, {"katana", "axe", "cleaver", "knife"}) ? 1 : 0;
    self[voffset] = h / 4 + 19;
    self[xoffset] = 12;
    self[vsep] = 25;
    bool rows = self[hp] > -1;
    if (rows && self[item_is_helmet] > 0.5) {
        HelmetRows(w);
    } else if (rows && self[item_is_melee] > 0.5) {
        MeleeRow(w);
    }
    draw_set_font(fnt_hud);
    draw_set_valign(fa_top);
    Value d = self[hp] == -1 ? h / 3 : self[item_is_helmet] > 0.5 ? h / 2.2 : h / 2.5;
    draw_text_ext(Value(self[x]) + 12, Value(self[y]) + d, self[text], 20, w - 19);
    draw_set_alpha(1);
}

}  // namespace hnl
