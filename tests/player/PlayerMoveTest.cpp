// The player's moves: exits, keys, held keys and water, the camera, the
// drawing.
#include "tests/player/PlayerGame.h"

namespace {

// ---------------------------------------------------------------- exits

TEST_F(PlayerTest, LeavingOverAnEdgeWritesItsWordForTheController) {
    struct Case {
        double x, y;
        const char* word;  // null: still "empty"
    } cases[] = {
        {-10, 700, nullptr},        // on the edge is not past it
        {-10.5, 700, "left"},       //
        {2048 + 10.5, 700, "right"},  //
        {-20, 1536 + 20, "down"},   // a corner gives the bottom word
        {-20, -20, "up"},           // and the top word wins over all
    };
    Begin();
    for (const Case& c : cases) {
        Clear(hnl::guy);
        Clear(hnl::persistent_control);
        CObjectInstance* control = Create(hnl::persistent_control, 0, 0);
        Set(control, hnl::room_flow, "empty");
        CObjectInstance* guy = Create(hnl::guy, c.x, c.y);
        Set(guy, hnl::hold, 5);  // keeps the player where it was put
        Step(1);
        EXPECT_EQ(Text(control, hnl::room_flow), c.word ? c.word : "empty") << c.x << "," << c.y;
    }
}

// A room that places a player, entered while one lives (a loaded game
// walking into the first room), keeps the living one and its one arm.
TEST_F(PlayerTest, APlayerMadeWhileOneLivesGoesAndTheLivingOneStays) {
    Begin();
    Clear(hnl::guy);
    Clear(hnl::arm);
    Step(1);
    CObjectInstance* first = Create(hnl::guy, 300, 700);
    Set(first, hnl::hold, 5);
    Step(1);
    ASSERT_EQ(Instances(hnl::guy).size(), 1u);
    ASSERT_EQ(Instances(hnl::arm).size(), 1u);
    Create(hnl::guy, 900, 700);
    Step(1);
    std::vector<CObjectInstance*> players = Instances(hnl::guy);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], first);
    EXPECT_EQ(Real(first, hnl::x), 300);
    EXPECT_EQ(Instances(hnl::arm).size(), 1u);
}

// ------------------------------------------------------------------ keys

TEST_F(PlayerTest, WPressOnTheGroundJumpsByThePlayersMass) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    Set(guy, hnl::mass_original, 1.25);
    Step(1);
    ASSERT_DOUBLE_EQ(Real(guy, hnl::mass), 1.25);
    size_t before = Plays().size();
    Perform(guy, hnl::ev_keypress, W);
    EXPECT_DOUBLE_EQ(Real(guy, hnl::vsp), -32 / 1.25);
    EXPECT_EQ(Real(guy, hnl::jumping), 1);
    EXPECT_TRUE(Played(hnl::snd_jump, before));
}

TEST_F(PlayerTest, ARecordedWPressLiftsThePlayerOffTheFloor) {
    Begin(Keys(40, {{20, {W}}}));
    CObjectInstance* guy = PlayerOnFloor(400);
    double standing_y = Real(guy, hnl::y);
    Step(8);  // the press comes in step 20
    EXPECT_LT(Real(guy, hnl::y), standing_y - 20);
    EXPECT_TRUE(Played(hnl::snd_jump));
}

TEST_F(PlayerTest, ReleasingWCutsARisingJumpOnce) {
    struct Case {
        double vsp, jumping, after;
    } cases[] = {
        {-12, 1, -8}, {-6, 1, -5}, {-4, 1, -4}, {3, 1, 3}, {-12, 0, -12},
    };
    Begin();
    CObjectInstance* guy = Create(hnl::guy, 400, 600);
    for (const Case& c : cases) {
        Set(guy, hnl::vsp, c.vsp);
        Set(guy, hnl::jumping, c.jumping);
        Set(guy, hnl::myPress_w, 1);
        Perform(guy, hnl::ev_keyrelease, W);
        EXPECT_DOUBLE_EQ(Real(guy, hnl::vsp), c.after) << c.vsp << " jumping " << c.jumping;
        EXPECT_EQ(Real(guy, hnl::jumping), 0);
        EXPECT_EQ(Real(guy, hnl::myPress_w), 0);
    }
}

