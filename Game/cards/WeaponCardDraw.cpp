// The weapon card's drawing: panel, title, icon, eight labelled rows (six
// bars, the clip size and the alt mode), all at the card's image_alpha.
#include "Game/cards/Cards.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace cards;

// Reads the vertical layout that the draw event stores in self, so voffset and vsep must be set
// before the first call. With vsep at 25, row 2 lies 50 pixels below row 0.
Value RowY(int row) { return Value(self[y]) + self[voffset] + row * Value(self[vsep]); }

// Stretches subimage 0 by value over maximum: a damage_head of 40 out of 150 gives a scale of
// about 0.27. The step event's Clamp keeps the ratio at 1 or less. A zero maximum draws nothing,
// which avoids the division.
void Fill(int row, const Var& value, const Var& maximum) {
    if (self[maximum] == 0) return;
    draw_sprite_ext(spr_weapon_scaler, 0, Value(self[x]) + self[xoffset], RowY(row), Value(self[value]) / self[maximum],
                    1, 0, c_white, self[image_alpha]);
}

}  // namespace

HNL_EVENT(hnl_Object_weapon_profile_Draw_0) {
    Value w = CardW(), h = CardH();
    draw_set_alpha(self[image_alpha]);
    draw_sprite(self[sprite_index], self[image_index], self[x], self[y]);
    draw_set_colour(c_white);
    draw_set_font(fnt_message_title);
    draw_set_halign(fa_center);
    // The title hangs from its line whatever was drawn before the card.
    draw_set_valign(fa_top);
    // Centres the title in the part right of the first 64 pixels and wraps it at w - 94. With w at
    // 300 the centre is 182 and the text spans at most 79 to 285.
    draw_text_ext(Value(self[x]) + 64 + (w - 64) * 0.5, Value(self[y]) + 25, self[title], 20, w - 94);
    draw_sprite(self[image], -1, Value(self[x]) + 11, Value(self[y]) + 11);
    draw_set_valign(fa_middle);
    draw_set_halign(fa_left);
    draw_set_font(fnt_hud);
    draw_set_colour(c_white);
    self[voffset] = h / 4 + 19;
    self[xoffset] = 12;
    self[vsep] = 25;
    const std::pair<int, const char*> labels[] = {{2, "accuracy"},     {0, "headshot"},     {1, "body shot"},
                                                  {3, "rate of fire"}, {4, "reload speed"}, {5, "range"},
                                                  {6, "clip size"},    {7, "alt mode"}};
    // The number in each pair picks the row, not its place in the list, and must agree with the
    // Fill call for that stat.
    for (auto [row, label] : labels) draw_text(Value(self[x]) + self[xoffset], RowY(row), label);
    self[voffset] = h / 4 + 19;
    // From here xoffset is the left edge of the value column; Fill reads it too.
    self[xoffset] = w - 144;
    for (int row = 0; row <= 5; row++)
        draw_sprite_ext(spr_weapon_scaler, 1, Value(self[x]) + self[xoffset], RowY(row), 1, 1, 0, c_white,
                        self[image_alpha]);
    Fill(2, accuracy, max_accuracy);
    Fill(0, damage_head, max_damage_head);
    Fill(1, damage_body, max_damage_body);
    Fill(3, rate_of_fire, max_rate_of_fire);
    Fill(4, reload_speed, max_reload_speed);
    Fill(5, range, max_range);
    draw_text(Value(self[x]) + self[xoffset], RowY(6), string(self[clip_size]));
    draw_text(Value(self[x]) + self[xoffset], RowY(7), string(self[special]));
    // The draw alpha outlives this event, so without the reset later drawing would inherit the
    // card's fade.
    draw_set_alpha(1);
}

}  // namespace hnl
