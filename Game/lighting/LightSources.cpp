// The glows of the light sources, drawn into the map after the silhouettes.
#include "Game/lighting/LightPass.h"

namespace hnl {

namespace {

// Coordinates stay as script values rather than doubles, so positions read from instances can be
// added to and passed on to the draw calls without conversion.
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
    // The scales are fractions of size factor times flicker, written as 1.0 / n because
    // whole-number division would give 0. With `sun_scaler` 3 and `torch_scale` 1, the first
    // tongue is 1.5 by 0.5 and the base is 24 / 11, about 2.18.
    static const Tongue TONGUES[5] = {{1.0 / 2, 1.0 / 6, 205}, {1.0 / 4, 1.0 / 3, 25}, {1.0 / 4, 1.0 / 4, -45},
                                      {1.0 / 3, 1.0 / 5, -135}, {1.0 / 3, 1.0 / 6, 180}};
    Value s = self[sun_scaler];
    {
        // The base and the first two tongues take the flicker left by whatever was drawn before
        // them; nothing is renewed until the third tongue.
        Value t = self[torch_scale];
        draw_sprite_ext(spr_lantern_blend, 0, at[0].px, at[0].py, s * t * 8 / 11, s * t * 8 / 11, 0,
                        floor(colour + self[torch_jitter_color]), t * baseAlpha);
    }
    for (int k = 0; k < 5; k++) {
        if (k == 2 || k == 4) scr_recompute_torch_vars();
        // Read again for every tongue, since the script call above may just have replaced
        // `torch_scale`; a value kept from before the loop would freeze the flicker. The size
        // factor `s` is not touched by that script, so one read serves.
        Value t = self[torch_scale];
        draw_sprite_ext(spr_mine_helmet_glow, 0, at[k + 1].px, at[k + 1].py, s * t * TONGUES[k].xs,
                        s * t * TONGUES[k].ys, TONGUES[k].angle, floor(colour + self[torch_jitter_color]),
                        t * tongueAlpha);
    }
}

void SunGlows() {
    // The walk keeps its place in `self[i]` and `self[ID]`, so a body passed to it must not start
    // a second walk: that would overwrite both and upset the outer loop.
    Lighting_EachInstance(sun, [] {
        self[sun_scaler] = 3;
        self[c_glow] = 4235519;
        Value sx = of(self[ID])[x], sy = of(self[ID])[y];
        // The base sits on the sun itself, while all five tongues start from a point 5 pixels to
        // its right and are then pushed out by their own fixed offsets.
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
    // Captured by value, so the body holds its own copies of the kind's numbers. The size factor
    // goes through `self` because FlameGlow reads it from there and not from a parameter.
    Lighting_EachInstance(kind, [=] {
        self[sun_scaler] = scaler;
        self[dist] = spread;
        Value cx = of(self[ID])[x], cy = of(self[ID])[y], d = self[dist];
        // With a spread of 64 the base lies at +64, 0 from the instance and the tongues at about
        // -64, +21; +64, -21; +53, +48; -32, +43 and -64, 0.
        const Point at[6] = {{cx + d, cy},
                             {cx - d, cy + d / 3},
                             {cx + d, cy - d / 3},
                             {cx + 5 + d * 3 / 4, cy + d * 3 / 4},
                             {cx - d / 2, cy + d * 2 / 3},
                             {cx - d, cy}};
        FlameGlow(at, of(self[ID])[myColor], baseAlpha, tongueAlpha);
    });
}

// The bench's and the figure's flame: a smaller base than the creatures'
// and no size factor; `swag_color` and the alpha factor are the kind's.
void BenchFlames(const Object& kind, double colour, double strength) {
    Lighting_EachInstance(kind, [=] {
        self[swag_color] = colour;
        // At strength 1 `swag_alpha` keeps whatever value it had. The drawing below uses
        // `strength` itself, so the field has no effect on this flame.
        if (strength != 1) self[swag_alpha] = strength;
        struct Layer {
            double dx, dy, xs, ys, angle;
        };
        static const Layer LAYERS[5] = {{15, -10, 1.0 / 2, 1.0 / 6, 45},  {20, 10, 1.0 / 4, 1.0 / 3, 135},
                                        {13, 15, 1.0 / 4, 1.0 / 4, -45},  {9, 32, 1.0 / 3, 1.0 / 5, -135},
                                        {5, 5, 1.0 / 3, 1.0 / 6, 180}};
        Value t = self[torch_scale];
        // The strength weakens the light but not its size: at 0.5 and a `torch_scale` of 1, the
        // base is drawn at alpha 0.325 and each tongue at 0.5, with the same scales as at full
        // strength.
        draw_sprite_ext(spr_lantern_blend, 0, of(self[ID])[x], of(self[ID])[y], t * 5 / 11, t * 5 / 11, 0,
                        floor(self[swag_color] + self[torch_jitter_color]), t * 0.65 * strength);
        for (int k = 0; k < 5; k++) {
            // The flicker is renewed at the same two places as in FlameGlow, and `t` must be read
            // after it to pick up the new scale.
            if (k == 2 || k == 4) scr_recompute_torch_vars();
            t = self[torch_scale];
            draw_sprite_ext(spr_mine_helmet_glow, 0, of(self[ID])[x] + LAYERS[k].dx, of(self[ID])[y] + LAYERS[k].dy,
                            t * LAYERS[k].xs, t * LAYERS[k].ys, LAYERS[k].angle,
                            floor(self[swag_color] + self[torch_jitter_color]), t * strength);
        }
    });
}

void BulletGlows() {
    // The hud is tested first because its `swag_vars` can be read only while it exists; the order
    // of the two tests matters.
    if (!instance_exists(hud) || !(hud[swag_vars][6] > 1)) return;
    Lighting_EachInstance(bullet_generic, [] {
        Value b = self[ID];
        if (!(of(b)[friendly] == 1)) return;
        Value angle = of(b)[image_angle];
        // The glow is centred 90 pixels ahead of the bullet along its angle. Both axes use
        // `image_xscale`, so it keeps its proportions even when the bullet is stretched in one
        // direction.
        draw_sprite_ext(spr_torch_glow, 0, of(b)[x] + scr_trigx2(90, angle), of(b)[y] + scr_trigy2(90, angle),
                        0.5 * of(b)[image_xscale], 0.5 * of(b)[image_xscale], angle, 255, 1);
        // The head replaces the light under it: drawn opaque, then the
        // pass's additive mode is back.
        draw_set_blend_mode(bm_normal);
        draw_sprite_ext(spr_fmj_bullet_header, 0, of(b)[x], of(b)[y], of(b)[image_xscale], of(b)[image_yscale], angle,
                        255, 1);
        draw_set_blend_mode(bm_add);
    });
}

void LootAndMedals() {
    Lighting_EachInstance(loot_small, [] {
        Value l = self[ID];
        // The walk also visits descendants of `loot_small`, so the exact object is compared here:
        // the object itself gets 0.17 and its descendants 0.25. At intensity 0.5 and an x scale of
        // 1 that gives sizes of 0.085 and 0.125, both at alpha 0.5.
        double k = of(l)[object_index] == loot_small ? 0.17 : 0.25;
        Value size = k * of(l)[intensity] * of(l)[image_xscale];
        draw_sprite_ext(spr_torch_glow, 0, of(l)[x], of(l)[y], size, size, 0, global[c_mushroom_yellow],
                        of(l)[intensity]);
    });
    Lighting_EachInstance(medal, [] {
        Value m = self[ID];
        draw_sprite_ext(spr_torch_glow, 0, of(m)[x], of(m)[y], 0.6 * of(m)[image_xscale], 0.25 * of(m)[image_xscale], 0,
                        255, 0.35);
        // Renewed for each medal, so several medals shake independently. The wide glow drawn
        // before this call stays steady; only the medal's own sprite is moved and resized.
        scr_recompute_torch_vars();
        Value size = of(m)[scale] * self[torch_scale];
        draw_sprite_ext(of(m)[sprite_index], floor(of(m)[image_index]), of(m)[x] + self[torch_jitterx],
                        of(m)[y] + self[torch_jittery], size, size, of(m)[image_angle],
                        floor(255 + self[torch_jitter_color]), 1);
    });
}

// The player's own glows, at the player glow point, in rooms darker than
// normal.
void PlayerGlows() {
    // The glow point is updated before the early return below, because HeldGlowsticks uses it
    // later at any light level. When the player is gone the last position is kept.
    if (instance_exists(guy)) {
        self[guyglowx] = guy[x];
        self[guyglowy] = guy[y];
    }
    // LightLevel has already set `grading` at the start of this step, so the test sees the current
    // room's markers.
    if (self[grading] == "normal" || !instance_exists(hud)) return;
    draw_sprite_ext(spr_guy_glow, 0, self[guyglowx], self[guyglowy], 1, 1, 0, self[color_lantern], 1);
    Value inHand = hud[slots][hud[current_item_index]];
    // These glows stand for items carried but not held. A torch is left out while either the torch
    // or the lantern is in hand, the lantern only while it is in hand itself. With both carried
    // and neither held, both glows are added together.
    if (scr_item_has("torch") > 0.5 && !(inHand == "torch") && !(inHand == "lantern")) {
        scr_recompute_torch_vars();
        draw_sprite_ext(spr_torch_small_glow, 0, self[guyglowx] + self[torch_jitterx],
                        self[guyglowy] + self[torch_jittery], self[torch_scale], self[torch_scale], 0,
                        floor(self[color_torch] + self[torch_jitter_color]), 1);
    }
    if (scr_item_has("lantern") > 0.5 && !(inHand == "lantern"))
        draw_sprite_ext(spr_torch_small_glow, 0, self[guyglowx], self[guyglowy], 2, 2, 0, c_white, 1);
}

void LyingGlowsticks() {
    struct Stick {
        const Object* object;
        const Var* colour;
    };
    // Each row holds the address of a global colour's name, and the colour is looked up at drawing
    // time, so a change to the global shows in the next pass.
    for (Stick stick : {Stick{&glowstick, &c_glowstick_green}, Stick{&glowstick_purple, &c_glowstick_purple},
                        Stick{&glowstick_blue, &c_glowstick_blue}}) {
        Lighting_EachInstance(*stick.object, [&] {
            draw_sprite_ext(spr_torch_glow, 0, of(self[ID])[x], of(self[ID])[y], 1, 1, 0, global[*stick.colour], 1);
        });
    }
    Lighting_EachInstance(glowstick_orange, [] {
        // The orange stick takes its size and colour from the instance: a `hue_counter_max` of 8
        // gives 8 * 1.5 * 0.125 = 1.5, the size of the one held in the hand.
        Value size = of(self[ID])[hue_counter_max] * 1.5 * 0.125;
        draw_sprite_ext(spr_torch_glow, 0, of(self[ID])[x], of(self[ID])[y], size, size, 0, of(self[ID])[hue], 1);
    });
}

void TitleLights() {
    Lighting_EachInstance(menu_title, [] {
        scr_recompute_torch_vars();
        draw_sprite_ext(spr_title, 0, of(self[ID])[x] + self[torch_jitterx], of(self[ID])[y] + self[torch_jittery],
                        self[torch_scale], self[torch_scale], 0, floor(16711680 + self[torch_jitter_color]), 1);
    });
    if (global[room] == 1) {
        Lighting_EachInstance(blood_particle, [] {
            // Without water the line falls back to 0, so only particles above the top edge of the
            // room pass the test below. With water, those above its surface do.
            Value waterLine = instance_exists(water) ? Value(water[y]) : Value(0);
            if (!(of(self[ID])[y] < waterLine)) return;
            // The conversion cuts off the fraction: a random 2.7 becomes 3.7 and then 3 copies.
            // The count is at least 1, and each copy gets its own jitter, which blurs the particle
            // into a flicker.
            int n = static_cast<int>((random(3) + 1).Real());
            for (int k = 0; k < n; k++) {
                scr_recompute_torch_vars();
                Value t = self[torch_scale];
                draw_sprite_ext(of(self[ID])[sprite_index], 0, of(self[ID])[x] + self[torch_jitterx],
                                of(self[ID])[y] + self[torch_jittery], t * (1 + random(0.5)), t, 0,
                                floor(c_white + self[torch_jitter_color]), 1);
            }
        });
    }
    Lighting_EachInstance(back_button, [] {
        // The flicker is renewed even for a hidden button, before the visibility test. Moving it
        // below the test would change which values later stages inherit and how many random
        // numbers are drawn.
        scr_recompute_torch_vars();
        if (!(of(self[ID])[visible] == 1)) return;
        draw_sprite_ext(spr_torch_glow, 0, of(self[ID])[x] + self[torch_jitterx], of(self[ID])[y] + self[torch_jittery],
                        0.7 * self[torch_scale], 0.7 * self[torch_scale], 0,
                        floor(c_white + self[torch_jitter_color]), 0.5);
    });
}

// The point 70 pixels out along the arm from which held lights shine; the
// offset across the arm moves it up or down only.
Point HandPoint(double across) {
    Value a = arm[image_angle];
    return {arm[x] + scr_trigx2(70, a), arm[y] + scr_trigy2(70, a) + scr_trigy2(across, a - 90)};
}

void HeldGlowsticks(const Value& held) {
    struct Stick {
        const char* word;
        const Var* colour;  // nullptr: the arm's own hue
        double size;
    };
    static const Stick STICKS[] = {{"glowstick", &c_glowstick_green, 1},
                                   {"glowstick_blue", &c_glowstick_blue, 1},
                                   {"glowstick_orange", nullptr, 1.5},
                                   {"glowstick_purple", &c_glowstick_purple, 1}};
    for (const Stick& stick : STICKS) {
        // The arm is tested before HandPoint and before its `hue` is read; a stick named in the
        // hand but with no arm present draws nothing.
        if (!(held == stick.word) || !instance_exists(arm)) continue;
        Point at = HandPoint(20);
        Value colour = stick.colour ? Value(global[*stick.colour]) : Value(arm[hue]);
        draw_sprite_ext(spr_torch_glow, 0, at.px, at.py, stick.size, stick.size, 0, colour, 1);
    }
    // An orange stick that is carried but not held still glows faintly at the player. Size and
    // colour come from `mister_dj`; without it the size is 0 and nothing shows. With
    // `hue_counter_max` 8 and `torch_scale` 1 the size is 5 / 11, about 0.45.
    if (instance_exists(hud) && scr_item_has("glowstick_orange") > 0.5 && !(held == "glowstick_orange")) {
        Value dj = instance_exists(mister_dj) ? Value(mister_dj[hue_counter_max]) : Value(0);
        Value hueNow = instance_exists(mister_dj) ? Value(mister_dj[hue]) : Value(0);
        Value size = self[torch_scale] * 5 / 11 * dj * 0.125;
        draw_sprite_ext(spr_lantern_blend, 0, self[guyglowx], self[guyglowy], size, size, 0,
                        floor(hueNow + self[torch_jitter_color]), self[torch_scale] * 0.35);
    }
}

void LyingItems() {
    struct Still {
        const Object* object;
        double dy, size, colour;
    };
    Lighting_EachInstance(lantern, [] {
        draw_sprite_ext(spr_lantern_blend, 0, of(self[ID])[x], of(self[ID])[y], 1.3, 1.3, 0, self[color_lantern], 1);
    });
    for (Still item : {Still{&health_fountain, 0, 0.175, c_white}, Still{&life_support, 4, 0.25, 32768},
                       Still{&save_fountain, 4, 0.25, c_white}}) {
        Lighting_EachInstance(*item.object, [&] {
            draw_sprite_ext(spr_lantern_blend, 0, of(self[ID])[x], of(self[ID])[y] + item.dy, item.size, item.size, 0,
                            item.colour, 1);
        });
    }
    Lighting_EachInstance(lever, [] {
        Value l = self[ID];
        // The blinker is compared with a small tolerance, so a value that reached 1 through
        // fractional steps still counts as bright.
        bool bright = abs(of(l)[blinker] - 1) < 0.00001;
        // The x offset is multiplied by the lever's own x scale, so on a mirrored lever the light
        // moves to the other side.
        draw_sprite_ext(spr_torch_glow, 0, of(l)[x] + 46 * of(l)[image_xscale], of(l)[y] - 25, 1.0 / 7, 1.0 / 7, 0,
                        of(l)[color], bright ? 1 : 0.4);
    });
    Lighting_EachInstance(barrel, [] {
        Value b = self[ID];
        bool bright = abs(of(b)[blinker] - 1) < 0.00001;
        double size = bright ? 1 / 2.1 : 1.0 / 3;
        draw_sprite_ext(spr_torch_glow, 0, of(b)[x], of(b)[y], size, size, 0, of(b)[color], bright ? 1 : 0.3);
    });
    Lighting_EachInstance(pistol_shells, [] {
        Value c = self[ID];
        Value size = 0.25 * of(c)[intensity] * of(c)[image_xscale];
        // Intensity drives both size and opacity, and opacity runs out first: at 1 the glow has
        // size 0.25 and alpha 0.75, while at 0.25 it is fully transparent though its size is not
        // yet 0.
        draw_sprite_ext(spr_torch_glow, 0, of(c)[x], of(c)[y], size, size, 0, of(c)[color], of(c)[intensity] - 0.25);
    });
    struct Glint {
        const Object* object;
        double size, colour, alpha;
        const Var* tint;  // a global colour, or nullptr for `colour`
    };
    for (Glint g : {Glint{&lock, 0.4, c_white, 0.8, nullptr}, Glint{&lock_low, 0.4, 255, 0.8, nullptr},
                    Glint{&drop_nade, 0.25, 0, 0.75, &c_mushroom_green}, Glint{&nade, 0.25, 0, 0.75, &c_mushroom_green}}) {
        Lighting_EachInstance(*g.object, [&] {
            Value size = g.size * of(self[ID])[image_xscale];
            // When a row names a `tint`, its own `colour` of 0 is only a filler and is never
            // drawn.
            Value colour = g.tint ? Value(global[*g.tint]) : Value(g.colour);
            draw_sprite_ext(spr_torch_glow, 0, of(self[ID])[x], of(self[ID])[y], size, size, 0, colour, g.alpha);
        });
    }
    for (auto [object, colour] : {std::pair{&key, c_white}, {&key_low, 255.0}}) {
        // The colour is copied under its own name because C++ before C++20 does not allow a
        // structured binding to be captured directly.
        Lighting_EachInstance(*object, [colour = colour] {
            Value k = self[ID];
            Value size = 0.28 * of(k)[intensity] * of(k)[image_xscale];
            draw_sprite_ext(spr_torch_glow, 0, of(k)[x], of(k)[y], size, size, 0, colour, of(k)[intensity]);
        });
    }
}

// A key in the hand glows 58 pixels along the aim. Both keys need the arm:
// without it there is no hand to place the glow at.
void HeldKeys(const Value& held) {
    for (auto [word, colour] : {std::pair{"key", c_white}, {"key_low", 255.0}}) {
        if (!(held == word) || !instance_exists(arm)) continue;
        Value a = arm[image_angle];
        Value size = arm[image_xscale] * 0.1725;
        draw_sprite_ext(spr_torch_glow, 0, arm[x] + scr_trigx2(58, a), arm[y] + scr_trigy2(58, a), size, size, 0,
                        colour, 0.82);
    }
}

// A flash lights the room in a few flickering layers that fade with the
// flash object's own alpha.
enum class FlashSize { Fixed, Wide, Scaled, Small };
// Only Fixed and Wide use `size`. Scaled takes the instance's `scale` instead and Small a fixed
// sixth, so editing `size` in those rows changes nothing.
struct FlashKind {
    const Object* object;
    int layers;
    const Resource* sprite;  // nullptr: the instance's own sprite
    double size;
    FlashSize sizing;
    bool doubleJitter, turned;
    double colour;  // negative: the instance's `flash_color`; -2: its `color`
};

void Flashes() {
    const FlashKind KINDS[] = {
        {&muzzle_flash, 2, &spr_muzzle_flash, 1.25, FlashSize::Fixed, false, true, -1},
        {&health_flash, 2, &spr_torch_glow, 0.6, FlashSize::Wide, false, true, -1},
        {&nade_bounce_flash, 2, &spr_muzzle_flash, 0.625, FlashSize::Fixed, false, true, -1},
        {&shotgun_flash, 0, &spr_muzzle_flash, 0, FlashSize::Fixed, false, true, -1},
        {&nade_flash, 4, &spr_splosion_glow, 1, FlashSize::Scaled, true, false, 4235519},
        {&shawroach_buff, 2, nullptr, 1, FlashSize::Fixed, true, false, 8388736},
        {&being_buffed, 2, &spr_splosion_glow, 0.2, FlashSize::Fixed, true, false, 8388736},
        {&nade_flash_small, 4, &spr_splosion_glow, 1.0 / 6, FlashSize::Small, false, false, -2},
    };
    for (const FlashKind& kind : KINDS) {
        Lighting_EachInstance(*kind.object, [&kind] {
            Value f = self[ID];
            // Draws one layer and renews the flicker first, so each layer of a flash has its own
            // offset and scale. The offset reaches 5 pixels either way, or 10 with `doubleJitter`.
            auto layer = [&](double size) {
                scr_recompute_torch_vars();
                double jitter = kind.doubleJitter ? 2 : 1;
                Value t = self[torch_scale];
                Value xs = size * t, ys = size * t;
                if (kind.sizing == FlashSize::Wide) {
                    xs = xs * of(f)[image_xscale];
                    ys = ys * of(f)[image_yscale];
                } else if (kind.sizing == FlashSize::Scaled) {
                    xs = t * of(f)[scale];
                    ys = xs;
                } else if (kind.sizing == FlashSize::Small) {
                    xs = t / 6;
                    ys = xs;
                }
                // The two negative markers are compared exactly, which is sound because small
                // whole numbers are exact in a double. Colours fixed in the table get the colour
                // jitter; colours read from an instance are used as they are.
                Value colour = kind.colour == -1   ? Value(of(f)[flash_color])
                               : kind.colour == -2 ? Value(of(f)[color])
                                                   : floor(kind.colour + 2 * self[torch_jitter_color]);
                Value sprite = kind.sprite ? Value(kind.sprite->index) : Value(of(f)[sprite_index]);
                draw_sprite_ext(sprite, 0, of(f)[x] + jitter * self[torch_jitterx],
                                of(f)[y] + jitter * self[torch_jittery], xs, ys,
                                kind.turned ? Value(of(f)[image_angle]) : Value(0), colour, of(f)[image_alpha]);
            };
            // The shotgun is recognised by the address of its object and always gets two layers, a
            // large one and a smaller one. The zero layer count and size in its table row are
            // therefore never used.
            if (kind.object == &shotgun_flash) {
                layer(2);
                layer(1.25);
                return;
            }
            // The fraction is cut off again, so 2 layers plus a random 0.7 still gives 2.
            int n = static_cast<int>((random(1) + kind.layers).Real());
            for (int k = 0; k < n; k++) layer(kind.size);
        });
    }
}

}  // namespace

// The order matters. BulletGlows covers what lies under a bullet's head, so light drawn earlier is
// hidden there while later glows still add on top. PlayerGlows must run before HeldGlowsticks,
// which uses its glow point. The flicker variables also pass from stage to stage, so moving a
// stage changes the flicker its neighbours start with.
void Lighting_SourceGlows() {
    BenchFlames(swag_bench, 65535, 1);
    BenchFlames(vask, 16711680, 0.5);
    BulletGlows();
    LootAndMedals();
    PlayerGlows();
    LyingGlowsticks();
    TitleLights();
    // The item in the hand is read once for every light held in it.
    Value held = instance_exists(hud) ? Value(hud[current_item]) : Value(0);
    HeldGlowsticks(held);
    LyingItems();
    HeldKeys(held);
    Lighting_MotesDoorsAndLamps();
    Lighting_ArmourAndHelmets();
    Lighting_MemoriesRaysAndBulbs();
    Lighting_LivingGlows(held);
    Lighting_ProjectileGlows();
    Flashes();
    Lighting_HandLights(held);
}

// Runs before the source glows, so the flames lie beneath any bullet head drawn there. The last
// row is a weaker, tighter version of the creature flame: at `torch_scale` 1 its base has scale
// 0.5 * 8 / 11, about 0.36, against about 1.09 for the row above it.
void Lighting_FlameGlows() {
    SunGlows();
    CreatureFlames(boss_gen, 2.5, 64, 0.65, 1);
    CreatureFlames(bleeder, 1.5, 64, 0.65, 1);
    CreatureFlames(bleeder_pieces, 0.5, 48, 0.15, 0.4);
}


}  // namespace hnl
