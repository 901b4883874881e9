// The message box: a question, a message, a pop-up or a fading
// notification in the middle of the view, opened by six scripts, answered
// by its buttons or the Enter key, and closed by its own Step. The buttons
// keep their place on the box while the box follows the view.
#include "HNL_Names.h"

namespace hnl {
namespace {

// Drives one shared box through its fields. An opening script overwrites the contents, removes old
// buttons, places new ones and resets the answer; the box's Step later reads query or proceed, set
// by a button or by Enter, and hides the box. A notification has no buttons: it sets fade, and
// image_alpha then serves as its timer. The box is placed again in each of its Step events,
// because the view can move between them.
void PlaceBox() {
    self[x] = global[view_xview][0] + 512 - 128;
    self[y] = global[view_yview][0] + 384 - 144;
}

// A game without one of the buttons must not reach `with` with the index
// -1, which would stand for the calling instance itself.
void DestroyAll(const Object& button) {
    if (!object_exists(button)) return;
    with (button) instance_destroy();
}

void DestroyButtons() {
    DestroyAll(yes);
    DestroyAll(no);
    DestroyAll(okay);
}

// The bounds come from the current sprite, so Fill must set the background before any button is
// placed by them.
Value BoxWidth() { return message[bbox_right] - message[bbox_left]; }
Value BoxHeight() { return message[bbox_bottom] - message[bbox_top]; }

// What every opening script does first: the contents, the background and
// no buttons left from an earlier box.
void Fill(const Value& background) {
    message[image] = argument(0);
    message[title] = argument(1);
    message[text] = argument(2);
    message[sprite_index] = background;
    DestroyButtons();
}

// Clearing query and proceed matters: an answer left from the previous box would make the next
// Step close the new one at once. Passing 0 for fading also stops a notification that is still
// fading.
void Show(double alpha, double fading) {
    message[visible] = 1;
    message[query] = 0;
    message[proceed] = 0;
    message[fade] = fading;
    message[image_alpha] = alpha;
}

// Centred, and low on the box: with a height of 230 the button lies 200 below the top.
void OkayButton() {
    instance_create(message[x] + BoxWidth() / 2, message[y] + BoxHeight() / 1.15, okay);
}

// Heard in full wherever the player is: the listener stays at the origin.
void RefusalSound() { audio_play_sound_at(snd_denied, 0, 0, 0, 350, 800, 1, false, 4); }

// Compares the whole text, punctuation included. A caller that words its refusal differently gets
// the ordinary pop-up sound instead.
bool IsRefusal(const Value& body) {
    static const char* const refusals[] = {"You need to get closer.", "You are not aligned properly",
                                           "Inventory is already full. You will need to drop an item.",
                                           "health is already full."};
    for (const char* refusal : refusals)
        if (body == Value(refusal)) return true;
    return false;
}


}  // namespace

HNL_SCRIPT_BODY(scr_question) {
    Fill(spr_message_box);
    // The answers lie at one third and two thirds of the width, so 100 and 200 for a box 300 wide.
    instance_create(message[x] + BoxWidth() / 3, message[y] + BoxHeight() / 1.15, yes);
    instance_create(message[x] + BoxWidth() / 1.5, message[y] + BoxHeight() / 1.15, no);
    Show(1, 0);
    return nothing;
}

HNL_SCRIPT_BODY(scr_message) {
    Fill(spr_message_box);
    OkayButton();
    Show(1, 0);
    // Must come before the next line, which leaves out the inspect sound while the refusal is
    // playing.
    if (argument(2) == Value("You need to get closer.") && instance_exists(guy)) RefusalSound();
    if (!audio_is_playing(snd_denied)) audio_play_sound(snd_inspect, 3, false);
    return nothing;
}

HNL_SCRIPT_BODY(scr_message_graphics) {
    Fill(spr_weapon_profile);
    OkayButton();
    instance_create(message[x] + BoxWidth() / 2, message[y] + BoxHeight() / 2, onoff_blood);
    instance_create(message[x] + BoxWidth() / 2, message[y] + BoxHeight() / 1.5, onoff_surfaces);
    Show(1, 0);
    return nothing;
}

HNL_SCRIPT_BODY(scr_popup) {
    Fill(spr_message_box);
    OkayButton();
    Show(1, 0);
    // Marks the box so that closing it with okay or Enter clears this flag and does not advance
    // conversation_index.
    message[popup] = 1;
    if (!audio_is_playing(snd_inspect)) audio_play_sound(snd_inspect, 3, false);
    return nothing;
}

HNL_SCRIPT_BODY(scr_message_page) {
    Fill(spr_message_page);
    OkayButton();
    Show(1, 0);
    if (!audio_is_playing(snd_denied)) audio_play_sound(snd_inspect, 3, false);
    return nothing;
}

HNL_SCRIPT_BODY(scr_notification) {
    Fill(spr_message_box);
    // Step takes 0.02 off per step, so the box lasts about 85 steps; alpha stays above 1 for the
    // first 37 of them, which delays the visible fading.
    Show(1.75, 1);
    if (IsRefusal(argument(2))) RefusalSound();
    if (!audio_is_playing(snd_denied)) audio_play_sound(snd_popup, 3, false);
    return nothing;
}

HNL_EVENT(hnl_Object_message_Create_0) {
    self[query] = 0;
    self[proceed] = 0;
    self[conversation_index] = 0;
    self[text] =
        "this is the default message text for a standard message box. hopefully there is enough here to "
        "necessitate a text wrap so we can see if that works.";
    self[title] = "Default Message Title";
    self[image] = spr_glass;
    self[fade] = 0;
    self[image_alpha] = 1.5;
    self[popup] = 0;
    self[seen3] = 0;
}

HNL_EVENT(hnl_Object_message_Step_1) { PlaceBox(); }
HNL_EVENT(hnl_Object_message_Step_2) { PlaceBox(); }

HNL_EVENT(hnl_Object_message_Step_0) {
    // Without guy an answer is not acted on and a notification does not fade until one exists
    // again.
    if (!instance_exists(guy)) return;
    if (global[room] == rm_tutorial3 && instance_exists(teleprompter3) && self[seen3] == 0) {
        Value mx = teleprompter3[x];
        // Within 64 pixels to either side: for a teleprompter at 500, between 436 and 564. The
        // seen3 flag limits the cue to once per visit, since the room start event clears it.
        if (guy[x] > mx - 64 && guy[x] < mx + 64) {
            self[image_alpha] = 1;
            self[seen3] = 1;
            scr_cue(cue_jump_roll);
        }
    }
    PlaceBox();
    // query keeps its 1 or -1 after the box has closed, so whoever asked can still read it; Show
    // sets it back to 0 at the next opening.
    if (self[query] == 1 || self[query] == -1 || self[proceed] == 1) {
        DestroyButtons();
        self[visible] = 0;
    }
    if (self[fade] == 1) {
        self[image_alpha] -= 0.02;
        if (self[image_alpha] < 0.05) {
            DestroyButtons();
            self[visible] = 0;
            self[image_alpha] = 1.5;
            self[fade] = 0;
        }
    }
}

// Runs at room start, so a box or a half-finished conversation does not carry over into the next
// room.
HNL_EVENT(hnl_Object_message_Other_4) {
    self[conversation_index] = 0;
    DestroyButtons();
    self[visible] = 0;
    self[seen3] = 0;
}

HNL_EVENT(hnl_Object_message_Draw_0) {
    Value w = self[bbox_right] - self[bbox_left];
    Value h = self[bbox_bottom] - self[bbox_top];
    draw_set_alpha(self[image_alpha]);
    draw_sprite(self[sprite_index], self[image_index], self[x], self[y]);
    draw_set_valign(fa_top);
    draw_set_halign(fa_left);
    draw_set_font(fnt_hud);
    draw_set_colour(c_white);
    draw_text_ext(self[x] + 12, self[y] + h / 3, self[text], 20, w - 19);
    draw_set_font(fnt_message_title);
    draw_set_halign(fa_center);
    // The title is centred in the part right of the 64 pixels kept for the picture: for a width of
    // 264 that is 164 from the left edge.
    draw_text_ext(self[x] + 64 + (w - 64) * 0.5, self[y] + 25, self[title], 20, w - 94);
    draw_sprite(self[image], -1, self[x] + 11, self[y] + 11);
    draw_set_alpha(1);
}

HNL_EVENT(hnl_Object_message_KeyPress_13) {
    // Without this test, Enter would advance conversation_index even with no box open.
    if (!(self[visible] > 0.5)) return;
    // Enter answers yes to a question; on a box with only okay the same value closes it.
    self[query] = 1;
    if (message[popup] == 0)
        message[conversation_index] += 1;
    else
        message[popup] = 0;
}

}  // namespace hnl
