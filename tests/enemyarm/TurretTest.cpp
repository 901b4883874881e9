// The gun emplacement: its aim limit, the player's mount, fire and leave
// with recorded mouse input, the proximity glow, and an operator roach that
// keeps its emplacement whatever the player clicks.
#include <cmath>

#include "Game/enemyarm/Emplacement.h"
#include "tests/enemyarm/EnemyArmGame.h"

namespace hnl {
void hnl_Object_turret_Step_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

constexpr double TX = 500, TY = 645;  // the emplacement, its base on the floor

class TurretTest : public EnemyArmTest {
protected:
    CObjectInstance* Turret(double x = TX, double y = TY) { return Create(hnl::turret, x, y); }
    void TurretStep(CObjectInstance* turret) { As(turret, [&] { hnl::hnl_Object_turret_Step_0(turret, turret); }); }
};

TEST_F(TurretTest, TheAimStaysWithinItsLimits) {
    struct Case {
        double facing, before, wanted, after;
    } cases[] = {
        {0, 20, 30, 30},    {0, 20, 300, 300},  {0, 70, 90, 75},    {0, 290, 90, 285},
        {0, 180, 180, 285},  // a tie goes to the lower limit
        {180, 150, 10, 105}, {180, 150, 350, 255}, {180, 150, 105, 255}, {180, 150, 200, 200},
    };
    Begin();
    CObjectInstance* turret = Turret();
    for (const Case& c : cases) {
        Set(turret, hnl::starting_direction, c.facing);
        Set(turret, hnl::max_rotation, 15);
        Set(turret, hnl::image_angle, c.before);
        As(turret, [&] { hnl::Emplacement_AimLimit(c.wanted); });
        EXPECT_EQ(Real(turret, hnl::image_angle), c.after) << c.facing << " " << c.before << " " << c.wanted;
    }
}

TEST_F(TurretTest, AFreeEmplacementGlowsAsThePlayerComesNear) {
    struct Case {
        double distance, alpha;  // alpha -1: left as it was (0.25)
    } cases[] = {{0, -1}, {80, 1.3}, {104, 1}, {200, 0.52}, {249, 1.3 * 80 / 249}, {250, 0}, {600, 0}};
    Begin();
    CObjectInstance* turret = Turret();
    CObjectInstance* guy = Player(TX, TY);
    for (const Case& c : cases) {
        Set(guy, hnl::x, TX + c.distance);
        Set(guy, hnl::y, TY);
        Set(turret, hnl::image_alpha, 0.25);
        TurretStep(turret);
        EXPECT_NEAR(Real(turret, hnl::image_alpha), c.alpha < 0 ? 0.25 : c.alpha, 1e-6) << c.distance;
    }
}

// The player is put beside the emplacement, right-clicks it, then holds the
// left button with the pointer far to the right.
TEST_F(TurretTest, AMountedEmplacementFiresEverySecondStepWhileTheButtonIsHeld) {
    std::map<int, Held> held;
    for (int step = 1; step <= 40; step++) held[step] = Held{.x = 900, .y = 600};
    held[20].right = true;
    held[20].x = 520;
    held[20].y = 640;
    for (int step = 24; step <= 35; step++) held[step].left = true;
    Begin(held, 60);
    CObjectInstance* turret = Turret();
    CObjectInstance* guy = Create(hnl::guy, TX - 40, FLOOR_TOP - 40);
    Step(18);  // lands and stands
    ASSERT_EQ(Real(turret, hnl::engaged), 0);
    std::vector<int> shots;
    for (int step = 19; step <= 40; step++) {
        size_t before = PlaysOf(hnl::snd_turret);
        Step(1);
        if (step == 21) {
            ASSERT_EQ(Real(turret, hnl::engaged), 1) << Output();
            EXPECT_GT(Real(guy, hnl::hold), 0);
        }
        if (PlaysOf(hnl::snd_turret) > before) shots.push_back(step);
    }
    ASSERT_FALSE(shots.empty());
    for (size_t i = 1; i < shots.size(); i++) EXPECT_EQ(shots[i] - shots[i - 1], 2) << i;
    EXPECT_GE(shots.size(), 5u);
    // The player's shot plays beside the listener.
    EXPECT_EQ(LastPlayOf(hnl::snd_turret)->x, 0);
    EXPECT_EQ(LastPlayOf(hnl::snd_turret)->y, 0);
    EXPECT_LT(Real(turret, hnl::image_angle), 75);  // aims at the pointer
}

// The roach fires at the player throughout, so the player's health is
// topped up each step to keep them standing as the target.
TEST_F(TurretTest, AnOperatorRoachKeepsItsEmplacementWhenThePlayerClicksAndWalks) {
    std::map<int, Held> held;
    for (int step = 1; step <= 90; step++) held[step] = Held{.x = 900, .y = 600};
    held[50].right = true;
    held[50].x = 520;
    held[50].y = 640;
    for (int step = 55; step <= 70; step++) held[step].keys = {68};  // D, the walk-right key
    Begin(held, 120);
    CObjectInstance* turret = Turret();
    CObjectInstance* guy = Create(hnl::guy, TX + 60, FLOOR_TOP - 40);
    Step(15);
    Set(guy, hnl::hold, 1000);  // the player stands still (and counts as held)
    Set(turret, hnl::image_angle, 0);
    CObjectInstance* roach = Holder(hnl::sroach, TX, TY - 15);  // touching it as it asks
    CObjectInstance* arm = ArmOf(hnl::sroach_arm, roach, "roach_pistol");
    Set(turret, hnl::bond_roach, 1);
    Step(1);
    ASSERT_EQ(Real(turret, hnl::bonded_roach), 1);
    ASSERT_EQ(Real(turret, hnl::engaged), 1);
    EXPECT_EQ(Real(roach, hnl::hold), 1);
    EXPECT_EQ(Real(arm, hnl::sprite_index), hnl::spr_arm_sroach.index);

    CObjectInstance* hud = First(hnl::hud);
    ASSERT_NE(hud, nullptr);
    auto stepUnhurt = [&](int steps) {
        for (int i = 0; i < steps; i++) {
            Set(hud, hnl::hp, 100);
            Step(1);
        }
    };
    stepUnhurt(90 - 16);
    size_t before = PlaysOf(hnl::snd_turret);
    stepUnhurt(30);
    ASSERT_NE(First(hnl::guy), nullptr);
    EXPECT_EQ(Real(turret, hnl::engaged), 1);
    EXPECT_EQ(Real(turret, hnl::bonded_roach), 1);
    EXPECT_GT(PlaysOf(hnl::snd_turret), before);  // still aims and fires
}

TEST_F(TurretTest, AnOperatorWithoutAnArmMovesNothingElse) {
    Begin();
    CObjectInstance* turret = Turret();
    CObjectInstance* vase = Create(hnl::vase_generic, 200, 300);  // the object numbered 0
    Set(turret, hnl::image_angle, 0);  // no player: the barrel stays level
    CObjectInstance* roach = Holder(hnl::sroach, TX, TY - 15);  // touching it as it asks
    Set(roach, hnl::stuckid, 0);
    Set(turret, hnl::bond_roach, 1);
    Step(1);
    EXPECT_EQ(Real(turret, hnl::bonded_roach), 1);
    EXPECT_EQ(Real(roach, hnl::hold), 1);
    EXPECT_EQ(Real(vase, hnl::x), 200);
    EXPECT_EQ(Real(vase, hnl::y), 300);
    Set(roach, hnl::hold, 0);  // lets go
    Set(vase, hnl::hold, 7);
    Step(1);
    EXPECT_EQ(Real(turret, hnl::engaged), 0);
    EXPECT_EQ(Real(vase, hnl::hold), 7);
}

TEST_F(TurretTest, AnEmplacementOnALeftMarkerFacesLeft) {
    Begin();
    Create(hnl::turret_left_marker, TX, TY);
    CObjectInstance* left = Turret();
    CObjectInstance* right = Turret(TX + 300, TY);
    EXPECT_EQ(Real(left, hnl::starting_direction), 180);
    EXPECT_EQ(Real(right, hnl::starting_direction), 0);
    double aim = Real(left, hnl::image_angle);
    EXPECT_GE(aim, 135);
    EXPECT_LT(aim, 225);
}

}  // namespace
