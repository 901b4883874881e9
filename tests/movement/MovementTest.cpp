// Actor movement, terrain, water and moving platforms, run in the fixture
// games of tests/movement/fixture: the real terrain, water and platform
// objects, a player (guy) and an enemy (roach) whose events run the shared
// physics and the movement keys. Actors are 20 x 40 boxes around their
// origin: standing on a floor whose top is at 384, an actor's y is 364.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Files/Object/Instance_Class.h"
#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr int KEY_D = 68;
constexpr double FLOOR_Y = 364;  // an actor's y on the floors of rm_ground

class Movement : public GameHarness {
protected:
    double Real(CObjectInstance* instance, const hnl::Var& variable) const { return Get(instance, variable).Real(); }

    CObjectInstance* Actor(const hnl::Object& object, double x, double y) {
        CObjectInstance* actor = Create(object, x, y);
        EXPECT_NE(actor, nullptr);
        return actor;
    }

    // The instance of an object at a position, or null.
    CObjectInstance* At(const hnl::Object& object, double x, double y) const {
        for (CObjectInstance* instance : Instances(object))
            if (Real(instance, hnl::x) == x && Real(instance, hnl::y) == y) return instance;
        return nullptr;
    }
};

// ------------------------------------------------------------- terrain

TEST_F(Movement, JumpThroughStacksMarkTheirTopCellWhichLaysALandingSurfaceTwoStepsLater) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_ONEWAY)) << Output();
    struct Cell {
        const hnl::Object& object;
        double x, y;
        const char* state;
    };
    const Cell cells[] = {{hnl::block2, 128, 320, "top"},       {hnl::block2, 384, 192, "top"},
                          {hnl::block2, 384, 256, "middle"},    {hnl::block2, 384, 320, "bottom"},
                          {hnl::wedge_right2, 640, 320, "top"}, {hnl::wedge_right2_mirrored, 768, 320, "top"}};
    for (const Cell& cell : cells) {
        CObjectInstance* piece = At(cell.object, cell.x, cell.y);
        ASSERT_NE(piece, nullptr) << cell.x << "," << cell.y;
        EXPECT_EQ(Get(piece, hnl::state), cell.state) << cell.x << "," << cell.y;
    }

    // Only top cells make a top piece, with the cell's sprite and slope code.
    struct Top {
        double x, y;
        const hnl::Resource& sprite;
        double direction;
    };
    const Top tops[] = {{128, 320, hnl::spr_block2, 0},
                        {384, 192, hnl::spr_block2, 0},
                        {640, 320, hnl::spr_wedge_right2, 315},
                        {768, 320, hnl::spr_wedge_right2_mirrored, 45}};
    EXPECT_EQ(Instances(hnl::block2_top).size(), 4u);
    EXPECT_TRUE(Instances(hnl::block2_top_true).empty());
    Step(1);
    EXPECT_TRUE(Instances(hnl::block2_top_true).empty()) << "the surface comes with the top's alarm";
    Step(1);
    EXPECT_EQ(Instances(hnl::block2_top_true).size(), 4u);
    for (const Top& top : tops) {
        for (const hnl::Object* object : {&hnl::block2_top, &hnl::block2_top_true}) {
            CObjectInstance* piece = At(*object, top.x, top.y);
            ASSERT_NE(piece, nullptr) << object->name << " at " << top.x << "," << top.y;
            EXPECT_EQ(Get(piece, hnl::sprite_index), top.sprite.Index()) << object->name << " at " << top.x;
            EXPECT_EQ(Get(piece, hnl::direction), top.direction) << object->name << " at " << top.x;
            EXPECT_EQ(Get(piece, hnl::state), "top");
        }
    }
    // Static pieces never go away.
    Step(5);
    EXPECT_EQ(Instances(hnl::block2_top).size(), 4u);
    EXPECT_EQ(Instances(hnl::block2_top_true).size(), 4u);
}

TEST_F(Movement, EveryPieceCarriesItsSlopeCode) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    struct Piece {
        const hnl::Object& object;
        double direction;
    };
    const Piece pieces[] = {{hnl::block, 0},
                            {hnl::block_ice, 315},
                            {hnl::wedge_right, 315},
                            {hnl::wedge_left, 225},
                            {hnl::wedge_right_mirrored, 45},
                            {hnl::wedge_left_mirrored, 135},
                            {hnl::wedge_right_ice, 315},
                            {hnl::wedge_left_ice, 315},
                            {hnl::wedge_right_ice_mirrored, 315},
                            {hnl::wedge_left_ice_mirrored, 315}};
    double x = 0;
    for (const Piece& piece : pieces) {
        CObjectInstance* made = Create(piece.object, x, 0);
        x += 64;
        ASSERT_NE(made, nullptr) << piece.object.name;
        EXPECT_EQ(Get(made, hnl::direction), piece.direction) << piece.object.name;
        EXPECT_EQ(Get(made, hnl::image_speed), 0) << piece.object.name;
    }
}

// A self-destroying piece goes in the end step in which its count passes
// its lifetime; without the flag it stays.
TEST_F(Movement, SelfDestroyingPiecesLastTheirLifetime) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    struct Case {
        const hnl::Object& object;
        int self_destruct;
        int steps_alive;  // end steps it survives; -1: it stays
    };
    const Case cases[] = {{hnl::block2_top, 1, 1},
                          {hnl::block2_top_true, 1, 2},
                          {hnl::block2, 1, 2},
                          {hnl::block2, 0, -1},
                          {hnl::block2_top_true, 0, -1}};
    for (const Case& c : cases) {
        CObjectInstance* piece = Create(c.object, 64, 0);
        ASSERT_NE(piece, nullptr);
        Set(piece, hnl::self_destruct, c.self_destruct);
        double id = Real(piece, hnl::id);
        auto alive = [&] {
            for (CObjectInstance* instance : Instances(c.object))
                if (Real(instance, hnl::id) == id) return true;
            return false;
        };
        for (int step = 1; step <= 6; step++) {
            Step(1);
            bool expected = c.steps_alive < 0 || step <= c.steps_alive;
            EXPECT_EQ(alive(), expected) << c.object.name << " flag " << c.self_destruct << " step " << step;
        }
        if (alive()) {
            hnl::Frame frame(piece, nullptr);
            hnl::instance_destroy();
        }
        Step(1);
    }
}

