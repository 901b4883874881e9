// The slide shows: the intro of a new game in rm_txt, the ending in rm_end
// and the scenes with the story figure elsewhere. Space pages on once a
// slide has been up for a moment; after the last slide the show leads to
// the first tutorial room, restarts the game, or opens the room's locks and
// sends the figure away.
#include "Game/flow/FlowCalls.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// Plays a picture show from one array, sprites, with draw_index as the position in it. Create
// fills the array by room, Step advances the timers, and Draw shows the current picture with a
// blinking prompt once counter passes skip_delay. Space moves the position on only when
// space_delay has run down to 0, and then restarts both timers for the next slide. When the
// position reaches the slide count nothing more is drawn, and the key handler picks the ending by
// room and by whether vask exists.
void SetSlides(std::initializer_list<const Resource*> slides) {
    int i = 0;
    for (const Resource* slide : slides) self[sprites][i++] = slide->index;
}

Value SlideCount() { return array_length_1d(self[sprites]); }

// Setting shoo lets vask fade out in its own Step. The manager destroys itself last, which also
// ends its drawing and its key handling.
void EndScene() {
    with (lock) instance_change(lock_open, true);
    with (vask) self[shoo] = 1;
    instance_destroy();
}

}  // namespace

HNL_EVENT(hnl_Object_intro_manager_Create_0) {
    // Times count in steps. At a room speed of 60 the prompt is due after 45 steps, blinks about
    // every 30, and Space counts after 60.
    self[skip_delay] = global[room_speed] * 0.75;
    self[skip_alpha] = 0;
    self[skip_increment] = 0.075;
    self[skip_counter] = 0;
    self[skip_counter_max] = global[room_speed] * 0.5;
    self[skip] = 1;
    self[counter] = 0;
    self[space_delay_init] = global[room_speed];
    self[space_delay] = self[space_delay_init];
    // One slide serves any other room; SetSlides writes from entry 0 up, so it replaces this one.
    self[sprites][0] = cue_you1;
    if (global[room] == rm_txt)
        SetSlides({&cue_pellam1, &cue_pellam2, &cue_pellam225, &cue_pellam25, &cue_pellam275, &cue_pellam3,
                   &cue_you1, &cue_you2, &cue_loot});
    if (global[room] == rm_end) {
        audio_stop_sound(hud[swag_vars][23]);
        audio_stop_sound(snd_boss);
        self[skip_counter_max] = global[room_speed] * 1.5;
        audio_play_sound(mus_credits, 6, false);
        SetSlides({&cue_fin1, &cue_fin12, &cue_fin13, &cue_fin14, &cue_fin15, &cue_fin2, &cue_fin3, &cue_fin4,
                   &cue_fin5, &cue_fin6, &cue_fin, &cue_credits1});
        // While no guy exists, Escape cannot open the pause menu over the ending.
        with (guy) instance_destroy();
        RunScriptNamed("scr_swagger_dismiss");
    }
    self[draw_index] = 0;
    if (global[room] == rm_txt) audio_play_sound(mus_pellam, 4, false);
}

HNL_EVENT(hnl_Object_intro_manager_Step_0) {
    self[counter] += 1;
    if (self[space_delay] > 0) self[space_delay] -= 1;
    if (self[counter] > self[skip_delay]) {
        self[skip_counter] += 1;
        if (self[skip_counter] > self[skip_counter_max]) {
            self[skip_counter] = 0;
            self[skip] = Value(self[skip]).Int() ^ 1;
        }
        // Space does not reset this value, so the prompt fades in once and later slides show it at
        // the strength already reached.
        if (self[skip_alpha] < 0.75) self[skip_alpha] += self[skip_increment];
    }
    with (menu_clickable_generic) instance_destroy();
}

HNL_EVENT(hnl_Object_intro_manager_Draw_0) {
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_font(fnt_message_title);
    draw_set_colour(c_white);
    bool showing = self[draw_index] < SlideCount();
    if (instance_exists(vask) && showing) {
        draw_set_alpha(0.75);
        draw_set_colour(c_black);
        draw_rectangle(global[view_xview][0], global[view_yview][0], global[view_xview][0] + global[view_wview][0],
                       global[view_yview][0] + global[view_hview][0], false);
        draw_set_colour(c_white);
        draw_set_alpha(1);
    }
    draw_set_font(fnt_press_space);
    // After the last page draw_index equals the slide count, so reading the array below would go
    // past its end.
    if (!showing) return;
    Value slide = self[sprites][Value(self[draw_index])];
    if (sprite_exists(slide))
        draw_sprite(slide, -1, global[view_xview][0] + global[view_wview][0] * 0.5,
                    global[view_yview][0] + global[view_hview][0] * 0.5);
    if (self[counter] > self[skip_delay]) {
        draw_set_alpha(self[skip_alpha]);
        if (self[skip] == 1)
            draw_text(global[view_xview][0] + global[view_wview][0] * 0.5,
                      global[view_yview][0] + global[view_hview][0] - 40, "press SPACE");
        draw_set_alpha(1);
    }
}

HNL_EVENT(hnl_Object_intro_manager_KeyPress_32) {
    // The second test keeps a further press from running the ending twice.
    if (!(self[space_delay] == 0) || !(self[draw_index] < SlideCount())) return;
    self[space_delay] = self[space_delay_init];
    self[counter] = 0;
    self[draw_index] += 1;
    if (global[room] == rm_txt) {
        // These numbers follow the order of the list in Create: 5 is cue_pellam3, 6 is cue_you1
        // and 8 is cue_loot. Moving a slide means changing them too.
        if (self[draw_index] == 5) audio_play_sound(snd_pellam_hit, 4, false);
        if (self[draw_index] == 6) audio_stop_sound(snd_pellam_hit);
        if (self[draw_index] == 8) audio_play_sound(snd_confidence_up, 4, false);
    }
    if (self[draw_index] >= SlideCount()) {
        if (global[room] == rm_txt) {
            audio_stop_sound(mus_pellam);
            room_goto(rm_tutorial);
        }
        if (global[room] == rm_end) game_restart();
        if (instance_exists(vask)) EndScene();
    }
}

HNL_EVENT(hnl_Object_intro_manager_KeyPress_88) {}

}  // namespace hnl
