// The upgrade system: row lookup, confidence points, unlocks, the page's
// opening and closing, purchases and their effects, "Bling"'s switch,
// medals, splashes, the bench and loot bursts.
#include "tests/worldprops/WorldGame.h"

namespace {

using hnl::Value;

class UpgradesTest : public WorldTest {
protected:
    Value Row(const char* name) {
        return On(hud, [&] { return hnl::scr_swagger_name_number(name); });
    }
    double Points() { return Real(manager, hnl::upgrades_available); }
    // Opens the page and finds the button of an upgrade.
    CObjectInstance* Button(const char* name) {
        if (Count(hnl::swagger_clickable_generic) == 0) On(hud, [] { return hnl::scr_SWAGGER(); });
        for (CObjectInstance* b : Instances(hnl::swagger_clickable_generic))
            if (Text(b, hnl::swag_name) == name) return b;
        return nullptr;
    }
    void Press(CObjectInstance* button, bool right = false) {
        Perform(button, hnl::ev_mouse, right ? hnl::ev_right_press : hnl::ev_left_press);
    }
    double Swag(int k) { return Element(hud, hnl::swag_vars, k).Real(); }
};

TEST_F(UpgradesTest, ARowIsFoundByNameWithTheCallersCounter) {
    EXPECT_EQ(Row("Bling").Real(), 11);
    EXPECT_EQ(Real(hud, hnl::i), 11);
    EXPECT_EQ(Row("Double Jump").Real(), 0);
    EXPECT_EQ(Row("bling").Real(), -1);
    EXPECT_EQ(Real(hud, hnl::i), 12);
    EXPECT_EQ(Row("").Real(), -1);
}

// Every overflow past the bar's size is one point, one a step.
TEST_F(UpgradesTest, ConfidenceOverTheBarBecomesAPointAStep) {
    struct Case {
        double confidence;
        std::vector<double> after;  // the bar after each step
        double points;
    };
    const Case cases[] = {{100, {100}, 0}, {100.5, {0.5}, 1}, {250, {150, 50}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.confidence));
        Set(manager, hnl::upgrades_available, 0);
        Set(manager, hnl::self_confidence, c.confidence);
        size_t splashes = Count(hnl::splash_unlock), sounds = PlaysOf(hnl::snd_confidence_up);
        for (double bar : c.after) {
            Step(1);
            EXPECT_NEAR(Real(manager, hnl::self_confidence), bar, 1e-9);
        }
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(Count(hnl::splash_unlock), splashes + size_t(c.points));
        EXPECT_EQ(PlaysOf(hnl::snd_confidence_up), sounds + size_t(c.points));
    }
}

TEST_F(UpgradesTest, CountersThatReachTheirThresholdsUnlockTogether) {
    int radar = int(Row("Below the Radar").Real()), fmj = int(Row("FMJ").Real());
    EXPECT_EQ(Element(manager, hnl::swag_visible, radar).Real(), 0);
    SetElement(manager, hnl::unlock_progress, radar, 10);
    SetElement(manager, hnl::unlock_progress, fmj, 36);
    size_t splashes = Count(hnl::splash_unlock), sounds = PlaysOf(hnl::snd_unlock_swagger);
    Step(1);
    EXPECT_EQ(Element(manager, hnl::swag_visible, radar).Real(), 1);
    EXPECT_EQ(Element(manager, hnl::swag_visible, fmj).Real(), 1);
    EXPECT_EQ(Count(hnl::splash_unlock), splashes + 4);  // a banner and an icon each
    EXPECT_EQ(PlaysOf(hnl::snd_unlock_swagger), sounds + 2);
}

// Four tiers of "Accuracy" cost 1 + 3 + 5 + 8 points; then it is maxed.
TEST_F(UpgradesTest, AccuracyAtAllFourLevelsCostsSeventeenPoints) {
    Set(manager, hnl::upgrades_available, 20);
    CObjectInstance* accuracy = Button("Accuracy");
    ASSERT_NE(accuracy, nullptr);
    const double costs[] = {1, 3, 5, 8}, effect[] = {0.35, 0.65, 0.05, 0.02};
    double left = 20;
    for (int level = 1; level <= 4; level++) {
        EXPECT_EQ(Real(accuracy, hnl::swag_price), costs[level - 1]);
        Press(accuracy);
        left -= costs[level - 1];
        EXPECT_EQ(Points(), left);
        EXPECT_EQ(Real(accuracy, hnl::unlocks), level);
        EXPECT_NEAR(Swag(4), effect[level - 1], 1e-9);
    }
    EXPECT_EQ(Points(), 3);
    size_t denied = PlaysOf(hnl::snd_denied);
    Press(accuracy);
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(PlaysOf(hnl::snd_denied), denied + 1);
    EXPECT_EQ(Element(manager, hnl::swag_unlocks, 3).Real(), 4);
}

