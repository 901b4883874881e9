// The reload check, the refill at the reload's end and the gain of
// ammunition, with the hud's step countdown played here as the hud does it.
#include "tests/damage/DamageTestSupport.h"

namespace {

using namespace hnl;

class ReloadTest : public DamageTest {
protected:
    // One step of the hud's reload part: the check while alive, the
    // countdown, and the refill when it reaches 0. True in the step of a
    // refill.
    bool HudStep() {
        return OnHud([] {
                   if (self[hp] > 0.05) scr_check_for_reload();
                   if (self[reload_counter] > 0) self[reload_counter] -= 1;
                   if (self[reload_counter] == 0) {
                       self[reload_counter] = -1;
                       scr_reload();
                       return Value(1);
                   }
                   return Value(0);
               }).Real() > 0.5;
    }
    double HudReal(const Var& variable) { return Real(hud_, variable); }
};

TEST_F(ReloadTest, AnEmptyPistolIsRefilled24StepsAfterTheReloadBegins) {
    Set(hud_, current_item, "pistol");
    Set(hud_, pistol_ammo, 12);
    EXPECT_FALSE(HudStep());
    EXPECT_EQ(HudReal(reload_counter), 24);  // 25, less this step's countdown
    EXPECT_EQ(PlaysOf(snd_clip_reload), 1);
    int refilled_after = 0;
    for (int step = 1; step <= 30 && !refilled_after; step++)
        if (HudStep()) refilled_after = step;
    EXPECT_EQ(refilled_after, 24);
    EXPECT_EQ(HudReal(pistol_clip), 6);
    EXPECT_EQ(HudReal(pistol_ammo), 6);
    EXPECT_EQ(HudReal(reload_counter), -1);
    EXPECT_EQ(PlaysOf(snd_clip_reload), 1) << "holding an empty reserve begins nothing more";
}

TEST_F(ReloadTest, TheReloadFactorSetsTheTimerAndTheSound) {
    struct Case {
        const char* gun;
        double factor;
        double timer;  // as the check sets it
        const Resource* sound;
    };
    const Case cases[] = {{"rifle", 0.4, 13, &snd_fast_reload},
                          {"blaster", 0.4, 12, &snd_fast_reload},
                          {"rifle", 1, 32, &snd_clip_reload},
                          {"bow", 1, 55, nullptr}};
    for (const Case& c : cases) {
        AudioRecord_Clear();
        OnHud([&] {
            self[current_item] = c.gun;
            self[swag_vars][8] = c.factor;
            self[reload_counter] = -1;
            self[rifle_clip] = 0;
            self[rifle_ammo] = 30;
            self[blaster_clip] = 0;
            self[blaster_ammo] = 30;
            self[bow_clip] = 0;
            self[bow_ammo] = 3;
            scr_check_for_reload();
            return Value();
        });
        EXPECT_EQ(HudReal(reload_counter), c.timer) << c.gun << " " << c.factor;
        EXPECT_EQ(Plays().size(), c.sound ? 1u : 0u) << c.gun;
        if (c.sound && !Plays().empty()) {
            EXPECT_EQ(Plays()[0].sound, c.sound->index) << c.gun;
        }
    }
}

TEST_F(ReloadTest, AFactorOfNothingRefillsInTheStepTheReloadBegins) {
    OnHud([] {
        self[swag_vars][8] = 0;
        self[current_item] = "pistol";
        self[pistol_ammo] = 4;
        return Value();
    });
    EXPECT_TRUE(HudStep());
    EXPECT_EQ(HudReal(pistol_clip), 4);
    EXPECT_EQ(HudReal(pistol_ammo), 0);
}

TEST_F(ReloadTest, NothingBeginsWithoutRoundsOrOutsideAGunOrWhileAReloadRuns) {
    Set(hud_, current_item, "pistol");
    for (int step = 0; step < 5; step++) HudStep();  // clip 0, reserve 0
    EXPECT_EQ(HudReal(reload_counter), -1);
    Set(hud_, current_item, "katana");
    Set(hud_, pistol_ammo, 12);
    HudStep();
    EXPECT_EQ(HudReal(reload_counter), -1);
    EXPECT_TRUE(Plays().empty());
    // A dead player begins nothing, but a running reload still ends.
    Set(hud_, current_item, "pistol");
    HudStep();
    Set(hud_, hp, 0.05);
    for (int step = 0; step < 24; step++) HudStep();
    EXPECT_EQ(HudReal(pistol_clip), 6);
    Set(hud_, pistol_clip, 0);
    HudStep();
    EXPECT_EQ(HudReal(reload_counter), -1);
}

TEST_F(ReloadTest, AGunSwitchDuringAReloadLosesNoRounds) {
    // The pistol's reload begins; the rifle, with 10 loaded and 30 spare, is
    // in hand when the timer runs out: its clip goes back to the reserve
    // before the refill, and the pistol keeps its rounds for a reload of its
    // own when held again.
    OnHud([] {
        self[current_item] = "pistol";
        self[pistol_ammo] = 12;
        self[rifle_clip] = 10;
        self[rifle_ammo] = 30;
        return Value();
    });
    HudStep();
    Set(hud_, current_item, "rifle");
    bool refilled = false;
    for (int step = 0; step < 30 && !refilled; step++) refilled = HudStep();
    ASSERT_TRUE(refilled);
    EXPECT_EQ(HudReal(rifle_clip), 24);
    EXPECT_EQ(HudReal(rifle_ammo), 16);
    EXPECT_EQ(HudReal(pistol_clip) + HudReal(pistol_ammo), 12);
    Set(hud_, current_item, "pistol");
    HudStep();
    EXPECT_EQ(HudReal(reload_counter), 24) << "the empty pistol reloads at once";
}

TEST_F(ReloadTest, ACrateAddsClipsToTheGunsCarriedAndHoldsThemToTheirCaps) {
    struct Case {
        const char* carried[2];
        double number;
        Var* reserve;
        double before, after;
    };
    const Case cases[] = {
        {{"pistol", "sawedoff"}, 3, &pistol_ammo, 0, 18},
        {{"pistol", "sawedoff"}, 3, &sawedoff_ammo, 0, 6},
        {{"rocket", "empty"}, 3, &rocket_ammo, 0, 3},        // 6, cut to the cap
        {{"assault", "empty"}, 3, &assault_ammo, 100, 108},  // 208, cut
        {{"pistol", "empty"}, 0, &pistol_ammo, 25, 18},      // the hud's call: caps only
        {{"pistol", "empty"}, 0, &pistol_ammo, 10, 10},
        {{"pistol", "pistol"}, 3, &pistol_ammo, 0, 18},  // 18, then 36 cut to 18
        {{"rail", "katana"}, 3, &rail_ammo, 0, 0},
        {{"empty", "empty"}, 3, &pistol_ammo, 25, 25},  // not carried: not capped either
    };
    for (const Case& c : cases) {
        OnHud([&] {
            self[slots][0] = c.carried[0];
            self[slots][1] = c.carried[1];
            self[pistol_ammo] = 0;
            self[sawedoff_ammo] = 0;
            self[*c.reserve] = c.before;
            scr_add_ammo(c.number);
            return Value();
        });
        EXPECT_EQ(HudReal(*c.reserve), c.after) << c.carried[0] << "+" << c.carried[1] << " x" << c.number;
        EXPECT_EQ(HudReal(i), 9);
        EXPECT_EQ(HudReal(number), c.number);
    }
}

TEST_F(ReloadTest, GrenadesGainOneAVisitUpToTheirCap) {
    // "nades" in two slots: the slot loop still visits each of 0 to 8 once.
    OnHud([] {
        self[slots][2] = "nades";
        self[quantities][2] = 6;
        self[slots][5] = "nades";
        self[nade_ammo] = 6;
        scr_add_ammo(3);
        return Value();
    });
    EXPECT_EQ(HudReal(nade_ammo), 8);
    EXPECT_EQ(HudReal(i), 9);
    // At the cap a crate brings them back down to it.
    OnHud([] {
        scr_add_ammo(3);
        return Value();
    });
    EXPECT_EQ(HudReal(nade_ammo), 8);
    EXPECT_EQ(OnHud([] { return Value(self[quantities][2]); }), 8);
    EXPECT_EQ(HudReal(i), 9);
}

}  // namespace
