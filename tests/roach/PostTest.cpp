// The support and sniper roaches at the gun emplacements: who asks a post
// and how often, the withdrawal when the player stands behind it, letting
// go, and the sniper roach's head and death while manning. The posts'
// collision handlers are run directly, with the post as `other`.
#include "tests/roach/RoachTestSupport.h"

namespace {

using hnl::Value;

constexpr double POST_X = 1000;

class PostTest : public RoachFixture {
protected:
    // A post at (POST_X, ...) facing right, free.
    CObjectInstance* Post(const hnl::Object& object) {
        CObjectInstance* post = Create(object, POST_X, FLOOR_TOP - 40);
        Set(post, hnl::starting_direction, 0);
        Set(post, hnl::engaged, 0);
        Set(post, hnl::bond_roach, 0);
        return post;
    }
    // A roach at dx from the post, standing on the floor, seeing the player.
    CObjectInstance* RoachAt(const hnl::Object& kind, double dx) {
        CObjectInstance* roach = SpawnBound(kind, POST_X + dx, GROUND_Y);
        // Placed again after the step, in which a post may have moved it.
        Set(roach, hnl::x, POST_X + dx);
        Set(roach, hnl::y, FLOOR_TOP - (Real(roach, hnl::bbox_bottom) - Real(roach, hnl::y)) - 2);
        Set(roach, hnl::hsp, 0);
        Set(roach, hnl::vsp, 0);
        Hold(roach);
        Set(roach, hnl::seeyou, 1);
        return roach;
    }
    // The post free again (a step of the game may have let it bind).
    void Free(CObjectInstance* post) {
        Set(post, hnl::engaged, 0);
        Set(post, hnl::bond_roach, 0);
        Set(post, hnl::bondid, 0);
    }
    void Touch(CObjectInstance* roach, CObjectInstance* post, const hnl::Object& postObject) {
        PerformWith(roach, post, hnl::ev_collision, postObject.index);
    }
};

// A free turret is asked only by a roach within 90 pixels of its origin
// (touching it or not); with the player in sight and in range behind the
// turret the roach asks and withdraws in the same step.
TEST_F(PostTest, ASupportRoachAsksOnlyWithin90PixelsAndNotWithThePlayerBehind) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* turret = Post(hnl::turret);
    struct Case {
        double dx;
        bool asks;
    } cases[] = {{89, true}, {90, false}, {120, false}, {-60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        CObjectInstance* roach = RoachAt(hnl::sroach, c.dx);
        Set(turret, hnl::y, Get(roach, hnl::y));
        Free(turret);
        Touch(roach, turret, hnl::turret);
        EXPECT_EQ(Real(turret, hnl::bond_roach), c.asks ? 1 : 0);
        As(roach, [] {
            hnl::instance_destroy();
            return Value();
        });
    }
    CObjectInstance* roach = RoachAt(hnl::sroach, 40);
    Set(Guy(), hnl::x, POST_X - 300);  // behind the turret, 340 away, in sight
    Set(Guy(), hnl::y, Real(roach, hnl::y));
    Free(turret);
    Set(roach, hnl::hold, 1);
    Touch(roach, turret, hnl::turret);
    EXPECT_EQ(Real(turret, hnl::bond_roach), 0);
    EXPECT_EQ(Real(roach, hnl::hold), 0);
    // A manned turret is never asked.
    Set(Guy(), hnl::x, PLAYER_X);
    Set(turret, hnl::engaged, 1);
    Touch(roach, turret, hnl::turret);
    EXPECT_EQ(Real(turret, hnl::bond_roach), 0);
}

// A manning roach lets go (1 chance in 30 a step) only while aggressive,
// with the player in sight and in range behind its turret.
TEST_F(PostTest, AManningRoachLetsGoOnlyWhileAggressive) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* turret = Post(hnl::turret);
    CObjectInstance* roach = RoachAt(hnl::sroach, 20);
    Set(Guy(), hnl::x, POST_X - 300);
    Set(Guy(), hnl::y, Real(roach, hnl::y));
    Set(turret, hnl::engaged, 1);
    Set(turret, hnl::bondid, Get(roach, hnl::id));
    Set(roach, hnl::aggro, 0);
    for (int k = 0; k < 300; k++) Touch(roach, turret, hnl::turret);
    EXPECT_EQ(Real(roach, hnl::hold), 1);
    Set(roach, hnl::aggro, 1);
    int touches = 0;
    while (Real(roach, hnl::hold) == 1 && touches < 300) {
        Touch(roach, turret, hnl::turret);
        touches++;
    }
    EXPECT_EQ(Real(roach, hnl::hold), 0) << "still manning after " << touches;
}

