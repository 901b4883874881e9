// The HUD's cells under the mouse: the mouse-over tests, selecting, holding
// and putting items down with scr_swap_items, the exchanges with an open
// storage box and the grabbed item's offsets.
#include "tests/hud/HudTestSupport.h"

namespace {

using hnl::Value;

// Tests what the hud does with the mouse at given pixels: fill the bar or an open box, place the
// mouse, run a script, then read the slots and the held-item variables. A press runs
// scr_swap_items, which selects an unselected slot, takes hold of the selected one, and can put a
// held item down. Holding only copies the item into slot_temp or slot_temp_box and leaves it in
// its slot; an index of -1 means nothing is held. For box cells the tests set box_slot_mouseover
// by hand to agree with the mouse.
class HudMouse : public HudTest {
protected:
    // The hud in the title room, whose view starts at V = 200, W = 100.
    void SetUp() override {
        HudTest::SetUp();
        ASSERT_TRUE(StartWithHud(TITLE_ROOM)) << Output();
        // The pixel positions below are built on V and W, so a view that starts elsewhere is
        // reported here and not as a row of wrong slots.
        ASSERT_EQ(Value(hnl::global[hnl::view_xview][0]), Value(V));
        ASSERT_EQ(Value(hnl::global[hnl::view_yview][0]), Value(W));
    }

    // A press at (V + dx, W + dy) as the hud's press event runs it.
    void PressAt(int dx, int dy) {
        // ASSERT_TRUE returns from this helper alone: on failure the press is skipped, while the
        // calling test runs on, marked as failed.
        ASSERT_TRUE(MouseAt(V + dx, W + dy));
        OnHud([] { return hnl::scr_swap_items(); });
    }

    // A storage box open with its cells at (V + 300, W + 400), holding the
    // words given ("" for a free cell).
    CObjectInstance* OpenBox(const std::vector<std::string>& words, const std::vector<double>& counts) {
        CObjectInstance* box = Create(hnl::box, V + 460, W + 528);
        On(box, [&] {
            // With V = 200 the box stands at x = 660, and 660 - 160 = 500 is V + 300. Likewise y
            // is 628, and 628 - 128 = 500 is W + 400.
            hnl::self[hnl::xoffset] = hnl::self[hnl::x] - 160;
            hnl::self[hnl::yoffset] = hnl::self[hnl::y] - 128;
            hnl::self[hnl::slot_number] = 5;
            hnl::self[hnl::slots][4] = "empty";
            hnl::self[hnl::quantities][4] = 0;
            for (int k = 0; k < 5; k++) {
                // Both lists may be shorter than five; cells beyond them become free, with a count
                // of 0.
                bool given = k < static_cast<int>(words.size()) && !words[k].empty();
                hnl::self[hnl::slots][k] = given ? words[k] : "empty";
                hnl::self[hnl::quantities][k] = k < static_cast<int>(counts.size()) ? counts[k] : 0;
            }
            return Value();
        });
        // box_open holds the id of the open box, not a yes or no; a test closes the box by writing
        // 0.
        Set(hud_, hnl::box_open, Get(box, hnl::id));
        return box;
    }

