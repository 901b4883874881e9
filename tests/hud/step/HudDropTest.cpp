// The drop key: what each kind of item becomes in the room and what it takes
// with it, the drops that are refused, and the drops that cannot be placed,
// which leave everything as it was.
#include "tests/hud/step/HudStepSupport.h"

namespace {

using hnl::Value;

// Every test here starts with a running game and a hud, made by SetUp. A test puts items into
// slots, calls DropFrom to select one and press the drop key, then compares the hud, the room's
// objects and the sounds played.
class HudDrop : public HudStepTest {
protected:
    void SetUp() override {
        HudStepTest::SetUp();
        ASSERT_TRUE(Start()) << Output();
        SetGlobal(hnl::weapon_falloff_ref, 350);
        SetGlobal(hnl::weapon_falloff_dist, 800);
    }
    // The drop key with slot `slot` in hand.
    void DropFrom(int slot) {
        // The index and the item in hand are separate variables, so both are set to describe the
        // same slot before the event runs.
        Set(hud_, hnl::current_item_index, slot);
        Set(hud_, hnl::current_item, At(hud_, hnl::slots, slot));
        OnHud([] {
            // Event type 9 is a key press and 88 is the key, so the hud's real handler runs
            // directly, without going through the input state.
            hnl::event_perform(9, 88);
            return Value();
        });
    }
    // A wall around the player, more than the unsticking can leave.
    void WallInThePlayer() {
        CObjectInstance* wall = Create(hnl::block, 400 - 160, 400 - 160);
        Set(wall, hnl::image_xscale, 10);
        Set(wall, hnl::image_yscale, 10);
    }
};

TEST_F(HudDrop, EachKindOfItemLeavesWithWhatItCarries) {
    // The guns differ in what they take along. The pistol empties clip and reserve, so 4 + 30 = 34
    // ends up in drop_ammo_amount; the bow takes its clip of 3 and leaves the 20 in reserve.
    // Stacks become one object per whole unit, so 2.9 makes two. A torch count of 0 and bow_shells
    // make no object, yet the slot is still emptied and the sound played.
    const struct {
        const char* word;
        double count;
        std::vector<std::pair<hnl::Var*, double>> before, after;
        hnl::Object* object;
        size_t made;
        double ammo;  // drop_ammo_amount
    } cases[] = {
        {"pistol", 1, {{&hnl::pistol_clip, 4}, {&hnl::pistol_ammo, 30}}, {{&hnl::pistol_clip, 0}, {&hnl::pistol_ammo, 0}},
         &hnl::pistol, 1, 34},
        {"bow", 1, {{&hnl::bow_clip, 3}, {&hnl::bow_ammo, 20}}, {{&hnl::bow_clip, 0}, {&hnl::bow_ammo, 20}}, &hnl::bow,
         1, 3},
        {"pistol_shells", 1, {{&hnl::pistol_ammo, 25}}, {{&hnl::pistol_ammo, 0}}, &hnl::pistol_shells, 1, 25},
        {"katana", 1, {{&hnl::katana_hp, 50}}, {{&hnl::katana_hp, 0}}, &hnl::katana, 1, -1},
        {"health_green", 2.9, {{&hnl::health_green_stack, 2.9}}, {{&hnl::health_green_stack, 0}}, &hnl::health_green,
         2, -1},
        {"torch", 0, {{&hnl::torch_stack, 0}}, {{&hnl::torch_stack, 0}}, &hnl::torch, 0, -1},
        {"memory", 3, {{&hnl::memory_stack, 3}}, {{&hnl::memory_stack, 0}}, &hnl::memory, 3, -1},
        {"lantern", 1, {}, {}, &hnl::lantern, 1, -1},
        {"box3", 1, {}, {}, &hnl::box, 1, -1},
        {"bow_shells", 4, {}, {}, &hnl::box, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Put(3, c.word, c.count);
        for (const auto& [variable, value] : c.before) Set(hud_, *variable, value);
        // Resetting to -1 makes the last column meaningful: items without ammunition must leave
        // the -1 in place, and no amount carries over from the case before.
        Set(hud_, hnl::drop_ammo_amount, -1);
        // Objects and sounds from earlier cases are still there, so both are counted before the
        // drop and only the increase is checked. The bow_shells case relies on this, as the box
        // from box3 already exists.
        size_t made = Count(*c.object), sounds = PlaysOf(hnl::snd_pick_up_armor);
        DropFrom(3);
        EXPECT_EQ(Count(*c.object) - made, c.made);
        EXPECT_EQ(PlaysOf(hnl::snd_pick_up_armor), sounds + 1);
        for (const auto& [variable, value] : c.after) EXPECT_EQ(HudReal(*variable), value) << variable->name;
        EXPECT_EQ(HudReal(hnl::drop_ammo_amount), c.ammo);
        EXPECT_EQ(At(hud_, hnl::slots, 3), Value("empty"));
        EXPECT_EQ(At(hud_, hnl::quantities, 3), Value(0));
        EXPECT_EQ(HudReal(hnl::current_item_index), 2);
        for (CObjectInstance* dropped : Instances(*c.object)) Set(dropped, hnl::x, -500);  // out of the next case's way
    }
    // The dropped objects were moved aside and not destroyed, so the katana and the box can still
    // be inspected after the loop.
    CObjectInstance* katana = First(hnl::katana);
    EXPECT_EQ(Real(katana, hnl::hp), 50);
    CObjectInstance* box = First(hnl::box);
    EXPECT_EQ(Get(box, hnl::box_name), Value("box3"));
    EXPECT_EQ(Real(box, hnl::already_researched), 1);
    EXPECT_EQ(Real(box, hnl::speed), 0) << "a box is not tossed";
}

TEST_F(HudDrop, AHelmetTakesItsDurability) {
    Put(9, "sgol_helmet");
    Set(hud_, hnl::helmet_hp, 200);
    Set(hud_, hnl::helmet, "sgol_helmet");
    DropFrom(9);
    ASSERT_EQ(Count(hnl::sgol_helmet), 1u);
    CObjectInstance* dropped = First(hnl::sgol_helmet);
    // The hit points move from the hud's helmet_hp to the dropped object's hp, and the hud's own
    // copy goes to 0, so the durability exists in one place only.
    EXPECT_EQ(Real(dropped, hnl::hp), 200);
    EXPECT_EQ(HudReal(hnl::helmet_hp), 0);
    EXPECT_EQ(Get(hud_, hnl::helmet), Value("none"));
    EXPECT_EQ(HudReal(hnl::current_item_index), 8);
}

TEST_F(HudDrop, TheSelectionMovesBackPastGrenades) {
    // Dropping from 0 wraps round to 10. From 5, the nades in slot 4 are passed over and 3 is
    // selected; from 1, the glowsticks in slot 0 are passed over and the search wraps to 10.
    const struct {
        int from;
        const char* before;  // what the slot before holds
        double index;
    } cases[] = {{0, "empty", 10}, {10, "empty", 9}, {5, "nades", 3}, {1, "glowstick_orange", 10}};
    for (const auto& c : cases) {
        Put(c.from, "trowel");
        int previous = c.from == 0 ? 10 : c.from - 1;
        Put(previous, c.before, 2);
        DropFrom(c.from);
        EXPECT_EQ(HudReal(hnl::current_item_index), c.index) << c.from << " " << c.before;
        // The slot before is emptied again because the next case may rely on it: the first case
        // fills slot 10, from which the second one drops.
        Put(previous, "empty", 0);
    }
}

TEST_F(HudDrop, ADragDropsAtThePointerOnce) {
    Put(2, "trowel");
    Put(4, "trowel");
    ASSERT_TRUE(MouseAt(700, 500));
    // mouse_drop marks the next drop as a drag. The drop uses the pointer's position and clears
    // the flag, so the second DropFrom falls back to the player's.
    Set(hud_, hnl::mouse_drop, 1);
    DropFrom(2);
    EXPECT_EQ(HudReal(hnl::mouse_drop), 0);
    EXPECT_EQ(HudReal(hnl::dropx), 700);
    EXPECT_EQ(HudReal(hnl::dropy), 500);
    DropFrom(4);
    EXPECT_EQ(HudReal(hnl::dropx), 400) << "the next drop is at the player";
}

TEST_F(HudDrop, RefusedDropsChangeNothing) {
    const struct {
        const char* name;
        const char* word;
        bool guy, arm;
        double toss;
    } cases[] = {
        {"an empty hand", "empty", true, true, 0},
        {"no player", "pistol", false, true, 0},
        {"no arm", "pistol", true, false, 0},
        {"a throw charging", "pistol", true, true, 5},
    };
    for (const auto& c : cases) {
        // SetUp has already started a game, so each case begins a new one and then makes only the
        // guy and the arm that it asks for.
        EndGame();
        ASSERT_TRUE(Start({}, 0, false)) << Output();
        if (c.guy) Create(hnl::guy, 400, 400);
        if (c.arm) Set(Create(hnl::arm, 400, 400), hnl::toss_power, c.toss);
        Put(0, c.word);
        // The flag is set on purpose: a refused drop keeps the slot, the selection and the
        // silence, but it still has to use up the drag.
        Set(hud_, hnl::mouse_drop, 1);
        size_t sounds = Plays().size();
        DropFrom(0);
        EXPECT_EQ(Plays().size(), sounds) << c.name;
        EXPECT_EQ(At(hud_, hnl::slots, 0), Value(c.word)) << c.name;
        EXPECT_EQ(HudReal(hnl::current_item_index), 0) << c.name;
        EXPECT_EQ(HudReal(hnl::mouse_drop), 0) << c.name;
    }
}

TEST_F(HudDrop, OnlyTheLauncherDropsWhileAThrowCharges) {
    Put(0, "launcher");
    Set(arm_, hnl::toss_power, 5);
    DropFrom(0);
    EXPECT_EQ(At(hud_, hnl::slots, 0), Value("empty"));
    // The launcher's drop also cancels the charge: toss_power goes from 5 to 0. The same 5 makes
    // the pistol's drop refused in the test above.
    EXPECT_EQ(Real(arm_, hnl::toss_power), 0);
}

// Walled in, nothing can be placed: no object stays, nothing is lost.
TEST_F(HudDrop, ADropThatCannotBePlacedLeavesEverythingAsItWas) {
    WallInThePlayer();
    const struct {
        const char* word;
        int slot;
        double count;
        // The state is held as Values and not as doubles because helmet and armor contain texts.
        std::vector<std::pair<hnl::Var*, Value>> state;
        hnl::Object* object;
    } cases[] = {
        {"pistol", 2, 1, {{&hnl::pistol_clip, 4}, {&hnl::pistol_ammo, 30}}, &hnl::pistol},
        {"bow", 2, 1, {{&hnl::bow_clip, 3}, {&hnl::bow_ammo, 20}}, &hnl::bow},
        {"pistol_shells", 2, 1, {{&hnl::pistol_ammo, 25}}, &hnl::pistol_shells},
        {"katana", 2, 1, {{&hnl::katana_hp, 50}}, &hnl::katana},
        {"sgol_helmet", 9, 1, {{&hnl::helmet_hp, 200}, {&hnl::helmet, "sgol_helmet"}}, &hnl::sgol_helmet},
        {"armor_light", 10, 1, {{&hnl::armor, "armor_light"}}, &hnl::armor_light},
        {"torch", 2, 3, {{&hnl::torch_stack, 3}}, &hnl::torch},
        {"nades", 2, 2, {{&hnl::nade_ammo, 2}}, &hnl::drop_nade},
        {"memory", 2, 3, {{&hnl::memory_stack, 3}}, &hnl::memory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Put(c.slot, c.word, c.count);
        for (const auto& [variable, value] : c.state) Set(hud_, *variable, value);
        Set(hud_, hnl::drop_ammo_amount, -1);
        // The snapshots are taken after the slot and its state are set up, and cover the whole
        // inventory, so a change to any other slot fails as well.
        std::vector<std::string> slots = Slots();
        std::vector<double> quantities = Quantities();
        DropFrom(c.slot);
        EXPECT_EQ(Slots(), slots);
        EXPECT_EQ(Quantities(), quantities);
        for (const auto& [variable, value] : c.state) EXPECT_EQ(Get(hud_, *variable), value) << variable->name;
        EXPECT_EQ(HudReal(hnl::drop_ammo_amount), -1);
        EXPECT_EQ(HudReal(hnl::stop_drop), 0);
        EXPECT_EQ(Count(*c.object), 0u);
        // The failed drop leaves the item where it was, so the case has to empty the slot itself
        // before the next one starts.
        Put(c.slot, "empty", 0);
    }
}

}  // namespace