TEST_F(PlayerTest, PressesDoNothingWhileTheInputIsHeldOrInWater) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    for (const char* why : {"hold", "in_water", "rolling"}) {
        Set(guy, hnl::hold, std::string(why) == "hold" ? 3 : 0);
        Set(guy, hnl::in_water, std::string(why) == "in_water" ? 1 : 0);
        Set(guy, hnl::redirect_counter, std::string(why) == "rolling" ? 4 : 0);
        Set(guy, hnl::vsp, 0);
        Set(guy, hnl::crawling, 0);
        Perform(guy, hnl::ev_keypress, W);
        EXPECT_EQ(Real(guy, hnl::vsp), 0) << why;
        if (std::string(why) != "rolling") {
            Perform(guy, hnl::ev_keypress, S);
            EXPECT_EQ(Real(guy, hnl::crawling), 0) << why;
        }
    }
}

TEST_F(PlayerTest, ShiftRollsTheWayThePlayerFaces) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    for (double facing : {1.0, -1.0}) {
        Set(guy, hnl::image_xscale, facing);
        Perform(guy, hnl::ev_keypress, 16);
        EXPECT_DOUBLE_EQ(Real(guy, hnl::hsp), 15 * facing);
        EXPECT_EQ(Real(guy, hnl::rolling), 1);
        EXPECT_EQ(Real(guy, hnl::redirect_counter), 15);
        EXPECT_EQ(Real(guy, hnl::sprite_index), hnl::spr_guy_rollr.index);
        EXPECT_DOUBLE_EQ(Real(guy, hnl::image_speed), 1.5);
    }
}

TEST_F(PlayerTest, SCrawlsAndStandsUp) {
    Begin();
    CObjectInstance* guy = Create(hnl::guy, 400, 600);  // clear of the floor: the head room is free
    double y0 = Real(guy, hnl::y);
    Perform(guy, hnl::ev_keypress, S);
    EXPECT_EQ(Real(guy, hnl::crawling), 1);
    EXPECT_DOUBLE_EQ(Real(guy, hnl::y), y0 + 37);
    Perform(guy, hnl::ev_keypress, S);
    EXPECT_EQ(Real(guy, hnl::crawling), 0);
    EXPECT_DOUBLE_EQ(Real(guy, hnl::y), y0 - 4);
}

TEST_F(PlayerTest, KeysHeldAtARoomEndCountAsHeldAfterIt) {
    Begin(Keys(10, {{2, {A, D}}, {3, {A, D}}}));
    CObjectInstance* guy = Create(hnl::guy, 400, 600);
    Step(2);
    Perform(guy, hnl::ev_other, 5);
    EXPECT_EQ(Real(guy, hnl::myPress_a), 1);
    EXPECT_EQ(Real(guy, hnl::myPress_d), 1);
    EXPECT_EQ(Real(guy, hnl::myPress_w), 0);
    EXPECT_EQ(Real(guy, hnl::myPress_s), 0);
    Step(2);  // both released
    EXPECT_EQ(Real(guy, hnl::myPress_a), 0);
    EXPECT_EQ(Real(guy, hnl::myPress_d), 0);
}

// ------------------------------------------------------ held keys, water

TEST_F(PlayerTest, HeldKeysWalkOnlyOnceTheRoomHasRunAndNoScreenShows) {
    struct Case {
        const char* what;
        double room_history;
        const hnl::Object* screen;  // shown
        bool walks;
    } cases[] = {
        {"free", 100, nullptr, true},
        // The hud counts the room's steps up from its start: three steps
        // from -3 are still before the room has run.
        {"room just started", -3, nullptr, false},
        {"pause menu", 100, &hnl::menu_manager, false},
        {"upgrade screen", 100, &hnl::swagger_manager, false},
    };
    std::map<int, std::vector<int>> held;
    for (int step = 1; step <= 200; step++) held[step] = {D};
    Begin(Keys(200, held));
    for (const Case& c : cases) {
        CObjectInstance* guy = FreshPlayer(400);
        Set(hud, hnl::room_history, c.room_history);
        CObjectInstance* screen = c.screen ? Create(*c.screen, 0, 0) : nullptr;
        if (screen) Set(screen, hnl::visible, 1);
        Set(guy, hnl::hsp, 0);  // the walk of the steps that placed it
        double x0 = Real(guy, hnl::x);
        Step(3);
        EXPECT_EQ(Real(guy, hnl::x) > x0 + 1, c.walks) << c.what;
        if (screen) Clear(*c.screen);
    }
}

TEST_F(PlayerTest, TheDoubleJumpComesWithItsUpgradeOnTheGround) {
    Begin();
    for (double upgrade : {0.0, 1.0}) {
        CObjectInstance* guy = FreshPlayer(400);
        hnl::Value upgrades = Get(hud, hnl::swag_vars);
        upgrades[0] = upgrade;
        Set(hud, hnl::swag_vars, upgrades);
        Step(1);
        EXPECT_EQ(Real(guy, hnl::can_djump), upgrade);
    }
}

