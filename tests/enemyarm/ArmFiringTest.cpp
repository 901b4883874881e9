// An enemy arm's shots: the gates, the projectiles, casings and spread of a
// weapon word, the charge hand-over, and the timing of bursts and volleys
// under the gol arm's step.
#include <cmath>

#include "tests/enemyarm/EnemyArmGame.h"

namespace {

// Armed overwrites guy and holder on every call, so in a test that loops over cases these fields
// reach only the latest row's instances. The arm itself is only returned, never stored.
class ArmFiringTest : public EnemyArmTest {
protected:
    // A holder at (300, 600) and its arm aimed along 0 degrees, the player
    // 200 px to its right.
    CObjectInstance* Armed(const hnl::Object& holderObject, const hnl::Object& armObject, const char* word) {
        guy = Player(500, 600);
        holder = Holder(holderObject, 300, 600);
        return ArmOf(armObject, holder, word);
    }
    // Runs the shooting script alone, without the gol arm's step around it, so what the test reads
    // afterwards is what the shot itself left in can_shoot, burst and inaccuracy.
    void Shoot(CObjectInstance* arm) { As(arm, [] { hnl::scr_arm_shoot(); }); }

    // The steps (counted from the first) on which the sound played, over a run
    // of the gol arm's step.
    std::vector<int> ShotSteps(CObjectInstance* arm, const hnl::Resource& sound, int steps,
                               std::vector<size_t>* pellets = nullptr) {
        std::vector<int> at;
        for (int step = 0; step < steps; step++) {
            // The play record keeps growing, so its size before the step marks where this step's
            // sounds begin.
            size_t before = Plays().size();
            // Pellets of earlier shots may still be there, so a shot's pellets are the growth in
            // the count over its own step. The difference is unsigned and relies on no pellet
            // vanishing within that step.
            size_t bullets = Instances(hnl::bullet_sawedoff).size();
            {
                hnl::Frame frame(arm, arm);
                hnl::scr_ai_gol_arm();
            }
            for (size_t i = before; i < Plays().size(); i++) {
                if (Plays()[i].sound == sound.index) {
                    at.push_back(step);
                    if (pellets) pellets->push_back(Instances(hnl::bullet_sawedoff).size() - bullets);
                }
            }
        }
        return at;
    }