// ----------------------------------------------------- ground friction

TEST_F(Movement, GroundFrictionSlowsStandingActorsOnceOrTwice) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    struct Case {
        double x;  // 200: squarely on the floor; 514: the centre past its edge
        double hsp, expected;
    };
    const Case cases[] = {{514, 1.5, 0.75}, {514, -1.5, 1.25}, {514, 3, 1},    {514, 0.4, 0},
                          {200, 3, 0.5},    {200, 2, 0},       {200, -3, -0.5}};
    std::vector<CObjectInstance*> actors;
    for (const Case& c : cases) {
        CObjectInstance* actor = Actor(hnl::roach, c.x, FLOOR_Y);
        Set(actor, hnl::hsp, c.hsp);
        Set(actor, hnl::image_speed, 0);
        actors.push_back(actor);
    }
    Step(1);
    for (size_t k = 0; k < actors.size(); k++) {
        EXPECT_DOUBLE_EQ(Real(actors[k], hnl::hsp), cases[k].expected)
            << "hsp " << cases[k].hsp << " at x " << cases[k].x;
        EXPECT_EQ(Get(actors[k], hnl::gfric), 2);
    }

    // A walking (animated) actor keeps its speed.
    CObjectInstance* walker = Actor(hnl::roach, 200, FLOOR_Y);
    Set(walker, hnl::hsp, 1.5);
    Step(1);
    EXPECT_EQ(Get(walker, hnl::hsp), 1.5);
}

TEST_F(Movement, IceWithinTenPixelsLowersTheFrictionCap) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    // The ice cell starts at x 1472; an actor's box reaches 9 to its right.
    CObjectInstance* near = Actor(hnl::roach, 1454, FLOOR_Y);
    CObjectInstance* far = Actor(hnl::roach, 1452, FLOOR_Y);
    Step(1);
    EXPECT_EQ(Get(near, hnl::gfric_max), 0.1);
    EXPECT_EQ(Get(far, hnl::gfric_max), 2);
}

TEST_F(Movement, FallingSpeedStopsGrowingAtForty) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    // Between the floors, nothing below.
    CObjectInstance* faller = Actor(hnl::roach, 576, 0);
    Set(faller, hnl::vsp, 39);
    Step(1);
    EXPECT_EQ(Get(faller, hnl::vsp), 41);
    EXPECT_EQ(Get(faller, hnl::y), 39);
    Step(1);
    EXPECT_EQ(Get(faller, hnl::vsp), 41);
    EXPECT_EQ(Get(faller, hnl::y), 80);
}

// ------------------------------------------------------ pixel stepping

// Walking right into a step one pixel ahead of its look-ahead: the player
// rises by the first whole height that clears, another actor by the first
// multiple of 4.5; a step of 28 pixels stops both where they stand.
TEST_F(Movement, StepsAreClimbedUpTo27PixelsAndStopActorsBeyond) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    struct Case {
        const hnl::Object& object;
        double x;       // the box's right side 2 pixels short of the step
        double y, hsp;  // after the step
    };
    const Case cases[] = {{hnl::guy, 821, FLOOR_Y - 20, 1},
                          {hnl::roach, 821, FLOOR_Y - 22.5, 1},
                          {hnl::guy, 1269, FLOOR_Y, 0},
                          {hnl::roach, 1269, FLOOR_Y, 0}};
    std::vector<CObjectInstance*> actors;
    for (const Case& c : cases) {
        CObjectInstance* actor = Actor(c.object, c.x, FLOOR_Y);
        Set(actor, hnl::hsp, 1);
        actors.push_back(actor);
    }
    Step(1);
    for (size_t k = 0; k < actors.size(); k++) {
        const Case& c = cases[k];
        EXPECT_EQ(Get(actors[k], hnl::y), c.y) << c.object.name << " at " << c.x;
        EXPECT_EQ(Get(actors[k], hnl::x), c.hsp == 0 ? c.x : c.x + 1) << c.object.name << " at " << c.x;
        EXPECT_EQ(Get(actors[k], hnl::hsp), c.hsp) << c.object.name << " at " << c.x;
        EXPECT_EQ(Get(actors[k], hnl::res), c.object.index == hnl::guy.index ? 1 : 4.5);
    }
}

TEST_F(Movement, WallsStopActorsOnePixelShortAndFractionsAreNeverMoved) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    // The 28-pixel step's face is at x 1280: walking 9 pixels from x 1262,
    // the box stops 7 pixels on with its right side at 1278, one free
    // column before the face.
    CObjectInstance* walker = Actor(hnl::guy, 1262, FLOOR_Y);
    Set(walker, hnl::hsp, 9.9);
    CObjectInstance* slow = Actor(hnl::guy, 200, FLOOR_Y);
    Set(slow, hnl::hsp, 0.9);
    CObjectInstance* fraction = Actor(hnl::guy, 300, FLOOR_Y);
    Set(fraction, hnl::hsp, 3.9);
    Step(1);
    EXPECT_EQ(Get(walker, hnl::x), 1269);
    EXPECT_EQ(Get(walker, hnl::hsp), 0);
    EXPECT_EQ(Get(slow, hnl::x), 200);
    EXPECT_EQ(Get(slow, hnl::hsp), 0.9);
    EXPECT_EQ(Get(fraction, hnl::x), 303);

    // Rising under the wall in the air (its bottom row is 319) with a gap
    // of 5 rows: the look-ahead of 8 stops the rise at once.
    CObjectInstance* riser = Actor(hnl::roach, 1632, 345);
    Set(riser, hnl::vsp, -10);
    Step(1);
    EXPECT_EQ(Get(riser, hnl::y), 345);
    EXPECT_EQ(Get(riser, hnl::vsp), 2) << "stopped, then gravity";

    // A resolution that never steps upwards tries the ground height once
    // instead of looping on it.
    CObjectInstance* flat = Actor(hnl::roach, 1269, FLOOR_Y);
    hnl::Frame frame(flat, nullptr);
    hnl::self[hnl::hsp] = 1;
    hnl::self[hnl::amount] = 2;
    EXPECT_EQ(hnl::scr_pixel_hor_sub(0), 0);
    EXPECT_EQ(hnl::Value(hnl::self[hnl::i]), 0);
    hnl::self[hnl::x] = 1200;
    EXPECT_EQ(hnl::scr_pixel_hor_sub(-1), 1);
    EXPECT_EQ(hnl::Value(hnl::self[hnl::x]), 1201);
}

