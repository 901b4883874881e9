// The pause menu: Escape opens a darkened view with the confidence panel
// and the Controls, Credits and Main Menu buttons; Space or Escape closes
// it after a moment unless a cue card lies over it. Nothing is frozen by
// the menu itself: others test menu_manager.visible.
#include "Game/flow/FlowCalls.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// Keeps one lasting menu_manager and shows or hides it through visible. Opening creates the
// buttons and the title as separate instances; closing removes them at once and sets fade, after
// which Step lowers image_alpha and finally resets the menu's state. The counter advances only
// while the menu is visible, and it both holds back closing and times the blinking prompt. Buttons
// carry their own offset in the view and act by their name text, so the names given in OpenMenu
// must match those tested in the click event.
void FollowView() {
    self[x] = global[view_xview][0];
    self[y] = global[view_yview][0];
}

void OpenMenu() {
    menu_manager[visible] = 1;
    // Starting from 0 also keeps the Escape press that opens the menu from closing it, since the
    // key event calls CloseIfAllowed straight afterwards.
    menu_manager[counter] = 0;
    if (swagger_manager[visible] == 1) RunScriptNamed("scr_swagger_dismiss");
    if (!audio_is_playing(snd_inspect)) audio_play_sound(snd_inspect, 3, false);
    self[voffset] = 160;
    struct Button {
        const char* name;
        const char* description;
        int blend;
    };
    // Colours are written blue, green, red, so 0xFF0000 is blue, 0x800080 purple and 0x0000FF red.
    static const Button buttons[] = {{"Controls", "View the in-game controls", 0xFF0000},
                                     {"Credits", "The handsome gents who crafted this game", 0x800080},
                                     {"Main Menu", "Return to Main Menu", 0x0000FF}};
    for (int k = 0; k < 3; k++) {
        // The first button lies a third of the way down and the others follow 160 apart: in a view
        // 768 high, at 256, 416 and 576.
        Value id = instance_create(global[view_xview][0] + global[view_wview][0] * 0.5,
                                   global[view_yview][0] + global[view_hview][0] / 3 + k * self[voffset],
                                   menu_clickable_generic);
        // Set after creation on purpose: instance_create has already run the button's Create,
        // which puts in the default name and an empty description.
        of(id)[name] = buttons[k].name;
        of(id)[description] = buttons[k].description;
        of(id)[image_blend] = buttons[k].blend;
    }
    Value banner = instance_create(global[view_xview][0] + global[view_wview][0] * 0.5, global[view_yview][0] + 64,
                                   swagger_title);
    of(banner)[sprite_index] = spr_menu_title;
    of(banner)[alt_color] = 0xFFFFFF;
    of(banner)[scale_min] = 1.5;
    of(banner)[scale_max] = 2;
}

// Separates the trails of panel titles from other trail_generic instances, so that closing the
// menu leaves those others alone.
bool IsPageTitleTrail(const Value& sprite) {
    static const char* const titles[] = {"spr_gun_swagger", "spr_ninja_swagger", "spr_classified_swagger",
                                         "spr_gear_swagger", "spr_menu_title"};
    for (const char* title : titles)
        if (sprite == asset_get_index(title)) return true;
    return false;
}

void CloseIfAllowed() {
    // With counter_max at 10, closing works from the eleventh visible step. While a cue card is
    // up, the keys leave the menu beneath it open.
    if (self[counter] > self[counter_max] && self[visible] == 1 && cue_manager[visible] == 0)
        scr_menu_dismiss();
}

void FollowViewButton() {
    self[x] = self[xst] + global[view_xview][0];
    self[y] = self[yst] + global[view_yview][0];
}

// A surface is not an instance and has to be freed by hand, so this happens first, while
// foreground_lighting can still be asked for it.
void SwitchDisplay(bool fullscreen) {
    if (instance_exists(foreground_lighting) && surface_exists(foreground_lighting[foreground_darkness]))
        surface_free(foreground_lighting[foreground_darkness]);
    window_set_fullscreen(fullscreen);
    game_restart();
}

}  // namespace

