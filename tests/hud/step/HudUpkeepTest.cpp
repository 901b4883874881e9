// The upkeep of the hud's step: the worn helmet and armour, the grip, the
// melee weapons that break, the stacks that run out, the focus of the mouse
// and the housekeeping of health and fire-readiness.
#include "tests/hud/step/HudStepSupport.h"

namespace {

using hnl::Value;

TEST_F(HudStepTest, TheArmourSlotsDecideWhatIsWorn) {
    // Either slot can supply a helmet or an armour. In the third and fourth rows both slots hold
    // the same kind, and the piece in the other kind's slot is the one worn: the helmet from slot
    // 10, the armour from slot 9. The kind that is missing then reads as none.
    const struct {
        const char* helmetSlot;
        const char* armorSlot;
        const char* helmet;
        const char* armor;
        double massHelmet, massArmor, adhesionMax, scaler;
    } cases[] = {
        {"empty", "empty", "none", "none", 0, 0, 100, 1},
        {"sgol_helmet", "armor_med", "sgol_helmet", "armor_med", 0.04, 0.06, 225, 0.48},
        {"cwraith_helmet", "sgol_helmet", "sgol_helmet", "none", 0.04, 0, 225, 1},
        {"armor_hev", "armor_light", "none", "armor_hev", 0, 0.08, 100, 0.22},
        {"cowboy_helmet", "armor_roach", "cowboy_helmet", "armor_roach", 0, 0.35, 1, 0.0600000000000001},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Start()) << Output();
        Put(9, c.helmetSlot);
        Put(10, c.armorSlot);
        // From 80 the grip climbs by 0.1 to 80.1 where the maximum allows it. With the maximum of
        // 1 in the last row it is cut to 1 at once.
        Set(hud_, hnl::adhesion, 80);
        Step(1);
        EXPECT_EQ(Get(hud_, hnl::helmet), Value(c.helmet)) << c.helmetSlot;
        EXPECT_EQ(Get(hud_, hnl::armor), Value(c.armor)) << c.armorSlot;
        EXPECT_NEAR(HudReal(hnl::mass_helmet), c.massHelmet, 1e-12) << c.helmetSlot;
        EXPECT_NEAR(HudReal(hnl::mass_armor), c.massArmor, 1e-12) << c.armorSlot;
        EXPECT_EQ(HudReal(hnl::adhesion_max), c.adhesionMax) << c.helmetSlot;
        // The comparison is exact, so the long literal in the last row matters and rounding it to
        // 0.06 would make the check fail.
        EXPECT_EQ(HudReal(hnl::armor_damage_scaler), c.scaler) << c.armorSlot;
        EXPECT_NEAR(HudReal(hnl::adhesion), std::min(80.1, c.adhesionMax), 1e-9) << "climbs, or is cut";
        EndGame();
    }
}

TEST_F(HudStepTest, HeavyItemsInHandAddMass) {
    const struct {
        const char* word;
        double mass;
    } cases[] = {{"axe", 0.2}, {"rail", 0.15}, {"cleaver", 0.08}, {"katana", 0}, {"empty", 0}};
    ASSERT_TRUE(Start()) << Output();
    // The melee weapons need durability, or the step would break them and empty the slot before
    // their mass could be read.
    for (const hnl::Var* durability : {&hnl::axe_hp, &hnl::cleaver_hp, &hnl::katana_hp}) Set(hud_, *durability, 100);
    // All the words go through one game, so the katana after the cleaver also shows that the added
    // mass is taken away again.
    for (const auto& c : cases) {
        Put(0, c.word);
        Step(2);  // the item in hand is taken after the mass in a step
        EXPECT_EQ(HudReal(hnl::mass_heavy_weapon), c.mass) << c.word;
    }
}