TEST_F(Movement, FallingActorsLandOnOneWaySurfacesAndRisingOnesPassThrough) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_ONEWAY)) << Output();
    Step(2);  // the landing surfaces are laid
    // Onto the flat top of the lone cell (surface at 320).
    CObjectInstance* flat = Actor(hnl::roach, 160, 200);
    // Onto the rising slope at 640: at x 672 its line lies at 352.
    CObjectInstance* sloped = Actor(hnl::roach, 672, 200);
    // Up through the lone cell from below.
    CObjectInstance* riser = Actor(hnl::roach, 176, 420);
    Set(riser, hnl::vsp, -30);
    Step(1);
    EXPECT_LT(Real(riser, hnl::y), 420 - 20) << "rising through the surface";
    EXPECT_EQ(Get(riser, hnl::standing_2way), 0);
    Step(20);
    EXPECT_EQ(Get(flat, hnl::standing_2way), 1);
    EXPECT_GE(Real(flat, hnl::bbox_bottom), 318);
    EXPECT_LE(Real(flat, hnl::bbox_bottom), 320);
    EXPECT_EQ(Get(sloped, hnl::standing_2way), 1);
    EXPECT_LE(Real(sloped, hnl::bbox_bottom), 352);
    EXPECT_GT(Real(sloped, hnl::bbox_bottom), 320) << "on the slope's line, not on the flat top";
    // They stay where they landed.
    double flat_y = Real(flat, hnl::y), sloped_y = Real(sloped, hnl::y);
    Step(5);
    EXPECT_EQ(Real(flat, hnl::y), flat_y);
    EXPECT_EQ(Real(sloped, hnl::y), sloped_y);
}

TEST_F(Movement, PullUpLiftsOutOfASurfaceAndFloatingSeesTheFirstPieceBelow) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_ONEWAY)) << Output();
    Step(2);
    // Sunk 10 rows into the lone cell's surface (its top row is 320).
    CObjectInstance* sunk = Actor(hnl::roach, 160, 310);
    CObjectInstance* standing = Actor(hnl::roach, 176, 310);
    Set(standing, hnl::standing_2way, 1);
    {
        hnl::Frame frame(sunk, nullptr);
        EXPECT_EQ(hnl::scr_pull_up(16), 1);
    }
    EXPECT_EQ(Get(sunk, hnl::y), 301) << "its bottom back on the surface's top row";
    {
        hnl::Frame frame(standing, nullptr);
        EXPECT_EQ(hnl::scr_pull_up(16), 0);
    }
    EXPECT_EQ(Get(standing, hnl::y), 310);

    struct Case {
        double x, y;
        int floating;
    };
    const Case cases[] = {
        {160, 280, 1},  // a top cell 21 pixels below
        {160, 200, 0},  // too far above
        {416, 150, 1},  // over the stack: its top cell is the first found
        {416, 300, 0},  // inside the stack: the middle cell hides the bottom one
        {560, 280, 0},  // nothing below
    };
    for (const Case& c : cases) {
        CObjectInstance* actor = Actor(hnl::roach, c.x, c.y);
        hnl::Frame frame(actor, nullptr);
        hnl::self[hnl::floating_2way] = 0;
        hnl::scr_compute_floating();
        EXPECT_EQ(hnl::Value(hnl::self[hnl::floating_2way]), c.floating) << c.x << "," << c.y;
    }
}

TEST_F(Movement, TopCollisionFindsTopPiecesAtThePointOrBehindIt) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_ONEWAY)) << Output();
    CObjectInstance* actor = Actor(hnl::roach, 0, 0);
    hnl::Frame frame(actor, nullptr);
    EXPECT_EQ(hnl::scr_block2_top_collision(160, 330, hnl::block2_top), 1);
    EXPECT_EQ(hnl::Value(hnl::self[hnl::obj]), hnl::block2_top.Index());
    EXPECT_EQ(hnl::scr_block2_top_collision(160, 100, hnl::block2_top), 0);
    EXPECT_EQ(hnl::Value(hnl::self[hnl::xpos]), 160);
    EXPECT_EQ(hnl::Value(hnl::self[hnl::ypos]), 100);
}

// ---------------------------------------------------------- unsticking

TEST_F(Movement, UnstickMovesToTheNearestFreeSpotOrLeavesTheActor) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    using Script = hnl::Value (*)();
    struct Case {
        const char* name;
        Script script;
        double x, y;  // where the actor starts
        int result;
        double moved_x, i;  // x after, i after
    };
    // The wall in the air covers x 1600..1663; an actor at 1670 overlaps it
    // by 4 pixels. The solid mass covers 1792..2047 by 0..255.
    const Case cases[] = {
        {"scr_unstick_guy", [] { return hnl::scr_unstick_guy(); }, 1670, 224, 1, 1679, 9},
        {"scr_unstick_from_block", [] { return hnl::scr_unstick_from_block(); }, 1670, 224, 1, 1680, 10},
        {"scr_unstick_topblocks_highres", [] { return hnl::scr_unstick_topblocks_highres(); }, 1670, 224, 1, 1679, 9},
        {"scr_unstick_from_drop_generic", [] { return hnl::scr_unstick_from_drop_generic(); }, 1670, 224, 1, 1680, 10},
        {"scr_unstick_from_block2_top", [] { return hnl::scr_unstick_from_block2_top(); }, 1670, 224, 1, 1670, 0},
        {"scr_unstick_guy, free already", [] { return hnl::scr_unstick_guy(); }, 1700, 224, 1, 1700, 0},
        // In the middle of the wall: free 47 pixels to the right and to the
        // left alike, and much farther up and down.
        {"scr_unstick_guy, as near right as left", [] { return hnl::scr_unstick_guy(); }, 1632, 224, 1, 1679, 47},
        {"scr_unstick_guy, no free spot", [] { return hnl::scr_unstick_guy(); }, 1920, 128, 0, 1920, 100},
        {"scr_unstick_topblocks_highres, no free spot", [] { return hnl::scr_unstick_topblocks_highres(); }, 1920, 128,
         0, 1920, 64},
    };
    for (const Case& c : cases) {
        CObjectInstance* actor = Actor(hnl::roach, c.x, c.y);
        hnl::Value result;
        {
            hnl::Frame frame(actor, nullptr);
            result = c.script();
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(Get(actor, hnl::x), c.moved_x) << c.name;
        EXPECT_EQ(Get(actor, hnl::y), c.y) << c.name;
        EXPECT_EQ(Get(actor, hnl::i), c.i) << c.name;
    }
}