// Has to run as menu_manager, because fade is set on self. The menu still counts as visible until
// Step has finished the fade.
HNL_SCRIPT_BODY(scr_menu_dismiss) {
    self[fade] = 1;
    if (!audio_is_playing(snd_select_item)) audio_play_sound(snd_select_item, 3, false);
    with (menu_clickable_generic) instance_destroy();
    with (swagger_title) instance_destroy();
    with (trail_generic) {
        // Inside the with block self is the trail being visited, not the menu.
        if (IsPageTitleTrail(self[sprite_index])) instance_destroy();
    }
    return nothing;
}

HNL_EVENT(hnl_Object_menu_manager_Create_0) {
    self[visible] = 0;
    self[fade] = 0;
    self[counter] = 0;
    self[counter_max] = 10;
    // Two seconds' worth of steps: 120 at a room speed of 60.
    self[skip_delay] = global[room_speed] + global[room_speed];
    self[skip_alpha] = 0;
    self[skip_increment] = 0.075;
    self[skip_counter] = 0;
    self[skip_counter_max] = global[room_speed] * 0.5;
    self[skip] = 1;
    self[description] = "Use confidence points to upgrade SWAGGERS at save points.";
}

HNL_EVENT(hnl_Object_menu_manager_Step_1) { FollowView(); }
HNL_EVENT(hnl_Object_menu_manager_Step_2) { FollowView(); }

HNL_EVENT(hnl_Object_menu_manager_Step_0) {
    // Repeated on each visible step, so a message or profile that opens while the menu is up is
    // hidden again, and guy's hold is renewed.
    if (self[visible] == 1) {
        self[counter] += 1;
        message[visible] = 0;
        weapon_profile[visible] = 0;
        item_profile[visible] = 0;
        guy[hold] = 1;
    }
    if (self[counter] > self[skip_delay]) {
        self[skip_counter] += 1;
        if (self[skip_counter] > self[skip_counter_max]) {
            self[skip_counter] = 0;
            self[skip] = Value(self[skip]).Int() ^ 1;
        }
        // Closing does not reset skip_alpha, so the prompt fades in only the first time it is due;
        // at later openings it starts at the strength reached.
        if (self[skip_alpha] < 0.75) self[skip_alpha] += self[skip_increment];
    }
    if (self[fade] == 1) self[image_alpha] -= 0.2;
    // From 1, in steps of 0.2, the fade ends on the fifth step. Only here does visible return to
    // 0, so code that tests it sees an open menu during the fade. Alpha goes back to 1 for the
    // next opening.
    if (self[image_alpha] < 0.05) {
        self[counter] = 0;
        self[fade] = 0;
        self[image_alpha] = 1;
        self[visible] = 0;
    }
    FollowView();
}

HNL_EVENT(hnl_Object_menu_manager_KeyPress_27) {
    // Where there is no player, Escape does not open the menu.
    if (self[visible] == 0 && instance_exists(guy)) {
        audio_play_sound(snd_SWAGGER, 4, false);
        OpenMenu();
    }
    CloseIfAllowed();
}

HNL_EVENT(hnl_Object_menu_manager_KeyPress_32) { CloseIfAllowed(); }

