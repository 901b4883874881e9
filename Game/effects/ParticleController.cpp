// The particle controller: the game's palette, and the particle systems,
// particle types and blood surface of the current room. Room start makes
// them, room end frees them again.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

// Everything the controller makes in a room; a variable holding -1 names
// nothing of the controller's.
const Var* const SYSTEMS[] = {&hf,      &sys_missile, &sys_gas,  &sys_blood, &sys_haze,
                              &sys_fog, &sys_cloud,   &sys_snow, &sys_boss};
// Create sets every variable in these two tables to -1 and Teardown frees by them, so a new system
// or type has to be entered here, or it would outlive its room.
const Var* const TYPES[] = {&sys_boss_part1, &sys_boss_part2, &missile_part1,  &haze_part1,    &fog_part1,
                            &cloud_part1,    &snow_part1,     &blood_red,      &bubble,        &bubble2,
                            &bubble3,        &bubble4,        &bubble5,        &bubble6,       &smg_part1,
                            &tracker_part1,  &hunter_part1,   &fragment_part1, &gas_part1,     &laser_part1,
                            &rail_part1,     &hf_part1,       &blood_black,    &blood_green};

// The teardown frees only what this controller made in this room (the
// variables it set), systems before types so that no particle outlives its
// type, and forgets each number, so a later owner of a reused number is
// never touched. `sys_blades` is never made and never freed.
void Teardown() {
    // Running this twice is harmless, because the first run leaves each variable at -1 and the
    // second then skips it. Room start relies on that, as it calls this again after a normal room
    // end.
    for (const Var* system : SYSTEMS) {
        if (self[*system] != -1 && part_system_exists(self[*system])) part_system_destroy(self[*system]);
        self[*system] = -1;
    }
    // The number alone does not prove that the surface is still there, since surfaces live in
    // video memory and can be lost, hence the second test before the free.
    if (self[surf] != -1 && surface_exists(self[surf])) surface_free(self[surf]);
    self[surf] = -1;
    for (const Var* type : TYPES) {
        if (self[*type] != -1 && part_type_exists(self[*type])) part_type_destroy(self[*type]);
        self[*type] = -1;
    }
}

}  // namespace

// Runs before the first room start, whose Teardown reads all these variables, so each must hold -1
// by then. The loops further down cover the whole tables, including those not set by name.
HNL_EVENT(hnl_Object_particle_controller_Create_0) {
    self[hf] = -1;
    self[hf_part1] = -1;
    self[grav_inherited] = 0;
    self[grav_direction_inherited] = 0;
    self[counter] = 0;
    self[sys_missile] = -1;
    self[missile_part1] = -1;
    self[sys_boss] = -1;
    self[sys_blades] = 0;
    self[sys_blood] = -1;
    self[blood_red] = -1;
    self[blood_green] = -1;
    self[blood_black] = -1;
    self[color_gray4] = 6447714;
    self[surf] = -1;
    for (const Var* system : SYSTEMS) self[*system] = -1;
    for (const Var* type : TYPES) self[*type] = -1;
    // surf_reported limits the failure message to one for the controller's lifetime, and
    // surf_retry holds the steps left until the next attempt to make the surface.
    self[surf_reported] = 0;
    self[surf_retry] = 0;

    global[c_blood_red] = make_color_hsv(1, 255, 30);
    global[c_blood_green] = make_color_hsv(69, 240, 42);
    global[c_blood_black] = make_color_hsv(181, 135, 19);
    // The second blood shades keep hue and saturation and raise the value by 40: red goes from 30
    // to 70, green from 42 to 82, black from 19 to 59.
    global[c_blood_red2] = make_color_hsv(1, 255, 70);
    global[c_blood_green2] = make_color_hsv(69, 240, 82);
    global[c_blood_black2] = make_color_hsv(181, 135, 59);
    // The mushroom and glowstick colours share saturation 240 and value 186 and differ by hue
    // alone, except for the lagoon, which is plain white.
    global[c_mushroom_green] = make_color_hsv(78, 240, 186);
    global[c_mushroom_purple] = make_color_hsv(175, 240, 186);
    global[c_mushroom_yellow] = make_color_hsv(28, 240, 186);
    global[c_mushroom_red] = make_color_hsv(0, 240, 186);
    global[c_mushroom_teal] = make_color_hsv(118, 240, 186);
    global[c_mushroom_lagoon] = c_white;
    global[c_glowstick_green] = make_color_hsv(78, 240, 186);
    global[c_glowstick_blue] = make_color_hsv(165, 240, 186);
    global[c_glowstick_orange] = make_color_hsv(19, 240, 186);
    global[c_glowstick_purple] = make_color_hsv(184, 240, 186);
}