// ---------------------------------------------------------------- keys

TEST_F(Movement, HoldingDWalksFromRestUpToTen) {
    std::map<int, std::vector<int>> held;
    for (int step = 1; step <= 7; step++) held[step] = {KEY_D};
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND, Keys(8, held))) << Output();
    CObjectInstance* player = Actor(hnl::guy, 100, FLOOR_Y);
    std::vector<double> speeds;
    for (int step = 1; step <= 7; step++) {
        Step(1);
        speeds.push_back(Real(player, hnl::hsp));
    }
    EXPECT_EQ(speeds, (std::vector<double>{2, 4, 6, 8, 10, 10, 10}));
    EXPECT_EQ(Get(player, hnl::image_xscale), 1);
    EXPECT_EQ(Get(player, hnl::image_speed), 1.5);
    EXPECT_EQ(Get(player, hnl::sprite_index), hnl::spr_guy_walkr.Index());
    EXPECT_EQ(Get(player, hnl::x), 100 + 2 + 4 + 6 + 8 + 10 + 10);
}

// The keys' speed steps and limits with mass 1, each limit tested before
// the step; the wall push of A and D.
TEST_F(Movement, MovementKeysStepTheSpeedsToTheirLimits) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    using Script = hnl::Value (*)();
    struct Case {
        const char* what;
        Script key;
        const hnl::Var& flag;  // set to 1 first
        const hnl::Var& speed;
        std::vector<double> speeds;
    };
    const Case cases[] = {
        {"crawling right", [] { return hnl::scr_keyboard_d(); }, hnl::crawling, hnl::hsp, {2, 4, 6, 6}},
        {"crawling left", [] { return hnl::scr_keyboard_a(); }, hnl::crawling, hnl::hsp, {-2, -4, -6, -6}},
        {"swimming right", [] { return hnl::scr_keyboard_d(); }, hnl::in_water, hnl::hsp, {1, 2, 3, 4, 5, 6, 7, 7}},
        {"swimming left",
         [] { return hnl::scr_keyboard_a(); },
         hnl::in_water,
         hnl::hsp,
         {-1, -2, -3, -4, -5, -6, -7, -7}},
        {"swimming down", [] { return hnl::scr_keyboard_s(); }, hnl::in_water, hnl::vsp, {1, 2, 3, 4, 5, 6, 7, 7}},
        {"walking left", [] { return hnl::scr_keyboard_a(); }, hnl::hold, hnl::hsp, {0, 0}},
    };
    for (const Case& c : cases) {
        CObjectInstance* player = Actor(hnl::guy, 100, FLOOR_Y);
        Set(player, c.flag, 1);
        std::vector<double> speeds;
        for (size_t k = 0; k < c.speeds.size(); k++) {
            hnl::Frame frame(player, nullptr);
            c.key();
            speeds.push_back(hnl::Value(hnl::self[c.speed]).Real());
        }
        EXPECT_EQ(speeds, c.speeds) << c.what;
        if (c.flag.name == std::string("in_water") && c.speed.name == std::string("hsp")) {
            EXPECT_EQ(Get(player, hnl::sprite_index), hnl::spr_guy_swim.Index()) << c.what;
        }
    }

    // Swimming up starts after the delay, to -7.5.
    CObjectInstance* swimmer = Actor(hnl::guy, 100, FLOOR_Y);
    Set(swimmer, hnl::in_water, 1);
    {
        hnl::Frame frame(swimmer, nullptr);
        hnl::scr_keyboard_w();
        EXPECT_EQ(hnl::Value(hnl::self[hnl::vsp]), 0) << "before the delay";
        hnl::self[hnl::in_water_counter] = 11;
        std::vector<double> speeds;
        for (int k = 0; k < 6; k++) {
            hnl::scr_keyboard_w();
            speeds.push_back(hnl::Value(hnl::self[hnl::vsp]).Real());
        }
        EXPECT_EQ(speeds, (std::vector<double>{-1.5, -3, -4.5, -6, -7.5, -7.5}));
    }

    // Sliding down a wall on the left, A pushes 4 pixels into it.
    CObjectInstance* slider = Actor(hnl::guy, 300, FLOOR_Y);
    Set(slider, hnl::slide_left, 1);
    {
        hnl::Frame frame(slider, nullptr);
        hnl::scr_keyboard_a();
    }
    EXPECT_EQ(Get(slider, hnl::x), 296);
    EXPECT_EQ(Get(slider, hnl::hsp), -2);
}

TEST_F(Movement, EnemiesSteerByTheirVirtualKeysAndJumpOnlyFromTheGround) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    CObjectInstance* walker = Actor(hnl::roach, 200, FLOOR_Y);
    Set(walker, hnl::keyboard_right, 1);
    std::vector<double> speeds;
    for (int step = 0; step < 7; step++) {
        Step(1);
        speeds.push_back(Real(walker, hnl::hsp));
    }
    EXPECT_EQ(speeds, (std::vector<double>{1, 2, 3, 4, 5, 5, 5}));

    // Both keys cancel out.
    Set(walker, hnl::keyboard_left, 1);
    Step(1);
    EXPECT_EQ(Get(walker, hnl::hsp), 5);

    // A jump asked for in the air waits for the ground (the blocks' boxes,
    // which reach 3 pixels above their cells).
    CObjectInstance* jumper = Actor(hnl::roach, 100, FLOOR_Y - 30);
    Set(jumper, hnl::keyboard_up, 1);
    Step(1);
    EXPECT_EQ(Get(jumper, hnl::keyboard_up), 1);
    for (int step = 0; step < 10 && Get(jumper, hnl::keyboard_up) == 1; step++) Step(1);
    EXPECT_EQ(Get(jumper, hnl::keyboard_up), 0);
    EXPECT_LT(Real(jumper, hnl::vsp), -10);
}

// --------------------------------------------------------------- water