    static constexpr int V = 200, W = 100;
};

// Positions relative to the view's corner.
TEST_F(HudMouse, MouseOverTests) {
    using Test = Value (*)();
    const Test item = [] { return hnl::scr_item_mouseover(); };
    const Test armour = [] { return hnl::scr_armor_item_mouseover(); };
    const Test weapon = [] { return hnl::scr_weapon_mouseover(); };
    const Test research = [] { return hnl::scr_research_mouseover(); };
    // Cells are 64 wide. The bar starts at 256, so slot 3 covers 448 to 512 and x = 480 hits its
    // middle, while 320, the line between slots 0 and 1, belongs to neither. Research differs: x =
    // 64 already counts as cell 1. The bar test still hits at y = -40, and the armour band
    // includes both 64 and 128.
    const struct {
        const char* name;
        Test test;
        int dx, dy;
        // After a miss i is the number of cells: 9 for the bar, 2 for the armour, 3 for the weapon
        // boxes, 4 for research. Armour cells count from 0 here, so slot 10 shows as 1.
        double result, i;
    } cases[] = {
        {"inventory slot 3", item, 256 + 3 * 64 + 32, 32, 1, 3},
        {"inventory, elsewhere", item, 500, 300, 0, 9},
        {"inventory, above the view", item, 300, -40, 1, 0},
        {"inventory, on the border of slots 0 and 1", item, 320, 32, 0, 9},
        {"inventory, on the weapon boxes", item, 900, 100, 0, 9},
        {"armour at the band's top edge", armour, 32, 64, 1, 0},
        {"armour slot 10", armour, 100, 128, 1, 1},
        {"armour, below the band", armour, 32, 129, 0, 2},
        {"armour, on the border of its cells", armour, 64, 100, 0, 2},
        {"weapon box 1", weapon, 900, 100, 1, 1},
        {"weapon, below the boxes", weapon, 900, 113, 0, 3},
        {"research, on a cell edge", research, 64, 100, 1, 1},
        {"research cell 0", research, 10, 70, 1, 0},
        {"research, right of the cells", research, 300, 100, 0, 4},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MouseAt(V + c.dx, W + c.dy)) << c.name;
        EXPECT_EQ(OnHud(c.test), Value(c.result)) << c.name;
        EXPECT_EQ(Get(hud_, hnl::i), Value(c.i)) << c.name;
    }
}

TEST_F(HudMouse, BoxSlotUnderTheMouse) {
    // A mark: with no box open the script returns without counting, so 77 must survive.
    Set(hud_, hnl::i, 77);
    ASSERT_TRUE(MouseAt(V + 300 + 3 * 64 + 10, W + 400 + 10));
    EXPECT_EQ(OnHud([] { return hnl::scr_mouseover_box_slot_index(); }), Value(-1)) << "no box open";
    EXPECT_EQ(Get(hud_, hnl::i), Value(77));

    OpenBox({}, {});
    EXPECT_EQ(OnHud([] { return hnl::scr_mouseover_box_slot_index(); }), Value(3));
    // 300 + 64 is the line between cells 0 and 1, which neither claims, so the count runs on to 5.
    ASSERT_TRUE(MouseAt(V + 300 + 64, W + 400 + 10));
    EXPECT_EQ(OnHud([] { return hnl::scr_mouseover_box_slot_index(); }), Value(-1)) << "on a border";
    EXPECT_EQ(Get(hud_, hnl::i), Value(5));
}

TEST_F(HudMouse, APressSelectsThenHolds) {
    Fill({"pistol", "", "torch"}, {1, 0, 4});
    // Selecting another slot sets the arm's toss_power back to 0, so it starts at a different
    // value.
    CObjectInstance* arm = Create(hnl::arm, 0, 0);
    Set(arm, hnl::toss_power, 12);
    size_t plays = Plays().size();

    PressAt(256 + 2 * 64 + 30, 10);  // slot 2, not selected
    EXPECT_EQ(Get(hud_, hnl::current_item_index), Value(2));
    EXPECT_EQ(Get(arm, hnl::toss_power), Value(0));
    EXPECT_EQ(Get(hud_, hnl::slot_temp_index), Value(-1)) << "nothing held yet";
    EXPECT_EQ(Plays().size(), plays) << "the select sound needs the player";

    // The player exists only from here on, so the one new sound counted below belongs to the
    // second press.
    Create(hnl::guy, 0, 0);
    PressAt(256 + 2 * 64 + 30, 10);  // slot 2 again: held
    EXPECT_EQ(Get(hud_, hnl::slot_temp_index), Value(2));
    EXPECT_EQ(Get(hud_, hnl::slot_temp), Value("torch"));
    // Word and count are copied when the hold begins; a later change to the slot does not reach
    // the copy.
    EXPECT_EQ(Get(hud_, hnl::quantity_temp), Value(4));
    EXPECT_EQ(At(hud_, hnl::slots, 2), Value("torch")) << "the slot keeps it until the put-down";
    ASSERT_EQ(Plays().size(), plays + 1);
    EXPECT_EQ(Plays().back().sound, hnl::snd_select_item.Index());
}

