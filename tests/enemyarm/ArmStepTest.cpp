// The arm step: binding and the grace period, the flip and the clocks, the
// weapon drop with its ammunition and arm piece, the charge hum let go with
// the weapon, aiming and the arm's pictures.
#include <cmath>

#include "tests/enemyarm/EnemyArmGame.h"

namespace {

// The angle is compared as it stands, without being wrapped into 0 to 360: -100 points the same
// way as 260 but keeps yscale 1. Both limits, 90 and 270, belong to the unflipped side.
TEST_F(EnemyArmTest, TheArmFlipsByTheSideItPointsTo) {
    struct Case {
        double angle, yscale;
    } cases[] = {{90, 1}, {270, 1}, {90.1, -1}, {269.9, -1}, {450, 1}, {-100, 1}, {180, -1}, {0, 1}};
    Begin();
    CObjectInstance* holder = Holder(hnl::roach, 300, 650);
    CObjectInstance* arm = ArmOf(hnl::roach_arm, holder, "none");
    for (const Case& c : cases) {
        Set(arm, hnl::image_angle, c.angle);
        As(arm, [] { hnl::scr_arm_pos_direc_hold_death(); });
        EXPECT_EQ(Real(arm, hnl::image_yscale), c.yscale) << c.angle;
    }
}

// The same script moves both counters, in opposite directions: can_shoot rises from -5 to 1 in six
// calls, and shooting falls from 3 to 0 in three. Further calls leave them there.
TEST_F(EnemyArmTest, TheClocksCountToOneAndStop) {
    Begin();
    CObjectInstance* holder = Holder(hnl::roach, 300, 650);
    CObjectInstance* arm = ArmOf(hnl::roach_arm, holder, "none");
    Set(arm, hnl::can_shoot, -5);
    Set(arm, hnl::shooting, 3);
    std::vector<double> clock, pose;
    for (int i = 0; i < 8; i++) {
        As(arm, [] { hnl::scr_arm_pos_direc_hold_death(); });
        clock.push_back(Real(arm, hnl::can_shoot));
        pose.push_back(Real(arm, hnl::shooting));
    }
    EXPECT_EQ(clock, (std::vector<double>{-4, -3, -2, -1, 0, 1, 1, 1}));
    EXPECT_EQ(pose, (std::vector<double>{2, 1, 0, 0, 0, 0, 0, 0}));
    // The clock gains a whole 1 while it is below 1 and is not cut off at 1: 0.5 becomes 1.5 on
    // the first call, and the second leaves it alone.
    Set(arm, hnl::can_shoot, 0.5);
    As(arm, [] { hnl::scr_arm_pos_direc_hold_death(); });
    As(arm, [] { hnl::scr_arm_pos_direc_hold_death(); });
    EXPECT_DOUBLE_EQ(Real(arm, hnl::can_shoot), 1.5);
}

TEST_F(EnemyArmTest, WithinTheGracePeriodAnArmWithoutItsHolderWaitsWhereItIs) {
    Begin();
    CObjectInstance* arm = Create(hnl::roach_arm, 300, 650);
    Set(arm, hnl::stuckid, 0);  // not bound yet
    Set(arm, hnl::weapon, "roach_rifle");
    // The id is read while the arm exists, because after its removal the instance pointer must not
    // be used to ask for it.
    double id = Real(arm, hnl::id);
    // Begin puts room_history at 100, past the grace period, so the test winds it back. 20 is the
    // last value that still counts as grace.
    Set(hud, hnl::room_history, 20);
    As(arm, [] { hnl::scr_ai_roach_arm(); });
    EXPECT_TRUE(Exists(id));
    EXPECT_EQ(Real(arm, hnl::x), 300);
    EXPECT_EQ(Real(arm, hnl::y), 650);

    // From the 21st step on it is removed at once, with nothing dropped.
    Set(hud, hnl::room_history, 21);
    As(arm, [] { hnl::scr_ai_roach_arm(); });
    Step(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Count(hnl::rifle), 0u);
}

// A holder has to be of a kind the arm's script accepts, not just exist. Rejection drops the
// weapon and removes the arm, and the grace period puts off this check too.
TEST_F(EnemyArmTest, AHolderOfAnotherKindDropsTheWeaponOnceTheGraceIsOver) {
    struct Case {
        const hnl::Object* arm;
        const hnl::Object* holder;
        bool drops;
    } cases[] = {
        {&hnl::roach_arm, &hnl::hunchback, true},  // not a roach
        {&hnl::roach_arm, &hnl::nroach, false},     //
        {&hnl::gol_arm, &hnl::sgol, false},         // accepted although its own arm differs
        {&hnl::gol_arm, &hnl::roach, true},
    };
    Begin();
    Player(900, 650);
    for (const Case& c : cases) {
        CObjectInstance* holder = Holder(*c.holder, 300, 650);
        Set(holder, hnl::animation_type, "stomp");  // rides along only
        CObjectInstance* arm = ArmOf(*c.arm, holder, "roach_rifle");
        Set(hud, hnl::room_history, 20);
        As(arm, [] { hnl::scr_ai_roach_arm(); });
        EXPECT_EQ(Real(arm, hnl::destroy), 0) << "grace";
        Set(hud, hnl::room_history, 21);
        // A rifle dropped by an earlier row may still lie there, so only the growth in the count
        // belongs to this row.
        size_t before = Count(hnl::rifle);
        double id = Real(arm, hnl::id);
        // The accepted holders differ by script: a roach makes the gol arm's step drop the weapon,
        // yet it is the proper holder for the roach arm's step. Each arm therefore runs the script
        // of its own kind.
        if (*c.arm == hnl::gol_arm)
            As(arm, [] { hnl::scr_ai_gol_arm(); });
        else
            As(arm, [] { hnl::scr_ai_roach_arm(); });
        Step(1);
        EXPECT_EQ(Count(hnl::rifle) - before, c.drops ? 1u : 0u) << c.holder->name;
        EXPECT_EQ(Exists(id), !c.drops) << c.holder->name;
    }
}

// The amount is a range scaled by the hud's clip size n, from k * n up to 3 * n. With k = 2, a
// clip of 10 would give 20 to 30. The words "none" and "rail" drop no pickup, but the piece of arm
// still falls.
TEST_F(EnemyArmTest, ADroppedWeaponBecomesItsPickupWithAmmunitionAndAPieceOfArm) {
    struct Case {
        const hnl::Object* holder;
        const char* word;
        const char* pickup;
        const hnl::Var* clip;  // null: no amount
        double k;
        const hnl::Object* piece;  // null: none
    } cases[] = {
        {&hnl::roach, "roach_rifle", "rifle", &hnl::rifle_clip_cap, 2, &hnl::roach_pieces},
        {&hnl::wraith, "laser", "laser", &hnl::laser_clip_cap, 1, nullptr},
        {&hnl::gol, "sub", "sub", &hnl::sub_clip_cap, 2, &hnl::gol_pieces},
        {&hnl::exgol, "axe", "axe", nullptr, 0, &hnl::exgol_pieces},
        {&hnl::wraith, "cleaver", "cleaver", nullptr, 0, nullptr},
        {&hnl::roach, "none", nullptr, nullptr, 0, &hnl::roach_pieces},
        {&hnl::roach, "rail", nullptr, nullptr, 0, &hnl::roach_pieces},
    };
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* holder = Holder(*c.holder, 300, 400);
        CObjectInstance* arm = ArmOf(hnl::roach_arm, holder, c.word);
        // -1 marks the amount as unwritten, so a weapon without ammunition can be shown to leave
        // it alone.
        Set(hud, hnl::drop_ammo_amount, -1);
        // Roach pieces appear in several rows and stay from one to the next, so the new one is
        // found by comparing with the list taken before the drop.
        std::vector<CObjectInstance*> piecesBefore = c.piece ? Instances(*c.piece) : std::vector<CObjectInstance*>{};
        // Setting destroy is the request to drop; the script called next carries it out.
        Set(arm, hnl::destroy, 1);
        As(arm, [] { hnl::scr_arm_pos_direc_hold_death(); });
        double amount = Real(hud, hnl::drop_ammo_amount);
        if (c.clip) {
            double n = Real(hud, *c.clip);
            EXPECT_GE(amount, std::ceil(c.k * n)) << c.word;
            EXPECT_LE(amount, 3 * n) << c.word;
        } else {
            EXPECT_EQ(amount, -1) << c.word;
        }
        // Exactly one pickup is expected, not a difference, which works because the end of every
        // row clears all five kinds.
        if (c.pickup) {
            hnl::Frame frame(hud, hud);
            EXPECT_EQ(hnl::instance_number(hnl::asset_get_index(c.pickup)).Real(), 1) << c.word;
        }
        if (c.piece) {
            std::vector<CObjectInstance*> pieces = Instances(*c.piece);
            // This has to stop the test on failure, since back() on an empty list is undefined.
            // The last entry is taken to be the piece just made.
            ASSERT_EQ(pieces.size(), piecesBefore.size() + 1) << c.word;
            EXPECT_EQ(Real(pieces.back(), hnl::image_index), 3);
        }
        Step(1);
        hnl::Frame frame(hud, hud);
        for (const char* name : {"rifle", "laser", "sub", "axe", "cleaver"}) {
            hnl::Value object = hnl::asset_get_index(name);
            with(object) hnl::instance_destroy();
        }
    }
}

