// The glows of the room's fittings, of armour, helmets, mushrooms, vials,
// torches and creatures, of projectiles and of the lights held in the hand,
// read back from the light map of a dark room.
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/lighting/LightMapFixture.h"

namespace {

// A colour's channels at an additive draw's alpha, as the map stores them.
Pixel Lit(double colour, double alpha) {
    auto channel = [&](int shift) {
        return static_cast<int>(std::lround((static_cast<uint32_t>(colour) >> shift & 255) * alpha));
    };
    return {channel(0), channel(8), channel(16), 0};
}

void ExpectNear(const Pixel& got, const Pixel& want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

class LightGlowsTest : public LightMapTest {
protected:
    void SetUp() override {
        LightMapTest::SetUp();
        if (HasFatalFailure()) return;
        Create(hnl::obj_darkness, 0, 0);
        hud_ = First(hnl::hud);
        Set(hud_, hnl::armor, "none");
        Set(hud_, hnl::helmet, "");
    }

    using Vars = std::initializer_list<std::pair<const hnl::Var*, hnl::Value>>;
    CObjectInstance* Make(const hnl::Object& object, double px, double py, Vars vars) {
        CObjectInstance* made = Create(object, px, py);
        for (const auto& [variable, value] : vars) Set(made, *variable, value);
        return made;
    }

    void Clear(const hnl::Object& object) {
        for (CObjectInstance* instance : Instances(object))
            On(instance, [] { return hnl::instance_destroy(), hnl::Value(); });
    }

    double Palette(const hnl::Var& colour) { return Get(lighting_, colour).Real(); }

    // An arm with no picture of its own, aiming along `angle`.
    CObjectInstance* Arm(double px, double py, double angle) {
        return Make(hnl::arm, px, py, {{&hnl::image_angle, angle}, {&hnl::sprite_index, -1}, {&hnl::flashlight, 0}});
    }

    CObjectInstance* hud_ = nullptr;
};

TEST_F(LightGlowsTest, LampsFollowTheirStates) {
    SetGlobal(hnl::c_mushroom_yellow, 65535);
    struct Case {
        const char* name;
        const hnl::Object* object;
        Vars vars;
        int px, py, radius;  // where to look, relative to the fitting
        Pixel want;
    } cases[] = {
        // The cones point down from 5 pixels below the fitting.
        {"bulb", &hnl::light_bulb, {{&hnl::bulb_broken, 0}, {&hnl::color, 255}}, 0, 13, 0, Lit(255, 1)},
        {"broken bulb", &hnl::light_bulb, {{&hnl::bulb_broken, 1}, {&hnl::color, 255}}, 0, 8, 12, Lit(0, 1)},
        {"second bulb", &hnl::light_bulb2, {{&hnl::bulb_broken, 0}, {&hnl::color, 65280}}, 0, 13, 0, Lit(65280, 1)},
        // The techno bulb descends from the second kind but is lit once.
        {"techno bulb", &hnl::light_bulb_techno,
         {{&hnl::bulb_broken, 0}, {&hnl::color, 255}, {&hnl::hue, 4210752}}, 0, 13, 0, Lit(4210752, 1)},
        {"industrial lamp flickering", &hnl::industrial_light,
         {{&hnl::bulb_on, 1}, {&hnl::bulb_broken, 0}, {&hnl::blinker, 0}, {&hnl::color, 255}, {&hnl::image_alpha, 0.5}},
         0, 13, 0, Lit(255, 0.5)},
        {"industrial lamp off", &hnl::industrial_light,
         {{&hnl::bulb_on, 0}, {&hnl::bulb_broken, 0}, {&hnl::blinker, 0}, {&hnl::color, 255}, {&hnl::image_alpha, 1}},
         0, 6, 8, Lit(0, 1)},
        // Switched off, the lamp shows a yellow dot 2 pixels in from its
        // left end (it has no picture here, so its end is at its x).
        {"industrial lamp dot", &hnl::industrial_light,
         {{&hnl::bulb_on, 0}, {&hnl::bulb_broken, 0}, {&hnl::blinker, 1}, {&hnl::color, 255}, {&hnl::image_alpha, 1}},
         2, 3, 1, Lit(65535, 1)},
        {"memory slot dot mirrored", &hnl::memslot, {{&hnl::blinker, 1}, {&hnl::image_xscale, -1}}, 4, 0, 1,
         Lit(255, 1)},
        {"memory slot dark", &hnl::memslot, {{&hnl::blinker, 0}, {&hnl::image_xscale, -1}}, 4, 0, 4, Lit(0, 1)},
        {"arena door", &hnl::door_haven, {{&hnl::intensity, 1}, {&hnl::image_xscale, 1}}, 16, 32, 0,
         Lit(16777215, 0.75)},
        {"arena door faded", &hnl::door_haven, {{&hnl::intensity, 0.25}, {&hnl::image_xscale, 1}}, 16, 32, 4,
         Lit(0, 1)},
        {"spent mote", &hnl::glow_particle,
         {{&hnl::intensity, 1}, {&hnl::opacity, 0}, {&hnl::image_xscale, 1}, {&hnl::color, 255}}, 0, 0, 4, Lit(0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObjectInstance* fitting = Make(*c.object, 200, 200, c.vars);
        Step(1);
        ExpectNear(Brightest(200 + c.px, 200 + c.py, c.radius), c.want);
        On(fitting, [] { return hnl::instance_destroy(), hnl::Value(); });
    }
    EXPECT_EQ(Output().find("ERROR"), std::string::npos) << Output();
}

TEST_F(LightGlowsTest, WornGlowingArmourIsTheLyingFlameTurnedWithThePlayer) {
    CObjectInstance* guy = Make(hnl::guy, 300, 200, {{&hnl::image_xscale, 1}, {&hnl::helmet_angle, 90},
                                                     {&hnl::helmet_offset, 0}});
    auto region = [&] {
        std::vector<int> light;
        for (int yy = 150; yy < 250; yy++)
            for (int xx = 270; xx < 330; xx++) light.push_back(MapAt(xx, yy).r);
        return light;
    };
    // The same flicker for both (the one a step starts with is the last one
    // of the step before): the worn flame facing right and upright is the
    // lying one at the player's place.
    auto sameFlicker = [&] {
        for (const hnl::Var* v : {&hnl::torch_jitterx, &hnl::torch_jittery, &hnl::torch_jitter_color})
            Set(lighting_, *v, 0);
        Set(lighting_, hnl::torch_scale, 1);
        On(lighting_, [] { return hnl::random_set_seed(9), hnl::Value(); });
    };
    Set(hud_, hnl::armor, "armor_glow");
    sameFlicker();
    Step(1);
    std::vector<int> worn = region();
    Set(hud_, hnl::armor, "none");
    CObjectInstance* lying = Create(hnl::armor_glow, 300, 200);
    sameFlicker();
    Step(1);
    EXPECT_EQ(region(), worn);
    EXPECT_GT(Brightest(320, 210, 1).r, 0) << "the second tongue stands right of the player";
    // Facing left the tongues reach left of the player; the 5 pixels of the
    // base offset still point right.
    On(lying, [] { return hnl::instance_destroy(), hnl::Value(); });
    Set(hud_, hnl::armor, "armor_glow");
    Set(guy, hnl::image_xscale, -1);
    Step(1);
    EXPECT_GT(Brightest(290, 210, 1).r, 0);
    EXPECT_EQ(Brightest(320, 210, 1).r, 0);
    EXPECT_EQ(Get(lighting_, hnl::c_glow).Real(), 16777215);
}

TEST_F(LightGlowsTest, NothingWornOrLyingStillSetsTheArmourColour) {
    Set(lighting_, hnl::c_glow, 0);
    Step(1);
    EXPECT_EQ(Get(lighting_, hnl::c_glow).Real(), 16777215);
}

TEST_F(LightGlowsTest, MineHelmetLampLyingTurnedAndWornOnlyWithThePlayer) {
    double lamp = Palette(hnl::color_flashlight);
    Make(hnl::mine_helmet, 200, 200, {{&hnl::image_angle, 180}, {&hnl::image_xscale, -1}});
    Step(1);
    ExpectNear(Brightest(227, 224, 1), Lit(lamp, 1));
    Clear(hnl::mine_helmet);
    // Worn without a player: no lamp.
    Set(hud_, hnl::helmet, "mine_helmet");
    Step(1);
    ExpectNear(Brightest(227, 224, 6), Lit(0, 1));
    // Worn by an upright player facing right: 22 right and 24 up of x + 5.
    Make(hnl::guy, 400, 300, {{&hnl::image_xscale, 1}, {&hnl::helmet_angle, 90}, {&hnl::helmet_offset, 0}});
    Step(1);
    ExpectNear(Brightest(427, 276, 1), Lit(lamp, 1));
}

TEST_F(LightGlowsTest, MushroomsPiecesAndVials) {
    SetGlobal(hnl::c_mushroom_green, 65280);
    SetGlobal(hnl::c_mushroom_red, 255);
    struct Case {
        const char* name;
        const hnl::Object* object;
        Vars vars;
        int px, py;  // relative to the thing
        Pixel want;
    } cases[] = {
        {"plain mushroom", &hnl::mushroom_generic,
         {{&hnl::color, 255}, {&hnl::c_techno, 0}, {&hnl::intensity, 1}, {&hnl::image_xscale, 1}, {&hnl::hue, 65280},
          {&hnl::hue_counter_max, 8}},
         0, 0, Lit(255, 0.8)},
        // On a techno marker: the hue, full alpha, 1.2 times as wide.
        {"techno mushroom", &hnl::mushroom_generic,
         {{&hnl::color, 0}, {&hnl::c_techno, 0}, {&hnl::intensity, 1}, {&hnl::image_xscale, 1}, {&hnl::hue, 65280},
          {&hnl::hue_counter_max, 8}},
         4, 0, Lit(65280, 1)},
        {"short-lived techno hue", &hnl::mushroom_generic,
         {{&hnl::color, 0}, {&hnl::c_techno, 0}, {&hnl::intensity, 1}, {&hnl::image_xscale, 1}, {&hnl::hue, 65280},
          {&hnl::hue_counter_max, 2}},
         4, 0, Lit(0, 1)},
        // A piece is drawn once, by its own loop.
        {"mushroom piece", &hnl::shroompieces_generic,
         {{&hnl::color, 255}, {&hnl::c_techno, 0}, {&hnl::intensity, 1}, {&hnl::image_xscale, 1}, {&hnl::hue, 0},
          {&hnl::hue_counter_max, 8}},
         0, 0, Lit(255, 0.4)},
        {"lying red vial", &hnl::health_red, {{&hnl::color, 255}, {&hnl::intensity, 1}, {&hnl::image_xscale, 10}}, 0,
         0, Lit(255, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObjectInstance* thing = Make(*c.object, 200, 200, c.vars);
        Step(1);
        ExpectNear(MapAt(200 + c.px, 200 + c.py), c.want);
        On(thing, [] { return hnl::instance_destroy(), hnl::Value(); });
    }
    // A green vial in the hand glows 56 pixels up the arm, only with an arm.
    Set(hud_, hnl::current_item, "health_green");
    Step(1);
    ExpectNear(Brightest(300, 244, 6), Lit(0, 1));
    CObjectInstance* arm = Arm(300, 300, 90);
    Set(arm, hnl::image_xscale, 10);
    Step(1);
    ExpectNear(MapAt(300, 244), Lit(65280, 0.75));
}

TEST_F(LightGlowsTest, TorchesAndCreaturesFlickerEachOnTheirOwn) {
    Set(lighting_, hnl::torch_scale, 1);
    CObjectInstance* torch = Make(hnl::torch, 200, 200, {{&hnl::lit, 0}});
    Step(1);
    EXPECT_EQ(Get(lighting_, hnl::torch_scale).Real(), 1) << "a torch that is out renews nothing";
    ExpectNear(Brightest(200, 200, 8), Lit(0, 1));
    Set(torch, hnl::lit, 1);
    Step(1);
    EXPECT_NE(Get(lighting_, hnl::torch_scale).Real(), 1);
    EXPECT_GT(Brightest(200, 200, 6).r, 0);
    On(torch, [] { return hnl::instance_destroy(), hnl::Value(); });
    // A hunchback facing left carries its red light 15 left and 30 above.
    Make(hnl::hunchback, 300, 300, {{&hnl::image_xscale, -1}});
    Step(1);
    Pixel light = Brightest(285, 270, 3);
    EXPECT_NEAR(light.r, 64, 3);
    EXPECT_EQ(light.g, 0);
    EXPECT_EQ(Brightest(315, 270, 3).r, 0);
}

TEST_F(LightGlowsTest, GrenadesAndBullets) {
    double laser = Palette(hnl::color_laser), smg = Palette(hnl::color_smg);
    struct Case {
        const char* name;
        const hnl::Object* object;
        Vars vars;
        int px, py, radius;  // relative to the projectile
        bool lit;
        double colour;  // when lit, the glow's colour; negative: any light
        double alpha = 1;
    } cases[] = {
        {"grenade out", &hnl::grenade, {{&hnl::lit, 0}}, 0, 0, 8, false, 0},
        {"grenade lit", &hnl::grenade, {{&hnl::lit, 1}}, 0, 0, 6, true, -1},
        // Flying right: the laser's tracer lies 45 pixels behind it.
        {"laser not yet", &hnl::bullet_laser, {{&hnl::counter, 0}, {&hnl::direction, 0}, {&hnl::image_angle, 0}},
         -45, 0, 4, false, 0},
        {"laser", &hnl::bullet_laser, {{&hnl::counter, -1}, {&hnl::direction, 0}, {&hnl::image_angle, 0}}, -45, 0, 0,
         true, laser},
        {"smg ahead", &hnl::bullet_smg, {{&hnl::counter, -1}, {&hnl::direction, 0}, {&hnl::image_angle, 0}}, 20, 0, 0,
         true, smg, 0.75},
        {"hunter not homing", &hnl::bullet_hunter,
         {{&hnl::counter, 5}, {&hnl::homing_counter, 3}, {&hnl::direction, 0}, {&hnl::image_angle, 0}}, -2, 0, 4,
         false, 0},
        {"hunter homing", &hnl::bullet_hunter,
         {{&hnl::counter, 5}, {&hnl::homing_counter, -1}, {&hnl::direction, 0}, {&hnl::image_angle, 0}}, -2, 0, 0,
         true, 32768, 0.75},
        {"rail", &hnl::bullet_rail, {{&hnl::counter, 7}, {&hnl::direction, 180}, {&hnl::image_angle, 180}}, 45, 0, 0,
         true, 255},
        // Any other bullet shows its own picture in its own tint, at full
        // strength however faded.
        {"plain bullet", &hnl::bullet_generic,
         {{&hnl::sprite_index, hnl::spr_torch_glow.index}, {&hnl::image_blend, 255}, {&hnl::image_alpha, 0.1}}, 0, 0, 0,
         true, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half a pixel down, so the thinnest streaks cover a row of pixel
        // centres.
        CObjectInstance* shot = Make(*c.object, 300, 200.5, c.vars);
        Step(1);
        Pixel p = Brightest(300 + c.px, 200 + c.py, c.radius);
        if (!c.lit)
            ExpectNear(p, Lit(0, 1));
        else if (c.colour < 0)
            EXPECT_GT(p.r + p.g + p.b, 0);
        else
            ExpectNear(p, Lit(c.colour, c.alpha), 40);  // the streak's flicker may thin it
        On(shot, [] { return hnl::instance_destroy(), hnl::Value(); });
    }
}

TEST_F(LightGlowsTest, LightsInTheHand) {
    double lantern = Palette(hnl::color_lantern);
    // No arm: nothing in the hand shines.
    Set(hud_, hnl::current_item, "lantern");
    Step(1);
    ExpectNear(Brightest(230, 180, 8), Lit(0, 1));
    CObjectInstance* arm = Arm(300, 200, 180);
    Step(1);
    // 70 along the aim, 20 up only
    ExpectNear(MapAt(230, 180), Lit(lantern, 1));
    Set(arm, hnl::image_angle, 0);
    Step(1);
    ExpectNear(MapAt(370, 220), Lit(lantern, 1));
    Set(hud_, hnl::current_item, "lantern ");
    Step(1);
    // the word must match exactly
    ExpectNear(Brightest(370, 220, 6), Lit(0, 1));
    // The rifle's flashlight, aiming up: the beam starts 90 above the arm.
    Set(hud_, hnl::current_item, "assault");
    Set(arm, hnl::image_angle, 90);
    Step(1);
    // switched off
    ExpectNear(Brightest(300, 110, 3), Lit(0, 1));
    Set(arm, hnl::flashlight, 1);
    Step(1);
    EXPECT_GT(MapAt(300, 108).r + MapAt(300, 108).g + MapAt(300, 108).b, 0);
    // the beam reaches forward, not back
    ExpectNear(Brightest(300, 130, 3), Lit(0, 1));
    // A rifle lying in the room shines 35 along itself, always on.
    Set(hud_, hnl::current_item, "");
    Make(hnl::assault, 100, 300, {{&hnl::image_angle, 0}});
    Step(1);
    EXPECT_GT(MapAt(137, 300).r + MapAt(137, 300).g + MapAt(137, 300).b, 0);
}

}  // namespace