    CObjectInstance* guy = nullptr;
    CObjectInstance* holder = nullptr;
};

// The gate compares with a small tolerance: 0.999995 is 0.000005 short of 1 and still fires, while
// 0.99 is 0.01 short and does not.
TEST_F(ArmFiringTest, TheClockMustStandAtOne) {
    struct Case {
        double clock;
        bool fires;
    } cases[] = {{1, true}, {0.999995, true}, {0.99, false}, {-3, false}};
    Begin();
    CObjectInstance* arm = Armed(hnl::roach, hnl::roach_arm, "roach_rifle");
    for (const Case& c : cases) {
        // The clock is set anew for each row because a shot moves it: after the first row it
        // stands at -4.
        Set(arm, hnl::can_shoot, c.clock);
        size_t before = Count(hnl::bullet_rifle);
        Shoot(arm);
        EXPECT_EQ(Count(hnl::bullet_rifle) - before, c.fires ? 1u : 0u) << c.clock;
        if (c.fires) {
            // From -4 the clock needs five counts of one to stand at 1 again, which makes the
            // rifle's pause five steps.
            EXPECT_EQ(Real(arm, hnl::can_shoot), -4);
        }
    }
}

// The refused shot must cost nothing: can_shoot stays at 1, so the same arm fires as soon as
// in_water is cleared, without the test readying it again.
TEST_F(ArmFiringTest, AFirearmInTheWaterWaitsForTheHolderToLeaveIt) {
    Begin();
    CObjectInstance* arm = Armed(hnl::roach, hnl::roach_arm, "roach_rifle");
    Set(holder, hnl::in_water, 1);
    size_t sounds = PlaysOf(hnl::snd_rifle);
    size_t flashes = Count(hnl::muzzle_flash);
    Shoot(arm);
    EXPECT_EQ(Count(hnl::bullet_rifle), 0u);
    EXPECT_EQ(Count(hnl::muzzle_flash), flashes);
    EXPECT_EQ(PlaysOf(hnl::snd_rifle), sounds);
    EXPECT_EQ(Real(arm, hnl::can_shoot), 1);
    Set(holder, hnl::in_water, 0);
    Shoot(arm);
    EXPECT_EQ(Count(hnl::bullet_rifle), 1u);
    EXPECT_EQ(PlaysOf(hnl::snd_rifle), sounds + 1);
}

TEST_F(ArmFiringTest, EachWeaponFiresItsProjectilesCasingAndSpread) {
    struct Case {
        const char* word;
        const hnl::Object* projectile;
        size_t projectiles;
        const char* casing;  // null: none
        // ArmOf starts the arm at inaccuracy 0, so this is the spread left by a single shot.
        double inaccuracyAfter;
        // can_shoot after the shot: 1 - k T with k from kLow to kHigh and T
        // the hud's shot time; without one, from -kHigh to -kLow.
        const hnl::Var* time;
        double kLow, kHigh;
    } cases[] = {
        {"hunter", &hnl::bullet_hunter, 4, "buckshot_casing", 14.6, &hnl::hunter_time_shot, 1, 2},
        {"long", &hnl::bullet_sawedoff, 4, "buckshot_casing", 13, nullptr, 14, 14},
        {"roach_pistol", &hnl::bullet_roach_pistol, 1, "pistol_casing", 18, nullptr, 10, 10},
        {"carbine", &hnl::bullet_carbine, 1, "pistol_casing", 8, nullptr, 6, 17},
        {"laser", &hnl::bullet_laser, 1, nullptr, 0.5, nullptr, 14, 28.99999},
        {"blaster", &hnl::bullet_smg, 1, nullptr, 2.5, &hnl::blaster_time_shot, 1, 1},
        {"tracker", &hnl::bullet_tracker, 1, nullptr, 5, &hnl::tracker_time_shot, 1, 2},
        {"gas", &hnl::bullet_blue, 1, nullptr, 3, &hnl::gas_time_shot, 1, 6},
    };
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* arm = Armed(hnl::wraith, hnl::wraith_arm, c.word);
        // The hud has an inaccuracy of its own, apart from the arm's. Starting it at 7 makes the
        // hunter's write of 2 visible below.
        Set(hud, hnl::inaccuracy, 7);
        // Projectiles and flashes of earlier rows may remain, so each row compares with a count
        // taken just before its shot.
        size_t before = Count(*c.projectile);
        double casings;
        {
            hnl::Frame frame(hud, hud);
            casings = c.casing ? hnl::instance_number(hnl::asset_get_index(c.casing)).Real() : 0;
        }
        size_t flashes = Count(hnl::muzzle_flash);
        Shoot(arm);
        EXPECT_EQ(Count(*c.projectile) - before, c.projectiles) << c.word;
        EXPECT_EQ(Count(hnl::muzzle_flash) - flashes, 1u) << c.word;
        if (c.casing) {
            hnl::Frame frame(hud, hud);
            EXPECT_EQ(hnl::instance_number(hnl::asset_get_index(c.casing)).Real() - casings, 1) << c.word;
        }
        EXPECT_NEAR(Real(arm, hnl::inaccuracy), c.inaccuracyAfter, 1e-9) << c.word;
        // With no shot time, t is 1 and base 0, so the bounds are plain numbers: "long" gives 0 -
        // 14 * 1 = -14 for both. With one, "hunter" gives 1 - 2T to 1 - T.
        double t = c.time ? Real(hud, *c.time) : 1;
        double base = c.time ? 1 : 0;
        // k is subtracted, so the larger factor kHigh gives the lower bound and kLow the upper
        // one.
        EXPECT_GE(Real(arm, hnl::can_shoot), base - c.kHigh * t) << c.word;
        EXPECT_LE(Real(arm, hnl::can_shoot), base - c.kLow * t) << c.word;
        if (std::string(c.word) == "hunter") {
            EXPECT_EQ(Real(hud, hnl::inaccuracy), 2);
        }
        // The player, holder and arm of this row are removed and a step is run before the next row
        // builds its own, so no two arms or players compete.
        for (const hnl::Object* object : {&hnl::guy, &hnl::arm, &hnl::wraith, &hnl::wraith_arm}) {
            hnl::Frame frame(hud, hud);
            with(*object) hnl::instance_destroy();
        }
        Step(1);
    }
}

