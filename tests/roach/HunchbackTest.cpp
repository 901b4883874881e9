// The hunchback, the bull hunchback and the scarecrow with its shot forms.
#include "tests/roach/RoachTestSupport.h"

namespace hnl {
// The boss hunchback is written elsewhere; until then the bull's parent
// only passes its Create and step on to the hunchback's.
HNL_EVENT(hnl_Test_ahunchback_Create_0) { event_inherited(); }
HNL_EVENT(hnl_Test_ahunchback_Step_0) { event_inherited(); }
}  // namespace hnl

namespace {

using hnl::Value;

class HunchbackTest : public RoachFixture {};

// The end step acts on one request: die_normal before die_headless before
// die_splosion; a head lost while `hp` is below 0.05 is a headless death
// even with no request set. The bull does the same with its own corpses.
TEST_F(HunchbackTest, TheEndStepActsOnTheDeathRequestsInOrder) {
    Begin(HUNCHBACK_CONTAINER);
    struct Case {
        const hnl::Object* kind;
        double hp;
        bool loseHead, normal, headless, splosion;
        const char* corpse;  // "" for blown apart
        const hnl::Resource* sprite;
        const hnl::Object* pieces;
    } cases[] = {
        {&hnl::hunchback, 0.01, true, false, false, false, "headshot", &hnl::spr_hunch_headshot, &hnl::hunchback_pieces},
        {&hnl::hunchback, 50, false, true, true, true, "normal", &hnl::spr_hunch_die, &hnl::hunchback_pieces},
        {&hnl::hunchback, 50, true, false, false, true, "", nullptr, &hnl::hunchback_pieces},
        {&hnl::bhunchback, 0.01, true, false, false, false, "headshot", &hnl::spr_bhunch_headshot,
         &hnl::bhunchback_pieces},
        {&hnl::bhunchback, 50, false, true, false, false, "normal", &hnl::spr_bhunch_die, &hnl::bhunchback_pieces},
        {&hnl::bhunchback, 50, false, false, false, true, "", nullptr, &hnl::bhunchback_pieces},
    };
    double px = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + " " + c.corpse);
        CObjectInstance* body = Spawn(*c.kind, px, GROUND_Y);
        px += 150;
        SetHp(body, c.hp);
        Set(body, hnl::lose_head, c.loseHead ? 1 : 0);
        Set(body, hnl::die_normal, c.normal ? 1 : 0);
        Set(body, hnl::die_headless, c.headless ? 1 : 0);
        Set(body, hnl::die_splosion, c.splosion ? 1 : 0);
        size_t corpses = Count(hnl::die_generic), pieces = Count(*c.pieces);
        EndStep(body);
        ASSERT_TRUE(Dead(body));
        if (c.sprite != nullptr) {
            ASSERT_EQ(Count(hnl::die_generic), corpses + 1);
            EXPECT_EQ(Text(Corpse(), hnl::kind), c.corpse);
            EXPECT_EQ(Real(Corpse(), hnl::sprite_index), c.sprite->index);
        } else {
            EXPECT_EQ(Count(hnl::die_generic), corpses);
            EXPECT_GT(Count(*c.pieces), pieces);  // as many as the sheet has frames, up to six
        }
    }
}