TEST_F(HudStepTest, AHelmetWithoutGripOrDurabilityIsLost) {
    // Grip at zero is enough by itself, even with an empty slot. Durability counts only while a
    // helmet is worn, and the limit lies between 0.04, which loses it, and 0.05, which does not.
    const struct {
        const char* helmetSlot;
        double adhesion, helmetHp;
        bool lost;
    } cases[] = {
        {"empty", 0, 0, true},
        {"sgol_helmet", 50, 0.04, true},
        {"sgol_helmet", 50, 0.05, false},
        {"empty", 50, 0, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Start()) << Output();
        Put(9, c.helmetSlot);
        Set(hud_, hnl::helmet_hp, 300);
        Step(1);  // the helmet is found
        Set(hud_, hnl::adhesion, c.adhesion);
        Set(hud_, hnl::helmet_hp, c.helmetHp);
        // Cleared just before the step under test, so that a 1 can only come from that step.
        Set(guy_, hnl::lose_helmet, 0);
        Step(1);
        EXPECT_EQ(Real(guy_, hnl::lose_helmet), c.lost ? 1 : 0) << c.helmetSlot << " " << c.adhesion;
        EndGame();
    }
}

// Both katanas share one durability. At 0.04 it is worn out, so step 1 breaks the one in the
// lowest slot and sets the durability to 0. That still counts as worn out, and step 2 takes the
// katana in slot 5.
TEST_F(HudStepTest, WornOutMeleeWeaponsBreakOneSlotAStep) {
    ASSERT_TRUE(Start()) << Output();
    Put(1, "katana");
    Put(5, "katana");
    Put(6, "axe");
    Set(hud_, hnl::katana_hp, 0.04);
    Set(hud_, hnl::axe_hp, 0.05);
    Step(1);
    EXPECT_EQ(At(hud_, hnl::slots, 1), Value("empty"));
    EXPECT_EQ(At(hud_, hnl::quantities, 1), Value(0));
    EXPECT_EQ(At(hud_, hnl::slots, 5), Value("katana"));
    EXPECT_EQ(Count(hnl::katana_broken), 1u);
    // The broken piece appears at the player, whom Start placed at x = 400.
    EXPECT_EQ(Real(First(hnl::katana_broken), hnl::x), 400);
    EXPECT_EQ(HudReal(hnl::katana_hp), 0);
    Step(1);
    EXPECT_EQ(At(hud_, hnl::slots, 5), Value("empty"));
    EXPECT_EQ(Count(hnl::katana_broken), 2u);
    EXPECT_EQ(At(hud_, hnl::slots, 6), Value("axe")) << "0.05 is not worn out";
    EXPECT_EQ(Count(hnl::axe_broken), 0u);
}

// The selection and the arm after a stack in the bar runs out.
TEST_F(HudStepTest, UsedUpStacksEmptyTheirSlots) {
    // When the selected stack runs out, the selection steps down to the next slot and passes over
    // grenades: from 3 it goes to the trowel at 2, or past the nades to the rifle at 1. From slot
    // 0 it wraps to 10, which is empty. In the last row the selection is not on a vial and stays
    // at 0.
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::vector<double> counts;
        int selected;
        double index;
        const char* inHand;
    } cases[] = {
        {"a vial under the selection", {"pistol", "rifle", "trowel", "health_green"}, {1, 1, 1, 0}, 3, 2, "trowel"},
        {"then past grenades", {"pistol", "rifle", "nades", "health_green"}, {1, 1, 2, 0}, 3, 1, "rifle"},
        {"the orange glowstick", {"glowstick_orange"}, {0}, 0, 10, "empty"},
        {"grenades, no further step", {"nades"}, {0}, 0, 10, "empty"},
        {"two slots of one word", {"pistol", "health_green", "", "", "health_green"}, {1, 0, 0, 0, 3}, 0, 0, "pistol"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Start()) << Output();
        Fill(c.words, c.counts);
        Set(hud_, hnl::current_item_index, c.selected);
        // Set to zero first, so that the 2 expected below must come from this step. It is expected
        // in every case, even where the selection does not move.
        Set(arm_, hnl::item_switch_hold, 0);
        Step(1);
        for (size_t k = 0; k < c.words.size(); k++) {
            // A green vial counts as used up whatever its own number is. In the last case slot 1
            // has 0 and slot 4 has 3, yet both are emptied, because the lowest slot gives the
            // count for the word.
            bool usedUp = !c.words[k].empty() && c.words[k] != "pistol" && c.words[k] != "rifle" &&
                          c.words[k] != "trowel" && (c.counts[k] == 0 || c.words[k] == "health_green");
            if (usedUp) {
                EXPECT_EQ(At(hud_, hnl::slots, static_cast<int>(k)), Value("empty")) << c.name << " " << k;
            }
        }
        EXPECT_EQ(HudReal(hnl::current_item_index), c.index) << c.name;
        EXPECT_EQ(Real(arm_, hnl::item_switch_hold), 2) << c.name;
        Step(1);  // the hand follows the selection at the next step
        EXPECT_EQ(Get(hud_, hnl::current_item), Value(c.inHand)) << c.name;
        EndGame();
    }
}