// The two axes are measured in opposite directions. With the listener at (700, 500) and the arm at
// (300, 600), x is listener minus arm, 400, and y is arm minus listener, 100.
TEST_F(ArmFiringTest, TheWeaponSoundIsPlacedAgainstTheListener) {
    Begin();
    CObjectInstance* arm = Armed(hnl::roach, hnl::roach_arm, "roach_rifle");
    CObjectInstance* dj = First(hnl::mister_dj);
    Set(dj, hnl::x, 700);
    Set(dj, hnl::y, 500);
    Shoot(arm);
    const AudioPlayRecord* play = LastPlayOf(hnl::snd_rifle);
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->x, 700 - 300);
    EXPECT_FLOAT_EQ(play->y, 600 - 500);
}

// A burst already under way blocks a new start even with the clock at 1. The starting shot leaves
// burst at 4, the shots still to come, so a whole burst has five.
TEST_F(ArmFiringTest, TheBurstPistolStartsOnlyWithoutABurstRunning) {
    Begin();
    CObjectInstance* arm = Armed(hnl::gol, hnl::gol_arm, "sub");
    Set(arm, hnl::burst, 3);
    Shoot(arm);
    EXPECT_EQ(Count(hnl::bullet_roach_pistol), 0u);
    Set(arm, hnl::burst, 0);
    Shoot(arm);
    ASSERT_EQ(Count(hnl::bullet_roach_pistol), 1u);
    EXPECT_EQ(Real(arm, hnl::burst), 4);
    EXPECT_EQ(Real(First(hnl::bullet_roach_pistol), hnl::amSub), 1);
    EXPECT_EQ(Real(arm, hnl::can_shoot), -1);
}

TEST_F(ArmFiringTest, AStoredChargeBecomesAVolleyWithoutAShot) {
    Begin();
    CObjectInstance* arm = Armed(hnl::nadegol, hnl::nadegol_arm, "charge");
    Set(holder, hnl::charge_stage, 3);
    Set(holder, hnl::charge_time, 60);
    // The test does not count on the first call releasing the charge, so it asks up to 200 times
    // and stops once burst is set. The clock stays at 1 throughout, which keeps the retries
    // possible.
    for (int i = 0; i < 200 && Real(arm, hnl::burst) == 0; i++) Shoot(arm);
    // The stage becomes the number of volleys: stage 3 gives burst 3, and the holder's stage and
    // time go back to 0 so the charge is spent once.
    EXPECT_EQ(Real(arm, hnl::burst), 3);
    EXPECT_EQ(Real(holder, hnl::charge_stage), 0);
    EXPECT_EQ(Real(holder, hnl::charge_time), 0);
    EXPECT_EQ(Count(hnl::bullet_sawedoff), 0u);
    EXPECT_EQ(Real(arm, hnl::can_shoot), 1);
}

TEST_F(ArmFiringTest, ABurstLeavesOnItsStepsAndRestsBeforeTheNext) {
    Begin();
    CObjectInstance* arm = Armed(hnl::gol, hnl::gol_arm, "sub");
    std::vector<int> at = ShotSteps(arm, hnl::snd_sub, 40);
    // The range of five steps taken below needs at least five entries, so a shorter run has to end
    // the test here.
    ASSERT_GE(at.size(), 5u);
    EXPECT_EQ(std::vector<int>(at.begin(), at.begin() + 5), (std::vector<int>{0, 3, 5, 7, 9}));
    if (at.size() > 5) {
        // The fifth shot falls on step 9, so a next burst from step 29 on means a rest of at least
        // 20 steps.
        EXPECT_GE(at[5], 29);
    }
}