TEST_F(Movement, WaterTestReadsTheLineAndTheStandingPlayersShallowWater) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_WATER)) << Output();
    struct Case {
        const hnl::Object& object;
        double x, y;
        int crawling;
        int in_water;
    };
    const Case cases[] = {
        {hnl::roach, 300, 300, 0, 1}, {hnl::roach, 300, 256, 0, 0},
        {hnl::roach, 300, 200, 0, 0}, {hnl::guy, 300, 270, 0, 1},  // deep water
        {hnl::guy, 700, 270, 0, 0},                                // shallow water over the shelf, standing
        {hnl::guy, 700, 270, 1, 1},                                // ... crawling
        {hnl::guy, 700, 280, 0, 1},                                // deeper than 20 below the line
        {hnl::roach, 700, 270, 0, 1},                              // other actors take the plain test
    };
    for (const Case& c : cases) {
        CObjectInstance* actor = Actor(c.object, c.x, c.y);
        Set(actor, hnl::crawling, c.crawling);
        hnl::Frame frame(actor, nullptr);
        EXPECT_EQ(hnl::scr_check_water(hnl::self[hnl::id]), c.in_water) << c.object.name << " at " << c.x << "," << c.y;
        EXPECT_EQ(hnl::Value(hnl::self[hnl::swimmer]), hnl::Value(hnl::self[hnl::id]));
    }
}

TEST_F(Movement, NoWaterInTheRoomIsNoWater) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    CObjectInstance* actor = Actor(hnl::roach, 300, 500);
    hnl::Frame frame(actor, nullptr);
    EXPECT_EQ(hnl::scr_check_water(hnl::self[hnl::id]), 0);
}

// In water the vertical speed decays by 0.25 a step; an actor heavier than
// it was made sinks, undamped, while slower than 4.
TEST_F(Movement, ActorsHoverOrSinkInWater) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_WATER)) << Output();
    struct Case {
        const char* what;
        const hnl::Object& object;
        double mass, mass_original, vsp;
        std::vector<double> speeds;
    };
    const Case cases[] = {
        {"player rising", hnl::guy, 1, 1, -1, {-0.75, -0.5, 0, 0}},
        {"player sinking", hnl::guy, 1, 1, 1, {0.75, 0.5, 0, 0}},
        {"heavy enemy", hnl::roach, 2, 1, 0, {1.25, 2.5, 3.75, 5, 5}},
    };
    double x = 100;
    for (const Case& c : cases) {
        CObjectInstance* actor = Actor(c.object, x, 300);
        x += 100;
        Set(actor, hnl::mass, c.mass);
        Set(actor, hnl::mass_original, c.mass_original);
        Set(actor, hnl::vsp, c.vsp);
        Set(actor, hnl::hsp, 0.4);
        std::vector<double> speeds;
        for (size_t k = 0; k < c.speeds.size(); k++) {
            Step(1);
            speeds.push_back(Real(actor, hnl::vsp));
        }
        EXPECT_EQ(speeds, c.speeds) << c.what;
        EXPECT_EQ(Get(actor, hnl::hsp), 0) << c.what << ": a slow sideways speed is cut";
        EXPECT_EQ(Get(actor, hnl::wfric), 0.25);
        hnl::Frame frame(actor, nullptr);
        hnl::instance_destroy();
    }
}

TEST_F(Movement, SwimmingUpAtTheLineLeavesTheWaterWhenNothingIsAbove) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_WATER)) << Output();
    struct Case {
        double x, y;
        double y_after, vsp_after;
    };
    const Case cases[] = {
        {300, 262, 256, -20.25},  // open above
        {860, 262, 262, -2.5},    // a block over the water there
        {300, 270, 270, -2.5},    // too far below the line
    };
    for (const Case& c : cases) {
        CObjectInstance* player = Actor(hnl::guy, c.x, c.y);
        hnl::Frame frame(player, nullptr);
        hnl::self[hnl::in_water] = 1;
        hnl::self[hnl::in_water_counter] = 11;
        hnl::self[hnl::vsp] = -1;
        hnl::scr_keyboard_w();
        EXPECT_EQ(hnl::Value(hnl::self[hnl::y]), c.y_after) << c.x << "," << c.y;
        EXPECT_EQ(hnl::Value(hnl::self[hnl::vsp]), c.vsp_after) << c.x << "," << c.y;
    }
}

TEST_F(Movement, WaterTintsAreCappedInProportion) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_WATER)) << Output();
    CObjectInstance* water = First(hnl::water);
    ASSERT_NE(water, nullptr);
    // The water below the line: 1024 x 256 pixels.
    EXPECT_DOUBLE_EQ(Real(water, hnl::alpha_increment), 491.52 / (1024 * 256));
    Set(water, hnl::red_alpha, 0.6);
    Set(water, hnl::green_alpha, 0.3);
    ClearDrawn();
    Step(1);
    EXPECT_NEAR(Real(water, hnl::red_alpha), 0.6 / 1.331, 1e-12);
    EXPECT_NEAR(Real(water, hnl::green_alpha), 0.3 / 1.331, 1e-12);
    EXPECT_GE(DrawCalls(), 3u) << "the sheet and the two tints that show";

    // Tints that are no number cannot be capped: they clear, and the game
    // goes on.
    Set(water, hnl::black_alpha, std::numeric_limits<double>::infinity());
    Step(1);
    EXPECT_EQ(Get(water, hnl::black_alpha), 0);
    EXPECT_EQ(Get(water, hnl::red_alpha), 0);
    EXPECT_TRUE(Running());
}

TEST_F(Movement, WaterWithNoAreaBelowItsLineTintsNothing) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    for (double line : {512.0, 600.0}) {
        CObjectInstance* water = Create(hnl::water, 0, line);
        ASSERT_NE(water, nullptr);
        EXPECT_EQ(Get(water, hnl::alpha_increment), 0) << line;
    }
    Step(2);
    EXPECT_TRUE(Running());
}

// ------------------------------------------------------------ platforms

struct Track {
    std::vector<double> x, y, hsp, vsp;
};

class Platforms : public Movement {
protected:
    CObjectInstance* Platform(double x, double y) const { return At(hnl::moving_platform_generic, x, y); }