TEST_F(UpgradesTest, ASinglePurchaseIsMadeOnceAndALockedOneNever) {
    Set(manager, hnl::upgrades_available, 5);
    CObjectInstance* jump = Button("Double Jump");
    Press(jump);
    EXPECT_EQ(Points(), 2);
    EXPECT_EQ(Real(jump, hnl::unlocks), 1);
    EXPECT_EQ(Swag(0), 1);
    size_t denied = PlaysOf(hnl::snd_denied);
    Press(jump);
    EXPECT_EQ(Points(), 2);
    Set(manager, hnl::upgrades_available, 50);
    Press(Button("Below the Radar"));  // locked
    EXPECT_EQ(Points(), 50);
    EXPECT_EQ(PlaysOf(hnl::snd_denied), denied + 2);
}

// "FMJ" at its cap still sells: the level stays, the rounds grow.
TEST_F(UpgradesTest, FmjAtItsCapPaysAgainAndTopsUpTheRounds) {
    SetElement(manager, hnl::swag_visible, int(Row("FMJ").Real()), 1);
    Set(manager, hnl::upgrades_available, 40);
    CObjectInstance* fmj = Button("FMJ");
    for (int k = 0; k < 4; k++) Press(fmj);
    EXPECT_EQ(Points(), 40 - 2 - 4 - 6 - 8);
    double rounds = Swag(5), quotient = Real(hud, hnl::fmj_quotient);
    Press(fmj);
    EXPECT_EQ(Points(), 12);
    EXPECT_EQ(Real(fmj, hnl::unlocks), 4);
    EXPECT_EQ(Swag(6), 3);
    EXPECT_NEAR(Swag(5), rounds + 5 * quotient, 1e-9);
    EXPECT_EQ(Swag(7), Swag(5));
}

TEST_F(UpgradesTest, ARightPressSwitchesOnlyBlingOffAndOn) {
    int bling = int(Row("Bling").Real());
    SetElement(manager, hnl::swag_visible, bling, 1);
    Set(manager, hnl::upgrades_available, 11);
    CObjectInstance* button = Button("Bling");
    for (int k = 0; k < 3; k++) Press(button);
    EXPECT_EQ(Swag(18), 1);
    Press(button, true);
    EXPECT_EQ(Element(manager, hnl::swag_enabled, bling).Real(), 0);
    Press(button, true);
    EXPECT_EQ(Element(manager, hnl::swag_enabled, bling).Real(), 1);
    EXPECT_EQ(Swag(15), 1);
    EXPECT_EQ(Swag(16), 1);
    EXPECT_EQ(Swag(17), 1);
    size_t selects = PlaysOf(hnl::snd_select_item);
    Press(Button("Accuracy"), true);
    EXPECT_EQ(PlaysOf(hnl::snd_select_item), selects);
}

// SPACE within the first five steps does nothing; later it fades the page
// out over five steps and takes the buttons and titles away.
TEST_F(UpgradesTest, SpaceClosesThePageOnlyAfterFiveSteps) {
    Button("Double Jump");
    EXPECT_EQ(Count(hnl::swagger_clickable_generic), 12u);
    EXPECT_EQ(Count(hnl::swagger_title), 4u);
    Step(5);
    EXPECT_EQ(Real(manager, hnl::counter), 5);
    Perform(manager, hnl::ev_keypress, 32);
    EXPECT_EQ(Real(manager, hnl::fade), 0);
    Step(1);
    Perform(manager, hnl::ev_keypress, 32);
    EXPECT_EQ(Real(manager, hnl::fade), 1);
    Step(1);
    EXPECT_EQ(Count(hnl::swagger_clickable_generic), 0u);
    EXPECT_EQ(Count(hnl::swagger_title), 0u);
    Step(3);
    EXPECT_TRUE(Get(manager, hnl::visible) == 1);
    Step(1);
    EXPECT_TRUE(Get(manager, hnl::visible) == 0);
    EXPECT_EQ(Real(manager, hnl::image_alpha), 1);
}

// Three steps after it appears a medal counts towards its upgrade.
TEST_F(UpgradesTest, MedalsCountTowardsTheirUpgrades) {
    struct Case {
        const hnl::Resource* sprite;
        const char* name;
    };
    size_t backstabs = PlaysOf(hnl::snd_backstab);
    const Case cases[] = {{&hnl::spr_boom, "FMJ"},
                          {&hnl::spr_backstab, "Below the Radar"},
                          {&hnl::spr_headshot, "Bling"},
                          {&hnl::spr_life_support, nullptr}};
    for (const Case& c : cases) {
        On(hud, [&] { return hnl::scr_medal(500, 500, *c.sprite); });
        Step(2);
        for (const char* n : {"FMJ", "Below the Radar", "Bling"})
            EXPECT_EQ(Element(manager, hnl::unlock_progress, int(Row(n).Real())).Real(), 0);
        Step(1);
        for (const char* n : {"FMJ", "Below the Radar", "Bling"})
            EXPECT_EQ(Element(manager, hnl::unlock_progress, int(Row(n).Real())).Real(),
                      (c.name && std::string(c.name) == n) ? 1 : 0);
        SetElement(manager, hnl::unlock_progress, int(Row("FMJ").Real()), 0);
        SetElement(manager, hnl::unlock_progress, int(Row("Below the Radar").Real()), 0);
        SetElement(manager, hnl::unlock_progress, int(Row("Bling").Real()), 0);
    }
    EXPECT_EQ(PlaysOf(hnl::snd_backstab), backstabs + 1);
}