// The hum must stop on both ways out: the arm dropping its weapon while the holder lives, and the
// holder vanishing so that the arm finds out in its own step.
TEST_F(EnemyArmTest, TheChargeHumEndsWithTheWeapon) {
    Begin();
    for (bool vanished : {false, true}) {
        CObjectInstance* holder = Holder(hnl::nadegol, 300, 650);
        CObjectInstance* arm = ArmOf(hnl::nadegol_arm, holder, "charge");
        // Stage 1 starts the charge-up sound and stage 4 the looping hum, so the picture script
        // has to run once at each stage.
        Set(holder, hnl::charge_stage, 1);
        As(arm, [] { hnl::scr_arm_sprite_control(); });
        Set(holder, hnl::charge_stage, 4);
        As(arm, [] { hnl::scr_arm_sprite_control(); });
        // The play record is kept across both passes, so the second pass finds two charge-up
        // sounds in all.
        ASSERT_EQ(PlaysOf(hnl::snd_chargeup), vanished ? 2u : 1u);
        const AudioPlayRecord* hum = LastPlayOf(hnl::snd_chargeup_hold);
        ASSERT_NE(hum, nullptr);
        EXPECT_TRUE(hum->loop);
        EXPECT_FALSE(hum->stopped);
        if (vanished) {
            // 21 is just past the grace period; up to 20 the arm would wait for its missing holder
            // and the hum would not be let go.
            Set(hud, hnl::room_history, 21);
            As(holder, [] { hnl::instance_destroy(); });
            Step(2);  // the arm's own step finds its holder gone
        } else {
            Set(arm, hnl::destroy, 1);
            As(arm, [] { hnl::scr_arm_pos_direc_hold_death(); });
        }
        // The play is looked up again because hum points into the record, which may have grown
        // since then.
        EXPECT_TRUE(LastPlayOf(hnl::snd_chargeup_hold)->stopped) << (vanished ? "holder gone" : "dropped");
        Step(1);
    }
}