TEST_F(PlayerTest, EnteringTheWaterDampsTheSpeedsOnce) {
    struct Case {
        double vsp, hsp, vsp_after, hsp_after;
    } cases[] = {
        {16, 9, 3.2, 2.4}, {0.5, -0.5, 1, -1}, {-4, 0, 1, 0},
    };
    Begin();
    for (const Case& c : cases) {
        Clear(hnl::water);
        CObjectInstance* guy = FreshPlayer(400);
        Create(hnl::water, 0, Real(guy, hnl::y) - 100);
        Set(guy, hnl::vsp, c.vsp);
        Set(guy, hnl::hsp, c.hsp);
        hnl::hnl_Object_guy_Step_2(guy, guy);
        EXPECT_NEAR(Real(guy, hnl::vsp), c.vsp_after, 1e-9) << c.vsp;
        EXPECT_NEAR(Real(guy, hnl::hsp), c.hsp_after, 1e-9) << c.hsp;
        EXPECT_EQ(Real(guy, hnl::in_water), 1);
        EXPECT_EQ(Real(guy, hnl::in_water_counter), 1);
        EXPECT_EQ(Real(guy, hnl::sprite_index), hnl::spr_guy_swim.index);
        // In the water already: no second damping.
        Set(guy, hnl::vsp, 16);
        hnl::hnl_Object_guy_Step_2(guy, guy);
        EXPECT_EQ(Real(guy, hnl::vsp), 16);
        EXPECT_EQ(Real(guy, hnl::in_water_counter), 2);
    }
}

TEST_F(PlayerTest, SlidingDownAWallOnTheRight) {
    Begin();
    CObjectInstance* guy = Create(hnl::guy, 1900, 1150);
    double reach = 1984 + 2 - Real(guy, hnl::bbox_right);  // 2 pixels into the wall with the probes' 4
    Set(guy, hnl::x, Real(guy, hnl::x) + reach);
    size_t sounds = Plays().size();
    Step(1);
    EXPECT_EQ(Real(guy, hnl::slide_left), 1);
    EXPECT_EQ(Real(guy, hnl::slide_right), 0);
    EXPECT_EQ(Real(guy, hnl::sprite_index), hnl::spr_guy_wallr.index);
    EXPECT_EQ(Real(guy, hnl::image_xscale), -1);
    EXPECT_EQ(Real(guy, hnl::hsp), 0);
    EXPECT_LE(Real(guy, hnl::vsp), 2 * Real(guy, hnl::mass));
    EXPECT_TRUE(Played(hnl::snd_wallslide, sounds));
}

// ---------------------------------------------------------------- camera

TEST_F(PlayerTest, TheViewLeansTowardsTheMouseByTheItemInHand) {
    struct Case {
        const char* item;
        const char* helmet;
        bool scope;
        double view_x;
    } cases[] = {
        {"pistol", "none", false, 504 + 1024 * 3.0 / 7},
        {"hsniper", "none", false, 504 + 512},
        {"sniper", "none", false, 504 + 1024 / 3.0},
        {"sniper", "none", true, 1024},  // four thirds, held inside the room
        {"shovel", "none", false, 504 + 1024 / 3.0},
        {"pistol", "sgol_helmet", false, 1024},
    };
    // The mouse at the window's right edge, half-way down.
    std::vector<InputStateRecord> input = Keys(100, {});
    for (InputStateRecord& state : input) {
        state.mouseX[0] = state.windowMouseX = 1024;
        state.mouseY[0] = state.windowMouseY = 384;
    }
    Begin(input);
    for (const Case& c : cases) {
        CObjectInstance* guy = FreshPlayer(400);
        Set(guy, hnl::x, 1000);
        Set(guy, hnl::y, 700);
        Set(guy, hnl::hold, 50);  // stays where it is put
        // The arm makes the scope marker whenever a scoped rifle is in hand;
        // without it the case alone says whether a marker exists.
        if (!c.scope) Clear(hnl::arm);
        // The hud's step takes the item in hand and the helmet from the
        // inventory: the selected slot and the first armour slot.
        {
            hnl::Frame frame(hud, hud);
            hnl::self[hnl::slots][hnl::self[hnl::current_item_index]] = c.item;
            hnl::self[hnl::slots][9] = std::string(c.helmet) == "none" ? "empty" : c.helmet;
        }
        Set(hud, hnl::helmet_hp, 100);  // a helmet worn out would come off
        Set(hud, hnl::adhesion, 100);
        Set(hud, hnl::current_item, c.item);
        Set(hud, hnl::helmet, c.helmet);
        if (c.scope) Create(hnl::sniper_zoom, 0, 0);
        Step(2);
        // The view's position is kept in whole pixels.
        EXPECT_NEAR(ViewElement(hnl::view_xview), c.view_x, 0.5) << c.item << " " << c.helmet;
        EXPECT_NEAR(ViewElement(hnl::view_yview), 700 + 16 - 384, 0.5) << c.item;
        Clear(hnl::sniper_zoom);
    }
}