    // Steps the game, recording each platform's position and speeds after
    // every step.
    std::vector<Track> Run(const std::vector<CObjectInstance*>& platforms, int steps) {
        std::vector<Track> tracks(platforms.size());
        for (int step = 0; step < steps; step++) {
            Step(1);
            for (size_t k = 0; k < platforms.size(); k++) {
                tracks[k].x.push_back(Real(platforms[k], hnl::x));
                tracks[k].y.push_back(Real(platforms[k], hnl::y));
                tracks[k].hsp.push_back(Real(platforms[k], hnl::hsp));
                tracks[k].vsp.push_back(Real(platforms[k], hnl::vsp));
            }
        }
        return tracks;
    }
};

TEST_F(Platforms, PlatformsTurnPastTheirRange) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_PLATFORM)) << Output();
    struct Case {
        const char* marker;
        double y;
        double swing, turn_after;  // the offset past which it turns
    };
    const Case cases[] = {{"none", 64, 256, 192},
                          {"swing2", 192, 128, 64},
                          {"swing3", 320, 192, 128},
                          {"swing4", 448, 256, 192},
                          {"swing8", 576, 512, 448}};
    std::vector<CObjectInstance*> platforms;
    for (const Case& c : cases) {
        platforms.push_back(Platform(1024, c.y));
        ASSERT_NE(platforms.back(), nullptr) << c.marker;
        EXPECT_EQ(Get(platforms.back(), hnl::swing), c.swing) << c.marker;
        EXPECT_EQ(Get(platforms.back(), hnl::hsp), 4) << c.marker << ": it starts at full speed";
    }
    std::vector<Track> tracks = Run(platforms, 160);
    for (size_t k = 0; k < platforms.size(); k++) {
        const Case& c = cases[k];
        const Track& t = tracks[k];
        size_t turn = 0;
        while (turn < t.hsp.size() && t.hsp[turn] == 4) turn++;
        ASSERT_LT(turn, t.hsp.size()) << c.marker;
        ASSERT_GE(turn, 2u) << c.marker;
        // It cruised to just past the range, then braked on the next step.
        EXPECT_GT(t.x[turn - 1] - 1024, c.turn_after) << c.marker;
        EXPECT_LE(t.x[turn - 2] - 1024, c.turn_after) << c.marker;
        EXPECT_NEAR(t.hsp[turn], 3.4, 1e-9) << c.marker;
        EXPECT_NEAR(t.hsp[turn + 1], 3.1, 1e-9) << c.marker;
        double furthest = 0;
        for (double x : t.x) furthest = std::max(furthest, x - 1024);
        EXPECT_GE(furthest - c.turn_after, 21) << c.marker;
        EXPECT_LE(furthest - c.turn_after, 25.5) << c.marker;
        EXPECT_EQ(Get(platforms[k], hnl::y), c.y) << c.marker << ": horizontal";
    }
    // Back at full speed the other way, held there by the clamp.
    for (size_t k = 0; k < tracks.size(); k++)
        EXPECT_EQ(*std::min_element(tracks[k].hsp.begin(), tracks[k].hsp.end()), -4) << cases[k].marker;
}

TEST_F(Platforms, ALeftMarkerStartsBackwardsAndAnUpMarkerVertically) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_PLATFORM)) << Output();
    CObjectInstance* left = Platform(1024, 704);
    CObjectInstance* vertical = Platform(128, 512);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(Get(left, hnl::hsp), -4);
    EXPECT_EQ(Get(left, hnl::direc_init), -1);
    EXPECT_EQ(Get(vertical, hnl::up), 1);
    EXPECT_EQ(Get(vertical, hnl::vsp), 4);
    EXPECT_EQ(Get(vertical, hnl::hsp), 0);
    std::vector<Track> tracks = Run({left, vertical}, 40);
    EXPECT_NEAR(tracks[0].hsp[0], -3.7, 1e-9) << "pushed the other way from its first step";
    EXPECT_NEAR(tracks[0].hsp[1], -3.4, 1e-9);
    double nearest = 0;
    for (double x : tracks[0].x) nearest = std::min(nearest, x - 1024);
    EXPECT_GT(nearest, -64) << "it turns well within its range";
    EXPECT_EQ(tracks[1].x.back(), 128);
    EXPECT_EQ(tracks[1].y[0], 516);

    // The top laid this step: 4 pixels below a vertical platform's y, at a
    // horizontal one's y.
    double vertical_y = Real(vertical, hnl::y), left_x = Real(left, hnl::x);
    bool under_vertical = false, under_left = false;
    for (CObjectInstance* top : Instances(hnl::block2_top)) {
        if (Real(top, hnl::x) == 128 && Real(top, hnl::y) == vertical_y + 4) under_vertical = true;
        if (Real(top, hnl::x) == left_x && Real(top, hnl::y) == 704) under_left = true;
        EXPECT_EQ(Get(top, hnl::self_destruct), 1);
    }
    EXPECT_TRUE(under_vertical);
    EXPECT_TRUE(under_left);
    // Each platform keeps about two tops and three surfaces.
    EXPECT_LE(Instances(hnl::block2_top).size(), 10u * 2);
    EXPECT_LE(Instances(hnl::block2_top_true).size(), 10u * 3);
}

TEST_F(Platforms, TheIndustrialRoomsLightsWidenTheRange) {
    ASSERT_TRUE(StartGame(MOVEMENT_ROOM8_1)) << Output();
    CObjectInstance* platform = Platform(1024, 256);
    CObjectInstance* lights = First(hnl::foreground_lighting);
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(lights, nullptr);
    Set(lights, hnl::industrial_lights_on, 0);
    Step(1);
    EXPECT_EQ(Get(platform, hnl::swing), 256);
    Set(lights, hnl::industrial_lights_on, 1);
    Step(1);
    EXPECT_EQ(Get(platform, hnl::swing), 768);
}

TEST_F(Platforms, ABondedPlatformFollowsSixtyFourPixelsToTheRight) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_PLATFORM)) << Output();
    CObjectInstance* leader = Platform(1024, 832);
    CObjectInstance* follower = Platform(1088, 832);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(Get(follower, hnl::bondid), Get(leader, hnl::id));
    EXPECT_EQ(Get(leader, hnl::bondid), 0);
    std::vector<Track> tracks = Run({leader, follower}, 80);
    for (size_t step = 0; step < tracks[0].x.size(); step++) {
        EXPECT_NEAR(tracks[1].x[step], tracks[0].x[step] + 64, 1e-3) << step;
        EXPECT_EQ(tracks[1].hsp[step], tracks[0].hsp[step]) << step;
        EXPECT_EQ(tracks[1].y[step], 832);
    }
}

