// The held left button, the end step and the left release with recorded
// mouse input: charging and its stages and sounds, the burst pistol's
// bursts, the charged burst, throws; and the charge emitter's life.
#include "tests/arm/ArmGame.h"

namespace {

constexpr int PX = 700, PY = 300;  // the pointer, over the play area

// Tests of timing replay a recorded button with Step(); tests of one event's arithmetic set the
// variables by hand and Run that event alone.
class ArmHeld : public ArmTest {
protected:
    // The game with the left button held from step `from` to `to` (0: a
    // game without recorded input).
    void BeginHolding(int from, int to, int steps) {
        std::map<int, Input> held;
        // Steps count from 1 and both ends are included: 10 to 16 holds the button for seven
        // steps, and step 17 is the first one released. The pointer is recorded for the steps
        // without the button too.
        for (int s = 1; s <= steps; s++) held[s] = {.left = s >= from && s <= to, .x = PX, .y = PY};
        Begin(held, steps);
    }
    // The plays of a sound, in order.
    std::vector<AudioPlayRecord> PlaysOfSound(const hnl::Resource& sound) {
        // The records are copies, so one taken before a Step() does not show a later stop. Ask
        // again to see the present state.
        std::vector<AudioPlayRecord> found;
        for (const AudioPlayRecord& play : Plays())
            if (play.sound == sound.Index()) found.push_back(play);
        return found;
    }
    hnl::Value Audio(const std::function<hnl::Value()>& body) {
        // The frame makes the body run as the hud, the way code inside one of its events would.
        hnl::Frame frame(hud, hud);
        return body();
    }
};

// --------------------------------------------------------------- charge

TEST_F(ArmHeld, ChargeStagesBeginAfter1_25_50And75StepsAndTheChargeStopsAt75) {
    BeginHolding(10, 120, 121);
    Hold("charge");
    Set(hud, hnl::charge_clip, 4);
    Set(hud, hnl::charge_ammo, 0);
    // Runs the steps before the button goes down, so the first Step(1) in the loop is step 10, the
    // first held one. The loop's 110 steps end at step 119, still before the release.
    Step(9);
    ASSERT_EQ(HudReal(hnl::charge_stage_time), 25);
    ASSERT_EQ(HudReal(hnl::screen_active), 1);
    std::map<int, int> first_step_of_stage;  // stage: charged steps when it began
    double most = 0;
    for (int held = 1; held <= 110; held++) {
        Step(1);
        int stage = static_cast<int>(ArmReal(hnl::charge_stage));
        // Keeps the first step of a stage and ignores later ones. The whole map is compared below,
        // so a stage skipped, or a stage 0 seen while holding, fails as well.
        if (!first_step_of_stage.count(stage)) first_step_of_stage[stage] = held;
        // The peak is followed because the final value alone would miss a charge that passed 75
        // and came back.
        most = std::max(most, ArmReal(hnl::charge_time));
    }
    EXPECT_EQ(first_step_of_stage, (std::map<int, int>{{1, 1}, {2, 25}, {3, 50}, {4, 75}}));
    EXPECT_EQ(most, 75);
    EXPECT_EQ(ArmReal(hnl::charge_time), 75);
    // The rising sound played once, then the held loop from stage 4 on.
    auto rising = PlaysOfSound(hnl::snd_chargeup), loop = PlaysOfSound(hnl::snd_chargeup_hold);
    ASSERT_EQ(rising.size(), 1u);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_TRUE(loop[0].loop);
    EXPECT_FALSE(loop[0].stopped);
}

TEST_F(ArmHeld, TheLoadedChargesCapTheChargeAndItsStage) {
    struct Case {
        // Below four charges the time stops one step short of the next stage: one charge gives 24,
        // as stage 2 begins at 25, two give 49 and three give 74. From four on the limit is 75, so
        // nine do no better than four.
        double loaded, most, stage;
        size_t loops;  // held loops started
    } cases[] = {{0, 0, 0, 0}, {1, 24, 1, 1}, {2, 49, 2, 1}, {3, 74, 3, 1}, {4, 75, 4, 1}, {9, 75, 4, 1}};
    Begin();
    Step(2);
    Hold("charge");
    for (const Case& c : cases) {
        Set(hud, hnl::charge_clip, c.loaded);
        // Plays of the earlier cases stay in the list, so this case's loops are counted as a
        // difference.
        size_t loops = PlaysOfSound(hnl::snd_chargeup_hold).size();
        // Charge up to a full 200 steps, one step of the arm at a time, so
        // the sounds follow as they would.
        for (int k = 0; k < 200; k++) {
            // The test does the adding and Step_0 does the capping. With one charge loaded, 24
            // becomes 25 here and Step_0 brings it back to 24, so the stage stays at 1.
            Set(arm, hnl::charge_time, ArmReal(hnl::charge_time) + 1);
            Run(hnl::hnl_Object_arm_Step_0, arm);
        }
        EXPECT_EQ(ArmReal(hnl::charge_time), c.most) << c.loaded;
        EXPECT_EQ(ArmReal(hnl::charge_stage), c.stage) << c.loaded;
        EXPECT_EQ(PlaysOfSound(hnl::snd_chargeup_hold).size() - loops, c.loops) << c.loaded;
        // Step_0 has to see the charge at 0 once, so that the next case starts uncharged and its
        // loop counts as a new one.
        Set(arm, hnl::charge_time, 0);
        Run(hnl::hnl_Object_arm_Step_0, arm);
        Audio([&] {
            hnl::audio_emitter_free(hnl::Value(Get(arm, hnl::em_charge)));
            return hnl::Value();
        });
    }
}

// Releasing a full charge fires its burst: four shots six steps apart with
// 6, 5, 4 and 3 pellets, the held loop stopped by the first; the charge
// emitter's id is forgotten then, so an emitter made since under the same
// id (the hud's heartbeat, say) plays on through the later shots.
TEST_F(ArmHeld, AChargedBurstStopsTheLoopAndNeverFreesAnEmitterMadeSince) {
    BeginHolding(10, 90, 160);
    Hold("charge");
    Set(hud, hnl::charge_clip, 4);
    Set(hud, hnl::charge_ammo, 0);
    // Nine idle steps and 81 held ones, past the 75 that stage 4 needs. The release falls in step
    // 91, the first of the loop below.
    Step(90);
    ASSERT_EQ(ArmReal(hnl::charge_stage), 4);
    // Read before the release, since the first shot replaces it with -5.
    double charge_id = ArmReal(hnl::em_charge);
    std::vector<int> shot_steps;
    std::vector<size_t> pellets;
    double other = -1;
    for (int s = 91; s <= 160; s++) {
        // Both counts are taken before the step, so a new play of the sound marks a shot and the
        // growth in bullets is its pellets.
        size_t before = Count(hnl::bullet_sawedoff), shots = PlaysOfSound(hnl::snd_charge).size();
        Step(1);
        if (PlaysOfSound(hnl::snd_charge).size() > shots) {
            shot_steps.push_back(s);
            pellets.push_back(Count(hnl::bullet_sawedoff) - before);
        }
        // Runs once, right after the first shot. The new emitter has to get the old charge id, or
        // the test would prove nothing: with the same id, a later shot that still freed the charge
        // emitter would silence this beat.
        if (shot_steps.size() == 1 && other < 0) {
            EXPECT_EQ(ArmReal(hnl::em_charge), -5);
            other = Audio([] {
                        hnl::Value e = hnl::audio_emitter_create();
                        hnl::audio_play_sound_on(e, hnl::snd_beat, true, 4);
                        return e;
                    }).Real();
            EXPECT_EQ(other, charge_id) << "the freed id is taken again";
        }
    }
    ASSERT_EQ(shot_steps.size(), 4u);
    for (size_t k = 1; k < 4; k++) EXPECT_EQ(shot_steps[k] - shot_steps[k - 1], 6);
    EXPECT_EQ(pellets, (std::vector<size_t>{6, 5, 4, 3}));
    EXPECT_EQ(HudReal(hnl::charge_clip), 0);
    EXPECT_EQ(HudReal(hnl::item_hold), 0);
    // Asks for the plays anew, after the burst, to see the stop.
    EXPECT_TRUE(PlaysOfSound(hnl::snd_chargeup_hold)[0].stopped);
    EXPECT_TRUE(Audio([&] { return hnl::Value(hnl::audio_emitter_exists(other)); }).Real() > 0.5);
    auto beats = PlaysOfSound(hnl::snd_beat);
    ASSERT_FALSE(beats.empty());
    EXPECT_FALSE(beats.back().stopped);
}

TEST_F(ArmHeld, PuttingTheChargedShotgunAwayStopsItsHeldLoop) {
    BeginHolding(10, 200, 200);
    Hold("charge");
    // One charge caps the stage at 1, so the held loop starts without waiting for stage 4.
    Set(hud, hnl::charge_clip, 1);
    Set(hud, hnl::charge_ammo, 0);
    Step(15);
    auto loop = PlaysOfSound(hnl::snd_chargeup_hold);
    ASSERT_EQ(loop.size(), 1u) << "one charge loaded: the loop at once";
    EXPECT_FALSE(loop[0].stopped);
    // The button stays down through step 200, so the change of item is what ends the loop, not a
    // release.
    Hold("knife");
    Step(1);
    EXPECT_TRUE(PlaysOfSound(hnl::snd_chargeup_hold)[0].stopped);
    EXPECT_EQ(ArmReal(hnl::em_charge), -5);
    // With the button still held and the knife in hand, no second loop may begin.
    Step(5);
    EXPECT_EQ(PlaysOfSound(hnl::snd_chargeup_hold).size(), 1u);
}

TEST_F(ArmHeld, TheArmGoingFreesItsChargeSound) {
    Begin();
    Step(2);
    // Gives the arm a playing emitter made here, which spares the test a real charge and leaves it
    // the id to ask about afterwards.
    double e = Audio([] {
                   hnl::Value made = hnl::audio_emitter_create();
                   hnl::audio_play_sound_on(made, hnl::snd_chargeup_hold, true, 4);
                   return made;
               }).Real();
    Set(arm, hnl::em_charge, e);
    // The player is only marked here, so a step has to pass before the arm's going can be seen.
    // After it the arm and guy pointers no longer stand for live instances, and the checks use
    // counts and sounds instead.
    Clear(hnl::guy);
    Step(1);
    EXPECT_EQ(Count(hnl::arm), 0u);
    EXPECT_TRUE(PlaysOfSound(hnl::snd_chargeup_hold).back().stopped);
    EXPECT_FALSE(Audio([&] { return hnl::Value(hnl::audio_emitter_exists(e)); }).Real() > 0.5);
}

TEST_F(ArmHeld, AReleaseBeforeTheFirstStageStartsNoBurstAndHoldsNoSwitching) {
    Begin();
    Step(2);
    Hold("charge");
    Set(hud, hnl::charge_clip, 3);
    Set(hud, hnl::item_hold, 0);
    Set(arm, hnl::charge_stage, 0);
    Run(hnl::hnl_Object_arm_Mouse_56, arm);
    EXPECT_EQ(ArmReal(hnl::burst), 0);
    EXPECT_EQ(HudReal(hnl::item_hold), 0);
    // The same event with a stage reached: the burst becomes 3, the 60 steps of charge drop to 0
    // and item_hold goes to 1. In the full burst test item_hold is back at 0 after the last shot.
    Set(arm, hnl::charge_stage, 3);
    Set(arm, hnl::charge_time, 60);
    Run(hnl::hnl_Object_arm_Mouse_56, arm);
    EXPECT_EQ(ArmReal(hnl::burst), 3);
    EXPECT_EQ(ArmReal(hnl::charge_time), 0);
    EXPECT_EQ(HudReal(hnl::item_hold), 1);
}

// ----------------------------------------------------------------- sub

TEST_F(ArmHeld, ASubBurstSpacesItsShotsTwoStepsApartThenRests) {
    // The button is down for step 10 alone, so the shots after the first come from the burst and
    // not from holding.
    BeginHolding(10, 10, 40);
    Hold("sub");
    Set(hud, hnl::sub_clip, 24);
    Set(hud, hnl::sub_ammo, 0);
    Step(9);
    std::vector<int> shot_steps;
    double rest = 0;
    for (int s = 10; s <= 30; s++) {
        size_t shots = PlaysOfSound(hnl::snd_sub).size();
        Step(1);
        if (PlaysOfSound(hnl::snd_sub).size() > shots) {
            shot_steps.push_back(s);
            // Read in the step of the fourth shot, because the loop runs on to step 30 and the
            // timer may have moved by then.
            if (shot_steps.size() == 4) rest = HudReal(hnl::can_shoot);
        }
        if (s == 10) {
            // Burst counts the shots still to come: one fired and three left make the four.
            EXPECT_EQ(ArmReal(hnl::burst), 3) << "after the first shot";
            EXPECT_EQ(HudReal(hnl::item_hold), 1);
        }
    }
    ASSERT_EQ(shot_steps.size(), 4u);
    EXPECT_EQ(shot_steps[0], 10) << "on the click itself";
    // Begins at the third shot, so the two gaps compared are second to third and third to fourth.
    for (size_t k = 2; k < 4; k++) EXPECT_EQ(shot_steps[k] - shot_steps[k - 1], 2);
    EXPECT_EQ(rest, -15);
    EXPECT_EQ(ArmReal(hnl::burst), 0);
    EXPECT_EQ(HudReal(hnl::item_hold), 0);
    EXPECT_EQ(HudReal(hnl::sub_clip), 20);
}

TEST_F(ArmHeld, ASubBurstIsAsLongAsTheClipAllowsUpToFour) {
    struct Case {
        // Burst is the smaller of the clip and four, less the shot fired at once: 24 gives 3, 2
        // gives 1 and 1 gives 0. The item is held while shots remain, so a clip of 1 leaves
        // item_hold at 0.
        double clip, burst, item_hold;
    } cases[] = {{24, 3, 1}, {2, 1, 1}, {1, 0, 0}};
    Begin();
    Step(2);
    for (const Case& c : cases) {
        Hold("sub");
        Ready();
        // The case before may have left a burst running and the item held, so both go back to 0.
        Set(arm, hnl::burst, 0);
        Set(hud, hnl::item_hold, 0);
        Set(hud, hnl::sub_clip, c.clip);
        Run(hnl::hnl_Object_arm_Mouse_50, arm);
        EXPECT_EQ(ArmReal(hnl::burst), c.burst) << c.clip;
        EXPECT_EQ(HudReal(hnl::item_hold), c.item_hold) << c.clip;
        // One run of the event takes one round, whatever the length of the burst it starts.
        EXPECT_EQ(HudReal(hnl::sub_clip), c.clip - 1) << c.clip;
    }
}

// ---------------------------------------------------------- automatics

TEST_F(ArmHeld, HoldingTheRifleFiresOnTheClickAndThenEveryFiveSteps) {
    BeginHolding(10, 30, 40);
    Hold("rifle");
    Set(hud, hnl::rifle_clip, 24);
    Set(hud, hnl::rifle_ammo, 0);
    Step(9);
    std::vector<int> shot_steps;
    // Goes on to step 35, where the next shot would fall if the release after step 30 did not end
    // the fire.
    for (int s = 10; s <= 35; s++) {
        size_t shots = PlaysOfSound(hnl::snd_rifle).size();
        Step(1);
        if (PlaysOfSound(hnl::snd_rifle).size() > shots) shot_steps.push_back(s);
    }
    EXPECT_EQ(shot_steps, (std::vector<int>{10, 15, 20, 25, 30}));
    EXPECT_EQ(HudReal(hnl::rifle_clip), 19);
}

TEST_F(ArmHeld, TheBlasterAndTrackerBoltsMoveOutAlongTheAimAfterTheirChecks) {
    struct Case {
        const char* word;
        const hnl::Var* clip;
        const hnl::Object* bolt;
        // How far ahead of the arm the bolt ends up, and its speed. The blaster's bolt, fired from
        // x 400, is expected at 470.
        double out, speed;
    } cases[] = {{"blaster", &hnl::blaster_clip, &hnl::bullet_smg, 70, 40},
                 {"tracker", &hnl::tracker_clip, &hnl::bullet_tracker, 65, 10}};
    Begin();
    Step(2);
    for (const Case& c : cases) {
        Hold(c.word);
        Ready();
        Set(hud, *c.clip, 10);
        // No spread and an angle of 0 put the whole distance on x, so the position can be checked
        // almost exactly.
        Set(hud, hnl::inaccuracy, 0);
        Aim(400, 300, 0);
        Run(hnl::hnl_Object_arm_Mouse_50, arm);
        CObjectInstance* shot = nullptr;
        // An instance counts if its own object_index is the bolt's, so one of a derived object
        // would not be taken for it. With several matches the last is used.
        for (CObjectInstance* made : Instances(*c.bolt))
            if (Real(made, hnl::object_index) == c.bolt->Index()) shot = made;
        ASSERT_NE(shot, nullptr) << c.word;
        EXPECT_NEAR(Real(shot, hnl::x), 400 + c.out, 1e-9) << c.word;
        EXPECT_NEAR(Real(shot, hnl::speed), c.speed, 1e-4) << c.word;
        EXPECT_EQ(ArmReal(hnl::ID), Real(shot, hnl::id)) << c.word;
    }
}

// --------------------------------------------------------------- throws

TEST_F(ArmHeld, AThrowGathersPowerWhileHeldAndLeavesTheHandAfterTheRelease) {
    BeginHolding(10, 16, 40);
    Hold("nades", 3);
    Set(hud, hnl::nade_ammo, 3);
    // Sets up an item to go back to: the pistol, noted as interrupted and really lying in slot 2.
    // After the throw it must be in hand and the note must read "empty".
    Set(hud, hnl::item_interrupted, "pistol");
    Set(hud, hnl::item_interrupted_index, 2);
    OnHud([] { hnl::self[hnl::slots][2] = "pistol"; });
    Step(9);
    std::vector<double> power;
    for (int s = 10; s <= 16; s++) {
        Step(1);
        power.push_back(ArmReal(hnl::toss_power));
    }
    // The click starts at 15, each held step adds 5 up to 30, and the power then stays at 31.
    // These are the seven steps from 10 to 16.
    EXPECT_EQ(power, (std::vector<double>{15, 20, 25, 30, 31, 31, 31}));
    Step(1);  // the release
    EXPECT_GT(ArmReal(hnl::toss_counter), 0);
    // The grenade's speed is read in the step it leaves the hand: from then
    // on its own flight slows it.
    int waited = 0;
    // The limit of ten steps lets a throw that never comes fail at the count below instead of
    // looping for good.
    while (Count(hnl::nade) == 0 && waited < 10) {
        Step(1);
        waited++;
    }
    ASSERT_EQ(Count(hnl::nade), 1u);
    EXPECT_NEAR(Real(First(hnl::nade), hnl::speed), 31, 2) << "launched at the power held";
    // Makes the steps after the release ten in all, however long the grenade took, so the checks
    // below look at the same step.
    Step(10 - waited);
    // The throw has to come off both the grenade count and the slot's quantity, each going from 3
    // to 2.
    EXPECT_EQ(HudReal(hnl::nade_ammo), 2);
    EXPECT_EQ(Element(hud, hnl::quantities, 0).Real(), 2);
    EXPECT_EQ(Get(hud, hnl::current_item).ToText(), "pistol");
    EXPECT_EQ(Get(hud, hnl::item_interrupted).ToText(), "empty");
    EXPECT_EQ(PlaysOfSound(hnl::snd_throw).size(), 1u);
}

// The torch and the glowsticks leave the hand after their throw animation
// and come to rest on the floor.
TEST_F(ArmHeld, AThrownTorchOrGlowstickLeavesTheHandAndLands) {
    const struct {
        const char* word;
        const hnl::Object* thrown;
    } cases[] = {{"torch", &hnl::torch},
                 {"glowstick", &hnl::glowstick},
                 {"glowstick_blue", &hnl::glowstick_blue},
                 {"glowstick_purple", &hnl::glowstick_purple},
                 {"glowstick_orange", &hnl::glowstick_orange}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // A short hold aimed low to the right: a light throw along the floor.
        std::map<int, Input> held;
        // The recording has to outlast the test: 11 steps, the release, up to 20 of waiting, then
        // 100 and 5 make 137 of the 140.
        for (int s = 1; s <= 140; s++) held[s] = {.left = s >= 10 && s <= 11, .x = 520, .y = 600};
        // Starts the game anew for each item, which also renews the hud, guy, arm and cursor
        // pointers.
        Begin(held, 140);
        Hold(c.word, 3);
        Step(11);
        ASSERT_GT(ArmReal(hnl::toss_power), 0) << "a throw is prepared";
        Step(1);  // the release
        int counter = static_cast<int>(ArmReal(hnl::toss_counter));
        EXPECT_GT(counter, 0) << "the throw takes its animation's steps";
        int waited = 0;
        while (Count(*c.thrown) == 0 && waited < 20) {
            Step(1);
            waited++;
        }
        ASSERT_EQ(Count(*c.thrown), 1u) << "it leaves the hand";
        // One step less than the counter read in the release step is still accepted.
        EXPECT_GE(waited, counter - 1);
        CObjectInstance* item = First(*c.thrown);
        // Time to fly, fall and settle; two readings five steps apart then show whether it still
        // moves.
        Step(100);
        double y = Real(item, hnl::y), x = Real(item, hnl::x);
        Step(5);
        EXPECT_NEAR(Real(item, hnl::y), y, 0.5) << "it lies still";
        EXPECT_NEAR(Real(item, hnl::x), x, 0.5);
        // y grows downward, so a larger value would be below the floor.
        EXPECT_LT(y, 703) << "on the floor, not through it";
        EXPECT_GT(y, 600);
        EXPECT_GT(x, 420) << "ahead of the player";
    }
}

TEST_F(ArmHeld, AThrowOfAnItemNoSlotHoldsCountsOffOnlyItsStack) {
    Begin();
    Step(2);
    // Set directly and not through Hold(), which would also put the item in slot 0.
    Set(hud, hnl::current_item, "glowstick");
    Set(hud, hnl::glowstick_stack, 4);
    std::vector<double> before;
    for (int k = 0; k < 9; k++) before.push_back(Element(hud, hnl::quantities, k).Real());
    // A counter of 1 makes the single Step_2 below the one in which the item leaves the hand.
    Set(arm, hnl::toss_counter, 1);
    Set(arm, hnl::toss_power, 20);
    Run(hnl::hnl_Object_arm_Step_2, arm);
    EXPECT_EQ(Count(hnl::glowstick), 1u);
    EXPECT_EQ(HudReal(hnl::glowstick_stack), 3);
    // The stack alone goes down, from 4 to 3; the nine slot quantities keep the values read
    // before.
    for (int k = 0; k < 9; k++) EXPECT_EQ(Element(hud, hnl::quantities, k).Real(), before[k]) << k;
    EXPECT_EQ(ArmReal(hnl::toss_power), 0);
}

TEST_F(ArmHeld, TheEndStepKeepsTheLauncherAndCrossbowDrawnWhileLoadedAndReady) {
    struct Case {
        const char* word;
        // The power is expected when the clip is loaded and the timer is at 1. An empty launcher
        // and a bow whose timer stands at -2 both stay at 0.
        double clip, can_shoot, power;
    } cases[] = {{"launcher", 1, 1, 28}, {"launcher", 0, 1, 0}, {"bow", 1, 1, 40}, {"bow", 1, -2, 0}};
    Begin();
    Step(2);
    for (const Case& c : cases) {
        Set(hud, hnl::current_item, c.word);
        // Both clips get the case's value, so the item in hand decides which power comes out.
        Set(hud, hnl::launcher_clip, c.clip);
        Set(hud, hnl::bow_clip, c.clip);
        Set(hud, hnl::can_shoot, c.can_shoot);
        // Cleared for each case, so a power found afterwards was set by this run and not left by
        // the one before.
        Set(arm, hnl::toss_power, 0);
        Run(hnl::hnl_Object_arm_Step_2, arm);
        EXPECT_EQ(ArmReal(hnl::toss_power), c.power) << c.word << " " << c.clip << " " << c.can_shoot;
    }
}

}  // namespace