HNL_EVENT(hnl_Object_menu_manager_Draw_0) {
    Value vx = self[x], vy = self[y];
    // The darkening keeps its strength while the panel sprites fade with image_alpha, so it
    // disappears in one go when visible becomes 0.
    draw_set_alpha(0.85);
    draw_set_colour(c_black);
    draw_rectangle(vx, vy, vx + global[view_wview][0], vy + global[view_hview][0], false);
    draw_set_colour(c_white);
    draw_set_alpha(1);
    draw_sprite_ext(spr_bigconf_scaler, 0, vx + 96, vy + 64, 1, 1, 0, c_white, self[image_alpha]);
    Value most = swagger_manager[self_confidence_max];
    // A maximum of 0 gives an empty bar instead of a division by zero. Otherwise the share
    // stretches the bar's width: 30 of 120 draws frame 1 at a quarter of its length over the full
    // frame 0.
    Value share = most == 0 ? Value(0) : swagger_manager[self_confidence] / most;
    draw_sprite_ext(spr_bigconf_scaler, 1, vx + 96, vy + 64, share, 1, 0, c_white, self[image_alpha]);
    draw_sprite_ext(spr_conf_box, swagger_manager[upgrades_available] > 0 ? 1 : 0, vx + 32, vy + 32, 1, 1, 0, c_white,
                    self[image_alpha]);
    self[vsep] = 32;
    self[vheight] = 64;
    draw_line_width(vx + 64, vy + 128, vx + 64, vy + 192, 2);
    draw_set_font(fnt_hud);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    draw_text_ext(vx + 32, vy + 224, self[description], 20, 192);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_text(vx + 224, vy + 64, "SELF CONFIDENCE");
    draw_set_font(fnt_big_number);
    draw_set_colour(c_black);
    draw_text(vx + 64, vy + 64, string(swagger_manager[upgrades_available]));
    draw_set_colour(c_white);
    draw_set_font(fnt_press_space);
    if (self[counter] > self[skip_delay]) {
        draw_set_alpha(self[skip_alpha]);
        draw_set_halign(fa_center);
        draw_set_valign(fa_middle);
        if (self[skip] == 1)
            draw_text(global[view_xview][0] + global[view_wview][0] * 0.5, global[view_yview][0] + global[view_hview][0] - 40,
                      "press SPACE");
    }
}

HNL_EVENT(hnl_Object_menu_clickable_generic_Create_0) {
    self[name] = "default";
    self[description] = "";
    // Keeps the place within the view: a button made at 612 with the view at 100 stores 512, and
    // moves to 712 when the view reaches 200.
    self[xst] = self[x] - global[view_xview][0];
    self[yst] = self[y] - global[view_yview][0];
    self[draw_alpha] = 1;
}

// Followed in the begin, normal and end step, so a view that moves during the step does not leave
// the button behind.
HNL_EVENT(hnl_Object_menu_clickable_generic_Step_1) { FollowViewButton(); }
HNL_EVENT(hnl_Object_menu_clickable_generic_Step_0) { FollowViewButton(); }
HNL_EVENT(hnl_Object_menu_clickable_generic_Step_2) { FollowViewButton(); }

HNL_EVENT(hnl_Object_menu_clickable_generic_Mouse_4) {
    // The buttons stay in place under a cue card, so a click meant for the card must not trigger
    // one of them.
    if (cue_manager[visible] == 1) return;
    std::string action = string(self[name]).ToText();
    if (action == "Controls") {
        scr_cue(cue_controls);
    } else if (action == "Credits") {
        scr_cue(cue_credits1);
    } else if (action == "Main Menu") {
        audio_stop_sound(hud[swag_vars][23]);
        audio_stop_sound(hud[swag_vars][40]);
        // Slot 41 holds the boss track, which boss_music starts as a loop.
        audio_stop_sound(hud[swag_vars][41]);
        game_restart();
    } else if (action == "Toggle Fullscreen") {
        SwitchDisplay(!window_get_fullscreen());
    }
}

HNL_EVENT(hnl_Object_menu_clickable_generic_Draw_0) {
    Value w = sprite_get_width(self[sprite_index]);
    Value h = sprite_get_height(self[sprite_index]);
    draw_set_colour(c_white);
    // Frame 1 and the description appear only under the cursor. The text starts half a width left
    // of and half a height below the button's position and wraps at the sprite's width, so a
    // longer description grows downwards.
    if (place_meeting(self[x], self[y], cursor)) {
        self[image_index] = 1;
        draw_set_font(fnt_hud);
        draw_set_halign(fa_left);
        draw_set_valign(fa_top);
        draw_text_ext(self[x] - w * 0.5, self[y] + h * 0.5, string(self[description]), 20, w);
    } else {
        self[image_index] = 0;
    }
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[draw_alpha]);
    draw_set_font(fnt_message_title);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_alpha(1);
    draw_text(self[x], self[y], string(self[name]));
}

}  // namespace hnl
