// The arm's life, its step (scope marker, sprites, count-downs, the charge
// stages and their sounds, placement and facing) and the charge emitter.
#include "tests/arm/ArmGame.h"

namespace {

// ---------------------------------------------------------------- life

TEST_F(ArmTest, ThePlayerBringsOneArmThatRidesOnItAndGoesWithIt) {
    Begin();
    Step(2);
    EXPECT_EQ(Count(hnl::arm), 1u);
    EXPECT_EQ(ArmReal(hnl::em_charge), -5);
    // The wait is drawn at random, so only its range can be checked. A new arm draws at least 10,
    // as the next test shows, but after a colour change a shorter wait may stand here, hence the
    // lower bound of 2.
    double wait = ArmReal(hnl::hue_counter_max);
    EXPECT_GE(wait, 2);  // the first change may already have come
    EXPECT_LT(wait, 45);
    EXPECT_DOUBLE_EQ(ArmReal(hnl::x), Real(guy, hnl::x));
    EXPECT_DOUBLE_EQ(ArmReal(hnl::y), Real(guy, hnl::y));

    // Removing the player is enough. The arm has to notice the loss within the one step that
    // follows.
    Clear(hnl::guy);
    Step(1);
    EXPECT_EQ(Count(hnl::arm), 0u);
}

TEST_F(ArmTest, AFreshArmWaitsTenToFortyFiveStepsForItsFirstColour) {
    Begin();
    // Twenty arms are made because the wait is random, and each draw must fall in the half-open
    // range from 10 to 45. No step runs between the creation and the reads, so these are the
    // values the arm is born with.
    for (int k = 0; k < 20; k++) {
        CObjectInstance* made = Create(hnl::arm, 100, 100);
        double wait = Real(made, hnl::hue_counter_max);
        EXPECT_GE(wait, 10);
        EXPECT_LT(wait, 45);
        EXPECT_EQ(Real(made, hnl::hue_counter), 0);
        EXPECT_EQ(Real(made, hnl::flashlight), 1);
    }
}

// ------------------------------------------------------------ the scope

TEST_F(ArmTest, TheScopeMarkerComesWithTheScopedRiflesAndGoesWithTheOthers) {
    Begin();
    struct Case {
        const char* word;
        size_t markers;
    } cases[] = {{"rail", 1}, {"hsniper", 1}, {"pistol", 0}, {"sniper", 1}, {"empty", 0}};
    CObjectInstance* marker = nullptr;
    // The order of the rows matters. The heavy rifle follows the rail gun so that the same marker
    // can be seen to survive a change between two scoped guns; the pistol then removes it and the
    // sniper rifle has to bring a new one.
    for (const Case& c : cases) {
        Hold(c.word);
        Step(1);
        EXPECT_EQ(Count(hnl::sniper_zoom), c.markers) << c.word;
        if (std::string(c.word) == "hsniper") {
            EXPECT_EQ(First(hnl::sniper_zoom), marker) << "kept from the rail gun";
        }
        // Updated after the checks, so the next row compares against the marker the row before it
        // left behind.
        marker = First(hnl::sniper_zoom);
    }
}

TEST_F(ArmTest, ARightReleaseWithTheRifleInHandLeavesNoGapInTheScope) {
    // The right button is down in step 5 only and up again in step 6, with the pointer resting at
    // (700, 300) in both. The step counts below are tied to these numbers.
    Begin({{5, {.right = true, .x = 700, .y = 300}}, {6, {.x = 700, .y = 300}}}, 10);
    Hold("sniper");
    Step(4);
    ASSERT_EQ(Count(hnl::sniper_zoom), 1u);
    double before = Real(First(hnl::sniper_zoom), hnl::id);
    // Step 5, the press: the marker must still be the same instance.
    Step(1);
    ASSERT_EQ(Count(hnl::sniper_zoom), 1u);
    EXPECT_EQ(Real(First(hnl::sniper_zoom), hnl::id), before);
    Step(1);  // the release comes in step 6
    ASSERT_EQ(Count(hnl::sniper_zoom), 1u);
    // A different id with a count of one means that the old marker was replaced within the same
    // step, so no step ends without a scope.
    EXPECT_NE(Real(First(hnl::sniper_zoom), hnl::id), before);
    EXPECT_DOUBLE_EQ(Real(First(hnl::sniper_zoom), hnl::x), 700);
    Clear(hnl::guy);
    Step(2);
    EXPECT_EQ(Count(hnl::sniper_zoom), 0u) << "no arm, no marker";
}

// ------------------------------------------------------ sprite and frame

TEST_F(ArmTest, TheItemInHandPicksTheArmsSpriteAndFrame) {
    struct Case {
        const char* word;
        double shooting, stab, reload, toss_power, charge_stage;
        // The second pistol row has shooting and reload both running and expects frame 2, not 1,
        // so the reload frame wins over the firing frame.
        const hnl::Resource* sprite;
        double frame;  // -1: the sprite's last frame
    } cases[] = {
        {"empty", 0, 0, -1, 0, 0, &hnl::spr_arm, 0},
        {"pistol", 2, 0, -1, 0, 0, &hnl::spr_arm_pistol, 1},
        {"pistol", 2, 0, 30, 0, 0, &hnl::spr_arm_pistol, 2},
        {"rifle", 0, 6, -1, 0, 0, &hnl::spr_arm_rifle, 3},
        {"knife", 0, 0, -1, 0, 0, &hnl::spr_arm_knife_stab, 0},
        {"assault", 0, 2, -1, 0, 0, &hnl::spr_arm_assault, 1},
        {"laser", 0, 2, -1, 0, 0, &hnl::spr_arm_laser, 2},
        {"charge", 0, 0, -1, 0, 2, &hnl::spr_arm_charge_2, -2},
        {"glowstick", 0, 0, -1, 20, 0, &hnl::spr_arm_glowstick, 0},
        {"nades", 0, 0, -1, 0, 0, &hnl::spr_arm_nade, -1},
        {"key_haven", 3, 0, -1, 0, 0, &hnl::spr_arm_key_haven, 1},
    };
    Begin();
    for (const Case& c : cases) {
        Hold(c.word);
        Set(hud, hnl::reload_counter, c.reload);
        Set(hud, hnl::charge_clip, 0);
        Set(arm, hnl::image_index, 0);
        Set(arm, hnl::shooting, c.shooting);
        Set(arm, hnl::stab, c.stab);
        Set(arm, hnl::toss_power, c.toss_power);
        Set(arm, hnl::toss_counter, 0);
        Set(arm, hnl::charge_stage, c.charge_stage);
        Set(arm, hnl::charge_time, 30);  // held so that the stage stands
        Set(hud, hnl::charge_clip, 4);
        // Only the arm's own step event runs. It counts shooting and stab down by one, so a row's
        // values must still mean the same one lower: a pistol with shooting 2 is at 1 and shows
        // its firing frame.
        Run(hnl::hnl_Object_arm_Step_0, arm);
        EXPECT_EQ(ArmReal(hnl::sprite_index), c.sprite->Index()) << c.word;
        // The charge row's -2 matches neither branch, so only its sprite is checked.
        if (c.frame == -1) {
            EXPECT_EQ(ArmReal(hnl::image_index), ArmReal(hnl::image_number) - 1) << c.word;
        } else if (c.frame >= 0) {
            EXPECT_EQ(ArmReal(hnl::image_index), c.frame) << c.word;
        }
        // A charge time left at 30 would carry the held charge into the next row.
        Set(arm, hnl::charge_time, 0);
    }
}

TEST_F(ArmTest, AFrozenPlayerFreezesTheArmButNotTheScopeOrTheColour) {
    Begin();
    Step(2);
    Hold("hsniper");
    Set(guy, hnl::hold, 5);
    Set(arm, hnl::shooting, 3);
    Set(arm, hnl::stab, 4);
    // Well away from the player, so that an x still at 10 proves the placement was skipped.
    Set(arm, hnl::x, 10);
    double counter = ArmReal(hnl::hue_counter);
    Run(hnl::hnl_Object_arm_Step_0, arm);
    EXPECT_EQ(ArmReal(hnl::shooting), 3);
    EXPECT_EQ(ArmReal(hnl::stab), 4);
    EXPECT_EQ(ArmReal(hnl::x), 10);
    EXPECT_EQ(Count(hnl::sniper_zoom), 1u);
    // The colour counter goes up by one, or falls back to 0 if this step happened to reach the
    // random wait.
    EXPECT_TRUE(ArmReal(hnl::hue_counter) == counter + 1 || ArmReal(hnl::hue_counter) == 0);
    // The same values are used again without the hold: both count-downs lose one and the arm
    // returns to the player.
    Set(guy, hnl::hold, 0);
    Run(hnl::hnl_Object_arm_Step_0, arm);
    EXPECT_EQ(ArmReal(hnl::shooting), 2);
    EXPECT_EQ(ArmReal(hnl::stab), 3);
    EXPECT_DOUBLE_EQ(ArmReal(hnl::x), Real(guy, hnl::x));
}

TEST_F(ArmTest, ATorchDippedInWaterGoesOutAndTheHandMovesOn) {
    Begin();
    Step(2);
    Hold("torch", 2);
    OnHud([] { hnl::self[hnl::slots][8] = "torch"; });
    // Index 8 is chosen so that moving on has to wrap to 0 and not run to 9.
    Set(hud, hnl::current_item_index, 8);
    // The surface lies 20 pixels below the player, where the arm also sits. With the arm hanging
    // straight down, its tip at 70 is 50 pixels under water.
    Create(hnl::water, 0, Real(guy, hnl::y) + 20);
    Set(arm, hnl::image_angle, 270);  // the tip 70 pixels below the shoulder
    // A half-built throw, which must be dropped together with the torch.
    Set(arm, hnl::toss_power, 15);
    Run(hnl::hnl_Object_arm_Step_0, arm);
    ASSERT_EQ(Count(hnl::torch), 1u);
    EXPECT_EQ(Real(First(hnl::torch), hnl::lit), 0);
    EXPECT_EQ(Element(hud, hnl::quantities, 0).Real(), 1);
    EXPECT_EQ(HudReal(hnl::current_item_index), 0) << "from 8 round to 0";
    EXPECT_EQ(ArmReal(hnl::toss_power), 0);
}

// --------------------------------------------------------------- facing

TEST_F(ArmTest, ThePointerStraightAboveMirrorsTheArmToTheLeft) {
    // The player stands near x = 400, so the pointer is about 100 pixels to its left until step 20
    // and 300 to its right afterwards. The checks fall in steps 15 and 25, one on each side of the
    // change.
    Begin({{1, {.x = 300, .y = 200}}, {20, {.x = 700, .y = 200}}}, 30);
    Hold("empty");
    Step(15);
    double ax = ArmReal(hnl::x);
    // The facing checks mean something only while the arm stands between the two pointer
    // positions, so the test stops here if it does not.
    ASSERT_NEAR(ax, 400, 1);
    EXPECT_EQ(ArmReal(hnl::image_yscale), -1);
    EXPECT_EQ(Real(guy, hnl::image_xscale), -1);
    Step(10);
    EXPECT_EQ(ArmReal(hnl::image_yscale), 1);
    EXPECT_EQ(Real(guy, hnl::image_xscale), 1);
    EXPECT_NEAR(ArmReal(hnl::image_angle), 0, 90);
}

}  // namespace