TEST_F(HudMouse, AHeldItemPutDownOnAFreeSlotMovesThere) {
    Fill({"pistol", "", "torch"}, {1, 0, 4});
    // Selecting slot 2 by hand makes the first press take hold at once instead of selecting.
    Set(hud_, hnl::current_item_index, 2);
    PressAt(256 + 2 * 64 + 30, 10);  // hold the torch
    PressAt(256 + 5 * 64 + 30, 10);  // put it on slot 5
    EXPECT_EQ(At(hud_, hnl::slots, 5), Value("torch"));
    EXPECT_EQ(At(hud_, hnl::quantities, 5), Value(4));
    EXPECT_EQ(At(hud_, hnl::slots, 2), Value("empty"));
    EXPECT_EQ(At(hud_, hnl::quantities, 2), Value(0));
    // The selection follows the item to slot 5, so the next press there takes hold without a
    // select first.
    EXPECT_EQ(Get(hud_, hnl::current_item_index), Value(5));
    EXPECT_EQ(Get(hud_, hnl::slot_temp_index), Value(-1));
    EXPECT_EQ(Get(hud_, hnl::slot_temp), Value("empty"));

    // Onto an occupied slot the two change places.
    PressAt(256 + 5 * 64 + 30, 10);
    PressAt(256 + 0 * 64 + 30, 10);
    EXPECT_EQ(At(hud_, hnl::slots, 0), Value("torch"));
    EXPECT_EQ(At(hud_, hnl::slots, 5), Value("pistol"));
    EXPECT_EQ(At(hud_, hnl::quantities, 5), Value(1));
}

TEST_F(HudMouse, PutBackWritesTheHeldCount) {
    Fill({"", "key"}, {0, 3});
    Set(hud_, hnl::current_item_index, 1);
    PressAt(256 + 64 + 30, 10);
    OnHud([] {
        hnl::self[hnl::quantities][1] = 1;  // spent while held
        return Value();
    });
    // A press on the same slot puts the item back, and the 3 copied at the start of the hold
    // overwrites the 1 now in the slot.
    PressAt(256 + 64 + 30, 10);
    EXPECT_EQ(At(hud_, hnl::quantities, 1), Value(3));
}

// The top row's formula reaches slots 9 and 10 over the weapon boxes, and the
// second row reaches them in the armour band.
TEST_F(HudMouse, TheArmourSlotsAnswerInBothRows) {
    // In the top row slot 9 starts at 256 + 9 * 64 = 832 and ends at 896, where slot 10 starts and
    // runs to 960. So 895 gives 9, 897 gives 10, and 961 is past both.
    const struct {
        int dx, dy;
        double slot;
    } cases[] = {{840, 10, 9}, {895, 10, 9}, {897, 10, 10}, {959, 10, 10}, {30, 100, 9}, {100, 100, 10}};
    for (const auto& [dx, dy, slot] : cases) {
        // Back to slot 0, so that the press selects. With slot 9 still selected from the row
        // before, a second press on it would take hold instead.
        Set(hud_, hnl::current_item_index, 0);
        PressAt(dx, dy);
        EXPECT_EQ(Get(hud_, hnl::current_item_index), Value(slot)) << dx << "," << dy;
    }
    Set(hud_, hnl::current_item_index, 0);
    PressAt(961, 10);
    EXPECT_EQ(Get(hud_, hnl::current_item_index), Value(0)) << "past slot 10";
}

