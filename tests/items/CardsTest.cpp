// The item and weapon cards: how long a filled card holds and fades, the
// weapon card's bars from the hud's numbers, the inventory watch, research
// on hover and the enemies' cards.
#include <cmath>
#include <string>
#include <vector>

#include "tests/items/ItemsGame.h"

namespace {

using hnl::Value;

// Fills the item card as a card script does, from the hud (off the bar).
void Fill(CObjectInstance* caller, double hp, double hpMax) {
    hnl::Frame frame(caller, caller);
    hnl::scr_item_profile(300, 300, hnl::spr_glass, "Title", "Text", "katana", hp, hpMax);
}

class CardsTest : public ItemsTest {};

// No hit points: hidden in the 13th step. Hit points: fully opaque (level
// at least 1) for 26 steps and hidden in the 40th.
TEST_F(CardsTest, AFilledCardHoldsByItsHitPointsThenFades) {
    Begin();
    struct Case {
        double hp;
        int opaqueSteps;
        int hiddenIn;
    };
    for (const Case& c : {Case{-1, 0, 13}, Case{50, 26, 40}}) {
        SCOPED_TRACE(c.hp);
        Fill(hud, c.hp, c.hp < 0 ? -1 : 100);
        EXPECT_EQ(Real(card, hnl::visible), 1);
        EXPECT_EQ(Real(card, hnl::image_alpha), c.hp < 0 ? 1 : 3);
        for (int step = 1; step <= c.hiddenIn; step++) {
            Step(1);
            if (step <= c.opaqueSteps) {
                EXPECT_GE(Real(card, hnl::image_alpha), 1) << "step " << step;
            }
            if (step == c.opaqueSteps + 1) {
                EXPECT_LT(Real(card, hnl::image_alpha), 1) << "step " << step;
            }
            EXPECT_EQ(Real(card, hnl::visible), step < c.hiddenIn ? 1 : 0) << "step " << step;
        }
        EXPECT_EQ(Real(card, hnl::image_alpha), 1.5);
        EXPECT_EQ(Real(card, hnl::fade), 0);
    }
}

// The inspection sound plays once per opening, again only after the level
// has fallen below 0.9.
TEST_F(CardsTest, TheInspectionSoundPlaysOncePerOpening) {
    Begin();
    for (int step = 0; step < 5; step++) {
        Fill(hud, -1, -1);
        Step(1);
    }
    EXPECT_EQ(PlaysOf(hnl::snd_inspect), 1u);
    Step(3);
    Fill(hud, -1, -1);
    EXPECT_EQ(PlaysOf(hnl::snd_inspect), 2u);
}

// The weapon card turns the shown gun's hud numbers into bars, held between
// 3 and the maxima; a time between shots of 0 is the fastest fire.
TEST_F(CardsTest, TheWeaponCardsBarsComeFromTheHudClamped) {
    Begin();
    struct Case {
        const hnl::Var* variable;
        double value;
        const hnl::Var* bar;
        double expected;
    };
    const Case cases[] = {
        {&hnl::pistol_inaccuracy, 120, &hnl::accuracy, 3},       {&hnl::pistol_inaccuracy, 10, &hnl::accuracy, 90},
        {&hnl::pistol_reload_time, 70, &hnl::reload_speed, 3},   {&hnl::pistol_reload_time, 40, &hnl::reload_speed, 40},
        {&hnl::pistol_time_shot, 0, &hnl::rate_of_fire, 100},    {&hnl::pistol_time_shot, 8, &hnl::rate_of_fire, 25},
        {&hnl::pistol_damage_head, 400, &hnl::damage_head, 150}, {&hnl::pistol_damage_body, 0, &hnl::damage_body, 0},
        {&hnl::pistol_clip_cap, 60, &hnl::clip_size, 40},
    };
    Set(gunCard, hnl::weapon, "pistol");
    for (const Case& c : cases) {
        SetHud(*c.variable, c.value);
        Step(1);
        EXPECT_EQ(Real(gunCard, *c.bar), c.expected) << c.value;
        EXPECT_TRUE(Running()) << Output();
    }
    EXPECT_EQ(Text(gunCard, hnl::special), "none");
}

// The crossbow shows its own numbers, never those of the gun shown before.
TEST_F(CardsTest, TheCrossbowCardShowsTheCrossbowsNumbers) {
    Begin();
    SetHud(hnl::hsniper_damage_head, 140);
    SetHud(hnl::bow_damage_head, 77);
    Set(gunCard, hnl::weapon, "hsniper");
    Step(1);
    EXPECT_EQ(Text(gunCard, hnl::special), "scope");
    Set(gunCard, hnl::weapon, "bow");
    Step(1);
    EXPECT_EQ(Real(gunCard, hnl::damage_head), 77);
    EXPECT_EQ(Text(gunCard, hnl::special), "none");
}

// A gun's card opens right of and above the gun, pushed back into the view
// at its right edge.
TEST_F(CardsTest, AGunsCardIsPlacedBesideItInsideTheView) {
    Begin();
    struct Case {
        double gunX, gunY, cardX, cardY;
    };
    for (const Case& c : {Case{300, 400, 363.75, 400 - 287.0 / 12}, Case{1000, 400, 1024 - 255, 400 - 287.0 / 12}}) {
        Set(gunCard, hnl::visible, 0);
        On(hud, [&] {
            hnl::scr_profile_pistol(c.gunX, c.gunY);
            return Value();
        });
        EXPECT_NEAR(Real(gunCard, hnl::x), c.cardX, 1e-4);  // positions are single precision
        EXPECT_NEAR(Real(gunCard, hnl::y), c.cardY, 1e-4);
        EXPECT_EQ(Text(gunCard, hnl::title), "Revolver");
        EXPECT_EQ(Real(hud, hnl::xpos), c.gunX);
    }
}

// Resting on a quick slot: the first step takes the word, the next six
// count, and the seventh opens the card under the slot.
TEST_F(CardsTest, RestingOnAQuickSlotOpensItsCardInTheSeventhStep) {
    std::map<int, Pointer> pointer;
    pointer[0] = Pointer{256 + 3 * 64 + 32, 32};
    Begin(pointer, 40);
    Step(2);
    Put(3, "key");
    for (int step = 1; step <= 7; step++) {
        Step(1);
        EXPECT_EQ(Real(card, hnl::visible), step == 7 ? 1 : 0) << "step " << step;
    }
    EXPECT_EQ(Text(card, hnl::title), "Silver Key");
    EXPECT_EQ(Real(card, hnl::x), 448);
    EXPECT_EQ(Real(card, hnl::y), 64);
    // While a slot is dragged no card is refilled: the card fades away.
    SetHud(hnl::slot_grabbed, 3);
    Step(14);
    EXPECT_EQ(Real(card, hnl::visible), 0);
}

// A card without a maximum to scale by draws its bars empty: at each bar's
// place only the empty bar (spr_hp_scaler, 128 x 24 with its origin at the
// left middle, at scale 0.75), where a maximum adds the fill over it. (A
// helmet's adhesion row takes the hud's ceiling, which the hud's step keeps
// at the worn kind's, never 0.)
TEST_F(CardsTest, ACardWithoutAMaximumDrawsAnEmptyBar) {
    Begin();
    SetHud(hnl::adhesion, 50);
    struct Case {
        const char* word;
        double hpMax;
        std::vector<int> quadsPerRow;
    };
    const Case cases[] = {
        {"katana", 100, {2}},
        {"katana", 0, {1}},
        {"sgol_helmet", 100, {2, 2}},
        {"sgol_helmet", 0, {1, 2}},
    };
    KeepVertices();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " hp max " + std::to_string(c.hpMax));
        On(hud, [&] {
            hnl::scr_item_profile(300, 300, hnl::spr_glass, "Title", "Text", c.word, 10, c.hpMax);
            return Value();
        });
        Step(1);
        ClearDrawn();
        Step(1);
        ASSERT_TRUE(Running()) << Output();
        ASSERT_EQ(Real(card, hnl::visible), 1);
        double bx = Real(card, hnl::x) + Real(card, hnl::xoffset) + 32;
        for (size_t row = 0; row < c.quadsPerRow.size(); row++) {
            double y = Real(card, hnl::y) + Real(card, hnl::voffset) + row * Real(card, hnl::vsep);
            std::vector<DrawnQuad> bars;
            for (const DrawnQuad& quad : DrawnQuads())
                if (std::fabs(quad.left - bx) < 0.5 && std::fabs(quad.CentreY() - y) < 0.5 &&
                    std::fabs(quad.bottom - quad.top - 24) < 0.5)
                    bars.push_back(quad);
            ASSERT_EQ(bars.size(), static_cast<size_t>(c.quadsPerRow[row])) << "row " << row;
            EXPECT_NEAR(bars[0].right - bars[0].left, 96, 0.5) << "the empty bar first, at its whole length";
        }
    }
}

