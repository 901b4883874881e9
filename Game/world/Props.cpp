// The interactive props: the power lever (a one-way switch that writes the
// room's power flag every step), the exploding barrel (it turns into a blast
// that can set off its neighbours), the spikes (they only answer the
// magnifying glass) and the destructible block (solid until a rocket's blast
// or a rail slug breaks it).
#include "Game/effects/Effects.h"
#include "Game/pickups/Pickups.h"
#include "Game/world/WorldProps.h"

namespace hnl {

namespace {

// The Create that the lever and the barrel share.
void PropSwitchCreate() {
    self[already_researched] = 0;
    self[hover_counter] = 0;
    self[inspect_distance] = 600;
    self[research_value] = 10;
    self[image_index] = 0;
    self[image_speed] = 0;
    self[counter_max] = 20;
    self[blinker] = 1;
    self[position] = 0;
    self[color] = global[c_mushroom_red];
    self[counter] = 0;
}

// Blink, the indicator's colour and the mirror of a switched-on lever.
void PropBlink() {
    self[counter] += 1;
    if (self[counter] > self[counter_max]) {
        self[blinker] = floor(self[blinker]) ^ 1;
        self[counter] = 0;
    }
    self[color] = (self[position] == 0) ? Value(global[c_mushroom_red]) : Value(global[c_mushroom_green]);
    self[image_xscale] = (self[position] == 0) ? 1 : -1;
}

void PropLeverPress() {
    if (!instance_exists(guy)) return;
    bool tooFar = point_distance(self[x], self[y], guy[x], guy[y]) > 128 ||
                  !(collision_line(self[x], self[y] - 20, guy[x], guy[y], block, true, true) == -4) ||
                  guy[x] - 100 > self[x];
    if (tooFar) {
        scr_notification(spr_item_caution, "Notification", "You need to get closer.");
        return;
    }
    self[position] = 1;
    audio_play_sound(snd_lights_on, 5, false);
    if (hud[seen_array][6] == 0) {
        hud[seen_array][6] = 1;
        scr_cue(cue_power_switch);
    }
}

}  // namespace

// ---------------------------------------------------------------- lever

HNL_EVENT(hnl_Object_lever_Create_0) { PropSwitchCreate(); }

HNL_EVENT(hnl_Object_lever_Step_0) {
    // The cursor over the lever keeps the click from the weapon, unless a
    // key is in hand.
    if (place_meeting(self[x], self[y], cursor)) {
        Value held = hud[current_item];
        if (!(held == "key") && !(held == "key_low")) hud[screen_trip] = 1;
    }
    PropBlink();
    foreground_lighting[industrial_lights_on] = (self[position] == 1) ? 1 : 0;
}

HNL_EVENT(hnl_Object_lever_Step_2) {
    if (World_HoverCount()) {
        scr_award_research();
        scr_research_lever(self[x], self[y]);
    }
}

HNL_EVENT(hnl_Object_lever_Mouse_4) { PropLeverPress(); }
HNL_EVENT(hnl_Object_lever_Mouse_5) { PropLeverPress(); }

HNL_EVENT(hnl_Object_lever_Draw_0) {
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[image_alpha]);
    draw_set_colour(c_white);
    draw_set_font(fnt_hud);
    draw_set_halign(fa_center);
    draw_set_valign(fa_top);
    if (pickups::ClickLandsOn()) draw_text(self[x], self[bbox_top] - 30, "RIGHT_CLICK");
}

// ---------------------------------------------------------------- barrel

HNL_EVENT(hnl_Object_barrel_Create_0) { PropSwitchCreate(); }
HNL_EVENT(hnl_Object_barrel_Step_0) { PropBlink(); }

HNL_EVENT(hnl_Object_barrel_Step_2) {
    if (World_HoverCount()) {
        scr_award_research();
        scr_research_launcher_shells(self[x], self[y]);
    }
}

HNL_EVENT(hnl_Object_barrel_Collision_340) { event_perform(ev_collision, bullet_generic); }

HNL_EVENT(hnl_Object_barrel_Collision_339) {
    if (point_distance(self[x], self[y], other[x], other[y]) < 275) event_perform(ev_collision, bullet_generic);
}

HNL_EVENT(hnl_Object_barrel_Collision_76) {
    if (World_StruckByArm()) event_perform(ev_collision, bullet_generic);
}

