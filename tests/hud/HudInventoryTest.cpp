// The inventory scripts: the lookups and what they leave in the caller's
// variables, putting picked-up items into slots, the merge, the selection's
// wrap and the drop of a given slot.
#include "tests/hud/HudTestSupport.h"

namespace {

using hnl::Value;

// Tests the inventory scripts by filling slot arrays on the hud, running a script as some
// instance, then reading its return value, the variables it left in its caller and the changed
// slots. Slots 0 to 8 are the bar, 9 and 10 the armour; box contents are kept on the hud too, five
// cells to a box. StartWithHud has to come before anything is filled or created. The searches
// count in i, so a miss shows as the index just past the range: 9, 11 or 5.
class HudInventory : public HudTest {
protected:
    // A caller of its own, so that the scripts' counters land outside the hud.
    CObjectInstance* Caller() {
        // Created on first use and then kept, so the calls in a test share one instance. The
        // pointer is not renewed: it belongs to the game running at the first call.
        if (!caller_) caller_ = Create(hnl::guy, 10, 10);
        return caller_;
    }
    CObjectInstance* caller_ = nullptr;
};

// Slots 0 pistol, 4 and 6 health_green (3 and 5), 7 the text "5", helmet and
// armour worn; box 2 holds a katana in cell 3.
TEST_F(HudInventory, LookupsAnswerForTheLowestMatchingSlot) {
    ASSERT_TRUE(StartWithHud()) << Output();
    // The two health_green slots have different counts, so an answer of 3 can only come from slot
    // 4. Slot 7 holds text for the case that looks up the number 5.
    Fill({"pistol", "", "", "", "health_green", "", "health_green", "5", "", "sgol_helmet", "armor_gold"},
         {1, 0, 0, 0, 3, 0, 5, 1, 0, 1, 2});
    // Box 2's contents are arrays of the hud, not of a box instance, so they are written with the
    // hud as self.
    OnHud([] {
        hnl::self[hnl::b2_slots][3] = "katana";
        hnl::self[hnl::b2_quantities][3] = 1;
        return Value();
    });

    using Script = Value (*)(Value);
    // Both result and i are needed: scr_item_index answers 0 for the pistol in slot 0 and also for
    // the absent rifle, and only i, 0 against 9, tells them apart. scr_quantity_index answers -1
    // on a miss instead. A comprehensive miss ends at 5 because the search goes on from the bar
    // into the boxes.
    const struct {
        const char* name;
        Script script;
        Value word, result, i;
    } cases[] = {
        {"has pistol", [](Value w) { return hnl::scr_item_has(w); }, "pistol", 1, 0},
        {"has a word twice", [](Value w) { return hnl::scr_item_has(w); }, "health_green", 1, 4},
        {"has absent", [](Value w) { return hnl::scr_item_has(w); }, "rifle", 0, 9},
        {"has a worn helmet", [](Value w) { return hnl::scr_item_has(w); }, "sgol_helmet", 0, 9},
        {"has a free slot", [](Value w) { return hnl::scr_item_has(w); }, "empty", 1, 1},
        {"a number never matches", [](Value w) { return hnl::scr_item_has(w); }, 5, 0, 9},
        {"index of slot 0", [](Value w) { return hnl::scr_item_index(w); }, "pistol", 0, 0},
        {"index of absent", [](Value w) { return hnl::scr_item_index(w); }, "rifle", 0, 9},
        {"index of a word twice", [](Value w) { return hnl::scr_item_index(w); }, "health_green", 4, 4},
        {"quantity index of absent", [](Value w) { return hnl::scr_quantity_index(w); }, "rifle", -1, 9},
        {"quantity index of empty", [](Value w) { return hnl::scr_quantity_index(w); }, "empty", 1, 1},
        {"quantity of the lower slot only", [](Value w) { return hnl::scr_quantity(w); }, "health_green", 3, 4},
        {"quantity of armour", [](Value w) { return hnl::scr_quantity(w); }, "armor_gold", 0, 9},
        {"quantity of a box item", [](Value w) { return hnl::scr_quantity(w); }, "katana", 0, 9},
        {"armour has helmet", [](Value w) { return hnl::scr_armor_item_has(w); }, "sgol_helmet", 1, 9},
        {"armour has absent", [](Value w) { return hnl::scr_armor_item_has(w); }, "pistol", 0, 11},
        {"armour index", [](Value w) { return hnl::scr_armor_item_index(w); }, "armor_gold", 10, 10},
        {"armour index of absent", [](Value w) { return hnl::scr_armor_item_index(w); }, "pistol", 0, 11},
        {"armour quantity index", [](Value w) { return hnl::scr_armor_quantity_index(w); }, "armor_gold", 10, 10},
        {"armour quantity index absent", [](Value w) { return hnl::scr_armor_quantity_index(w); }, "x", -1, 11},
        {"armour quantity", [](Value w) { return hnl::scr_armor_quantity(w); }, "armor_gold", 2, 10},
        {"comprehensive in the bar", [](Value w) { return hnl::scr_item_has_comprehensive(w); }, "health_green", 1, 4},
        {"comprehensive in a box", [](Value w) { return hnl::scr_item_has_comprehensive(w); }, "katana", 1, 3},
        {"comprehensive skips armour", [](Value w) { return hnl::scr_item_has_comprehensive(w); }, "armor_gold", 0, 5},
    };
    for (const auto& c : cases) {
        // Run as the caller, not the hud: the slots searched are the hud's, while i and item_name
        // are written to the instance that called.
        Value result = On(Caller(), [&] { return c.script(c.word); });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(Get(Caller(), hnl::i), c.i) << c.name;
        EXPECT_EQ(Get(Caller(), hnl::item_name), c.word) << c.name;
    }
}

TEST_F(HudInventory, OnlyTwoHelmetsAreHelmets) {
    ASSERT_TRUE(StartWithHud()) << Output();
    // A mark that a search would overwrite; finding 42 again at the end shows that this script
    // does not count in i.
    Set(Caller(), hnl::i, 42);
    const struct {
        const char* word;
        double result;
    } cases[] = {{"sgol_helmet", 1}, {"exgol_helmet", 1}, {"gold_helmet", 0}, {"cwraith_helmet", 0}, {"empty", 0}};
    for (const auto& [word, result] : cases) {
        EXPECT_EQ(On(Caller(), [&] { return hnl::scr_item_is_helmet(word); }), Value(result)) << word;
    }
    EXPECT_EQ(Get(Caller(), hnl::i), Value(42));
}

TEST_F(HudInventory, ComprehensiveRemovalEmptiesTheFirstMatchOnly) {
    ASSERT_TRUE(StartWithHud()) << Output();
    Fill({"", "", "", "", "pistol"}, {0, 0, 0, 0, 7});
    OnHud([] {
        hnl::self[hnl::b2_slots][1] = "pistol";
        hnl::self[hnl::b2_quantities][1] = 9;
        hnl::self[hnl::b5_slots][4] = "katana";
        hnl::self[hnl::b5_quantities][4] = 2;
        return Value();
    });

    // The bar is searched before the boxes. Slot 4 loses its whole count of 7, not just one, and
    // the search ends there.
    EXPECT_EQ(On(Caller(), [] { return hnl::scr_item_destroy_comprehensive("pistol"); }), Value(1));
    EXPECT_EQ(At(hud_, hnl::slots, 4), Value("empty"));
    EXPECT_EQ(At(hud_, hnl::quantities, 4), Value(0));
    EXPECT_EQ(At(hud_, hnl::b2_slots, 1), Value("pistol")) << "the box copy stays";
    EXPECT_EQ(At(hud_, hnl::b2_quantities, 1), Value(9));

    // With no katana in the bar the search reaches box 5. The 4 left in i is the cell within that
    // box and does not say which box it was.
    EXPECT_EQ(On(Caller(), [] { return hnl::scr_item_destroy_comprehensive("katana"); }), Value(1));
    EXPECT_EQ(Get(Caller(), hnl::i), Value(4));
    EXPECT_EQ(At(hud_, hnl::b5_slots, 4), Value("empty"));
    EXPECT_EQ(At(hud_, hnl::b5_quantities, 4), Value(0));

    EXPECT_EQ(On(Caller(), [] { return hnl::scr_item_destroy_comprehensive("rifle"); }), Value(0));
    EXPECT_EQ(Get(Caller(), hnl::i), Value(5));
    EXPECT_EQ(At(hud_, hnl::b2_slots, 1), Value("pistol"));
}

// A box's own five cells: the count lookups called by a box never read past
// them, and the own-slot search stops at the box's slot count.
TEST_F(HudInventory, ABoxSearchesItsOwnCells) {
    ASSERT_TRUE(StartWithHud()) << Output();
    // The hud's 99 torches differ from the box's 4, so the result tells whose slots were searched.
    Fill({"torch"}, {99});
    CObjectInstance* box = Create(hnl::box, 300, 300);
    On(box, [] {
        hnl::self[hnl::slot_number] = 5;
        hnl::self[hnl::slots][4] = "empty";
        hnl::self[hnl::quantities][4] = 0;
        for (int k = 0; k < 4; k++) {
            hnl::self[hnl::slots][k] = "empty";
            hnl::self[hnl::quantities][k] = 0;
        }
        hnl::self[hnl::slots][2] = "torch";
        hnl::self[hnl::quantities][2] = 4;
        return Value();
    });
    // Kept for comparison after the lookups: a read past cell 4 would add a message to the output.
    std::string before = Output();

    EXPECT_EQ(On(box, [] { return hnl::scr_quantity("torch"); }), Value(4));
    EXPECT_EQ(Get(box, hnl::i), Value(2));
    EXPECT_EQ(On(box, [] { return hnl::scr_quantity("lantern"); }), Value(0));
    EXPECT_EQ(Get(box, hnl::i), Value(5));
    // The armour slots are 9 and 10, which a box does not have, so the answer is 0 although a
    // torch lies in cell 2.
    EXPECT_EQ(On(box, [] { return hnl::scr_armor_quantity("torch"); }), Value(0));
    EXPECT_EQ(On(box, [] { return hnl::scr_box_item_has("torch"); }), Value(1));
    EXPECT_EQ(Get(box, hnl::i), Value(2));
    EXPECT_EQ(On(box, [] { return hnl::scr_box_item_has("lantern"); }), Value(0));
    EXPECT_EQ(Get(box, hnl::i), Value(5));
    EXPECT_EQ(Output(), before) << "no out-of-range read";
    EXPECT_EQ(Length(box, hnl::slots), 5);
    // Any other caller counts the hud's bar.
    EXPECT_EQ(On(Caller(), [] { return hnl::scr_quantity("torch"); }), Value(99));
}

TEST_F(HudInventory, AssignTakesTheFirstFreeBarSlot) {
    ASSERT_TRUE(StartWithHud()) << Output();
    Fill({"pistol", "knife", "", "torch", "", "rifle"});
    size_t plays = Plays().size();

    // Slots 2 and 4 are free. The lower one is taken and its index stays in i, beside the two
    // arguments in item_name and quantity.
    EXPECT_EQ(On(Caller(), [] { return hnl::scr_assign_item("health_green", 2); }), Value(1));
    EXPECT_EQ(Get(Caller(), hnl::i), Value(2));
    EXPECT_EQ(Get(Caller(), hnl::item_name), Value("health_green"));
    EXPECT_EQ(Get(Caller(), hnl::quantity), Value(2));
    EXPECT_EQ(At(hud_, hnl::slots, 2), Value("health_green"));
    EXPECT_EQ(At(hud_, hnl::quantities, 2), Value(2));
    ASSERT_EQ(Plays().size(), plays + 1);
    EXPECT_EQ(Plays().back().sound, hnl::snd_pick_up_item.Index());
    EXPECT_TRUE(Notices.empty());

    // A word already carried is stored again, in the first free slot; a free
    // slot's leftover count is added to.
    OnHud([] {
        // Slot 4 is free but keeps a count of 3, so storing five rifles there gives 3 + 5 = 8.
        hnl::self[hnl::quantities][4] = 3;
        return Value();
    });
    EXPECT_EQ(On(Caller(), [] { return hnl::scr_assign_item("rifle", 5); }), Value(1));
    EXPECT_EQ(At(hud_, hnl::slots, 4), Value("rifle"));
    EXPECT_EQ(At(hud_, hnl::quantities, 4), Value(8));
    EXPECT_EQ(At(hud_, hnl::quantities, 5), Value(1));
}

TEST_F(HudInventory, AssignRefusesAFullBarWhateverTheArmourSlots) {
    ASSERT_TRUE(StartWithHud()) << Output();
    // Nine words fill slots 0 to 8 and leave 9 and 10 free, which must not count as room for a
    // pistol.
    Fill({"a", "b", "c", "d", "e", "f", "g", "h", "k"});
    size_t plays = Plays().size();

    EXPECT_EQ(On(Caller(), [] { return hnl::scr_assign_item("pistol", 1); }), Value(0));
    EXPECT_EQ(Get(Caller(), hnl::i), Value(9));
    EXPECT_EQ(At(hud_, hnl::slots, 9), Value("empty"));
    EXPECT_EQ(At(hud_, hnl::slots, 10), Value("empty"));
    EXPECT_EQ(Plays().size(), plays);
    ASSERT_EQ(Notices.size(), 1u) << Output();
    EXPECT_EQ(Notices[0].picture, hnl::spr_item_caution.Index());
    EXPECT_EQ(Notices[0].title, "Notificaton");
    EXPECT_EQ(Notices[0].text, "Inventory is already full. You will need to drop an item.");

    // Quietly: the same refusal without sound or notice, and a quiet store.
    EXPECT_EQ(On(Caller(), [] { return hnl::scr_assign_quietly("pistol", 1); }), Value(0));
    EXPECT_EQ(Notices.size(), 1u);
    // An empty string leaves a slot as it was, so slots 0 to 3 keep a to d. It takes the word
    // empty to free slot 4, which is why the pistol lands there and not in slot 0.
    Fill({"", "", "", "", "empty"}, {0, 0, 0, 0, 0});
    EXPECT_EQ(On(Caller(), [] { return hnl::scr_assign_quietly("pistol", 1); }), Value(1));
    EXPECT_EQ(At(hud_, hnl::slots, 4), Value("pistol"));
    EXPECT_EQ(Plays().size(), plays);
    EXPECT_EQ(Notices.size(), 1u);
}

TEST_F(HudInventory, ArmourGoesIntoItsOwnSlotOnly) {
    ASSERT_TRUE(StartWithHud()) << Output();
    Fill({"", "", "", "", "", "", "", "", "", "gold_helmet"});

    EXPECT_EQ(On(Caller(), [] { return hnl::scr_assign_armor_item("sgol_helmet", 1, 9); }), Value(0));
    EXPECT_EQ(Get(Caller(), hnl::i), Value(11));
    EXPECT_EQ(Get(Caller(), hnl::position), Value(9));
    EXPECT_EQ(At(hud_, hnl::slots, 10), Value("empty")) << "no fall-back to the other armour slot";
    ASSERT_EQ(Notices.size(), 1u) << Output();
    EXPECT_EQ(Notices[0].text, "Assignment Failed. You will need to drop an item.");

    EXPECT_EQ(On(Caller(), [] { return hnl::scr_assign_armor_item("armor_hev", 1, 10); }), Value(1));
    // i is 9 although the armour went into slot 10, so after a success it does not name the slot
    // that was filled.
    EXPECT_EQ(Get(Caller(), hnl::i), Value(9));
    EXPECT_EQ(At(hud_, hnl::slots, 10), Value("armor_hev"));
    EXPECT_EQ(At(hud_, hnl::quantities, 10), Value(1));
}

TEST_F(HudInventory, CombineMergesOnePairIntoTheLowerSlot) {
    ASSERT_TRUE(StartWithHud()) << Output();
    Fill({"pistol", "key", "", "torch"}, {1, 2, 0, 1});
    EXPECT_EQ(OnHud([] { return hnl::scr_combine_multiples(); }), Value(0));
    EXPECT_EQ(At(hud_, hnl::slots, 1), Value("key"));

    // Slots 0 and 1 keep their words and counts from the first Fill. The row is now pistol, key 2,
    // key 3, torch 4, free, key 5, torch 6, free, key 7.
    Fill({"", "", "key", "torch", "", "key", "torch", "", "key"}, {0, 0, 3, 4, 0, 5, 6, 0, 7});
    EXPECT_EQ(OnHud([] { return hnl::scr_combine_multiples(); }), Value(1));
    // 2 + 3 = 5: the count moves down into slot 1 and slot 2 is cleared. The torches in 3 and 6
    // would need another run.
    EXPECT_EQ(At(hud_, hnl::quantities, 1), Value(5)) << "key in 1 and 2 merge first";
    EXPECT_EQ(At(hud_, hnl::slots, 2), Value("empty"));
    EXPECT_EQ(At(hud_, hnl::quantities, 2), Value(0));
    EXPECT_EQ(At(hud_, hnl::slots, 5), Value("key")) << "one pair per run";
    EXPECT_EQ(Get(hud_, hnl::n), Value(1));
    EXPECT_EQ(Get(hud_, hnl::i), Value(2));
}

TEST_F(HudInventory, SkipsomeWrapsAndStepsOffGrenades) {
    // From 0 on nades the index steps back to -1, which wraps to 10, and current_item is read anew
    // from slot 10. From -1 it wraps to 10 without such a step, and current_item keeps its old
    // text.
    const struct {
        double index;
        const char* selected_word;  // the word in the slot the index wraps to
        double index_after;
        const char* current_after;
    } cases[] = {
        {0, "nades", 10, "armor_x"},   // steps back over grenades and wraps
        {-1, "armor_x", 10, "stale"},  // wraps; current_item untouched
        {11, "glowstick_orange", 10, "armor_x"},
        {4, "pistol", 4, "stale"},
    };
    for (const auto& c : cases) {
        // A new game for each case, ended at the bottom of the loop, so a grenade word left in
        // slot 0 does not reach the next case.
        ASSERT_TRUE(StartWithHud()) << Output();
        Fill({"", "", "", "", "pistol", "", "", "", "", "", "armor_x"});
        // The script's wrap worked out by hand, -1 to 10 and 11 to 0, so that the word is put
        // where the script looks first.
        int wrapped = c.index < 0 ? 10 : c.index > 10 ? 0 : static_cast<int>(c.index);
        OnHud([&] {
            hnl::self[hnl::slots][wrapped] = c.selected_word;
            hnl::self[hnl::current_item_index] = c.index;
            hnl::self[hnl::current_item] = "stale";
            return hnl::scr_skipsome();
        });
        EXPECT_EQ(Get(hud_, hnl::current_item_index), Value(c.index_after)) << "from " << c.index;
        EXPECT_EQ(Get(hud_, hnl::current_item), Value(c.current_after)) << "from " << c.index;
        EndGame();
    }
}

// The drop goes through the hud's own drop key with the given slot selected;
// the former selection comes back, its word re-read after the drop.
TEST_F(HudInventory, DropItemRestoresTheSelection) {
    ASSERT_TRUE(StartWithHud()) << Output();
    Fill({"", "", "", "rifle", "", "", "", "", "", "sgol_helmet", "armor_gold"});
    // The selected index is 3 but current_item does not match that slot's word. Finding rifle
    // afterwards shows that the word was fetched from the slot, not saved and restored.
    Set(hud_, hnl::current_item_index, 3);
    Set(hud_, hnl::current_item, "stale");

    On(Caller(), [] { return hnl::scr_drop_item(10); });
    // The key was pressed once, and at that moment slot 10 was selected with armor_gold as the
    // current item.
    ASSERT_EQ(DropKeys.size(), 1u);
    EXPECT_EQ(DropKeys[0].index, 10);
    EXPECT_EQ(DropKeys[0].item, "armor_gold");
    EXPECT_EQ(At(hud_, hnl::slots, 10), Value("empty"));
    EXPECT_EQ(Get(hud_, hnl::current_item_index), Value(3));
    EXPECT_EQ(Get(hud_, hnl::current_item), Value("rifle"));
    // The script's working values stay on the caller: the slot asked for, and the former selection
    // that went back into current_item_index.
    EXPECT_EQ(Get(Caller(), hnl::drop_index), Value(10));
    EXPECT_EQ(Get(Caller(), hnl::temp_index), Value(3));
}

}  // namespace
