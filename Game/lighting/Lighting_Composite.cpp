// The light layer of every frame: the helmet visor, the blood kept on
// solids, the light map laid over view 0 by the vision mode's blend pair,
// the dark strips around the view and then the aids; the space bar's
// objective overlay; and the persistent background_lighting companion.
#include "Game/lighting/LightAids.h"

namespace hnl {

namespace {

Value Vx() { return global[view_xview][0]; }
Value Vy() { return global[view_yview][0]; }
Value Vw() { return global[view_wview][0]; }
Value Vh() { return global[view_hview][0]; }

enum class VisorNeeds { Nothing, HeatVision };

// A visor laid over the view for a worn helmet. The tint that follows each
// sprite is set and cleared again without drawing anything; only the
// night-vision helmet washes the view, and only while its mode is on.
struct Visor {
    const char* helmet;
    VisorNeeds needs;
    const Resource* sprite;
    double alpha;
    double tint, tintAlpha;  // tint < 0: the night-vision wash
};

const Visor VISORS[] = {
    {"cwraith_helmet", VisorNeeds::Nothing, &spr_visor, 0.8, -1, 0.25},
    {"mwraith_helmet", VisorNeeds::Nothing, &spr_visor, 0.8, 0x40A0FF, 0.1},
    {"exgol_helmet", VisorNeeds::Nothing, &spr_visor_exgol, 0.45, 255, 0.08},
    {"aroach_helmet", VisorNeeds::Nothing, &spr_visor_exgol, 0.45, 255, 0.08},
    {"sgol_helmet", VisorNeeds::HeatVision, &spr_visor_exgol, 0.45, 255, 0.08},
    {"gold_helmet", VisorNeeds::Nothing, &spr_visor_exgol, 0.25, 0xFFFF, 0.025},
    {"rwraith_helmet", VisorNeeds::Nothing, &spr_visor, 1, 0xFF0000, 0.1},
    {"wraith_helmet", VisorNeeds::Nothing, &spr_visor, 1, -2, 0.04},
};

void HelmetVisor() {
    draw_set_blend_mode(bm_normal);
    for (const Visor& visor : VISORS) {
        if (!(hud[helmet] == visor.helmet)) continue;
        if (visor.needs == VisorNeeds::HeatVision && !(hud[heat_vision] == 1)) continue;
        draw_set_alpha(visor.alpha);
        draw_sprite(*visor.sprite, 0, Vx(), Vy());
        if (visor.tint == -1) {
            draw_set_colour(global[c_mushroom_green]);
            draw_set_alpha(visor.tintAlpha);
            if (hud[night_vision] == 1) draw_rectangle(Vx(), Vy(), Vx() + Vw(), Vy() + Vh(), false);
        } else {
            draw_set_colour(visor.tint == -2 ? Value(global[c_mushroom_green]) : Value(visor.tint));
            draw_set_alpha(visor.tintAlpha);
        }
        draw_set_alpha(1);
        draw_set_colour(c_white);
    }
}

// Blood and rubble stay only over solid blocks: the inverse block mask,
// subtracted in black, takes the decals' opacity away everywhere else. The
// trimming waits for the store's counter when the frame rate is low.
void TrimBlood() {
    if (!(foreground_lighting[draw_surfaces] == 1) || foreground_lighting[draw_blood] == 0) return;
    Value rate = global[fps], counter_now = blood_and_rubble[counter];
    if (!((rate > 35 || counter_now > 10) && (rate > 29 || counter_now > 100))) return;
    blood_and_rubble[counter] = 0;
    Value blood = blood_and_rubble[surf_blood], mask = blood_and_rubble[surf_blocks_inverse];
    if (!surface_exists(blood) || !surface_exists(mask)) return;
    surface_set_target(blood);
    draw_set_blend_mode(bm_subtract);
    draw_surface_ext(mask, 0, 0, 1, 1, 0, c_black, 1);
    draw_set_blend_mode(bm_normal);
    surface_reset_target();
}

// The composite's blend pair, first row that holds.
struct BlendPair {
    double source, destination;
};

BlendPair CompositePair() {
    if (hud[helmet] == "cwraith_helmet" && hud[night_vision] == 1) return {bm_one, bm_one};
    if (hud[helmet] == "sgol_helmet" && hud[heat_vision] == 1) return {bm_src_colour, bm_inv_dest_alpha};
    if (self[show_waypoints] == 1) return {bm_inv_dest_alpha, bm_zero};
    return {bm_dest_colour, bm_zero};
}

void Composite() {
    BlendPair pair = CompositePair();
    self[index1] = pair.source;
    self[index2] = pair.destination;
    draw_set_blend_mode_ext(self[index1], self[index2]);
    if (surface_exists(self[foreground_darkness]))
        draw_surface_part_ext(self[foreground_darkness], Vx(), Vy(), Vw(), Vh(), Vx(), Vy(), 1, 1, c_white, 1);
}

// Four black strips reaching 200 pixels beyond the view, still under the
// composite's blend pair; "dark" leaves the alpha as it stands.
void EdgeStrips() {
    struct Level {
        const char* grading;
        double alpha;
    };
    static const Level LEVELS[] = {{"normal", 0.2}, {"dim", 0.65}, {"really_dim", 0.78}, {"dim_as_fuck", 0.965}};
    draw_set_colour(c_black);
    for (const Level& level : LEVELS)
        if (self[grading] == level.grading) draw_set_alpha(level.alpha);
    Value vx = Vx(), vy = Vy(), vw = Vw(), vh = Vh();
    draw_rectangle(vx - 200, vy - 200, vx, vy + vh + 200, false);
    draw_rectangle(vx - 200, vy - 200, vx + vw + 200, vy, false);
    draw_rectangle(vx - 200, vy + vh, vx + vw + 200, vy + vh + 200, false);
    draw_rectangle(vx + vw, vy - 200, vx + vw + 200, vy + vh + 200, false);
    draw_set_alpha(1);
    draw_set_blend_mode(bm_normal);
    draw_set_colour(c_white);
    draw_set_font(fnt_hud);
}

}  // namespace

HNL_EVENT(hnl_Object_foreground_lighting_Draw_0) {
    if (self[draw_surfaces] == 0) self[draw_surfaces] = 1;
    if (!instance_exists(blood_and_rubble)) return;
    HelmetVisor();
    TrimBlood();
    Composite();
    EdgeStrips();
    if (!instance_exists(guy)) return;
    LightAids_LaserSights();
    if (instance_exists(arm)) LightAids_ThrowArc();
    draw_set_alpha(1);
    LightAids_FmjMarks();
    LightAids_TargetedWarning();
    LightAids_ObjectiveOverlay();
}

HNL_EVENT(hnl_Object_foreground_lighting_KeyPress_32) {
    if (instance_exists(guy) && cue_manager[visible] == 0 && !instance_exists(intro_manager) &&
        !instance_exists(objective) && swagger_manager[visible] == 0 && self[waypoint_counter] == 0) {
        self[show_waypoints] = 1;
        audio_play_sound(snd_select_low, 4, false);
    } else {
        self[show_waypoints] = 0;
    }
}

HNL_EVENT(hnl_Object_foreground_lighting_KeyRelease_32) { self[show_waypoints] = 0; }

// The arrow keys and Ctrl reach the light map and do nothing there.
HNL_EVENT(hnl_Object_foreground_lighting_KeyPress_37) {}
HNL_EVENT(hnl_Object_foreground_lighting_KeyPress_38) {}
HNL_EVENT(hnl_Object_foreground_lighting_KeyPress_39) {}
HNL_EVENT(hnl_Object_foreground_lighting_KeyPress_40) {}
HNL_EVENT(hnl_Object_foreground_lighting_KeyPress_17) {}

// The backdrop's colours, kept for the backdrop painter; nothing draws with
// them yet.
HNL_EVENT(hnl_Object_background_lighting_Create_0) {
    self[depth] = 1400000;
    self[color_blue] = 13985071;
    self[color_light_blue] = 16769220;
    self[color_brown] = 7052738;
    self[color_dark_brown] = 2111821;
    self[parallax_layer_scaler] = 21.3333333333333;
}

HNL_EVENT(hnl_Object_background_lighting_Other_4) {}
HNL_EVENT(hnl_Object_background_lighting_Draw_0) {}

}  // namespace hnl