// The break: the frag sound, five orange flashes, two rubble decals, four
// fragments, and the barrel becomes a blast in its place.
HNL_EVENT(hnl_Object_barrel_Collision_104) {
    Effects_PlayAtListener(snd_frag, global[splosion_falloff_ref], global[splosion_falloff_dist]);
    for (int k = 0; k < 5; k++) {
        self[ID] = instance_create(self[x] + random_range(-20, 20), self[y] + random_range(-20, 20), muzzle_flash);
        of(self[ID])[flash_color] = of(self[ID])[flash_orange];
    }
    scr_add_rubble();
    scr_add_rubble();
    for (int k = 0; k < 4; k++) {
        self[ID] = instance_create(self[x] + random_range(-10, 10), self[y] + random_range(-10, 10),
                                   shroompieces_generic);
        Target piece = of(self[ID]);
        piece[sprite_index] = self[sprite_index];
        piece[direction] = random(360);
        piece[speed] = random(22) + 6;
        piece[color] = global[c_mushroom_red];
    }
    instance_change(nadesplosion, true);
}

// ---------------------------------------------------------------- spikes

HNL_EVENT(hnl_Object_spikes_Mouse_4) {
    if (!(string(hud[current_item]) == "glass")) return;
    self[image_index] = 1;
    with (message) scr_message(spr_item_spikes, "Spikes", "Um... What do they look like? They're spikes. Don't touch em.");
}

// ---------------------------------------------------------------- destructible block

// Set up as a pickup lying in the world (its direction is the built-in one,
// always within 0 to 360, so the pickups' heading is the same).
HNL_EVENT(hnl_Object_block_destructable_Create_0) {
    pickups::StartLying();
    self[alarm][0] = 1;
    event_inherited();
    self[image_angle] = 0;
}

HNL_EVENT(hnl_Object_block_destructable_Alarm_0) {
    self[drop_ammo_amount] = 12;
    if (!(hud[drop_ammo_amount] == 0)) {
        self[drop_ammo_amount] = hud[drop_ammo_amount];
        hud[drop_ammo_amount] = 0;
    }
}

// The overlay glows as the player comes near (full at 104 pixels); the
// first time in a saved game, a cue explains the block.
HNL_EVENT(hnl_Object_block_destructable_Step_0) {
    Value d = 0;
    bool player = static_cast<bool>(instance_exists(guy));
    if (player) {
        d = point_distance(self[x], self[y], guy[x], guy[y]);
        if (d < 250) {
            // Standing right on the origin keeps the last glow.
            if (!(d == 0)) self[image_alpha] = 1.3 / (d / 80);
        } else {
            self[image_alpha] = 0;
        }
    }
    self[image_angle] = 0;
    self[vspeed] = 0;
    self[hspeed] = 0;
    self[speed] = 0;
    self[gravity] = 0;
    if (player && hud[swag_vars][19] == 0 && d < 250) {
        hud[swag_vars][19] = 1;
        scr_cue(cue_destructables);
    }
}

// The hover counts like any researchable prop's, but the block pays no
// research.
HNL_EVENT(hnl_Object_block_destructable_Step_2) { World_HoverCount(); }

static void WorldBreakDestructable() {
    self[ID] = instance_create(self[x], self[y], muzzle_flash);
    Target flash = of(self[ID]);
    flash[flash_color] = 4235519;
    flash[image_xscale] = 2;
    flash[image_yscale] = 2;
    for (int k = 0; k < 4; k++) {
        self[ID] = instance_create(self[x], self[y], destructable_casing);
        Target piece = of(self[ID]);
        piece[direction] = random_range(0, 360);
        piece[speed] = random_range(10, 50);
        piece[image_xscale] = random_range(0.6, 1.5);
        piece[image_yscale] = piece[image_xscale];
    }
    instance_destroy();
}

// Only a rocket's blast breaks the block.
HNL_EVENT(hnl_Object_block_destructable_Collision_339) {
    if (!(other[fromRocket] == 0) && point_distance(self[x], self[y], other[x], other[y]) <= 400)
        WorldBreakDestructable();
}

HNL_EVENT(hnl_Object_block_destructable_Collision_319) {
    if (point_distance(self[x], self[y], other[x], other[y]) <= 400) WorldBreakDestructable();
}

HNL_EVENT(hnl_Object_block_destructable_Draw_0) {
    draw_sprite_ext(self[sprite_index], 0, self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, 1);
    draw_sprite_ext(self[sprite_index], 1, self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
}

}  // namespace hnl