TEST_F(ArmFiringTest, AFullChargeFiresFourShotsOfFewerPellets) {
    Begin();
    CObjectInstance* arm = Armed(hnl::nadegol, hnl::nadegol_arm, "charge");
    Set(arm, hnl::burst, 4);  // as a stage-4 release leaves it
    std::vector<size_t> pellets;
    // The 25 steps run from 0 to 24, so a fifth shot at the same spacing of six would fall on step
    // 24 and be caught.
    std::vector<int> at = ShotSteps(arm, hnl::snd_charge, 25, &pellets);
    EXPECT_EQ(at, (std::vector<int>{0, 6, 12, 18}));
    EXPECT_EQ(pellets, (std::vector<size_t>{6, 5, 4, 3}));
    EXPECT_EQ(Real(arm, hnl::burst), 0);
}

// The player stands 200 px away: within an engage_distance of 900 but beyond 150. A veto sets the
// clock from 1 back to -2, three counts short of ready, while the spread settles in all three rows
// alike.
TEST_F(ArmFiringTest, ShotsAreVetoedWithoutSightOrReach) {
    struct Case {
        const char* what;
        double seeyou, engage, clock;
    } cases[] = {{"sees and reaches", 1, 900, 1}, {"does not see", 0, 900, -2}, {"out of reach", 1, 150, -2}};
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* arm = Armed(hnl::roach, hnl::roach_arm, "roach_rifle");
        Set(arm, hnl::seeyou, c.seeyou);
        Set(arm, hnl::engage_distance, c.engage);
        Set(arm, hnl::inaccuracy, 60);
        As(arm, [] { hnl::scr_arm_shooting_parameters(); });
        EXPECT_EQ(Real(arm, hnl::can_shoot), c.clock) << c.what;
        EXPECT_EQ(Real(arm, hnl::inaccuracy), 45) << c.what;  // 48 after settling, then the cap
    }
}

// Rows without a swing carry 0 for the clock bounds, which are read only when a swing is expected.
TEST_F(ArmFiringTest, MeleeArmsSwingOnlyAtAPlayerTheyFace) {
    struct Case {
        const char* word;
        double facing;
        bool swings;
        double clockLow, clockHigh;
    } cases[] = {{"axe", 1, true, -59, -59}, {"axe", -1, false, 0, 0}, {"cleaver", 1, true, -49, -29},
                 {"cleaver", -1, false, 0, 0}};
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* arm = Armed(hnl::exgol, hnl::exgol_arm, c.word);
        // Standing on the floor (its blocks are solid from 3 px below their
        // top), the player within reach.
        Set(holder, hnl::y, FLOOR_TOP + 2 - (Real(holder, hnl::bbox_bottom) - Real(holder, hnl::y)));
        // The arm and the player take the holder's new height, so the player stays level with them
        // and 200 px to the right.
        Set(arm, hnl::y, Real(holder, hnl::y));
        Set(guy, hnl::y, Real(holder, hnl::y));
        // The player is on the right, so an image_xscale of 1 faces them and -1 turns the back to
        // them.
        Set(holder, hnl::image_xscale, c.facing);
        bool swung = false;
        // A swing may take several steps to come, so a row gets up to 300. The rows facing away
        // use all of them, which shows that the swing is withheld and not merely late.
        for (int i = 0; i < 300 && !swung; i++) {
            As(arm, [] { hnl::scr_ai_gol_arm(); });
            swung = Real(arm, hnl::shooting) > 0;
            // Each step without a swing ends with the clock ready again, so a clock that was set
            // back cannot be what holds the arm.
            if (!swung) Set(arm, hnl::can_shoot, 1);
        }
        EXPECT_EQ(swung, c.swings) << c.word << " facing " << c.facing;
        if (c.swings) {
            // The swing's wait, less the one step the arm step counts off.
            EXPECT_EQ(Real(arm, hnl::shooting), 25) << c.word;
            EXPECT_GE(Real(arm, hnl::can_shoot), c.clockLow - 1) << c.word;
            EXPECT_LE(Real(arm, hnl::can_shoot), c.clockHigh) << c.word;
        }
        for (const hnl::Object* object : {&hnl::guy, &hnl::arm, &hnl::exgol, &hnl::exgol_arm}) {
            hnl::Frame frame(hud, hud);
            with(*object) hnl::instance_destroy();
        }
        Step(1);
    }
}

}  // namespace