// Their statistics, set over the parents' (the bull's over the boss
// hunchback's and the hunchback's).
TEST_F(HunchbackTest, TheBodiesTakeTheirOwnNumbers) {
    Begin(HUNCHBACK_CONTAINER);
    CObjectInstance* hunchback = Spawn(hnl::hunchback, 500, GROUND_Y);
    CObjectInstance* bull = Spawn(hnl::bhunchback, 800, GROUND_Y);
    CObjectInstance* scarecrow = Spawn(hnl::scarecrow, 1100, GROUND_Y);
    EXPECT_EQ(Text(hunchback, hnl::myName), "Hunchback");
    EXPECT_EQ(Text(hunchback, hnl::species), "hunchback");
    EXPECT_GE(Real(hunchback, hnl::max_speed), 10);
    EXPECT_LT(Real(hunchback, hnl::max_speed), 18);
    EXPECT_LT(Real(hunchback, hnl::max_speed_original), 8) << "the parent's speed stays as the original";
    EXPECT_EQ(Real(hunchback, hnl::hp_bar_xscaler), 0.6);
    EXPECT_EQ(Text(bull, hnl::myName), "Bull Hunchback");
    EXPECT_EQ(Real(bull, hnl::hp_max), 350);
    EXPECT_EQ(Real(bull, hnl::aggro), 1);
    EXPECT_EQ(Real(bull, hnl::mass), 4);
    EXPECT_GE(Real(bull, hnl::max_speed), 20);
    EXPECT_EQ(Text(scarecrow, hnl::blood_color), "straw");
    EXPECT_EQ(Real(scarecrow, hnl::hp), 100);
    EXPECT_EQ(Text(scarecrow, hnl::myName), "hunchback");
    // The bull runs the hunchback's begin step: its direction follows its facing.
    Set(bull, hnl::image_xscale, -1);
    BeginStep(bull);
    EXPECT_EQ(Real(bull, hnl::direction), 180);
}

// A bull near the player roars once, at (x - listener x, y - listener y),
// and not at all once it has lost more than a tenth of its health; an
// enemy marker on the line to the player keeps it from charging.
TEST_F(HunchbackTest, TheBullRoarsOnceAndNeverChargesAcrossAMarker) {
    Begin(HUNCHBACK_CONTAINER);
    CObjectInstance* dj = First(hnl::mister_dj);
    ASSERT_NE(dj, nullptr);
    Set(dj, hnl::x, 100);
    Set(dj, hnl::y, 50);
    SetGlobal(hnl::voice_falloff_ref, 300);
    SetGlobal(hnl::voice_falloff_dist, 900);
    CObjectInstance* bull = Spawn(hnl::bhunchback, 500, GROUND_Y);
    CObjectInstance* hurt = Spawn(hnl::bhunchback, 480, GROUND_Y);
    SetHp(hurt, 314);
    size_t from = Plays().size();
    for (int k = 0; k < 120; k++) {
        Set(bull, hnl::x, 500);
        Set(hurt, hnl::x, 480);
        StepOf(bull);
        StepOf(hurt);
    }
    EXPECT_EQ(Real(bull, hnl::squawked), 1);
    EXPECT_EQ(Real(hurt, hnl::squawked), 0);
    ASSERT_EQ(PlaysOf(hnl::snd_hunchback_aggro, from), 1u);
    for (size_t k = from; k < Plays().size(); k++) {
        if (Plays()[k].sound != hnl::snd_hunchback_aggro.index) continue;
        // Placed from the listener to the bull (which has moved a few pixels
        // within the step), not mirrored.
        EXPECT_NEAR(Plays()[k].x, 500 - 100, 30);
        EXPECT_NEAR(Plays()[k].y, Real(bull, hnl::y) - 50, 30);
    }

    // Behind a marker the bull only patrols: never faster than two thirds
    // of its top speed.
    CObjectInstance* fenced = Spawn(hnl::bhunchback, 800, GROUND_Y);
    Create(hnl::enemy_marker_permanent, 600, GROUND_Y);
    Set(Guy(), hnl::x, 400);
    double fastest = 0;
    for (int k = 0; k < 120; k++) {
        Set(fenced, hnl::x, 800);
        StepOf(fenced);
        fastest = std::max(fastest, std::abs(Real(fenced, hnl::hsp)));
    }
    EXPECT_LE(fastest, Real(fenced, hnl::max_speed) / 1.5 + 1);
    EXPECT_EQ(Real(fenced, hnl::squawked), 0);
}