// Riders are carried when they stand on a one-way top, corpses always;
// a vertical platform seats its rider on its top line.
TEST_F(Platforms, PlatformsCarryWhatStandsOnThem) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_PLATFORM)) << Output();
    CObjectInstance* platform = Platform(1024, 960);
    CObjectInstance* vertical = Platform(128, 512);
    ASSERT_NE(platform, nullptr);
    struct Case {
        const hnl::Object& object;
        int standing;  // -1: not set at all
        CObjectInstance* on;
        double dx, bottom;  // the rider's move; its box's bottom after (-1: unchanged)
    };
    const Case cases[] = {{hnl::roach, 1, platform, 4, -1},
                          {hnl::roach, 0, platform, 0, -1},
                          {hnl::die_generic, -1, platform, 4, -1},
                          {hnl::roach, 1, vertical, 0, 512}};
    for (const Case& c : cases) {
        CObjectInstance* rider = Actor(c.object, 2000, 100);
        if (c.standing >= 0) Set(rider, hnl::standing_2way, c.standing);
        Set(rider, hnl::vsp, 3);
        double bottom = Real(rider, hnl::bbox_bottom);
        {
            double rider_id = Real(rider, hnl::id);
            hnl::Frame frame(c.on, nullptr);
            hnl::self[hnl::ID] = rider_id;
            hnl::scr_move_it();
        }
        EXPECT_EQ(Get(rider, hnl::x), 2000 + c.dx) << c.object.name << " standing " << c.standing;
        if (c.bottom >= 0) {
            EXPECT_EQ(Get(rider, hnl::bbox_bottom), c.bottom);
            EXPECT_EQ(Get(rider, hnl::vsp), 0);
            EXPECT_EQ(Get(rider, hnl::grav), 0);
        } else {
            EXPECT_EQ(Get(rider, hnl::bbox_bottom), bottom);
        }
    }

    // An enemy dropped onto the riding platform lands on its surface and
    // then moves with it.
    CObjectInstance* rider = Actor(hnl::roach, 1056, 900);
    Step(12);
    EXPECT_EQ(Get(rider, hnl::standing_2way), 1);
    double rider_x = Real(rider, hnl::x), platform_x = Real(platform, hnl::x);
    Step(5);
    EXPECT_NEAR(Real(rider, hnl::x) - rider_x, Real(platform, hnl::x) - platform_x, 1e-3);
    EXPECT_GT(Real(platform, hnl::x) - platform_x, 10);
}

// The vertical platform of rm_platform (a lift at 128, 512: it starts down
// at full speed, turns 215 pixels below, rises to 215 pixels above and turns
// again, 4 pixels a step at cruise) with riders stood on its top.
class Lifts : public Platforms {
protected:
    CObjectInstance* lift = nullptr;

    void StartLift() {
        ASSERT_TRUE(StartGame(MOVEMENT_RM_PLATFORM)) << Output();
        lift = Platform(128, 512);
        ASSERT_NE(lift, nullptr);
        Step(2);  // its first landing surfaces are laid
    }
    // Puts the lift at `offset` from where the room put it, moving at
    // full speed, up (-1) or down (1).
    void Cruise(double offset, int way) {
        Set(lift, hnl::y, 512 + offset);
        Set(lift, hnl::vsp, 4 * way);
        Set(lift, hnl::acceleration, 0.3 * way);
        Step(3);  // the tops it lays where it is now take over
    }
    double Top() const { return Real(lift, hnl::y); }
    // An actor standing on the lift's top, `along` pixels from its left.
    CObjectInstance* Rider(const hnl::Object& object, double along) {
        CObjectInstance* rider = Actor(object, Real(lift, hnl::x) + along, Top() - 20);
        Set(rider, hnl::standing_2way, 1);
        Set(rider, hnl::image_speed, 0);
        return rider;
    }
    // How far the rider's feet are below the lift's top line.
    double Feet(CObjectInstance* rider) const { return Real(rider, hnl::bbox_bottom) - Top(); }
};

// Standing on a lift, the player and an enemy go where it goes from near
// the bottom of its swing going down, over the turn there, all the way up,
// over the turn at the top and down again: their feet stay on its top
// line, they count as standing on it after every step, and they do not
// drift sideways.
TEST_F(Lifts, ALiftCarriesItsRidersUpAndDownAndOverBothTurns) {
    StartLift();
    Cruise(170, 1);
    CObjectInstance* riders[] = {Rider(hnl::guy, 16), Rider(hnl::roach, 44)};
    Step(1);
    double lowest = Top(), highest = Top();
    for (int step = 0; step < 200; step++) {
        Step(1);
        lowest = std::max(lowest, Top());
        highest = std::min(highest, Top());
        for (CObjectInstance* rider : riders) {
            const char* name = rider == riders[0] ? "guy" : "roach";
            ASSERT_GE(Feet(rider), -2) << name << " step " << step << ", lift at " << Top() << " moving "
                                       << Real(lift, hnl::vsp);
            ASSERT_LE(Feet(rider), 1) << name << " step " << step << ", lift at " << Top() << " moving "
                                      << Real(lift, hnl::vsp);
            ASSERT_EQ(Get(rider, hnl::standing_2way), 1) << name << " step " << step << ", lift at " << Top();
        }
    }
    EXPECT_GT(lowest, 512 + 192) << "the swing went down past its range";
    EXPECT_LT(highest, 512 - 192) << "and up past it";
    EXPECT_EQ(Real(riders[0], hnl::x), 128 + 16);
    EXPECT_EQ(Real(riders[1], hnl::x), 128 + 44);
}

// A rider of a rising lift stands on ground as far as its own physics goes:
// a slide is slowed by the ground's friction on every step, twice over as
// on any one-way top (3 becomes 0.5).
TEST_F(Lifts, RidersOfARisingLiftFeelTheGroundsFriction) {
    StartLift();
    Cruise(0, -1);
    CObjectInstance* rider = Rider(hnl::roach, 22);
    Step(2);
    for (int step = 0; step < 6; step++) {
        Set(rider, hnl::hsp, 3);
        Step(1);
        EXPECT_EQ(Get(rider, hnl::hsp), 0.5) << "step " << step;
        EXPECT_EQ(Get(rider, hnl::standing_2way), 1) << "step " << step;
        Set(rider, hnl::x, 128 + 22);  // back over the middle
    }
}

