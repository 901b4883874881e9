// The raarrr bird, the fish, the sucker and the tiger fish in the enemy test
// game: the bird's wait before it notices the player and the flock's alert,
// the fish's touch, and every flier's grid and path freed at its death.
#include "Files/Object/Instance_Class.h"
#include "tests/gol/GolFixture.h"

namespace hnl {
void hnl_Object_tfish_Collision_75(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_rawbird_Step_2(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_fish_Step_2(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

class FlierTest : public GolFixture {};

TEST_F(FlierTest, ABirdNoticesThePlayerInItsFiftiethStepAndAlertsItsFlock) {
    Start();
    // The first within 600 of the player; the second beyond it, but within
    // 240 of the first.
    CObjectInstance* near = Spawn(hnl::rawbird, 500, 600);
    CObjectInstance* far = Spawn(hnl::rawbird, 680, 480);
    Step(49);
    EXPECT_EQ(Real(near, hnl::aggro), 0);
    EXPECT_EQ(Real(far, hnl::aggro), 0);
    size_t cries = Plays().size();
    Step(1);
    EXPECT_EQ(Real(near, hnl::aggro), 1);
    EXPECT_EQ(Real(near, hnl::sprite_index), hnl::spr_raw_bird_attack.index);
    Step(1);
    EXPECT_EQ(Real(far, hnl::aggro), 1) << "alerted by the aggressive bird near it";
    EXPECT_EQ(Real(far, hnl::sprite_index), hnl::spr_raw_bird_attack.index);
    EXPECT_GE(Plays().size(), cries + 2) << "each cries as it turns";
    // An aggressive bird looks at no bird, yet its loop's counter and last
    // bird end as a calm bird's do.
    Step(1);
    for (CObjectInstance* bird : {near, far}) {
        EXPECT_EQ(Real(bird, hnl::i), 2);
        EXPECT_EQ(Real(bird, hnl::ID), far->id);
    }
}

TEST_F(FlierTest, AWallBetweenHidesThePlayerFromABird) {
    Start();
    // The ledge's block lies on the line to the player.
    Player(1024 - 300, LEDGE_TOP + 32);
    CObjectInstance* bird = Spawn(hnl::rawbird, 1024 + 300, LEDGE_TOP + 32);
    Step(60);
    EXPECT_EQ(Real(bird, hnl::aggro), 0);
}

TEST_F(FlierTest, EveryDyingFlierFreesItsGridAndPath) {
    Start();
    struct Case {
        const hnl::Object* flier;
        double x, y;
    } cases[] = {
        {&hnl::rawbird, 500, 500},
        {&hnl::fish, 500, 500},
        {&hnl::sucker, 500, 500},
        {&hnl::tfish, 1760, 1150},
        {&hnl::bot, 500, 500},
    };
    for (const Case& c : cases) {
        int grids = LiveGrids(), paths = LivePaths();
        CObjectInstance* flier = Spawn(*c.flier, c.x, c.y);
        Set(flier, hnl::aggro, 1);
        Set(flier, hnl::can_raw, 0);
        Step(5);
        EXPECT_EQ(LiveGrids(), grids + 1) << hnl::object_get_name(*c.flier).ToText();
        Request(flier, hnl::die_splosion);
        Step(1);
        EXPECT_EQ(ObjectOf(flier), hnl::useless_placeholder.index) << hnl::object_get_name(*c.flier).ToText();
        EXPECT_EQ(LiveGrids(), grids) << hnl::object_get_name(*c.flier).ToText();
        EXPECT_EQ(LivePaths(), paths) << hnl::object_get_name(*c.flier).ToText();
    }
}

TEST_F(FlierTest, AFishLeavesItsLowHealthToTheParentAndBurstsAStepLater) {
    Start();
    struct Case {
        const hnl::Object* flier;
        void (*endStep)(CObjectInstance*, CObjectInstance*);
        bool burstsAtOnce;
    } cases[] = {{&hnl::rawbird, hnl::hnl_Object_rawbird_Step_2, true}, {&hnl::fish, hnl::hnl_Object_fish_Step_2, false}};
    for (const Case& c : cases) {
        CObjectInstance* flier = Spawn(*c.flier, 500, 500);
        // Health gone after the parent's step of this frame has looked.
        SetHp(flier, 0.01);
        Run(flier, c.endStep);
        EXPECT_EQ(ObjectOf(flier) == hnl::useless_placeholder.index, c.burstsAtOnce);
        Step(1);
        EXPECT_EQ(ObjectOf(flier), hnl::useless_placeholder.index);
    }
}

TEST_F(FlierTest, ACalmTigerFishTouchedTurnsAggressiveOnce) {
    Start();
    CObjectInstance* fish = Spawn(hnl::tfish, 1760, 1150);
    CObjectInstance* guy = Guy();
    size_t before = Plays().size();
    hnl::hnl_Object_tfish_Collision_75(fish, guy);
    EXPECT_EQ(Real(fish, hnl::aggro), 1);
    EXPECT_EQ(Text(fish, hnl::animation_type), "aggro");
    size_t after = Plays().size();
    hnl::hnl_Object_tfish_Collision_75(fish, guy);
    EXPECT_EQ(Plays().size(), after);
    EXPECT_LE(after, before + 1);
    EXPECT_EQ(Text(fish, hnl::species), "wraith");
    EXPECT_EQ(Real(fish, hnl::hp), 175);
}

TEST_F(FlierTest, ASuckerPieceBleedsEveryStepWhileItFalls) {
    Start();
    CObjectInstance* piece = Spawn(hnl::sucker_pieces, 500, 100);
    EXPECT_EQ(Real(piece, hnl::image_index), 3);
    Set(piece, hnl::bleeding, 5);
    size_t drops = Count(hnl::blood_particle_nonstick);
    Step(3);
    EXPECT_EQ(Count(hnl::blood_particle_nonstick), drops + 3);
    EXPECT_EQ(Real(piece, hnl::bleeding), 5) << "the bleeding runs down only on a wall";
}

}  // namespace
