// The old hud: research levels and their payouts, health and spread, the
// stack clean-up, reload timing, the heartbeat in the dark, the selection
// keys and wheel, moving items with the right button, the drop and the
// vials.
#include "Files/Particle/Particle_Main.h"
#include "tests/retired/RetiredGame.h"

namespace {

constexpr int KEY_Q = 81, KEY_E = 69, KEY_5 = 53;

// The object under test is old, not the inherited hud, which is the field's own. Hold and Set on
// hud therefore do not touch old; Put, Slot and Old are the counterparts that do.
class RetiredHud : public RetiredTest {
protected:
    void Start(const std::map<int, Input>& held = {}, int steps = 0) {
        Begin(held, steps);
        // Two recorded steps pass before the old hud exists, so the first step it takes part in is
        // step 3. Inputs meant for it must be recorded from 3 onwards.
        Step(2);
        old = Create(hnl::hud_old, 0, 0);
        ASSERT_NE(old, nullptr);
    }
    double Old(const hnl::Var& v) { return Real(old, v); }
    std::string Slot(int i) { return Element(old, hnl::slots, i).ToText(); }
    // Puts the word in the old hud's slot and selects it.
    void Put(const std::string& word, int slot) {
        // The slot, the index and the current item's word are set together, because the hud keeps
        // the word as a copy that it refreshes from the slot only in its step.
        SetElement(old, hnl::slots, slot, word.c_str());
        Set(old, hnl::current_item_index, slot);
        Set(old, hnl::current_item, word.c_str());
    }
    // Runs the one step event and does not advance the game: no recorded input is used up and no
    // other instance moves, so each call changes the counters exactly once.
    void OldStep() { Run(hnl::hnl_Object_hud_old_Step_0, old); }

