// The sniper post: landing, its crew's shots (placed and spaced), and the
// player's pick-up, touch and reach.
#include <cmath>

#include "tests/enemyarm/EnemyArmGame.h"

namespace hnl {
// Places sniper posts in a running game, steps it, and reads the results back from variables on
// the post, the crew, the player and `hud`. The carried ammunition, its cap and the cartridges
// handed to a new post all sit on `hud`, so the tests set them there and the helpers open a Frame
// on it. The two handlers declared here are called directly, which fixes the moment of a click or
// touch, and a further Step then shows whether the post is gone.
void hnl_Object_sniper_Mouse_5(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_sniper_Collision_75(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

class SniperTest : public EnemyArmTest {
protected:
    // A sniper post resting on the floor at x.
    CObjectInstance* Post(double x) {
        // Created 200 above the floor, so the 40 steps cover both fall and settling. The post also
        // gets its own load in these steps, so a test that needs a known load sets it afterwards.
        CObjectInstance* post = Create(hnl::sniper, x, FLOOR_TOP - 200);
        Step(40);
        return post;
    }
    double Cap() {
        hnl::Frame frame(hud, hud);
        return (hnl::hud[hnl::sniper_clip_cap] * hnl::Value(hnl::hud[hnl::swag_vars][10]) *
                hnl::hud[hnl::sniper_mclip_scaler])
            .Real();
    }
    bool Carries() {
        hnl::Frame frame(hud, hud);
        return hnl::scr_item_has("sniper").Real() > 0.5;
    }
};

TEST_F(SniperTest, ThePostFallsAndSettlesOnTheFloor) {
    Begin();
    CObjectInstance* post = Post(600);
    EXPECT_EQ(Real(post, hnl::gravity), 0);
    EXPECT_EQ(Real(post, hnl::speed), 0);
    double y = Real(post, hnl::y);
    EXPECT_LT(y, FLOOR_TOP);
    Step(20);
    // Exact equality is meant: a post still creeping or bouncing by a fraction would differ after
    // 20 steps.
    EXPECT_EQ(Real(post, hnl::y), y);  // at rest
    EXPECT_GT(Real(post, hnl::drop_ammo_amount), 0);  // its load, from its first step
}

TEST_F(SniperTest, TheCrewsShotsArePlacedAsWrittenAndComeAtLeast36StepsApart) {
    Begin();
    CObjectInstance* post = Post(400);
    CObjectInstance* guy = Player(900, 650);
    // The roach asks while it touches the post; mounting lays it behind.
    CObjectInstance* roach = Holder(hnl::nroach, 420, Real(post, hnl::y));
    CObjectInstance* arm = ArmOf(hnl::nroach_arm, roach, "none");
    (void)arm;
    // The flag is only a request; the next step turns it into bonded_roach and moves the roach to
    // 60 left of the post.
    Set(post, hnl::bond_roach, 1);
    Step(1);
    ASSERT_EQ(Real(post, hnl::bonded_roach), 1);
    EXPECT_EQ(Real(roach, hnl::sprite_index), hnl::spr_nroach_prone.index);
    EXPECT_EQ(Real(roach, hnl::x), 400 - 60);
    Set(roach, hnl::image_speed, 0);  // lying down, as the roach's own step leaves it
    std::vector<int> shots;
    for (int step = 0; step < 150; step++) {
        // Written again before each step, so every step starts with the same hold whatever the
        // last one did to it.
        Set(guy, hnl::hold, 1000);
        size_t before = PlaysOf(hnl::snd_sniper);
        Step(1);
        if (PlaysOf(hnl::snd_sniper) > before) shots.push_back(step);
    }
    // With fewer than two shots the spacing loop would compare nothing, and LastPlayOf might have
    // no record to read.
    ASSERT_GE(shots.size(), 2u);
    for (size_t i = 1; i < shots.size(); i++) EXPECT_GE(shots[i] - shots[i - 1], 36);
    CObjectInstance* dj = First(hnl::mister_dj);
    const AudioPlayRecord* play = LastPlayOf(hnl::snd_sniper);
    // The offset is listener minus post, not the reverse: a listener at 900 and a post at 400
    // would give +500.
    EXPECT_FLOAT_EQ(play->x, Real(dj, hnl::x) - Real(post, hnl::x));
    EXPECT_FLOAT_EQ(play->y, Real(dj, hnl::y) - Real(post, hnl::y));
}

TEST_F(SniperTest, TheRightButtonTakesThePostFromNearEnough) {
    struct Case {
        double distance;
        bool taken;
    } cases[] = {{120.5, false}, {120, true}};  // out of reach first: once carried, a touch takes it
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* post = Post(400);
        // The id is read while the post still exists, because Exists is asked after a step that
        // may have removed it.
        double id = Real(post, hnl::id);
        CObjectInstance* guy = Player(400 + c.distance, Real(post, hnl::y));
        Set(hud, hnl::sniper_ammo, 0);
        Set(post, hnl::drop_ammo_amount, 30);
        As(post, [&] { hnl::hnl_Object_sniper_Mouse_5(post, post); });
        EXPECT_EQ(Real(hud, hnl::sniper_ammo), c.taken ? 30 : 0) << c.distance;
        EXPECT_EQ(Carries(), c.taken) << c.distance;
        Step(1);
        EXPECT_EQ(Exists(id), !c.taken) << c.distance;
        As(guy, [] { hnl::instance_destroy(); });
        Step(1);
    }
}

TEST_F(SniperTest, ATouchAbsorbsTheWholeLoadBelowTheCapAndNothingAtIt) {
    Begin();
    CObjectInstance* post = Post(400);
    CObjectInstance* guy = Player(400, Real(post, hnl::y));
    {
        hnl::Frame frame(hud, hud);
        hnl::scr_assign_item("sniper", 1);
    }
    ASSERT_TRUE(Carries());
    double cap = Cap();
    ASSERT_GT(cap, 0);
    Set(post, hnl::drop_ammo_amount, 40);
    Set(hud, hnl::sniper_ammo, cap);
    As(post, [&] { hnl::hnl_Object_sniper_Collision_75(post, guy); });
    EXPECT_EQ(Real(hud, hnl::sniper_ammo), cap);
    // The cap decides whether a load is taken but does not trim it: at cap - 1 a load of 40 ends
    // at cap + 39.
    Set(hud, hnl::sniper_ammo, cap - 1);
    double id = Real(post, hnl::id);
    As(post, [&] { hnl::hnl_Object_sniper_Collision_75(post, guy); });
    EXPECT_EQ(Real(hud, hnl::sniper_ammo), cap + 39);
    Step(1);
    EXPECT_FALSE(Exists(id));
}

TEST_F(SniperTest, AFreshPostTakesTheCartridgesThePlayerDropped) {
    // The first case takes the 17 handed over and leaves -1 on `hud`. The second has nothing
    // handed over, and in the third a room age of 20 is too low, so both keep their own load and
    // leave `hud` as it was.
    struct Case {
        double age, handed, kept;  // kept -1: its own load of five to six clips
    } cases[] = {{100, 17, 17}, {100, -1, -1}, {20, 17, -1}};
    Begin();
    for (const Case& c : cases) {
        Set(hud, hnl::room_history, c.age);
        Set(hud, hnl::drop_ammo_amount, c.handed);
        CObjectInstance* post = Create(hnl::sniper, 300, 300);
        Set(hud, hnl::room_history, c.age);  // as it stands when the alarm rings
        Step(1);
        double clip = Real(hud, hnl::sniper_clip_cap);
        double load = Real(post, hnl::drop_ammo_amount);
        if (c.kept >= 0) {
            EXPECT_EQ(load, c.kept) << c.age;
            EXPECT_EQ(Real(hud, hnl::drop_ammo_amount), -1) << c.age;
        } else {
            EXPECT_GE(load, 5 * clip) << c.age;
            EXPECT_LE(load, 6 * clip) << c.age;
            EXPECT_EQ(Real(hud, hnl::drop_ammo_amount), c.handed) << c.age;
        }
        As(post, [] { hnl::instance_destroy(); });
        Step(1);
    }
}

}  // namespace