TEST_F(EnemyArmTest, AHolderThatNeverChargedKeepsOtherSoundsPlaying) {
    Begin();
    // An emitter made before the arm (the first one, numbered like a holder
    // variable nothing has written) must not be freed by the arm.
    hnl::Value emitter;
    {
        hnl::Frame frame(hud, hud);
        emitter = hnl::audio_emitter_create();
    }
    CObjectInstance* holder = Holder(hnl::nadegol, 300, 650);
    CObjectInstance* arm = ArmOf(hnl::nadegol_arm, holder, "charge");
    // The holder names a live emitter although its charge_stage has stayed at 0. Dropping the
    // weapon may free an emitter only if a charge made it, not because the variable holds a valid
    // number.
    Set(holder, hnl::em_charge2, emitter);
    Set(arm, hnl::destroy, 1);
    As(arm, [] { hnl::scr_arm_pos_direc_hold_death(); });
    hnl::Frame frame(hud, hud);
    EXPECT_GT(hnl::audio_emitter_exists(emitter).Real(), 0.5);
}

// While the holder is held, the arm's step neither follows it, turns nor fires, though the player
// is there and the clock is ready. One step after the release, the arm jumps the whole 60 px to x
// 360.
TEST_F(EnemyArmTest, AHeldHolderLeavesItsArmWhereItWas) {
    Begin();
    Player(900, 650);
    CObjectInstance* holder = Holder(hnl::roach, 300, 650);
    CObjectInstance* arm = ArmOf(hnl::roach_arm, holder, "roach_rifle");
    Set(holder, hnl::hold, 1);
    Set(holder, hnl::x, 360);
    Set(arm, hnl::image_angle, 33);
    size_t before = Count(hnl::bullet_rifle);
    As(arm, [] { hnl::scr_ai_roach_arm(); });
    EXPECT_EQ(Real(arm, hnl::x), 300);
    EXPECT_EQ(Real(arm, hnl::image_angle), 33);
    EXPECT_EQ(Count(hnl::bullet_rifle), before);
    Set(holder, hnl::hold, 0);
    As(arm, [] { hnl::scr_ai_roach_arm(); });
    EXPECT_EQ(Real(arm, hnl::x), 360);  // snaps back
}

