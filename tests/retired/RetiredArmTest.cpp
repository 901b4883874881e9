// The old arm: the grenade's charge and throw, the melee lengths, the guns
// of the left press and hold, the shotguns' fans, the "sub" burst, the
// launcher and the arm's life with the player.
#include <cmath>

#include "tests/retired/RetiredGame.h"

namespace hnl {
void hnl_Object_arm_old_Keyboard_70(CObjectInstance* self, CObjectInstance* other);
}

namespace {

constexpr int KEY_F = 70;

class RetiredArm : public RetiredTest {
protected:
    void Start(const std::map<int, Input>& held = {}, int steps = 0) {
        Begin(held, steps);
        Step(2);
        old = Create(hnl::arm_old, 400, 300);
        ASSERT_NE(old, nullptr);
    }
    // Aims both arms by hand along angle 0 from (400, 300); the old arm's
    // shots take their heading from the player's arm.
    void Aim() {
        for (CObjectInstance* a : {old, arm}) {
            Set(a, hnl::x, 400);
            Set(a, hnl::y, 300);
            Set(a, hnl::image_angle, 0);
            Set(a, hnl::image_yscale, 1);
        }
        Set(old, hnl::fakedirection, 0);
    }
    void Loaded(const std::string& word, const hnl::Var& clip, double rounds) {
        Hold(word);
        Set(hud, clip, rounds);
        Set(hud, hnl::can_shoot, 1);
        Set(hud, hnl::inaccuracy, 0);
        Set(guy, hnl::hold, 0);
        Aim();
    }
    double Old(const hnl::Var& v) { return Real(old, v); }
    double Hud(const hnl::Var& v) { return Real(hud, v); }
    // A heading relative to angle 0, in (-180, 180].
    double Heading(CObjectInstance* shot) {
        double d = std::fmod(Real(shot, hnl::direction) + 540, 360) - 180;
        return d == -180 ? 180 : d;
    }

