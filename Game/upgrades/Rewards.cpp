// The reward pop-ups and the bench: unlock splashes (held on the screen,
// darkening the view) and medals (held in the room, counting towards an
// unlock), the bobbing upgrade bench that opens the page, the page's column
// titles, their fading after-images and the loot bursts of dying enemies.
#include "HNL_Names.h"

namespace hnl {

namespace {

// The shared values of a splash and a medal; the scale and the splode copy
// grow from these.
void RewPopupCreate(double scaleInit, double scaleMax, double scaleMin, double countOut) {
    self[image_alpha] = 0;
    self[scale_init] = scaleInit;
    self[scale] = self[scale_init];
    self[scale_max] = scaleMax;
    self[scale_min] = scaleMin;
    self[counter] = 0;
    self[count_in] = 10;
    self[count_out] = countOut;
    self[splode_alpha_init] = 0.4;
    self[splode_alpha] = self[splode_alpha_init];
    self[splode_count_out] = 10;
    self[splode_scale_init] = self[scale_max];
    self[splode_scale] = self[splode_scale_init];
    self[splode_scale_max] = self[scale_max] * 3;
}

// Fades in growing, holds one step, fades out shrinking while the splode
// copy bursts outward; gone once the count passes one and a half lives.
void RewPopupAnimate() {
    self[counter] += 1;
    if (self[counter] < self[count_in]) {
        self[image_alpha] += 1 / self[count_in];
        self[scale] += (self[scale_max] - self[scale_init]) / self[count_in];
    }
    if (self[counter] > self[count_in]) {
        self[image_alpha] -= 1 / self[count_out];
        self[scale] -= (self[scale_max] - self[scale_min]) / self[count_out];
        self[splode_alpha] -= self[splode_alpha_init] / self[splode_count_out];
        self[splode_scale] += (self[splode_scale_max] - self[splode_scale_init]) / self[splode_count_out];
    }
    if (self[counter] > 1.5 * (self[count_in] + self[count_out])) instance_destroy();
}

void RewPopupDraw() {
    draw_set_colour(c_white);
    draw_set_alpha(1);
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[scale], self[scale],
                    self[image_angle], self[image_blend], self[image_alpha]);
    if (self[counter] > self[count_in])
        draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[splode_scale],
                        self[splode_scale], self[image_angle], self[image_blend], self[splode_alpha]);
}

// Bobbing between its bounds and pulsing between its scales; the new
// direction takes effect in the next step's motion.
void RewBob() {
    self[direction] = self[move_direction];
    if (self[y] < self[yst] - self[move_distance]) self[move_direction] = 270;
    if (self[y] > self[yst] + self[move_distance]) self[move_direction] = 90;
}

void RewPulse() {
    self[scale] += self[scale_increment] * self[scale_direction];
    if (self[scale] > self[scale_max] || self[scale] < self[scale_min]) self[scale_direction] = -self[scale_direction];
    self[image_xscale] = self[scale];
    self[image_yscale] = self[image_xscale];
}

}  // namespace

HNL_EVENT(hnl_Object_splash_unlock_Create_0) {
    RewPopupCreate(0.25, 1, 0.75, 50);
    self[black_draw_alpha] = 0.45;
    self[xst] = self[x] - global[view_xview][0];
    self[yst] = self[y] - global[view_yview][0];
}

HNL_EVENT(hnl_Object_splash_unlock_Step_0) {
    self[x] = global[view_xview][0] + self[xst];
    self[y] = global[view_yview][0] + self[yst];
    RewPopupAnimate();
}

HNL_EVENT(hnl_Object_splash_unlock_Draw_0) {
    draw_set_colour(0);
    draw_set_alpha(self[black_draw_alpha] * (1 - self[counter] / (self[count_in] + self[count_out])));
    draw_rectangle(global[view_xview][0], global[view_yview][0], global[view_xview][0] + global[view_wview][0],
                   global[view_yview][0] + global[view_hview][0], false);
    RewPopupDraw();
}