    CObjectInstance* old = nullptr;
};

// ------------------------------------------------------------- research

TEST_F(RetiredHud, ResearchLevelsPayOutTheirItemsAtTheFirstThreeLevels) {
    Start();
    struct Case {
        double research, max;
        double level, maxAfter;
        const hnl::Object* item;
    } cases[] = {
        {99, 100, 1, 100, nullptr},
        {100, 100, 2, 200, &hnl::health_green},
        {200, 200, 3, 400, &hnl::health_red},
        {400, 400, 4, 800, &hnl::pistol_shells},
        {800, 800, 5, 1600, nullptr},
    };
    // The rows build on each other and must keep their order, since the level is never set back
    // between them. At 99 of 100 nothing happens; after that each row reaches its limit, raises
    // the level by one and doubles the limit, from 100 up to 1600.
    for (const Case& c : cases) {
        Set(old, hnl::research, c.research);
        Set(old, hnl::research_max, c.max);
        // Counts are taken before the step, and all three kinds are compared after it, so a level
        // that paid a wrong or an extra item would fail.
        size_t before[3] = {Count(hnl::health_green), Count(hnl::health_red), Count(hnl::pistol_shells)};
        OldStep();
        EXPECT_EQ(Old(hnl::research_iteration), c.level) << c.research;
        EXPECT_EQ(Old(hnl::research_max), c.maxAfter) << c.research;
        // Reaching a level sets the research back to 0, also on level 5, which pays no item. Only
        // the first row keeps its 99.
        EXPECT_EQ(Old(hnl::research), c.item || c.level == 5 ? 0 : c.research) << c.research;
        const hnl::Object* items[3] = {&hnl::health_green, &hnl::health_red, &hnl::pistol_shells};
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(Count(*items[k]), before[k] + (c.item == items[k] ? 1 : 0)) << c.research << " item " << k;
        if (c.item) {
            // The newest instance is the last in the list, so this is the item just paid out. It
            // appears at the player with its alarm 1 about to run.
            CObjectInstance* made = Instances(*c.item).back();
            EXPECT_EQ(Real(made, hnl::x), Real(guy, hnl::x));
            EXPECT_EQ(Element(made, hnl::alarm, 1).Real(), 1);
        }
    }

    // Without the player the level is counted and pays nothing.
    Clear(hnl::guy);
    // Clear only marks the player; the step removes it.
    Step(1);
    ASSERT_EQ(Count(hnl::guy), 0u);
    size_t greens = Count(hnl::health_green);
    Set(old, hnl::research, 100);
    Set(old, hnl::research_max, 100);
    // The loop left the level at 5. Back at 1, with 100 of 100, the hud stands where the second
    // row paid a green vial, so only the missing player can explain that none appears.
    Set(old, hnl::research_iteration, 1);
    OldStep();
    EXPECT_EQ(Old(hnl::research_iteration), 2);
    EXPECT_EQ(Count(hnl::health_green), greens);
}

// -------------------------------------------------------- health, spread

TEST_F(RetiredHud, HealthIsKeptInRangeVialsAddToItAndTheSpreadDecaysToItsCap) {
    Start();
    for (double hp : {130.0, -5.0}) {
        Set(old, hnl::hp, hp);
        OldStep();
        EXPECT_EQ(Old(hnl::hp), hp > 0 ? 100 : 0);
    }
    // The decay comes first and the limit after it. Most items keep 0.8 of their spread: 100 falls
    // to 80 and is cut to 45 for the pistol, while the glass goes from 40 to 32 and is cut to 30.
    // The sniper divides by 1.1, so 90 gives 81.8 and is cut to 60. The laser's 0.4 is raised to
    // 1, so its limit works upwards too.
    struct Case {
        const char* word;
        double before, after;
    } cases[] = {
        {"pistol", 100, 45},        // 80 after the decay
        {"laser", 0.5, 1},          // 0.4 after the decay
        {"sniper", 90, 60},         // 81.8 after the decay
        {"sniper", 50, 50 / 1.1},   // under the cap
        {"glass", 40, 30},          // no cap of its own
        {"sub", 50, 40},
    };
    for (const Case& c : cases) {
        Put(c.word, 1);
        Set(old, hnl::inaccuracy, c.before);
        OldStep();
        EXPECT_DOUBLE_EQ(Old(hnl::inaccuracy), c.after) << c.word << " " << c.before;
    }

    // A vial on the space bar may lift health over 100 until the next step;
    // at full health it is not drunk.
    Put("health_red", 1);
    // One vial adds 30 and leaves the stack: 80 becomes 110 and 2 vials become 1. The key event
    // does not clamp; the following step does.
    Set(old, hnl::health_red_stack, 2);
    Set(old, hnl::hp, 80);
    Run(hnl::hnl_Object_hud_old_KeyPress_32, old);
    EXPECT_EQ(Old(hnl::hp), 110);
    EXPECT_EQ(Old(hnl::health_red_stack), 1);
    OldStep();
    EXPECT_EQ(Old(hnl::hp), 100);
    // 99.5 already counts as full, so the vial must stay in the stack although health is below
    // 100.
    Set(old, hnl::hp, 99.5);
    Run(hnl::hnl_Object_hud_old_KeyPress_32, old);
    EXPECT_EQ(Old(hnl::hp), 99.5);
    EXPECT_EQ(Old(hnl::health_red_stack), 1);
}

// ------------------------------------------------------------- stacks

TEST_F(RetiredHud, SpentStacksLeaveTheirSlotsAndTheSelectionStaysInside) {
    Start();
    SetElement(old, hnl::slots, 4, "pistol_shells");
    SetElement(old, hnl::slots, 6, "sawedoff_shells");
    Set(old, hnl::long_clip, 2);
    // Only the index is set, not the word. The step copies the word from slot 4 first and empties
    // the slot afterwards, so current_item still names the shells while the selection has moved
    // from 4 to 3.
    Set(old, hnl::current_item_index, 4);
    OldStep();
    EXPECT_EQ(Slot(4), "empty");
    EXPECT_EQ(Slot(6), "sawedoff_shells") << "its long clip still counts";
    EXPECT_EQ(Old(hnl::current_item_index), 3);
    EXPECT_EQ(Get(old, hnl::current_item).ToText(), "pistol_shells") << "the step's copy stays a step";

    SetElement(old, hnl::slots, 4, "pistol_shells");
    // Rounds left in the sub's clip are enough to keep the pistol shells in their slot.
    Set(old, hnl::sub_clip, 3);
    OldStep();
    EXPECT_EQ(Slot(4), "pistol_shells");

    // Emptying a selected slot moves the selection down by one, except here, where it would leave
    // the range at -1.
    Put("nades", 0);
    Set(old, hnl::nade_ammo, 0);
    OldStep();
    EXPECT_EQ(Slot(0), "empty");
    EXPECT_EQ(Old(hnl::current_item_index), 0) << "slot 0 emptied keeps the selection on 0";
    // The second step copies the word of the slot that the first one emptied.
    OldStep();
    EXPECT_EQ(Get(old, hnl::current_item).ToText(), "empty");
}

// -------------------------------------------------------------- reload

TEST_F(RetiredHud, AReloadCompletesOnTheStepItsCountReachesZero) {
    Start();
    Put("pistol", 1);
    Set(old, hnl::pistol_clip, 0);
    Set(old, hnl::pistol_ammo, 10);
    // The count falls by one per step: 3, 2, 1, and on the third step the reload completes. Until
    // then the clip stays as it was.
    Set(old, hnl::reload_counter, 3);
    OldStep();
    OldStep();
    EXPECT_EQ(Old(hnl::reload_counter), 1);
    EXPECT_EQ(Old(hnl::pistol_clip), 0);
    OldStep();
    // A finished reload rests at -1, not at 0. The empty clip takes 6 rounds from the 10 in
    // reserve and leaves 4.
    EXPECT_EQ(Old(hnl::reload_counter), -1);
    EXPECT_EQ(Old(hnl::pistol_clip), 6);
    EXPECT_EQ(Old(hnl::pistol_ammo), 4);
}

// ------------------------------------------------------------ heartbeat

// A flare over the player is the heartbeat; a glow lights the player up
// to 440 pixels, and a glow never assigned is no light.
TEST_F(RetiredHud, TheHeartbeatFlaresOnlyInTheDark) {
    Start();
    double gx = Real(guy, hnl::x), gy = Real(guy, hnl::y);
    // The lamp serves only as something with an id and a position. It shares the player's y, so
    // its distance is simply the difference in x.
    CObjectInstance* lamp = Create(hnl::test_arm, gx + 440, gy);
    auto flares = [&] {
        // The particle system may not exist before the first effect, which counts as 0 particles.
        // It is asked for again after the step, because the step may be what creates it.
        int32_t above = Effect_SystemAbove();
        int32_t before = Particle_SystemExists(above) ? Particle_ParticlesCount(above) : 0;
        OldStep();
        above = Effect_SystemAbove();
        return Particle_SystemExists(above) && Particle_ParticlesCount(above) > before;
    };
    // The darkness is not there yet, so this must be checked before it is created; it stays for
    // the rest of the test.
    EXPECT_FALSE(flares()) << "no darkness";
    Create(hnl::obj_darkness, 0, 0);
    EXPECT_TRUE(flares()) << "no glow assigned";
    // The hud holds the glow as an instance id and reads the position through it, so moving the
    // lamp later needs no new assignment.
    Set(old, hnl::lantern_glow, Get(lamp, hnl::id));
    EXPECT_FALSE(flares()) << "440 from the lantern's glow";
    Set(lamp, hnl::x, gx + 441);
    EXPECT_TRUE(flares()) << "441 from it";
    Set(old, hnl::flashlight_glow, Get(lamp, hnl::id));
    // The lantern's glow is taken away so that the flashlight's alone decides the last two checks.
    Set(old, hnl::lantern_glow, hnl::Value(hnl::noone.Number()));
    EXPECT_TRUE(flares()) << "441 from the flashlight's glow";
    Set(lamp, hnl::x, gx + 100);
    EXPECT_FALSE(flares()) << "the flashlight's glow near";
}

// ------------------------------------------------------------ selection

// Box j spans x from 256 + 64 j to 320 + 64 j (ends excluded) along the
// view's top 64 pixels.
TEST_F(RetiredHud, TheWheelKeysAndRightClicksSelectPickAndSwapUnlessAnItemIsHeld) {
    // The clicks lie in the top 64 pixels, at y 30. By the rule above, 480 falls in box 3 (448 to
    // 512) and 736 in box 7 (704 to 768), while 512 is the edge between boxes 3 and 4 and hits
    // neither.
    auto click = [](int x) { return Input{.right = true, .x = x, .y = 30}; };
    // The keys are step numbers, and the steps taken below must add up to them. The free steps
    // between the clicks release the button, so each click is a new press.
    Start({{3, Input{.wheel = -1}},
           {4, Input{.wheel = 1}},
           {5, Input{.keys = {KEY_Q}}},
           {6, Input{.keys = {KEY_E}}},
           {7, Input{.keys = {KEY_5}}},
           {9, Input{.keys = {KEY_Q}}},
           {10, Input{.wheel = 1}},
           {11, click(480)},
           {13, click(480)},
           {15, click(736)},
           {17, click(512)},
           {19, click(480)}},
          20);
    std::vector<double> index;
    for (int s = 3; s <= 7; s++) {
        Step(1);
        index.push_back(Old(hnl::current_item_index));
    }
    // The selection wraps over nine slots: from 0 the wheel goes back to 8 and forward to 0 again,
    // and Q and E do the same. Key 5 selects index 4, one less than its digit.
    EXPECT_EQ(index, (std::vector<double>{8, 0, 8, 0, 4}));
    Set(old, hnl::item_hold, 1);
    // Steps 8 to 10, with Q on 9 and the wheel on 10, both of which the held item blocks.
    Step(3);
    EXPECT_EQ(Old(hnl::current_item_index), 4) << "held";

    Set(old, hnl::item_hold, 0);
    SetElement(old, hnl::slots, 3, "pistol");
    SetElement(old, hnl::slots, 7, "trowel");
    // The selection starts away from box 3, so the click on step 11 only selects that box and
    // picks nothing up.
    Set(old, hnl::current_item_index, 5);
    Step(1);
    EXPECT_EQ(Old(hnl::current_item_index), 3);
    EXPECT_EQ(Old(hnl::slot_temp_index), -1);
    // Step 13 clicks the box that is now selected, and this second click picks its item up:
    // slot_temp_index remembers the slot and slot_temp the word.
    Step(2);
    EXPECT_EQ(Old(hnl::slot_temp_index), 3);
    EXPECT_EQ(Get(old, hnl::slot_temp).ToText(), "pistol");
    // Step 15 clicks another box while an item is picked up. The two slots trade their words, the
    // selection follows the pistol to 7 and the pick-up ends at -1.
    Step(2);
    EXPECT_EQ(Slot(3), "trowel");
    EXPECT_EQ(Slot(7), "pistol");
    EXPECT_EQ(Old(hnl::current_item_index), 7);
    EXPECT_EQ(Old(hnl::slot_temp_index), -1);
    Step(2);
    EXPECT_EQ(Old(hnl::current_item_index), 7) << "on a box edge: no box";
    // The click on step 19 would select box 3 if no item were held.
    Set(old, hnl::item_hold, 1);
    Step(2);
    EXPECT_EQ(Old(hnl::current_item_index), 7) << "held";
}

// ---------------------------------------------------------------- drop

TEST_F(RetiredHud, XDropsTheItemInHandAndEmptiesItsSlotUnlessItCannotGo) {
    Start();
    // A charging throw blocks the drop, so the player's arm must be at rest for the rows below.
    Set(arm, hnl::toss_power, 0);
    struct Case {
        const char* word;
        int slot;
        const hnl::Var* counter;
        double amount;
        const hnl::Object* made;
        size_t count;
        double recorded;  // drop_ammo_amount after, -1 for none
        double indexAfter;
    } cases[] = {
        {"health_green", 2, &hnl::health_green_stack, 3, &hnl::health_green, 3, -1, 1},
        {"pistol", 3, &hnl::pistol_clip, 4, &hnl::pistol, 1, 4, 2},
        {"carbine", 5, &hnl::carbine_clip, 9, &hnl::carbine, 0, -1, 4},
        {"sniper", 0, &hnl::sniper_clip, 2, &hnl::sniper, 1, 2, 0},
    };
    // A stack drops one item per vial, so 3 green vials make 3 instances. A gun drops as one item,
    // with its rounds noted in drop_ammo_amount. The carbine leaves its slot without an item
    // appearing. The selection moves down by one, but stays on 0 for the sniper.
    for (const Case& c : cases) {
        Put(c.word, c.slot);
        Set(old, *c.counter, c.amount);
        Set(old, hnl::drop_ammo_amount, -1);
        // Pretends that slot 6 was picked up for a move; a drop has to cancel that.
        Set(old, hnl::slot_temp_index, 6);
        size_t before = Count(*c.made);
        Run(hnl::hnl_Object_hud_old_KeyPress_88, old);
        EXPECT_EQ(Count(*c.made), before + c.count) << c.word;
        EXPECT_EQ(Slot(c.slot), "empty") << c.word;
        EXPECT_EQ(Old(hnl::current_item_index), c.indexAfter) << c.word;
        EXPECT_EQ(Old(hnl::drop_ammo_amount), c.recorded) << c.word;
        EXPECT_EQ(Old(hnl::slot_temp_index), -1) << c.word;
        if (c.made != &hnl::carbine) {
            EXPECT_EQ(Old(*c.counter), 0) << c.word;
        }
        // New instances follow the old ones in the list, so those from before onwards are the
        // dropped ones.
        for (size_t k = before; k < Count(*c.made); k++) {
            CObjectInstance* item = Instances(*c.made)[k];
            EXPECT_NEAR(Real(item, hnl::x), Real(guy, hnl::x), 15) << c.word;
            EXPECT_EQ(Element(item, hnl::alarm, 5).Real(), 1) << c.word;
        }
    }

    // Nothing goes for the glass, while a throw charges, or with a block
    // over the player.
    struct Refusal {
        const char* why;
        const char* word;
        double power;
        bool block;
    } refusals[] = {
        {"the glass", "glass", 0, false},
        {"a throw charging", "pistol", 2, false},
        {"a block over the player", "pistol", 0, true},
    };
    // Each row has one reason to refuse. The block stays in the field once created, so its row
    // must come last, and there the throw's power is 0 again.
    for (const Refusal& c : refusals) {
        Put(c.word, 2);
        // A drop would set the clip to 0, as the pistol's row above shows, so a remaining 4 proves
        // that nothing was taken.
        Set(old, hnl::pistol_clip, 4);
        Set(arm, hnl::toss_power, c.power);
        if (c.block) Create(hnl::block, Real(guy, hnl::bbox_right) + 10, Real(guy, hnl::bbox_top) + 5);
        size_t pistols = Count(hnl::pistol);
        Run(hnl::hnl_Object_hud_old_KeyPress_88, old);
        EXPECT_EQ(Slot(2), c.word) << c.why;
        EXPECT_EQ(Old(hnl::current_item_index), 2) << c.why;
        EXPECT_EQ(Old(hnl::pistol_clip), 4) << c.why;
        EXPECT_EQ(Count(hnl::pistol), pistols) << c.why;
    }
}

}  // namespace
