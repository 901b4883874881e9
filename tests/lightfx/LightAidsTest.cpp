// The aids over the light layer, seen through the traces' working state:
// how far a laser sight or a preview runs before what stops it, and when
// the targeted warning lights up.
#include <string>

#include "tests/lightfx/LightFxSupport.h"

namespace hnl {
void hnl_Object_foreground_lighting_Draw_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

class LightAidsTest : public LightFxGame {
protected:
    void SetUp() override {
        LightFxGame::SetUp();
        lighting = First(hnl::foreground_lighting);
        ASSERT_NE(lighting, nullptr);
        player = Create(hnl::guy, 1000, 300);
        Set(player, hnl::hold, 0);
        Set(hud, hnl::current_item, "empty");
        Set(hud, hnl::swag_vars, 0);
        On(hud, [] {
            hnl::self[hnl::swag_vars][41] = 0;  // the hud keeps 42 upgrade values
            hnl::self[hnl::swag_vars][6] = 1;
        });
        scene = Surface(0, 1);
    }

    void Draw() {
        DrawInto(scene, lighting, [&] { hnl::hnl_Object_foreground_lighting_Draw_0(lighting, lighting); });
    }

    // Every arm the game holds aims from (ax, ay).
    void AimArms(double ax, double ay, double angle) {
        On(hud, [&] {
            hnl::arm[hnl::x] = ax;
            hnl::arm[hnl::y] = ay;
            hnl::arm[hnl::image_angle] = angle;
            hnl::arm[hnl::image_yscale] = 1;
        });
    }