HNL_EVENT(hnl_Object_medal_Create_0) {
    RewPopupCreate(0.5, 2, 1.25, 30);
    self[alarm][0] = 3;
}

// Three steps after it appears the medal counts towards its upgrade.
HNL_EVENT(hnl_Object_medal_Alarm_0) {
    const char* name = nullptr;
    if (self[sprite_index] == spr_boom) name = "FMJ";
    if (self[sprite_index] == spr_backstab) name = "Below the Radar";
    if (self[sprite_index] == spr_headshot) name = "Bling";
    if (!name) return;
    Value row = scr_swagger_name_number(name);
    if (row < 0) return;
    swagger_manager[unlock_progress][row] += 1;
}

HNL_EVENT(hnl_Object_medal_Step_0) {
    if (self[sprite_index] == spr_backstab) {
        self[scale_max] = 3;
        self[scale_min] = 1.25;
        self[count_in] = 20;
        self[count_out] = 40;
        self[splode_count_out] = 20;
        self[splode_scale_init] = self[scale_max];
        self[splode_scale_max] = self[scale_max] * 3.5;
    }
    RewPopupAnimate();
}

HNL_EVENT(hnl_Object_medal_Draw_0) { RewPopupDraw(); }

HNL_SCRIPT_BODY(scr_splashspr) {
    self[ID] = instance_create(argument(0), argument(1), splash_unlock);
    of(self[ID])[sprite_index] = argument(2);
    return nothing;
}

// The unlock banner and, below it, the upgrade's icon on its first frame.
HNL_SCRIPT_BODY(scr_splash_unlock) {
    self[ID] = instance_create(argument(0), argument(1), splash_unlock);
    Target banner = of(self[ID]);
    banner[sprite_index] = argument(2);
    banner[splode_count_out] = 20;
    banner[splode_scale_max] = 5;
    banner[count_out] = 75;
    self[ID2] = instance_create(argument(0), argument(1) + 64, splash_unlock);
    Target icon = of(self[ID2]);
    icon[sprite_index] = argument(3);
    icon[image_speed] = 0;
    icon[image_index] = 0;
    icon[splode_count_out] = 20;
    icon[splode_scale_max] = 5;
    icon[count_out] = 75;
    icon[black_draw_alpha] = 0.15;
    return nothing;
}

HNL_SCRIPT_BODY(scr_medal) {
    self[ID] = instance_create(argument(0), argument(1), medal);
    of(self[ID])[sprite_index] = argument(2);
    if (argument(2) == spr_backstab) audio_play_sound(snd_backstab, 6, false);
    return nothing;
}

HNL_SCRIPT_BODY(scr_medal_advanced) {
    scr_medal(argument(0), argument(1), argument(2));
    Target m = of(self[ID]);
    m[scale_max] = argument(3);
    m[count_out] = argument(4);
    m[splode_scale_max] = argument(5);
    m[splode_count_out] = argument(6);
    return nothing;
}

HNL_EVENT(hnl_Object_swag_bench_Create_0) {
    self[guy_on] = 0;
    self[guy_was_on] = 0;
    self[reswag_counter] = 0;
    self[yst] = self[y];
    self[move_distance] = 24;
    self[move_direction] = 90;
    self[speed] = 2;
    self[scale] = 1;
    self[scale_min] = 0.85;
    self[scale_max] = 1.6;
    self[scale_direction] = 1;
    self[scale_increment] = 0.008;
    self[color] = global[c_mushroom_red];
    self[already_researched] = 0;
    self[hover_counter] = 0;
    self[drop_ammo_amount] = 0;
    self[bulb_broken] = 0;
    self[position] = 0;
    self[counter] = 0;
    self[inspect_distance] = 600;
    self[research_value] = 10;
    self[counter_max] = 20;
    self[blinker] = 1;
    self[image_index] = 0;
    self[image_speed] = 0;
}

HNL_EVENT(hnl_Object_swag_bench_Step_0) {
    self[guy_was_on] = self[guy_on];
    self[guy_on] = (instance_place(self[x], self[y], guy) == -4) ? 0 : 1;
    RewBob();
    scr_TRAIL(self[x], self[y], self[sprite_index], 0.04);
    RewPulse();
    if (self[reswag_counter] > 0) self[reswag_counter] -= 1;
}

