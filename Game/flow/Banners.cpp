// Objective banners: a headline over the objective's text that fades in at
// the view centre, holds and fades away; a banner made while another is up
// waits its turn. And the death tips screen, whose Space restarts the game.
#include "HNL_Names.h"

namespace hnl {

// Shows timed text in two places, driven by step counters and alpha values. For an objective,
// scr_objective creates the banner and fills in its texts, Step moves it with the view and ramps
// its alpha, and Draw only reads the result. The banner destroys itself once it has faded out. The
// tips screen picks its text once at creation, then counts steps until both the prompt and the
// Space key come alive on the same condition.
HNL_SCRIPT_BODY(scr_objective) {
    self[ID] = instance_create(global[view_xview][0] + global[view_wview][0] * 0.5,
                               global[view_yview][0] + global[view_hview][0] * 0.5, objective);
    // The Create event has already run inside instance_create, so these writes replace its default
    // texts. Setting them any earlier isn't possible.
    of(self[ID])[large] = argument(0);
    of(self[ID])[small] = argument(1);
    of(self[ID])[complete] = argument(2);
    hud[string_vars][1] = argument(1);
    // The count includes the banner just made, so 2 means another is still up. An alpha of -0.5 is
    // invisible and also marks the banner as waiting, which Step relies on.
    if (instance_number(objective) >= 2) of(self[ID])[image_alpha] = -0.5;
    if (of(self[ID])[complete] == 0)
        audio_play_sound(snd_objective_complete, 4, false);
    else
        audio_play_sound(snd_backstab, 4, false);
    return nothing;
}

HNL_EVENT(hnl_Object_objective_Create_0) {
    self[image_alpha] = 0.1;
    self[alpha_direction] = 2;
    self[counter] = 0;
    // The offset from the view corner is kept so that Step can hold the banner at the same spot on
    // the screen while the view scrolls.
    self[xst] = self[x] - global[view_xview][0];
    self[yst] = self[y] - global[view_yview][0];
    self[large] = "New Objective";
    self[small] = "Get to the Choppa!";
    self[complete] = 0;
}

HNL_EVENT(hnl_Object_objective_Step_0) {
    self[x] = global[view_xview][0] + self[xst];
    self[y] = global[view_yview][0] + self[yst];
    double rate = self[complete] == 0 ? 0.05 : 0.12;
    // A waiting banner stays frozen until its counter passes one and a half seconds' worth of
    // steps; one that starts at 0.1 moves at once.
    if (self[counter] > 1.5 * global[room_speed] || self[image_alpha] > 0)
        self[image_alpha] += self[alpha_direction] * rate;
    // Alpha climbs well past 1, and the excess is the hold time, as the text looks fully opaque
    // above 1. With complete at 0 it gains 0.1 a step, reaching 2.5 in about 24 steps, then loses
    // 0.05 a step, so it stays solid for some 30 steps more before it fades.
    if (self[image_alpha] > 2.5) self[alpha_direction] = -1;
    self[counter] += 1;
    // The direction test matters: a waiting banner is also below 0.05, but still has direction 2
    // and must not be removed.
    if (self[image_alpha] < 0.05 && self[alpha_direction] == -1) instance_destroy();
}

HNL_EVENT(hnl_Object_objective_Draw_0) {
    draw_set_colour(c_white);
    draw_set_alpha(self[image_alpha]);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_font(fnt_press_space);
    draw_text(self[x], self[y] - 40, self[large]);
    draw_set_font(self[complete] == 0 ? fnt_message_title : fnt_hud);
    draw_text(self[x], self[y] + 40, self[small]);
    // Strikes through the objective's text with a line of fixed width, 64 pixels to each side,
    // whatever the text's length.
    if (self[complete] == 1) draw_line(self[x] - 64, self[y] + 40, self[x] + 64, self[y] + 40);
    // Drawing alpha is shared by everything drawn afterwards, so it is put back to opaque.
    draw_set_alpha(1);
}

namespace {

// Placeholder texts of the stated counts and lengths; the game's own words
// are content.
const char* const TIPS[] = {
    "industrial lights cannot be shot out",
    "think carefully before opening treasure chests",
    "a save fountain only works while its barrier is open",
    "crouch behind cover and wait for the reload",
    "enemies hear gunfire from further away than footsteps",
    "fish bite anything that swims in their pool",
    "the magnifying glass shows what an item is good for",
    "a backstab kills in one blow if nobody sees it coming",
    "dark rooms hide you just as well as them",
    "heavy weapons slow you down when you carry them",
    "explosions hurt you as much as anyone standing near",
    "some walls crumble under enough fire, look for the cracks in them",
    "health fountains heal only while you stand close to them and wait",
    "ammunition is rare: pick your shots and count them before the fight",
    "doors that need a key stay shut until you bring the right key to them",
    "confidence buys upgrades at the save points, and every kill earns a little more of it for later",
};
// Adjacent string literals join into one, so the last entry spans three source lines but counts
// once. That makes 13 quotes, the number that display_tips uses for its loop and its random pick.
const char* const QUOTES[] = {
    "'Always remember to pillage BEFORE you burn' -- Unknown",
    "'A plan that works today beats a perfect plan for tomorrow' -- Unknown",
    "'Nobody ever wins the fight that they never start' -- Unknown",
    "'The quiet ones are always the ones you need to watch' -- Unknown",
    "'Courage is only fear that has learned to keep walking' -- Unknown",
    "'He who hesitates is lost, and so is he who rushes in' -- Unknown",
    "'The best defence is to be somewhere else when the trouble starts' -- Unknown",
    "'Every army marches on its stomach, and most of them complain about the food' -- Unknown",
    "'There is no such thing as a fair fight, only one you were ready for' -- Unknown",
    "'Keep your friends close and your ammunition closer' -- Unknown",
    "'In the end the tunnel always has two ends, and only one of them is yours' -- Unknown",
    "'Speak softly, carry a big stick, and know the way out before you walk in' -- Unknown",
    "'A soldier who has seen the dark does not fear it; he has learned what walks in it, how it moves, "
    "where it sleeps, what it eats, and how long it takes to notice that somebody is standing right "
    "behind it with a lamp' -- Unknown",
};

}  // namespace

HNL_EVENT(hnl_Object_display_tips_Create_0) {
    self[counter] = 0;
    // room_speed is in steps per second, so the prompt and the key wait two seconds.
    self[skip_delay] = 2 * global[room_speed];
    self[skip_alpha] = 0;
    self[skip_increment] = 0.075;
    self[skip_counter] = 0;
    self[skip_counter_max] = global[room_speed] * 0.5;
    self[skip] = 1;
    self[tip_array_length] = 16;
    // Flooring a value from 0 up to 16 gives an index from 0 to 15. The length, the copying loop
    // below and the table must change together, or a pick could miss an entry.
    self[tip] = floor(random_range(0, self[tip_array_length]));
    self[quote_array_length] = 13;
    self[quote] = floor(random_range(0, self[quote_array_length]));
    self[draw_tip] = random(1) > 0 ? 1 : 0;
    for (int i = 0; i < 16; i++) self[tip_array][i] = TIPS[i];
    for (int i = 0; i < 13; i++) self[quote_array][i] = QUOTES[i];
    self[image_alpha] = 0;
}

HNL_EVENT(hnl_Object_display_tips_Step_0) {
    self[counter] += 1;
    if (self[image_alpha] < 1) self[image_alpha] += 0.05;
    if (self[counter] > self[skip_delay]) {
        self[skip_counter] += 1;
        if (self[skip_counter] > self[skip_counter_max]) {
            self[skip_counter] = 0;
            // Flips skip between 1 and 0, which makes the prompt blink. At a room speed of 30 the
            // limit is 15, so it changes on every 16th step.
            self[skip] = Value(self[skip]).Int() ^ 1;
        }
        // The prompt fades in over about ten steps and stops near 0.75, so it remains slightly
        // see-through.
        if (self[skip_alpha] < 0.75) self[skip_alpha] += self[skip_increment];
    }
}

HNL_EVENT(hnl_Object_display_tips_Draw_0) {
    draw_set_alpha(self[image_alpha]);
    draw_set_colour(c_white);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_font(fnt_message_title);
    if (self[draw_tip] == 1) {
        draw_text(self[x], self[y] - 20, "TIP");
        draw_set_font(fnt_hud);
        draw_set_valign(fa_top);
        draw_text(self[x], self[y] - 12, "________");
        // The text wraps at 256 pixels with 20 pixels between lines. Top alignment lets long texts
        // grow downwards, away from the heading.
        draw_text_ext(self[x], self[y] + 5, self[tip_array][Value(self[tip])], 20, 256);
    } else {
        draw_set_font(fnt_hud);
        draw_set_valign(fa_top);
        draw_text_ext(self[x], self[y] + 5, self[quote_array][Value(self[quote])], 20, 256);
    }
    if (self[counter] > self[skip_delay]) {
        draw_set_alpha(self[skip_alpha]);
        draw_set_font(fnt_press_space);
        if (self[skip] == 1) draw_text(self[x], global[view_yview][0] + global[view_hview][0] - 40, "press SPACE");
    }
    draw_set_alpha(1);
}

HNL_EVENT(hnl_Object_display_tips_KeyPress_32) {
    // The same test as in Step and Draw, so Space does nothing until the prompt is due.
    if (!(self[counter] > self[skip_delay])) return;
    // Saved first, because the restart begins the game anew.
    scr_save_death_vars();
    game_restart();
}

}  // namespace hnl
