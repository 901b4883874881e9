// The glows of the light sources, drawn into the map after the silhouettes.
#include "Game/lighting/LightPass.h"

namespace hnl {

namespace {

struct Point {
    Value px, py;
};

// A living flame: a base glow and five tongues, scaled and faded by the
// flicker, which is renewed after the second and the fourth tongue so the
// tongues do not all tremble alike. The size factor is in `sun_scaler`.
void FlameGlow(const Point (&at)[6], const Value& colour, double baseAlpha, double tongueAlpha) {
    struct Tongue {
        double xs, ys, angle;
    };
    static const Tongue TONGUES[5] = {{1.0 / 2, 1.0 / 6, 205}, {1.0 / 4, 1.0 / 3, 25}, {1.0 / 4, 1.0 / 4, -45},
                                      {1.0 / 3, 1.0 / 5, -135}, {1.0 / 3, 1.0 / 6, 180}};
    Value s = self[sun_scaler];
    {
        Value t = self[torch_scale];
        draw_sprite_ext(spr_lantern_blend, 0, at[0].px, at[0].py, s * t * 8 / 11, s * t * 8 / 11, 0,
                        floor(colour + self[torch_jitter_color]), t * baseAlpha);
    }
    for (int k = 0; k < 5; k++) {
        if (k == 2 || k == 4) scr_recompute_torch_vars();
        Value t = self[torch_scale];
        draw_sprite_ext(spr_mine_helmet_glow, 0, at[k + 1].px, at[k + 1].py, s * t * TONGUES[k].xs,
                        s * t * TONGUES[k].ys, TONGUES[k].angle, floor(colour + self[torch_jitter_color]),
                        t * tongueAlpha);
    }
}

void SunGlows() {
    Lighting_EachInstance(sun, [] {
        self[sun_scaler] = 3;
        self[c_glow] = 4235519;
        Value sx = of(self[ID])[x], sy = of(self[ID])[y];
        const Point at[6] = {{sx, sy},
                             {sx + 5 + scr_trigx2(10, 0), sy + scr_trigy2(10, 90)},
                             {sx + 5 + scr_trigx2(15, 0), sy + scr_trigy2(-10, 90)},
                             {sx + 5 + scr_trigx2(128, 0), sy + scr_trigy2(-15, 45)},
                             {sx + 5 + scr_trigx2(-4, -135), sy + scr_trigy2(-32, 135)},
                             {sx + 5, sy + scr_trigy2(-5, 90)}};
        FlameGlow(at, self[c_glow], 0.65, 1);
    });
}

// The glowing creatures: the base sits `dist` right of the instance and the
// tongues spread `dist` to either side, in the creature's own colour.
void CreatureFlames(const Object& kind, double scaler, double spread, double baseAlpha, double tongueAlpha) {
    Lighting_EachInstance(kind, [=] {
        self[sun_scaler] = scaler;
        self[dist] = spread;
        Value cx = of(self[ID])[x], cy = of(self[ID])[y], d = self[dist];
        const Point at[6] = {{cx + d, cy},
                             {cx - d, cy + d / 3},
                             {cx + d, cy - d / 3},
                             {cx + 5 + d * 3 / 4, cy + d * 3 / 4},
                             {cx - d / 2, cy + d * 2 / 3},
                             {cx - d, cy}};
        FlameGlow(at, of(self[ID])[myColor], baseAlpha, tongueAlpha);
    });
}

}  // namespace

void Lighting_FlameGlows() {
    SunGlows();
    CreatureFlames(boss_gen, 2.5, 64, 0.65, 1);
    CreatureFlames(bleeder, 1.5, 64, 0.65, 1);
    CreatureFlames(bleeder_pieces, 0.5, 48, 0.15, 0.4);
}

void Lighting_SourceGlows() {}

}  // namespace hnl