    CObjectInstance* old = nullptr;
};

// ------------------------------------------------------------- grenades

TEST_F(RetiredArm, ChargingByFOrTheLeftButtonStopsAt26) {
    Input f{.keys = {KEY_F}}, left{.left = true, .x = 600, .y = 300};
    Start({{3, f}, {4, f}, {5, f}, {14, left}, {15, left}, {16, left}}, 17);
    Hold("pistol");
    Set(old, hnl::toss_power, 0);
    Run(hnl::hnl_Object_arm_old_Keyboard_70, old);
    EXPECT_EQ(Old(hnl::toss_power), 0) << "F without grenades";
    EXPECT_EQ(Hud(hnl::current_item_index), 0);
    Hold("nades", 3);
    Set(hud, hnl::nade_ammo, 3);
    for (const char* how : {"F key", "left button"}) {
        Set(old, hnl::toss_power, 24);
        std::vector<double> power;
        for (int s = 0; s < 3; s++) {
            Step(1);
            power.push_back(Old(hnl::toss_power));
        }
        EXPECT_EQ(power, (std::vector<double>{25, 26, 26})) << how;
        EXPECT_EQ(Old(hnl::image_speed), 0) << how;
        Step(8);  // released: the throw goes, the hand is free again
    }
}

// F held on another item takes the grenades in hand and remembers the item;
// the release winds up for five end steps (counting its own), throws one
// grenade and puts the remembered item back in hand.
TEST_F(RetiredArm, AThrowTakesTheGrenadesInHandAndGivesTheItemBack) {
    std::map<int, Input> held;
    for (int s = 3; s <= 6; s++) held[s] = Input{.keys = {KEY_F}};
    Start(held, 20);
    Hold("pistol");
    Hold("nades", 3, 2);
    Set(hud, hnl::current_item_index, 0);
    Set(hud, hnl::current_item, "pistol");
    Set(hud, hnl::nade_ammo, 3);
    Step(1);
    EXPECT_EQ(Get(hud, hnl::item_interrupted).ToText(), "pistol");
    EXPECT_EQ(Hud(hnl::item_interrupted_index), 0);
    EXPECT_EQ(Hud(hnl::current_item_index), 2);
    Step(3);
    ASSERT_EQ(Get(hud, hnl::current_item).ToText(), "nades");
    EXPECT_GT(Old(hnl::toss_power), 0);
    size_t nades = Count(hnl::nade);
    Step(1);  // released: the wind-up starts
    EXPECT_EQ(Old(hnl::image_speed), 3);
    EXPECT_EQ(Old(hnl::toss_counter), 4) << "5 steps, the release's end step the first";
    Step(3);
    EXPECT_EQ(Count(hnl::nade), nades);
    Step(1);
    EXPECT_EQ(Count(hnl::nade), nades + 1);
    EXPECT_EQ(Old(hnl::toss_power), 0);
    EXPECT_EQ(Hud(hnl::nade_ammo), 2);
    EXPECT_EQ(Get(hud, hnl::current_item).ToText(), "pistol");
    EXPECT_EQ(Hud(hnl::current_item_index), 0);
    EXPECT_EQ(Get(hud, hnl::item_interrupted).ToText(), "empty");
}

// ---------------------------------------------------------------- melee

// A stroke lasts its sprite's frames at its speed (the slash 1.5, the stab
// 1); the bayonet thrust lasts 8 steps. A trowel press while the thrust
// runs, its animation still, starts no stab and leaves the thrust's count.
TEST_F(RetiredArm, MeleeStrokesLastTheirSpritesFramesAtTheirSpeed) {
    struct Case {
        const char* word;
        Event press;
        const hnl::Var* counter;
        double speed;  // 0: a fixed 8 steps
    } cases[] = {
        {"trowel", hnl::hnl_Object_arm_old_Mouse_54, &hnl::slash, 1.5},
        {"rifle", hnl::hnl_Object_arm_old_Mouse_54, &hnl::stab, 0},
        {"trowel", hnl::hnl_Object_arm_old_Mouse_53, &hnl::stab, 1},
    };
    Start();
    for (const Case& c : cases) {
        Hold(c.word);
        Set(old, hnl::stab, 0);
        Set(old, hnl::slash, 0);
        Run(c.press, old);
        double steps = c.speed == 0 ? 8 : std::floor(Old(hnl::image_number) / c.speed);
        EXPECT_EQ(Old(*c.counter), steps) << c.word;
        if (c.speed != 0) {
            EXPECT_EQ(Old(hnl::image_speed), c.speed) << c.word;
        }
        int lasted = 0;
        while (Old(*c.counter) > 0 && lasted < 20) {
            Run(hnl::hnl_Object_arm_old_Step_0, old);
            lasted++;
        }
        EXPECT_EQ(lasted, steps) << c.word;
    }

    Hold("rifle");
    Set(old, hnl::image_speed, 0);
    Run(hnl::hnl_Object_arm_old_Mouse_54, old);
    ASSERT_EQ(Old(hnl::stab), 8);
    Hold("trowel");
    Run(hnl::hnl_Object_arm_old_Mouse_53, old);
    EXPECT_EQ(Old(hnl::stab), 8) << "a trowel press during the thrust";
    EXPECT_EQ(Old(hnl::image_speed), 0);
}

// ----------------------------------------------------------------- guns

TEST_F(RetiredArm, EachGunFiresOnceWithItsCooldownAndSpreadOrRefuses) {
    struct Case {
        const char* word;
        const hnl::Var* clip;
        const hnl::Object* shot;
        Event event;
        double cooldown, spread, shooting, frame;
        bool needsReady;
    } cases[] = {
        {"pistol", &hnl::pistol_clip, &hnl::bullet, hnl::hnl_Object_arm_old_Mouse_53, -3, 25, 3, 1, true},
        {"sniper", &hnl::sniper_clip, &hnl::bullet_sniper, hnl::hnl_Object_arm_old_Mouse_53, -15, 50, 3, 1, true},
        {"roach_pistol", &hnl::roach_pistol_clip, &hnl::bullet_roach_pistol, hnl::hnl_Object_arm_old_Mouse_53, -3, 12,
         3, 1, true},
        {"laser", &hnl::laser_clip, &hnl::bullet_laser, hnl::hnl_Object_arm_old_Mouse_53, -2, 0.5, 1, 1, false},
        {"carbine", &hnl::carbine_clip, &hnl::bullet_roach_pistol, hnl::hnl_Object_arm_old_Mouse_53, -5, 8, 4, 1, true},
        {"rifle", &hnl::rifle_clip, &hnl::bullet_rifle, hnl::hnl_Object_arm_old_Mouse_50, -4, 4, 3, 2, true},
        {"assault", &hnl::assault_clip, &hnl::bullet_assault, hnl::hnl_Object_arm_old_Mouse_50, -1, 1.75, 1, 1, true},
    };
    Start();
    for (const Case& c : cases) {
        Loaded(c.word, *c.clip, 2);
        Set(old, hnl::shooting, 0);
        Set(old, hnl::stab, 0);
        size_t shots = Count(*c.shot);
        Run(c.event, old);
        EXPECT_EQ(Count(*c.shot), shots + 1) << c.word;
        EXPECT_EQ(Hud(*c.clip), 1) << c.word;
        EXPECT_EQ(Hud(hnl::can_shoot), c.cooldown) << c.word;
        EXPECT_DOUBLE_EQ(Hud(hnl::inaccuracy), c.spread) << c.word;
        EXPECT_EQ(Old(hnl::shooting), c.shooting) << c.word;
        EXPECT_EQ(Old(hnl::image_index), c.frame) << c.word;

        // Not ready: only the laser fires regardless.
        Loaded(c.word, *c.clip, 2);
        Set(hud, hnl::can_shoot, 0);
        shots = Count(*c.shot);
        Run(c.event, old);
        EXPECT_EQ(Count(*c.shot), shots + (c.needsReady ? 0 : 1)) << c.word << " not ready";
        // An empty clip never fires.
        Loaded(c.word, *c.clip, 0);
        shots = Count(*c.shot);
        Run(c.event, old);
        EXPECT_EQ(Count(*c.shot), shots) << c.word << " empty";
        EXPECT_EQ(Hud(hnl::can_shoot), 1) << c.word << " empty";
    }
    // The laser does not fire on a hold, the rifle not while its bayonet runs.
    Loaded("laser", hnl::laser_clip, 1);
    Run(hnl::hnl_Object_arm_old_Mouse_50, old);
    EXPECT_EQ(Hud(hnl::laser_clip), 1);
    Loaded("rifle", hnl::rifle_clip, 5);
    Set(old, hnl::stab, 3);
    Run(hnl::hnl_Object_arm_old_Mouse_50, old);
    EXPECT_EQ(Hud(hnl::rifle_clip), 5);

    // Without the scope the sniper wanders over 24 degrees whatever the
    // spread; with it the shot follows the spread, here 0.
    Clear(hnl::bullet_sniper);
    Step(1);
    Loaded("sniper", hnl::sniper_clip, 3);
    Set(hud, hnl::inaccuracy, 30);
    std::vector<double> u = Draws(5, 400);
    Run(hnl::hnl_Object_arm_old_Mouse_53, old);
    std::vector<CObjectInstance*> shots = Instances(hnl::bullet_sniper);
    ASSERT_EQ(shots.size(), 1u);
    bool wanders = false;
    for (double d : u) wanders = wanders || std::fabs(Heading(shots[0]) - (24 * d - 12)) < 1e-4;
    EXPECT_TRUE(wanders) << "heading " << Heading(shots[0]) << " is no draw over 24 degrees";
    Create(hnl::sniper_zoom, 0, 0);
    Loaded("sniper", hnl::sniper_clip, 3);
    Run(hnl::hnl_Object_arm_old_Mouse_53, old);
    shots = Instances(hnl::bullet_sniper);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(Heading(shots[1]), 0, 1e-9);
}

// A pellet's heading is s (2u - 1) and its speed base + range u' with the
// draw after u: the speed finds the draw, the heading shows the spread s.
TEST_F(RetiredArm, ShotgunPelletsWidenTheSpreadOneByOne) {
    struct Case {
        const char* word;
        const hnl::Var* clip;
        std::vector<double> spreads;
        double left, base, range, counterStep, cooldown;
    } cases[] = {
        {"sawedoff", &hnl::sawedoff_clip, {5, 11, 17, 23, 29, 35}, 41, 40, 60, 1, -4},
        {"long", &hnl::long_clip, {2, 4.75, 7.5, 10.25}, 13, 75, 65, 0.25, -14},
    };
    Start();
    for (const Case& c : cases) {
        Clear(hnl::bullet_sawedoff);
        Step(1);
        Loaded(c.word, *c.clip, 2);
        std::vector<double> u = Draws(31, 400);
        Run(hnl::hnl_Object_arm_old_Mouse_53, old);
        std::vector<CObjectInstance*> pellets = Instances(hnl::bullet_sawedoff);
        ASSERT_EQ(pellets.size(), c.spreads.size()) << c.word;
        size_t j = 0;
        for (size_t k = 0; k < pellets.size(); k++) {
            double v = Real(pellets[k], hnl::speed);
            while (j + 1 < u.size() && std::fabs(c.base + c.range * u[j + 1] - v) > 1e-4) j++;
            ASSERT_LT(j + 1, u.size()) << c.word << " pellet " << k;
            EXPECT_NEAR(Heading(pellets[k]), c.spreads[k] * (2 * u[j] - 1), 1e-3) << c.word << " pellet " << k;
            EXPECT_EQ(Real(pellets[k], hnl::counter_increment), c.counterStep);
            EXPECT_EQ(Real(pellets[k], hnl::decceleration), 1);
            EXPECT_EQ(Element(pellets[k], hnl::alarm, 1).Real(), 1);
            j += 2;
        }
        EXPECT_DOUBLE_EQ(Hud(hnl::inaccuracy), c.left) << c.word;
        EXPECT_EQ(Hud(*c.clip), 1) << c.word;
        EXPECT_EQ(Hud(hnl::can_shoot), c.cooldown) << c.word;
    }
}

// The burst fires its first shot on the hold and the rest in the end steps
// as the hud's readiness comes back; its last shot closes it: a further 50
// of spread, the long cooldown and the hud free again, also when the clip
// ends with the first shot.
TEST_F(RetiredArm, ASubBurstFiresUpToFiveShotsThenCloses) {
    struct Case {
        double clip, shots, left;
    } cases[] = {{7, 5, 2}, {3, 3, 0}, {1, 1, 0}};
    Start();
    for (const Case& c : cases) {
        Loaded("sub", hnl::sub_clip, c.clip);
        Set(hud, hnl::sub_ammo, 0);
        Set(hud, hnl::item_hold, 0);
        Run(hnl::hnl_Object_arm_old_Mouse_50, old);
        EXPECT_EQ(Hud(hnl::sub_clip), c.clip - 1) << c.clip;
        if (c.clip == 1) {
            EXPECT_DOUBLE_EQ(Hud(hnl::inaccuracy), 3 + 50);
        }
        for (int s = 0; s < 30 && Old(hnl::burst) != 0; s++) {
            EXPECT_EQ(Hud(hnl::item_hold), 1) << c.clip << " while bursting";
            Step(1);
        }
        ASSERT_EQ(Old(hnl::burst), 0) << c.clip;
        EXPECT_EQ(c.clip - Hud(hnl::sub_clip), c.shots) << c.clip;
        EXPECT_EQ(Hud(hnl::sub_clip), c.left) << c.clip;
        EXPECT_EQ(Hud(hnl::item_hold), 0) << c.clip << " closed";
        EXPECT_EQ(Hud(hnl::can_shoot), -20) << c.clip << " closed";
    }
}

// ------------------------------------------------------------- launcher

TEST_F(RetiredArm, TheLauncherAimsOnTheRightButtonAndFiresOnTheLeft) {
    Start();
    Loaded("launcher", hnl::launcher_clip, 2);
    Set(old, hnl::toss_power, 0);
    size_t nades = Count(hnl::sticky_nade);
    Run(hnl::hnl_Object_arm_old_Mouse_53, old);
    EXPECT_EQ(Count(hnl::sticky_nade), nades) << "not aimed";
    Run(hnl::hnl_Object_arm_old_Mouse_57, old);
    EXPECT_EQ(Old(hnl::toss_power), 0);
    Run(hnl::hnl_Object_arm_old_Mouse_51, old);
    EXPECT_EQ(Old(hnl::toss_power), 40);
    Run(hnl::hnl_Object_arm_old_Mouse_51, old);
    EXPECT_EQ(Old(hnl::toss_power), 40);
    EXPECT_EQ(Old(hnl::image_index), 1);
    Set(hud, hnl::item_hold, 1);
    Run(hnl::hnl_Object_arm_old_Mouse_53, old);
    EXPECT_EQ(Count(hnl::sticky_nade), nades + 1);
    EXPECT_EQ(Hud(hnl::launcher_clip), 1);
    EXPECT_EQ(Hud(hnl::can_shoot), -20);
    EXPECT_EQ(Hud(hnl::item_hold), 0);
    EXPECT_EQ(Old(hnl::toss_power), 0);
}

// ----------------------------------------------------------------- life

TEST_F(RetiredArm, TheArmSitsOnThePlayerWhileItsControlsAreFreeAndGoesWithIt) {
    Start({{1, Input{.x = 900, .y = 660}}}, 4);
    Hold("pistol");
    Set(guy, hnl::hold, 1);
    Step(1);
    EXPECT_EQ(Old(hnl::x), 400) << "held: not moved";
    EXPECT_EQ(Old(hnl::y), 300);
    Set(guy, hnl::hold, 0);
    Step(1);
    EXPECT_EQ(Old(hnl::x), Real(guy, hnl::x));
    EXPECT_EQ(Old(hnl::y), Real(guy, hnl::y));
    EXPECT_EQ(Old(hnl::image_yscale), 1);
    EXPECT_EQ(Get(old, hnl::sprite_index).Real(), hnl::spr_arm_pistol.Index());

    // The picture of the item in hand: the stab outranks the shot, a reload
    // outranks both.
    struct Frame {
        const char* word;
        double stab, slash, shooting, reload;
        const hnl::Resource* sprite;
        double frame;  // -1: the last
    } frames[] = {
        {"rifle", 2, 0, 2, -1, &hnl::spr_arm_rifle, 1},
        {"rifle", 0, 0, 2, -1, &hnl::spr_arm_rifle, 2},
        {"rifle", 2, 0, 2, 5, &hnl::spr_arm_rifle, 3},
        {"laser", 2, 0, 2, -1, &hnl::spr_arm_laser, 2},
        {"assault", 2, 0, 0, -1, &hnl::spr_arm_assault, 1},
        {"sub", 0, 0, 2, 5, &hnl::spr_arm_sub, 2},
        {"key", 0, 0, 2, 5, &hnl::spr_arm_key, 1},
        {"trowel", 2, 3, 0, -1, &hnl::spr_arm_trowel_slash, 0},
        {"nades", 0, 0, 0, -1, &hnl::spr_arm_nade, -1},
        {"carbine", 0, 0, 0, -1, &hnl::spr_arm_carbine, 0},
        {"charge", 0, 0, 0, -1, &hnl::spr_arm, 0},
    };
    for (const Frame& f : frames) {
        Hold(f.word);
        Set(old, hnl::stab, f.stab);
        Set(old, hnl::slash, f.slash);
        Set(old, hnl::shooting, f.shooting);
        Set(old, hnl::toss_power, 0);
        Set(old, hnl::image_index, 0);
        Set(hud, hnl::reload_counter, f.reload);
        Run(hnl::hnl_Object_arm_old_Step_0, old);
        EXPECT_EQ(Get(old, hnl::sprite_index).Real(), f.sprite->Index()) << f.word;
        double last = Old(hnl::image_number) - 1;
        EXPECT_EQ(Old(hnl::image_index), f.frame < 0 ? last : f.frame) << f.word;
    }
    Set(hud, hnl::reload_counter, -1);

    // The pointer lies right of the player: the player is turned right
    // unless it rolls, slides or has a block at its head.
    struct Facing {
        const char* why;
        const hnl::Var* variable;
        double value, facing;
    } facings[] = {
        {"rolling", &hnl::rolling, 1, -1},
        {"sliding", &hnl::slide_left, 1, -1},
        {"free", &hnl::rolling, 0, 1},
    };
    for (const Facing& f : facings) {
        for (const hnl::Var* v : {&hnl::rolling, &hnl::slide_left, &hnl::slide_right}) Set(guy, *v, 0);
        Set(guy, *f.variable, f.value);
        Set(guy, hnl::image_xscale, -1);
        Run(hnl::hnl_Object_arm_old_Step_0, old);
        EXPECT_EQ(Real(guy, hnl::image_xscale), f.facing) << f.why;
    }
    Set(guy, hnl::image_xscale, -1);
    Create(hnl::block, Real(guy, hnl::bbox_right) + 2, Real(guy, hnl::bbox_top) + 10);
    Run(hnl::hnl_Object_arm_old_Step_0, old);
    EXPECT_EQ(Real(guy, hnl::image_xscale), -1) << "a block at the head";

    Clear(hnl::guy);
    Step(2);
    EXPECT_EQ(Count(hnl::arm_old), 0u);
}

}  // namespace