// Room end and game end free the same things, so quitting in the middle of a room leaves no
// particle system, type or surface behind.
HNL_EVENT(hnl_Object_particle_controller_Other_5) { Teardown(); }
HNL_EVENT(hnl_Object_particle_controller_Other_3) { Teardown(); }

// Shows the surface that the end step filled. Alpha, colour and font are set before the early
// return, so later drawing finds them the same whether or not there is a surface.
HNL_EVENT(hnl_Object_particle_controller_Draw_0) {
    draw_set_alpha(1);
    draw_set_colour(c_white);
    draw_set_font(fnt_message_title);
    if (self[surf] == -1 || !surface_exists(self[surf])) return;
    if (instance_exists(water)) {
        // Only the part below the water line is copied, and to the same place: in a room 768 high
        // with water at 500, the strip of 268 pixels starting at y 500. Blood and bubbles above
        // the line stay unseen.
        Value line = water[y];
        draw_set_alpha(0.6);
        draw_surface_part(self[surf], 0, line, global[room_width], global[room_height] - line, 0, line);
        // The draw alpha is global state, so it goes back to 1 before anything else draws.
        draw_set_alpha(1);
    } else if (instance_exists(bleeder) || instance_exists(bleeder_pieces)) {
        // Without water there is no line to cut at, so the whole surface is shown, provided that
        // something which bleeds exists. With neither, the surface is kept but not drawn.
        draw_set_alpha(0.6);
        draw_surface_part(self[surf], 0, 0, global[room_width], global[room_height], 0, 0);
        draw_set_alpha(1);
    }
}

// ------------------------------------------------------------ room start

