// The hurt routines on an enemy standing at (500, 368): its box spans x 484
// to 515 and y 336 to 399; its standard head zone reaches down to y 345, the
// narrow one to y 341, the melee head zone to y 351.
#include "tests/damage/DamageTestSupport.h"

namespace {

using namespace hnl;

constexpr double EX = 500, EY = 368;

class HurtTest : public DamageTest {
protected:
    void SetUp() override {
        DamageTest::SetUp();
        enemy_ = MakeEnemy(roach, EX, EY);
    }
    // Runs a hurt script in the enemy with `hitter` as other.
    template <typename Script>
    void Hurt(CObjectInstance* hitter, Script script) {
        On(enemy_, hitter, [&] {
            script();
            return Value();
        });
    }
    bool Exists(CObjectInstance* instance) {
        Value the_id = Get(instance, id);
        return On(enemy_, enemy_, [&] { return instance_exists(the_id); }).Real() > 0.5;
    }
    double Hp() { return Real(enemy_, hp); }
    double Flag(const Var& flag) { return Real(enemy_, flag); }

    CObjectInstance* enemy_ = nullptr;
};

TEST_F(HurtTest, ABulletHitsTheBodyOrTheHeadWithItsHelmet) {
    CObjectInstance* body_shot = MakeShot(bullet, EX, 380);
    Hurt(body_shot, [] { scr_hurt_bullet(-1, other[id], 175, 75); });
    EXPECT_EQ(Hp(), 25);
    EXPECT_TRUE(Exists(body_shot)) << "a bullet flies on";
    EXPECT_EQ(PlaysOf(snd_blood_hit1) + PlaysOf(snd_blood_hit2), 1);

    // A head shot whose damage equals the helmet breaks it and leaves nothing.
    Set(enemy_, hp, 100);
    Set(enemy_, helmet_hp, 175);
    CObjectInstance* head_shot = MakeShot(bullet, EX, 340);
    Hurt(head_shot, [] { scr_hurt_bullet(-1, other[id], 175, 75); });
    EXPECT_EQ(Hp(), 100);
    EXPECT_EQ(Flag(helmet_hp), 0);
    EXPECT_EQ(Flag(lose_helmet), 1);

    // A helmet that holds takes the bullet.
    Set(enemy_, helmet_hp, 500);
    CObjectInstance* held_shot = MakeShot(bullet, EX, 340);
    Hurt(held_shot, [] { scr_hurt_bullet(-1, other[id], 175, 75); });
    EXPECT_EQ(Flag(helmet_hp), 325);
    EXPECT_FALSE(Exists(held_shot));
}

TEST_F(HurtTest, AKillingHeadShotTakesARoachsHead) {
    CObjectInstance* shot = MakeShot(bullet, EX, 340);
    Hurt(shot, [] { scr_hurt_bullet(-1, other[id], 175, 75); });
    EXPECT_LT(Hp(), 0.05);
    EXPECT_EQ(Flag(lose_head), 1);
    EXPECT_EQ(Flag(die_headless), 1);
    EXPECT_EQ(PlaysOf(snd_headshot), 0) << "only a roach that lives on cries out";
}

TEST_F(HurtTest, ArmourStopsBodyShotsAndTheUpgradeBurstsBodyKills) {
    Set(enemy_, armor_scalar, 101);
    CObjectInstance* shot = MakeShot(bullet, EX, 380);
    Hurt(shot, [] { scr_hurt_bullet(-1, other[id], 175, 75); });
    EXPECT_EQ(Hp(), 100);
    EXPECT_EQ(Flag(aggro), 1);
    EXPECT_FALSE(Exists(shot));

    Set(enemy_, armor_scalar, 1);
    Set(enemy_, hp, 100);
    OnHud([] {
        self[swag_vars][6] = 1.5;
        return Value();
    });
    CObjectInstance* fmj = MakeShot(bullet, EX, 380);
    Hurt(fmj, [] { scr_hurt_bullet(-1, other[id], 175, 75); });
    EXPECT_EQ(Hp(), 100 - 112.5);
    EXPECT_EQ(Flag(die_splosion), 1);
    EXPECT_EQ(Flag(die_normal), 0);
}

TEST_F(HurtTest, NoHitWithoutAFriendlyBulletOrThePlayersArm) {
    CObjectInstance* hostile = MakeShot(bullet, EX, 380);
    Set(hostile, friendly, 0);
    Hurt(hostile, [] { scr_hurt_bullet(-1, other[id], 175, 75); });
    EXPECT_EQ(Hp(), 100);
    EXPECT_TRUE(Plays().empty());
    On(arm_, arm_, [] {
        instance_destroy();
        return Value();
    });
    CObjectInstance* shot = MakeShot(bullet, EX, 380);
    Hurt(shot, [] { scr_hurt_bullet(-1, other[id], 175, 75); });
    EXPECT_EQ(Hp(), 100);
}

TEST_F(HurtTest, ABoltPassedAsOtherHurtsAsABulletByItsId) {
    CObjectInstance* bolt_shot = MakeShot(bullet, EX, 380);
    Hurt(bolt_shot, [] { scr_hurt_bullet(-1, other.Number(), 200, 100); });
    EXPECT_EQ(Hp(), 0);
    EXPECT_EQ(Flag(die_normal), 1);
}

TEST_F(HurtTest, AnArmouredRoachClinksEightTimes) {
    CObjectInstance* armoured = MakeEnemy(roach2, 700, EY);
    CObjectInstance* shot = MakeShot(bullet, 700, 380);
    On(armoured, shot, [] {
        scr_hurt_bullet(-1, other[id], 175, 75);
        return Value();
    });
    EXPECT_EQ(PlaysOf(snd_tink) + PlaysOf(snd_casing) + PlaysOf(snd_casing2) + PlaysOf(snd_casing3), 8);
}

TEST_F(HurtTest, PelletsHurtLessWithAgeAndBurstCloseKills) {
    CObjectInstance* old_pellet = MakeShot(bullet_sawedoff, EX, 380);
    Set(old_pellet, counter, 3);
    Hurt(old_pellet, [] { scr_hurt_bullet_sawedoff(-1, other[id], 65, 55); });
    EXPECT_NEAR(Hp(), 100 - 55.0 / 3, 1e-9);
    EXPECT_FALSE(Exists(old_pellet)) << "a pellet is used up by its hit";

    Set(enemy_, hp, 20);
    CObjectInstance* close = MakeShot(bullet_sawedoff, EX, 380);
    Set(close, counter, 2);
    Set(close, counter_increment, 1);
    Hurt(close, [] { scr_hurt_bullet_sawedoff(-1, other[id], 65, 55); });
    EXPECT_EQ(Flag(die_splosion), 1);
}

TEST_F(HurtTest, ShrapnelHurtsMoreAsItFadesAndNotAtAllBehindWalls) {
    CObjectInstance* piece = MakeShot(shrapnel, EX, 380);
    Set(piece, image_alpha, 0.5);
    Hurt(piece, [] { scr_hurt_shrapnel(-1, other[id], 20, 20); });
    EXPECT_EQ(Hp(), 60);

    CObjectInstance* faded = MakeShot(shrapnel, EX, 380);
    Set(faded, image_alpha, 0);
    Hurt(faded, [] { scr_hurt_shrapnel(-1, other[id], 20, 20); });
    EXPECT_EQ(Hp(), 60) << "a piece faded to nothing skips the hit";

    MakeWall(440, 300, 420);
    CObjectInstance* hidden = MakeShot(shrapnel, 400, EY);
    Hurt(hidden, [] { scr_hurt_shrapnel(-1, other[id], 20, 20); });
    EXPECT_EQ(Hp(), 60);
    EXPECT_FALSE(Exists(hidden));
}

TEST_F(HurtTest, MeleeWearsTheBladeAndFinishesByTheSwing) {
    // A knife's body blow: 60 off, between 4 and 11 points of wear.
    Set(hud_, current_item, "knife");
    Set(arm_, sprite_index, spr_arm_knife_slash);
    On(arm_, arm_, [] {
        self[x] = EX;
        self[y] = 380;
        return Value();
    });
    Hurt(arm_, [&] { scr_hurt_knife(-1, other[id], 60, 60); });
    EXPECT_EQ(Hp(), 40);
    double wear = 125 - Real(hud_, knife_hp);
    EXPECT_GE(wear, 4);
    EXPECT_LE(wear, 11);
    EXPECT_EQ(PlaysOf(snd_melee_slice), 1);

    // The axe on the head of an enemy left below 60: an explosive death.
    Set(hud_, current_item, "axe");
    Set(arm_, sprite_index, spr_arm_axe_swing);
    Set(arm_, y, 342);
    Set(enemy_, hp, 100);
    Hurt(arm_, [&] { scr_hurt_knife(-1, other[id], 50, 50); });
    EXPECT_EQ(Hp(), 50);
    EXPECT_EQ(Flag(die_splosion), 1);

    // A katana kill on the body of an exgol is a normal death.
    CObjectInstance* gol = MakeEnemy(exgol, 700, EY);
    Set(gol, hp, 10);
    Set(arm_, sprite_index, spr_arm_katana_swing);
    Set(arm_, x, 700);
    Set(arm_, y, 380);
    Set(hud_, current_item, "katana");
    On(gol, arm_, [] {
        scr_hurt_knife(-1, other[id], 80, 80);
        return Value();
    });
    EXPECT_EQ(Real(gol, die_normal), 1);
    EXPECT_EQ(Real(gol, die_headless), 0);
}

TEST_F(HurtTest, ArmourTurnsMeleeAsideFromTheBody) {
    Set(enemy_, armor_scalar, 101);
    Set(arm_, x, EX);
    Set(arm_, y, 380);
    Set(hud_, current_item, "rifle");
    Set(arm_, sprite_index, spr_arm_rifle);
    Hurt(arm_, [&] { scr_hurt_knife(-1, other[id], 40, 40); });
    EXPECT_EQ(Hp(), 100);
    EXPECT_EQ(Flag(aggro), 1);
}

TEST_F(HurtTest, ANadeBlastScalesItsRadiusAndDamageAndFallsOffWithDistance) {
    struct Case {
        const char* what;
        double distance;
        double loss;
    };
    // A blast of scale 1: radius 175, body damage 400. Outside the radius the
    // damage is capped at half of that (also at exactly one pixel past the
    // radius, where the falloff divides by nothing), a flat 30 less than a
    // pixel past it, and falls off with the distance further out.
    const Case cases[] = {{"at one pixel past the radius", 176, 200},
                          {"less than a pixel past it", 175.5, 30},
                          {"far out", 176 + 70, 0.5 * 400 / 70 * 35}};
    for (const Case& c : cases) {
        Set(enemy_, hp, 1000);
        CObjectInstance* blast = MakeShot(nadesplosion, EX - c.distance, EY);
        Hurt(blast, [] { scr_hurt_blast(-1, other[id], 400, 400, 175); });
        EXPECT_NEAR(1000 - Hp(), c.loss, 1e-4) << c.what;
        EXPECT_EQ(Real(enemy_, damage_body_original), 200) << c.what;
        On(blast, blast, [] {
            instance_destroy();
            return Value();
        });
    }
    // A nade's blast, scale 0.8: radius 140 and 14/15 of the body damage; in
    // the radius the helmet comes off and half the damage is done.
    const double body = 400.0 * 14 / 15;
    // Inside the radius: the helmet comes off and half the damage is done.
    Set(enemy_, hp, 1000);
    Set(enemy_, helmetless, 0);
    CObjectInstance* near_blast = MakeShot(nadesplosion, EX - 50, EY);
    Set(near_blast, image_xscale, 0.8);
    Hurt(near_blast, [] { scr_hurt_blast(-1, other[id], 400, 400, 175); });
    EXPECT_NEAR(Real(enemy_, critical_radius), 140, 1e-4);
    EXPECT_NEAR(1000 - Hp(), body / 2, 1e-4);
    EXPECT_EQ(Flag(lose_helmet), 1);
}

TEST_F(HurtTest, FiveWalledLinesShieldAnEnemyFromABlastEntirely) {
    CObjectInstance* armoured = MakeEnemy(roach2, EX, EY);
    MakeWall(420, 300, 420);
    CObjectInstance* blast = MakeShot(nadesplosion, 360, EY);
    Set(blast, image_xscale, 0.8);
    On(armoured, blast, [] {
        scr_hurt_blast(-1, other[id], 400, 400, 175);
        return Value();
    });
    EXPECT_EQ(Real(armoured, hp), 100);
    EXPECT_EQ(PlaysOf(snd_tink), 0);
    // An unfriendly blast does nothing either.
    Set(blast, friendly, 0);
    Hurt(blast, [] { scr_hurt_blast(-1, other[id], 400, 400, 175); });
    EXPECT_EQ(Hp(), 100);
}

TEST_F(HurtTest, SpikesBrakeAndCutEveryStepButNotTheSpikeProof) {
    CObjectInstance* spike_row = Create(spikes, EX, 400);
    Set(enemy_, hsp, 6);
    Hurt(spike_row, [] { scr_hurt_spikes(-1, other.Number(), 65, 50); });
    EXPECT_EQ(Hp(), 95);
    EXPECT_DOUBLE_EQ(Real(enemy_, hsp), 5);
    Set(enemy_, hp, -99);
    Hurt(spike_row, [] { scr_hurt_spikes(-1, other.Number(), 65, 50); });
    EXPECT_EQ(Flag(die_normal), 1);
    EXPECT_EQ(Flag(die_splosion), 1);
    EXPECT_EQ(Flag(die_headshot), 1);

    CObjectInstance* proof = MakeEnemy(roach, 700, EY);
    Set(proof, armor_scalar, 101);
    On(proof, spike_row, [] {
        scr_hurt_spikes(-1, other.Number(), 65, 50);
        return Value();
    });
    EXPECT_EQ(Real(proof, hp), 100);
}

}  // namespace