// --------------------------------------------------------------- drawing

TEST_F(PlayerTest, TheDrawingFollowsTheArmourAndPlacesTheHelmet) {
    struct Case {
        const char* armor;
        const hnl::Resource& shown;
        double xs, frame;
        const hnl::Var& body;
        const hnl::Resource& body_sprite;
        double offset, xoffset, angle;
    } cases[] = {
        {"armor_med", hnl::spr_guy_crawlr, -1, 0, hnl::sprite_crawl, hnl::spr_guy_crawl_med, 20, -15, 90},
        {"none", hnl::spr_guy_swim, 1, 0, hnl::sprite_swim, hnl::spr_guy_swim, 25, 3, 63},
        {"none", hnl::spr_guy_swim, -1, 0, hnl::sprite_swim, hnl::spr_guy_swim, 25, -3, 117},
        {"armor_glow", hnl::spr_guy_jumpr, 1, 0, hnl::sprite_jump, hnl::spr_guy_jump_glow, 30, 2, 83},
        {"armor_hev", hnl::spr_guy_wallr, 1, 0, hnl::sprite_wall, hnl::spr_guy_wall_hev, 20, 6, 63},
        {"none", hnl::spr_guy_rollr, 1, 0, hnl::sprite_roll, hnl::spr_guy_rollr, 24, 0, 90},
        {"none", hnl::spr_guy_rollr, 1, 0.25, hnl::sprite_roll, hnl::spr_guy_rollr, 24, 0, 0},
        {"none", hnl::spr_guy_rollr, 1, 0.5, hnl::sprite_roll, hnl::spr_guy_rollr, 24, 0, -90},
        {"none", hnl::spr_guy_rollr, -1, 0.25, hnl::sprite_roll, hnl::spr_guy_rollr, 24, 0, 180},
        {"armor_gold", hnl::spr_guy_die, 1, 0, hnl::sprite_die, hnl::spr_guy_die_gold, 30, 0, 90},
    };
    Begin();
    CObjectInstance* guy = Create(hnl::guy, 400, 600);
    // The frames are given as shares of the sprite's frames: a roll's
    // quarter turn is a quarter of its frames.
    for (const Case& c : cases) {
        Set(hud, hnl::armor, c.armor);
        Set(guy, hnl::sprite_index, c.shown);
        Set(guy, hnl::image_xscale, c.xs);
        Set(guy, hnl::image_index, c.frame * Get(guy, hnl::image_number).Real());
        hnl::hnl_Object_guy_Draw_0(guy, guy);
        std::string what = std::string(c.armor) + " " + c.shown.name + " " + std::to_string(c.xs);
        EXPECT_EQ(Real(guy, c.body), c.body_sprite.index) << what;
        EXPECT_DOUBLE_EQ(Real(guy, hnl::helmet_offset), c.offset) << what;
        EXPECT_DOUBLE_EQ(Real(guy, hnl::helmet_xoffset), c.xoffset) << what;
        EXPECT_NEAR(Real(guy, hnl::helmet_angle), c.angle, 1e-9) << what;
    }
    // A word outside the tables keeps what was shown last.
    Set(hud, hnl::armor, "armor_imaginary");
    Set(hud, hnl::helmet, "cowboy_helmet");
    hnl::hnl_Object_guy_Draw_0(guy, guy);
    EXPECT_EQ(Real(guy, hnl::sprite_die), hnl::spr_guy_die_gold.index);
    EXPECT_EQ(Real(guy, hnl::sprite_helmet), hnl::spr_cowboy_helm.index);
    Set(hud, hnl::helmet, 12);
    hnl::hnl_Object_guy_Draw_0(guy, guy);
    EXPECT_EQ(Real(guy, hnl::sprite_helmet), hnl::spr_cowboy_helm.index);
    Set(hud, hnl::helmet, "none");
    hnl::hnl_Object_guy_Draw_0(guy, guy);
    EXPECT_EQ(Real(guy, hnl::sprite_helmet), -1);
}