// The scarecrow stands at 0 health; shot apart it throws its six straw
// limbs, each on its own frame, and the limbs shed no blood when kicked.
TEST_F(HunchbackTest, TheScarecrowStandsAtNoHealthAndBurstsIntoStrawLimbs) {
    Begin(HUNCHBACK_CONTAINER);
    CObjectInstance* scarecrow = Spawn(hnl::scarecrow, 700, GROUND_Y);
    SetHp(scarecrow, 0);
    Step(3);
    ASSERT_TRUE(Alive(scarecrow, hnl::scarecrow));
    EXPECT_EQ(Real(scarecrow, hnl::die_normal), 1);

    Set(scarecrow, hnl::hsp, 5);
    Set(scarecrow, hnl::xprevious, 690);
    PerformWith(scarecrow, scarecrow, hnl::ev_collision, hnl::enemy_marker.index);
    EXPECT_EQ(Real(scarecrow, hnl::hsp), -5);
    EXPECT_EQ(Real(scarecrow, hnl::x), 690);

    size_t blood = Count(hnl::blood_particle);
    As(scarecrow, [] {
        hnl::instance_change(hnl::scarecrow_splosion, true);
        return Value();
    });
    const hnl::Object* limbs[] = {&hnl::scarecrow_limb_head,   &hnl::scarecrow_limb_torso1,
                                  &hnl::scarecrow_limb_torso2, &hnl::scarecrow_limb_arm1,
                                  &hnl::scarecrow_limb_arm2,   &hnl::scarecrow_limb_leg};
    for (int frame = 0; frame < 6; frame++) {
        SCOPED_TRACE(limbs[frame]->name);
        std::vector<CObjectInstance*> all = Instances(*limbs[frame]);
        CObjectInstance* limb = nullptr;
        for (CObjectInstance* one : all)
            if (ObjectOf(one) == limbs[frame]->index) limb = one;
        ASSERT_NE(limb, nullptr);
        EXPECT_EQ(Real(limb, hnl::image_index), frame);
        EXPECT_EQ(Text(limb, hnl::color), "straw");
        size_t before = Count(hnl::blood_particle);
        PerformWith(limb, limb, hnl::ev_collision, hnl::nadesplosion.index);
        EXPECT_EQ(Count(hnl::blood_particle), before) << "a straw limb sheds no blood";
    }
    EXPECT_EQ(Count(hnl::blood_particle), blood + 10);
}

// The headless straw body climbs a step of 20 pixels sideways and stops
// dead against a block 64 pixels high.
TEST_F(HunchbackTest, TheHeadlessStrawBodyClimbsLowStepsOnly) {
    Begin(HUNCHBACK_CONTAINER);
    Create(hnl::block, 600 + 3, FLOOR_TOP - 20 + 3);  // a step 20 pixels high
    Create(hnl::block, 1000 + 3, FLOOR_TOP - 64 + 3);  // a wall 64 pixels high
    size_t brains = Count(hnl::brain_matter);
    CObjectInstance* low = Create(hnl::scarecrow_headshot, 540, FLOOR_TOP - 40);
    EXPECT_EQ(Count(hnl::brain_matter), brains + 13);
    CObjectInstance* high = Create(hnl::scarecrow_headshot, 940, FLOOR_TOP - 40);
    for (int k = 0; k < 30; k++) {  // both settle on the floor
        StepOf(low);
        StepOf(high);
    }
    const double lowFloor = Real(low, hnl::y);
    for (CObjectInstance* body : {low, high}) {
        Set(body, hnl::image_speed, 1);
        Set(body, hnl::hsp, 8);
    }
    for (int k = 0; k < 12; k++) {
        Set(low, hnl::hsp, 8);
        StepOf(low);
        StepOf(high);
    }
    EXPECT_GT(Real(low, hnl::x), 600 + 10);
    EXPECT_LT(Real(low, hnl::y), lowFloor - 10) << "it climbed the step";
    EXPECT_EQ(Real(high, hnl::hsp), 0);
    EXPECT_LT(Real(high, hnl::x), 1000);
}

}  // namespace