// Walking into the bench opens the page: once per contact, never while the
// page is open, and not again within a second and a half. The player moves
// in its own step, which runs before the bench's, so a contact that began
// in this step already shows in guy_on: it is new when the player was off
// the bench at the step before.
HNL_EVENT(hnl_Object_swag_bench_Collision_75) {
    if (!(self[guy_was_on] == 0 && swagger_manager[visible] == 0 && self[reswag_counter] == 0)) return;
    self[reswag_counter] = global[room_speed] * 1.5;
    other[x] = self[x];
    audio_play_sound(snd_SWAGGER, 4, false);
    scr_SWAGGER();
}

HNL_EVENT(hnl_Object_swag_bench_Mouse_5) {
    if (self[guy_on] == 0) scr_SWAGGER();
}

HNL_EVENT(hnl_Object_swag_bench_Draw_0) {
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[image_alpha]);
    draw_set_colour(c_white);
    draw_set_font(0);
    draw_set_halign(fa_center);
    draw_set_valign(fa_top);
}

HNL_EVENT(hnl_Object_swagger_title_Create_0) {
    self[move_distance] = 8;
    self[yst] = self[y];
    self[move_direction] = 90;
    self[speed] = 0.25;
    self[scale] = 1;
    self[scale_min] = 1;
    self[scale_max] = 1.5;
    self[scale_direction] = 1;
    self[scale_increment] = random_range(0.002, 0.008);
    self[alt_color] = 255;
}

// A title takes its column's colour while the mouse is in the column under
// the header.
HNL_EVENT(hnl_Object_swagger_title_Step_0) {
    RewBob();
    scr_TRAIL(self[x], self[y], self[sprite_index], 0.03);
    RewPulse();
    bool inColumn = abs(cursor[x] - self[x]) < global[view_wview][0] / 8 &&
                    cursor[y] > global[view_yview][0] + global[view_hview][0] / 6;
    self[image_blend] = inColumn ? Value(self[alt_color]) : Value(c_white);
}

HNL_EVENT(hnl_Object_trail_generic_Create_0) {
    self[image_alpha] = 1;
    self[alpha_decrement] = 0.05;
}

HNL_EVENT(hnl_Object_trail_generic_Step_0) {
    self[image_alpha] -= self[alpha_decrement];
    if (self[image_alpha] < 0.05) instance_destroy();
    Value title = instance_place(self[x], self[y], swagger_title);
    if (!(title == -4)) self[image_blend] = of(title)[image_blend];
}

// An after-image of the caller, at its depth, scale and blend.
HNL_SCRIPT_BODY(scr_TRAIL) {
    self[ID] = instance_create(argument(0), argument(1), trail_generic);
    Target t = of(self[ID]);
    t[sprite_index] = argument(2);
    t[alpha_decrement] = argument(3);
    t[depth] = self[depth];
    t[image_xscale] = self[image_xscale];
    t[image_yscale] = self[image_yscale];
    t[image_blend] = self[image_blend];
    return nothing;
}

// Pays an amount of confidence as loot flying up in a fan: a large loot
// counts five, a small one one. The count is the caller's loot_bursted, so a
// second call pays only what the first did not.
HNL_SCRIPT_BODY(scr_burst_loot) {
    self[amount] = argument(0);
    self[xpos] = argument(1);
    self[ypos] = argument(2);
    while (self[loot_bursted] < self[amount]) {
        if (self[amount] - self[loot_bursted] > 5 && random(1) > 0.98) {
            self[obj] = loot_large;
            self[loot_bursted] += 5;
        } else {
            self[obj] = loot_small;
            self[loot_bursted] += 1;
        }
        self[ID] = instance_create(self[xpos], self[ypos], self[obj]);
        of(self[ID])[direction] = random_range(45, 135);
        of(self[ID])[speed] = random_range(1, 20);
    }
    return nothing;
}

}  // namespace hnl