// Out of sight of the player, a sniper roach asks a free sniper post in 98
// of 100 touches, a support roach a turret in 40; a support roach never
// asks a sniper post.
TEST_F(PostTest, PostsAreAskedAtTheirOwnRates) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* sniperPost = Post(hnl::sniper);
    struct Case {
        const hnl::Object* kind;
        const hnl::Object* post;
        int least, most;
    } cases[] = {{&hnl::nroach, &hnl::sniper, 90, 100}, {&hnl::sroach, &hnl::sniper, 0, 0},
                 {&hnl::nroach, &hnl::turret, 25, 55}, {&hnl::sroach, &hnl::turret, 25, 55}};
    CObjectInstance* turret = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + " at " + c.post->name);
        if (c.post == &hnl::turret && turret == nullptr) {
            As(sniperPost, [] {
                hnl::instance_destroy();
                return Value();
            });
            turret = Post(hnl::turret);
        }
        CObjectInstance* post = c.post == &hnl::turret ? turret : sniperPost;
        CObjectInstance* roach = RoachAt(*c.kind, 30);
        Set(roach, hnl::seeyou, 0);
        int asked = 0;
        for (int k = 0; k < 100; k++) {
            Free(post);
            Touch(roach, post, *c.post);
            if (Real(post, hnl::bond_roach) == 1) asked++;
        }
        EXPECT_GE(asked, c.least);
        EXPECT_LE(asked, c.most);
        As(roach, [] {
            hnl::instance_destroy();
            return Value();
        });
    }
}

// Manning, a sniper roach lies prone at a sniper post (only stopped at a
// turret), and a head shot ends it headless in that step, with no head
// thrown; out of health it dies at the start of a later step with its own
// sprite.
TEST_F(PostTest, TheSniperRoachLiesProneAndDiesAtTheStartOfItsStep) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* sniperPost = Post(hnl::sniper);
    CObjectInstance* prone = RoachAt(hnl::nroach, 0);
    Set(prone, hnl::hsp, 5);
    StepOf(prone);
    EXPECT_EQ(Real(prone, hnl::sprite_index), hnl::spr_nroach_prone.index);
    EXPECT_EQ(Real(prone, hnl::hsp), 0);

    size_t heads = Count(hnl::nroach_pieces);
    Set(prone, hnl::hp, 100);
    Request(prone, hnl::lose_head);
    StepOf(prone);
    ASSERT_TRUE(Dead(prone));
    EXPECT_EQ(Real(Corpse(), hnl::sprite_index), hnl::spr_nroach_die_headless.index);
    EXPECT_EQ(Count(hnl::nroach_pieces), heads);
    As(sniperPost, [] {
        hnl::instance_destroy();
        return Value();
    });

    CObjectInstance* turret = Post(hnl::turret);
    CObjectInstance* stopped = RoachAt(hnl::nroach, 0);
    StepOf(stopped);
    EXPECT_EQ(Real(stopped, hnl::sprite_index), hnl::spr_nroach_walk.index);
    SetHp(stopped, 0.01);
    StepOf(stopped);  // the parent's part of the step asks for the death
    ASSERT_FALSE(Dead(stopped));
    EXPECT_EQ(Real(stopped, hnl::die_normal), 1);
    BeginStep(stopped);
    EndStep(stopped);
    ASSERT_FALSE(Dead(stopped));
    StepOf(stopped);
    ASSERT_TRUE(Dead(stopped));
    EXPECT_EQ(Real(Corpse(), hnl::sprite_index), hnl::spr_nroach_die.index);
    EXPECT_EQ(Real(Corpse(), hnl::sprite_pieces), hnl::nroach_pieces.index);
    (void)turret;
}

}  // namespace
