// The upgrade page's buttons: scr_SWAGGER lays out one button per row of
// the manager's table in four columns of three under four column titles.
// A left press buys or levels the upgrade and writes its effect into the
// hud's swag_vars; a right press switches "Bling" off and on.
#include "HNL_Names.h"

namespace hnl {

namespace {

struct ShopTitle {
    const Resource* sprite;
    double colour;
};

// The index is the column: title c stands over table rows 3c to 3c + 2.
const ShopTitle SHOP_TITLES[4] = {
    {&spr_ninja_swagger, 8388736},
    {&spr_gun_swagger, 255},
    {&spr_gear_swagger, 16711680},
    {&spr_classified_swagger, 12632256},
};

// The button stores its name but no row number, so the row is searched each time. The search runs
// as the button and therefore overwrites the button's own i.
Value ShopRow() { return scr_swagger_name_number(self[swag_name]); }

bool ShopHovered() { return static_cast<bool>(place_meeting(self[x], self[y], cursor)); }

// Still for sale: below the cap, a single purchase not yet made, or a
// repeatable purchase.
bool ShopBuyable() {
    // "Double Jump" with cap -1 passes the second test at 0 purchases and fails all three at 1.
    // "FMJ" at 4 of 4 fails the first two but passes by being uncappable.
    return self[unlocks] < self[unlock_cap] || (self[unlock_cap] < 0 && self[unlocks] == 0) ||
           self[uncappable] == 1;
}

// Writes all four entries together, so that nothing from an earlier setting stays on.
void ShopSetBling(int tracer, int suds, int wolf17, int wolf18) {
    hud[swag_vars][15] = tracer;
    hud[swag_vars][16] = suds;
    hud[swag_vars][17] = wolf17;
    hud[swag_vars][18] = wolf18;
}

// The effect of a purchase at the level reached; a level not listed writes
// nothing.
void ShopApplyEffect(const Value& name, const Value& level) {
    // The level is the one after the purchase, and it is matched exactly. Most effects are full
    // values that replace those of the level before, not amounts added to them.
    auto at = [&](int l) { return level == l; };
    if (name == "Double Jump") {
        hud[swag_vars][0] = 1;
    } else if (name == "Blades of Glory") {
        // The comma keeps both assignments under the one condition. Splitting them into two
        // statements without braces would write the second at every level.
        if (at(1)) hud[swag_vars][1] = 1.5, hud[swag_vars][2] = 0.75;
        if (at(2)) hud[swag_vars][1] = 2.25, hud[swag_vars][2] = 0.5;
    } else if (name == "Below the Radar") {
        hud[swag_vars][3] = 0.5;
    } else if (name == "Accuracy") {
        static const double ACCURACY[4] = {0.35, 0.65, 0.05, 0.02};
        for (int l = 1; l <= 4; l++)
            if (at(l)) hud[swag_vars][4] = ACCURACY[l - 1];
    } else if (name == "FMJ") {
        // Every purchase tops up the special rounds, at the cap too.
        static const double DAMAGE[4] = {1.5, 2, 2.5, 3};
        static const double CLIPS[4] = {2, 3, 4, 5};
        int l = 0;
        for (int k = 1; k <= 4; k++)
            if (at(k)) l = k;
        // Levels past the table use the last tier, which keeps the indexes below within the four
        // entries.
        if (level > 4) l = 4;
        if (l > 0) {
            hud[swag_vars][6] = DAMAGE[l - 1];
            // Added to the rounds still left, unlike the other effects. With fmj_quotient at 10,
            // level 3 adds 10 * 4 = 40 rounds. Entry 7 then takes the new total, so it must be
            // written after this line.
            hud[swag_vars][5] += hud[fmj_quotient] * CLIPS[l - 1];
            hud[swag_vars][7] = hud[swag_vars][5];
        }
    } else if (name == "Sleight of Hand") {
        hud[swag_vars][8] = 0.4;
    } else if (name == "Strong Like Bull") {
        static const double LOAD[3] = {0.7, 0.4, 0.15}, CLIPS[3] = {5, 7, 12}, NADES[3] = {10, 16, 30};
        for (int l = 1; l <= 3; l++)
            if (at(l)) {
                // The load factor is what remains after the reduction promised in the tier text:
                // 30% less is 0.7, 85% less is 0.15.
                hud[swag_vars][11] = LOAD[l - 1];
                hud[swag_vars][10] = CLIPS[l - 1];
                hud[swag_vars][9] = NADES[l - 1];
            }
    } else if (name == "Techno Rave") {
        hud[swag_vars][12] = 1;
    } else if (name == "Space Pimp") {
        scr_drop_item(10);
        Value worn = scr_assign_armor_item("armor_glow", 1, 10);
        // The armor name changes only if the assignment reported success. The click event compares
        // this same name to refuse a second purchase while the armor is worn.
        if (worn > 0.5) hud[armor] = "armor_glow";
    } else if (name == "Life Support") {
        hud[swag_vars][13] = 1;
    } else if (name == "Hard-Headed") {
        // Factors left after the reductions in the tier texts: 25% less is 0.75, 50% is 0.5 and
        // 85% is 0.15.
        static const double HEAD[3] = {0.75, 0.5, 0.15};
        for (int l = 1; l <= 3; l++)
            if (at(l)) hud[swag_vars][14] = HEAD[l - 1];
    } else if (name == "Bling") {
        if (at(1)) ShopSetBling(1, 0, 0, 0);
        if (at(2)) ShopSetBling(1, 1, 0, 0);
        if (at(3)) ShopSetBling(1, 1, 0, 1);
    }
}

// Adds the offsets stored at creation to the view's corner, so the button stays at the same place
// on the screen while the view moves.
void ShopFollowView() {
    self[x] = global[view_xview][0] + self[xst];
    self[y] = global[view_yview][0] + self[yst];
}

}  // namespace

// Opens the upgrade page. The caller's swag_counter, i, j, ID and use_index
// are its counters.
HNL_SCRIPT_BODY(scr_SWAGGER) {
    swagger_manager[visible] = true;
    // Restarts both waits that depend on this counter: the short one before Space is accepted and
    // the longer one before the prompt appears.
    swagger_manager[counter] = 0;
    if (!audio_is_playing(snd_inspect)) audio_play_sound(snd_inspect, 3, false);
    Value mx = swagger_manager[x], my = swagger_manager[y];
    Value w = global[view_wview][0], h = global[view_hview][0];
    self[swag_counter] = 0;
    for (self[i] = 0; self[i] <= 3; self[i] += 1) {
        for (self[j] = 0; self[j] <= 2; self[j] += 1) {
            // The inner loop walks down a column, so k is 3 * i + j: column 2, place 1 is row 7,
            // "Space Pimp".
            Value k = self[swag_counter];
            // The Create event runs inside this call. It records the screen offsets from the
            // position given here and sets defaults, which the assignments below then replace. In
            // a view 1280 by 960, column 1 and place 2 give x 480 and y 680 from the page's
            // origin.
            self[ID] = instance_create(mx + (self[i] + 0.5) * w * 0.25, my + h / 6 + 32 + 96 + self[j] * 196,
                                       swagger_clickable_generic);
            Target b = of(self[ID]);
            b[swag_name] = swagger_manager[swag_names][k];
            // The button works on copies, so a purchase has to update both the button and the
            // manager.
            b[unlocks] = swagger_manager[swag_unlocks][k];
            b[unlock_cap] = swagger_manager[swag_unlock_caps][k];
            b[swag_visible] = swagger_manager[swag_visible][k];
            b[unlock_message] = swagger_manager[swag_unlock_message][k];
            b[uncappable] = swagger_manager[uncappable][k];
            b[sprite_index] = swagger_manager[swag_sprite][k];
            b[enabled] = swagger_manager[swag_enabled][k];
            if (b[swag_visible] == 0) {
                b[unlock_progress] = swagger_manager[unlock_progress][k];
                b[unlock_progress_max] = swagger_manager[unlock_progress_max][k];
            }
            if (!(swagger_manager[swag_tier_prices](k, 0) == 0)) {
                // Picks the tier to show. With 2 of 4 levels bought it is index 2, the third
                // level, which is next for sale. At 4 of 4 there is no index 4, so the last tier,
                // 3, is used.
                self[use_index] = (b[unlocks] < b[unlock_cap]) ? Value(b[unlocks]) : Value(b[unlocks] - 1);
                b[swag_price] = swagger_manager[swag_tier_prices](k, self[use_index]);
                b[description] = swagger_manager[swag_tier_descriptions](k, self[use_index]);
            } else {
                b[swag_price] = swagger_manager[swag_prices][k];
                b[description] = swagger_manager[swag_descriptions][k];
            }
            self[swag_counter] += 1;
        }
    }
    for (int c = 0; c < 4; c++) {
        self[ID] = instance_create(mx + w * (c + 0.5) * 0.25, my + h / 6 + 32, swagger_title);
        of(self[ID])[sprite_index] = *SHOP_TITLES[c].sprite;
        of(self[ID])[alt_color] = SHOP_TITLES[c].colour;
    }
    return nothing;
}

HNL_EVENT(hnl_Object_swagger_clickable_generic_Create_0) {
    self[swag_name] = "double jump";
    self[unlocks] = 0;
    self[unlock_cap] = 0;
    self[swag_visible] = 0;
    self[uncappable] = 0;
    // Stops the animation, because the draw event picks the subimage to show the button's state.
    self[image_speed] = 0;
    self[enabled] = 0;
    self[unlock_progress] = -1;
    self[unlock_progress_max] = -1;
    self[swag_price] = 2;
    self[description] = "";
    // Distance from the view's corner, taken once here and used by ShopFollowView from then on.
    self[xst] = self[x] - global[view_xview][0];
    self[yst] = self[y] - global[view_yview][0];
}

HNL_EVENT(hnl_Object_swagger_clickable_generic_Step_0) { ShopFollowView(); }
HNL_EVENT(hnl_Object_swagger_clickable_generic_Step_1) { ShopFollowView(); }
HNL_EVENT(hnl_Object_swagger_clickable_generic_Step_2) { ShopFollowView(); }

HNL_EVENT(hnl_Object_swagger_clickable_generic_Mouse_4) {
    self[unlocks_temp] = self[unlocks];
    // "Space Pimp" can be bought again and again, so it needs its own test to refuse a purchase
    // while its armor is still worn.
    bool allowed = swagger_manager[upgrades_available] >= self[swag_price] && ShopBuyable() &&
                   self[swag_visible] == 1 && !(self[swag_name] == "Space Pimp" && hud[armor] == "armor_glow");
    if (!allowed) {
        if (self[unlocks] == self[unlocks_temp]) audio_play_sound(snd_denied, 4, false);
        return;
    }
    Value row = ShopRow();
    // Paid before the price is replaced by that of the next level further down.
    swagger_manager[upgrades_available] -= self[swag_price];
    // "FMJ" at 4 of 4 takes the points and gives its effect again, but its level stays at 4.
    // Without levels, each purchase is counted. The manager's count is the one that outlives the
    // button and fills the page at its next opening.
    if (self[unlocks] < self[unlock_cap] || self[unlock_cap] == -1) {
        self[unlocks] += 1;
        swagger_manager[swag_unlocks][row] += 1;
    }
    scr_splashspr(global[view_xview][0] + global[view_wview][0] * 0.5,
                  global[view_yview][0] + global[view_hview][0] * 0.5, spr_swagger_up);
    audio_play_sound(snd_buy_swagger, 4, false);
    ShopApplyEffect(string(self[swag_name]), self[unlocks]);
    // The raised level is also the index of the next tier: after level 1, index 1 holds the price
    // of level 2. At the cap there is no further tier, so the last price stays, and "FMJ" goes on
    // costing 8.
    if (self[unlock_cap] > 0 && self[unlocks] < self[unlock_cap]) {
        self[swag_price] = swagger_manager[swag_tier_prices](row, self[unlocks]);
        self[description] = swagger_manager[swag_tier_descriptions](row, self[unlocks]);
    }
}

HNL_EVENT(hnl_Object_swagger_clickable_generic_Mouse_5) {
    if (!(self[swag_name] == "Bling")) return;
    audio_play_sound(snd_select_item, 4, false);
    // Rounded down to a whole number first, since exclusive or works on integers.
    self[enabled] = floor(self[enabled]) ^ 1;
    Value row = ShopRow();
    // Stored in the manager so that the choice is still there when the page is opened again.
    swagger_manager[swag_enabled][row] = self[enabled];
    if (!(self[enabled] == 1)) return;
    Value level = self[unlocks];
    if (level == 1) ShopSetBling(1, 0, 0, 0);
    if (level == 2) ShopSetBling(1, 1, 0, 0);
    if (level == 3) ShopSetBling(1, 1, 1, 0);
}

HNL_EVENT(hnl_Object_swagger_clickable_generic_Draw_0) {
    const double white = c_white, red = c_red, green = c_green;
    Value w = sprite_get_width(self[sprite_index]), h = sprite_get_height(self[sprite_index]);
    Value pw = sprite_get_width(spr_price_box);
    // Centre of the price box, 10 pixels left of the button. With x 300, a button 200 wide and a
    // box 60 wide it is 300 - 100 - 10 - 30 = 160.
    Value px = self[x] - w / 2 - 10 - pw / 2, py = self[y];
    bool hovered = ShopHovered();
    bool unlocked = self[swag_visible] == 1;
    Value row = ShopRow();

    draw_set_colour(white);
    self[fake_unlocks] = self[unlocks];
    // Partly levelled rows preview the next level under the cursor. At 2 of 4 the hovered button
    // shows tier 2 and "3/4", otherwise tier 1 and "2/4".
    if (self[unlocks] > 0 && self[unlock_cap] > 0 && self[unlocks] < self[unlock_cap]) {
        if (hovered) {
            self[description] = swagger_manager[swag_tier_descriptions](row, self[unlocks]);
            self[fake_unlocks] = self[unlocks] + 1;
        } else {
            self[description] = swagger_manager[swag_tier_descriptions](row, self[unlocks] - 1);
            self[fake_unlocks] = self[unlocks];
        }
    }
    if (self[swag_price] > swagger_manager[upgrades_available]) {
        self[draw_alpha] = 0.3;
        self[price_color] = red;
    } else {
        self[draw_alpha] = 1;
        self[price_color] = white;
    }
    self[price_alpha] = 1;
    // Overrides the colours for too few points, so it must come after them. A finished upgrade is
    // never dimmed. The test for more than 0 is needed because a cap of -1 would let an unbought
    // upgrade through.
    if (self[unlocks] > 0 && self[unlocks] >= self[unlock_cap]) {
        self[draw_alpha] = 1;
        self[price_color] = green;
    }

    if (!unlocked) {
        // Subimages 2 and 3 are the locked button, 0 and 1 the unlocked one. The higher of each
        // pair is for the cursor.
        self[image_index] = hovered ? 3 : 2;
        if (hovered) {
            draw_set_font(fnt_hud);
            draw_set_halign(fa_left);
            draw_set_valign(fa_top);
            draw_set_alpha(1);
            draw_text_ext(self[x] - w / 2 + 10, self[y] + h / 2,
                          Value("TO UNLOCK: ") + string(self[unlock_message]) + " " + string(self[unlock_progress]) +
                              "/" + string(self[unlock_progress_max]),
                          20, w - 10);
        }
    } else if (hovered || self[unlocks] > 0) {
        // A button lights up only if a level or a first purchase is left. A repeatable upgrade
        // past that point stays unlit although it can still be bought.
        bool more = self[unlocks] < self[unlock_cap] || (self[unlocks] == 0 && self[unlock_cap] == -1);
        self[image_index] = (hovered && more) ? 1 : 0;
        draw_set_font(fnt_hud);
        draw_set_halign(fa_left);
        draw_set_valign(fa_top);
        draw_text_ext(self[x] - w / 2, self[y] + h / 2, string(self[description]), 20, w);
    } else {
        self[image_index] = 0;
    }

    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[draw_alpha]);
    if (unlocked) {
        draw_set_font(fnt_message_title);
        draw_set_halign(fa_center);
        draw_set_valign(fa_middle);
        draw_set_alpha(self[draw_alpha]);
        draw_text(self[x], self[y], string(self[swag_name]));
        draw_set_alpha(1);
        draw_sprite_ext(spr_price_box, 0, px, py, 1, 1, 0, self[price_color], self[price_alpha]);
    }
    if (self[unlock_cap] > 0 && unlocked) {
        Value lx = self[x] + w / 2 + 10;
        draw_text(lx + pw / 2, self[y] - 18, "Lvl.");
        draw_line_width(lx, self[y], lx + pw, self[y], 2);
        // The level is red until the cap is reached. A preview of the last level already counts as
        // reached.
        if (self[fake_unlocks] < self[unlock_cap]) draw_set_colour(red);
        draw_text(lx + pw / 2, self[y] + 18, string(self[fake_unlocks]) + "/" + string(self[unlock_cap]));
        draw_set_colour(white);
    }
    draw_set_font(fnt_hud);
    if (ShopBuyable() && unlocked) {
        draw_set_font(fnt_big_number);
        draw_set_colour(0);
        draw_text(px, py, string(self[swag_price]));
        draw_set_font(fnt_hud);
        // Reached only when nothing is left to buy, so a positive cap here means that all levels
        // are owned.
        draw_set_colour(white);
    } else if ((self[unlock_cap] > 0 || self[unlocks] == 1) && unlocked && self[uncappable] == 0) {
        draw_set_colour(white);
        draw_sprite_ext(spr_check_mark, 0, px, py, 1, 1, 0, white, 1);
    }
    // Blending with colour 0 paints the sprite's shape black. Drawn last at 0.8, it also darkens
    // the name and price of an upgrade not yet bought, until the cursor is over it.
    if (self[unlocks] == 0 && !hovered && unlocked) {
        draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale],
                        self[image_yscale], self[image_angle], 0, 0.8);
        draw_sprite_ext(spr_price_box, 0, px, py, 1, 1, 0, 0, 0.5);
    }
    if (self[enabled] == 0) {
        draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale],
                        self[image_yscale], self[image_angle], 0, 0.65);
        draw_set_colour(white);
        draw_text(self[x], self[y], "DISABLED");
    }
    if (!unlocked) {
        draw_set_halign(fa_center);
        draw_set_valign(fa_middle);
        draw_set_font(fnt_message_title);
        draw_set_colour(red);
        draw_text(self[x], self[y], "LOCKED");
    }
}

}  // namespace hnl
