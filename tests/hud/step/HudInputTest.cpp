// The player's input on the hud, recorded step by step: holding, dragging
// and letting go of inventory cells, drinking a vial with a click in the
// room, and choosing the slot in hand with keys and the wheel.
#include "tests/hud/step/HudStepSupport.h"

namespace {

using hnl::Value;

Held Pointer(int x, int y, bool left) {
    Held held;
    held.x = x;
    held.y = y;
    held.left = left;
    return held;
}

// The centre of bar cell n, and a point of the room away from the hud.
Held OnCell(int n, bool left) { return Pointer(256 + 64 * n + 32, 32, left); }
Held InTheRoom(bool left) { return Pointer(600, 500, left); }

// Cell 2 is held for steps 1 to 4, the pointer moves to cell 5 with the button still down, and
// step 6 lets go. The drag ends in a swap: the pistol goes to slot 5, and the torch comes back to
// slot 2 with its count of 3.
TEST_F(HudStepTest, ADragStartsOnTheFourthHeldStep) {
    ASSERT_TRUE(Start({{1, OnCell(2, true)}, {2, OnCell(2, true)}, {3, OnCell(2, true)}, {4, OnCell(2, true)},
                       {5, OnCell(5, true)}, {6, OnCell(5, false)}},
                      6))
        << Output();
    Put(2, "pistol", 1);
    Put(5, "torch", 3);
    // The steps run one at a time so that a grab that comes too early is reported with the step it
    // came on. The value -1 means that no slot is grabbed.
    for (int step = 1; step <= 3; step++) {
        Step(1);
        EXPECT_EQ(HudReal(hnl::slot_grabbed), -1) << "held step " << step;
    }
    Step(1);
    EXPECT_EQ(HudReal(hnl::slot_grabbed), 2);
    EXPECT_EQ(Get(hud_, hnl::slot_temp), Value("pistol"));
    Step(2);  // over slot 5, then let go there
    EXPECT_EQ(Slots()[2], "torch");
    EXPECT_EQ(Slots()[5], "pistol");
    EXPECT_EQ(Quantities()[2], 3);
    // The selection follows the dragged item to the slot where it was let go.
    EXPECT_EQ(HudReal(hnl::current_item_index), 5);
    EXPECT_EQ(HudReal(hnl::slot_grabbed), -1);
}

// The button stays down throughout, but the first two steps are on cell 2 and the next four on
// cell 3. Step 5 is the fifth held step in all and only the third on cell 3, so nothing is grabbed
// until step 6.
TEST_F(HudStepTest, MovingToAnotherCellStartsTheCountAgain) {
    ASSERT_TRUE(Start({{1, OnCell(2, true)}, {2, OnCell(2, true)}, {3, OnCell(3, true)}, {4, OnCell(3, true)},
                       {5, OnCell(3, true)}, {6, OnCell(3, true)}},
                      6))
        << Output();
    Step(5);
    EXPECT_EQ(HudReal(hnl::slot_grabbed), -1);
    Step(1);
    EXPECT_EQ(HudReal(hnl::slot_grabbed), 3);
}

// Steps 1 to 4 grab the trowel, and step 5 both moves the pointer into the room and releases the
// button. The drop point must therefore come from the pointer of the releasing step, (600, 500),
// and not from where the drag began.
TEST_F(HudStepTest, LettingGoInTheRoomDropsAtThePointer) {
    std::map<int, Held> held;
    for (int step = 1; step <= 4; step++) held[step] = OnCell(2, true);
    held[5] = InTheRoom(false);
    ASSERT_TRUE(Start(held, 5)) << Output();
    Put(2, "trowel");
    Step(5);
    EXPECT_EQ(Slots()[2], "empty");
    ASSERT_EQ(Count(hnl::trowel), 1u);
    EXPECT_EQ(HudReal(hnl::dropx), 600);
    EXPECT_EQ(HudReal(hnl::dropy), 500);
    EXPECT_EQ(HudReal(hnl::mouse_drop), 0);
}

// The helmet slot's cell is the first of the second row.
TEST_F(HudStepTest, AHelmetLetGoOverTheInventoryIsPutBack) {
    std::map<int, Held> held;
    for (int step = 1; step <= 4; step++) held[step] = Pointer(32, 96, true);
    held[5] = OnCell(1, false);
    ASSERT_TRUE(Start(held, 5)) << Output();
    Put(9, "sgol_helmet");
    Put(1, "pistol");
    // The inventory is copied after both items are placed and before the first step, so the
    // comparison at the end shows that the helmet did not change places with the pistol under the
    // pointer.
    std::vector<std::string> before = Slots();
    Step(4);
    EXPECT_EQ(HudReal(hnl::slot_grabbed), 9);
    Step(1);
    EXPECT_EQ(Slots(), before);
    EXPECT_EQ(HudReal(hnl::slot_grabbed), -1);
}

TEST_F(HudStepTest, ABoxCellLetGoOutsideEveryCellIsPutBack) {
    std::map<int, Held> held;
    for (int step = 1; step <= 4; step++) held[step] = Pointer(700, 600, true);
    held[5] = InTheRoom(false);
    ASSERT_TRUE(Start(held, 5)) << Output();
    CObjectInstance* box = Create(hnl::box, 700, 600);
    // The handler runs with the box as self and fills its five cells, with the katana alone in
    // cell 1. The test later reads that cell to see that the katana is still there.
    On(box, [] {
        for (int k = 0; k < 5; k++) {
            hnl::self[hnl::slots][k] = k == 1 ? "katana" : "empty";
            hnl::self[hnl::quantities][k] = k == 1 ? 1 : 0;
        }
        return Value();
    });
    // The hud refers to the open box by its instance id, so the box has to exist before this is
    // set.
    Set(hud_, hnl::box_open, Get(box, hnl::id));
    Put(0, "pistol");
    std::vector<std::string> before = Slots();
    for (int step = 1; step <= 4; step++) {
        Set(hud_, hnl::box_slot_mouseover, 1);  // the hud's drawing finds the cell under the pointer
        Step(1);
    }
    EXPECT_EQ(HudReal(hnl::box_slot_grabbed), 1);
    // The releasing step must find no box cell under the pointer, which -1 stands for. Left at 1,
    // the release would be over the cell the katana came from and the test would show nothing
    // about letting go outside.
    Set(hud_, hnl::box_slot_mouseover, -1);
    Step(1);
    EXPECT_EQ(Slots(), before);
    EXPECT_EQ(At(box, hnl::slots, 1), Value("katana"));
    EXPECT_EQ(Count(hnl::pistol), 0u) << "nothing is dropped";
    EXPECT_EQ(HudReal(hnl::slot_temp_box_index), -1);
}

TEST_F(HudStepTest, AClickInTheRoomDrinksTheVialInHand) {
    // A green vial gives 10 health, held to 100: 50 becomes 60, and 99 becomes 100 with the vial
    // still spent. At 99.5 the click drinks nothing, so both vials stay and one notice appears
    // instead.
    const struct {
        double hp;
        double hpAfter, left;
        size_t notices;
    } cases[] = {{99, 100, 1, 0}, {99.5, 99.5, 2, 1}, {50, 60, 1, 0}};
    for (const auto& c : cases) {
        // Step 1 has the button up so that step 2 counts as a fresh press. Only two steps are run,
        // so the release in step 3 is not reached.
        ASSERT_TRUE(Start({{1, InTheRoom(false)}, {2, InTheRoom(true)}, {3, InTheRoom(false)}}, 3)) << Output();
        Create(hnl::message, 0, 0);
        Put(0, "health_green", 2);
        Set(hud_, hnl::hp, c.hp);
        // Notices left by starting the game or by an earlier case must go, since the size is
        // compared exactly below.
        Notices.clear();
        Step(2);
        EXPECT_EQ(HudReal(hnl::hp), c.hpAfter) << c.hp;
        EXPECT_EQ(Quantities()[0], c.left) << c.hp;
        EXPECT_EQ(Notices.size(), c.notices) << c.hp;
        EXPECT_EQ(Count(hnl::health_flash), c.left == 1 ? 1u : 0u) << c.hp;
        EndGame();
    }
}

// One step of input from a selection.
TEST_F(HudStepTest, KeysAndTheWheelChooseTheSlot) {
    Held wheelDown, wheelUp, both;
    wheelDown.wheelDown = true;
    wheelUp.wheelUp = true;
    both.wheelUp = both.wheelDown = true;
    // E and Q walk the indexes 0 to 10 and wrap at both ends, and the digits 1 to 9 choose 0 to 8
    // while 0 chooses 9. The wheel goes round 0 to 8 only. With both wheel directions in one step,
    // up acts before down: from 9, up gives 8 and down then wraps to 0, whereas the other order
    // would end at 8.
    const struct {
        const char* name;
        Held input;
        double from, to;
        bool locked;
    } cases[] = {
        {"E from 10", Held{{'E'}}, 10, 0, false},
        {"Q from 0", Held{{'Q'}}, 0, 10, false},
        {"E from 4", Held{{'E'}}, 4, 5, false},
        {"key 1", Held{{'1'}}, 6, 0, false},
        {"key 9", Held{{'9'}}, 0, 8, false},
        {"key 0", Held{{'0'}}, 0, 9, false},
        {"the same key again", Held{{'4'}}, 3, 3, false},
        {"wheel down from 8", wheelDown, 8, 0, false},
        {"wheel down from 9", wheelDown, 9, 0, false},
        {"wheel up from 0", wheelUp, 0, 8, false},
        {"wheel up from 10", wheelUp, 10, 9, false},
        {"both ways from 3", both, 3, 3, false},
        {"both ways from 9", both, 9, 0, false},
        {"locked", Held{{'E'}}, 4, 4, true},
        {"locked wheel", wheelDown, 4, 4, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Start({{1, c.input}}, 1)) << Output();
        Set(hud_, hnl::current_item_index, c.from);
        Set(hud_, hnl::item_hold, c.locked ? 1 : 0);
        // A toss power other than zero shows whether the choice was acted on: an accepted choice
        // resets it, even when the same slot is chosen again, and a locked one leaves the 7.
        Set(arm_, hnl::toss_power, 7);
        // The select sounds are counted as a difference around the one step, so that plays from
        // the game's start do not matter. Either of the two sounds is accepted, because only their
        // sum is compared.
        size_t clicks = PlaysOf(hnl::snd_select_high) + PlaysOf(hnl::snd_select_low);
        Step(1);
        EXPECT_EQ(HudReal(hnl::current_item_index), c.to) << c.name;
        EXPECT_EQ(Real(arm_, hnl::toss_power), c.locked ? 7 : 0) << c.name;
        // Turning the wheel both ways makes two choices and so two sounds, even when the selection
        // ends where it began.
        size_t expected = c.locked ? 0 : (c.input.wheelUp && c.input.wheelDown ? 2 : 1);
        EXPECT_EQ(PlaysOf(hnl::snd_select_high) + PlaysOf(hnl::snd_select_low) - clicks, expected) << c.name;
        EndGame();
    }
}

TEST_F(HudStepTest, TheDropKeyDropsTheItemInHand) {
    // The key goes down on step 2, so one step passes with the pistol already in slot 0 before it
    // is dropped.
    ASSERT_TRUE(Start({{2, Held{{'X'}}}}, 2)) << Output();
    Put(0, "pistol");
    Set(hud_, hnl::pistol_clip, 4);
    Set(hud_, hnl::pistol_ammo, 18);  // within the reserve's cap, which the step keeps
    Step(2);
    EXPECT_EQ(Slots()[0], "empty");
    EXPECT_EQ(Count(hnl::pistol), 1u);
    // The dropped pistol takes the clip and the reserve with it, 4 + 18 = 22, and both are left at
    // zero.
    EXPECT_EQ(HudReal(hnl::drop_ammo_amount), 22);
    EXPECT_EQ(HudReal(hnl::pistol_clip), 0);
    EXPECT_EQ(HudReal(hnl::pistol_ammo), 0);
    // With slot 0 emptied, the selection steps down past 0 and wraps to 10.
    EXPECT_EQ(HudReal(hnl::current_item_index), 10);
}

}  // namespace