TEST_F(HudStepTest, TorchesLastTheRoomsFirstTenSteps) {
    ASSERT_TRUE(Start()) << Output();
    // The grace period is measured by room_history, which grows by one in each step, so it has to
    // start from zero here. In step 11 both empty torch slots are cleared together.
    Set(hud_, hnl::room_history, 0);
    Put(2, "torch", 0);
    Put(6, "torch", 0);
    Step(10);
    EXPECT_EQ(At(hud_, hnl::slots, 2), Value("torch"));
    Step(1);
    EXPECT_EQ(At(hud_, hnl::slots, 2), Value("empty"));
    EXPECT_EQ(At(hud_, hnl::slots, 6), Value("empty"));
}

TEST_F(HudStepTest, FocusAndHousekeeping) {
    Held onCell1, onBorder, inTheRoom;
    // The cells are 64 wide from x = 256, so 330 lies inside cell 1, while 320 is exactly the
    // border between cells 0 and 1.
    onCell1.x = 256 + 64 + 10, onCell1.y = 10;
    onBorder.x = 320, onBorder.y = 10;
    inTheRoom.x = 600, inTheRoom.y = 500;
    ASSERT_TRUE(Start({{1, onCell1}, {2, onBorder}, {3, inTheRoom}}, 3)) << Output();
    Step(1);
    EXPECT_EQ(HudReal(hnl::slot_mouseover), 1);
    EXPECT_EQ(HudReal(hnl::screen_active), 0) << "on the bar";
    // A value that the pointer could not have produced shows that the border step leaves the last
    // cell alone instead of working out a new one.
    Set(hud_, hnl::slot_mouseover, 5);
    Step(1);
    EXPECT_EQ(HudReal(hnl::slot_mouseover), 5) << "a border is no cell";
    Step(1);
    EXPECT_EQ(HudReal(hnl::screen_active), 1);
    // The trip takes the focus away for a single step and clears itself, so the focus is back in
    // the step after.
    Set(hud_, hnl::screen_trip, 1);
    Step(1);
    EXPECT_EQ(HudReal(hnl::screen_active), 0);
    EXPECT_EQ(HudReal(hnl::screen_trip), 0);
    Step(1);
    EXPECT_EQ(HudReal(hnl::screen_active), 1);
    CObjectInstance* menu = Create(hnl::menu_manager, 0, 0);
    Set(menu, hnl::visible, 1);
    Step(1);
    EXPECT_EQ(HudReal(hnl::screen_active), 0) << "the pause menu is up";
    EXPECT_EQ(HudReal(hnl::theyre_gone), 0);
    Set(menu, hnl::visible, 0);
    Step(3);
    // Counts the steps since the pause menu was last visible, and was held at 0 while it was up.
    EXPECT_EQ(HudReal(hnl::theyre_gone), 3);

    // Health is held to the range 0 to 100. Fire-readiness climbs by 1 a step until it has reached
    // 1: -19 needs 20 steps, while 0.5 becomes 1.5 in the first step and stays there for the other
    // two.
    const struct {
        hnl::Var* variable;
        double before, after;
        int steps;
    } housekeeping[] = {
        {&hnl::hp, 130, 100, 1},
        {&hnl::hp, -5, 0, 1},
        {&hnl::can_shoot, -19, 1, 20},
        {&hnl::can_shoot, 0.5, 1.5, 3},
    };
    for (const auto& c : housekeeping) {
        Set(hud_, *c.variable, c.before);
        Step(c.steps);
        EXPECT_EQ(HudReal(*c.variable), c.after) << c.variable->name << " " << c.before;
    }
    double history = HudReal(hnl::room_history);
    Step(1);
    EXPECT_EQ(HudReal(hnl::room_history), history + 1);
}

}  // namespace