// The arm turns by up to 1 degree before the check. Starting 5 off it ends 4 off and fires;
// starting 12 off it ends 11 off and does not. The launcher has the same 4 degrees and still holds
// fire.
TEST_F(EnemyArmTest, TheWarCryFiresIntoTheAirButNeverALauncher) {
    struct Case {
        const char* word;
        double off;  // degrees from the point in front of the head, before a turn of 1
        bool fires;
    } cases[] = {{"roach_rifle", -5, true}, {"launcher", -5, false}, {"roach_rifle", 12, false}};
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* holder = Holder(hnl::roach, 300, 650);
        Set(holder, hnl::animation_type, "aggro");
        Set(holder, hnl::arm_rot_speed_max, 1);
        CObjectInstance* arm = ArmOf(hnl::roach_arm, holder, c.word);
        double cry;
        {
            hnl::Frame frame(arm, arm);
            // The target is 10 px right of the arm and 10 px above the holder's top edge, which
            // makes the shot go steeply upwards.
            cry = hnl::point_direction(300, 650, 310, Real(holder, hnl::bbox_top) - 10).Real();
        }
        Set(arm, hnl::image_angle, cry + c.off);
        // Adding rifle bullets and grenades lets one expectation serve both weapons.
        size_t before = Count(hnl::bullet_rifle) + Count(hnl::grenade);
        As(arm, [] { hnl::scr_ai_roach_arm(); });
        EXPECT_EQ(Count(hnl::bullet_rifle) + Count(hnl::grenade) - before, c.fires ? 1u : 0u) << c.word << c.off;
        As(holder, [] { hnl::instance_destroy(); });
        As(arm, [] { hnl::instance_destroy(); });
        Step(1);
    }
}

// The arm object is gol_arm in every row, so the differences come from the holder and the word
// alone. Some pairs borrow a picture: a gol's launcher uses the nadegol's, a roach's cleaver the
// dwraith's.
TEST_F(EnemyArmTest, TheArmPictureComesFromTheWeaponAndTheHolder) {
    struct Case {
        const hnl::Object* holder;
        const char* word;
        const hnl::Resource* sprite;  // null: left as it was
    } cases[] = {
        {&hnl::cwraith, "tracker", nullptr},  // keeps the arm it was made with
        {&hnl::wraith, "tracker", &hnl::spr_arm_wraith_tracker},
        {&hnl::nroach, "roach_rifle", &hnl::spr_arm_roach_rifle},
        {&hnl::froach, "long", &hnl::spr_arm_froach_long},
        {&hnl::gol, "launcher", &hnl::spr_arm_nadegol_launcher},
        {&hnl::sgol, "none", &hnl::spr_arm_sgol},
        {&hnl::exgol, "carbine", nullptr},  // no picture for this pair
        {&hnl::exgol, "axe", &hnl::spr_arm_exgol_axe},
        {&hnl::roach, "cleaver", &hnl::spr_dwraith_arm_cleaver},
        {&hnl::roach, "rail", nullptr},
    };
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* holder = Holder(*c.holder, 300, 650);
        CObjectInstance* arm = ArmOf(hnl::gol_arm, holder, c.word);
        // The dot stands in as a known picture, so "left as it was" can be told apart from a
        // picture being chosen.
        Set(arm, hnl::sprite_index, hnl::spr_dot.index);
        As(arm, [] { hnl::scr_arm_sprite_control(); });
        int expected = c.sprite ? c.sprite->index : hnl::spr_dot.index;
        EXPECT_EQ(Real(arm, hnl::sprite_index), expected) << c.word << " on " << c.holder->name;
        // A sprite with a negative index would be no picture at all, yet it could still match the
        // arm's value above.
        EXPECT_GE(expected, 0);
    }
}

