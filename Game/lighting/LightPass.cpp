// The light-map pass: every step the map is cleared to black and the light
// of the room is added to it, stage after stage, in a fixed order.
#include "Game/lighting/LightingTables.h"
#include "Game/lighting/LightPass.h"

namespace hnl {

namespace {

// The room's light level from its marker objects; the last present wins.
void LightLevel() {
    self[grading] = "normal";
    if (instance_exists(obj_dimness)) self[grading] = "dim";
    if (instance_exists(obj_really_dimness)) self[grading] = "really_dim";
    if (instance_exists(obj_dim_as_fuck)) self[grading] = "dim_as_fuck";
    if (instance_exists(obj_darkness)) self[grading] = "dark";
}

// Only the part of the map under view 0 is ever shown (the composite draws
// it there), and only the player's camera moves the view, in its begin
// step, before this pass: the map is painted under the view alone, with a
// margin for the texels that filtering reads around a view at a fraction of
// a pixel.
void LimitToView() {
    constexpr double MARGIN = 8;
    Value vx = global[view_xview][0], vy = global[view_yview][0];
    surface_limit_drawing(vx - MARGIN, vy - MARGIN, vx + global[view_wview][0] + MARGIN,
                          vy + global[view_hview][0] + MARGIN);
}

void ScopeHalo() {
    if (!instance_exists(sniper_zoom) || !instance_exists(cursor)) return;
    Value cx = cursor[x], cy = cursor[y];
    draw_set_colour(c_white);
    draw_set_alpha(0.1);
    draw_circle(cx, cy, 140, false);
    draw_set_alpha(0.25);
    draw_circle(cx, cy, 120, false);
    draw_set_alpha(1);
}

void VisionSettings() {
    Value worn, night = 0, heat = 0;
    if (instance_exists(hud)) {
        worn = hud[helmet];
        night = hud[night_vision];
        heat = hud[heat_vision];
    }
    const VisionMode& mode = Lighting_VisionMode(worn, night, heat);
    self[times] = mode.times;
    self[c_items] = mode.itemColour;
    self[c_guys] = mode.guyColour >= 0 ? Value(mode.guyColour) : make_color_hsv(mode.guyHue, 240, 179);
    if (mode.fillAlpha >= 0) {
        draw_set_colour(0);
        draw_set_alpha(mode.fillAlpha);
        draw_rectangle(global[view_xview][0] - 200, global[view_yview][0] - 200,
                       global[view_xview][0] + global[view_wview][0] + 200,
                       global[view_yview][0] + global[view_hview][0] + 200, false);
    }
    draw_set_alpha(1);
    draw_set_colour(c_white);
    self[alpha] = mode.alpha;
    self[illum_all] = mode.illumAll;
}

void TracerTrails() {
    if (!instance_exists(hud) || !(hud[swag_vars][15] == 1)) return;
    Lighting_EachInstance(bullet_trail, [] {
        if (!(of(self[ID])[friendly] == 1)) return;
        Value trail = self[ID];
        draw_sprite_ext(of(trail)[sprite_index], of(trail)[image_index], of(trail)[x], of(trail)[y],
                        of(trail)[image_xscale], of(trail)[image_yscale], of(trail)[image_angle],
                        of(trail)[alt_blend], of(trail)[image_alpha]);
    });
}

void HelmetSilhouette() {
    if (!instance_exists(guy) || !(guy[sprite_helmet] > -1)) return;
    int n = static_cast<int>((self[times] * 2).Real());
    for (int k = 0; k < n; k++) {
        Value angle = guy[helmet_angle];
        Value hx = guy[x] + guy[helmet_xoffset] + scr_trigx2(guy[helmet_offset], angle);
        Value hy = guy[y] + scr_trigy2(guy[helmet_offset], angle);
        draw_sprite_ext(guy[sprite_helmet], 0, hx, hy, guy[image_xscale], 1, angle - 90, self[c_guys], self[alpha]);
    }
}

void BloodSurface(const Value& surface) {
    // The map is the target: it is never drawn into itself.
    if (!surface_exists(surface) || surface == self[foreground_darkness]) return;
    draw_surface_part_ext(surface, global[view_xview][0], global[view_yview][0], global[view_wview][0],
                          global[view_hview][0], global[view_xview][0], global[view_yview][0], 1, 1, self[c_guys],
                          self[blood_alpha]);
}

void Blood() {
    self[blood_alpha] = 1;
    if (global[room] == menu) self[blood_alpha] = 0;
    BloodSurface(blood_and_rubble[surf_blood]);
    BloodSurface(blood_and_rubble[surf_blood_temp]);
    if (instance_exists(particle_controller) && part_system_exists(particle_controller[sys_blood])) {
        draw_set_colour(self[c_guys]);
        part_system_drawit(particle_controller[sys_blood]);
        draw_set_colour(c_white);
        draw_set_blend_mode(bm_add);
    }
}

bool SilhouetteDrawn(SilhouetteTest test, const Value& who) {
    switch (test) {
    case SilhouetteTest::None:
        return true;
    case SilhouetteTest::Enemy:
        if (self[illum_all] == 1) return true;
        if (of(who)[object_index] == rawbird) return false;
        if (of(who)[object_index] == tfish) return of(who)[aggro] == 1;
        return true;
    case SilhouetteTest::NotHealthFountain:
        return !(of(who)[object_index] == health_fountain);
    case SilhouetteTest::Tossable:
        return !(of(who)[object_index] == torch) || of(who)[lit] == 1;
    }
    return true;
}

void Silhouettes() {
    for (int p = 0; p < LIGHTING_SILHOUETTE_COUNT; p++) {
        const SilhouettePass& pass = LIGHTING_SILHOUETTES[p];
        Lighting_EachInstance(*pass.object, [&pass] {
            Value who = self[ID];
            if (!SilhouetteDrawn(pass.test, who)) return;
            int n = static_cast<int>(Value(self[times]).Real());
            // A body without a sprite has no shape to light.
            if (n <= 0 || !sprite_exists(of(who)[sprite_index])) return;
            bool ownFrame = pass.test != SilhouetteTest::Tossable || of(who)[object_index] == torch;
            Value frame = ownFrame ? floor(of(who)[image_index]) : Value(0);
            Value colour = floor(pass.guys ? self[c_guys] : self[c_items]);
            Value shade = pass.aged ? self[alpha] - of(who)[counter] / 70 : Value(self[alpha]);
            for (int k = 0; k < n; k++)
                draw_sprite_ext(of(who)[sprite_index], frame, of(who)[x], of(who)[y], of(who)[image_xscale],
                                of(who)[image_yscale], of(who)[image_angle], colour, shade);
        });
    }
    for (int e = 0; e < LIGHTING_ENTRANCE_COUNT; e++) {
        Lighting_EachInstance(*LIGHTING_ENTRANCES[e], [] {
            draw_sprite_ext(spr_lantern_blend, 0, of(self[ID])[x], of(self[ID])[y], 0.55, 0.55, 0,
                            self[color_lantern], 0.4);
        });
    }
}

// The ambient fill: white at the light level's alpha, added over the whole
// room; "dark" has none (a negative alpha).
double AmbientAlpha() {
    static const struct {
        const char* level;
        double alpha;
    } FILLS[] = {{"normal", 0.8}, {"dim", 0.35}, {"really_dim", 0.22}, {"dim_as_fuck", 0.035}};
    for (const auto& fill : FILLS)
        if (self[grading] == fill.level) return fill.alpha;
    return -1;
}

// The map's clear, with the ambient fill folded into it. Every stage of the
// pass adds light (white, a colour or black at some alpha, to the colours and
// to the alpha alike; the blood system's types are all additive, as the
// particle controller makes them), and added light sums and saturates the
// same in any order: the fill may come first, and over the clear's
// transparent black it is one colour, so the map is cleared to it and no
// pass over the view is drawn for it. White at the fill's alpha byte `a`
// added over transparent black leaves a in the colours and a * a / 255 in
// the alpha; the alpha is handed over half a step above its byte, so that
// the clear's conversion lands on it.
void ClearMap() {
    double alpha = AmbientAlpha();
    if (alpha < 0) {
        draw_clear_alpha(0, 0);
        return;
    }
    // The draw colour's alpha byte, as draw_set_alpha keeps it.
    int a = static_cast<int>(static_cast<float>(alpha) * 255.0f);
    int kept = (a * a + 127) / 255;
    draw_clear_alpha(make_color_rgb(a, a, a), (kept + 0.5) / 255.0);
}

void WaypointLockOut() {
    bool allowed = instance_exists(guy) && !(instance_exists(cue_manager) && cue_manager[visible] != 0) &&
                   !instance_exists(intro_manager) && !instance_exists(objective) &&
                   !(instance_exists(swagger_manager) && swagger_manager[visible] != 0);
    if (!allowed) {
        self[waypoint_counter] = global[room_speed] * 0.5;
        self[show_waypoints] = 0;
    }
    if (self[waypoint_counter] > 0)
        self[waypoint_counter] -= 1;
    else
        self[waypoint_counter] = 0;
}

}  // namespace

HNL_EVENT(hnl_Object_foreground_lighting_Step_0) {
    LightLevel();
    if (!surface_exists(self[foreground_darkness]) || !instance_exists(blood_and_rubble)) return;
    surface_set_target(self[foreground_darkness]);
    LimitToView();
    ClearMap();
    draw_set_blend_mode(bm_add);
    ScopeHalo();
    VisionSettings();
    TracerTrails();
    HelmetSilhouette();
    Blood();
    Silhouettes();
    Lighting_FlameGlows();
    Lighting_SourceGlows();
    draw_set_blend_mode(bm_normal);
    surface_reset_target();
    WaypointLockOut();
}

HNL_SCRIPT_BODY(scr_recompute_torch_vars) {
    self[torch_jitter_color] = 0;
    self[torch_jitterx] = random_range(-5, 5);
    self[torch_jittery] = random_range(-5, 5);
    self[torch_scale] = random_range(0.925, 1.075);
    return nothing;
}

}  // namespace hnl