namespace {

// Four numbers for one particle setting, usually minimum, maximum, change per step and wiggle.
// `set` separates a setting left out from one given as zeros: Four{0, 0, 0, 0} is still applied.
struct Four {
    double a = 0, b = 0, c = 0, d = 0;
    bool set = false;
    Four() = default;
    Four(double a_, double b_, double c_, double d_) : a(a_), b(b_), c(c_), d(d_), set(true) {}
};

// Opacity over a particle's life in two or three stages. `count` chooses the call in MakeType, and
// 0 leaves the type's own default alone.
struct Alpha {
    double v[3] = {0, 0, 0};
    int count = 0;
    Alpha() = default;
    Alpha(double first, double last) : v{first, last, 0}, count(2) {}
    Alpha(double first, double middle, double last) : v{first, middle, last}, count(3) {}
};

// One particle type's settings; a setting left out keeps the default of a
// new type.
struct TypeSettings {
    // Negative means not chosen. If both are given, the sprite is applied after the shape and
    // replaces it.
    double shape = -1;  // a particle shape, or
    double sprite = -1;  // a sprite with its animate, stretch and random flags
    // Only a, b and c are passed on; d has no use here.
    Four sprite_flags{0, 0, 0, 0};
    Four size, direction, speed;
    double scale = 0;  // 0: not set
    enum class Colour { None, One, Three, Mix } colour = Colour::None;
    double c1 = 0, c2 = 0, c3 = 0;
    Alpha alpha;
    bool additive = false;
    // Life has no marker for being left out: MakeType always applies it, so every maker of
    // settings must fill in both ends.
    double life_min = 0, life_max = 0;
    Four gravity;  // amount and direction in a and b
};

// Makes a type into the variable, puts its system at the depth and applies
// the settings.
void MakeType(const Var& type, const Var& system, double system_depth, const TypeSettings& s) {
    // Overwrites the variable without freeing what it held, so Teardown must have run before. The
    // system has to exist already, because its depth is set next.
    self[type] = part_type_create();
    // The depth belongs to the whole system, not to the type: when several types share a system
    // the last call decides, which is why calls for one system pass the same depth.
    part_system_depth(self[system], system_depth);
    const Value t = self[type];
    if (s.shape >= 0) part_type_shape(t, s.shape);
    if (s.sprite >= 0) part_type_sprite(t, s.sprite, s.sprite_flags.a, s.sprite_flags.b, s.sprite_flags.c);
    if (s.size.set) part_type_size(t, s.size.a, s.size.b, s.size.c, s.size.d);
    if (s.scale != 0) part_type_scale(t, s.scale, s.scale);
    switch (s.colour) {
        case TypeSettings::Colour::One: part_type_color1(t, s.c1); break;
        case TypeSettings::Colour::Three: part_type_color3(t, s.c1, s.c2, s.c3); break;
        case TypeSettings::Colour::Mix: part_type_color_mix(t, s.c1, s.c2); break;
        case TypeSettings::Colour::None: break;
    }
    if (s.alpha.count == 2) part_type_alpha2(t, s.alpha.v[0], s.alpha.v[1]);
    if (s.alpha.count == 3) part_type_alpha3(t, s.alpha.v[0], s.alpha.v[1], s.alpha.v[2]);
    if (s.additive) part_type_blend(t, 1);
    part_type_life(t, s.life_min, s.life_max);
    if (s.direction.set) part_type_direction(t, s.direction.a, s.direction.b, s.direction.c, s.direction.d);
    if (s.speed.set) part_type_speed(t, s.speed.a, s.speed.b, s.speed.c, s.speed.d);
    if (s.gravity.set) part_type_gravity(t, s.gravity.a, s.gravity.b);
}

// Smoke that passes through three colours over its life. Additive blending and gravity stay off
// unless the caller adds them, as Blood does.
TypeSettings Smoke(Four size, double c1, double c2, double c3, Alpha alpha, double lo, double hi,
                   Four direction, Four speed) {
    TypeSettings s;
    s.shape = pt_shape_smoke;
    s.size = size;
    s.colour = TypeSettings::Colour::Three;
    s.c1 = c1, s.c2 = c2, s.c3 = c3;
    s.alpha = alpha;
    s.life_min = lo, s.life_max = hi;
    s.direction = direction;
    s.speed = speed;
    return s;
}

// A soft cloud that fades in and out again through alpha 0, 1, 0. Mix gives each particle one
// colour between c1 and c2 for its whole life, where Smoke changes colour as it ages.
TypeSettings Cloud(Four size, double c1, double c2, double lo, double hi, Four direction, Four speed) {
    TypeSettings s;
    s.shape = pt_shape_cloud;
    s.size = size;
    s.colour = TypeSettings::Colour::Mix;
    s.c1 = c1, s.c2 = c2;
    s.alpha = Alpha(0, 1, 0);
    s.life_min = lo, s.life_max = hi;
    s.direction = direction;
    s.speed = speed;
    return s;
}

TypeSettings Blood(double colour) {
    // Passing the same colour three times keeps it constant, so only alpha changes. Directions
    // from -180 to 0 cover the lower half circle, and the gravity toward 270 pulls the drops
    // further down.
    TypeSettings s = Smoke({0.15, 0.25, 0.0025, 0}, colour, colour, colour, Alpha(1, 0), 80, 225, {-180, 0, 0, 0.2},
                           {0, 2, -0.075, 0});
    s.additive = true;
    s.gravity = Four(0.03, 270, 0, 0);
    return s;
}

TypeSettings Bubble(double c1, double c2, double c3, double size_max, Alpha alpha, double life_max) {
    TypeSettings s;
    s.sprite = spr_bubble.index;
    // The smallest size follows from the largest: 0.18 gives 0.02, any other value 0.01. The exact
    // comparison works because the caller passes the very same literal, so a changed size there
    // must be changed here too.
    s.size = Four{size_max == 0.18 ? 0.02 : 0.01, size_max, 0.0005, 0};
    s.colour = TypeSettings::Colour::Three;
    s.c1 = c1, s.c2 = c2, s.c3 = c3;
    s.alpha = alpha;
    s.additive = true;
    s.life_min = 50, s.life_max = life_max;
    s.direction = Four{90, 0, 0, 10};
    s.speed = Four{0.2, 1.5, 0, 0};
    // Gravity toward 90 points up the screen, so a bubble gathers speed as it rises.
    s.gravity = Four(0.03, 90, 0, 0);
    return s;
}

TypeSettings Glow(Four size, double scale, const Var& colour, double life) {
    TypeSettings s;
    s.sprite = spr_torch_small_glow.index;
    // The middle flag stretches the sprite's animation over the particle's life, so it plays
    // through once however short that life is.
    s.sprite_flags = {0, 1, 0, 0};
    s.size = size;
    s.scale = scale;
    s.colour = TypeSettings::Colour::One;
    // The colour is read once, when the type is made. A later change in foreground_lighting shows
    // only after the next room start.
    s.c1 = Value(foreground_lighting[colour]).Real();
    s.additive = true;
    // Equal ends give every particle the same life, which lets the shrink be matched to it: smg
    // starts at size 1 and loses 0.25 a step for 4 steps, so it ends at nothing.
    s.life_min = life, s.life_max = life;
    return s;
}

// Fills the system with the room's weather before its first frame: k
// particles for every 1024 pixels of the room's width. `band` is the
// lowest y of the particles (the room's height when nothing else).
void PreFill(const Var& system, const Var& type, double k, const Value* band) {
    // Truncation drops the fraction: a room 1500 wide with k 10 gives 14.6, so 14 particles, and
    // 2048 with k 20 gives 40. A narrow room with a small k may get none.
    const double count = Effects_Whole(global[room_width] * k / 1024);
    for (double n = 0; n < count; n++) {
        Value px = random(global[room_width]);
        Value py = band ? random(*band) : random(global[room_height]);
        part_particles_create(self[system], px, py, self[type], 1);
    }
}

// The system is made even when no marker is present, but the type then stays -1. The end step can
// therefore not take the system's existence as proof of a type and looks for the markers again.
void Haze() {
    self[sys_haze] = part_system_create();
    const bool medium = static_cast<bool>(instance_exists(haze_medium));
    const bool heavy = static_cast<bool>(instance_exists(haze_heavy));
    if (!medium && !heavy && !instance_exists(haze_light)) return;
    MakeType(haze_part1, sys_haze, -91,
             Cloud({5, 10, 0, 0}, 7963797, 0, 120, 210, {150, 210, 0, 0.15}, {0.5, 12, -0.025, 0}));
    // Colour and speed are chosen for a particle at its creation, so both changes have to come
    // before PreFill or the first particles would keep the old values.
    if (hud[string_vars][0] == hud[area_name_water]) part_type_color_mix(self[haze_part1], 16711680, 0);
    if (medium || heavy) {
        if (heavy) part_type_speed(self[haze_part1], 2, 15, -0.025, 0);
        // When both markers exist, heavy sets the speed and medium the number, 20 per 1024 pixels.
        // Heavy alone gives 35.
        PreFill(sys_haze, haze_part1, medium ? 20 : 35, nullptr);
    } else {
        PreFill(sys_haze, haze_part1, 10, nullptr);
    }
}

void Fog() {
    self[sys_fog] = part_system_create();
    // The medium marker is tested first and wins over the light one. Its particles live shorter
    // but move at up to 32 pixels a step instead of 10.
    if (instance_exists(fog_medium)) {
        MakeType(fog_part1, sys_fog, -91,
                 Cloud({5, 10, 0, 0}, c_white, 0, 80, 180, {150, 210, 0, 0.25}, {0.25, 32, -0.025, 0}));
        PreFill(sys_fog, fog_part1, 20, nullptr);
    } else if (instance_exists(fog_light)) {
        MakeType(fog_part1, sys_fog, -91,
                 Cloud({5, 10, 0, 0}, c_white, 0, 120, 210, {150, 210, 0, 0.15}, {0.5, 10, -0.025, 0}));
        PreFill(sys_fog, fog_part1, 10, nullptr);
    }
}

void Clouds() {
    self[sys_cloud] = part_system_create();
    if (instance_exists(clouds_dark)) {
        MakeType(cloud_part1, sys_cloud, -91,
                 Cloud({2, 5, 0, 0}, c_white, 0, 80, 180, {180, 180, 0, 0.25}, {0.25, 8, -0.025, 0}));
        // The marker's height limits the clouds: they are spread between the top of the room and
        // its y, so moving the marker down makes the band deeper.
        const Value band = clouds_dark[y];
        PreFill(sys_cloud, cloud_part1, 20, &band);
    } else if (instance_exists(clouds_light)) {
        MakeType(cloud_part1, sys_cloud, -91,
                 Cloud({2, 5, 0, 0}, c_white, 8421504, 120, 210, {180, 180, 0, 0.25}, {0.5, 10, -0.025, 0}));
        const Value band = clouds_light[y];
        PreFill(sys_cloud, cloud_part1, 10, &band);
    }
}

// The three strengths differ in size, speed and number. A room 2048 wide begins with 160, 480 or
// 960 flakes, and the directions from 260 to 280 keep the fall within ten degrees of straight
// down.
void Snow() {
    self[sys_snow] = part_system_create();
    const double grey = Value(self[color_gray4]).Real();
    if (instance_exists(snow_light)) {
        // Depth -30 lies behind the -91 of haze, fog and clouds, since a lower depth is drawn
        // later and so in front.
        MakeType(snow_part1, sys_snow, -30,
                 Smoke({0.05, 0.1, 0, 0}, c_white, grey, c_white, Alpha(1, 0.5, 0), 120, 210, {260, 280, 0, 0.25},
                       {1, 6, -0.025, 0}));
        PreFill(sys_snow, snow_part1, 80, nullptr);
    } else if (instance_exists(snow_medium)) {
        MakeType(snow_part1, sys_snow, -30,
                 Smoke({0.05, 0.125, 0, 0}, c_white, grey, c_white, Alpha(1, 0.7, 0), 90, 160, {260, 280, 0, 0.25},
                       {10, 18, -0.025, 0}));
        PreFill(sys_snow, snow_part1, 240, nullptr);
    } else if (instance_exists(snow_heavy)) {
        MakeType(snow_part1, sys_snow, -30,
                 Smoke({0.05, 0.15, 0, 0}, c_white, grey, c_white, Alpha(1, 0.7, 0), 120, 210, {260, 280, 0, 0.25},
                       {20, 40, -0.025, 0}));
        PreFill(sys_snow, snow_part1, 480, nullptr);
    }
}

void BloodAndBubbles() {
    self[sys_blood] = part_system_create();
    // DrawBloodSurface draws this system by hand into the surface. With automatic drawing left on,
    // blood and bubbles would also appear directly on the screen, unclipped by the water line.
    part_system_automatic_draw(self[sys_blood], 0);
    MakeType(blood_red, sys_blood, -30, Blood(Value(global[c_blood_red]).Real()));
    MakeType(bubble, sys_blood, -30, Bubble(16711680, c_white, c_white, 0.18, Alpha(1, 0), 90));
    // The two arrays pair up by position, so the first colour belongs to bubble2 and the last to
    // bubble6. A further colour needs an entry in both and a higher loop bound.
    const double single[] = {16711935, 65535, 65280, 16776960, 255};
    const Var* const bubbles[] = {&bubble2, &bubble3, &bubble4, &bubble5, &bubble6};
    for (int n = 0; n < 5; n++)
        MakeType(*bubbles[n], sys_blood, -30, Bubble(single[n], single[n], single[n], 0.12, Alpha(1, 1, 0), 135));
    MakeType(blood_green, sys_blood, -30, Blood(Value(global[c_blood_green]).Real()));
    MakeType(blood_black, sys_blood, -30, Blood(Value(global[c_blood_black]).Real()));
}

// All seven trails share one system, so one depth serves them all. Each type's shrink and life set
// the trail's length: tracker fades within 3 steps, while laser and rail last 10.
void GlowTrails() {
    self[sys_gas] = part_system_create();
    MakeType(smg_part1, sys_gas, -30, Glow({1, 1, -0.25, 0}, 0.0666666666666667, color_smg, 4));
    MakeType(tracker_part1, sys_gas, -30, Glow({1, 0.9, -0.325, 0}, 0.0588235294117647, color_tracker, 3));
    MakeType(hunter_part1, sys_gas, -30, Glow({1, 0.9, -0.1, 0}, 0.0555555555555556, color_hunter, 5));
    MakeType(fragment_part1, sys_gas, -30, Glow({1, 0.9, -0.25, 0}, 0.04, color_hunter, 3));
    MakeType(gas_part1, sys_gas, -30, Glow({1, 1, -0.25, 0}, 0.0588235294117647, color_gas, 6));
    MakeType(laser_part1, sys_gas, -30, Glow({1, 1, -0.075, 0}, 0.0454545454545455, color_laser, 10));
    MakeType(rail_part1, sys_gas, -30, Glow({1, 1, -0.1, 0}, 0.166666666666667, color_rail, 10));
}

}  // namespace

