// The glows of the room's fittings and of the things lying or living in it:
// glow motes, arena doors, lamps and bulbs, access units, sun rays, doorway
// lights, armour and helmets, mushrooms, vials, torches, creatures and
// projectiles. Each table row is one instance loop of the pass.
#include "Game/lighting/LightPass.h"

namespace hnl {

namespace {

// Lets a flag with a small rounding error pass: 0.999999 counts as 1, 0.9999 does not.
bool Equals(const Value& value, double number) { return abs(value - number) < 0.00001; }

// A lamp's halo: a glow displaced by a quarter of the last flicker and
// scaled by it; it never renews the flicker itself.
void LampHalo(const Value& l, double widthFactor, double heightFactor, const Value& colour, const Value& alpha) {
    // Adding 3 and taking a quarter damps the flicker: a scale of 1 gives exactly the width
    // factor, while 1.2 gives 1.05 times it, so a swing of 20 percent shows as 5.
    Value ts = self[torch_scale];
    draw_sprite_ext(spr_torch_glow, 0, of(l)[x] + self[torch_jitterx] * 0.25, of(l)[y] + self[torch_jittery] * 0.25,
                    (ts + 3) * widthFactor * 0.25, (ts + 3) * heightFactor * 0.25, 0,
                    colour + self[torch_jitter_color], alpha);
}

// Angle 270 points straight down, so the cone hangs from 5 pixels below the lamp's origin.
void LampCone(const Value& l, const Resource& cone, const Value& colour, const Value& alpha) {
    draw_sprite_ext(cone, 0, of(l)[x], of(l)[y] + 5, 1, 1, 270, colour, alpha);
}

// One steady glow at an instance's own point, in its own scales, angle and
// alpha: the sun rays and doorway lights.
void OwnShapeGlow(const Object& kind, const Resource& sprite, const Var& colour) {
    // Shape, place and alpha come from the light itself, but the colour is looked up in the
    // running instance, which must hold it before the pass gets here.
    Lighting_EachInstance(kind, [&] {
        Value l = self[ID];
        draw_sprite_ext(sprite, 0, of(l)[x], of(l)[y], of(l)[image_xscale], of(l)[image_yscale], of(l)[image_angle],
                        self[colour], of(l)[image_alpha]);
    });
}

// Uses none of the torch variables, so these dots do not flicker and leave the shared flicker as
// it was.
void SteadyDot(const Object& kind, double size, const Var& colour) {
    Lighting_EachInstance(kind, [&] {
        draw_sprite_ext(spr_torch_glow, 0, of(self[ID])[x], of(self[ID])[y], size, size, 0, self[colour], 1);
    });
}

// A flame of a base glow and five tongues, turned by the wearer's head
// direction `h` and mirrored by its facing `s`: the glowing armour, worn or
// lying, and the armoured wraith.
void TurnedFlame(const Value& ax, const Value& ay, const Value& h, const Value& s, const Value& bx, const Value& by,
                 double baseScale, const Value& tint) {
    // `a` and `b` are the offsets from the body, `f` and `g` the width and height factors. `alpha`
    // is the tongue's angle in degrees here, not its transparency.
    struct Tongue {
        double a, b, f, g, alpha;
        bool along;  // the fifth tongue has no length across
    };
    static const Tongue TONGUES[5] = {{10, 10, 1.0 / 2, 1.0 / 6, 45, true},
                                      {15, -10, 1.0 / 4, 1.0 / 3, 135, true},
                                      {8, -15, 1.0 / 4, 1.0 / 4, -45, true},
                                      {4, -32, 1.0 / 3, 1.0 / 5, -135, true},
                                      {0, -5, 1.0 / 3, 1.0 / 6, 180, false}};
    Value ts = self[torch_scale];
    // The base glow has its own point, which for worn armour is the player's glow point and not
    // the body position the tongues are placed from.
    draw_sprite_ext(spr_lantern_blend, 0, bx, by, ts * baseScale, ts * baseScale, 0, tint + self[torch_jitter_color],
                    ts * 0.65);
    for (int k = 0; k < 5; k++) {
        const Tongue& t = TONGUES[k];
        // Read again for each tongue because the renewal at the end of the loop may have changed
        // it.
        ts = self[torch_scale];
        Value px = t.along ? ax + 5 + scr_trigx2(t.a, h - 90) * s : ax + 5;
        Value py = ay + scr_trigy2(t.b, h);
        // Facing mirrors both the width and the angle: with `h` at 90 the first tongue leans 45
        // degrees for `s` 1 and -45 for `s` -1.
        draw_sprite_ext(spr_mine_helmet_glow, 0, px, py, t.f * ts * s, t.g * ts, (h - 90) + s * t.alpha,
                        tint + self[torch_jitter_color], ts);
        // The flicker is renewed after the second and fourth tongues, so the base and the first
        // two share one flicker, the next two another and the last a third. That last one stays in
        // the shared variables for whatever is drawn afterwards.
        if (k == 1 || k == 3) scr_recompute_torch_vars();
    }
}

// The heavy and medium armour: one flickering base glow, no renewal.
void ArmourBase(const Value& px, const Value& py, const Value& colour) {
    // The multiplication comes before the division: `2 / 11` on its own would be an integer
    // division and give 0. A torch scale of 1.1 gives a size of 0.2 and an alpha of 0.715.
    Value ts = self[torch_scale];
    draw_sprite_ext(spr_lantern_blend, 0, px, py, ts * 2 / 11, ts * 2 / 11, 0, colour + self[torch_jitter_color],
                    ts * 0.65);
}

}  // namespace

void Lighting_MotesDoorsAndLamps() {
    Lighting_EachInstance(glow_particle, [] {
        Value g = self[ID];
        // Opacity and intensity enter both the size and the alpha, so an ageing mote shrinks while
        // it fades: at opacity 0.5, intensity 1 and scale 1 it has size 0.1625 and alpha 0.5.
        Value size = of(g)[opacity] * 0.325 * of(g)[intensity] * of(g)[image_xscale];
        draw_sprite_ext(spr_torch_glow, 0, of(g)[x], of(g)[y], size, size, 0, of(g)[color],
                        of(g)[intensity] * of(g)[opacity]);
    });
    Lighting_EachInstance(door_haven, [] {
        Value d = self[ID];
        // The alpha runs 0.25 below the intensity, so a door at 1 glows with 0.75 and one at 0.25
        // has faded out.
        draw_sprite_ext(spr_torch_glow, 0, of(d)[x] + 16, of(d)[y] + 32, of(d)[intensity] * 0.75 * of(d)[image_xscale],
                        of(d)[intensity] * of(d)[image_xscale], 0, c_white, of(d)[intensity] - 0.25);
    });
    Lighting_EachInstance(industrial_light, [] {
        Value l = self[ID];
        // A sound lamp that is switched off shows just a small dot while its blinker is on.
        // `bulb_on` keeps this case and the next apart, and a broken bulb gets neither.
        if (Equals(of(l)[blinker], 1) && Equals(of(l)[bulb_on], 0) && Equals(of(l)[bulb_broken], 0))
            draw_sprite_ext(spr_torch_glow, 0, of(l)[x] - of(l)[sprite_width] * 0.5 + 2, of(l)[y] + 3, 1.0f / 6,
                            1.0f / 6, 0, global[c_mushroom_yellow], 1);
        if (Equals(of(l)[bulb_on], 1) && Equals(of(l)[bulb_broken], 0)) {
            LampCone(l, spr_industrial_glow, of(l)[color], of(l)[image_alpha]);
            Value ts = self[torch_scale];
            // The same damped flicker as in LampHalo, but flattened: a torch scale of 1 gives 0.2
            // across and about 0.059 in height.
            draw_sprite_ext(spr_torch_glow, 0, of(l)[x] + self[torch_jitterx] * 0.25,
                            of(l)[y] + self[torch_jittery] * 0.25, 0.2 * (ts + 3) * 0.25,
                            (ts + 3) * 0.0588235294117647 * 0.25, 0, of(l)[color] + self[torch_jitter_color],
                            of(l)[image_alpha] - 0.2);
        }
    });
}

void Lighting_ArmourAndHelmets() {
    // Without a hud the number 0 stands in for the word, so no armour name matches it.
    Value worn = instance_exists(hud) ? Value(hud[armor]) : Value(0);
    struct Plain {
        const char* word;
        const Object* lying;
        const Var* colour;
    };
    for (Plain p : {Plain{"armor_hev", &armor_hev, &c_mushroom_green}, Plain{"armor_med", &armor_med, &c_mushroom_purple}}) {
        if (instance_exists(hud) && worn == p.word && instance_exists(guy))
            ArmourBase(self[guyglowx], self[guyglowy] + 6, global[*p.colour]);
        Lighting_EachInstance(*p.lying, [&] { ArmourBase(of(self[ID])[x], of(self[ID])[y], global[*p.colour]); });
    }
    // Must be set before the flames below, which read their tint from it.
    self[c_glow] = c_white;
    if (instance_exists(hud) && worn == "armor_glow" && instance_exists(guy))
        TurnedFlame(guy[x], guy[y], guy[helmet_angle], guy[image_xscale], self[guyglowx], self[guyglowy], 8.0 / 11,
                    self[c_glow]);
    Lighting_EachInstance(armor_glow, [] {
        Value a = self[ID];
        // Lying armour has no wearer, so it is drawn as if for a head direction of 90, which makes
        // the turn `h - 90` zero, and unmirrored.
        TurnedFlame(of(a)[x], of(a)[y], 90, 1, of(a)[x], of(a)[y], 8.0 / 11, self[c_glow]);
    });
    Lighting_EachInstance(cwraith, [] {
        Value w = self[ID];
        // Only the base glow is smaller than the armour's, 5 / 11 against 8 / 11; the tongues keep
        // their size.
        TurnedFlame(of(w)[x], of(w)[y], of(w)[helmet_angle], of(w)[image_xscale], of(w)[x], of(w)[y], 5.0 / 11,
                    self[color_hunter]);
    });
    // The worn lamp: no test that the hud exists; without it the word is no
    // string and matches nothing.
    Value helmetWord = instance_exists(hud) ? Value(hud[helmet]) : Value(0);
    if (helmetWord == "mine_helmet" && instance_exists(guy)) {
        Value h = guy[helmet_angle], s = guy[image_xscale], o = guy[helmet_offset];
        // The reach of 22 is mirrored by the facing, but the helmet's own offset along the head
        // direction is not.
        draw_sprite_ext(spr_mine_helmet_glow, 0, guy[x] + 5 + scr_trigx2(22, h - 90) * s + scr_trigx2(o, h),
                        guy[y] + scr_trigy2(24, h) + scr_trigy2(o, h), s, 1, h - 90, self[color_flashlight], 1);
    }
    Lighting_EachInstance(mine_helmet, [] {
        Value m = self[ID];
        // `r` is already the sprite's angle, so it takes the place of `h - 90` in the worn case
        // and `r + 90` that of `h`. A change to the lamp's offsets has to be made in both.
        Value r = of(m)[image_angle], s = of(m)[image_xscale];
        draw_sprite_ext(spr_mine_helmet_glow, 0, of(m)[x] + 5 + scr_trigx2(22, r) * s, of(m)[y] + scr_trigy2(24, r + 90),
                        s, 1, r, self[color_flashlight], 1);
    });
}

void Lighting_MemoriesRaysAndBulbs() {
    SteadyDot(memory, 0.6, color_gas);
    SteadyDot(memslot_full, 12.0f / 17, color_gas);
    Lighting_EachInstance(memslot, [] {
        Value m = self[ID];
        if (!Equals(of(m)[blinker], 1)) return;
        // The offset follows the horizontal scale, so the dot changes sides on a mirrored slot.
        draw_sprite_ext(spr_torch_glow, 0, of(m)[x] - 4 * of(m)[image_xscale], of(m)[y], 1.0f / 6, 1.0f / 6, 0, 255, 1);
    });
    OwnShapeGlow(obj_sun_ray, spr_sun_ray, color_sun_ray);
    Lighting_EachInstance(light_bulb, [] {
        Value l = self[ID];
        if (!Equals(of(l)[bulb_broken], 0)) return;
        LampCone(l, spr_bulb_glow, of(l)[color], 1);
        // None of the bulb loops renews the flicker, so all the bulbs drawn here waver together.
        LampHalo(l, 0.75, 0.75, of(l)[color], 0.5);
    });
    // The techno bulb descends from the second kind; its own loop draws it.
    Lighting_EachInstance(light_bulb2, [] {
        Value l = self[ID];
        if (!Equals(of(l)[bulb_broken], 0) || of(l)[object_index] == light_bulb_techno) return;
        LampCone(l, spr_bulb2_glow, of(l)[color], 1);
        LampHalo(l, 0.2, 0.2, of(l)[color], 0.8);
    });
    Lighting_EachInstance(light_bulb_techno, [] {
        Value l = self[ID];
        if (!Equals(of(l)[bulb_broken], 0)) return;
        // The techno bulb takes its colour from `hue`, where the other bulbs use `color`, for both
        // cone and halo.
        LampCone(l, spr_bulb2_glow, of(l)[hue], 1);
        LampHalo(l, 0.2, 0.2, of(l)[hue], 0.8);
    });
    // The doorway light's creation sets its alpha to 0, so the cone adds nothing visible unless
    // that alpha is raised elsewhere.
    OwnShapeGlow(obj_doorway_light, spr_doorway_light, color_lantern);
}

void Lighting_LivingGlows(const Value& held) {
    // A mushroom (or a piece) set on a techno marker takes the techno colour
    // and glows in its changing hue, sized by how long that hue lasts.
    auto shroom = [](double factor, double plainAlphaLoss, double technoAlphaLoss) {
        // Shared by whole mushrooms and pieces, which differ in the size factor and in how much is
        // taken off the alpha. It reads `self[ID]`, so it may only be called from inside an
        // instance loop.
        Value m = self[ID];
        Value size = of(m)[intensity] * factor * of(m)[image_xscale];
        // With a `hue_counter_max` of 8 the techno glow is 1.5 times the plain size, with 16 three
        // times.
        if (of(m)[color] == of(m)[c_techno])
            draw_sprite_ext(spr_torch_glow, 0, of(m)[x], of(m)[y], size * 1.5 * of(m)[hue_counter_max] * 0.125,
                            size * 1.5 * of(m)[hue_counter_max] * 0.125, 0, of(m)[hue],
                            of(m)[intensity] - technoAlphaLoss);
        else
            draw_sprite_ext(spr_torch_glow, 0, of(m)[x], of(m)[y], size, size, 0, of(m)[color],
                            of(m)[intensity] - plainAlphaLoss);
    };
    Lighting_EachInstance(mushroom_generic, [&] {
        // Pieces are passed over here because their own loop below draws them smaller and fainter;
        // without the test they would glow twice.
        if (of(self[ID])[object_index] == shroompieces_generic) return;
        shroom(0.8, 0.2, 0);
    });
    auto vial = [] {
        Value v = self[ID];
        Value size = of(v)[intensity] * 0.18 * of(v)[image_xscale];
        draw_sprite_ext(spr_torch_glow, 0, of(v)[x], of(v)[y], size, size, 0, of(v)[color], of(v)[intensity]);
    };
    Lighting_EachInstance(health_green, vial);
    for (auto [word, colour] : {std::pair{"health_green", &c_mushroom_green}, {"health_red", &c_mushroom_red}}) {
        // A vial in hand glows at a point 56 along the arm's aim and at a fixed alpha, without the
        // pulse of the lying ones.
        if (!(held == word) || !instance_exists(arm)) continue;
        Value a = arm[image_angle];
        Value size = arm[image_xscale] * 0.135;
        draw_sprite_ext(spr_torch_glow, 0, arm[x] + scr_trigx2(56, a), arm[y] + scr_trigy2(56, a), size, size, 0,
                        global[*colour], 0.75);
    }
    Lighting_EachInstance(health_red, vial);
    // Taking 0.6 off means that a piece shows only while its intensity is above that: 1 gives an
    // alpha of 0.4.
    Lighting_EachInstance(shroompieces_generic, [&] { shroom(0.5, 0.6, 0.6); });
    Lighting_EachInstance(torch, [] {
        Value t = self[ID];
        if (!Equals(of(t)[lit], 1)) return;
        // Renewed for each lit torch, so torches flicker apart from one another; an unlit one
        // leaves before this and changes nothing.
        scr_recompute_torch_vars();
        draw_sprite_ext(spr_torch_glow, 0, of(t)[x] + self[torch_jitterx], of(t)[y] + self[torch_jittery],
                        self[torch_scale] * 1.15, self[torch_scale] * 1.15, 0,
                        self[color_torch] + self[torch_jitter_color], 1);
    });
    struct Creature {
        const Object* object;
        double forward, up, factor, colour, alpha;
    };
    for (Creature c : {Creature{&hunchback, 15, 30, 0.166666666666667, 255, 0.25},
                       Creature{&bot, 0, 0, 0.166666666666667, 8388736, 0.6},
                       Creature{&bot_gen, 0, 0, 0.285714285714286, 8388736, 0.6}}) {
        Lighting_EachInstance(*c.object, [&] {
            Value e = self[ID];
            scr_recompute_torch_vars();
            // Only the hunchback's light stands off towards the side it faces.
            Value px = of(e)[x];
            if (c.forward != 0) px = px + of(e)[image_xscale] * c.forward;
            px = px + self[torch_jitterx] / 3;
            // Only a third of the flicker reaches the size: a torch scale of 1 gives the factor
            // itself and 1.3 gives 1.1 times it.
            Value size = (self[torch_scale] / 3 + 0.666666666666667) * c.factor;
            draw_sprite_ext(spr_torch_glow, 0, px, of(e)[y] - c.up + self[torch_jittery] / 3, size, size, 0,
                            self[torch_jitter_color] + c.colour, c.alpha);
        });
    }
}

void Lighting_ProjectileGlows() {
    Lighting_EachInstance(grenade, [] {
        Value g = self[ID];
        if (!Equals(of(g)[lit], 1)) return;
        // One renewal serves both layers, so the steady red and the flickering torch colour lie
        // exactly on each other.
        scr_recompute_torch_vars();
        Value ts = self[torch_scale];
        draw_sprite_ext(spr_torch_small_glow, 0, of(g)[x] + self[torch_jitterx], of(g)[y] + self[torch_jittery], ts, ts,
                        0, self[color_red], 1);
        draw_sprite_ext(spr_torch_small_glow, 0, of(g)[x] + self[torch_jitterx], of(g)[y] + self[torch_jittery], ts, ts,
                        0, self[color_torch] + self[torch_jitter_color], 1);
    });
    Lighting_EachInstance(bullet_generic, [] {
        Value b = self[ID];
        Value kind = of(b)[object_index];
        // These kinds are left out because the tracer table and the rail loop below draw them as
        // streaks. The test is on the exact object, so a new streak kind must be added here as
        // well.
        for (const Object* streak : {&bullet_smg, &bullet_rail, &bullet_laser, &bullet_fragment, &bullet_blue,
                                     &bullet_tracker, &bullet_hunter})
            if (kind == *streak) return;
        draw_sprite_ext(of(b)[sprite_index], of(b)[image_index], of(b)[x], of(b)[y], of(b)[image_xscale],
                        of(b)[image_yscale], of(b)[image_angle], of(b)[image_blend], 1);
    });
    // A tracer lies on the line of flight, `d` pixels behind the bullet
    // (ahead when negative). A tracker is admitted like the others, once its
    // counter is below zero.
    struct Tracer {
        const Object* object;
        double d, xs, ys;
        const Var* palette;  // nullptr: plain green
        double alpha;
        bool homing;
    };
    static const Tracer TRACERS[] = {
        {&bullet_laser, 45, 1, 1.0 / 8, &color_laser, 1, false},
        {&bullet_hunter, 2, 1.0 / 2, 1.0 / 7, nullptr, 0.75, true},
        {&bullet_blue, 45, 1, 1.0 / 8, &color_gas, 0.85, false},
        {&bullet_fragment, 22, 1, 1.0 / 9, nullptr, 0.85, false},
        {&bullet_tracker, -15, 1.0 / 4, 1.0 / 11, &color_tracker, 1, false},
        {&bullet_smg, -20, 1.0 / 2, 1.0 / 11, &color_smg, 0.75, false},
    };
    Lighting_EachInstance(bullet_smg, [] {
        Value b = self[ID];
        Value kind = of(b)[object_index];
        // The hunter passes whatever its counter says; its own `homing_counter` is tested once its
        // row is found.
        if (!(of(b)[counter] < 0) && !(kind == bullet_hunter)) return;
        scr_recompute_torch_vars();
        // The exact object picks the row. A bullet without a row draws nothing, though the flicker
        // has been renewed for it by then.
        for (const Tracer& t : TRACERS) {
            if (!(kind == *t.object)) continue;
            if (t.homing && !(of(b)[homing_counter] < 0)) return;
            Value ts = self[torch_scale];
            Value base = t.palette ? Value(self[*t.palette]) : Value(32768);
            // The offset is measured against the flight: at direction 0 a `d` of 45 puts the
            // streak 45 pixels to the left of the bullet, and -20 puts it 20 to the right.
            Value back = of(b)[direction] + 180;
            draw_sprite_ext(spr_torch_small_glow, 0, of(b)[x] + scr_trigx2(t.d, back), of(b)[y] + scr_trigy2(t.d, back),
                            ts * t.xs, ts * t.ys, of(b)[image_angle], base + self[torch_jitter_color], t.alpha);
            return;
        }
    });
    Lighting_EachInstance(bullet_rail, [] {
        Value b = self[ID];
        Value back = of(b)[direction] + 180;
        // There is no renewal here, so all rail bullets use the flicker the earlier glows left
        // behind. The streak is ten times as long as it is high.
        Value ts = self[torch_scale];
        draw_sprite_ext(spr_torch_small_glow, 0, of(b)[x] + scr_trigx2(45, back), of(b)[y] + scr_trigy2(45, back),
                        1.25 * ts, ts / 8, of(b)[image_angle], 255 + self[torch_jitter_color], 1);
    });
}

void Lighting_HandLights(const Value& held) {
    if (instance_exists(arm)) {
        struct Held {
            const char* word;
            double across;
            const Resource* sprite;
            double size;
            const Var* colour;
            bool flicker;
        };
        // The torch's size of 0 is never used, since the flickering branch scales by `torch_scale`
        // instead. The words differ, so at most one row draws.
        for (Held h : {Held{"lantern", 20, &spr_lantern_blend, 1.3, &color_lantern, false},
                       Held{"memory", 20, &spr_torch_glow, 0.6, &color_gas, false},
                       Held{"torch", -10, &spr_torch_glow, 0, &color_torch, true}}) {
            if (!(held == h.word)) continue;
            Value a = arm[image_angle];
            Value hx = arm[x] + scr_trigx2(70, a);
            Value hy = arm[y] + scr_trigy2(70, a) + scr_trigy2(h.across, a - 90);
            if (!h.flicker) {
                draw_sprite_ext(*h.sprite, 0, hx, hy, h.size, h.size, 0, self[*h.colour], 1);
                continue;
            }
            scr_recompute_torch_vars();
            draw_sprite_ext(*h.sprite, 0, hx + self[torch_jitterx], hy + self[torch_jittery], self[torch_scale],
                            self[torch_scale], 0, self[*h.colour] + self[torch_jitter_color], 1);
        }
    }
    // The flashlight: a beam along the aim and a doubled spot at the lamp.
    auto beam = [](const Value& fx, const Value& fy, const Value& angle) {
        draw_sprite_ext(spr_mine_helmet_glow, 0, fx, fy, 1, 1, angle, self[color_flashlight], 1);
        // The spot is drawn twice to strengthen it, while the beam is drawn once.
        for (int k = 0; k < 2; k++) draw_sprite_ext(spr_guy_glow, 1, fx, fy, 1, 1, 0, self[color_flashlight], 1);
    };
    // This stands outside the block above, so it has to test for the arm again before reading its
    // flashlight.
    if (held == "assault" && instance_exists(arm) && Equals(arm[flashlight], 1)) {
        Value a = arm[image_angle];
        beam(arm[x] + scr_trigx2(90, a), arm[y] + scr_trigy2(90, a), a);
    }
    // A rifle in the room shines without a test of any flashlight flag, from 35 along its angle
    // instead of the 90 used for the arm.
    Lighting_EachInstance(assault, [&] {
        Value r = self[ID];
        Value a = of(r)[image_angle];
        beam(of(r)[x] + scr_trigx2(35, a), of(r)[y] + scr_trigy2(35, a), a);
    });
}

}  // namespace hnl