// Six hovered End Steps within reach credit research once and open the card;
// a step off the item starts the count again.
TEST_F(CardsTest, HoveringAnItemCreditsResearchOnceAndShowsItsCard) {
    Begin();
    CObjectInstance* guy = Player(500, 1300);
    CObjectInstance* trowel = Create(hnl::trowel, 700, 1300);
    Step(30);  // both settle on the floor
    double before = HudReal(hnl::research);
    CursorAt(Real(trowel, hnl::x), Real(trowel, hnl::y));
    for (int step = 1; step <= 8; step++) {
        Step(1);
        ASSERT_NEAR(Real(cursor, hnl::x), Real(trowel, hnl::x), 1)
            << Real(cursor, hnl::y) << " " << Real(trowel, hnl::y);
        EXPECT_EQ(Real(trowel, hnl::hover_counter), step);
        EXPECT_EQ(HudReal(hnl::research), before + (step >= 6 ? 10 : 0)) << "step " << step;
    }
    EXPECT_EQ(Real(card, hnl::visible), 1);
    EXPECT_EQ(Text(card, hnl::title), "Trowel");
    EXPECT_EQ(HudReal(hnl::research_opacity), HudReal(hnl::research_opacity_max));
    CursorAt(100, 100);
    Step(1);
    EXPECT_EQ(Real(trowel, hnl::hover_counter), 0);
    // Out of reach: the player exactly at the reach does not inspect.
    Set(trowel, hnl::inspect_distance, std::abs(Real(trowel, hnl::x) - Real(guy, hnl::x)));
    Set(trowel, hnl::y, Real(guy, hnl::y));
    CursorAt(Real(trowel, hnl::x), Real(trowel, hnl::y));
    On(trowel, [] {
        hnl::event_perform(3, 2);
        return Value();
    });
    EXPECT_EQ(Real(trowel, hnl::hover_counter), 0);
}

