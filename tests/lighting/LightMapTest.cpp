// The light map: its light level and ambient fill, the vision settings,
// silhouettes summed to saturation, and the life of its surface across room
// end and game end. The game runs on a real device so the map's pixels can
// be read back.
#include "tests/lighting/LightMapFixture.h"

namespace hnl {
void hnl_Object_foreground_lighting_Other_3(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_foreground_lighting_Other_5(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_foreground_lighting_Step_2(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

TEST_F(LightMapTest, LightLevelFollowsTheLastMarkerAndSetsTheAmbientFill) {
    struct Case {
        std::vector<const hnl::Object*> markers;
        const char* grading;
        int level;  // the fill's light, 0 to 255
    } cases[] = {
        {{}, "normal", 204},
        {{&hnl::obj_dimness}, "dim", 89},
        {{&hnl::obj_really_dimness}, "really_dim", 56},
        {{&hnl::obj_dim_as_fuck}, "dim_as_fuck", 9},
        {{&hnl::obj_dimness, &hnl::obj_darkness}, "dark", 0},
        {{&hnl::obj_darkness, &hnl::obj_dimness}, "dark", 0},
        {{&hnl::obj_dimness, &hnl::obj_dim_as_fuck}, "dim_as_fuck", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grading);
        for (const hnl::Object* marker :
             {&hnl::obj_dimness, &hnl::obj_really_dimness, &hnl::obj_dim_as_fuck, &hnl::obj_darkness})
            for (CObjectInstance* instance : Instances(*marker))
                On(instance, [] { return hnl::instance_destroy(), hnl::Value(); });
        for (const hnl::Object* marker : c.markers) Create(*marker, 10, 10);
        Step(1);
        EXPECT_EQ(Get(lighting_, hnl::grading).ToText(), c.grading);
        // The fill covers the whole room, corner to corner (the top left
        // corner holds the player glow of the darker rooms).
        for (auto [px, py] : {std::pair{0, 479}, {320, 240}, {639, 479}}) {
            Pixel p = MapAt(px, py);
            EXPECT_NEAR(p.r, c.level, 2) << px << "," << py;
            EXPECT_NEAR(p.g, c.level, 2);
            EXPECT_NEAR(p.b, c.level, 2);
        }
    }
}

TEST_F(LightMapTest, VisionModesFollowTheHelmetAndItsSwitch) {
    struct Case {
        const char* helmet;
        double night, heat;
        double times, items, guys, alpha, illum;
    } cases[] = {
        {"cwraith_helmet", 1, 0, 10, 16777215, 16777215, 1, 1},
        {"cwraith_helmet", 0, 0, 2, 16777215, 16777215, 0.25, 0},
        {"sgol_helmet", 0, 1, 10, 16777215, 4235519, 1, 1},
        {"sgol_helmet", 1, 0, 2, 16777215, 16777215, 0.25, 0},
        {"wraith_helmet", 0, 0, 2, 16777215, -74, 0.25, 0},
        {"rwraith_helmet", 0, 0, 2, 16711680, -157, 1, 1},
        {"mwraith_helmet", 0, 0, 2, 65535, -28, 1, 1},
        {"", 1, 1, 2, 16777215, 16777215, 0.25, 0},
    };
    CObjectInstance* hud = First(hnl::hud);
    ASSERT_NE(hud, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.helmet) + " " + std::to_string(c.night) + " " + std::to_string(c.heat));
        Set(hud, hnl::helmet, c.helmet);
        Set(hud, hnl::night_vision, c.night);
        Set(hud, hnl::heat_vision, c.heat);
        Step(1);
        double guys = c.guys;
        if (guys < 0) guys = On(lighting_, [&] { return hnl::make_color_hsv(-c.guys, 240, 179); }).Real();
        EXPECT_EQ(Get(lighting_, hnl::times).Real(), c.times);
        EXPECT_EQ(Get(lighting_, hnl::c_items).Real(), c.items);
        EXPECT_EQ(Get(lighting_, hnl::c_guys).Real(), guys);
        EXPECT_EQ(Get(lighting_, hnl::alpha).Real(), c.alpha);
        EXPECT_EQ(Get(lighting_, hnl::illum_all).Real(), c.illum);
        // The black fill adds no light: the room's fill shows through.
        EXPECT_NEAR(MapAt(320, 240).r, 204, 2);
    }
}

// The map is cleared straight to the fill's light: where nothing else
// lights it, each byte, alpha included, is what the fill drawn over a clear
// to transparent black leaves, at every light level, blood particles alive
// or not.
TEST_F(LightMapTest, FillFoldedIntoTheClearLeavesTheSameBytesAsTheFillDrawn) {
    // The blood system as the particle controller makes it: drawn by the
    // light map alone, its types additive.
    CObjectInstance* particles = Create(hnl::particle_controller, 0, 0);
    ASSERT_NE(particles, nullptr);
    On(particles, [] {
        hnl::self[hnl::sys_blood] = hnl::part_system_create();
        hnl::part_system_automatic_draw(hnl::self[hnl::sys_blood], 0);
        hnl::self[hnl::blood_red] = hnl::part_type_create();
        hnl::part_type_blend(hnl::self[hnl::blood_red], 1);
        hnl::part_type_life(hnl::self[hnl::blood_red], 100, 100);
        return hnl::Value();
    });
    auto blood = [&] { return Get(particles, hnl::sys_blood); };
    // The fill drawn as the pass drew it, on a surface of its own.
    auto drawnFill = [&](double alpha) {
        return On(lighting_, [&] {
            hnl::Value surface = hnl::surface_create(4, 4);
            hnl::surface_set_target(surface);
            hnl::draw_clear_alpha(0, 0);
            hnl::draw_set_blend_mode(hnl::bm_add);
            hnl::draw_set_colour(hnl::c_white);
            hnl::draw_set_alpha(alpha);
            hnl::draw_rectangle(0, 0, 4, 4, false);
            hnl::draw_set_alpha(1);
            hnl::draw_set_blend_mode(hnl::bm_normal);
            hnl::surface_reset_target();
            hnl::Value pixel = hnl::surface_getpixel_ext(surface, 1, 1);
            hnl::surface_free(surface);
            return pixel;
        });
    };
    const std::pair<int, int> points[] = {{320, 240}, {639, 479}, {0, 479}};
    const struct {
        const hnl::Object* marker;
        double alpha;
    } levels[] = {{nullptr, 0.8}, {&hnl::obj_dimness, 0.35}, {&hnl::obj_really_dimness, 0.22},
                  {&hnl::obj_dim_as_fuck, 0.035}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.marker ? level.marker->name : "normal");
        for (const hnl::Object* other : {&hnl::obj_dimness, &hnl::obj_really_dimness, &hnl::obj_dim_as_fuck})
            for (CObjectInstance* instance : Instances(*other))
                On(instance, [] { return hnl::instance_destroy(), hnl::Value(); });
        if (level.marker) Create(*level.marker, 10, 10);
        auto expected = static_cast<uint32_t>(drawnFill(level.alpha).Real());
        Pixel fill{int(expected & 255), int(expected >> 8 & 255), int(expected >> 16 & 255), int(expected >> 24 & 255)};
        for (bool alive : {false, true}) {
            SCOPED_TRACE(alive ? "a blood particle alive" : "no particle");
            On(particles, [&] { return hnl::part_particles_clear(blood()), hnl::Value(); });
            if (alive)
                On(particles, [&] {
                    return hnl::part_particles_create(blood(), 500, 100, Get(particles, hnl::blood_red), 1),
                           hnl::Value();
                });
            Step(1);
            for (auto [px, py] : points) {
                Pixel p = MapAt(px, py);
                EXPECT_EQ(p.r, fill.r) << px << "," << py;
                EXPECT_EQ(p.g, fill.g);
                EXPECT_EQ(p.b, fill.b);
                EXPECT_EQ(p.a, fill.a);
            }
        }
    }
    On(particles, [&] { return hnl::part_particles_clear(blood()), hnl::Value(); });
}

TEST_F(LightMapTest, SilhouettesSumAndSaturate) {
    Create(hnl::obj_darkness, 0, 0);
    // Twice per step at alpha 0.25 without a vision helmet: one enemy gives
    // half light, five give ten draws, which saturate and go no higher.
    struct Case {
        int enemies;
        int level;
    } cases[] = {{1, 128}, {2, 253}, {5, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemies);
        for (CObjectInstance* instance : Instances(hnl::enemy_generic))
            On(instance, [] { return hnl::instance_destroy(), hnl::Value(); });
        for (int k = 0; k < c.enemies; k++) Create(hnl::enemy_generic, 100, 100);
        Step(1);
        EXPECT_NEAR(MapAt(108, 108).r, c.level, 2) << "each draw adds its light rounded to a byte";
        EXPECT_EQ(MapAt(130, 108).r, 0) << "beside the sprite";
    }
}

TEST_F(LightMapTest, RawbirdIsSilhouettedOnlyWhenEveryEnemyIs) {
    Create(hnl::obj_darkness, 0, 0);
    Create(hnl::rawbird, 100, 100);
    Step(1);
    EXPECT_EQ(MapAt(108, 108).r, 0);
    CObjectInstance* hud = First(hnl::hud);
    Set(hud, hnl::helmet, "rwraith_helmet");
    Step(1);
    EXPECT_GT(MapAt(108, 108).r, 0);
}

TEST_F(LightMapTest, RoomEndForgetsTheMapAndLeavesLaterSurfacesAlone) {
    Step(1);
    double map = Map();
    ASSERT_GE(map, 0);
    hnl::hnl_Object_foreground_lighting_Other_5(lighting_, lighting_);
    EXPECT_EQ(Map(), -1);
    EXPECT_EQ(Get(lighting_, hnl::mygrid).Real(), -1);
    // A surface made now may take the freed number; the light map must not
    // free it or draw into it.
    double other = On(lighting_, [] { return hnl::surface_create(32, 32); }).Real();
    hnl::hnl_Object_foreground_lighting_Other_5(lighting_, lighting_);
    hnl::hnl_Object_foreground_lighting_Other_3(lighting_, lighting_);
    EXPECT_TRUE(On(lighting_, [&] { return hnl::surface_exists(other); }));
    // The end step makes a map of its own again, and the step paints it.
    hnl::hnl_Object_foreground_lighting_Step_2(lighting_, lighting_);
    EXPECT_NE(Map(), other);
    EXPECT_TRUE(On(lighting_, [&] { return hnl::surface_exists(Map()); }));
    Step(1);
    auto texel = static_cast<uint32_t>(
        On(lighting_, [&] { return hnl::surface_getpixel_ext(other, 1, 1); }).Real());
    EXPECT_EQ(texel & 0xFFFFFF, 0u) << "the other surface was drawn into";
}

TEST_F(LightMapTest, GameEndFreesTheStoredSurfacesOnce) {
    double stored = On(lighting_, [] { return hnl::surface_create(8, 8); }).Real();
    Set(lighting_, hnl::t3, stored);
    hnl::hnl_Object_foreground_lighting_Other_3(lighting_, lighting_);
    EXPECT_FALSE(On(lighting_, [&] { return hnl::surface_exists(stored); }));
    EXPECT_EQ(Get(lighting_, hnl::t3).Real(), -1);
    EXPECT_EQ(Map(), -1);
}

TEST_F(LightMapTest, WaypointsLockedOutWhileThePlayerIsAbsent) {
    Set(lighting_, hnl::show_waypoints, 1);
    Step(1);
    EXPECT_EQ(Get(lighting_, hnl::show_waypoints).Real(), 0);
    EXPECT_EQ(Get(lighting_, hnl::waypoint_counter).Real(), 14);
}

TEST_F(LightMapTest, TorchFlickerStaysWithinItsRanges) {
    On(lighting_, [] { return hnl::random_set_seed(7), hnl::Value(); });
    for (int k = 0; k < 50; k++) {
        On(lighting_, [] { return hnl::scr_recompute_torch_vars(); });
        EXPECT_EQ(Get(lighting_, hnl::torch_jitter_color).Real(), 0);
        EXPECT_LE(std::abs(Get(lighting_, hnl::torch_jitterx).Real()), 5);
        EXPECT_LE(std::abs(Get(lighting_, hnl::torch_jittery).Real()), 5);
        double scale = Get(lighting_, hnl::torch_scale).Real();
        EXPECT_GE(scale, 0.925);
        EXPECT_LE(scale, 1.075);
    }
}

}  // namespace