// A gun shows frame 1 while the counter runs and 0 at rest. A swing shows frame n - shooting, so
// it plays forward as the counter falls and ends on the last frame, n - 1, when the counter is 1.
TEST_F(EnemyArmTest, TheFiringFrameAndTheSwingFollowThePoseCounter) {
    Begin();
    CObjectInstance* holder = Holder(hnl::roach, 300, 650);
    CObjectInstance* arm = ArmOf(hnl::roach_arm, holder, "roach_rifle");
    for (auto [pose, frame] : std::vector<std::pair<double, double>>{{2, 1}, {0, 0}}) {
        Set(arm, hnl::shooting, pose);
        As(arm, [] { hnl::scr_arm_sprite_control(); });
        EXPECT_EQ(Real(arm, hnl::image_index), frame) << pose;
    }
    Set(arm, hnl::weapon, "axe");
    Set(arm, hnl::shooting, 26);
    std::vector<double> frames;
    double n = 0;  // the frames of the swing picture
    // The picture is set before the count falls, so pass i sees a counter of 26 - i: 26 in the
    // first pass, 1 at index 25, and 0 in the last, where the frame returns to 0.
    for (int i = 0; i < 27; i++) {
        As(arm, [] { hnl::scr_arm_sprite_control(); });
        frames.push_back(Real(arm, hnl::image_index));
        // The frame count is read after the first call because only then does the arm carry the
        // swing picture.
        if (i == 0) n = Real(arm, hnl::image_number);
        As(arm, [] { hnl::scr_arm_pos_direc_hold_death(); });
    }
    EXPECT_GE(n - 26, 0) << "no swing frame is negative";
    EXPECT_EQ(frames.front(), n - 26);
    EXPECT_EQ(frames[25], n - 1);
    EXPECT_EQ(frames.back(), 0);
    EXPECT_EQ(Real(arm, hnl::sprite_index), hnl::spr_arm_exgol_axe.index);
}

// The height aimed at depends on the word, and aim_head raises the rifle's aim by 40 px. For the
// launcher, 100 px up over 400 px across is about 14 degrees.
TEST_F(EnemyArmTest, TheArmAimsAtThePlayerByItsWeapon) {
    struct Case {
        const char* word;
        double aimHead;
        double above;  // pixels above the player's y aimed at
    } cases[] = {{"launcher", 0, 100}, {"carbine", 0, 40}, {"roach_pistol", 0, 40},
                 {"roach_rifle", 0, 0}, {"roach_rifle", 1, 40}};
    Begin();
    CObjectInstance* guy = Player(700, 600);
    for (const Case& c : cases) {
        CObjectInstance* holder = Holder(hnl::roach, 300, 600);
        // A turn of up to 360 degrees lets one call reach the target, so the angle can be compared
        // directly.
        Set(holder, hnl::arm_rot_speed_max, 360);
        CObjectInstance* arm = ArmOf(hnl::roach_arm, holder, c.word);
        Set(arm, hnl::aim_head, c.aimHead);
        Set(arm, hnl::seeyou, 1);
        As(arm, [] { hnl::scr_arm_aim(); });
        double expected;
        {
            hnl::Frame frame(arm, arm);
            expected = hnl::point_direction(300, 600, 700, 600 - c.above).Real();
        }
        EXPECT_NEAR(Real(arm, hnl::image_angle), expected, 1e-6) << c.word;
        // Aiming also stores the player's x in xhold, the place a headless holder's arm goes on
        // pointing to.
        EXPECT_EQ(Real(arm, hnl::xhold), Real(guy, hnl::x));
    }
}

// The arm points at 90 degrees from the very first call, though it starts at 0 and the holder's
// turn limit is 10, so this pose is not reached by gradual turning. It holds for 74 calls.
TEST_F(EnemyArmTest, AHeadlessHolderPointsWhereItLastSawThePlayerThenFlails) {
    Begin();
    Player(700, 600);
    CObjectInstance* holder = Holder(hnl::roach, 300, 600);
    CObjectInstance* arm = ArmOf(hnl::roach_arm, holder, "roach_rifle");
    Set(holder, hnl::headless, 1);
    Set(arm, hnl::xhold, 300);
    Set(arm, hnl::yhold, 500);  // straight up
    int steady = 0;
    for (int i = 0; i < 74; i++) {
        As(arm, [] { hnl::scr_arm_aim(); });
        if (Real(arm, hnl::image_angle) == 90) steady++;
    }
    EXPECT_EQ(steady, 74);
    // The flailing has to show within the next five calls; one changed angle is enough, so no
    // exact call or angle is required.
    bool moved = false;
    for (int i = 0; i < 5; i++) {
        As(arm, [] { hnl::scr_arm_aim(); });
        moved = moved || Real(arm, hnl::image_angle) != 90;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