// Riders leave a lift under their own power: one that jumps off a rising
// lift is not held to it, and one that rises up through the lift from under
// its top is not caught by it, even when its step ends with its feet on the
// top line. Each goes on up, and falls back onto the lift.
TEST_F(Lifts, ALiftLetsGoOfRidersThatRiseByThemselves) {
    struct Case {
        const char* what;
        double feet;  // the rider's feet below the lift's top line
        double vsp;
    };
    // The lift rises 4 a step: from 20 under its top, 24 up ends on it.
    const Case cases[] = {{"jumping off", 0, -25},
                          {"through it, ending on its top", 20, -24},
                          {"through it, a pixel under", 21, -24},
                          {"through it, a pixel over", 19, -24},
                          {"through it, from low down", 40, -30}};
    StartLift();
    for (const Case& c : cases) {
        Cruise(0, -1);
        CObjectInstance* rider = Rider(hnl::roach, 22);
        Step(2);
        Set(rider, hnl::y, Real(rider, hnl::y) + c.feet - Feet(rider));
        Set(rider, hnl::standing_2way, 0);
        Set(rider, hnl::vsp, c.vsp);
        Step(1);
        EXPECT_LT(Real(rider, hnl::vsp), -15) << c.what << ": still rising";
        EXPECT_EQ(Get(rider, hnl::standing_2way), 0) << c.what;
        double peak = 0;
        bool landed = false;
        for (int step = 0; step < 40 && !landed; step++) {
            Step(1);
            peak = std::min(peak, Feet(rider));
            landed = Get(rider, hnl::standing_2way) == 1 && Feet(rider) >= -2 && Feet(rider) <= 1;
        }
        EXPECT_LT(peak, -40) << c.what << ": it went on up";
        EXPECT_TRUE(landed) << c.what << ": back on the lift";
        hnl::Frame frame(rider, nullptr);
        hnl::instance_destroy();
    }
}

// A rider dropped onto a lift going down follows it a step at a time, as
// before: it falls after it and lands again on the surfaces the lift left
// over its top, never sinking through.
TEST_F(Lifts, ARiderDroppedOntoADescendingLiftFollowsItDown) {
    StartLift();
    Cruise(-150, 1);
    CObjectInstance* rider = Actor(hnl::roach, 128 + 22, Top() - 60);
    int step = 0;
    while (step < 20 && Get(rider, hnl::standing_2way) != 1) Step(1), step++;
    ASSERT_EQ(Get(rider, hnl::standing_2way), 1) << "it lands on the lift";
    int landings = 0;
    for (step = 0; step < 30; step++) {
        Step(1);
        ASSERT_LE(Feet(rider), 1) << "step " << step;
        ASSERT_GE(Feet(rider), -24) << "step " << step;
        if (Get(rider, hnl::standing_2way) == 1) landings++;
    }
    EXPECT_GE(landings, 5);
    EXPECT_GT(Top(), 512 - 150 + 100) << "it went down with the lift";
}

// --------------------------------------------------------------- angles

TEST_F(Movement, AngleHelpersSplitLengthsAndTurnTheShortWay) {
    ASSERT_TRUE(StartGame(MOVEMENT_RM_GROUND)) << Output();
    CObjectInstance* actor = Actor(hnl::roach, 500, 100);
    hnl::Frame frame(actor, nullptr);
    using hnl::Value;
    struct Split {
        double length, angle, x, y, y_input;
    };
    const Split splits[] = {
        {10, 90, 0, -10, 10}, {10, 450, 0, -10, 10}, {10, -90, 0, 10, -10}, {10, 0, 10, 0, 0}, {10, 180, -10, 0, 0}};
    for (const Split& s : splits) {
        EXPECT_EQ(hnl::scr_trigx2(s.length, s.angle), s.x) << s.angle;
        EXPECT_EQ(hnl::scr_trigy2(s.length, s.angle), s.y) << s.angle;
        EXPECT_EQ(hnl::scr_trigx_input(s.length, s.angle), s.x) << s.angle;
        EXPECT_EQ(hnl::scr_trigy_input(s.length, s.angle), s.y_input) << s.angle;
        hnl::self[hnl::image_angle] = s.angle;
        EXPECT_EQ(hnl::scr_trigx(s.length), s.x) << s.angle;
        EXPECT_EQ(hnl::scr_trigy(s.length), s.y) << s.angle;
    }

    struct Turn {
        double from, towards, step, result;
    };
    const Turn turns[] = {{350, 10, 5, 355}, {10, 350, 5, 5}, {2, 358, 5, 357}, {357, 358, 5, 358}, {359, 10, 5, 364},
                          {-30, 40, 5, 35},  {90, 90, 5, 90}, {180, 0, 5, 185}, {0, 180, 5, 355},   {100, 103, 5, 103}};
    for (const Turn& t : turns) {
        double radians = t.towards * 3.14159265358979 / 180;
        Value result =
            hnl::scr_rotate_towards_point(t.from, 0, 0, 1000 * std::cos(radians), -1000 * std::sin(radians), t.step);
        EXPECT_NEAR(result.Real(), t.result, 1e-3) << t.from << " towards " << t.towards;
    }
    // With the same point for both ends the target is 0.
    EXPECT_EQ(hnl::scr_rotate_towards_point(90, 7, 7, 7, 7, 5), 85);
    EXPECT_EQ(Value(hnl::self[hnl::angle_f]), 0);

    struct Facing {
        double xscale, target_x;
        int facing;
    };
    const Facing facings[] = {{1, 600, 1},   {1, 400, 0}, {-1, 400, 1},  {-1, 600, 0},
                              {0.5, 600, 0}, {2, 600, 0}, {-1.5, 400, 1}};
    Value target_id = Real(Create(hnl::die_generic, 0, 100), hnl::id);
    for (const Facing& f : facings) {
        hnl::self[hnl::image_xscale] = f.xscale;
        hnl::of(target_id)[hnl::x] = f.target_x;
        EXPECT_EQ(hnl::scr_is_facing(target_id), f.facing) << f.xscale << " " << f.target_x;
        EXPECT_EQ(Value(hnl::self[hnl::obj]), target_id);
    }
}

}  // namespace
