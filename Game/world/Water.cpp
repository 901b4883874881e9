// The water surface: its y is the room's water line. It paints its water
// body, then the red, green and black tints that blood falling into the
// water raises.
#include "HNL_Names.h"

namespace hnl {
namespace {

struct Body {
    Value left, top, right, bottom;
};

// The water this instance paints. Left at its natural size it is the
// room's whole water, from the line to the room's bottom across its width.
// Scaled, it is one body of the water lying in the room's open cells (a
// pool, the stretch between two pillars): 64 x image_xscale pixels wide
// about its x and 64 x image_yscale deep from the line, so that none of it
// is painted over the rock round the pool. Everything under the line is
// water to the game either way; where the rock is, nothing swims.
Body WaterBody() {
    if (self[image_xscale] == 1 && self[image_yscale] == 1)
        return {0, self[y], global[room_width], global[room_height]};
    Value half = Value(self[image_xscale]) * 32;
    return {Value(self[x]) - half, self[y], Value(self[x]) + half, Value(self[y]) + Value(self[image_yscale]) * 64};
}

}  // namespace

static constexpr double SWAMP_COLOUR = 5399657;
static constexpr double WHITE = c_white;

HNL_EVENT(hnl_Object_water_Create_0) {
    self[red_alpha] = 0;
    self[green_alpha] = 0;
    self[black_alpha] = 0;
    self[alpha_max] = 0.7;
    // One blood particle's share of the water area; a line at or below the
    // room's bottom has no area, and blood then tints nothing.
    Value area = (global[room_height] - self[y]) * global[room_width];
    self[alpha_increment] = (area > 0) ? 491.52 / area : Value(0);
}

static bool InSwamp() {
    if (!instance_exists(hud)) return false;
    return hud[string_vars][0] == hud[area_name_swamp];
}

HNL_EVENT(hnl_Object_water_Draw_0) {
    Body body = WaterBody();
    Value width = body.right - body.left, height = body.bottom - body.top;
    if (InSwamp()) {
        draw_sprite_stretched_ext(spr_water, self[image_index], body.left, body.top, width, height, SWAMP_COLOUR, 0.5);
        draw_set_colour(WHITE);
    } else {
        draw_sprite_stretched_ext(spr_water, self[image_index], body.left, body.top, width, height,
                                  make_color_hsv(160, 240, 180), 0.4);
    }

    // The cap keeps the tints' proportions. A sum that is no number at all
    // could never be brought under it: the tints start again from clear.
    Value sum = self[red_alpha] + self[green_alpha] + self[black_alpha];
    double total = sum.Real();
    if (!sum.IsReal() || total - total != 0) {
        self[red_alpha] = 0;
        self[green_alpha] = 0;
        self[black_alpha] = 0;
    }
    while (self[red_alpha] + self[green_alpha] + self[black_alpha] > self[alpha_max] &&
           self[red_alpha] + self[green_alpha] + self[black_alpha] > 0) {
        self[red_alpha] /= 1.1;
        self[green_alpha] /= 1.1;
        self[black_alpha] /= 1.1;
    }

    if (room_get_name(global[room]) == "menu") return;
    draw_set_alpha(self[green_alpha]);
    draw_set_colour(global[c_blood_green2]);
    draw_rectangle(body.left, body.top, body.right, body.bottom, false);
    draw_set_alpha(self[black_alpha]);
    draw_set_colour(global[c_blood_black2]);
    draw_rectangle(body.left, body.top, body.right, body.bottom, false);
    draw_set_alpha(self[red_alpha]);
    draw_set_colour(global[c_blood_red2]);
    draw_rectangle(body.left, body.top, body.right, body.bottom, false);
    draw_set_alpha(1);
}

}  // namespace hnl