TEST_F(HudMouse, HelmetsKeepTheirDurabilityThroughABox) {
    // On the hud a helmet has a count of 1 and its durability is in helmet_hp. In a box the count
    // itself carries the durability, so the 310 below is not a number of helmets.
    Fill({"sgol_helmet", "", "", "", "", "", "", "", "", ""}, {1});
    Set(hud_, hnl::helmet_hp, 123);
    CObjectInstance* box = OpenBox({"", "exgol_helmet"}, {0, 310});

    // Hold the inventory's helmet, then put it on box cell 0.
    PressAt(256 + 30, 10);
    Set(hud_, hnl::box_slot_mouseover, 0);
    ASSERT_TRUE(MouseAt(V + 300 + 30, W + 400 + 30));
    OnHud([] { return hnl::scr_swap_items(); });
    EXPECT_EQ(At(box, hnl::slots, 0), Value("sgol_helmet"));
    EXPECT_EQ(At(box, hnl::quantities, 0), Value(123)) << "stored with its durability";
    EXPECT_EQ(At(hud_, hnl::slots, 0), Value("empty"));
    EXPECT_EQ(Get(hud_, hnl::slot_temp_box_index), Value(-1));

    // Hold the box's other helmet, then put it on inventory slot 4.
    Set(hud_, hnl::box_slot_mouseover, 1);
    ASSERT_TRUE(MouseAt(V + 300 + 64 + 30, W + 400 + 30));
    OnHud([] { return hnl::scr_swap_items(); });
    EXPECT_EQ(Get(hud_, hnl::slot_temp_box_index), Value(1));
    // The mouse leaves the box, so the hovered cell is cleared before the press on the bar.
    Set(hud_, hnl::box_slot_mouseover, -1);
    PressAt(256 + 4 * 64 + 30, 10);
    EXPECT_EQ(At(hud_, hnl::slots, 4), Value("exgol_helmet"));
    // The reverse of the way in: 310 goes to helmet_hp and the slot gets a count of 1.
    EXPECT_EQ(At(hud_, hnl::quantities, 4), Value(1));
    EXPECT_EQ(Get(hud_, hnl::helmet_hp), Value(310));
    EXPECT_EQ(At(box, hnl::slots, 1), Value("empty"));
    EXPECT_EQ(Get(hud_, hnl::current_item_index), Value(4));

    // Any other word travels with its count.
    Fill({"", "", "", "", "", "", "rifle"}, {0, 0, 0, 0, 0, 0, 7});
    // Slot 4 is still selected from the exchange before, so slot 6 is selected by hand for the
    // press to take hold.
    Set(hud_, hnl::current_item_index, 6);
    PressAt(256 + 6 * 64 + 30, 10);
    Set(hud_, hnl::box_slot_mouseover, 2);
    ASSERT_TRUE(MouseAt(V + 300 + 128 + 30, W + 400 + 30));
    OnHud([] { return hnl::scr_swap_items(); });
    EXPECT_EQ(At(box, hnl::quantities, 2), Value(7));
}

TEST_F(HudMouse, ABoxExchangeMergesOneEqualPair) {
    Fill({"", "", "key", "", "torch", "", "torch"}, {0, 0, 2, 0, 1, 0, 1});
    CObjectInstance* box = OpenBox({"key"}, {5});
    // Hold the box's key, put it on free slot 0: keys in 0 and 2 merge into 0,
    // the torches wait for the next exchange.
    Set(hud_, hnl::box_slot_mouseover, 0);
    ASSERT_TRUE(MouseAt(V + 300 + 30, W + 400 + 30));
    OnHud([] { return hnl::scr_swap_items(); });
    Set(hud_, hnl::box_slot_mouseover, -1);
    // The key arrives with 5 and takes the 2 from slot 2, which makes 7 and frees slot 2.
    PressAt(256 + 30, 10);
    EXPECT_EQ(At(hud_, hnl::slots, 0), Value("key"));
    EXPECT_EQ(At(hud_, hnl::quantities, 0), Value(7));
    EXPECT_EQ(At(hud_, hnl::slots, 2), Value("empty"));
    EXPECT_EQ(At(hud_, hnl::quantities, 2), Value(0));
    EXPECT_EQ(At(hud_, hnl::slots, 4), Value("torch"));
    EXPECT_EQ(At(hud_, hnl::slots, 6), Value("torch"));
    EXPECT_EQ(At(box, hnl::slots, 0), Value("empty"));
}

