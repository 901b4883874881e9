// The message box's buttons and the graphics panel's two toggles, and the
// short refusal notices on the HUD. The buttons keep their place on the
// box; the box's Step acts on their answer in the frame of the click.
#include "HNL_Names.h"

namespace hnl {
namespace {

// Lets each button remember its distance from the box at creation and copy the box's movement from
// then on, so the box must be in place before a button is made. A click on yes, no or okay only
// writes to message; the box's Step then removes the buttons. The toggles write a 0 or 1 setting
// on foreground_lighting and leave the box open. Macros stamp out the events that the objects
// share, and the answers that differ are written out one by one.
void Attach() {
    self[x_offset] = message[x] - self[x];
    self[y_offset] = message[y] - self[y];
    self[image_index] = 0;
    self[image_speed] = 0;
}

// The offset is box minus button, hence the subtraction: a box at 400 and a button at 500 store
// -100, and when the box moves to 410 the button goes to 510.
void Follow() {
    self[x] = message[x] - self[x_offset];
    self[y] = message[y] - self[y_offset];
}

void Answer() { message[conversation_index] += 1; }

// The object's own sprite stands for the on state, so only a setting of 0 needs another picture.
void ToggleCreate(const Var& setting) {
    Attach();
    if (foreground_lighting[setting] == 0) self[sprite_index] = spr_off;
}

// The box's DestroyButtons does not cover the toggles. They watch for okay instead and go when it
// has gone.
void ToggleStep() {
    Follow();
    if (!instance_exists(okay)) instance_destroy();
}

// Picture and setting flip separately and agree only because ToggleCreate matched them at the
// start.
void TogglePress(const Var& setting) {
    self[sprite_index] = self[sprite_index] == spr_on ? spr_off : spr_on;
    // The exclusive or needs an integer, hence the rounding; it turns 1 into 0 and 0 into 1.
    foreground_lighting[setting] = Value(round(foreground_lighting[setting])).Int() ^ 1;
}

// A Draw event replaces the default drawing, so the sprite has to be drawn here along with its
// label.
void ToggleDraw(const char* label) {
    draw_set_font(fnt_hud);
    draw_set_colour(c_white);
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[image_alpha]);
    draw_set_halign(fa_right);
    draw_set_valign(fa_bottom);
    draw_text(self[x] - 8, self[y] + (self[bbox_bottom] - self[bbox_top]) / 2, label);
}

// A repeated refusal refills the counter to its limit but does not stack a second sound on one
// still playing.
void RefusalNotice(const Var& counter, const Var& limit) {
    hud[counter] = hud[limit];
    if (!audio_is_playing(snd_denied)) audio_play_sound(snd_denied, 3, false);
}

}  // namespace

// Step_1, Step_0 and Step_2 are the begin, normal and end step. The box can move in each of them,
// so the button follows in each; Mouse_10 and Mouse_11 switch to frame 1 while the cursor is over
// it.
#define MESSAGE_BUTTON(name)                                       \
    HNL_EVENT(hnl_Object_##name##_Create_0) { Attach(); }          \
    HNL_EVENT(hnl_Object_##name##_Step_1) { Follow(); }            \
    HNL_EVENT(hnl_Object_##name##_Step_0) { Follow(); }            \
    HNL_EVENT(hnl_Object_##name##_Step_2) { Follow(); }            \
    HNL_EVENT(hnl_Object_##name##_Mouse_10) { self[image_index] = 1; } \
    HNL_EVENT(hnl_Object_##name##_Mouse_11) { self[image_index] = 0; }
MESSAGE_BUTTON(yes)
MESSAGE_BUTTON(no)
MESSAGE_BUTTON(okay)
#undef MESSAGE_BUTTON

HNL_EVENT(hnl_Object_yes_Mouse_4) {
    message[query] = 1;
    Answer();
}

HNL_EVENT(hnl_Object_no_Mouse_4) {
    // No is -1 rather than 0, because 0 means that no answer has been given yet.
    message[query] = -1;
    Answer();
}

HNL_EVENT(hnl_Object_okay_Mouse_4) {
    message[proceed] = 1;
    // A pop-up stands outside any conversation, so closing it must not advance the conversation's
    // index.
    if (message[popup] == 0)
        Answer();
    else
        message[popup] = 0;
}

// Differs from the plain buttons in its normal step, which also checks for okay, and in drawing
// its own label.
#define TOGGLE(name, setting, label)                                            \
    HNL_EVENT(hnl_Object_##name##_Create_0) { ToggleCreate(setting); }          \
    HNL_EVENT(hnl_Object_##name##_Step_1) { Follow(); }                         \
    HNL_EVENT(hnl_Object_##name##_Step_0) { ToggleStep(); }                     \
    HNL_EVENT(hnl_Object_##name##_Step_2) { Follow(); }                         \
    HNL_EVENT(hnl_Object_##name##_Mouse_10) { self[image_index] = 1; }          \
    HNL_EVENT(hnl_Object_##name##_Mouse_11) { self[image_index] = 0; }          \
    HNL_EVENT(hnl_Object_##name##_Mouse_4) { TogglePress(setting); }            \
    HNL_EVENT(hnl_Object_##name##_Draw_0) { ToggleDraw(label); }
TOGGLE(onoff_blood, draw_blood, "Blood Effects: ")
TOGGLE(onoff_surfaces, draw_surfaces, "Surface Drawing: ")
#undef TOGGLE

HNL_SCRIPT_BODY(scr_fail_underwater) {
    RefusalNotice(draw_underwater_counter, draw_underwater_counter_max);
    return nothing;
}

HNL_SCRIPT_BODY(scr_fail_ammo_maxed) {
    RefusalNotice(draw_ammo_maxed_counter, draw_ammo_maxed_counter_max);
    return nothing;
}

}  // namespace hnl