// Makes the room-sized blood surface, cleared; a room the device cannot
// hold a surface for is reported once and drawn without it (the end step
// tries again now and then).
void Effects_MakeControllerSurface() {
    self[surf] = surface_create(global[room_width], global[room_height]);
    // Setting -1 on failure matters to the others: Draw skips the surface and the end step starts
    // counting down to another attempt.
    if (self[surf] == -1 || !surface_exists(self[surf])) {
        self[surf] = -1;
        // room_speed is the number of steps in a second, so the countdown, lowered once a step,
        // lasts one second.
        self[surf_retry] = global[room_speed];
        if (self[surf_reported] == 0)
            show_debug_message("particle_controller: no blood surface of " + string(global[room_width]) + " x " +
                               string(global[room_height]) + " can be made; blood is not drawn");
        self[surf_reported] = 1;
        return;
    }
    // A new surface may hold leftover memory, so it is cleared to full transparency before use.
    // The target must be reset afterwards, or all later drawing would land in the surface.
    surface_set_target(self[surf]);
    draw_clear_alpha(0, 0);
    surface_reset_target();
}

// Builds everything for the room that has just begun. Markers such as boss_gen or snow_light are
// looked up here once to choose the types, so they must already stand in the room.
HNL_EVENT(hnl_Object_particle_controller_Other_4) {
    // What a room end never freed (a room left without its end event) goes now.
    Teardown();
    Effects_MakeControllerSurface();
    if (instance_exists(boss_gen)) {
        self[sys_boss] = part_system_create();
        // These colours are only a start: Generator sets new ones for sys_boss_part1 every step,
        // while sys_boss_part2 keeps its own.
        MakeType(sys_boss_part1, sys_boss, -30,
                 Smoke({1, 2, 0.025, 0.025}, 0, 8388736, 0, Alpha(0, 1, 0), 20, 40, {0, 360, 0, 0}, {0, 0.2, 0, 0}));
        MakeType(sys_boss_part2, sys_boss, -30,
                 Smoke({1.5, 2.5, 0, 0}, 0, 8388736, 0, Alpha(0, 1, 0), 90, 150, {265, 275, 0, 0.25}, {1, 10, 0, 0}));
    }
    self[sys_missile] = part_system_create();
    MakeType(missile_part1, sys_missile, -30,
             Smoke({0.3, 0.35, 0.01, 0}, 0, Value(self[color_gray4]).Real(), 0, Alpha(0.7, 0.3, 0), 2, 65, {0, 360, 0, 0},
                   {0, 3, -0.5, 0}));
    // These six each make their own system and do not depend on one another, but all need Teardown
    // to have run, as they overwrite the variables.
    Haze();
    Fog();
    Clouds();
    Snow();
    BloodAndBubbles();
    GlowTrails();
    if (instance_exists(health_fountain)) {
        self[hf] = part_system_create();
        TypeSettings s;
        s.shape = pt_shape_smoke;
        s.colour = TypeSettings::Colour::Three;
        // Fountain replaces these three colours every step, so they never last beyond the first
        // one. Size and alpha are left at the defaults of a new type.
        s.c1 = 0, s.c2 = 255, s.c3 = c_white;
        s.life_min = 20, s.life_max = 40;
        s.direction = Four{85, 95, 0, 0};
        s.speed = Four{5, 6, 0, 0};
        MakeType(hf_part1, hf, -30, s);
    }
}

}  // namespace hnl
