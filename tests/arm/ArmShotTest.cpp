// The left press: its gates and chain, the pistol's shot and its refusals,
// the shotguns' fans, the launcher, the rail gun's scope, the laser's bolt,
// the melee strikes and the keys; the right button's stab.
#include "tests/arm/ArmGame.h"

namespace {

constexpr double AX = 400, AY = 300;  // the arm, aimed by hand, in open air

// Starts each test two steps into a game, with the player, the hud and the arm in place. Most
// tests then call Loaded and run a press by hand, so the values they set are not changed by whole
// steps in between.
class ArmShot : public ArmTest {
protected:
    void SetUp() override {
        ArmTest::SetUp();
        Begin();
        Step(2);
    }
    // Leaves the gun ready, with can_shoot at 1, and aimed to the right in open air. A test that
    // needs a running timer, another aim or another spread must set it after this call. The melee
    // and key tests pass the pistol's clip with 0 rounds only to fill the argument.
    void Loaded(const std::string& word, const hnl::Var& clip, double rounds) {
        Hold(word);
        Set(hud, clip, rounds);
        Ready();
        Aim(AX, AY, 0);
    }
    // The water's surface above the arm puts every muzzle under it.
    void Flood() { Create(hnl::water, 0, AY - 100); }
    // The heading of a projectile relative to the aim, in (-180, 180].
    double Heading(CObjectInstance* shot, double aim = 0) {
        // Adding 540 keeps the left side of the remainder positive for the angles used here, and
        // taking off 180 centres the result on zero. A direction of 350 with an aim of 0 gives
        // 890, remainder 170, and so -10.
        double d = std::fmod(Real(shot, hnl::direction) - aim + 540, 360) - 180;
        // A shot straight backwards comes out as -180 and is folded to 180, which keeps the range
        // open at its lower end.
        return d == -180 ? 180 : d;
    }
};

// --------------------------------------------------------------- gates

TEST_F(ArmShot, APressDoesNothingWhileAGateIsClosedOrTheItemIsNotInTheChain) {
    struct Case {
        const char* why;
        // Holds the address of the fixture's pointer, so the instance is looked up when the row
        // runs.
        CObjectInstance** who;
        const hnl::Var* variable;
        // The closing value differs from gate to gate. For box_slot_grabbed even 0 counts as a
        // drag, while screen_active closes at 0. The last two rows leave item_switch_hold open, so
        // the item alone must make the press do nothing.
        double value;
        const char* word;
    } cases[] = {
        {"controls taken", &guy, &hnl::hold, 1, "pistol"},
        {"pointer on the hud", &hud, &hnl::screen_active, 0, "pistol"},
        {"slot dragged", &hud, &hnl::slot_grabbed, 2, "pistol"},
        {"box slot dragged", &hud, &hnl::box_slot_grabbed, 0, "pistol"},
        {"item just switched", &arm, &hnl::item_switch_hold, 2, "pistol"},
        {"automatic gun", &arm, &hnl::item_switch_hold, 0, "rifle"},
        {"nothing in hand", &arm, &hnl::item_switch_hold, 0, "empty"},
    };
    for (const Case& c : cases) {
        Loaded(c.word, hnl::pistol_clip, 6);
        Set(hud, hnl::rifle_clip, 24);
        Set(*c.who, *c.variable, c.value);
        // Taken after the setup, so that only a sound made by the press can change it.
        size_t plays = Plays().size();
        Press();
        EXPECT_EQ(HudReal(hnl::pistol_clip), 6) << c.why;
        EXPECT_EQ(HudReal(hnl::rifle_clip), 24) << c.why;
        EXPECT_EQ(HudReal(hnl::can_shoot), 1) << c.why;
        EXPECT_EQ(Plays().size(), plays) << c.why;
    }
}

// -------------------------------------------------------------- pistol

TEST_F(ArmShot, APistolShotFiresOneBulletAndSetsTheRateTimerAndTheSpread) {
    Loaded("pistol", hnl::pistol_clip, 6);
    Set(hud, hnl::inaccuracy, 0);
    OnHud([] {
        hnl::self[hnl::swag_vars][6] = 2;
        hnl::self[hnl::swag_vars][5] = 54;
    });
    size_t bullets = Count(hnl::bullet), flashes = Count(hnl::muzzle_flash);
    // One press has to do all of this at once: spend a round, start the timer, widen the spread
    // from 0 to 10 and take 9 from the pool, 54 to 45.
    Press();
    EXPECT_EQ(HudReal(hnl::pistol_clip), 5);
    EXPECT_EQ(HudReal(hnl::can_shoot), 1 - 14);
    EXPECT_EQ(HudReal(hnl::inaccuracy), 10);
    EXPECT_EQ(Element(hud, hnl::swag_vars, 5).Real(), 45);
    EXPECT_EQ(HudReal(hnl::view_shake_medium) >= 4, true);
    EXPECT_EQ(ArmReal(hnl::shooting), 3);
    EXPECT_EQ(ArmReal(hnl::image_index), 1);
    EXPECT_EQ(PlaysOf(hnl::snd_pistol), 1u);
    ASSERT_EQ(Count(hnl::bullet), bullets + 1);
    CObjectInstance* shot = Instances(hnl::bullet).back();
    EXPECT_DOUBLE_EQ(Real(shot, hnl::x), AX + 20);
    EXPECT_DOUBLE_EQ(Real(shot, hnl::y), AY - 12) << "12 pixels across the aim, on the mirror side";
    EXPECT_DOUBLE_EQ(Real(shot, hnl::direction), 0) << "no spread from a steady aim";
    EXPECT_EQ(Real(shot, hnl::speed), 60);
    ASSERT_EQ(Count(hnl::muzzle_flash), flashes + 1);
    CObjectInstance* flash = Instances(hnl::muzzle_flash).back();
    EXPECT_DOUBLE_EQ(Real(flash, hnl::x), AX + 142);
    // The arm's ID holds the last thing the shot made. For the pistol that is the flash, not the
    // bullet.
    EXPECT_EQ(ArmReal(hnl::ID), Real(flash, hnl::id));
    EXPECT_EQ(Real(flash, hnl::flash_color), Real(flash, hnl::flash_orange));

    Press();  // the rate timer is running
    EXPECT_EQ(HudReal(hnl::pistol_clip), 5);
    EXPECT_EQ(PlaysOf(hnl::snd_pistol), 1u);
}

TEST_F(ArmShot, AGunRefusedWithItsMuzzleUnderWaterShowsTheNoticeOnlyThen) {
    struct Case {
        const char* word;
        const hnl::Var* clip;
        double rounds, can_shoot;
        bool flooded, notice;
    } cases[] = {
        {"pistol", &hnl::pistol_clip, 0, 1, false, false},  // empty, in the air: nothing
        {"pistol", &hnl::pistol_clip, 0, 1, true, true},    // empty, under water: the notice
        {"pistol", &hnl::pistol_clip, 6, -3, true, true},   // cooling, under water
        {"pistol", &hnl::pistol_clip, 6, 1, true, true},    // ready, under water: refused
        {"long", &hnl::long_clip, 0, 1, true, true},        //
        {"rail", &hnl::rail_clip, 1, 1, true, true},        // no scope, and under water
        {"rail", &hnl::rail_clip, 1, 1, false, false},      // no scope alone is silent
        {"laser", &hnl::laser_clip, 5, 1, true, false},     // the laser fires under water
        {"hunter", &hnl::hunter_clip, 0, 1, true, false},   // the hunter refuses in silence
    };
    for (const Case& c : cases) {
        // With an empty hand the step cannot bring back a scope marker, so each row starts without
        // the water and the marker of the row before. The rail gun rows depend on that.
        Hold("empty");
        Clear(hnl::water);
        Clear(hnl::sniper_zoom);
        Step(1);
        Loaded(c.word, *c.clip, c.rounds);
        // Set after Loaded, which would otherwise leave the gun ready; -3 stands for a gun still
        // cooling down.
        Set(hud, hnl::can_shoot, c.can_shoot);
        // Cleared just before the press, so a value above 0 can only be this row's notice.
        Set(hud, hnl::draw_underwater_counter, 0);
        if (c.flooded) Flood();
        Press();
        EXPECT_EQ(HudReal(hnl::draw_underwater_counter) > 0, c.notice) << c.word << " " << c.rounds;
        // A changed clip is the sign of a shot. Rows that start with 0 rounds must stay at 0.
        bool fired = HudReal(*c.clip) != c.rounds;
        EXPECT_EQ(fired, std::string(c.word) == "laser") << c.word;
    }
}

// Every single-press gun from a ready start: its rate timer, its clip, the
// FMJ pool it spends (the upgrade at 1.5), its shake, the spread it leaves
// from 0 and what it launches.
TEST_F(ArmShot, EachGunsShotSetsItsTimerClipSpendShakeSpreadAndProjectiles) {
    struct Case {
        const char* word;
        const hnl::Var* clip;
        // can_shoot is the value after the press from a start of 1, so the laser's -9 is a timer
        // of 10. A spend that is not 0 is 54 divided by a whole number of shots: 54 / 6 = 9 for
        // the pistol, 54 / 18 = 3 for the gas gun.
        double can_shoot, spend, shake, spread;
        const hnl::Object* shot;
        size_t shots;
    } cases[] = {
        {"pistol", &hnl::pistol_clip, -13, 9, 4, 10, &hnl::bullet, 1},
        {"hsniper", &hnl::hsniper_clip, -1, 13.5, 4, 25, &hnl::bullet_hsniper, 1},
        {"sniper", &hnl::sniper_clip, -23, 18, 6, 50, &hnl::bullet_sniper, 1},
        {"rail", &hnl::rail_clip, -44, 0, 10, 50, &hnl::bullet_rail, 1},
        {"roach_pistol", &hnl::roach_pistol_clip, -3, 54.0 / 13, 1, 12, &hnl::bullet_roach_pistol, 1},
        {"laser", &hnl::laser_clip, -9, 10.8, 2, 0.5, &hnl::bullet_laser, 1},
        {"sawedoff", &hnl::sawedoff_clip, -4, 27, 8, 49, &hnl::bullet_sawedoff, 8},
        {"launcher", &hnl::launcher_clip, -7, 0, 1, 0, &hnl::grenade, 1},
        {"long", &hnl::long_clip, -14, 10.8, 6, 13, &hnl::bullet_sawedoff, 4},
        {"hunter", &hnl::hunter_clip, -14, 9, 4, 16.6, &hnl::bullet_hunter, 4},
        {"carbine", &hnl::carbine_clip, -5, 2.25, 2, 6, &hnl::bullet_carbine, 1},
        {"gas", &hnl::gas_clip, -2, 3, 1, 3, &hnl::bullet_blue, 1},
        {"rocket", &hnl::rocket_clip, -2, 0, 4, 8, &hnl::missile, 1},
        {"bow", &hnl::bow_clip, -2, 0, 0, 0, &hnl::bolt, 1},
    };
    // Compares the object index itself, so that instances of objects derived from the one asked
    // for are not counted as its own.
    auto exactly = [&](const hnl::Object& object) {
        size_t n = 0;
        for (CObjectInstance* made : Instances(object))
            if (Real(made, hnl::object_index) == object.Index()) n++;
        return n;
    };
    for (const Case& c : cases) {
        Loaded(c.word, *c.clip, 1);
        // Comes after Loaded so that the rail gun is the only one fired with a marker, which it
        // cannot do without.
        Clear(hnl::sniper_zoom);
        if (std::string(c.word) == "rail") Create(hnl::sniper_zoom, AX, AY);
        // The launcher and the crossbow shoot only with toss power built up. The other guns carry
        // 28 as well and must fire all the same.
        Set(arm, hnl::toss_power, std::string(c.word) == "bow" ? 40 : 28);
        // From zero, the spread and the shake read after the press are what this one shot left.
        Set(hud, hnl::inaccuracy, 0);
        Set(hud, hnl::view_shake_medium, 0);
        OnHud([] {
            hnl::self[hnl::swag_vars][6] = 1.5;
            hnl::self[hnl::swag_vars][5] = 100;
        });
        // A baseline is needed because rows share projectiles: the long gun also fires
        // bullet_sawedoff, and the eight pellets of the earlier sawed-off row must not count
        // towards its four.
        size_t before = exactly(*c.shot);
        Press();
        EXPECT_EQ(HudReal(hnl::can_shoot), c.can_shoot) << c.word;
        EXPECT_EQ(HudReal(*c.clip), 0) << c.word;
        // Needs a tolerance, since spends such as 54 / 13 have no exact binary value.
        EXPECT_NEAR(Element(hud, hnl::swag_vars, 5).Real(), 100 - c.spend, 1e-9) << c.word;
        EXPECT_EQ(HudReal(hnl::view_shake_medium), c.shake) << c.word;
        EXPECT_NEAR(HudReal(hnl::inaccuracy), c.spread, 1e-9) << c.word;
        EXPECT_EQ(exactly(*c.shot) - before, c.shots) << c.word;
    }
}

TEST_F(ArmShot, TheRocketRefusesCloseFloorWithTheDeniedSoundAndWaterWithTheNotice) {
    Loaded("rocket", hnl::rocket_clip, 0);
    Aim(AX, 640, 270);  // at the floor close ahead, and empty
    Press();
    EXPECT_EQ(PlaysOf(hnl::snd_denied), 1u);
    Set(hud, hnl::draw_underwater_counter, 0);
    Flood();
    // Back in open air, so that the floor can no longer be the reason for the refusal and only the
    // water is left.
    Aim(AX, AY, 0);
    Press();
    EXPECT_GT(HudReal(hnl::draw_underwater_counter), 0);
    EXPECT_EQ(PlaysOf(hnl::snd_denied), 1u) << "the notice waits for the denied sound still playing";
    EXPECT_EQ(Count(hnl::missile), 0u);
}

TEST_F(ArmShot, TheRicochetPistolFiresUnderWaterAndPushesItsBulletAlongTheBarrel) {
    Loaded("gas", hnl::gas_clip, 18);
    Set(hud, hnl::inaccuracy, 0);
    Flood();
    Aim(AX, AY, 90);  // straight up: no lift
    Press();
    ASSERT_EQ(Count(hnl::bullet_blue), 1u);
    CObjectInstance* shot = First(hnl::bullet_blue);
    EXPECT_NEAR(Real(shot, hnl::x), AX, 1e-6);
    // Up is towards smaller y, so the bullet ends at 300 - 30 - 50 = 220. The small tolerance
    // allows for the rounding of the sine and cosine.
    EXPECT_NEAR(Real(shot, hnl::y), AY - 30 - 50, 1e-6) << "spawned 30 out, pushed 50 on";
    EXPECT_EQ(ArmReal(hnl::ID), Real(shot, hnl::id));
}

TEST_F(ArmShot, TheCrossbowLoosesOnlyWhenDrawnAndExactlyAlongTheAim) {
    Loaded("bow", hnl::bow_clip, 1);
    Set(arm, hnl::toss_power, 0);
    Press();
    EXPECT_EQ(Count(hnl::bolt), 0u);
    Set(arm, hnl::toss_power, 40);
    // A wide spread that the bolt must ignore: its heading below is still 45, and its speed is the
    // toss power of 40.
    Set(hud, hnl::inaccuracy, 30);
    Aim(AX, AY, 45, -1);
    Flood();  // no water test
    Press();
    ASSERT_EQ(Count(hnl::bolt), 1u);
    CObjectInstance* shot = First(hnl::bolt);
    EXPECT_NEAR(Real(shot, hnl::direction), 45, 1e-4);
    EXPECT_NEAR(Real(shot, hnl::speed), 40, 1e-4);
    EXPECT_EQ(ArmReal(hnl::toss_power), 0);
    EXPECT_EQ(ArmReal(hnl::image_speed), 0);
}

// ------------------------------------------------------------ shotguns

TEST_F(ArmShot, ASawedOffShotFansEightPelletsWiderAndWiderAndLeavesTheSpreadAt49) {
    struct Case {
        const char* helmet;
        // Pellet k is made with the spread first + k * step, and after the eighth the same sum is
        // left behind: 5 + 8 * 5.5 = 49 bare-headed, 1.25 + 8 * 1 = 9.25 with the cowboy helmet.
        double first, step, left;
    } cases[] = {{"none", 5, 5.5, 49}, {"cowboy_helmet", 1.25, 1, 9.25}};
    for (const Case& c : cases) {
        // The step lets the cleared pellets go before the next shot, since the count of exactly
        // eight takes in every pellet in the room.
        Clear(hnl::bullet_sawedoff);
        Step(1);
        Loaded("sawedoff", hnl::sawedoff_clip, 2);
        Set(hud, hnl::helmet, c.helmet);
        Set(hud, hnl::inaccuracy, 60);  // replaced, not added to
        // These have to be the draws the press will use, so nothing that takes a random number may
        // come between this line and the press.
        std::vector<double> u = Draws(77, 400);
        Press();
        std::vector<CObjectInstance*> pellets = Instances(hnl::bullet_sawedoff);
        // Stops the test on a wrong count, because the loop below indexes all eight.
        ASSERT_EQ(pellets.size(), 8u) << c.helmet;
        // A pellet's heading is a + s (2u - 1) and its speed 40 + 60 u' with
        // the draw after u (both kept in single precision): the speed finds
        // the draw, the heading shows the spread s it was made with.
        for (int k = 0; k < 8; k++) {
            double heading = Heading(pellets[k]), v = Real(pellets[k], hnl::speed);
            size_t j = 0;
            while (j + 1 < u.size() && std::fabs(40 + 60 * u[j + 1] - v) > 1e-4) j++;
            // The search ends on the last index when no speed matches, which would pair the pellet
            // with a draw that is not its own. A match within 1e-4 in speed is one within about
            // 2e-6 in the draw, so a chance hit among 400 is unlikely.
            ASSERT_LT(j + 1, u.size()) << "pellet " << k;
            double spread = c.first + k * c.step;
            // For pellet 2 the spread is 5 + 2 * 5.5 = 16, so a draw of 0.75 must give a heading
            // of 16 * (1.5 - 1) = 8.
            EXPECT_NEAR(heading, spread * (2 * u[j] - 1), 1e-3) << c.helmet << " pellet " << k;
            EXPECT_EQ(Element(pellets[k], hnl::alarm, 1).Real(), 1);
        }
        EXPECT_DOUBLE_EQ(HudReal(hnl::inaccuracy), c.left) << c.helmet;
        EXPECT_EQ(ArmReal(hnl::ID), Real(pellets.back(), hnl::id)) << "the arm names the last pellet";
        EXPECT_EQ(HudReal(hnl::sawedoff_clip), 1);
        EXPECT_EQ(HudReal(hnl::can_shoot), 1 - 5);
    }
}

TEST_F(ArmShot, TheLauncherLaunchesOnlyWhenArmedAndRefusesCloseFloorArmedOrNot) {
    Loaded("launcher", hnl::launcher_clip, 1);
    Set(arm, hnl::toss_power, 0);
    Press();  // unarmed, open air
    EXPECT_EQ(PlaysOf(hnl::snd_denied), 0u);
    EXPECT_EQ(Count(hnl::grenade), 0u);

    Aim(AX, 640, 270);  // straight down at the floor, 60 pixels off
    Press();
    EXPECT_EQ(PlaysOf(hnl::snd_denied), 1u) << "the floor ahead, even unarmed";
    Set(arm, hnl::toss_power, 28);
    // Works without making the gun ready again, because a refusal starts no timer and spends no
    // round. The single round loaded at the top is still there for the real shot below.
    Press();
    EXPECT_EQ(PlaysOf(hnl::snd_denied), 2u);
    EXPECT_EQ(Count(hnl::grenade), 0u);

    Aim(AX, AY, 30);
    // Set so that the launch can be seen to clear it along with the toss power.
    Set(hud, hnl::item_hold, 1);
    Press();
    ASSERT_EQ(Count(hnl::grenade), 1u);
    CObjectInstance* shell = First(hnl::grenade);
    // The grenade leaves at the speed of the toss power, 28, and exactly along the aim.
    EXPECT_NEAR(Real(shell, hnl::speed), 28, 1e-9);
    EXPECT_NEAR(Real(shell, hnl::direction), 30, 1e-9);
    EXPECT_EQ(ArmReal(hnl::toss_power), 0);
    EXPECT_EQ(HudReal(hnl::item_hold), 0);
    EXPECT_EQ(HudReal(hnl::launcher_clip), 0);
    EXPECT_EQ(HudReal(hnl::can_shoot), 1 - 8);
    EXPECT_EQ(ArmReal(hnl::image_index), ArmReal(hnl::image_number) - 1);
}

TEST_F(ArmShot, TheRailGunNeedsTheScopeAndTheHeavyRifleSpreadsTwelveWithoutIt) {
    Loaded("rail", hnl::rail_clip, 1);
    // Loaded and ready but without a marker: the round stays in the clip and no sound plays.
    Press();
    EXPECT_EQ(HudReal(hnl::rail_clip), 1);
    EXPECT_EQ(PlaysOf(hnl::snd_railgun), 0u);
    Create(hnl::sniper_zoom, AX, AY);
    Press();
    EXPECT_EQ(HudReal(hnl::rail_clip), 0);
    ASSERT_EQ(Count(hnl::bullet_rail), 1u);
    EXPECT_EQ(Real(First(hnl::bullet_rail), hnl::speed), 150);
    EXPECT_DOUBLE_EQ(Real(First(hnl::bullet_rail), hnl::x), AX) << "from the arm's origin";

    // The hand is emptied before the step, or the arm would bring the marker straight back for the
    // rail gun.
    Hold("empty");
    Clear(hnl::sniper_zoom);
    Step(1);
    for (int shot = 0; shot < 20; shot++) {
        Loaded("sniper", hnl::sniper_clip, 3);
        // Alternates between a very wide and a perfect spread. The same 12 degrees must hold for
        // both, which shows that without a scope the earlier spread plays no part; a 300 taken
        // over would soon throw a shot outside. Twenty shots are fired because each heading is
        // random.
        Set(hud, hnl::inaccuracy, shot % 2 ? 0 : 300);
        Press();
        double heading = Heading(Instances(hnl::bullet_sniper).back());
        EXPECT_GE(heading, -12);
        EXPECT_LT(heading, 12);
    }
}

TEST_F(ArmShot, ASurvivingLaserBoltJumpsOnAlongTheAim) {
    Loaded("laser", hnl::laser_clip, 5);
    Set(hud, hnl::inaccuracy, 0);
    Flood();  // the laser fires under water
    Press();
    ASSERT_EQ(Count(hnl::bullet_laser), 1u);
    CObjectInstance* bolt = First(hnl::bullet_laser);
    EXPECT_NEAR(Real(bolt, hnl::x), AX + 190, 1e-9) << "90 out, then 100 further";
    EXPECT_EQ(Real(bolt, hnl::speed), 80);
    // The id still names a live bolt after the jump, so the arm can go on using it.
    EXPECT_EQ(ArmReal(hnl::ID), Real(bolt, hnl::id));
    EXPECT_EQ(HudReal(hnl::laser_clip), 4);
    EXPECT_DOUBLE_EQ(HudReal(hnl::inaccuracy), 0.5);
}

TEST_F(ArmShot, TheHunterShotgunStartsItsFanFromTwoAndLeavesItAt16Point6) {
    Loaded("hunter", hnl::hunter_clip, 6);
    // The table above starts this gun from 0 and also ends at 16.6, so whatever spread was there
    // before is replaced and not added to.
    Set(hud, hnl::inaccuracy, 40);
    Press();
    EXPECT_EQ(Count(hnl::bullet_hunter), 4u);
    EXPECT_NEAR(HudReal(hnl::inaccuracy), 16.6, 1e-9);
    EXPECT_EQ(HudReal(hnl::can_shoot), -14);
    for (CObjectInstance* pellet : Instances(hnl::bullet_hunter)) {
        EXPECT_EQ(Real(pellet, hnl::counter_increment), 0.05);
        EXPECT_EQ(Element(pellet, hnl::alarm, 1).Real(), 1);
    }
}

// --------------------------------------------------------------- melee

TEST_F(ArmShot, AMeleePressStartsTheStrikeForTheLengthOfItsAnimation) {
    struct Case {
        const char* word;
        const hnl::Resource* sprite;
        // Frames per step. The strike lasts the frame count divided by this, rounded down, so the
        // pick at 2 is over in half its frames: 7 frames would give 3 steps.
        double speed;
        const hnl::Resource* sound;  // null: silent
    } cases[] = {
        {"trowel", &hnl::spr_arm_trowel_stab, 1, nullptr},
        {"knife", &hnl::spr_arm_knife_stab, 1, &hnl::snd_melee_swing},
        {"cleaver", &hnl::spr_arm_cleaver_swing, 1, &hnl::snd_axe},
        {"katana", &hnl::spr_arm_katana_swing, 1, &hnl::snd_katana},
        {"axe", &hnl::spr_arm_axe_swing, 1, &hnl::snd_axe},
        {"pick", &hnl::spr_arm_pick_swing, 2, nullptr},
    };
    for (const Case& c : cases) {
        Loaded(c.word, hnl::pistol_clip, 0);
        // At rest and standing still, so the speed and the stab count read below come from the
        // press.
        Set(arm, hnl::stab, 0);
        Set(arm, hnl::image_speed, 0);
        size_t plays = Plays().size();
        Press();
        EXPECT_EQ(ArmReal(hnl::sprite_index), c.sprite->Index()) << c.word;
        EXPECT_EQ(ArmReal(hnl::image_speed), c.speed) << c.word;
        EXPECT_EQ(ArmReal(hnl::stab), std::floor(ArmReal(hnl::image_number) / c.speed)) << c.word;
        EXPECT_EQ(Plays().size(), plays + (c.sound ? 1 : 0)) << c.word;
        if (c.sound) {
            EXPECT_EQ(Plays().back().sound, c.sound->Index()) << c.word;
        }
        // A second press during the strike: the swing sounds again, except
        // the cleaver's, which sounds only from rest.
        plays = Plays().size();
        Press();
        // The silent tools stay silent on the second press too, and the cleaver is held back
        // because its strike is already running.
        bool again = c.sound && std::string(c.word) != "cleaver";
        EXPECT_EQ(Plays().size(), plays + (again ? 1 : 0)) << c.word;
    }
}

// A stab of the rifle leaves the arm's animation standing still; a melee
// press in that stroke still gets a strike of its sprite's length.
TEST_F(ArmShot, AStrikeStartedDuringAStillStrokeStillEnds) {
    Loaded("knife", hnl::pistol_clip, 0);
    Set(arm, hnl::stab, 4);
    // With the animation speed at 0 the length cannot be worked out from the old speed, as that
    // would divide by zero. It has to come from the strike's own speed of 1, which makes it equal
    // to the frame count.
    Set(arm, hnl::image_speed, 0);
    Press();
    EXPECT_EQ(ArmReal(hnl::stab), ArmReal(hnl::image_number));
    // The stab count loses one per step, so forty steps outlast the strike as long as the sprite
    // has no more than forty frames.
    for (int k = 0; k < 40; k++) Run(hnl::hnl_Object_arm_Step_0, arm);
    EXPECT_EQ(ArmReal(hnl::stab), 0);
    EXPECT_EQ(ArmReal(hnl::image_index), 0) << "back at rest";
}

TEST_F(ArmShot, AKeyShowsItsUseFrameForThreeSteps) {
    for (const char* word : {"key", "memory", "key_low", "key_haven"}) {
        Loaded(word, hnl::pistol_clip, 0);
        // Starts from frame 0, so that frame 1 can only come from the press. The count of 3 set
        // with it is the one the arm's step takes down by one each time.
        Set(arm, hnl::image_index, 0);
        Press();
        EXPECT_EQ(ArmReal(hnl::image_index), 1) << word;
        EXPECT_EQ(ArmReal(hnl::shooting), 3) << word;
    }
}

TEST_F(ArmShot, TheRightButtonStabsWithTheRifleOncePerStab) {
    Loaded("rifle", hnl::rifle_clip, 24);
    Set(arm, hnl::stab, 0);
    Run(hnl::hnl_Object_arm_Mouse_54, arm);
    EXPECT_EQ(ArmReal(hnl::stab), 6);
    EXPECT_EQ(PlaysOf(hnl::snd_melee_swing), 1u);
    // The first stab still stands at 6 because no step has run, so this press must neither restart
    // it nor sound again.
    Run(hnl::hnl_Object_arm_Mouse_54, arm);
    EXPECT_EQ(PlaysOf(hnl::snd_melee_swing), 1u);
    // Puts the arm back at rest, so that alt_trip is the only thing left that can refuse the stab.
    Set(arm, hnl::stab, 0);
    Set(arm, hnl::alt_trip, 2);  // over a droppable item: its own pick-up
    Run(hnl::hnl_Object_arm_Mouse_54, arm);
    EXPECT_EQ(ArmReal(hnl::stab), 0);
}

}  // namespace