TEST_F(HudMouse, BoxCellsExchangeAmongThemselves) {
    CObjectInstance* box = OpenBox({"axe", "", "lantern"}, {1, 0, 3});
    // The first pass takes hold of the axe in cell 0; the second puts it on cell 2, and the
    // lantern goes to cell 0.
    for (int cell : {0, 2}) {
        Set(hud_, hnl::box_slot_mouseover, cell);
        ASSERT_TRUE(MouseAt(V + 300 + 64 * cell + 30, W + 400 + 30));
        OnHud([] { return hnl::scr_swap_items(); });
    }
    EXPECT_EQ(At(box, hnl::slots, 0), Value("lantern"));
    EXPECT_EQ(At(box, hnl::quantities, 0), Value(3));
    EXPECT_EQ(At(box, hnl::slots, 2), Value("axe"));
    EXPECT_EQ(At(box, hnl::quantities, 2), Value(1));
    EXPECT_EQ(Get(hud_, hnl::slot_temp_box_index), Value(-1));
    EXPECT_EQ(Get(hud_, hnl::slot_temp_box), Value("empty"));
}

TEST_F(HudMouse, ABoxItemMakesNoExchangeWithAnArmourSlot) {
    Fill({"", "", "", "", "", "", "", "", "", "gold_helmet"});
    CObjectInstance* box = OpenBox({"axe"}, {1});
    Set(hud_, hnl::box_slot_mouseover, 0);
    ASSERT_TRUE(MouseAt(V + 300 + 30, W + 400 + 30));
    OnHud([] { return hnl::scr_swap_items(); });
    Set(hud_, hnl::box_slot_mouseover, -1);

    PressAt(30, 100);  // slot 9, not selected: selected
    EXPECT_EQ(Get(hud_, hnl::current_item_index), Value(9));
    PressAt(30, 100);  // selected: held, the box item too
    // Both sides now hold something, slot 9 and box cell 0, yet neither item has moved.
    EXPECT_EQ(Get(hud_, hnl::slot_temp_index), Value(9));
    EXPECT_EQ(Get(hud_, hnl::slot_temp_box_index), Value(0));
    EXPECT_EQ(At(hud_, hnl::slots, 9), Value("gold_helmet"));
    EXPECT_EQ(At(box, hnl::slots, 0), Value("axe"));
}

TEST_F(HudMouse, NoBoxOpenNoBoxCell) {
    OpenBox({"axe"}, {1});
    // The box still exists with its axe; with box_open at 0 the hud ignores it even though a
    // hovered cell is set.
    Set(hud_, hnl::box_open, 0);
    Set(hud_, hnl::box_slot_mouseover, 0);
    ASSERT_TRUE(MouseAt(V + 300 + 30, W + 400 + 30));
    OnHud([] { return hnl::scr_swap_items(); });
    EXPECT_EQ(Get(hud_, hnl::slot_temp_box_index), Value(-1));
    EXPECT_EQ(Get(hud_, hnl::slot_temp_box), Value("empty"));
}

