// The upgrade manager: the table of twelve upgrades (parallel arrays by
// row), the confidence bar that loot fills and the points it turns into,
// the unlock check, and the full-screen upgrade page it draws while open.
// Every other part finds a row by its name (scr_swagger_name_number).
#include "HNL_Names.h"

namespace hnl {

namespace {

// One row of the upgrade table. The manager's Create event copies each field into the instance
// array of the same index, and the running game reads those arrays, not this table.
struct UpgRow {
    const char* name;
    const Resource* sprite;
    int visibleAtStart;
    // A price of -1 belongs to the rows that take their prices from UPG_TIERS instead.
    double price;
    // Number of levels, which has to equal the row's number of UPG_TIERS entries because the shop
    // indexes the tiers up to cap - 1. -1 marks an upgrade without levels.
    int cap;
    // 1 keeps the row for sale after its cap or its single purchase is reached, as for "FMJ" and
    // "Space Pimp".
    int uncappable;
    const char* unlockMessage;
    // Progress at which a row hidden at the start becomes visible. Rows visible from the start are
    // never tested against it.
    double unlockMax;
    const char* description;
};

const char* const UPG_HEADSHOT = "HEADSHOT kills: ";

// The position is the row number used by UPG_TIERS and by the shop layout, which fills columns of
// three from top to bottom. "FMJ" at index 5 is therefore the third button of the second column.
// Moving a row means changing its tier entries too, and it may land under another title.
const UpgRow UPG_ROWS[12] = {
    {"Double Jump", &swag_djump, 1, 3, -1, 0, UPG_HEADSHOT, 0, "jump twice without touching the ground"},
    {"Blades of Glory", &swag_blades, 1, -1, 2, 0, UPG_HEADSHOT, 0, "increased melee damage. less wear over time."},
    {"Below the Radar", &swag_radar, 0, 6, -1, 0, "BACKSTAB kills: ", 10, "enemies have more trouble detecting you"},
    {"Accuracy", &swag_accuracy, 1, -1, 4, 0, UPG_HEADSHOT, 0, "unused for tiered-SWAGGERS"},
    {"Sleight of Hand", &swag_sleight, 1, 10, -1, 0, UPG_HEADSHOT, 0, "reload faster. much faster."},
    {"FMJ", &swag_fmj, 0, -1, 4, 1, "BOOM kills: ", 35, ""},
    {"Strong Like Bull", &swag_strong_like_bull, 1, -1, 3, 0, UPG_HEADSHOT, 0, ""},
    {"Space Pimp", &swag_pimp, 1, 3, -1, 1, UPG_HEADSHOT, 0, "glowing pink space armor"},
    {"Techno Rave", &swag_techno, 0, 6, -1, 0, "collect each color of glowstick:", 3,
     "50% of glowsticks go techno. party on, Garth."},
    {"Life Support", &swag_life_support, 0, 4, -1, 0, "use health vials: ", 10,
     "health vials are automatically activated, with increased potency"},
    {"Hard-Headed", &swag_ram, 0, -1, 3, 0, "get shot in the head and survive: ", 50, ""},
    {"Bling", &swag_bling, 0, -1, 3, 0, UPG_HEADSHOT, 40, ""},
};

// Price and text of one level of a row. The level itself is not stored but follows from the
// entry's place among its row's entries.
struct UpgTier {
    int row;
    double price;
    const char* text;
};

// Entries of one row must stand together and in rising level order, since the Create event numbers
// them by counting. The texts are only shown: the matching numbers are set separately in
// ShopApplyEffect, so both places must change together.
const UpgTier UPG_TIERS[] = {
    {1, 4, "melee damage x 1.50. weapons are more durable."},
    {1, 8, "melee damage x 2.25. weapons are even more durable."},
    {3, 1, "accuracy level: Marksman"},
    {3, 3, "accuracy level: Professional"},
    {3, 5, "accuracy level: Deadshot"},
    {3, 8, "accuracy level: Walker Texas Ranger"},
    {5, 2, "1.5 X bullet damage. 2 clips only."},
    {5, 4, "2 X bullet damage. 3 clips only."},
    {5, 6, "2.5 X bullet damage. 4 clips only."},
    {5, 8, "3 X bullet damage. 5 clips."},
    {6, 4, "carry 5 clips per gun, 10 grenades; equip load down 30%."},
    {6, 8, "carry 7 clips per gun, 16 grenades; equip load down 60%."},
    {6, 12, "carry 12 clips per gun, 30 grenades; equip load down 85%."},
    {10, 2, "headshot damage: reduced 25%"},
    {10, 6, "headshot damage: reduced 50%"},
    {10, 10, "headshot damage: reduced 85%"},
    {11, 1, "Neon Tracer Rounds. RIGHT_CLICK to disable"},
    {11, 2, "Mr. Suds. RIGHT_CLICK to disable"},
    {11, 8, "Rock the Wolf on your Noggin. RIGHT_CLICK to disable"},
};

// Puts the manager at the top left corner of view 0. Drawing and scr_SWAGGER both use that
// position as the origin of the page.
void UpgFollowView() {
    self[x] = global[view_xview][0];
    self[y] = global[view_yview][0];
}

Value UpgViewCentreX() { return global[view_xview][0] + global[view_wview][0] * 0.5; }
Value UpgViewCentreY() { return global[view_yview][0] + global[view_hview][0] * 0.5; }

}  // namespace

HNL_EVENT(hnl_Object_swagger_manager_Create_0) {
    self[fade] = 0;
    self[visible] = false;
    self[counter] = 0;
    // Counted in steps: room_speed is steps per second, so the prompt waits two seconds after the
    // page opens.
    self[skip_delay] = global[room_speed] * 2;
    self[skip_alpha] = 0;
    self[skip_counter] = 0;
    self[skip_increment] = 0.075;
    self[skip_counter_max] = global[room_speed] * 0.5;
    self[skip] = 1;
    self[self_confidence] = 0;
    self[self_confidence_max] = 100;
    self[upgrades_available] = 0;
    self[draw_conf_counter_max] = 90;
    // Steps since the confidence last changed. Starting at the maximum keeps a new manager from
    // looking as if a change had just happened.
    self[draw_conf_counter] = self[draw_conf_counter_max];
    self[conf_bar_xscaler] = 1;
    // Has to start equal to the confidence, or the first step would take the difference for a
    // change.
    self[conf_previous] = self[self_confidence];
    // Space is ignored until the page has been open for more than this many steps.
    self[counter_max] = 5;
    self[description] =
        "Get loot to boost your SELF-CONFIDENCE. Use confidence points to upgrade SWAGGERS. Press SPACE when finished.";
    // The name search stops at this number while the unlock check uses the array length, so it
    // must match the number of rows filled below.
    self[swag_number] = 12;

    for (int k = 0; k < 12; k++) {
        const UpgRow& row = UPG_ROWS[k];
        self[swag_names][k] = row.name;
        self[swag_descriptions][k] = row.description;
        self[swag_prices][k] = row.price;
        self[swag_unlocks][k] = 0;
        self[swag_unlock_caps][k] = row.cap;
        self[uncappable][k] = row.uncappable;
        self[swag_visible][k] = row.visibleAtStart;
        self[swag_unlock_message][k] = row.unlockMessage;
        self[unlock_progress][k] = 0;
        self[unlock_progress_max][k] = row.unlockMax;
        self[swag_enabled][k] = 1;
        self[swag_sprite][k] = *row.sprite;
        // A zero first tier marks a single-purchase row.
        self[swag_tier_prices](k, 0) = 0;
    }
    // Numbers the tiers: the count goes up while the row repeats and restarts at 0 when it
    // changes, so row 1 gets tiers 0 and 1 and row 3 starts again at 0. This must follow the loop
    // above, whose zero in the first tier would otherwise wipe the real price.
    int tier = 0, last = -1;
    for (const UpgTier& t : UPG_TIERS) {
        tier = (t.row == last) ? tier + 1 : 0;
        last = t.row;
        self[swag_tier_prices](t.row, tier) = t.price;
        self[swag_tier_descriptions](t.row, tier) = t.text;
    }
}

// Begin step and end step repeat the follow of the normal step, so the page's origin is refreshed
// before and after the other objects' step code.
HNL_EVENT(hnl_Object_swagger_manager_Step_1) { UpgFollowView(); }
HNL_EVENT(hnl_Object_swagger_manager_Step_2) { UpgFollowView(); }

// Runs with the page closed too, because an invisible instance still gets its step events.
// Confidence and unlocks therefore keep being handled during play.
HNL_EVENT(hnl_Object_swagger_manager_Step_0) {
    // While the page is open the player is held and the other panels hide.
    if (self[visible] == 1) {
        self[counter] += 1;
        // Repeated on every step, so a panel that is shown again while the page is open disappears
        // at the next step.
        with (message) self[visible] = false;
        with (weapon_profile) self[visible] = false;
        with (item_profile) self[visible] = false;
        with (cue_manager) self[visible] = false;
        with (guy) self[hold] = 1;
    }
    if (self[counter] > self[skip_delay]) {
        self[skip_counter] += 1;
        if (self[skip_counter] > self[skip_counter_max]) {
            self[skip_counter] = 0;
            // Exclusive or with 1 turns 1 into 0 and back, which makes the prompt blink.
            self[skip] = Value(self[skip]) ^ 1;
        }
        if (self[skip_alpha] < 0.75) self[skip_alpha] += self[skip_increment];
    }
    // From full opacity the fade takes five steps of 0.2. The block below then hides the page and
    // restores the alpha, so that the next opening starts opaque.
    if (self[fade] == 1) self[image_alpha] -= 0.2;
    if (self[image_alpha] < 0.05) {
        self[counter] = 0;
        self[fade] = 0;
        self[image_alpha] = 1;
        self[visible] = false;
    }
    UpgFollowView();

    self[draw_conf_counter] += 1;
    if (!(self[conf_previous] == self[self_confidence])) self[draw_conf_counter] = 0;
    self[conf_previous] = self[self_confidence];

    // At most one point a step: a larger gain is converted over the steps.
    if (self[self_confidence] > self[self_confidence_max]) {
        // The remainder is kept: 250 with a maximum of 100 becomes 150 and then 50, giving two
        // points in two steps. Exactly 100 converts nothing. As conf_previous is already stored,
        // the next step sees this drop as a change and restarts draw_conf_counter.
        self[self_confidence] -= self[self_confidence_max];
        self[upgrades_available] += 1;
        audio_play_sound(snd_confidence_up, 4, false);
        scr_splashspr(UpgViewCentreX(), UpgViewCentreY(), spr_confidence_up);
    }

    for (self[i] = 0; self[i] < array_length_1d(self[swag_names]); self[i] += 1) {
        Value k = self[i];
        // Setting the row visible makes this test fail from then on, so the sound and the splash
        // come once per row. Progress beyond the maximum counts as well.
        if (self[swag_visible][k] == 0 && self[unlock_progress][k] >= self[unlock_progress_max][k]) {
            self[swag_visible][k] = 1;
            audio_play_sound(snd_unlock_swagger, 4, false);
            scr_splash_unlock(UpgViewCentreX(), UpgViewCentreY(), spr_swagger_unlocked, self[swag_sprite][k]);
        }
    }
}

HNL_EVENT(hnl_Object_swagger_manager_KeyPress_32) {
    if (self[counter] > self[counter_max] && self[visible] == 1) scr_swagger_dismiss();
}

HNL_EVENT(hnl_Object_swagger_manager_Draw_0) {
    Value x0 = self[x], y0 = self[y];
    Value w = global[view_wview][0], h = global[view_hview][0];
    const double grey = c_gray, white = c_white;

    draw_set_alpha(0.95);
    draw_set_colour(0);
    draw_rectangle(x0, y0, x0 + w, y0 + h, false);
    draw_set_colour(white);
    draw_set_alpha(0.15);
    draw_rectangle_color(x0, y0, x0 + w, y0 + h / 6, grey, 0, 0, 0, false);
    // Four columns below the top sixth of the view. scr_SWAGGER centres its buttons and titles on
    // the same quarters, so the two layouts must change together.
    for (int k = 0; k < 4; k++)
        draw_rectangle_color(x0 + w * k * 0.25, y0 + h / 6, x0 + w * (k + 1) * 0.25, y0 + h, grey, 0, 0, 0, false);

    draw_set_alpha(1);
    draw_set_colour(white);
    draw_set_font(fnt_message_title);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    draw_text_ext(x0 + w * 0.5 + 10, y0 + 10, self[description], 20, w * 0.5 - 10);

    Value barX = x0 + 32 + 64, barY = y0 + 32 + 32;
    draw_sprite_ext(spr_bigconf_scaler, 0, barX, barY, 1, 1, 0, white, self[image_alpha]);
    // The filled part is stretched from the bar's origin by the fraction reached: 40 of 100 gives
    // a scale of 0.4.
    draw_sprite_ext(spr_bigconf_scaler, 1, barX, barY, self[self_confidence] / self[self_confidence_max], 1, 0, white,
                    self[image_alpha]);
    draw_sprite_ext(spr_conf_box, self[upgrades_available] > 0 ? 1 : 0, x0 + 32, y0 + 32, 1, 1, 0, white,
                    self[image_alpha]);

    draw_set_font(fnt_hud);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_text(barX + sprite_get_width(spr_bigconf_scaler) * 0.5, barY, "SELF CONFIDENCE");
    draw_set_font(fnt_big_number);
    draw_set_colour(0);
    draw_text(x0 + 32 + 32, y0 + 32 + 32, string(self[upgrades_available]));

    draw_set_colour(white);
    draw_set_font(fnt_press_space);
    if (self[counter] > self[skip_delay]) {
        draw_set_alpha(self[skip_alpha]);
        draw_set_halign(fa_center);
        draw_set_valign(fa_middle);
        // Drawn only in the lit half of the blink that Step_0 drives.
        if (self[skip] == 1) draw_text(global[view_xview][0] + w * 0.5, global[view_yview][0] + h - 40, "press SPACE");
    }
}

// The row of the upgrade of that name, or -1. The count is the caller's own
// `i`: it is left at the row found, or at the row count.
HNL_SCRIPT_BODY(scr_swagger_name_number) {
    self[i] = 0;
    while (self[i] < swagger_manager[swag_number]) {
        // Names must match exactly, so renaming a row also means changing the names tested in the
        // shop code.
        if (swagger_manager[swag_names][self[i]] == argument(0)) return Value(self[i]);
        self[i] += 1;
    }
    return -1;
}

// Closes the upgrade page: the manager fades it out, and the buttons, the
// titles and the titles' after-images go.
HNL_SCRIPT_BODY(scr_swagger_dismiss) {
    // Only starts the fade: Step_0 lowers the alpha and hides the page when it has run out.
    swagger_manager[fade] = 1;
    if (!audio_is_playing(snd_select_item)) audio_play_sound(snd_select_item, 3, false);
    with (swagger_clickable_generic) instance_destroy();
    with (swagger_title) instance_destroy();
    // Other objects may leave trails of this kind, so only those showing one of the four title
    // sprites are removed.
    with (trail_generic) {
        Value s = self[sprite_index];
        if (s == spr_gun_swagger || s == spr_ninja_swagger || s == spr_classified_swagger || s == spr_gear_swagger)
            instance_destroy();
    }
    return nothing;
}

}  // namespace hnl
