// The light map laid over the view: each vision mode's blend pair on a
// known scene and map, texel for pixel; the space bar's overlay switch.
#include <string>

#include "tests/lightfx/LightFxSupport.h"

namespace hnl {
void hnl_Object_foreground_lighting_Draw_0(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_foreground_lighting_KeyPress_32(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_foreground_lighting_KeyRelease_32(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

class LightCompositeTest : public LightFxGame {
protected:
    void SetUp() override {
        LightFxGame::SetUp();
        lighting = First(hnl::foreground_lighting);
        ASSERT_NE(lighting, nullptr);
        ASSERT_NE(First(hnl::blood_and_rubble), nullptr);
        Set(hud, hnl::helmet, "none");
        Set(hud, hnl::night_vision, 0);
        Set(hud, hnl::heat_vision, 0);
        Set(lighting, hnl::show_waypoints, 0);
        Set(lighting, hnl::grading, "normal");
        // The night-vision wash in black only darkens the scene.
        SetGlobal(hnl::c_mushroom_green, 0);
    }

    CObjectInstance* lighting = nullptr;
};

TEST_F(LightCompositeTest, EachVisionModeLaysTheMapOverTheSceneByItsBlendPair) {
    // Scene (200, 100, 50) at alpha 0.502; map grey 128, opaque, with one
    // white texel at (300, 200).
    struct Case {
        const char* helmet;
        double night, heat, overlay;
        double index1, index2;
        Pixel grey, white;  // where the map is grey, and at its white texel
    } cases[] = {
        {"none", 0, 0, 0, 9, 1, {100, 50, 25, 128}, {200, 100, 50, 128}},
        {"none", 0, 0, 1, 8, 1, {64, 64, 64, 127}, {127, 127, 127, 127}},
        {"sgol_helmet", 0, 1, 1, 3, 8, {164, 114, 89, 255}, {255, 255, 255, 255}},
        // The night vision's black wash at 0.25 leaves three quarters of
        // the scene, to which the map is added.
        {"cwraith_helmet", 1, 0, 1, 2, 2, {255, 203, 166, 255}, {255, 255, 255, 255}},
        // Without its mode a vision helmet leaves the normal pair.
        {"sgol_helmet", 0, 0, 0, 9, 1, {100, 50, 25, 128}, {200, 100, 50, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.helmet) + " overlay " + std::to_string(c.overlay));
        Set(hud, hnl::helmet, c.helmet);
        Set(hud, hnl::night_vision, c.night);
        Set(hud, hnl::heat_vision, c.heat);
        Set(lighting, hnl::show_waypoints, c.overlay);
        double map = Surface(0x808080, 1);
        DrawInto(map, hud, [] { hnl::draw_point(300, 200); });
        Set(lighting, hnl::foreground_darkness, map);
        double scene = Surface(0x3264C8, 0.502);
        DrawInto(scene, lighting, [&] { hnl::hnl_Object_foreground_lighting_Draw_0(lighting, lighting); });
        EXPECT_EQ(Get(lighting, hnl::index1).Real(), c.index1);
        EXPECT_EQ(Get(lighting, hnl::index2).Real(), c.index2);
        for (auto [px, py, want] : {std::tuple{512, 384, c.grey}, {299, 200, c.grey}, {300, 200, c.white}}) {
            Pixel got = At(scene, px, py);
            EXPECT_NEAR(got.r, want.r, 3) << px << "," << py;
            EXPECT_NEAR(got.g, want.g, 3) << px << "," << py;
            EXPECT_NEAR(got.b, want.b, 3) << px << "," << py;
            EXPECT_NEAR(got.a, want.a, 3) << px << "," << py;
        }
        On(hud, [&] {
            hnl::surface_free(map);
            hnl::surface_free(scene);
        });
    }
}

TEST_F(LightCompositeTest, WithoutTheBloodStoreNothingIsDrawnAndALostMapStillGetsItsStrips) {
    double scene = Surface(0x3264C8, 1);
    // A lost map: the composite is skipped and the scene keeps its colour
    // inside the view, while the strips darken its edge.
    Set(lighting, hnl::foreground_darkness, -1);
    DrawInto(scene, lighting, [&] { hnl::hnl_Object_foreground_lighting_Draw_0(lighting, lighting); });
    Pixel inside = At(scene, 512, 384);
    EXPECT_EQ(inside.r, 200);
    EXPECT_EQ(inside.b, 50);
    Pixel edge = At(scene, 0, 384);
    EXPECT_LT(edge.r, 200) << "the left strip covers the view's first column";
    // No blood store: not even the strips.
    On(First(hnl::blood_and_rubble), [] { hnl::instance_destroy(); });
    Step(1);
    double fresh = Surface(0x3264C8, 1);
    Set(lighting, hnl::draw_surfaces, 0);
    DrawInto(fresh, lighting, [&] { hnl::hnl_Object_foreground_lighting_Draw_0(lighting, lighting); });
    EXPECT_EQ(At(fresh, 0, 384).r, 200);
    EXPECT_EQ(Get(lighting, hnl::draw_surfaces).Real(), 1) << "the surfaces switch is back on";
}

TEST_F(LightCompositeTest, TheSpaceBarOpensTheOverlayOnlyWhenNothingElseShows) {
    Create(hnl::guy, 400, 300);
    Set(lighting, hnl::waypoint_counter, 0);
    auto press = [&] { hnl::hnl_Object_foreground_lighting_KeyPress_32(lighting, lighting); };
    press();
    EXPECT_EQ(Get(lighting, hnl::show_waypoints).Real(), 1);
    hnl::hnl_Object_foreground_lighting_KeyRelease_32(lighting, lighting);
    EXPECT_EQ(Get(lighting, hnl::show_waypoints).Real(), 0);
    // Within the lock-out after a card nothing opens.
    Set(lighting, hnl::waypoint_counter, 3);
    press();
    EXPECT_EQ(Get(lighting, hnl::show_waypoints).Real(), 0);
}

TEST_F(LightCompositeTest, EveryEventAndScriptOfTheLightLayerAndTheHudDrawingIsBound) {
    const char* owners[] = {"foreground_lighting", "background_lighting", "glow_particle", "muzzle_flash",
                            "nade_flash",          "health_flash",        "nade_bounce_flash", "shotgun_flash",
                            "nade_flash_small",    "obj_sun_ray",         "obj_doorway_light", "obj_darkness_pulse",
                            "shawroach_buff",      "being_buffed",        "light_bulb",        "light_bulb2",
                            "light_bulb_techno",   "industrial_light"};
    auto ours = [&](const std::string& name) {
        for (const char* owner : owners)
            if (name.rfind(std::string("hnl_Object_") + owner + "_", 0) == 0) return true;
        return name.rfind("hnl_Script_scr_draw_", 0) == 0 || name == "hnl_Script_scr_fade_mushroom";
    };
    for (const std::string& name : Binding().missing) EXPECT_FALSE(ours(name)) << "missing: " << name;
    for (const std::string& name : Binding().surplus) EXPECT_FALSE(ours(name)) << "never run: " << name;
}

}  // namespace
