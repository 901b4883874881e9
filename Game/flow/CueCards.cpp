// The cue card: one full-view picture over a darkened view, dismissed by a
// key or a click once it has been up for a moment, by Space or Escape at
// once, and by itself after a while. Others read cue_manager.visible.
#include "HNL_Names.h"

namespace hnl {
namespace {

// Keeps a single card's state in cue_manager, which any instance can raise through scr_cue. Step
// then counts how long the card has been up, runs the fade and puts everything back through
// TakeAway when the alpha runs out. Most inputs only start that fade, while Space and Escape call
// TakeAway directly. GameMaker doesn't run Draw for an invisible instance, but Step goes on, which
// is how the delayed tutorial card can appear.
void FollowView() {
    self[x] = global[view_xview][0] + global[view_wview][0] * 0.5;
    self[y] = global[view_yview][0] + global[view_hview][0] * 0.5;
}

// Resets the counters and the fade as well as hiding the card, so the next one starts opaque with
// its full time. sprite_index keeps the last card.
void TakeAway() {
    self[counter] = 0;
    self[fade] = 0;
    self[image_alpha] = 1;
    self[visible] = 0;
    self[skip_counter] = 0;
    self[skip_alpha] = 0;
}

void SelectSound() {
    if (!audio_is_playing(snd_select_item)) audio_play_sound(snd_select_item, 3, false);
}

// The counter advances only while a card is visible, so input during its first ten steps is
// ignored.
bool Dismissable() { return self[counter] > self[counter_max] && self[visible] == 1; }

void QuickDismiss() {
    if (!Dismissable()) return;
    // Starts the quick fade: at 0.08 a step, alpha falls from 1 to 0.04 in 12 steps, and Step then
    // takes the card away.
    self[fade] = 1;
    SelectSound();
}

}  // namespace

HNL_SCRIPT_BODY(scr_cue) {
    self[cue_sprite] = argument(0);
    cue_manager[visible] = 1;
    cue_manager[sprite_index] = self[cue_sprite];
    cue_manager[counter] = 0;
    // The popup sound is left out while the inspect sound is playing, so the two don't overlap.
    if (!audio_is_playing(snd_inspect)) audio_play_sound(snd_popup, 3, false);
    return nothing;
}

HNL_EVENT(hnl_Object_cue_manager_Create_0) {
    self[visible] = 0;
    self[sprite_index] = cue_firstgun;
    self[image_alpha] = 1;
    self[counter] = 0;
    self[counter_max] = 10;
    self[fade] = 0;
    self[skip_delay] = global[room_speed] * 0.5;
    self[skip_alpha] = 0;
    self[skip_increment] = 0.075;
    self[skip_counter] = 0;
    self[skip_counter_max] = global[room_speed] * 0.5;
    self[skip] = 1;
    // Any value of 0 or below means that no card is pending.
    self[cue_countdown] = -1;
}

// The position is refreshed before, during and after the step, so the card stays centred if the
// view moves in between.
HNL_EVENT(hnl_Object_cue_manager_Step_1) { FollowView(); }
HNL_EVENT(hnl_Object_cue_manager_Step_2) { FollowView(); }

HNL_EVENT(hnl_Object_cue_manager_Step_0) {
    if (self[visible] == 1) {
        self[counter] += 1;
        // Repeated on each step while the card is up, so none of these can come back over it.
        message[visible] = 0;
        weapon_profile[visible] = 0;
        item_profile[visible] = 0;
    }
    // After 400 steps the slower fade begins, taking about twenty steps from full alpha.
    if (self[counter] > 400) self[fade] = 0.5;
    if (self[fade] == 1) self[image_alpha] -= 0.08;
    if (self[fade] == 0.5) self[image_alpha] -= 0.05;
    if (self[image_alpha] < 0.05) TakeAway();
    FollowView();
    if (self[counter] > self[skip_delay] && self[visible] == 1) {
        self[skip_counter] += 1;
        if (self[skip_counter] > self[skip_counter_max]) {
            self[skip_counter] = 0;
            self[skip] = Value(self[skip]).Int() ^ 1;
        }
        if (self[skip_alpha] < 0.75) self[skip_alpha] += self[skip_increment];
    }
    if (self[cue_countdown] > 0) {
        self[cue_countdown] -= 1;
        // Fires once, as the countdown then rests at 0. It shows whatever sprite_index holds at
        // that moment.
        if (self[cue_countdown] == 0) scr_cue(self[sprite_index]);
    }
}

HNL_EVENT(hnl_Object_cue_manager_Other_4) {
    if (global[room] == rm_tutorial) {
        // One second's worth of steps after the tutorial room starts.
        self[cue_countdown] = global[room_speed];
        self[sprite_index] = cue_walk;
    }
}

HNL_EVENT(hnl_Object_cue_manager_KeyPress_81) { QuickDismiss(); }
HNL_EVENT(hnl_Object_cue_manager_KeyPress_69) { QuickDismiss(); }
HNL_EVENT(hnl_Object_cue_manager_KeyPress_13) { QuickDismiss(); }
HNL_EVENT(hnl_Object_cue_manager_Mouse_53) { QuickDismiss(); }
HNL_EVENT(hnl_Object_cue_manager_Mouse_54) { QuickDismiss(); }

HNL_EVENT(hnl_Object_cue_manager_KeyPress_32) {
    if (!Dismissable()) return;
    TakeAway();
    SelectSound();
}

HNL_EVENT(hnl_Object_cue_manager_KeyPress_27) {
    // Unlike Space, Escape doesn't ask Dismissable, so it also works during the first ten steps.
    TakeAway();
    SelectSound();
}

HNL_EVENT(hnl_Object_cue_manager_Draw_0) {
    Value card = self[sprite_index];
    // The veil is darker when the menu is open or for these two cards.
    bool deep = menu_manager[visible] == 1 || card == cue_whos_boss ||
                card == cue_hunchbacks;
    draw_set_alpha(deep ? 0.9 : 0.8);
    draw_set_colour(c_black);
    draw_rectangle(global[view_xview][0], global[view_yview][0], global[view_xview][0] + global[view_wview][0],
                   global[view_yview][0] + global[view_hview][0], false);
    draw_set_colour(c_white);
    draw_set_alpha(1);
    // A card the game data does not hold draws as nothing over the veil.
    if (sprite_exists(card)) draw_sprite(card, self[image_index], self[x], self[y]);
    draw_set_font(fnt_press_space);
    if (self[counter] > self[skip_delay]) {
        draw_set_alpha(self[skip_alpha]);
        if (self[skip] == 1 && !(card == cue_controls)) {
            draw_set_halign(fa_center);
            draw_set_valign(fa_middle);
            draw_text(self[x], global[view_yview][0] + global[view_hview][0] - 40, "press SPACE");
        }
    }
    draw_set_alpha(1);
}

}  // namespace hnl