namespace {

TEST_F(LightMapTest, KeyInTheHandGlowsOnlyWithAnArm) {
    Create(hnl::obj_darkness, 0, 0);
    CObjectInstance* hud = First(hnl::hud);
    Set(hud, hnl::current_item, "key_low");
    Step(1);
    EXPECT_EQ(Output().find("ERROR"), std::string::npos) << Output();
    EXPECT_EQ(MapAt(58, 0).r, 0);
    // With the arm aiming right at (100, 100) the glow stands 58 pixels on,
    // red. The arm has no sprite, so it casts no silhouette of its own.
    CObjectInstance* arm = Create(hnl::arm, 100, 100);
    Set(arm, hnl::image_xscale, 10);
    Set(arm, hnl::sprite_index, -1);
    Step(1);
    Pixel p = MapAt(158, 100);
    EXPECT_GT(p.r, 0);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
}

}  // namespace

namespace {

TEST_F(LightMapTest, FlashLightFadesWithItsAlpha) {
    Create(hnl::obj_darkness, 0, 0);
    CObjectInstance* flash = Create(hnl::muzzle_flash, 200, 200);
    Set(flash, hnl::flash_color, 255);
    struct Case {
        double alpha;
        int low, high;  // two layers of red light at the flash's centre (the
                        // fixture's glow is wider than the flicker's reach)
    } cases[] = {{0, 0, 0}, {0.25, 120, 135}, {1, 255, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        Set(flash, hnl::image_alpha, c.alpha);
        Step(1);
        Pixel p = MapAt(200, 200);
        EXPECT_GE(p.r, c.low);
        EXPECT_LE(p.r, c.high);
        EXPECT_EQ(p.g, 0);
    }
}

}  // namespace