// A box left open when its room was left is gone, while box_open and the
// last hovered cell still name it: nothing is put into it or taken from it.
TEST_F(HudMouse, ABoxThatIsGoneTakesNothing) {
    Fill({"pistol"}, {1});
    CObjectInstance* box = OpenBox({"axe"}, {1});
    // Destroying the box does not reset box_open, which keeps an id that names no instance. The
    // step and the count below make sure the box is gone before the presses.
    On(box, [] { return hnl::instance_destroy(); });
    Step(1);
    ASSERT_EQ(Instances(hnl::box).size(), 0u);
    Set(hud_, hnl::box_slot_mouseover, 0);

    PressAt(256 + 30, 10);  // hold the pistol
    ASSERT_TRUE(MouseAt(V + 300 + 30, W + 400 + 30));
    OnHud([] { return hnl::scr_swap_items(); });
    EXPECT_EQ(At(hud_, hnl::slots, 0), Value("pistol"));
    EXPECT_EQ(At(hud_, hnl::quantities, 0), Value(1));
    EXPECT_EQ(Get(hud_, hnl::slot_temp_index), Value(0)) << "still held";
    OnHud([] {
        // Pretends that a box item is held as well and calls the exchange directly, to show that
        // it moves nothing even when it is not reached through scr_swap_items.
        hnl::self[hnl::slot_temp_box_index] = 0;
        return hnl::scr_swap_box_and_inventory();
    });
    EXPECT_EQ(At(hud_, hnl::slots, 0), Value("pistol"));

    Set(hud_, hnl::i, 77);
    EXPECT_EQ(OnHud([] { return hnl::scr_mouseover_box_slot_index(); }), Value(-1));
    EXPECT_EQ(Get(hud_, hnl::i), Value(77));
    // The mouse is still where cell 0 was; the answer 0 means that no cell was found there.
    CObjectInstance* caller = Create(hnl::guy, 0, 0);
    EXPECT_EQ(On(caller, [] { return hnl::scr_compute_grabbed_offsets(); }), Value(0));
}

TEST_F(HudMouse, GrabbedOffsetsSnapToTheCell) {
    CObjectInstance* caller = Create(hnl::guy, 0, 0);
    // x = 389 within the view lies in slot 2, so the offset snaps to that slot's left edge, 256 +
    // 128 = 384, and to the top of the view. The 5 and 20 pixels inside the cell are dropped.
    ASSERT_TRUE(MouseAt(V + 256 + 2 * 64 + 5, W + 20));
    EXPECT_EQ(On(caller, [] { return hnl::scr_compute_grabbed_offsets(); }), Value(1));
    EXPECT_EQ(Get(caller, hnl::xoffset), Value(V + 256 + 128));
    EXPECT_EQ(Get(caller, hnl::yoffset), Value(W));
    EXPECT_EQ(Get(caller, hnl::i), Value(2));

    // Over no cell the answer is 0 and the offset is the mouse minus 32, half a cell, which
    // centres a 64 pixel cell on the mouse.
    ASSERT_TRUE(MouseAt(V + 500, W + 500));
    EXPECT_EQ(On(caller, [] { return hnl::scr_compute_grabbed_offsets(); }), Value(0));
    EXPECT_EQ(Get(caller, hnl::xoffset), Value(V + 500 - 32));
    EXPECT_EQ(Get(caller, hnl::yoffset), Value(W + 500 - 32));

    OpenBox({}, {});
    // Cell 4 starts at 300 + 4 * 64 = 556. The mouse is 10 right of and 60 below its corner, and
    // the offset is the corner itself. The results go to the caller, not to the hud.
    ASSERT_TRUE(MouseAt(V + 300 + 4 * 64 + 10, W + 400 + 60));
    EXPECT_EQ(On(caller, [] { return hnl::scr_compute_grabbed_offsets(); }), Value(1));
    EXPECT_EQ(Get(caller, hnl::xoffset), Value(V + 300 + 4 * 64));
    EXPECT_EQ(Get(caller, hnl::yoffset), Value(W + 400));
    EXPECT_EQ(Get(caller, hnl::i), Value(4));
}

}  // namespace