// The enemies' cards show the enemy's live hit points and link to it.
TEST_F(CardsTest, AnEnemysCardShowsItsHitPointsAndLinksToIt) {
    Begin();
    struct Case {
        hnl::ScriptEntry script;
        const char* title;
        const char* text;
        const char* word;
    };
    const Case cases[] = {
        {hnl::hnl_Script_scr_research_shawroach, "Roach Shaman",
         " This breed of support roaches can heal nearby comrades.", "shawroach"},
        {hnl::hnl_Script_scr_research_nroach, "Roach Sniper",
         "The brightest Support Roaches become Roach Snipers. They can operate Hammerhead Sniper Turrets.", "roach"},
        {hnl::hnl_Script_scr_research_mwraith, "Wraith Maurader",
         "Mauraders are known for their ability to land a headshot.", "mwraith"},
    };
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(hnl::trowel, 400, 400);
        Set(enemy, hnl::hp, 30);
        Set(enemy, hnl::hp_max, 60);
        On(enemy, [&] { return hnl::CallScriptWith(c.script, 420, 380); });
        EXPECT_EQ(Text(card, hnl::title), c.title);
        EXPECT_EQ(Text(card, hnl::text), c.text);
        EXPECT_EQ(Text(card, hnl::item), c.word);
        EXPECT_EQ(Real(card, hnl::hp), 30);
        EXPECT_EQ(Real(card, hnl::hp_max), 60);
        EXPECT_EQ(Get(card, hnl::hp_idlink), Get(enemy, hnl::id));
        EXPECT_EQ(Real(enemy, hnl::xpos), 420);
    }
}

// The ammunition cards count the pickup's load in the room and the carried
// reserve over the quick bar; gas counts by the hundred.
TEST_F(CardsTest, AmmunitionCardsCountTheirRounds) {
    Begin();
    CObjectInstance* box = Create(hnl::gas_shells, 400, 400);
    Set(box, hnl::drop_ammo_amount, 250);
    On(box, [] { return hnl::scr_research_gas_shells(400, 400); });
    EXPECT_EQ(Text(card, hnl::title), "Gas Cartridges X 3");
    Set(box, hnl::drop_ammo_amount, 12);
    On(box, [] { return hnl::scr_research_rifle_shells(400, 400); });
    EXPECT_EQ(Text(card, hnl::title), "rifle ammo X12");
}

// With both cards up, the item card gives way to the weapon card: its step
// comes first (the lower object index) and hides it, so the weapon card's
// own rule of giving way to a newer item card finds no item card showing.
TEST_F(CardsTest, TheItemCardGivesWayToTheWeaponCard) {
    Begin();
    struct Case {
        double gunCounter, itemCounter;
    };
    for (const Case& c : {Case{10, 5}, Case{10, 10}, Case{2, 0}}) {
        Set(gunCard, hnl::visible, 1);
        Set(gunCard, hnl::fade, 0);
        Set(gunCard, hnl::counter, c.gunCounter);
        Set(card, hnl::visible, 1);
        Set(card, hnl::fade, 0);
        Set(card, hnl::counter, c.itemCounter);
        Step(1);
        EXPECT_EQ(Real(gunCard, hnl::visible), 1) << c.gunCounter << " " << c.itemCounter;
        EXPECT_EQ(Real(card, hnl::visible), 0);
    }
    // The message box hides both.
    Set(card, hnl::visible, 1);
    Set(message, hnl::visible, 1);
    Step(1);
    EXPECT_EQ(Real(gunCard, hnl::visible), 0);
    EXPECT_EQ(Real(card, hnl::visible), 0);
}

}  // namespace