    CObjectInstance* lighting = nullptr;
    CObjectInstance* player = nullptr;
    double scene = -1;
};

TEST_F(LightAidsTest, LaserSightsRunUntilSomethingStopsThem) {
    // A gol arm's beam starts 111 pixels ahead and 4 above its origin and
    // advances 100/60 pixels a dot. (An arm binds to the holder under it as
    // it is made, and one without a holder ends itself.)
    Create(hnl::gol, 300, 600);
    CObjectInstance* beam = Create(hnl::gol_arm, 300, 600);
    Set(beam, hnl::image_angle, 0);
    Set(beam, hnl::image_yscale, 1);
    Set(beam, hnl::weapon, "sub");
    Set(lighting, hnl::step_history, -7);
    Draw();
    EXPECT_EQ(Get(lighting, hnl::step_history).Real(), 320) << "nothing in the way: the full length";
    EXPECT_NEAR(Get(lighting, hnl::xpos).Real(), 411 + 320 * 100.0 / 60, 1e-6);
    EXPECT_NEAR(Get(lighting, hnl::ypos).Real(), 596, 1e-6);

    // A block 150 pixels past the start point stops it at its edge.
    CObjectInstance* wall = Create(hnl::block, 564, 560);
    double edge = Get(wall, hnl::bbox_left).Real();
    Draw();
    // (The block's precise mask begins a little inside its box.)
    EXPECT_NEAR(Get(lighting, hnl::step_history).Real(), (edge - 411) * 60 / 100, 3);
    EXPECT_GE(Get(lighting, hnl::xpos).Real(), edge) << "the last dot lies just inside what stopped it";

    // Starting inside the block: no dot.
    Set(beam, hnl::x, edge - 100);
    Draw();
    EXPECT_EQ(Get(lighting, hnl::step_history).Real(), 0);

    // A roach's arm shows its beam only while a roach exists (its beam is
    // traced after the gol arm's, whose weapon no longer shows one).
    Set(beam, hnl::weapon, "none");
    CObjectInstance* holder = Create(hnl::roach, 300, 900);
    CObjectInstance* pistol = Create(hnl::roach_arm, 300, 900);
    On(holder, [] { hnl::instance_destroy(); });
    Set(pistol, hnl::weapon, "roach_pistol");
    Set(pistol, hnl::image_angle, 0);
    Set(pistol, hnl::image_yscale, 1);
    Set(lighting, hnl::step_history, -7);
    Draw();
    EXPECT_EQ(Get(lighting, hnl::step_history).Real(), -7) << "no roach, no beam";
    Create(hnl::roach, 1900, 100);
    Draw();
    EXPECT_EQ(Get(lighting, hnl::step_history).Real(), 320);
}

TEST_F(LightAidsTest, ThePreviewFollowsTheItemInHand) {
    if (Instances(hnl::arm).empty()) Create(hnl::arm, 0, 0);
    struct Case {
        const char* item;
        double hold, power, counter;
        double steps;     // the arm's trace steps after the frame; -7: not traced
        double itemHold;  // the hud's item_hold after it
    } cases[] = {
        {"sub", 0, 0, 0, 128, 0},          {"long", 0, 0, 0, 256, 0},    {"sub", 1, 0, 0, 0, 0},
        {"launcher", 0, 0, 0, -7, 0},      {"torch", 0, 0, 3, -7, 1},    {"pistol", 0, 9, 0, -7, 0},
        {"glowstick", 0, 12, 0, 768, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        AimArms(300, 300, c.item == std::string("glowstick") ? 90 : 0);
        On(hud, [&] {
            hnl::arm[hnl::toss_power] = c.power;
            hnl::arm[hnl::toss_counter] = c.counter;
            hnl::arm[hnl::step_history] = -7;
        });
        Set(player, hnl::hold, c.hold);
        Set(hud, hnl::current_item, c.item);
        Set(hud, hnl::item_hold, 0);
        Draw();
        EXPECT_EQ(Get(First(hnl::arm), hnl::step_history).Real(), c.steps);
        EXPECT_EQ(Get(hud, hnl::item_hold).Real(), c.itemHold);
    }
}

TEST_F(LightAidsTest, TargetedWarningNeedsAClearLineAndTheRightFacing) {
    CObjectInstance* nest = Create(hnl::sniper, 600, 300);
    struct Case {
        double bonded, facing, playerX;
        double yellow;
    } cases[] = {{1, 0, 1000, 1}, {1, 180, 1000, 0}, {1, 180, 200, 1}, {1, 0, 600, 0}, {0, 0, 1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.facing) + " " + std::to_string(c.playerX));
        Set(nest, hnl::bonded_roach, c.bonded);
        Set(nest, hnl::starting_direction, c.facing);
        Set(player, hnl::x, c.playerX);
        Draw();
        EXPECT_EQ(Get(lighting, hnl::target_yellow).Real(), c.yellow);
    }
    // A Gol Sniper exactly at its engage distance does not warn; nearer it
    // does.
    Set(nest, hnl::bonded_roach, 0);
    Set(player, hnl::x, 1000);
    CObjectInstance* gol = Create(hnl::sgol, 700, 300);
    Set(gol, hnl::seeyou, 1);
    Set(gol, hnl::engage_distance, 300);
    Draw();
    EXPECT_EQ(Get(lighting, hnl::target_red).Real(), 0);
    Set(gol, hnl::engage_distance, 301);
    Draw();
    EXPECT_EQ(Get(lighting, hnl::target_red).Real(), 1);
}

TEST_F(LightAidsTest, ObjectiveOverlayLeavesNoPathBehind) {
    Set(lighting, hnl::mypath, -7);
    Set(lighting, hnl::show_waypoints, 0);
    Draw();
    EXPECT_EQ(Get(lighting, hnl::mypath).Real(), -7) << "closed: no route is searched";

    On(hud, [] { hnl::self[hnl::string_vars][1] = "Find the exit"; });
    Set(lighting, hnl::show_waypoints, 1);
    struct Case {
        double which;
        const hnl::Object* seeks;
    } cases[] = {{0, &hnl::waypoint1}, {2.7, &hnl::waypoint2}, {3, &hnl::waypoint3}, {4, &hnl::waypoint1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        Set(hud, hnl::waypoint_path, c.which);
        Draw();
        EXPECT_EQ(Get(lighting, hnl::seeking).Real(), c.seeks->Index());
    }
    // With a guide point the route is searched and its path deleted in the
    // same frame, again and again.
    Create(hnl::waypoint1, 1500, 300);
    Set(hud, hnl::waypoint_path, 1);
    for (int frame = 0; frame < 3; frame++) {
        Draw();
        double path = Get(lighting, hnl::mypath).Real();
        bool exists = true;
        On(hud, [&] { exists = static_cast<bool>(hnl::path_exists(path)); });
        EXPECT_FALSE(exists) << "frame " << frame;
    }
}

}  // namespace
