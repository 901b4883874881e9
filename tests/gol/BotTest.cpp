// Bots, their generators, their pieces and the bleeder, in the enemy test
// game: the generators' cap on hatching, the one path a bot owns, the bot's
// burst into two pieces, the trail's life, and the bleeder's animation and
// burst.
#include "tests/gol/GolFixture.h"

namespace hnl {
void hnl_Object_bleeder_Step_2(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_bot_Step_0(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_bot_Step_2(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

class BotTest : public GolFixture {
protected:
    // Three generators on the floor, ready to start a hatching at once.
    std::vector<CObjectInstance*> Generators() {
        std::vector<CObjectInstance*> made;
        for (double x : {300.0, 600.0, 900.0}) {
            CObjectInstance* gen = Spawn(hnl::bot_gen, x, GROUND_Y - 40);
            Set(gen, hnl::gen_counter, 200);
            Set(gen, hnl::image_index, 0);
            made.push_back(gen);
        }
        return made;
    }
    void Bots(int n) {
        for (int k = 0; k < n; k++) Spawn(hnl::bot, 200 + 60 * k, 300);
    }
    bool AnyHatching(const std::vector<CObjectInstance*>& gens) {
        for (CObjectInstance* gen : gens)
            if (Real(gen, hnl::sprite_index) == hnl::spr_bot_gen.index) return true;
        return false;
    }
};

TEST_F(BotTest, ThreeGeneratorsStartHatchingOnlyBelowSixBots) {
    Start();
    RemovePlayer();  // bots without a player only drift: no paths, no deaths
    auto gens = Generators();
    Bots(6);
    // Uncapped, three generators would start one in these steps but once
    // in 400 runs.
    for (int k = 0; k < 240 && !AnyHatching(gens); k++) Step(1);
    EXPECT_FALSE(AnyHatching(gens)) << "six bots are the cap of three generators";
    EXPECT_EQ(Count(hnl::bot), 6u);

    As(hud, [] {
        with(hnl::bot) {
            hnl::instance_destroy();
            break;
        }
        return hnl::Value();
    });
    ASSERT_EQ(Count(hnl::bot), 5u);
    int steps = 0;
    while (!AnyHatching(gens) && steps < 3000) {
        Step(1);
        steps++;
    }
    EXPECT_TRUE(AnyHatching(gens)) << "below the cap a hatching starts, one chance in 120 a step";
}

TEST_F(BotTest, TwoHatchingsStartedAtFiveBotsEndWithSeven) {
    Start();
    RemovePlayer();
    auto gens = Generators();
    Set(gens[2], hnl::gen_counter, 0);  // the third cannot start in the test's steps
    Bots(5);
    for (int k = 0; k < 2; k++) {
        Set(gens[k], hnl::sprite_index, hnl::spr_bot_gen.index);
        Set(gens[k], hnl::image_index, 0);
    }
    Step(20);
    EXPECT_EQ(Count(hnl::bot), 7u) << "a hatching under way ends with a bot, whatever the count";
    for (CObjectInstance* gen : gens) EXPECT_EQ(Real(gen, hnl::sprite_index), hnl::spr_bot_gen_idle.index);
    // Each hatched 40 pixels to the side it faces.
    size_t beside = 0;
    for (CObjectInstance* bot : Instances(hnl::bot))
        for (int k = 0; k < 2; k++)
            if (std::abs(Real(bot, hnl::xstart) - (Real(gens[k], hnl::x) + 40)) < 0.001) beside++;
    EXPECT_EQ(beside, 2u);
}

TEST_F(BotTest, ABotOwnsOnePathWhileItLivesAndNoneOnceBurst) {
    Start();
    int grids = LiveGrids(), paths = LivePaths();
    Bots(4);
    EXPECT_EQ(LiveGrids(), grids + 4);
    Step(60);  // some 190 re-paths towards the player
    ASSERT_EQ(Count(hnl::bot), 4u);
    EXPECT_EQ(LivePaths(), paths + 4);

    CObjectInstance* doomed = Instances(hnl::bot).front();
    Request(doomed, hnl::die_normal);
    Step(1);
    EXPECT_EQ(ObjectOf(doomed), hnl::useless_placeholder.index);
    EXPECT_EQ(Count(hnl::bot), 3u);
    EXPECT_EQ(Real(doomed, hnl::mygrid), -1);
    EXPECT_EQ(LiveGrids(), grids + 3);
    EXPECT_EQ(LivePaths(), paths + 3);
    // Six pieces are flung; the sheet has two frames, so two stay.
    EXPECT_EQ(Count(hnl::bot_pieces), 2u);
}

// A headshot ends a bot only with its health gone, and no death comes
// while there is no player.
TEST_F(BotTest, ABotDiesOnlyWithItsHealthGoneAndAPlayerThere) {
    Start();
    struct Case {
        double hp;
        bool dies;
    } cases[] = {{0.04, true}, {5, false}};
    for (const Case& c : cases) {
        CObjectInstance* bot = Spawn(hnl::bot, 600, 300);
        SetHp(bot, c.hp);
        Request(bot, hnl::lose_head);
        Set(bot, hnl::die_normal, 0);
        Run(bot, hnl::hnl_Object_bot_Step_2);
        EXPECT_EQ(ObjectOf(bot) == hnl::useless_placeholder.index, c.dies) << c.hp;
        if (!c.dies) {
            EXPECT_EQ(Real(bot, hnl::lose_head), -1);
        }
    }

    RemovePlayer();
    CObjectInstance* bot = Spawn(hnl::bot, 600, 300);
    Request(bot, hnl::die_normal);
    Step(3);
    EXPECT_EQ(ObjectOf(bot), hnl::bot.index);
    Player(PLAYER_X, GROUND_Y);
    Step(1);
    EXPECT_EQ(ObjectOf(bot), hnl::useless_placeholder.index);
}

TEST_F(BotTest, ATrailLastsTenStepsAndGoesInItsEleventh) {
    Start();
    RemovePlayer();
    CObjectInstance* bot = Spawn(hnl::bot, 600, 300);
    Run(bot, hnl::hnl_Object_bot_Step_0);
    ASSERT_FALSE(Instances(hnl::bot_trail).empty());
    CObjectInstance* trail = Instances(hnl::bot_trail).front();
    double id = Id(trail);
    EXPECT_EQ(Real(trail, hnl::originid), Id(bot));
    EXPECT_NEAR(Real(trail, hnl::image_alpha), 0.3, 1e-6);
    Step(10);
    EXPECT_TRUE(Exists(id));
    Step(1);
    EXPECT_FALSE(Exists(id));
}

TEST_F(BotTest, AGeneratorOutOfHealthBecomesAWreckThatStays) {
    Start();
    CObjectInstance* gen = Spawn(hnl::bot_gen, 600, GROUND_Y - 40);
    SetHp(gen, 0.5);
    Step(1);
    EXPECT_EQ(ObjectOf(gen), hnl::bot_gen_splosion.index);
    EXPECT_GE(Count(hnl::blood_particle_black), 10u);
    Step(30);
    EXPECT_EQ(Count(hnl::bot_gen_splosion), 1u);
}

TEST_F(BotTest, ABleederBleedsTwoFramesAHitAndBurstsIntoPiecesThatBleedOn) {
    Start();
    CObjectInstance* bleeder = Spawn(hnl::bleeder, 600, 700);
    Step(1);
    EXPECT_LT(Real(bleeder, hnl::image_index), 3) << "the last frame is never shown";
    EXPECT_EQ(Real(bleeder, hnl::image_speed), 0);
    // A hit lands between the begin step and the end step.
    Set(bleeder, hnl::hp_was, 600);
    SetHp(bleeder, 599);
    Run(bleeder, hnl::hnl_Object_bleeder_Step_2);
    EXPECT_EQ(Real(bleeder, hnl::image_index), 0);
    EXPECT_EQ(Real(bleeder, hnl::image_speed), 1);
    std::vector<double> shown;
    for (int k = 0; k < 4; k++) {
        Step(1);
        shown.push_back(Real(bleeder, hnl::image_index));
    }
    EXPECT_EQ(shown, (std::vector<double>{1, 2, 0, 0}));

    // With its health gone it bursts, player or not.
    double loot = Real(bleeder, hnl::myLoot);
    EXPECT_GE(loot, 12);
    EXPECT_LE(loot, 23);
    SetHp(bleeder, 0.5);
    RemovePlayer();  // a bleeder dies with or without a player
    Step(1);
    EXPECT_EQ(ObjectOf(bleeder), hnl::bleeder_splosion.index);
    size_t pieces = Count(hnl::bleeder_pieces);
    EXPECT_GE(pieces, 3u);
    EXPECT_LE(pieces, 4u);
    for (CObjectInstance* piece : Instances(hnl::bleeder_pieces)) EXPECT_EQ(Real(piece, hnl::myColor), 16711935);
    double bleeding = Real(bleeder, hnl::bleeding);
    EXPECT_GE(bleeding, 30);
    EXPECT_LT(bleeding, 90);
    Set(bleeder, hnl::bleeding, 3);
    Step(5);
    EXPECT_EQ(Count(hnl::bleeder_splosion), 1u) << "the remnant stays after its bleeding";
}

}  // namespace
