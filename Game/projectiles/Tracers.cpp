// Tracer segments: each visible bullet leaves one a step; a segment is drawn
// twice along its heading, fades by its own rate (the player's faster with
// the "FMJ" upgrade) and lights the light map in white, or in a random
// colour while "Bling" is on.
#include "Game/projectiles/Projectiles.h"

namespace hnl {

namespace {

constexpr double WHITE = c_white;

// How a member of the family fades in its step.
struct Fade {
    double per_step;
    bool fmj;  // the player's segment fades by FMJ_FADE with FMJ on
    double removed_below;
    bool follows_direction;  // image_angle = direction each step
    bool shows;              // visible = 1 each step (those made hidden)
};

constexpr double FMJ_FADE = 0.1;

constexpr Fade TRAIL{0.03, true, 0.1, true, false};
constexpr Fade SNIPER{0.03, true, 0.1, true, false};
constexpr Fade HSNIPER{0.02, true, 0.1, true, false};
constexpr Fade LASER{0.03, false, 0.1, true, false};
constexpr Fade ROACH_PISTOL{0.04, true, 0.1, true, false};
constexpr Fade CARBINE{0.04, true, 0.1, true, false};
constexpr Fade SAWEDOFF{0.055, false, 0.15, true, true};
constexpr Fade RIFLE{0.045, true, 0.15, false, true};
constexpr Fade ASSAULT{0.08, true, 0.1, true, false};
constexpr Fade RAIL{0.03, false, 0.1, true, false};

// The hud's upgrade values; off while there is no hud.
bool FmjOn() { return instance_exists(hud) && hud[swag_vars][6] > 1; }
bool BlingOn() { return instance_exists(hud) && hud[swag_vars][15] == 1; }

void Step(const Fade& fade) {
    if (fade.follows_direction) self[image_angle] = self[direction];
    bool faster = fade.fmj && self[friendly] == 1 && FmjOn();
    self[image_alpha] -= faster ? FMJ_FADE : fade.per_step;
    if (self[image_alpha] < fade.removed_below) instance_destroy();
    if (fade.shows) self[visible] = 1;
}

void ChildCreate() {
    self[friendly] = 0;
    self[image_angle] = self[direction];
    event_inherited();
}

// The light colours of "Bling", drawn in turn until one succeeds.
constexpr double BLING_COLOURS[] = {65535, 32768, 16711935, 255};
constexpr double BLING_LAST = 16776960;

}  // namespace

HNL_EVENT(hnl_Object_bullet_trail_Create_0) {
    self[image_angle] = self[direction];
    self[friendly] = 0;
    if (BlingOn()) action_set_alarm(1, 0);
    self[alt_blend] = WHITE;
}
HNL_EVENT(hnl_Object_bullet_trail_Alarm_0) {
    for (double colour : BLING_COLOURS) {
        if (random(10) > 8) {
            self[alt_blend] = colour;
            return;
        }
    }
    self[alt_blend] = BLING_LAST;
}
HNL_EVENT(hnl_Object_bullet_trail_Step_0) { Step(TRAIL); }
// The streak and a second copy 40 pixels further along the heading.
HNL_EVENT(hnl_Object_bullet_trail_Draw_0) {
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[image_alpha]);
    draw_sprite_ext(self[sprite_index], self[image_index], self[x] + scr_trigx(40), self[y] + scr_trigy(40),
                    self[image_xscale], self[image_yscale], self[image_angle], self[image_blend], self[image_alpha]);
}

HNL_EVENT(hnl_Object_bullet_sniper_trail_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_sniper_trail_Step_0) { Step(SNIPER); }
HNL_EVENT(hnl_Object_bullet_hsniper_trail_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_hsniper_trail_Step_0) { Step(HSNIPER); }
HNL_EVENT(hnl_Object_bullet_laser_trail_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_laser_trail_Step_0) { Step(LASER); }
HNL_EVENT(hnl_Object_bullet_trail_roach_pistol_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_trail_roach_pistol_Step_0) { Step(ROACH_PISTOL); }
HNL_EVENT(hnl_Object_bullet_trail_carbine_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_trail_carbine_Step_0) { Step(CARBINE); }
HNL_EVENT(hnl_Object_bullet_trail_sawedoff_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_trail_sawedoff_Step_0) { Step(SAWEDOFF); }
HNL_EVENT(hnl_Object_bullet_trail_rifle_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_trail_rifle_Step_0) { Step(RIFLE); }
HNL_EVENT(hnl_Object_bullet_trail_assault_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_trail_assault_Step_0) { Step(ASSAULT); }
HNL_EVENT(hnl_Object_bullet_rail_trail_Create_0) { ChildCreate(); }
HNL_EVENT(hnl_Object_bullet_rail_trail_Step_0) { Step(RAIL); }

}  // namespace hnl