TEST_F(PlayerTest, ARollEndsAfterFifteenStepsStandingUp) {
    Begin();
    CObjectInstance* guy = FreshPlayer(400);
    Perform(guy, hnl::ev_keypress, 16);
    Step(14);
    EXPECT_EQ(Real(guy, hnl::rolling), 1);
    EXPECT_EQ(Real(guy, hnl::redirect_counter), 1);
    Step(1);
    EXPECT_EQ(Real(guy, hnl::rolling), 0);
    EXPECT_EQ(Real(guy, hnl::crawling), 0);
    EXPECT_EQ(Real(guy, hnl::image_speed), 0);
    EXPECT_EQ(Real(guy, hnl::sprite_index), hnl::spr_guy_walkr.index);
}

// The ball rolls on the floor the player stood on from the step of the
// press to the roll's last step; begun in the air, it falls as he did.
TEST_F(PlayerTest, ARollBegunOnTheGroundRollsOnThatFloor) {
    Begin();
    CObjectInstance* guy = FreshPlayer(400);
    const double floor = Real(guy, hnl::bbox_bottom);
    Perform(guy, hnl::ev_keypress, 16);
    EXPECT_DOUBLE_EQ(Real(guy, hnl::bbox_bottom), floor) << "in the step of the press";
    for (int k = 1; k < 15; k++) {
        Step(1);
        ASSERT_EQ(Real(guy, hnl::rolling), 1) << k;
        EXPECT_DOUBLE_EQ(Real(guy, hnl::bbox_bottom), floor) << "in step " << k << " of the roll";
    }

    guy = FreshPlayer(400);
    Set(guy, hnl::y, FLOOR_TOP - 300);
    Set(guy, hnl::vsp, 0);
    Perform(guy, hnl::ev_keypress, 16);
    EXPECT_DOUBLE_EQ(Real(guy, hnl::y), FLOOR_TOP - 300) << "a roll begun in the air";
}

TEST_F(PlayerTest, HoldingDeleteBurstsThePlayerEvenWhileHeld) {
    Begin(Keys(30, {{20, {46}}}));  // Delete
    CObjectInstance* guy = PlayerOnFloor(400);
    Set(guy, hnl::hold, 100);
    Step(3);
    EXPECT_EQ(Count(hnl::guy), 1u);
    Step(5);  // Delete is down in step 20; that step's end step bursts the player
    EXPECT_EQ(Count(hnl::guy), 0u);
    EXPECT_EQ(Count(hnl::guysplosion), 1u);
}

TEST_F(PlayerTest, InTheAirWJumpsOnceMoreOrOffAWall) {
    Begin();
    CObjectInstance* guy = Create(hnl::guy, 400, 600);
    Set(guy, hnl::can_djump, 1);
    Perform(guy, hnl::ev_keypress, W);
    EXPECT_DOUBLE_EQ(Real(guy, hnl::vsp), -25);
    EXPECT_EQ(Real(guy, hnl::can_djump), 0);
    Set(guy, hnl::vsp, 3);
    Perform(guy, hnl::ev_keypress, W);  // spent
    EXPECT_DOUBLE_EQ(Real(guy, hnl::vsp), 3);
    // A wall jump pushes away from the wall and keeps the double jump.
    struct Case {
        const hnl::Var& slide;
        double hsp;
    } walls[] = {{hnl::slide_right, 6}, {hnl::slide_left, -6}};
    for (const Case& wall : walls) {
        Set(guy, hnl::can_djump, 1);
        Set(guy, wall.slide, 1);
        Perform(guy, hnl::ev_keypress, W);
        EXPECT_DOUBLE_EQ(Real(guy, hnl::vsp), -32);
        EXPECT_DOUBLE_EQ(Real(guy, hnl::hsp), wall.hsp);
        EXPECT_EQ(Real(guy, wall.slide), 0);
        EXPECT_EQ(Real(guy, hnl::can_djump), 1);
    }
}

TEST_F(PlayerTest, SCrawlsOnlyWellAboveTheWaterLine) {
    struct Case {
        double line_below;  // the water line's distance below the player
        bool crawls;
    } cases[] = {{38, true}, {37, false}, {10, false}};
    Begin();
    CObjectInstance* guy = Create(hnl::guy, 400, 600);
    for (const Case& c : cases) {
        Clear(hnl::water);
        Create(hnl::water, 0, 600 + c.line_below);
        Set(guy, hnl::y, 600);
        Set(guy, hnl::crawling, 0);
        Perform(guy, hnl::ev_keypress, S);
        EXPECT_EQ(Real(guy, hnl::crawling) == 1, c.crawls) << c.line_below;
        Step(1);  // the cleared water goes
    }
}

}  // namespace