TEST_F(UpgradesTest, APopUpLivesOneAndAHalfTimesItsFades) {
    On(hud, [] { return hnl::scr_splashspr(512, 384, hnl::spr_confidence_up); });
    CObjectInstance* splash = Instances(hnl::splash_unlock).back();
    Step(90);
    EXPECT_TRUE(Alive(splash, hnl::splash_unlock));
    EXPECT_NEAR(Real(splash, hnl::counter), 90, 1e-9);
    Step(1);
    EXPECT_FALSE(Alive(splash, hnl::splash_unlock));
}

// Whole amounts are paid exactly; a fractional one ends with one small loot
// past it; a second call pays only what the first did not.
TEST_F(UpgradesTest, ALootBurstPaysItsAmount) {
    struct Case {
        double amount;
        double paid;
    };
    const Case cases[] = {{5, 5}, {2.5, 3}, {40, 40}};
    for (const Case& c : cases) {
        CObjectInstance* payer = Create(hnl::splash_unlock, 300, 300);
        size_t small = Count(hnl::loot_small) - Count(hnl::loot_large), large = Count(hnl::loot_large);
        On(payer, [&] { return hnl::scr_burst_loot(c.amount, 600, 900); });
        double paid = double(Count(hnl::loot_small) - Count(hnl::loot_large) - small) +
                      5.0 * double(Count(hnl::loot_large) - large);
        EXPECT_EQ(paid, c.paid) << c.amount;
        if (c.amount <= 5) {
            EXPECT_EQ(Count(hnl::loot_large), large);
        }
        size_t before = Count(hnl::loot_small);
        On(payer, [&] { return hnl::scr_burst_loot(c.amount, 600, 900); });
        EXPECT_EQ(Count(hnl::loot_small), before);
    }
}

// Walking into the bench opens the page and snaps the player to it; while
// the contact lasts, and for 45 steps, touching does not open it again.
TEST_F(UpgradesTest, TheBenchOpensThePageOncePerContact) {
    size_t swaggers = PlaysOf(hnl::snd_SWAGGER);
    CObjectInstance* bench = Create(hnl::swag_bench, 1000, 1000);
    CObjectInstance* guy = Create(hnl::guy, 1500, 1300);
    Perform(bench, hnl::ev_step, 0);
    Set(guy, hnl::x, 1010);
    Set(guy, hnl::y, 1000);
    Collide(bench, guy, hnl::guy);
    EXPECT_TRUE(Get(manager, hnl::visible) == 1);
    EXPECT_EQ(Real(guy, hnl::x), 1000);
    EXPECT_EQ(PlaysOf(hnl::snd_SWAGGER), swaggers + 1);
    EXPECT_EQ(Real(bench, hnl::reswag_counter), 45);
    // Closed again, while the player still stands there.
    Set(manager, hnl::visible, 0);
    Perform(bench, hnl::ev_step, 0);
    Collide(bench, guy, hnl::guy);
    EXPECT_TRUE(Get(manager, hnl::visible) == 0);
    // Stepped off and back within the cooldown.
    Set(guy, hnl::x, 1500);
    Perform(bench, hnl::ev_step, 0);
    Set(guy, hnl::x, 1000);
    Collide(bench, guy, hnl::guy);
    EXPECT_TRUE(Get(manager, hnl::visible) == 0);
    // A right press from off the bench opens it at once, without a sound.
    Set(guy, hnl::x, 1500);
    Perform(bench, hnl::ev_step, 0);
    Perform(bench, hnl::ev_mouse, hnl::ev_right_press);
    EXPECT_TRUE(Get(manager, hnl::visible) == 1);
    EXPECT_EQ(PlaysOf(hnl::snd_SWAGGER), swaggers + 1);
}

// In play the player moves in its own step, before the bench's, so the
// bench's step already sees a contact that has just begun: that contact
// still opens the page, once.
TEST_F(UpgradesTest, TheBenchOpensOnAContactItsStepAlreadySaw) {
    CObjectInstance* bench = Create(hnl::swag_bench, 1000, 1000);
    CObjectInstance* guy = Create(hnl::guy, 1500, 1300);
    Perform(bench, hnl::ev_step, 0);
    Set(guy, hnl::x, 1000);
    Set(guy, hnl::y, 1000);
    Perform(bench, hnl::ev_step, 0);
    Collide(bench, guy, hnl::guy);
    EXPECT_TRUE(Get(manager, hnl::visible) == 1);
    Set(manager, hnl::visible, 0);
    Set(bench, hnl::reswag_counter, 0);
    Perform(bench, hnl::ev_step, 0);
    Collide(bench, guy, hnl::guy);
    EXPECT_TRUE(Get(manager, hnl::visible) == 0) << "a lasting contact opened the page again";
}

}  // namespace
